/*
 * Plays the start of round 2 by queueing each page's steps and waits on a PageChain, which Run
 * then works through. Pages 17 and 19 end with DirectContinue as their last step, page 18 with its
 * own OnContinue, and page 20 waits for the Check press. The amounts at the top tie the pages
 * together: an undo sets the chips, pot or jackpot back to the figures that held before its page
 * and then reports OnUndoCompleted.
 */
#include "tutorial/pages/pages_17_20.h"

#include "app/audio/audio_manager.h"
#include "net/protocol/table_records.h"
#include "platform/tween/tween_manager.h"
#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/page_steps.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

using app::audio::AudioManager;
using app::audio::SoundType;
using game::model::Card;

namespace {

constexpr std::int64_t kRound1Pot = 75000;
constexpr std::int64_t kRound2Pot = 150000;
constexpr int kAnteChipCount = 5;
constexpr std::int64_t kJackpotRound1 = 28750;
constexpr std::int64_t kJackpotRound2 = 25000;

// The seats' chips before and after round 2's ante; seat 2 went Kavrik and pays none.
struct AnteRow {
  int seat;
  std::int64_t before;
  std::int64_t after;
};
// Each row pays 25000, for example 446250 - 421250 for seat 0, so the pot grows by 3 * 25000 from
// 75000 to kRound2Pot; a changed row needs that total changed with it. The flights read the after
// column, Undo the before column. A seat may appear once, since PayAnte tells the last row by its
// seat.
constexpr AnteRow kAnte[] = {{0, 446250, Page19::ChipsAfterAnte}, {1, 340000, 315000}, {3, 375000, 350000}};

// The scale belongs to the one shared TweenManager, so a value left at 0 would hold tweens outside
// page 18 as well.
void SetTimeScale(double scale) { platform::TweenManager::Instance().SetTimeScale(scale); }

}  // namespace

// --- Page 17 -----------------------------------------------------------------------------------

void Page17::Execute() {
  TutorialPageCommand::Execute();
  PageChain chain;
  chain.Do([this] {
    if (const auto& table = ReferencesHolder()->Table()) table->SetForceHideDealerIcon();
  });
  chain.Do([this] {
    if (const auto& table = ReferencesHolder()->Table()) table->SetForceHideTrump();
  });
  chain.Wait(0.2F);
  chain.Do([this] {
    auto user = std::make_shared<net::protocol::GameUser>();
    user->Name = RoundTwoPlayerName;
    // Has to equal the before amount of seat 1's row in kAnte, which page 18's undo restores.
    user->ChipsInTable = RoundTwoPlayerChips;
    user->AvatarName = RoundTwoPlayerAvatar;
    if (const auto deck = PageSteps::Seat(*ReferencesHolder(), 1)) deck->SetUser(std::move(user));
  });
  chain.Do([this] { DirectContinue(UserActionType::NonClick); });
  Run(chain);
}

void Page17::Undo() {
  const auto& holder = *ReferencesHolder();
  if (const auto deck = PageSteps::Seat(holder, 1)) deck->RemoveUser();
  if (const auto& table = holder.Table()) {
    if (table->TableView()) table->TableView()->SetPlayerUiViewHolders(true);
    // Seat 3 carried the dealer mark in round 1; Deal takes it from the same seat on page 19.
    table->SetDealerPosition(3, true);
    // The trump icon shows round 1's diamonds again.
    table->SetForceTrumpCard(0);
  }
  OnUndoCompleted();
}

// --- Page 18 -----------------------------------------------------------------------------------

