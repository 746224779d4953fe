/*
 * Adds the coaching behaviour to the ordinary table views: the bar passes skip presses to its
 * practice controller, my hand bounces and points at recommended cards, and the dark overlay is
 * shown, hidden and released. ShowRecommendedCards stores the cards and queues their animation as
 * a table command; ShowHandOnRecommendedCards reads the stored cards, so it does nothing before a
 * first recommendation.
 */
#include "views/practice/practice_views.h"

#include <utility>

#include "app/reporting/logger.h"
#include "game/commands/queueable_action_command.h"
#include "game/model/game_events_handler.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "views/cards/card_view.h"
#include "views/table/table_animation_controller.h"

namespace kavrik::views {

using app::reporting::Logger;

// --- The game screen's bar -------------------------------------------------------------------

void VariantPracticeGameUiView::SetController(std::weak_ptr<app::controllers::IController> controller) {
  // Locking first keeps the controller alive until the base class has received it. An empty or
  // expired pointer returns early, which leaves both this class and the base with the controller
  // they had.
  const std::shared_ptr<app::controllers::IController> given = controller.lock();
  if (given == nullptr) {
    Logger::Error("[VariantPracticeGameUiView]::SetController: BasicGameController is null.");
    return;
  }
  // A controller of another type is logged but still reaches the base class, so the bar works as
  // usual while the skip presses keep going to the earlier practice controller, if there is one.
  auto coached = std::dynamic_pointer_cast<game::model::IVariantPracticeGameController>(given);
  if (coached != nullptr) {
    variantPracticeGameController_ = coached;
  } else {
    Logger::Error(
        "[VariantPracticeGameUiView]::SetController: InvalidCastException for IVariantPracticeGameUiView.");
  }
  BasicGameUiView::SetController(std::move(controller));
}

platform::Vector3 VariantPracticeGameUiView::GetButtonOptionMenuPosition() const {
  // Without the transform the answer is the zero vector, which a caller cannot tell from a real
  // position there.
  return tfButtonOptionMenu != nullptr ? tfButtonOptionMenu->Position() : platform::Vector3{};
}

void VariantPracticeGameUiView::OnPressedShowSkipButton() {
  if (const auto controller = variantPracticeGameController_.lock()) controller->OnPressedShowSkipButton();
}

void VariantPracticeGameUiView::OnPressedHideSkipButton() {
  if (const auto controller = variantPracticeGameController_.lock()) controller->OnPressedHideSkipButton();
}

// --- My hand ---------------------------------------------------------------------------------

void VariantPracticeGamePlayerDeckView::ShowRecommendedCards(
    const std::vector<game::model::Card>& recommendedCards) {
  // An empty list changes nothing: the earlier recommendation stays stored and can still be
  // pointed at.
  if (recommendedCards.empty()) return;
  // Stored at once, while the bounce waits its turn in the table's queue. The queued command
  // carries its own copy of the cards, so a later recommendation does not alter it.
  recommendedCards_ = recommendedCards;
  const platform::ObjectRef<VariantPracticeGamePlayerDeckView> self(this);
  EnqueueTableCommand(std::make_shared<game::commands::QueueableActionCommand>([self, recommendedCards] {
    VariantPracticeGamePlayerDeckView* deck = self.Get();
    if (deck == nullptr) return;
    for (CardView* cardView : deck->GetCardViews(recommendedCards)) cardView->PlayYoyoMoveAnimation();
    // The event follows the start of the bounces and is raised even when no card view was found;
    // it is not raised when the deck is gone.
    game::model::GameEventsHandler::Instance().OnMyPlayerShowRecommendedCards(recommendedCards);
  }));
}

void VariantPracticeGamePlayerDeckView::ShowHandOnRecommendedCards() {
  const std::shared_ptr<game::tables::IHandView> hand = HandView();
  if (!recommendedCards_ || hand == nullptr) return;
  const std::vector<CardView*> cardViews = GetCardViews(*recommendedCards_);
  if (cardViews.empty()) return;
  hand->SetScale(kHandScale);
  // With several cards the hand points at the last view returned, the third of three for instance.
  // Scale and position are set before Show, so that it appears already in place.
  hand->SetPosition(cardViews.back()->Transform().Position());
  hand->Show(game::tables::HandAnimType::Pressed);
}

void VariantPracticeGamePlayerDeckView::HideHandOnRecommendedCards() {
  // The stored cards are kept, so the hand can be shown on them again.
  if (const std::shared_ptr<game::tables::IHandView> hand = HandView()) hand->Hide();
}

void VariantPracticeGamePlayerDeckView::OnStartedPositionSelectedCardCommand(CardView* cardView) {
  // Ends the bounce begun by ShowRecommendedCards for this one card; the other recommended cards
  // go on.
  if (cardView != nullptr) cardView->StopYoyoMoveAnimation();
}

// --- The dark overlay ------------------------------------------------------------------------

void DarkView::Show() { GetSceneObject().SetActive(true); }

// The object is only deactivated, so Show can bring it back; after Clear, which releases the
// instance, the view must not be used again.
void DarkView::Hide() { GetSceneObject().SetActive(false); }

void DarkView::Clear() { platform::AssetLoader::Instance().ReleaseInstance(GetSceneObject()); }

void DarkView::OnCloseButtonPressed() {
  // The overlay does not hide itself on a press; that is left to the callback, and without one the
  // press has no effect.
  if (onClosePressed_) onClosePressed_();
}

}  // namespace kavrik::views
