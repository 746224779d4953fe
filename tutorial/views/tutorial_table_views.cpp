/*
 * Lifts parts of the offline tutorial's table and hands onto the tutorial sorting layer, and
 * filters which touches reach the player's cards. In the player's hand a touch handler first asks
 * Blocked, then runs the online hand's handler; the drag-move, drag-end, double-tap and press
 * handlers finish with CheckHighLight, because the handler they wrap may have changed the card's
 * layer. blockedCards_, cardsAreHighLight_ and isTurnStarted_ carry the state between these calls.
 * Discard and fold look up the views, build a move command, subscribe to it, queue it and then
 * take the views out of the hand.
 */
#include "tutorial/views/tutorial_table_views.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "platform/engine/object.h"
#include "tutorial/views/tutorial_utils.h"
#include "views/seats/move_discard_card_commands.h"
#include "views/table/table_animation_controller.h"

namespace kavrik::tutorial::views {

using app::audio::AudioManager;
using app::audio::SoundType;
using app::reporting::Logger;
using game::model::Card;
using kavrik::views::CardView;

namespace {

// One below BasicTutorialRemoteDeckView::TrumpSortingOrder (3), which the opponent's trump card
// uses on the same layer.
constexpr int kLiftedOrder = 2;

// With `reset` true this undoes the highlight instead of applying it, so callers use the same
// method for both directions. An empty list does nothing.
void Lift(const std::vector<platform::SortingGroup*>& groups, bool reset) {
  for (platform::SortingGroup* group : groups) {
    if (reset) {
      TutorialUtils::ResetHighLightUiElement(group);
    } else {
      TutorialUtils::HighLightUiElement(group, kLiftedOrder, TutorialUtils::TutorialSortingLayerName);
    }
  }
}

}  // namespace

// --- Table -------------------------------------------------------------------------------------

void BasicTutorialTableView::HighLightAnteGroup(bool reset) { Lift(sortingAnteGroup, reset); }

void BasicTutorialTableView::HighLightTrumpGroup(bool reset) { Lift(sortingTrumpGroup, reset); }

void BasicTutorialTableView::HighLightPotGroup(bool reset) { Lift(sortingPotGroup, reset); }

// The single group is wrapped in a one-element list so that it takes the same path as the others.
void BasicTutorialTableView::HighLightPotLimit(bool reset) { Lift({sortingPotLimit}, reset); }

// An empty table or an absent card returns silently, while a card that no view shows is logged as
// an error. Neither case reaches the caller as an exception.
void BasicTutorialTableView::HighlightCardView(const std::optional<Card>& card) {
  const std::vector<CardView*>& views = GetCardViews();
  if (views.empty() || !card) return;
  try {
    // Views that are null or hold no card are passed over before the comparison, which would
    // otherwise dereference nothing. The first match wins.
    const auto found = std::find_if(views.begin(), views.end(), [&card](const CardView* view) {
      return view != nullptr && view->Card() && *view->Card() == *card;
    });
    // Caught a few lines below: it sends the not-found case through the same log line as a failure
    // while changing the layer.
    if (found == views.end()) throw std::out_of_range("Sequence contains no matching element");
    (*found)->ChangeCardViewLayer(TutorialUtils::TutorialSortingLayerName);
  } catch (const std::exception& error) {
    Logger::Error("[BasicTutorialTableView]::HighlightCardView: CardId=" + std::to_string(card->Id()) +
                  " - " + error.what());
  }
}

// Resets every view on the table, since HighlightCardView keeps no record of which one it lifted.
void BasicTutorialTableView::ResetHighlightCardViews() {
  for (CardView* view : GetCardViews()) {
    if (view != nullptr) view->ResetCardViewLayer();
  }
}

// --- Player's hand -----------------------------------------------------------------------------

void BasicTutorialPlayerDeckView::SetPlayerDeck(game::tables::IPlayerDeck* playerDeck) {
  PlayerDeckView::SetPlayerDeck(playerDeck);
  // Null when the deck is not a tutorial deck; OnCardViewClicked then skips its notification while
  // the base class still works with the deck.
  playerDeck_ = dynamic_cast<IBasicTutorialPlayerDeck*>(playerDeck);
}

std::shared_ptr<game::commands::AsyncCompositeCommand> BasicTutorialPlayerDeckView::OnTurnStarted(
    const std::optional<std::vector<Card>>& throwableCards, bool enableToGrowCardsAndProfile) {
  // Set before the base call, so OnDown and OnUp already ignore presses while the turn is being
  // opened. OnScriptedTurnStarted leaves the flag alone, which keeps press previews working in
  // scripted turns.
  isTurnStarted_ = true;
  return PlayerDeckView::OnTurnStarted(throwableCards, enableToGrowCardsAndProfile);
}

void BasicTutorialPlayerDeckView::OnTurnEnded() {
  PlayerDeckView::OnTurnEnded();
  ResetColorCards();
  // Cleared last, so a press arriving while the base ends the turn or the colours are reset is
  // still dropped.
  isTurnStarted_ = false;
}

void BasicTutorialPlayerDeckView::OnCardsAreDiscarded(const std::vector<Card>& cards,
                                                      const std::vector<int>& discardCardsIndex,
                                                      std::function<void()> onCompleted) {
  if (cards.empty()) {
    Logger::Warn("[PlayerDeckView]::OnCardsAreDiscarded: cards is null or cards count is zero.");
    // The caller may be waiting for this callback, so the early exits must call it too.
    if (onCompleted) onCompleted();
    return;
  }
  const std::vector<CardView*> views = GetCardViews(cards);
  if (views.empty()) {
    Logger::Warn("[PlayerDeckView]::OnCardsAreDiscarded: cardViews is null or count is zero.");
    if (onCompleted) onCompleted();
    return;
  }
  auto discard = MakeDiscardMove(views, discardCardsIndex);
  // The handlers below run when the command starts and completes, by which time the deck or a card
  // view may be gone. They therefore hold ObjectRefs and test Get() instead of keeping raw
  // pointers.
  const platform::ObjectRef<BasicTutorialPlayerDeckView> self(this);
  std::vector<platform::ObjectRef<CardView>> refs(views.begin(), views.end());
  // The fold sound plays even if the deck no longer exists; the table's log animation needs the
  // deck to reach the table.
  discard->OnStarted().Subscribe([self, refs] {
    if (BasicTutorialPlayerDeckView* deck = self.Get()) {
      if (kavrik::views::TableView* table = deck->GetTableView()) table->ShowFoldCarOpenLogAnimation(false);
    }
    for (const auto& ref : refs) {
      if (CardView* view = ref.Get()) view->SetDefaultColor();
    }
    AudioManager::Instance().PlaySfx(SoundType::Fold, false);
  });
  // `onCompleted` is moved into the handler and must not be used after this statement. It runs
  // before self.Get(), so the deck is looked up afresh in case the callback destroyed it.
  discard->OnCompleted().Subscribe([self, onCompleted = std::move(onCompleted)] {
    if (onCompleted) onCompleted();
    if (BasicTutorialPlayerDeckView* deck = self.Get()) {
      if (kavrik::views::TableView* table = deck->GetTableView()) table->StopWaitingAnimation();
    }
  });
  // Queued after both subscriptions, so that neither event can be missed if the command starts at
  // once.
  kavrik::views::EnqueueTableCommand(discard);
  RemoveCardViews(views);
}

// Unlike a discard, a fold has no completion callback to honour, so it returns without a warning
// when there is nothing to move. It passes no card indices, and it leaves the table's waiting
// animation alone.
void BasicTutorialPlayerDeckView::OnCardsAreFolded(const std::vector<Card>& cards, bool disableText) {
  if (cards.empty()) return;
  const std::vector<CardView*> views = GetCardViews(cards);
  if (views.empty()) return;
  auto fold = MakeDiscardMove(views, std::nullopt);
  const platform::ObjectRef<BasicTutorialPlayerDeckView> self(this);
  fold->OnStarted().Subscribe([self, disableText] {
    if (BasicTutorialPlayerDeckView* deck = self.Get()) {
      if (kavrik::views::TableView* table = deck->GetTableView())
        table->ShowFoldCarOpenLogAnimation(disableText);
    }
    AudioManager::Instance().PlaySfx(SoundType::Fold, false);
  });
  kavrik::views::EnqueueTableCommand(fold);
  RemoveCardViews(views);
}

// A null view or one without a card counts as not blocked and goes on to the base handler. The
// test compares cards, not views, so a block still holds if a card gets another view.
bool BasicTutorialPlayerDeckView::Blocked(const CardView* cardView) const {
  return cardView != nullptr && cardView->Card() && CheckCardBlocked(*cardView->Card());
}

// Tests only the flag, not whether this card was among those highlighted: if one card is
// highlighted and another is dragged, the dragged one is lifted as well.
void BasicTutorialPlayerDeckView::CheckHighLight(CardView* cardView) const {
  if (cardsAreHighLight_ && cardView != nullptr)
    cardView->ChangeCardViewLayer(TutorialUtils::TutorialSortingLayerName);
}

void BasicTutorialPlayerDeckView::OnCardViewClicked(CardView* cardView) {
  if (Blocked(cardView)) return;
  PlayerDeckView::OnCardViewClicked(cardView);
  // Told after the base has handled the click, and not at all for a blocked card.
  if (playerDeck_ != nullptr) playerDeck_->OnCardViewClicked();
}

// Does not restore the highlight layer itself; the next OnDrag or OnEndDrag does.
void BasicTutorialPlayerDeckView::OnBeginDrag(CardView* cardView, platform::Vector3 worldPosition) {
  if (Blocked(cardView)) return;
  PlayerDeckView::OnBeginDrag(cardView, worldPosition);
}

void BasicTutorialPlayerDeckView::OnDrag(CardView* cardView, platform::Vector3 worldPosition) {
  if (Blocked(cardView)) return;
  PlayerDeckView::OnDrag(cardView, worldPosition);
  CheckHighLight(cardView);
}

void BasicTutorialPlayerDeckView::OnEndDrag(CardView* cardView, platform::Vector3 worldPosition) {
  if (Blocked(cardView)) return;
  PlayerDeckView::OnEndDrag(cardView, worldPosition);
  CheckHighLight(cardView);
}

void BasicTutorialPlayerDeckView::OnDoubleTap(CardView* cardView) {
  if (Blocked(cardView)) return;
  PlayerDeckView::OnDoubleTap(cardView);
  CheckHighLight(cardView);
}

// OnDown and OnUp share the isTurnStarted_ test, so both halves of a press are ignored during a
// turn. Clicks, drags and double taps stay available then.
void BasicTutorialPlayerDeckView::OnDown(CardView* cardView, platform::Vector3 worldPosition) {
  if (Blocked(cardView) || isTurnStarted_) return;
  PlayerDeckView::OnDown(cardView, worldPosition);
  CheckHighLight(cardView);
}

void BasicTutorialPlayerDeckView::OnUp(CardView* cardView) {
  if (Blocked(cardView) || isTurnStarted_) return;
  PlayerDeckView::OnUp(cardView);
  CheckHighLight(cardView);
}

void BasicTutorialPlayerDeckView::AddBlockCardEvents(const std::vector<Card>& cards) {
  for (const Card& card : cards) AddBlockCardEvents(card);
}

// Blocks are not counted: a card is stored once however often it is added, so blocking it twice
// and removing it once leaves it free.
void BasicTutorialPlayerDeckView::AddBlockCardEvents(const Card& card) {
  if (!CheckCardBlocked(card)) blockedCards_.push_back(card);
}

void BasicTutorialPlayerDeckView::RemoveBlockCardEvents(const std::vector<Card>& cards) {
  for (const Card& card : cards) RemoveBlockCardEvents(card);
}

void BasicTutorialPlayerDeckView::RemoveBlockCardEvents(const Card& card) { std::erase(blockedCards_, card); }

bool BasicTutorialPlayerDeckView::CheckCardBlocked(const Card& card) const {
  return std::find(blockedCards_.begin(), blockedCards_.end(), card) != blockedCards_.end();
}

// Remembers the lifted views for OnResetHighLightCards. The list holds only the latest call's
// views, so reset one set before highlighting the next. The flag is set even if no view was found.
void BasicTutorialPlayerDeckView::OnHighLightCards(const std::vector<Card>& cards) {
  highLightCardViews_ = GetCardViews(cards);
  for (CardView* view : highLightCardViews_) {
    if (view != nullptr) view->ChangeCardViewLayer(TutorialUtils::TutorialSortingLayerName);
  }
  cardsAreHighLight_ = true;
}

void BasicTutorialPlayerDeckView::OnResetHighLightCards() {
  for (CardView* view : highLightCardViews_) {
    if (view != nullptr) view->ResetCardViewLayer();
  }
  // From here on, a moved card keeps the layer the base handlers give it.
  cardsAreHighLight_ = false;
}

// --- An opponent's hand ------------------------------------------------------------------------

void BasicTutorialRemoteDeckView::ShowTrumpCard(CardView* cardView) {
  if (cardView == nullptr) return;
  // Layer and order are set before the base shows the card. The empty ChangeTrumpCardViewLayer and
  // ResetTrumpCardView overrides keep later layer changes made through them from undoing this.
  cardView->ChangeCardViewLayer(TutorialUtils::TutorialSortingLayerName);
  cardView->SetSortingLayer(TrumpSortingOrder);
  RemoteDeckView::ShowTrumpCard(cardView);
}

void BasicTutorialRemoteDeckView::PauseTrumpAnimation() {
  // Without an animation controller, pausing and resuming do nothing.
  if (kavrik::views::RemoteDeckAnimationController* controller = AnimationController())
    controller->PauseTrumpAnimation();
}

void BasicTutorialRemoteDeckView::ResumeTrumpAnimation() {
  if (kavrik::views::RemoteDeckAnimationController* controller = AnimationController()) {
    controller->ResumeTrumpAnimation();
  }
}

}  // namespace kavrik::tutorial::views
