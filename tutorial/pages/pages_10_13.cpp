/*
 * Plays four scripted tricks, each built from a page's TrickScript and the shared steps of
 * TrickPageCommand. A page's Execute calls TakeTable first, so that the throw is listened for and
 * the remote decks are at hand, then opens the bubble, the turn and finally the named card. The
 * throw comes back through OnThrownCard to the page's OnNamedCardThrown, which has the opponents
 * throw and a seat take the trick. OnContinue and Undo both go through the virtual Continue, so a
 * page's extra clean-up runs on either path.
 */
#include "tutorial/pages/pages_10_13.h"

#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/page_steps.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

namespace {

using game::model::Card;
using Holder = model::BasicTutorialReferencesHolder;

}  // namespace

// --- What the trick pages share -----------------------------------------------------------------

void TrickPageCommand::TakeTable() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  remoteDeck2_ = holder->RemoteDeck2();
  remoteDeck3_ = holder->RemoteDeck3();
  throwListener_.Listen(*holder, [this](const Card& card) { OnThrownCard(card); });
}

// Lights up the whole new hand, though the turn opens for `throwable` alone. Being in `throwable`
// is not enough to make a card playable: it must also be unblocked, which OfferCard does for the
// named one.
void TrickPageCommand::StartTurn(const std::vector<Card>& throwable) {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  // The conditional yields a temporary, whose life the const reference extends to the end of the
  // method.
  const auto& deck = holder ? holder->MyPlayerDeck() : nullptr;
  if (!deck) return;
  deck->HighLightCards(holder->Round1MyPlayerNewHandCards());
  deck->StartTurn(throwable);
}

void TrickPageCommand::OfferCard() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  PageSteps::HandDragFromCard(*holder, NamedCard());
  if (auto* blocker = PageSteps::CardBlocker(*holder)) blocker->RemoveBlockCardEvents(NamedCard());
}

void TrickPageCommand::OnThrownCard(const Card& card) {
  if (const auto holder = ReferencesHolder(); holder && holder->MyPlayerDeck())
    holder->MyPlayerDeck()->EndTurn();
  // Only the named card is free to throw; any other throw only ends the turn.
  if (card.Id() != script_.card) return;
  OnNamedCardThrown();
}

void TrickPageCommand::OpenBubble(const std::string& text, const PageTrigger& opened) {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  const auto& bubble = holder ? holder->SmallWomanView() : nullptr;
  if (!bubble) return;
  bubble->HideButtons(views::ButtonType::All);
  bubble->Open(text, opened.Callback());
}

// The turn opens at once, but the named card stays blocked until the bubble has opened, so the
// throw that closes the bubble cannot come while it is still opening.
void TrickPageCommand::OfferNamedCardOnceOpened(const std::string& text) {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  PageTrigger opened;
  OpenBubble(text, opened);
  // The trigger joins the two sides: the bubble received its callback above, and the chain's Await
  // holds until that callback has run.
  PageChain chain;
  chain
      .Do(Guarded([this, holder] {
        PageSteps::DarkLayer(*holder, true);
        StartTurn({NamedCard()});
      }))
      .Await(opened)
      .Do(Guarded([this] { OfferCard(); }));
  Run(chain);
}

// Any seat other than 2 selects the deck of seat 3, so callers must pass 2 or 3. The decks are
// those stored by TakeTable.
void TrickPageCommand::ThrowFrom(int seat, int cardId) const {
  const auto& deck = seat == 2 ? remoteDeck2_ : remoteDeck3_;
  if (deck) deck->ThrowCard(cardId);
}