void Page18::Execute() {
  TutorialPageCommand::Execute();
  const auto& holder = *ReferencesHolder();
  tableView_ = holder.Table() ? holder.Table()->TableView() : nullptr;
  myPlayerUiView_ = holder.MyPlayerUiView();
  otherPlayer1UiView_ = holder.OtherPlayer1UiView();
  otherPlayer2UiView_ = holder.OtherPlayer2UiView();
  otherPlayer3UiView_ = holder.OtherPlayer3UiView();
  playerUiViews_ = {myPlayerUiView_, otherPlayer1UiView_, otherPlayer2UiView_, otherPlayer3UiView_};
  PageChain chain;
  chain.Wait(0.2F);
  chain.Do([this] {
    if (!tableView_) return;
    // This step ends once the animation has started, so PayAnte follows without waiting for the
    // hole; the new pot amount does wait, for the callback.
    tableView_->ShowPotLimitOpenHoleAnimation(
        Guarded([this] { SeatSteps::SetPot(*ReferencesHolder(), kRound2Pot); }));
  });
  chain.Do([this] { PayAnte(); });
  chain.Wait(0.5F);
  // Every running tween (the chip flights, the hole) freezes while the bubble is read; the
  // page's own waits run on the timers and go on.
  chain.Do([] { SetTimeScale(0.0); });
  chain.Do([this] {
    PageSteps::DarkLayer(*ReferencesHolder(), true);
    if (otherPlayer2UiView_) otherPlayer2UiView_->HighLightPlayerHolder(false);
    for (const auto& seat : playerUiViews_) {
      if (seat) seat->HighLightWinLoseChipText(false);
    }
  });
  chain.Do([this] {
    const auto& bubble = ReferencesHolder()->SmallWomanView();
    if (!bubble) return;
    bubble->HideButtons(views::ButtonType::All);
    bubble->Open(TextBubble(), nullptr);
  });
  chain.Wait(3.0F);
  chain.Do([this] { PageSteps::DarkLayer(*ReferencesHolder(), false); });
  // Flights and the closing of the hole cannot finish while the scale is 0. They resume here, and
  // the page goes on without waiting for them.
  chain.Do([] { SetTimeScale(1.0); });
  // The call goes through the page's own override, which turns seat 2's highlight back before the
  // base class goes on.
  chain.Do([this] { OnContinue(UserActionType::NonClick); });
  Run(chain);
}

void Page18::PayAnte() {
  if (!tableView_) return;
  AudioManager::Instance().PlaySfx(SoundType::PlayersAnte, false);
  for (const AnteRow& row : kAnte) {
    const bool last = row.seat == kAnte[std::size(kAnte) - 1].seat;
    // The amount handed over is what the seat has left, not what it pays: 421250 for seat 0, not
    // 25000. Just the last row, seat 3, carries a callback, so the closing of the hole is started
    // once.
    tableView_->PlayChipAnimationDeckToPotHole(
        row.seat, row.after, kAnteChipCount,
        last ? Guarded([this] {
          if (tableView_) tableView_->ShowPotLimitCloseHoleAnimationForKavrik(nullptr);
        })
             : nullptr);
  }
}

void Page18::OnContinue(UserActionType userAction) {
  if (otherPlayer2UiView_) otherPlayer2UiView_->HighLightPlayerHolder(true);
  TutorialPageCommand::OnContinue(userAction);
}

void Page18::Undo() {
  if (otherPlayer2UiView_) otherPlayer2UiView_->HighLightPlayerHolder(true);
  const auto& holder = *ReferencesHolder();
  // Chips and pot are set outright from the constants, so the figures do not depend on whether the
  // pot callback had run.
  for (const AnteRow& row : kAnte) SeatSteps::ForceChips(holder, row.seat, row.before);
  SeatSteps::SetPot(holder, kRound1Pot);
  OnUndoCompleted();
}

// --- Page 19 -----------------------------------------------------------------------------------

void Page19::Execute() {
  TutorialPageCommand::Execute();
  PageChain chain;
  chain.Wait(0.2F);
  chain.Do([this] {
    if (const auto& table = ReferencesHolder()->Table()) table->SetDealerPosition(0, false);
  });
  chain.Do([this] { Deal(); });
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    // The dealt hand stays blocked through the Check and Stand pages; page 23 lifts the block for
    // the queen of clubs alone.
    if (const auto& deck = holder.MyPlayerDeck(); deck && deck->CardEventsBlocker())
      deck->CardEventsBlocker()->AddBlockCardEvents(holder.Round2MyPlayerCards());
  });
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    if (holder.Jackpot()) holder.Jackpot()->SetAmountAndLimit(kJackpotRound2, true);
    if (holder.Table()) holder.Table()->SetTrumpCard(model::ScriptedDeal::kRound2TrumpCardId, false);
  });
  // The deal and the trump give the chain no sign of their end; with the 0.2 s above they get 7.2
  // s before page 20 starts.
  chain.Wait(7.0F);
  chain.Do([this] { DirectContinue(UserActionType::NonClick); });
  Run(chain);
}

// Seats 2 and 3 are dealt the same list: the opponents' cards are never shown face up.
void Page19::Deal() {
  const auto& holder = *ReferencesHolder();
  const auto& dealer = holder.MyPlayerDeck();
  if (!dealer) return;
  if (holder.RemoteDeck3()) holder.RemoteDeck3()->SetDealer(false);
  dealer->SetDealer(true);
  // The dealer is served last: seats 1, 2 and 3 get their cards before seat 0. The undo folds
  // these same lists away seat by seat, so a list changed here must change there.
  dealer->DealCardsToDeck(holder.Round2OtherPlayer1Cards(), 1, true);
  dealer->DealCardsToDeck(holder.Round2OtherPlayer2Cards(), 2, true);
  dealer->DealCardsToDeck(holder.Round2OtherPlayer2Cards(), 3, true);
  dealer->DealCardsToDeck(holder.Round2MyPlayerCards(), 0, true);
}

