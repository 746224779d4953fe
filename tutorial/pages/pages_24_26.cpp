/*
 * Plays the last tricks of the scripted round and the closing tie as chains of timed steps. On the
 * two trick pages Execute copies the scripted cards from the holder, subscribes to the player's
 * throws and opens a turn. The thrown card then starts the next chain, whose last step either
 * begins another trick or reports that the page is done. The card members must be filled before a
 * chain or the throw callback reads them, so TakeCards comes first in each run. Undo puts cards,
 * blocks and trick counts back with a chain of its own that ends in OnUndoCompleted.
 */
#include "tutorial/pages/pages_24_26.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/audio/audio_manager.h"
#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/page_steps.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

using app::audio::AudioManager;
using app::audio::SoundType;
using game::model::Card;
using game::tables::PlayerGameState;

namespace {

// Gives nullptr when the deck view is missing. The pointer is a plain one that owns nothing.
kavrik::views::CardView* HandCardView(const model::BasicTutorialReferencesHolder& holder, const Card& card) {
  const auto& view = holder.MyPlayerDeckView();
  return view ? view->GetCardView(card) : nullptr;
}

// `throwable` lists the cards the turn accepts; touch blocks are separate and are lifted by
// OfferCard. Without a deck the step does nothing and the chain goes on.
void StartTurn(const model::BasicTutorialReferencesHolder& holder, const std::vector<Card>& throwable) {
  if (holder.MyPlayerDeck()) holder.MyPlayerDeck()->StartTurn(throwable);
}

void EndTurn(const model::BasicTutorialReferencesHolder& holder) {
  if (holder.MyPlayerDeck()) holder.MyPlayerDeck()->EndTurn();
}

// The pointing hand shows where to drag the card from, and only that card takes touches.
void OfferCard(const model::BasicTutorialReferencesHolder& holder, const Card& card) {
  // The hand is placed first, then the block on this one card is lifted. Cards that StartTurn
  // accepts but that are not offered here keep their block.
  PageSteps::HandDragFromCard(holder, card);
  if (const auto& view = holder.MyPlayerDeckView()) view->RemoveBlockCardEvents(card);
}

// The turn opens for `card` alone, then the hand shows it: two steps of a page's chain.
void AppendTurnFor(PageChain& chain, const std::shared_ptr<model::BasicTutorialReferencesHolder>& holder,
                   const Card& card) {
  // Holder and card are captured by value, because the steps run after this function has returned
  // and its reference parameters may be gone.
  chain.Do([holder, card] { StartTurn(*holder, {card}); });
  chain.Do([holder, card] { OfferCard(*holder, card); });
}

// My card is down: the hand goes, the opponents' cards land (seat, card id), the trick flies to
// `winnerSeat`, and `next` runs once it has.
void AppendOpponentsTrick(PageChain& chain,
                          const std::shared_ptr<model::BasicTutorialReferencesHolder>& holder,
                          std::vector<std::pair<int, int>> throws, int winnerSeat,
                          std::function<void()> next) {
  // The hand is hidden before the pause, so it is gone by the time the opponents' cards come down
  // 0.1 s later.
  chain.Do([holder] { SeatSteps::HideHand(*holder); });
  chain.Wait(0.1F);
  // The list moves into the step, which owns it until it runs. All its cards are thrown in the
  // same step with no pause between them, in list order.
  chain.Do([holder, throws = std::move(throws)] {
    for (const auto& [seat, cardId] : throws) SeatSteps::Throw(*holder, seat, cardId);
  });
  // The first wait leaves the finished trick on the table before it is taken; the second, of equal
  // length, lets it fly to the winner before `next` may change the table again.
  chain.Wait(model::BasicTutorialReferencesHolder::WaitForDurationOfTrick);
  chain.Do([holder, winnerSeat] { PageSteps::TakeTrick(*holder, winnerSeat); });
  chain.Wait(model::BasicTutorialReferencesHolder::WaitForDurationOfTrick);
  // `next` is the chain's last step and often starts another chain from inside this one, so
  // nothing may be appended after it.
  chain.Do(std::move(next));
}

// With `reset` false the three highlights (holder, Tie badge, trick counter) go on, with true they
// are taken back. Both calls must cover the same three parts, or one would stay lit after the
// page. A missing seat is skipped.
void HighLightTie(views::IBasicTutorialPlayerUiView* seat, bool reset) {
  if (seat == nullptr) return;
  seat->HighLightPlayerHolder(reset);
  seat->HighLightPlayerGameState(PlayerGameState::Tie, reset);
  seat->HighLightTrickCounter(reset);
}

}  // namespace

