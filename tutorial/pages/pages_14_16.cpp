/*
 * Plays the last trick of round 1 and then settles the round: the winner takes the pot, and the
 * seat without a trick pays. Page14 waits for one card to be thrown and ends on a timed chain,
 * while Page15 and Page16 lift the seats concerned above the dark layer and run a chip animation
 * alongside their bubble. Each Continue drops what its page lifted, and each Undo forces back the
 * amounts or trick counts the page found. Those numbers come from the constants below, which must
 * agree with each other.
 */
#include "tutorial/pages/pages_14_16.h"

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

// The amounts fit together. The winner's 375000 plus the pot of 75000, less 3750, gives 446250,
// and the same 3750 raises the jackpot from 25000 to 28750. The seat that pays goes from 375000
// down by one pot to 300000. Changing one value means working out the others again.
constexpr std::int64_t kRound1Pot = 75000;
constexpr std::int64_t kJackpotBeforeWin = 25000;
constexpr std::int64_t kJackpotLimit = 1000000;
constexpr std::int64_t kJackpotAfterWin = 28750;
constexpr std::int64_t kWinnerChips = 446250;
constexpr std::int64_t kChipsBeforeRoundEnd = 375000;
constexpr std::int64_t kKavrikChips = 300000;

// A seat's round result lifted above the dark layer (reset false) or dropped back (true).
void HighLightRoundResult(views::IBasicTutorialPlayerUiView* seat, PlayerGameState state, bool reset) {
  // An empty seat is accepted, so callers can pass the raw pointer of a view that was not found.
  if (seat == nullptr) return;
  seat->HighLightPlayerHolder(reset);
  seat->HighLightPlayerGameState(state, reset);
  seat->HighLightTrickCounter(reset);
  seat->HighLightWinLoseChipText(reset);
}

}  // namespace

// --- Page 14 -----------------------------------------------------------------------------------

void Page14::Execute() {
  TutorialPageCommand::Execute();
  const auto& holder = *ReferencesHolder();
  remoteDeck2_ = holder.RemoteDeck2();
  remoteDeck3_ = holder.RemoteDeck3();
  throwListener_.Listen(holder, [this](const Card& card) { OnThrownCard(card); });
  // Index 3 of the hand as it was dealt after the exchange, not of what is left in it: pages 10 to
  // 13 have already thrown 0, 27, 9 and 11. It is kept in a member because the chain's steps use
  // it after Execute has returned.
  spadesSevenCard_ = holder.Round1MyPlayerNewHandCards().at(3);
  PageChain chain;
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    PageSteps::DarkLayer(holder, true);
    if (const auto& deck = holder.MyPlayerDeck()) {
      deck->HighLightCards(holder.Round1MyPlayerNewHandCards());
      deck->StartTurn({*spadesSevenCard_});
    }
  });
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    PageSteps::HandDragFromCard(holder, *spadesSevenCard_);
    if (const auto& deck = holder.MyPlayerDeck(); deck && deck->CardEventsBlocker())
      deck->CardEventsBlocker()->RemoveBlockCardEvents(*spadesSevenCard_);
  });
  Run(chain);
}

// A throw of any card ends the turn, but only the seven of spades starts the rest of the trick.
void Page14::OnThrownCard(const Card& card) {
  const auto& holder = *ReferencesHolder();
  if (holder.MyPlayerDeck()) holder.MyPlayerDeck()->EndTurn();
  if (card.Id() != SpadesSevenCardId) return;
  // The player's card wins before the opponents' land, so theirs show as losing cards.
  SeatSteps::SetWinnerCard(holder, SpadesSevenCardId);
  PageChain chain;
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    PageSteps::DarkLayer(holder, false);
    SeatSteps::HideHand(holder);
    if (remoteDeck2_) remoteDeck2_->ThrowCard(21);
    if (remoteDeck3_) remoteDeck3_->ThrowCard(13);
  });
  chain.Wait(model::BasicTutorialReferencesHolder::WaitForDurationOfTrick);
  chain.Do([this] { PageSteps::TakeTrick(*ReferencesHolder(), 0); });
  chain.Wait(1.0F);
  // No bubble is involved here, so the page cleans up and completes by itself one second after the
  // trick is taken.
  chain.Do([this] {
    Continue();
    DirectContinue(UserActionType::InteractiveClick);
  });
  Run(chain);
}