void Page19::Undo() {
  PageChain chain;
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    if (holder.MyPlayerDeck()) holder.MyPlayerDeck()->TryToCheckOrFold(false);
    // The opponents' dealt hands leave their seats as well, so dealing again shows each once.
    if (holder.RemoteDeck1()) holder.RemoteDeck1()->FoldAwayDealtCards(holder.Round2OtherPlayer1Cards());
    if (holder.RemoteDeck2()) holder.RemoteDeck2()->FoldAwayDealtCards(holder.Round2OtherPlayer2Cards());
    if (holder.RemoteDeck3()) holder.RemoteDeck3()->FoldAwayDealtCards(holder.Round2OtherPlayer2Cards());
    if (const auto& table = holder.Table()) {
      table->SetForceHideDealerIcon();
      table->SetForceHideTrump();
      // The trump glow lights once per trump; it goes out so that dealing again lights it again.
      table->StopTrumpGlowAnimation();
    }
    if (holder.Jackpot()) holder.Jackpot()->SetAmountAndLimit(kJackpotRound1, false);
    // The player still holds what page 18's ante left.
    SeatSteps::ForceChips(holder, 0, ChipsAfterAnte);
  });
  // The undo reports its end after this wait, unlike those of pages 17, 18 and 20, which finish
  // within the call.
  chain.Wait(2.2F);
  // The fold's waiting text would stay over the deal that follows: the undone hand takes it along.
  chain.Do([this] {
    if (const auto& table = ReferencesHolder()->Table()) table->HideStatusText();
  });
  chain.Do([this] { OnUndoCompleted(); });
  Run(chain);
}

// --- Page 20 -----------------------------------------------------------------------------------

void Page20::Execute() {
  TutorialPageCommand::Execute();
  const auto& holder = *ReferencesHolder();
  // The action is set before the chain shows the button, so the first press already finds it in
  // place.
  if (auto* controller = SeatSteps::Controller(holder))
    controller->SetCheckButtonAction(Guarded([this] { OnContinue(UserActionType::InteractiveClick); }));
  PageChain chain;
  chain.Wait(0.2F);
  chain.Do([this] {
    if (auto* controller = SeatSteps::Controller(*ReferencesHolder()))
      controller->ShowCheckOrFold(true, false);
  });
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    PageSteps::DarkLayer(holder, true);
    if (const auto hud = PageSteps::Hud(holder, 3)) hud->SetFolded();
    if (const auto& seat = holder.OtherPlayer3UiView())
      seat->ForceSetProfileColor(platform::Color{0.5F, 0.5F, 0.5F, 1.0F});
  });
  // The buttons are shown again with the second flag true once the layer is up; what this call
  // returns is the target the hand bobs at.
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    auto* controller = SeatSteps::Controller(holder);
    if (controller == nullptr) return;
    PageSteps::BobAtButton(holder, controller->ShowCheckOrFold(true, true));
  });
  Run(chain);
}

void Page20::OnContinue(UserActionType userAction) {
  Continue();
  TutorialPageCommand::OnContinue(userAction);
}

// Clears the layer, the buttons and the hand for both ways out of the page, the press and the
// undo.
void Page20::Continue() {
  const auto& holder = *ReferencesHolder();
  PageSteps::DarkLayer(holder, false);
  if (auto* controller = SeatSteps::Controller(holder)) controller->HideCheckOrFold();
  SeatSteps::HideHand(holder);
}

// Seat 3's folded mark stays: it folded for the rest of the round.
void Page20::Undo() {
  Continue();
  if (const auto& seat = ReferencesHolder()->OtherPlayer3UiView())
    seat->ForceSetProfileColor(platform::Color{1.0F, 1.0F, 1.0F, 1.0F});
  OnUndoCompleted();
}

// --- Rows --------------------------------------------------------------------------------------

void AddPages17To20(TutorialPageTable& table) {
  // The number given to PageRow repeats the page's Id. Page 18 alone has a second class, which
  // changes nothing but the bubble's wording.
  table.push_back(PageRow<Page17>(17));
  table.push_back(PageRow<Page18, Page18Variant>(18));
  table.push_back(PageRow<Page19>(19));
  table.push_back(PageRow<Page20>(20));
}

}  // namespace kavrik::tutorial::pages
