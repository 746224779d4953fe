/*
 * Connects the tutorial controller to the overlay's decision panels, then places, animates and
 * highlights them on request. Each form's SetTutorialController chooses a stand-or-discard panel
 * and passes it to BindController; until then discardCardsInUse_ is null and the discard and stand
 * methods leave the panels alone. SetPlayerDeckSkinView supplies the info bar that positions both
 * the panels and the returned button positions, so it should come before the first OnShow call.
 */
#include "tutorial/views/tutorial_ui_view.h"

#include <utility>

#include "tutorial/controllers/i_tutorial_controller.h"

namespace kavrik::tutorial::views {

namespace {

void SetActive(platform::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

// Gives `panel` the controller as its decision controller and sets it up.
template <typename Panel>
void Bind(Panel* panel, const std::shared_ptr<app::controllers::IController>& controller) {
  if (panel == nullptr) return;
  // The controller goes in before Initialize, so that the panel's set-up can already rely on it.
  panel->SetController(controller);
  panel->Initialize();
}

}  // namespace

void TutorialUiView::SetTutorialController(
    std::shared_ptr<controllers::ITutorialController> tutorialController) {
  BindController(std::move(tutorialController), discardCardsUiView);
}

void TutorialUiView::BindController(std::shared_ptr<controllers::ITutorialController> tutorialController,
                                    IBasicTutorialDiscardCardsUiView* discardPanel) {
  // The parameter is empty after this move, so the rest of the method reads the member.
  tutorialController_ = std::move(tutorialController);
  // One shared_ptr to the base interface, sharing ownership with the member, serves this view and
  // both panels.
  const std::shared_ptr<app::controllers::IController> controller = tutorialController_;
  SetController(controller);
  discardCardsInUse_ = discardPanel;
  Bind(discardCardsInUse_, controller);
  Bind(checkOrFoldUiView, controller);
  // The label is only ever switched on here; a controller that wants no page number leaves it in
  // whatever state it had.
  if (tutorialController_ != nullptr && tutorialController_->ShowPageNumber() && txtPageNumber != nullptr) {
    txtPageNumber->GetSceneObject().SetActive(true);
  }
}

void VariantTutorialUiView::SetTutorialController(
    std::shared_ptr<controllers::ITutorialController> tutorialController) {
  // The inherited discardCardsUiView is not bound in this form, even if it is set.
  BindController(std::move(tutorialController), variantBasicTutorialDiscardCardsUiView);
}

void TutorialUiView::OnPressedExitButton() {
  if (tutorialController_ != nullptr) tutorialController_->OnPressedExitButton(nullptr);
}

void TutorialUiView::OnShowDarkLayer() { SetActive(goDarkLayer, true); }

void TutorialUiView::OnHideDarkLayer() { SetActive(goDarkLayer, false); }

// Uses the screen position, whereas ButtonPosition works in world space. Without a skin the panel
// stays where it is.
void TutorialUiView::PlaceAtInfoBar(game::tables::IDecisionUiView* panel) const {
  if (panel != nullptr && playerDeckSkinView_ != nullptr)
    panel->SetPosition(playerDeckSkinView_->GetInfoBarScreenPosition());
}

// The buttons lie to either side of the info bar: with the bar at x = 3.0, the right-hand one is
// at 4.2 and the left-hand one at 1.8. Check and discard use the right, stand the left.
platform::Vector3 TutorialUiView::ButtonPosition(bool rightHand) const {
  if (playerDeckSkinView_ == nullptr) return kNoButtonPosition;
  const platform::Vector3 infoBar = playerDeckSkinView_->GetInfoBarWorldPosition();
  return rightHand ? infoBar + marginButton_ : infoBar - marginButton_;
}

platform::Vector3 TutorialUiView::OnShowCheckOrFold(bool highLightCheckButton, bool showAnim) {
  if (checkOrFoldUiView != nullptr) {
    // Placed before the show animation, so that it plays at the info bar.
    PlaceAtInfoBar(checkOrFoldUiView);
    if (showAnim) checkOrFoldUiView->PlayShowAnimation(nullptr);
    if (highLightCheckButton) checkOrFoldUiView->HighLightCheckButton();
  }
  // Returned even when the panel is missing, since the position depends on the skin alone.
  return ButtonPosition(true);
}

void TutorialUiView::OnHideCheckOrFold() {
  if (checkOrFoldUiView == nullptr) return;
  // Reset whether or not the button was highlighted, so no highlight is carried over to the next
  // showing.
  checkOrFoldUiView->ResetHighLightCheckButton();
  checkOrFoldUiView->PlayHideAnimation(nullptr);
}

platform::Vector3 TutorialUiView::OnShowDiscard(bool highLightDiscardButton, bool showAnim) {
  if (discardCardsInUse_ != nullptr) {
    PlaceAtInfoBar(discardCardsInUse_);
    if (showAnim) discardCardsInUse_->PlayShowAnimation(nullptr);
    if (highLightDiscardButton) discardCardsInUse_->HighLightDiscardButton();
  }
  return ButtonPosition(true);
}

void TutorialUiView::OnHideDiscard() {
  if (discardCardsInUse_ == nullptr) return;
  discardCardsInUse_->ResetHighLightDiscardButton();
  discardCardsInUse_->PlayHideAnimation(nullptr);
}

// Works on the same panel as OnShowDiscard. Passing `showAnim` as false highlights the button
// without replaying the animation on a panel that is already up.
platform::Vector3 TutorialUiView::OnShowStand(bool highLightStandButton, bool showAnim) {
  if (discardCardsInUse_ != nullptr) {
    PlaceAtInfoBar(discardCardsInUse_);
    if (showAnim) discardCardsInUse_->PlayShowAnimation(nullptr);
    if (highLightStandButton) discardCardsInUse_->HighLightStandButton();
  }
  return ButtonPosition(false);
}

void TutorialUiView::OnHideStand() {
  if (discardCardsInUse_ == nullptr) return;
  discardCardsInUse_->ResetHighLightStandButton();
  // Hides the shared panel as a whole, so the discard button goes with it.
  discardCardsInUse_->PlayHideAnimation(nullptr);
}

void TutorialUiView::SetEnableDiscardButton(bool enable) {
  if (discardCardsInUse_ != nullptr) discardCardsInUse_->SetEnableDiscardButton(enable);
}

void TutorialUiView::SetEnableStandButton(bool enable) {
  if (discardCardsInUse_ != nullptr) discardCardsInUse_->SetEnableStandButton(enable);
}

void TutorialUiView::ShowStandOrDiscardTooltip(bool enable) {
  if (discardCardsInUse_ == nullptr) return;
  if (enable) {
    discardCardsInUse_->ShowTooltip();
  } else {
    discardCardsInUse_->HideToolTip();
  }
}

void TutorialUiView::SetPageNumber(const std::string& pageName) {
  // An empty name keeps the previous text. Setting the text does not make the label visible;
  // BindController does that.
  if (tutorialController_ == nullptr || !tutorialController_->ShowPageNumber() || pageName.empty()) return;
  if (txtPageNumber != nullptr) txtPageNumber->SetText(pageName);
}

void TutorialUiView::ShowExitButton() { SetActive(goButtonExit, true); }

void TutorialUiView::HideExitButton() { SetActive(goButtonExit, false); }

void TutorialUiView::SetPlayerDeckSkinView(
    std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView) {
  // A new skin affects panels at their next OnShow call; those already placed are not moved. Null
  // brings back kNoButtonPosition.
  playerDeckSkinView_ = std::move(playerDeckSkinView);
}

}  // namespace kavrik::tutorial::views
