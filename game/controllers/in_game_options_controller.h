// InGameOptionsController: the sliding options menu of the game screen. Each opening takes a
// screenshot (kept for the feedback form), loads the menu afresh, fills its two buy-in toggles
// from Constants and, once the menu is open, asks the server for the player's table state; a tap
// outside the menu closes it. The menu itself sends the toggles back on every hide.
//
// Leaving: when the last table state said the player cannot leave freely, exit and new table
// first ask the exit decision popup, and only its red button goes on. Exit runs the game screen's
// leave action; new table covers the screen with the loading overlay (30 s) and asks the server
// for a similar table.
//
// Debug tools: fill with bots, destroy the table and the hand profile editor run the game screen's
// actions only while the debug-tools setting is on (Constants::DebugTools); otherwise they do
// nothing (the menu does not show their buttons either).
//
// It listens for the table state and the options update from creation until Clear. The variant
// of the practice games loads the practice-variant form of the menu. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/controllers/outside_clickable_controller.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "game/controllers/game_screen_controllers.h"
#include "game/model/rule_checkers.h"
#include "game/tables/game_screen_panels.h"
#include "net/protocol/session_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::controllers {

class InGameOptionsController : public net::socket::ResponseReceiver,
                                public app::controllers::OutsideClickableController,
                                public IInGameOptionsController {
 public:
  explicit InGameOptionsController(app::controllers::IControllerListener* listener);
  ~InGameOptionsController() override;

  void Open(Action onOpenedCb = {}) override;
  using OutsideClickableController::Close;

  // IInGameOptionsController.
  void OnCloseRequested() override { Close(); }
  void OnExitRequested(bool showDecisionPopup) override;
  void SetOnExitRequested(Action action) override { onExitRequested_ = std::move(action); }
  void SetOnFillRequest(Action action) override { onFillRequest_ = std::move(action); }
  void SetOnDestroyRequest(Action action) override { onDestroyRequest_ = std::move(action); }
  void SetOnHandProfileRequest(Action action) override { onHandProfileRequest_ = std::move(action); }
  void OnFeedbackRequested() override;
  void OnFillRequested() override;
  void OnDestroyRequested() override;
  void OnStandUpRequest() override;
  void OnTestHandButtonPressed() override;
  void OnNewTableButtonPressed(bool showDecisionPopup) override;
  void UpdateGameOptions(bool autoBuyIn, bool buyAtMax) override;
  void ShouldBuyInAtMaxToggleShow() override;
  void Clear() override;

  // The screenshot of the last opening (empty until it arrived).
  const std::vector<std::uint8_t>& ScreenshotData() const { return screenshotData_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { inGameOptionsUiView_ = nullptr; }
  void OnOpened() override;
  void RequestMenu(app::views::UiViewOperation operation);

 private:
  void OnExitButtonPressedAction();
  void OnNewTableButtonPressedAction();
  void ShowExitTableDecisionPopup(Action leaveAction);
  void OnFetchGameState(const std::shared_ptr<net::protocol::FetchGameStateResponse>& response);
  void OnUpdateGameOptions(const std::shared_ptr<net::protocol::UpdateGameOptionsResponse>& response);
  void Unregister();
  static void RunDebugAction(const Action& action);

  tables::IInGameOptionsUiView* inGameOptionsUiView_ = nullptr;
  Action onExitRequested_;
  Action onFillRequest_;
  Action onDestroyRequest_;
  Action onHandProfileRequest_;
  std::vector<std::uint8_t> screenshotData_;
  model::BuyInAtMaxRuleChecker buyInAtMaxRuleChecker_;
  // The exit decision popup while it is up.
  std::shared_ptr<app::controllers::DecisionPopupController> decisionPopup_;
  bool registered_ = false;
};

class VariantInPracticeGameOptionsController final : public InGameOptionsController {
 public:
  using InGameOptionsController::InGameOptionsController;

 protected:
  void LoadView() override {
    RequestMenu(app::views::UiViewOperation::CreateVariantInPracticeGameOptionsUiView);
  }
};

}  // namespace kavrik::game::controllers