// --- Page 24 -----------------------------------------------------------------------------------

void Page24::TakeCards() {
  // The positions are tied to the order of the holder's round-2 lists: a reordered list would give
  // the members other cards than their names say, and at() throws if a list is too short. The
  // optionals keep copies, so later steps don't need the lists. The two views are looked up last,
  // since they need their cards.
  const auto& holder = *ReferencesHolder();
  const auto mine = holder.Round2MyPlayerNewHandCards();
  const auto seat1 = holder.Round2OtherPlayer1Cards();
  const auto seat2 = holder.Round2OtherPlayer2Cards();
  diamondFive_ = mine.at(1);
  clubsEight_ = mine.at(3);
  heartsEight_ = mine.at(2);
  heartsK_ = mine.at(0);
  clubsTen_ = seat2.at(2);
  heartsTwo_ = seat2.at(4);
  diamondsA_ = seat2.at(0);
  spadesSeven_ = seat1.at(1);
  heartsJ_ = seat1.at(2);
  diamondsJ_ = seat1.at(0);
  clubsEightView_ = HandCardView(holder, *clubsEight_);
  heartsEightView_ = HandCardView(holder, *heartsEight_);
}

void Page24::Execute() {
  // The base call binds the bubble's buttons to this page before anything else happens. TakeCards
  // must precede Listen, as the callback dereferences the card members. Listen drops an earlier
  // subscription, so running the page again does not deliver a throw twice.
  TutorialPageCommand::Execute();
  TakeCards();
  const auto& holder = *ReferencesHolder();
  throwListener_.Listen(holder, [this](const Card& card) { OnThrowCardEvent(card); });
  PageChain chain;
  chain.Wait(0.2F);
  AppendTurnFor(chain, ReferencesHolder(), *diamondFive_);
  Run(chain);
}

// One subscription serves all three tricks, and the card itself tells which trick is being played,
// so no step counter is kept. The turn is closed before the opponents' chain starts.
void Page24::OnThrowCardEvent(const Card& card) {
  EndTurn(*ReferencesHolder());
  if (card == *diamondFive_) {
    ThrownDiamondsFiveCommands();
  } else if (card == *clubsEight_) {
    ThrownClubsEightCommands();
  } else if (card == *heartsEight_) {
    ThrownHeartsEightCommands();
  }
}

void Page24::ThrownDiamondsFiveCommands() {
  // The winner is named right away, before the ace is thrown 0.1 s later. The trick is five, jack,
  // ace of diamonds, so it goes to seat 2, which leads the next one in TriggerStep2.
  SeatSteps::SetWinnerCard(*ReferencesHolder(), diamondsA_->Id());
  PageChain chain;
  AppendOpponentsTrick(chain, ReferencesHolder(), {{1, diamondsJ_->Id()}, {2, diamondsA_->Id()}}, 2,
                       [this] { TriggerStep2(); });
  Run(chain);
}

// Seat 2 won the last trick, so it throws first. Its ten lands 0.2 s after the step begins, and
// the player's turn opens another 0.2 s later, so there is a card to answer before the hand
// appears.
void Page24::TriggerStep2() {
  SeatSteps::SetWinnerCard(*ReferencesHolder(), clubsTen_->Id());
  PageChain chain;
  chain.Wait(0.2F);
  chain.Do([this] { SeatSteps::Throw(*ReferencesHolder(), 2, clubsTen_->Id()); });
  chain.Wait(0.2F);
  AppendTurnFor(chain, ReferencesHolder(), *clubsEight_);
  Run(chain);
}

