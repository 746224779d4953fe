// CheckOrFoldController: puts the local player's check-or-fold decision on screen and sends it.
// The deck opens it when the countdown starts; a press locks the panel, shows the choice on the
// deck at once while the countdown still runs (the move stays optimistic, never rolled back), and
// sends CheckOrFoldRequest. The server's CheckOrFoldResponse for the local user confirms it: a
// check not shown yet is shown then, a decision the server took is reported as not the user's.
//
// It registers for CheckOrFoldResponse at creation and unregisters in Clear (and destruction).
// A Clear skips the next opening: the deck may ask for one while the table is being torn down.
// The variant and practice-variant controllers load another panel. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/controllers/controller.h"
#include "game/controllers/decision_controllers.h"
#include "game/tables/decision_ui_view.h"
#include "net/protocol/hand_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::controllers {

class CheckOrFoldController : public net::socket::ResponseReceiver,
                              public app::controllers::Controller,
                              public ICheckOrFoldController {
 public:
  explicit CheckOrFoldController(app::controllers::IControllerListener* listener);
  ~CheckOrFoldController() override;

  // ICheckOrFoldController.
  void SetDeck(model::PlayerDeck* playerDeck) override { playerDeck_ = playerDeck; }
  void OnFoldRequested() override;
  void OnCheckRequested() override;
  void Open(std::int64_t uid, std::function<void()> onOpened) override;
  void Close() override { Controller::Close(); }
  void SetTimer(std::shared_ptr<app::util::Timer> timer) override { checkOrFoldTimer_ = std::move(timer); }
  platform::Vector3 GetCheckPosition() const override;
  void Clear() override;

  using Controller::Close;
  using Controller::Open;

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override { checkOrFoldUiView_ = nullptr; }
  void RequestPanel(app::views::UiViewOperation operation);

 private:
  void SendCheck(bool choice);
  void OnCheckOrFold(const std::shared_ptr<net::protocol::CheckOrFoldResponse>& response);
  void OnTriggerPracticeDecisionCheckOrFoldEvent(bool isUserTrigger, bool check) const;

  tables::ICheckOrFoldUiView* checkOrFoldUiView_ = nullptr;
  model::PlayerDeck* playerDeck_ = nullptr;
  std::int64_t uid_ = 0;
  bool forceToClose_ = false;
  bool didUserAnswer_ = false;
  std::shared_ptr<app::util::Timer> checkOrFoldTimer_;
  bool tryCheckOrFoldCompleted_ = false;
  std::int64_t decisionStartTime_ = 0;
  bool registered_ = false;
};

class VariantCheckOrFoldController final : public CheckOrFoldController {
 public:
  using CheckOrFoldController::CheckOrFoldController;

 protected:
  void LoadView() override { RequestPanel(app::views::UiViewOperation::CreateVariantCheckOrFoldUiView); }
};

class VariantPracticeGameCheckOrFoldController final : public CheckOrFoldController {
 public:
  using CheckOrFoldController::CheckOrFoldController;

 protected:
  void LoadView() override {
    RequestPanel(app::views::UiViewOperation::CreateVariantPracticeGameCheckOrFoldUiView);
  }
};

}  // namespace kavrik::game::controllers