void Page14::Continue() {
  // Stopped first, so that no throw is handled while the turn and the highlights are being taken
  // down.
  throwListener_.Stop();
  const auto& holder = *ReferencesHolder();
  PageSteps::DarkLayer(holder, false);
  if (const auto& deck = holder.MyPlayerDeck()) deck->ResetHighLightCards();
  SeatSteps::HideHand(holder);
  if (const auto& deck = holder.MyPlayerDeck()) deck->EndTurn();
}

void Page14::Undo() {
  Continue();
  const auto& holder = *ReferencesHolder();
  const Card spadesSeven(SpadesSevenCardId);
  if (const auto& deck = holder.MyPlayerDeck()) {
    // No hand index is given, unlike on the earlier trick pages: the other cards of the hand have
    // been thrown by now.
    deck->OnNewCardsAdded({SpadesSevenCardId});
    if (deck->CardEventsBlocker()) deck->CardEventsBlocker()->AddBlockCardEvents(spadesSeven);
  }
  // Two is the count before this trick, from the wins on pages 10 and 13.
  PageSteps::ForceTrickCount(holder, 0, 2);
  OnUndoCompleted();
}

// --- Page 15 -----------------------------------------------------------------------------------

std::string Page15::TextBubble() const {
  return "Amazing, you won!<br><sprite=\"spritesheet_tutorial_icons\" name=\"winner\"><b> takes all the "
         "chips from "
         "the pot.</b>";
}

std::string Page15Variant::TextBubble() const {
  return "Most trick takers win the round.<br><sprite=\"spritesheet_tutorial_icons\" name=\"winner\"><b> "
         "takes all "
         "the chips from the pot.</b>";
}

void Page15::Execute() {
  TutorialPageCommand::Execute();
  const auto& holder = *ReferencesHolder();
  myPlayerUiView_ = holder.MyPlayerUiView();
  myPlayerDeck_ = holder.MyPlayerDeck();
  smallWoman_ = holder.SmallWomanView();
  PageSteps::DarkLayer(holder, true);
  if (auto* table = SeatSteps::TutorialTable(holder)) table->HighLightPotGroup(false);
  if (myPlayerUiView_) {
    myPlayerUiView_->HighLightPlayerHolder(false);
    // The Winner state is set before its display is lifted, so the lift applies to a state the
    // seat already shows.
    SeatSteps::UpdateGameState(holder, 0, PlayerGameState::Winner);
    myPlayerUiView_->HighLightPlayerGameState(PlayerGameState::Winner, false);
    AudioManager::Instance().PlaySfx(SoundType::PlayersWin, false);
    myPlayerUiView_->HighLightTrickCounter(false);
    myPlayerUiView_->HighLightWinLoseChipText(false);
  }
  if (!smallWoman_) return;
  // The buttons stay hidden until the chip animation has finished: Open calls OnOpenedBubble,
  // which starts the animation, and its completion shows them. The player therefore cannot move on
  // halfway through the payout.
  smallWoman_->HideButtons(views::ButtonType::All);
  smallWoman_->IgnoreBackButton();
  smallWoman_->SetRightButtonText(TextBubbleRightButton());
  smallWoman_->Open(TextBubble(), Guarded([this] { OnOpenedBubble(); }));
}

