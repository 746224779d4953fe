/*
 * Adds the tutorial's show, hide, highlight and position operations to the table's decision
 * panels. Showing and hiding go through ShowPanel and HidePanel, which tie the panel object's
 * active flag to its opening and closing animations. Highlights pass a canvas to TutorialUtils and
 * record nothing here, so callers pair each lift with its own reset.
 */
#include "tutorial/views/tutorial_panels.h"

#include <utility>

#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "tutorial/views/tutorial_utils.h"

namespace kavrik::tutorial::views {

namespace {

void Lift(platform::Canvas* canvas) {
  TutorialUtils::HighLightUiElement(canvas, kLiftedButtonOrder, TutorialUtils::TutorialSortingLayerName);
}

// Switches `panel` on and plays its opening.
template <typename View>
void ShowPanel(View& panel, std::function<void()> onCompleted) {
  panel.GetSceneObject().SetActive(true);
  panel.PlayOpenAnimation(std::move(onCompleted));
}

// Plays the closing of `panel`, then switches it off and calls back, while it lives.
template <typename View>
void HidePanel(View& panel, std::function<void()> onCompleted) {
  // The closing may outlast the panel, so the callback holds an ObjectRef instead of a bare
  // pointer. If the panel is gone, the switch-off is skipped but onCompleted still runs, so it
  // must not count on the panel.
  const platform::ObjectRef<View> self(&panel);
  panel.PlayCloseAnimation([self, onCompleted = std::move(onCompleted)] {
    // The switch-off comes before onCompleted; the other way round, a callback that shows this
    // panel again would have it hidden at once.
    if (View* view = self.Get()) view->GetSceneObject().SetActive(false);
    if (onCompleted) onCompleted();
  });
}

}  // namespace

// --- Check or fold -----------------------------------------------------------------------------

void BasicTutorialCheckOrFoldUiView::PlayShowAnimation(std::function<void()> onCompleted) {
  ShowPanel(*this, std::move(onCompleted));
}

void BasicTutorialCheckOrFoldUiView::PlayHideAnimation(std::function<void()> onCompleted) {
  HidePanel(*this, std::move(onCompleted));
}

void BasicTutorialCheckOrFoldUiView::HighLightCheckButton() { Lift(canvasGoCheckButton); }

void BasicTutorialCheckOrFoldUiView::ResetHighLightCheckButton() {
  TutorialUtils::ResetHighLightUiElement(canvasGoCheckButton);
}

// A missing canvas gives the zero vector, which a caller cannot tell from a button at that
// position.
platform::Vector3 BasicTutorialCheckOrFoldUiView::GetCheckButtonPos() const {
  return canvasGoCheckButton != nullptr ? canvasGoCheckButton->GetTransform().LocalPosition()
                                        : platform::Vector3{};
}

// --- Stand or discard --------------------------------------------------------------------------

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::PlayShowAnimation(std::function<void()> onCompleted) {
  ShowPanel(*this, std::move(onCompleted));
}

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::PlayHideAnimation(std::function<void()> onCompleted) {
  HidePanel(*this, std::move(onCompleted));
}

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::HighLightDiscardButton() {
  // ResetHighLightDiscardButton restores the sorting of both canvases but leaves the button
  // interactable.
  if (this->btnRight != nullptr) this->btnRight->SetInteractable(true);
  Lift(canvasGoDiscardButton);
  Lift(canvasGoStandOrSelect);
}

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::ResetHighLightDiscardButton() {
  TutorialUtils::ResetHighLightUiElement(canvasGoDiscardButton);
  TutorialUtils::ResetHighLightUiElement(canvasGoStandOrSelect);
}

template <typename Panel>
platform::Vector3 TutorialDiscardCardsPanel<Panel>::GetDiscardButtonPos() const {
  // This reads Position, while GetStandButtonPos reads LocalPosition, so the two results are not
  // interchangeable. The explicit this-> is needed because btnRight comes from a base that depends
  // on the template parameter.
  return this->btnRight != nullptr ? this->btnRight->GetTransform().Position() : platform::Vector3{};
}

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::SetEnableDiscardButton(bool enable) {
  if (this->btnRight != nullptr) this->btnRight->SetButtonEnabled(enable);
}

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::HighLightStandButton() {
  Lift(canvasGoStandButton);
}

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::ResetHighLightStandButton() {
  TutorialUtils::ResetHighLightUiElement(canvasGoStandButton);
}

template <typename Panel>
platform::Vector3 TutorialDiscardCardsPanel<Panel>::GetStandButtonPos() const {
  return canvasGoStandButton != nullptr ? canvasGoStandButton->GetTransform().LocalPosition()
                                        : platform::Vector3{};
}

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::SetEnableStandButton(bool enable) {
  if (this->btnLeft != nullptr) this->btnLeft->SetButtonEnabled(enable);
}

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::ShowTooltip() {
  if (goStandOrSelect != nullptr) goStandOrSelect->SetActive(true);
}

template <typename Panel>
void TutorialDiscardCardsPanel<Panel>::HideToolTip() {
  if (goStandOrSelect != nullptr) goStandOrSelect->SetActive(false);
}

// The member bodies live in this source file, so other files can link only against the forms
// instantiated here. A further Panel type needs its own line, or its members stay undefined at
// link time.
template class TutorialDiscardCardsPanel<kavrik::views::StandOrDiscardUiView>;
template class TutorialDiscardCardsPanel<kavrik::views::VariantStandOrDiscardUiView>;

}  // namespace kavrik::tutorial::views