// `throws` lists only the opponents who have not yet played: both on page 11, but just seat 2 on
// pages 12 and 13, where seat 3 has led. The list is moved into the step, because the chain runs
// on after this call has returned.
void TrickPageCommand::PlayOutTrick(std::vector<std::pair<int, int>> throws, int winnerSeat,
                                    bool resetTableHighlights) {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  PageChain chain;
  chain
      .Do(Guarded([this, holder, throws = std::move(throws), resetTableHighlights] {
        PageSteps::DarkLayer(*holder, false);
        if (auto* view = SeatSteps::TutorialTable(*holder); view && resetTableHighlights)
          view->ResetHighlightCardViews();
        SeatSteps::HideHand(*holder);
        for (const auto& [seat, card] : throws) ThrowFrom(seat, card);
      }))
      .Wait(Holder::WaitForDurationOfTrick)
      .Do([holder, winnerSeat] { PageSteps::TakeTrick(*holder, winnerSeat); })
      .Wait(Holder::WaitForDurationOfTrick)
      .Do(Guarded([this, holder] {
        // Completion waits for the bubble to close; with no bubble it is called directly so that
        // the page still ends.
        const auto complete = Guarded([this] { OnContinue(UserActionType::InteractiveClick); });
        if (holder->SmallWomanView()) {
          holder->SmallWomanView()->Close(complete);
        } else {
          complete();
        }
      }));
  Run(chain);
}

// Clean-up comes before the base class reports the end, so the listener is stopped and the turn
// closed by the time the tutorial moves on.
void TrickPageCommand::OnContinue(UserActionType userAction) {
  Continue();
  TutorialPageCommand::OnContinue(userAction);
}

void TrickPageCommand::Continue() {
  // Stopped before the holder is tested, so that the subscription ends even when there is no
  // holder.
  throwListener_.Stop();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  PageSteps::DarkLayer(*holder, false);
  const auto& deck = holder->MyPlayerDeck();
  if (deck) deck->ResetHighLightCards();
  SeatSteps::HideHand(*holder);
  // After a throw the turn has already ended in OnThrownCard; this call covers an undo made before
  // any throw.
  if (deck) deck->EndTurn();
}

// The script must describe the table as the page found it. Seat 0 wins page 10 and seat 3 wins
// pages 11 and 12, so page 12 puts seat 3 back to 1 and page 13 puts seat 0 back to 1. The card
// returns to its old place, for example 27 to index 3 on page 11, and is blocked again because the
// next run unblocks it itself.
void TrickPageCommand::Undo() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  PageChain chain;
  chain.Do(Guarded([this] { Continue(); }))
      .Do(Guarded([this, holder] {
        if (!holder) return;
        if (const auto& deck = holder->MyPlayerDeck()) {
          deck->OnNewCardsAdded({script_.card}, std::vector<int>{script_.undoHandIndex});
          if (auto* blocker = deck->CardEventsBlocker()) blocker->AddBlockCardEvents(NamedCard());
        }
        PageSteps::ForceTrickCount(*holder, script_.undoTrickSeat, script_.undoTrickCount);
        SeatSteps::TakeBackThrownCards(*holder, {script_.trick.begin(), script_.trick.end()});
      }))
      .Wait(Holder::WaitForDurationOfTrick)
      .Do(Guarded([this] { OnUndoCompleted(); }));
  Run(chain);
}

// --- Page 10 -----------------------------------------------------------------------------------

void Page10::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  TakeTable();
  // The winner is fixed before any card lands, since the player's own card takes this trick.
  SeatSteps::SetWinnerCard(*holder, NamedCard().Id());
  OfferNamedCardOnceOpened(TextBubble());
}

// Does not use PlayOutTrick, because this page ends on a second bubble and waits for the player's
// button. The first bubble closes, seat 0 takes the trick, and then the dark layer returns with
// the trick counter lifted above it.
void Page10::OnNamedCardThrown() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  PageChain chain;
  chain
      .Do([holder] {
        if (const auto& bubble = holder->SmallWomanView()) bubble->Close(nullptr);
      })
      .Do(Guarded([this, holder] {
        PageSteps::DarkLayer(*holder, false);
        SeatSteps::HideHand(*holder);
        ThrowFrom(2, 10);
        ThrowFrom(3, 1);
      }))
      .Wait(Holder::WaitForDurationOfTrick)
      .Do([holder] { PageSteps::TakeTrick(*holder, 0); })
      .Wait(1.0F)
      .Do([holder] {
        PageSteps::DarkLayer(*holder, true);
        if (const auto seat = PageSteps::SeatView(*holder, 0)) seat->HighLightTrickCounter(false);
      })
      .Wait(0.3F)
      .Do(Guarded([this, holder] {
        const auto& bubble = holder->SmallWomanView();
        if (!bubble) return;
        bubble->ShowButtons(views::ButtonType::All);
        // Replay only: a step back would undo the deal of the hand.
        bubble->IgnoreBackButton();
        bubble->SetRightButtonText(TextBubbleRightButton());
        bubble->Open(CongratsText, nullptr);
      }));
  Run(chain);
}