void Page15::OnOpenedBubble() {
  const auto& holder = *ReferencesHolder();
  const auto& tableView = holder.Table() ? holder.Table()->TableView() : nullptr;
  if (!tableView || !holder.Jackpot() || !holder.BasicTutorialAnimations()) return;
  // The animation receives the final values for seat 0, 28750 in the jackpot and 446250 chips,
  // rather than the differences.
  holder.BasicTutorialAnimations()->PlayWinnerAnimation(*tableView, *holder.Jackpot(), kJackpotAfterWin, 0,
                                                        kWinnerChips, Guarded([this] {
                                                          if (smallWoman_)
                                                            smallWoman_->ShowButtons(views::ButtonType::All);
                                                        }));
}

void Page15::OnContinue(UserActionType userAction) {
  Continue();
  TutorialPageCommand::OnContinue(userAction);
}

// Lowers what Execute lifted but leaves the chips, pot and jackpot as the payout left them;
// putting those back is the business of Undo alone.
void Page15::Continue() {
  const auto& holder = *ReferencesHolder();
  PageSteps::DarkLayer(holder, false);
  if (auto* table = SeatSteps::TutorialTable(holder)) table->HighLightPotGroup(true);
  HighLightRoundResult(myPlayerUiView_.get(), PlayerGameState::Winner, true);
  if (smallWoman_) smallWoman_->NoticeBackButton();
}

// After the highlights are lowered, the table is forced to its state before the payout: 375000
// chips and 3 tricks for seat 0, 75000 in the pot and 25000 in the jackpot.
void Page15::Undo() {
  Continue();
  const auto& holder = *ReferencesHolder();
  SeatSteps::ResetGameState(holder, 0, PlayerGameState::Winner);
  SeatSteps::ForceChips(holder, 0, kChipsBeforeRoundEnd);
  PageSteps::ForceTrickCount(holder, 0, 3);
  SeatSteps::SetPot(holder, kRound1Pot);
  if (holder.Jackpot()) holder.Jackpot()->SetAmountAndLimit(kJackpotBeforeWin, kJackpotLimit, false);
  OnUndoCompleted();
}

// --- Page 16 -----------------------------------------------------------------------------------

std::string Page16::TextBubble() const {
  return "Your opponent received <sprite=\"spritesheet_tutorial_icons\" name=\"trick_zero\"> trick so "
         "goes<sprite=\"spritesheet_tutorial_icons\" name=\"kavrik\">and <br><b>must pay the chip amount "
         "equal to the "
         "pot.</b>";
}

void Page16::Execute() {
  TutorialPageCommand::Execute();
  const auto& holder = *ReferencesHolder();
  TableView = SeatSteps::TutorialTable(holder);
  otherRemoteDeck2_ = holder.RemoteDeck2();
  otherRemoteDeck3_ = holder.RemoteDeck3();
  otherPlayer2UiView_ = holder.OtherPlayer2UiView();
  otherPlayer3UiView_ = holder.OtherPlayer3UiView();
  SmallWoman = holder.SmallWomanView();
  PageSteps::DarkLayer(holder, true);
  if (otherPlayer2UiView_) {
    otherPlayer2UiView_->HighLightPlayerHolder(false);
    SeatSteps::UpdateGameState(holder, 2, PlayerGameState::Kavrik);
    otherPlayer2UiView_->HighLightPlayerGameState(PlayerGameState::Kavrik, false);
    otherPlayer2UiView_->HighLightTrickCounter(false);
    otherPlayer2UiView_->HighLightWinLoseChipText(false);
  }
  if (TableView != nullptr) TableView->HighLightPotGroup(false);
  // Virtual and called last: the variant changes how bubble and animation are timed, and both need
  // the views and highlights set up above.
  OnOpenBubble();
}

void Page16::OnOpenBubble() {
  if (!SmallWoman) return;
  SmallWoman->HideButtons(views::ButtonType::All);
  SmallWoman->SetRightButtonText(std::nullopt);
  SmallWoman->Open(TextBubble(), Guarded([this] { OnOpenedBubble(); }));
}

// Runs once the bubble is open; the buttons come back when the chip animation completes.
void Page16::OnOpenedBubble() {
  PlayKavrikAnimation(Guarded([this] {
    if (SmallWoman) SmallWoman->ShowButtons(views::ButtonType::All);
  }));
}