// The ten of clubs stays the winning card: it is trump.
void Page24::ThrownClubsEightCommands() {
  PageChain chain;
  // Only seat 1 still has to throw: seat 2 opened this trick with the ten in TriggerStep2, and
  // listing it here would throw a second card for it.
  AppendOpponentsTrick(chain, ReferencesHolder(), {{1, spadesSeven_->Id()}}, 2, [this] { TriggerStep3(); });
  Run(chain);
}

// Seat 2 leads again after its second trick. The two of hearts is marked as winner only for the
// moment; ThrownHeartsEightCommands moves the mark twice more.
void Page24::TriggerStep3() {
  SeatSteps::SetWinnerCard(*ReferencesHolder(), heartsTwo_->Id());
  PageChain chain;
  chain.Do([this] { SeatSteps::Throw(*ReferencesHolder(), 2, heartsTwo_->Id()); });
  chain.Wait(0.3F);
  // The king is throwable by the turn but stays blocked, so only the eight can be played.
  chain.Do([this] { StartTurn(*ReferencesHolder(), {*heartsEight_, *heartsK_}); });
  chain.Do([this] {
    // The buttons are hidden before the bubble opens, so the text is shown without a way to leave
    // the page by a press. The way forward is to throw the eight.
    if (const auto& bubble = ReferencesHolder()->SmallWomanView()) {
      bubble->HideButtons(views::ButtonType::All);
      bubble->Open(
          "You can beat 2<sprite=\"spritesheet_card_icons\" name=\"heart\"> with both of your cards. You can "
          "discard the lowest card, 8<sprite=\"spritesheet_card_icons\" name=\"heart\">.",
          nullptr);
    }
  });
  // The offer follows the bubble as a step of its own. It lifts the block from the eight alone,
  // which is what keeps the king in the hand for page 25.
  chain.Do([this] { OfferCard(*ReferencesHolder(), *heartsEight_); });
  Run(chain);
}

// This trick does not use AppendOpponentsTrick because its winner changes on the way: the eight
// beats the two, and 0.35 s later seat 1's jack beats the eight. Each card is marked in turn so
// the player sees the lead pass, and the trick then flies to seat 1.
void Page24::ThrownHeartsEightCommands() {
  PageChain chain;
  chain.Do([this] { SeatSteps::HideHand(*ReferencesHolder()); });
  chain.Wait(0.1F);
  chain.Do([this] { SeatSteps::SetWinnerCard(*ReferencesHolder(), heartsEight_->Id()); });
  chain.Wait(0.35F);
  chain.Do([this] {
    SeatSteps::Throw(*ReferencesHolder(), 1, heartsJ_->Id());
    SeatSteps::SetWinnerCard(*ReferencesHolder(), heartsJ_->Id());
  });
  chain.Wait(model::BasicTutorialReferencesHolder::WaitForDurationOfTrick);
  chain.Do([this] { PageSteps::TakeTrick(*ReferencesHolder(), 1); });
  chain.Wait(1.0F);
  // The page's own OnContinue is called rather than DirectContinue, since the bubble opened in
  // TriggerStep3 must close before the page reports. InteractiveClick tells this end, reached by
  // playing, from a press on a bubble button.
  chain.Do([this] { OnContinue(UserActionType::InteractiveClick); });
  Run(chain);
}

void Page24::OnContinue(UserActionType userAction) {
  // The subscription ends before the base call, which may report Continue at once and let the next
  // page start listening to the same deck.
  Continue();
  TutorialPageCommand::OnContinue(userAction);
}

void Page24::Continue() { throwListener_.Stop(); }