// Takes back what the congratulation step set: the lifted trick counter and the ignored back
// button, which would otherwise carry over to later pages that use the same bubble.
void Page10::Continue() {
  TrickPageCommand::Continue();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  if (const auto seat = PageSteps::SeatView(*holder, 0)) seat->HighLightTrickCounter(true);
  if (const auto& bubble = holder->SmallWomanView()) bubble->NoticeBackButton();
}

// --- Page 11 -----------------------------------------------------------------------------------

void Page11::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  TakeTable();
  // Clears the label page 10 may have left on the shared bubble, such as "Got it".
  if (const auto& bubble = holder->SmallWomanView()) bubble->SetRightButtonText(std::nullopt);
  OfferNamedCardOnceOpened(Text);
}

void Page11::OnNamedCardThrown() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  // Card 38 is named the winner before it is thrown; seat 3, which throws it, then takes the
  // trick. Nothing on the table was highlighted, hence the false.
  SeatSteps::SetWinnerCard(*holder, 38);
  PlayOutTrick({{2, 33}, {3, 38}}, 3, false);
}

// --- Page 12 -----------------------------------------------------------------------------------

void Page12::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  TakeTable();
  const Card queen(11);
  PageTrigger opened;
  OpenBubble(Text, opened);
  PageChain chain;
  // The bubble's opening clip is longer than this 0.2 s wait, so its opened-callback reaches the
  // wait after it, never before it has started.
  chain
      .Do(Guarded([this, holder] {
        SeatSteps::SetWinnerCard(*holder, 12);
        ThrowFrom(3, 12);
        if (auto* view = SeatSteps::TutorialTable(*holder)) view->HighlightCardView(Card(12));
      }))
      .Wait(0.2F)
      .Await(opened)
      .Do(Guarded([this, holder, queen] {
        // The queen goes into the turn's throwable cards below, so it is blocked beforehand;
        // otherwise it could be thrown in place of the ten.
        PageSteps::DarkLayer(*holder, true);
        // The queen follows suit too, but stays blocked: only the ten can be thrown.
        if (auto* blocker = PageSteps::CardBlocker(*holder)) blocker->AddBlockCardEvents(queen);
        StartTurn({NamedCard(), queen});
      }))
      .Do(Guarded([this] { OfferCard(); }));
  Run(chain);
}

void Page12::OnNamedCardThrown() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  // Seat 3 led with 12 in Execute, so only seat 2 still has to throw. The true drops the highlight
  // put on that lead.
  PlayOutTrick({{2, 48}}, 3, true);
}

// --- Page 13 -----------------------------------------------------------------------------------

void Page13::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  TakeTable();
  PageTrigger opened;
  OpenBubble(Text, opened);
  PageChain chain;
  // As on page 12, the bubble's opening outlasts the 0.2 s wait.
  chain
      .Do(Guarded([this, holder] {
        ThrowFrom(3, 35);
        SeatSteps::SetWinnerCard(*holder, 35);
        if (auto* view = SeatSteps::TutorialTable(*holder)) view->HighlightCardView(Card(35));
      }))
      .Wait(0.2F)
      .Await(opened)
      .Do(Guarded([this, holder] {
        PageSteps::DarkLayer(*holder, true);
        StartTurn({NamedCard()});
      }))
      .Do(Guarded([this] { OfferCard(); }));
  Run(chain);
}

void Page13::OnNamedCardThrown() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  // Execute named the led card 35 the winner; the player's 11 now replaces it, before seat 2 adds
  // 50 and seat 0 takes the trick.
  SeatSteps::SetWinnerCard(*holder, NamedCard().Id());
  PlayOutTrick({{2, 50}}, 0, true);
}

// --- The group's rows --------------------------------------------------------------------------

void AddPages10To13(TutorialPageTable& table) {
  table.push_back(PageRow<Page10, Page10Variant>(10));
  table.push_back(PageRow<Page11>(11));
  table.push_back(PageRow<Page12>(12));
  table.push_back(PageRow<Page13>(13));
}

}  // namespace kavrik::tutorial::pages