// Seat 2 pays one pot, 75000, and ends at 300000. `onCompleted` may be empty, as the variant
// passes nullptr.
void Page16::PlayKavrikAnimation(std::function<void()> onCompleted) {
  const auto& holder = *ReferencesHolder();
  const auto& tableView = holder.Table() ? holder.Table()->TableView() : nullptr;
  if (!tableView || !holder.BasicTutorialAnimations()) return;
  holder.BasicTutorialAnimations()->PlayKavrikAnimation(*tableView, 2, kKavrikChips, kRound1Pot,
                                                        std::move(onCompleted));
}

// Shows the buttons from the start and runs the animation while the bubble opens, so the player
// may leave before the chips have finished moving. Continue then has to set the final amounts
// itself.
void Page16Variant::OnOpenBubble() {
  if (!SmallWoman) return;
  SmallWoman->SetRightButtonText(std::nullopt);
  SmallWoman->ShowButtons(views::ButtonType::All);
  SmallWoman->Open(TextBubble(), nullptr);
  PlayKavrikAnimation(nullptr);
}

void Page16::OnContinue(UserActionType userAction) {
  Continue();
  TutorialPageCommand::OnContinue(userAction);
}

// The part of the clean-up that Continue and Undo share. It is kept apart because Continue also
// prepares the table for round 2, which an undo must not do.
void Page16::ResetHighLights() {
  PageSteps::DarkLayer(*ReferencesHolder(), false);
  HighLightRoundResult(otherPlayer2UiView_.get(), PlayerGameState::Kavrik, true);
  if (TableView != nullptr) TableView->HighLightPotGroup(true);
}

// The table is cleared for round 2.
void Page16::Continue() {
  // The end amounts are forced instead of being left to the animation, so they hold however early
  // the player moves on: 446250 for seat 0, 300000 for seat 2 and 375000 for seat 3. The pot is
  // filled to 75000 again, and trick counts, HUDs and round results are cleared.
  ResetHighLights();
  const auto& holder = *ReferencesHolder();
  SeatSteps::SetPot(holder, kRound1Pot);
  SeatSteps::ForceChips(holder, 2, kKavrikChips);
  SeatSteps::ForceChips(holder, 3, kChipsBeforeRoundEnd);
  SeatSteps::ForceChips(holder, 0, kWinnerChips);
  for (const int seat : {3, 2, 0}) PageSteps::ForceTrickCount(holder, seat, 0);
  for (const int seat : {3, 2, 0}) {
    if (const auto hud = PageSteps::Hud(holder, seat)) hud->ResetState();
  }
  SeatSteps::ResetGameState(holder, 0, PlayerGameState::Winner);
  SeatSteps::ResetGameState(holder, 2, PlayerGameState::Kavrik);
}

// Returns to the table as page 15 left it: the pot is empty because the winner took it, seat 2 has
// its 375000 back, and the tricks stand at 3 for seat 0, 2 for seat 3 and none for seat 2, five in
// all. Seat 0's chips and result are not touched here.
void Page16::Undo() {
  ResetHighLights();
  const auto& holder = *ReferencesHolder();
  SeatSteps::ResetGameState(holder, 2, PlayerGameState::Kavrik);
  SeatSteps::SetPot(holder, 0);
  SeatSteps::ForceChips(holder, 2, kChipsBeforeRoundEnd);
  PageSteps::ForceTrickCount(holder, 3, 2);
  PageSteps::ForceTrickCount(holder, 2, 0);
  PageSteps::ForceTrickCount(holder, 0, 3);
  OnUndoCompleted();
}

// --- Rows --------------------------------------------------------------------------------------

void AddPages14To16(TutorialPageTable& table) {
  table.push_back(PageRow<Page14>(14));
  table.push_back(PageRow<Page15, Page15Variant>(15));
  table.push_back(PageRow<Page16, Page16Variant>(16));
}

}  // namespace kavrik::tutorial::pages