// Seat 1's count is left as it is: its trick was the page's last.
void Page24::Undo() {
  // Listening stops first, so no throw reaches this page while its cards are being given back. The
  // cards are then read again from the holder, so the chain does not depend on what an earlier run
  // left in the members.
  Continue();
  TakeCards();
  PageChain chain;
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    if (const auto& deck = holder.MyPlayerDeck()) {
      // The two lists run in parallel: heartsEight_ goes with 0, diamondFive_ with 1 and
      // clubsEight_ with 3. A change to one list needs the same change in the other. The king is
      // left out because this page never plays it.
      deck->OnNewCardsAdded({heartsEight_->Id(), diamondFive_->Id(), clubsEight_->Id()},
                            std::vector<int>{0, 1, 3});
      // The whole hand is blocked again, the king included, because the page lifts blocks one card
      // at a time. A card left open here could be touched before its trick.
      if (deck->CardEventsBlocker())
        deck->CardEventsBlocker()->AddBlockCardEvents(holder.Round2MyPlayerNewHandCards());
    }
    // These are the counts page 24 starts from. Seat 0 wins nothing on the page and stays at 1,
    // while seat 2 loses the two tricks it took and falls from 2 to 0.
    PageSteps::ForceTrickCount(holder, 0, 1);
    PageSteps::ForceTrickCount(holder, 2, 0);
  });
  chain.Wait(1.0F);
  chain.Do([this] { OnUndoCompleted(); });
  Run(chain);
}

// --- Page 25 -----------------------------------------------------------------------------------

void Page25::TakeCards() {
  // The king is the one card page 24 leaves in the player's hand. The queen and the nine of hearts
  // are the opponents' answers to it, taken from seat 1 and seat 2 respectively.
  const auto& holder = *ReferencesHolder();
  heartsK_ = holder.Round2MyPlayerNewHandCards().at(0);
  heartsKView_ = HandCardView(holder, *heartsK_);
  heartsQ_ = holder.Round2OtherPlayer1Cards().at(3);
  heartsNine_ = holder.Round2OtherPlayer2Cards().at(1);
}

void Page25::Execute() {
  // The order is that of page 24: bind the bubble, fill the cards, listen, then open the turn.
  // This page does not open the bubble itself.
  TutorialPageCommand::Execute();
  TakeCards();
  const auto& holder = *ReferencesHolder();
  throwListener_.Listen(holder, [this](const Card& card) { OnThrowCardEvent(card); });
  PageChain chain;
  chain.Wait(0.2F);
  AppendTurnFor(chain, ReferencesHolder(), *heartsK_);
  Run(chain);
}

void Page25::OnThrowCardEvent(const Card& card) {
  // Another card returns before EndTurn, so the turn stays open and the subscription stays in
  // place for the king.
  if (card != *heartsK_) return;
  EndTurn(*ReferencesHolder());
  SeatSteps::SetWinnerCard(*ReferencesHolder(), heartsK_->Id());
  PageChain chain;
  // King, queen and nine of hearts make the trick, so seat 0 takes it and its count goes from 1 to
  // 2. Continue runs as the last step, after the trick has flown.
  AppendOpponentsTrick(chain, ReferencesHolder(), {{1, heartsQ_->Id()}, {2, heartsNine_->Id()}}, 0,
                       [this] { Continue(); });
  Run(chain);
}

void Page25::OnContinue(UserActionType userAction) {
  // Stopping twice does no harm, so this path and Continue can both do it.
  throwListener_.Stop();
  TutorialPageCommand::OnContinue(userAction);
}

// Reached by the undo as well, where the page runner no longer listens to the page.
void Page25::Continue() {
  throwListener_.Stop();
  DirectContinue(UserActionType::InteractiveClick);
}

void Page25::Undo() {
  Continue();
  TakeCards();
  PageChain chain;
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    if (const auto& deck = holder.MyPlayerDeck()) {
      // One card went out on this page, so one id is paired with the single position 0. It is
      // blocked again until the next Execute offers it.
      deck->OnNewCardsAdded({heartsK_->Id()}, std::vector<int>{0});
      if (deck->CardEventsBlocker()) deck->CardEventsBlocker()->AddBlockCardEvents(*heartsK_);
    }
    // Takes back the trick won with the king, from 2 to 1. The opponents' counts did not change on
    // this page.
    PageSteps::ForceTrickCount(holder, 0, 1);
  });
  chain.Wait(1.0F);
  chain.Do([this] { OnUndoCompleted(); });
  Run(chain);
}

