/*
 * Runs the scripted card exchange, then a short display of how many cards each seat changed.
 * Page8::Execute subscribes to the deck's selection event and opens the discard phase, and each
 * selection moves the pointing hand on until three cards are selected. TriggerStep2 then closes
 * the bubble and arms the Discard button, whose press runs TriggerStep3 to complete the page and
 * start the exchange. playerDeck_ and selectionToken_ belong together: the token is valid for the
 * deck that issued it. Page9 is a timed chain that ends by itself.
 */
#include "tutorial/pages/pages_08_09.h"

#include <algorithm>

#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/page_steps.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

namespace {

using game::model::Card;
using Holder = model::BasicTutorialReferencesHolder;

// The hand places the exchanged cards leave from.
const std::vector<int> kExchangedHandPlaces{2, 3, 4};
// Equals the last entry of shouldDiscardCards_, which is the card the selection handler would pick
// with nothing selected, so the two must change together.
constexpr int kFirstTarget = 29;

std::vector<int> IdsOf(const std::vector<Card>& cards) {
  std::vector<int> ids;
  ids.reserve(cards.size());
  for (const Card& card : cards) ids.push_back(card.Id());
  return ids;
}

}  // namespace

// --- Page 8 ------------------------------------------------------------------------------------

Page8::Page8() : shouldDiscardCards_{Card(22), Card(19), Card(29)} {}

// The selection callback holds a bare `this`, so the subscription must end before the page is
// gone.
Page8::~Page8() { Unsubscribe(); }

int Page8::SelectedCardsCount() const { return playerDeck_ ? playerDeck_->GetSelectedCardsCount() : 0; }

// A token of 0 means no subscription. std::exchange clears the token as it is handed over, so a
// second call, as when TriggerStep2 and later Continue both run, does nothing.
void Page8::Unsubscribe() {
  if (playerDeck_ && selectionToken_ != 0)
    playerDeck_->OnSelectedCardsFordDiscard().Unsubscribe(std::exchange(selectionToken_, 0));
}

void Page8::PointAt(const Card& card) {
  if (const std::shared_ptr<Holder> holder = ReferencesHolder())
    PageSteps::PointAtCard(*holder, card, HandViewPositionMargin(), HandViewAngle());
}

void Page8::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  // On a repeated run the old subscription has to go before playerDeck_ is replaced, because its
  // token belongs to the old deck.
  Unsubscribe();
  playerDeck_ = holder->MyPlayerDeck();
  if (!playerDeck_) return;
  selectionToken_ = playerDeck_->OnSelectedCardsFordDiscard().Subscribe(
      [this](const std::vector<Card>& selected) { OnSelectedCardsFordDiscard(selected); });
  playerDeckView_ = holder->MyPlayerDeckView();
  PageChain chain;
  chain.Wait(0.3F)
      .Do(Guarded([this, holder] {
        playerDeck_->StartDiscard();
        PageSteps::DarkLayer(*holder, true);
        if (auto* controller = holder->BasicTutorialController()) {
          controller->ShowDiscard(false, true);
          controller->SetEnableDiscardButton(false);
        }
        playerDeck_->HighLightCards(shouldDiscardCards_);
        if (auto* blocker = PageSteps::CardBlocker(*holder))
          blocker->RemoveBlockCardEvents(shouldDiscardCards_);
      }))
      .Do(Guarded([this] { PointAt(Card(kFirstTarget)); }))
      .Wait(0.3F)
      .Do(Guarded([this, holder] {
        const auto& bubble = holder->SmallWomanView();
        // A player quick enough to choose all three before the bubble shows has already moved on
        // to Discard: opened now, the bubble would stay up with no button to close it.
        if (!bubble || SelectedCardsCount() == 3) return;
        bubble->HideButtons(views::ButtonType::All);
        bubble->Open(TextBubble(), nullptr);
      }));
  Run(chain);
}

// The hand moves to the last entry of shouldDiscardCards_ not yet selected. With 22, 19, 29 and
// only 29 selected, 22 and 19 remain and 19 is next; if the player takes 19 first, 22 and 29
// remain and the hand stays at 29. An empty selection points at 29 again.
void Page8::OnSelectedCardsFordDiscard(const std::vector<Card>& selectedCards) {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  TriggerStep2();
  Card target(kFirstTarget);
  if (!selectedCards.empty()) {
    if (auto* controller = holder->BasicTutorialController()) controller->SetEnableDiscardButton(true);
    // A chosen card cannot be unselected.
    if (auto* blocker = PageSteps::CardBlocker(*holder)) blocker->AddBlockCardEvents(selectedCards);
    std::vector<Card> remaining;
    for (const Card& card : shouldDiscardCards_)
      if (std::find(selectedCards.begin(), selectedCards.end(), card) == selectedCards.end())
        remaining.push_back(card);
    if (remaining.empty()) {
      SeatSteps::HideHand(*holder);
      return;
    }
    target = remaining.back();
  }
  PointAt(target);
}

