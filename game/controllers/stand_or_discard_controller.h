// StandOrDiscardController: puts the local player's stand-or-discard decision on screen and sends
// it as DiscardCardRequest (the selected cards' ids in selection order; none for a stand). The deck
// opens it at the start of the discard with its live selection and hears the answer right after it
// was sent. It registers for no response.
//
// VariantStandOrDiscardController leaves both buttons as its panel sets them and explains instead:
// a discard with nothing selected sends nothing and shows the persistent "top_popup_changes_cards"
// message (and, in the practice-variant game, the pointing hand over the recommended cards) until a
// card is selected or the panel closes; the rule checker stops the message after ten showings in
// all. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "game/controllers/decision_controllers.h"
#include "game/model/game_services.h"
#include "game/tables/decision_ui_view.h"

namespace kavrik::game::controllers {

class StandOrDiscardController : public app::controllers::Controller,
                                 public virtual IStandOrDiscardController {
 public:
  explicit StandOrDiscardController(app::controllers::IControllerListener* listener) : Controller(listener) {}

  // IStandOrDiscardController.
  void SetDeck(model::PlayerDeck* playerDeck) override { playerDeck_ = playerDeck; }
  void Open(const std::vector<model::Card>* selectedCards,
            std::function<void(bool stand)> onDiscardRequested) override;
  void OnDiscardRequested() override;
  void OnStandRequested() override;
  void Close() override { Controller::Close(); }
  void UpdateDiscardButton(bool pass) override;
  void Clear() override { Controller::Clear(); }

  using Controller::Close;
  using Controller::Open;

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override { discardCardUiView_ = nullptr; }
  // Asks for the panel; `keep` sees it first.
  void RequestPanel(app::views::UiViewOperation operation,
                    std::function<void(tables::IStandOrDiscardUiView&)> keep = {});
  model::PlayerDeck* Deck() const { return playerDeck_; }

 private:
  tables::IStandOrDiscardUiView* discardCardUiView_ = nullptr;
  const std::vector<model::Card>* selectedCards_ = nullptr;
  std::function<void(bool)> onDiscardRequested_;
  model::PlayerDeck* playerDeck_ = nullptr;
};

class VariantStandOrDiscardController final : public StandOrDiscardController,
                                              public IVariantStandOrDiscardController {
 public:
  explicit VariantStandOrDiscardController(app::controllers::IControllerListener* listener);

  void SetDeck(model::PlayerDeck* playerDeck) override;
  void OnDiscardRequested() override;
  void UpdateDiscardButton(bool pass) override;
  void SetTopPopupController(std::shared_ptr<app::controllers::TopPopupController> topPopupController) {
    topPopupController_ = std::move(topPopupController);
  }
  void PlayGlowEffects(bool infinityLoop, std::function<void()> onCompleted) override;
  void StopGlowEffects() override;
  platform::Vector3 GetRightButtonPos() const override;
  platform::Vector3 GetLeftButtonPos() const override;
  bool IsShowedChangesCardsNotifications() const { return isShowedChangesCardsNotifications_; }

 protected:
  void LoadView() override;
  void OnViewUnloaded() override;
  void OnOpened() override;
  void OnClosed() override;

 private:
  void ShowNotifications();
  void HideNotifications();

  bool isCardChangeAvailable_ = false;
  tables::IVariantStandOrDiscardUiView* variantStandOrDiscardUiView_ = nullptr;
  std::shared_ptr<app::controllers::TopPopupController> topPopupController_;
  IVariantPracticeGamePlayerDeck* variantPracticeGamePlayer_ = nullptr;
  bool isShowedChangesCardsNotifications_ = false;
  std::unique_ptr<model::IRuleChecker> variantChangeCardsRuleChecker_;
};

}  // namespace kavrik::game::controllers