// --- Page 26 -----------------------------------------------------------------------------------

std::string Page26::TextBubble() const {
  return "It is a<sprite=\"spritesheet_tutorial_icons\" name=\"tie\">!<br>The pot is not shared but "
         "<br><b>remains for "
         "the next hand</b>. <br>Tie players won't pay ante next hand!";
}

// Differs from the basic text in a single word, "bet" in place of "ante". A change to the rest of
// the wording has to be made in both.
std::string Page26Variant::TextBubble() const {
  return "It is a<sprite=\"spritesheet_tutorial_icons\" name=\"tie\">!<br>The pot is not shared but "
         "<br><b>remains for "
         "the next hand</b>. <br>Tie players won't pay bet next hand!";
}

void Page26::Execute() {
  TutorialPageCommand::Execute();
  PageChain chain;
  chain.Wait(0.2F);
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    // Seats 0 and 2 hold two tricks each and seat 1 one, so only the first two get the badge. The
    // tie sound is played once for both.
    SeatSteps::UpdateGameState(holder, 0, PlayerGameState::Tie);
    AudioManager::Instance().PlaySfx(SoundType::PlayersTie, false);
    SeatSteps::UpdateGameState(holder, 2, PlayerGameState::Tie);
    if (const auto& bubble = holder.SmallWomanView()) {
      // Back is switched off before all buttons are shown, so ShowButtons leaves Replay and
      // Continue to press. The button text and the bubble text come from virtual methods, which is
      // how Page26Variant changes them without an Execute of its own.
      bubble->IgnoreBackButton();
      bubble->SetRightButtonText(TextBubbleRightButton());
      bubble->ShowButtons(views::ButtonType::All);
      bubble->Open(TextBubble(), nullptr);
    }
  });
  chain.Wait(0.2F);
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    // The dark layer and the highlights come 0.2 s after the badges and the bubble, in one step,
    // so the two tied seats stand out from the table as it darkens.
    PageSteps::DarkLayer(holder, true);
    HighLightTie(holder.MyPlayerUiView().get(), false);
    HighLightTie(holder.OtherPlayer2UiView().get(), false);
  });
  Run(chain);
}

void Page26::OnContinue(UserActionType userAction) {
  // The layer and the highlights are cleared before the base closes the bubble, so the table is
  // normal again when the page reports.
  Continue();
  TutorialPageCommand::OnContinue(userAction);
}

// The bubble's Back stays off: nothing follows the last page to step back to.
void Page26::Continue() {
  const auto& holder = *ReferencesHolder();
  PageSteps::DarkLayer(holder, false);
  HighLightTie(holder.MyPlayerUiView().get(), true);
  HighLightTie(holder.OtherPlayer2UiView().get(), true);
}

void Page26::Undo() {
  PageChain chain;
  chain.Wait(0.2F);
  // The highlights are taken back before the badges are reset in the later step. Continue here
  // only cleans up and reports nothing, unlike the method of the same name on page 25.
  chain.Do([this] { Continue(); });
  chain.Wait(0.2F);
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    SeatSteps::ResetGameState(holder, 0, PlayerGameState::Tie);
    SeatSteps::ResetGameState(holder, 2, PlayerGameState::Tie);
    // Sets the counts page 25 ends with: 2, 1 and 2. This page moves no trick, so no cards have to
    // be returned.
    PageSteps::ForceTrickCount(holder, 0, 2);
    PageSteps::ForceTrickCount(holder, 1, 1);
    PageSteps::ForceTrickCount(holder, 2, 2);
  });
  chain.Do([this] { OnUndoCompleted(); });
  Run(chain);
}

// --- Rows --------------------------------------------------------------------------------------

void AddPages24To26(TutorialPageTable& table) {
  // With one class given, PageRow uses it for both the basic and the variant column. Only page 26
  // has a class of its own for the variant. The rows must stay in page order.
  table.push_back(PageRow<Page24>(24));
  table.push_back(PageRow<Page25>(25));
  table.push_back(PageRow<Page26, Page26Variant>(26));
}

}  // namespace kavrik::tutorial::pages