// Called on each selection event, but goes on only when the deck counts exactly 3. Unsubscribing
// first keeps a further event from starting this step twice.
void Page8::TriggerStep2() {
  if (SelectedCardsCount() != 3) return;
  Unsubscribe();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  const auto& bubble = holder->SmallWomanView();
  const auto pointAtDiscard = Guarded([this, holder] {
    auto* controller = holder->BasicTutorialController();
    if (controller == nullptr) return;
    // Only now does Discard act: a press before the bubble has closed does nothing here.
    controller->SetDiscardButtonAction(Guarded([this] { TriggerStep3(); }));
    PageSteps::BobAtButton(*holder, controller->ShowDiscard(true, false));
  });
  if (bubble) {
    bubble->Close(pointAtDiscard);
  } else {
    pointAtDiscard();
  }
}

void Page8::TriggerStep3() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  // Ends the discard phase and completes the page before the exchange starts; without a holder or
  // deck the page still completes and no cards are exchanged.
  Continue();
  if (!holder || !playerDeck_) return;
  playerDeck_->DiscardCards(holder->Round1MyPlayerDiscardedCards(), kExchangedHandPlaces,
                            IdsOf(holder->Round1MyPlayerNewCards()));
  // The whole new hand is blocked, so a card can be thrown only after a later page unblocks the
  // one it names.
  if (auto* blocker = PageSteps::CardBlocker(*holder))
    blocker->AddBlockCardEvents(holder->Round1MyPlayerNewHandCards());
}

void Page8::Continue() {
  Unsubscribe();
  if (const std::shared_ptr<Holder> holder = ReferencesHolder()) {
    if (playerDeck_) playerDeck_->EndDiscard();
    SeatSteps::HideHand(*holder);
    PageSteps::DarkLayer(*holder, false);
    auto* controller = holder->BasicTutorialController();
    if (controller != nullptr) controller->HideDiscard();
    if (playerDeck_) playerDeck_->ResetHighLightCards();
    if (controller != nullptr) controller->SetEnableDiscardButton(false);
  }
  DirectContinue(UserActionType::InteractiveClick);
}

// Runs the exchange backwards through the same hand places 2, 3 and 4: the new cards leave and the
// discarded ones return. The 2.5 s wait leaves time for that before the undo is reported complete.
void Page8::Undo() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  PageChain chain;
  chain
      .Do(Guarded([this, holder] {
        if (!holder || !playerDeck_) return;
        playerDeck_->DiscardCards(holder->Round1MyPlayerNewCards(), kExchangedHandPlaces,
                                  IdsOf(holder->Round1MyPlayerDiscardedCards()));
        if (auto* blocker = PageSteps::CardBlocker(*holder))
          blocker->AddBlockCardEvents(holder->Round1MyPlayerCards());
      }))
      .Wait(2.5F)
      .Do(Guarded([this] { OnUndoCompleted(); }));
  Run(chain);
}

// --- Page 9 ------------------------------------------------------------------------------------

void Page9::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  const auto show = [holder](int seat, int count) {
    return [holder, seat, count] {
      if (const auto hud = PageSteps::Hud(*holder, seat)) hud->SetNumberOfDiscardedCards(count);
    };
  };
  PageChain chain;
  // By the waits, seat 0 shows 3 at 0.6 s, seat 2 shows 0 at 1.2 s, seat 3 shows 5 at 1.8 s, and
  // the page ends at 3.0 s. Seat 0's number must match the three cards exchanged on page 8.
  chain.Wait(NumberOfDiscardedCardsWaitDuration)
      .Do(show(0, 3))
      .Wait(NumberOfDiscardedCardsWaitDuration)
      .Do(show(2, 0))
      .Wait(NumberOfDiscardedCardsWaitDuration)
      .Do(show(3, 5))
      .Wait(1.2F)
      .Do(Guarded([this] { OnDirectContinue(); }));
  Run(chain);
}

void Page9::OnDirectContinue() {
  Continue();
  DirectContinue(UserActionType::NonClick);
}

// Serves both the normal end and the undo; the seats listed must be those Execute gave a count.
void Page9::Continue() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  PageSteps::ResetSeatDisplays(*holder, {0, 2, 3});
}

void Page9::Undo() {
  PageChain chain;
  chain.Do(Guarded([this] { Continue(); })).Wait(0.2F).Do(Guarded([this] { OnUndoCompleted(); }));
  Run(chain);
}

// --- The group's rows --------------------------------------------------------------------------

void AddPages8To9(TutorialPageTable& table) {
  table.push_back(PageRow<Page8, Page8Variant>(8));
  table.push_back(PageRow<Page9>(9));
}

}  // namespace kavrik::tutorial::pages
