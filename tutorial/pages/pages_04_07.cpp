/*
 * Plays the start of the first scripted round: the ante, the deal with the trump card, the
 * player's check and the opponents' checks. Each Execute builds a PageChain of timed steps and
 * hands it to Run; pages 4 and 7 end their chain with a continue of their own, while pages 5 and 6
 * leave the screen standing until OnContinue is called. What a page lights up or darkens is put
 * back before it moves on, and pages 6 and 7 share that cleanup with Undo through Continue. The
 * steps capture the holder by value, and those that touch the page go through Guarded.
 */
#include "tutorial/pages/pages_04_07.h"

#include "app/audio/audio_manager.h"
#include "platform/tween/tween_manager.h"
#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/page_steps.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

namespace {

using Holder = model::BasicTutorialReferencesHolder;

constexpr int kAnteChipsPerFlight = 5;
// The seats of the first scripted round.
constexpr int kRoundSeats[] = {0, 2, 3};

}  // namespace

// --- Page 4 ------------------------------------------------------------------------------------

void Page4::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  // Without a table view the page neither runs nor continues.
  if (!holder || !holder->Table() || !holder->Table()->TableView()) return;
  const std::shared_ptr<game::tables::ITableView> tableView = holder->Table()->TableView();
  // The virtual is read once, so every step of this chain works with the same answer. It is also
  // the only thing in which Page4Variant differs.
  const bool pause = IsPauseWhenAnte();
  PageChain chain;
  // The pot changes to 75000 only in the callback of the opening animation, not when the step
  // starts.
  chain.Wait(0.2F).Do(
      [tableView] { tableView->ShowPotLimitOpenHoleAnimation([tableView] { tableView->SetPot(Pot); }); });
  chain.Do([tableView] {
    app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::PlayersAnte, false);
    for (const int seat : kRoundSeats) {
      game::tables::ITableView::Action onLanded;
      // The three flights start in the same step, and only seat 3, the last one, carries the
      // callback that closes the hole. If kRoundSeats changes, this test has to name a seat that
      // is still in it.
      if (seat == 3) onLanded = [tableView] { tableView->ShowPotLimitCloseHoleAnimationForKavrik(nullptr); };
      tableView->PlayChipAnimationDeckToPotHole(seat, ChipsAfterAnte, kAnteChipsPerFlight,
                                                std::move(onLanded));
    }
  });
  // Frozen, the chip flights and the hole stand still where they are while the app's timers run.
  if (pause) chain.Wait(0.5F).Do([] { platform::TweenManager::Instance().SetTimeScale(0.0); });
  chain.Do([holder, pause] {
    PageSteps::DarkLayer(*holder, true);
    // The flag runs opposite to the dark layer's: false goes with the layer coming on, true with
    // it going off. The pot limit is lit only when the flights are frozen.
    if (auto* view = SeatSteps::TutorialTable(*holder); view && pause) view->HighLightPotLimit(false);
    for (const int seat : kRoundSeats)
      if (const auto view = PageSteps::SeatView(*holder, seat)) view->HighLightWinLoseChipText(false);
  });
  chain.Wait(1.5F).Do([holder, pause] {
    PageSteps::DarkLayer(*holder, false);
    if (auto* view = SeatSteps::TutorialTable(*holder); view && pause) view->HighLightPotLimit(true);
  });
  if (pause) chain.Do([] { platform::TweenManager::Instance().SetTimeScale(1.0); });
  chain.Do(Guarded([this] { DirectContinue(UserActionType::NonClick); }));
  Run(chain);
}

void Page4::Undo() {
  if (const std::shared_ptr<Holder> holder = ReferencesHolder()) {
    // Puts back the state from before the ante: 400000 chips at each seat of the round and the pot
    // of 0 that page 1 set.
    for (const int seat : kRoundSeats)
      if (const auto view = PageSteps::SeatView(*holder, seat)) view->ForceChipAmount(ChipsBeforeAnte);
    if (holder->Table() && holder->Table()->TableView()) holder->Table()->TableView()->SetPot(0);
  }
  OnUndoCompleted();
}

// --- Page 5 ------------------------------------------------------------------------------------

void Page5::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  // The dealer deck is kept in a member because OnContinue and Undo both have to resume the trump
  // animation that this chain pauses.
  dealerDeck_ = holder->RemoteDeck3();
  const std::shared_ptr<model::BasicTutorialRemoteDeck> dealer = dealerDeck_;
  if (!dealer) return;
  PageChain chain;
  chain
      .Do([holder, dealer] {
        dealer->SetDealer(true);
        // The seat 3 deck deals all three hands, to table positions 0, 2 and 3, the same seats
        // that paid the ante.
        dealer->DealCardsToDeck(holder->Round1MyPlayerCards(), 0, nullptr, true);
        dealer->DealCardsToDeck(holder->Round1OtherPlayer2Cards(), 2, nullptr, true);
        dealer->DealCardsToDeck(holder->Round1OtherPlayer3Cards(), 3, nullptr, true);
        if (const auto& table = holder->Table()) table->SetTrumpCard(1, false);
        PageSteps::DarkLayer(*holder, true);
        if (auto* view = SeatSteps::TutorialTable(*holder)) view->HighLightTrumpGroup(false);
        // The hand cannot be touched from here on; later pages free only the cards they name.
        if (const auto& deck = holder->MyPlayerDeck(); deck && deck->CardEventsBlocker())
          deck->CardEventsBlocker()->AddBlockCardEvents(holder->Round1MyPlayerCards());
      })
      .Wait(4.2F)
      .Do([dealer] { dealer->PauseTrumpAnimation(); })
      .Do([holder] {
        const auto& bubble = holder->SmallWomanView();
        if (!bubble) return;
        // While this bubble is open the back button is ignored; OnContinue turns it on again with
        // NoticeBackButton.
        bubble->IgnoreBackButton();
        bubble->Open(Text, nullptr);
      });
  Run(chain);
}

void Page5::OnContinue(UserActionType userAction) {
  // The dark layer, the highlight and the paused animation are put right before the base class
  // moves on, so the next page starts from a normal table. A missing holder skips this but does
  // not hold up the tutorial.
  if (const std::shared_ptr<Holder> holder = ReferencesHolder()) {
    if (const auto& bubble = holder->SmallWomanView()) bubble->NoticeBackButton();
    PageSteps::DarkLayer(*holder, false);
    if (auto* view = SeatSteps::TutorialTable(*holder)) view->HighLightTrumpGroup(true);
    if (dealerDeck_) dealerDeck_->ResumeTrumpAnimation();
  }
  TutorialPageCommand::OnContinue(userAction);
}

void Page5::Undo() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  const std::shared_ptr<model::BasicTutorialRemoteDeck> dealer = dealerDeck_;
  PageChain chain;
  chain
      .Do([holder, dealer] {
        // The animation may still be paused if the undo comes while the text is showing, so it is
        // resumed first, even without a holder.
        if (dealer) dealer->ResumeTrumpAnimation();
        if (!holder) return;
        PageSteps::DarkLayer(*holder, false);
        if (auto* view = SeatSteps::TutorialTable(*holder)) view->HighLightTrumpGroup(true);
        if (const auto& table = holder->Table()) table->SetForceHideTrump();
        if (const auto& deck = holder->MyPlayerDeck()) deck->TryToCheckOrFold(false);
      })
      .Wait(2.2F)
      .Do(Guarded([this] { OnUndoCompleted(); }));
  Run(chain);
}

// --- Page 6 ------------------------------------------------------------------------------------

void Page6::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  // The check button's action is set before the chain shows the button, so a press finds it in
  // place. It leads to OnContinue as an interactive click.
  if (auto* controller = SeatSteps::Controller(*holder))
    controller->SetCheckButtonAction(Guarded([this] { OnContinue(UserActionType::InteractiveClick); }));
  const std::vector<game::model::Card>& cards = holder->Round1MyPlayerCards();
  // The ace and the queen of diamonds.
  const auto first = static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, cards.size()));
  // Copies at most the first two cards. With one card `first` is 1, and with none it is 0 and the
  // list is empty, so the iterator never passes the end.
  const std::vector<game::model::Card> throwable(cards.begin(), cards.begin() + first);
  PageChain chain;
  chain
      .Do(Guarded([this, holder] {
        if (auto* controller = SeatSteps::Controller(*holder))
          checkButtonPosition_ = controller->ShowCheckOrFold(true, true);
      }))
      .Wait(0.2F)
      .Do(Guarded([this, holder, throwable] {
        PageSteps::DarkLayer(*holder, true);
        if (const auto& deck = holder->MyPlayerDeck()) {
          deck->HighLightCards(holder->Round1MyPlayerCards());
          // Their touches stay blocked: the turn only lights the hand up.
          deck->StartTurn(throwable);
        }
        if (const auto& hand = holder->HandView()) hand->SetScale(1.0F);
        PageSteps::BobAtButton(*holder, checkButtonPosition_);
      }))
      .Do([holder] {
        const auto& bubble = holder->SmallWomanView();
        if (!bubble) return;
        // The bubble offers no button of its own, as the Check button on the table is the way on.
        bubble->HideButtons(views::ButtonType::All);
        bubble->Open(Text, nullptr);
      });
  Run(chain);
}

void Page6::OnContinue(UserActionType userAction) {
  Continue();
  TutorialPageCommand::OnContinue(userAction);
}

// Clears all that Execute put on the table: the layer, the buttons, the pointing hand, the card
// highlight and the turn. OnContinue and Undo both run it before they report to the base class.
void Page6::Continue() {
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  PageSteps::DarkLayer(*holder, false);
  if (auto* controller = SeatSteps::Controller(*holder)) controller->HideCheckOrFold();
  SeatSteps::HideHand(*holder);
  if (const auto& deck = holder->MyPlayerDeck()) {
    deck->ResetHighLightCards();
    deck->EndTurn();
  }
}

void Page6::Undo() {
  Continue();
  OnUndoCompleted();
}

// --- Page 7 ------------------------------------------------------------------------------------

void Page7::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<Holder> holder = ReferencesHolder();
  if (!holder) return;
  PageChain chain;
  // The seat view's SetChecked shows nothing: the page only lets 0.4 s pass.
  for (const int seat : kRoundSeats) {
    // Each seat adds its own wait, so the seats follow at 0.1, 0.2 and 0.3 s and the page
    // continues at 0.4 s. `seat` is captured by value because the steps run after the loop has
    // ended.
    chain.Wait(CheckedWaitDuration).Do([holder, seat] {
      if (const auto hud = PageSteps::Hud(*holder, seat)) hud->SetChecked();
    });
  }
  chain.Wait(CheckedWaitDuration).Do(Guarded([this] { OnDirectContinue(); }));
  Run(chain);
}

void Page7::OnDirectContinue() {
  // The seat displays are reset before the page hands over, so the next one does not begin with
  // them still showing.
  Continue();
  DirectContinue(UserActionType::NonClick);
}

void Page7::Continue() {
  if (const std::shared_ptr<Holder> holder = ReferencesHolder())
    PageSteps::ResetSeatDisplays(*holder, {0, 2, 3});
}

void Page7::Undo() {
  Continue();
  OnUndoCompleted();
}

// --- The group's rows --------------------------------------------------------------------------

void AddPages4To7(TutorialPageTable& table) {
  // Only page 4 names a second type for the variant tutorial. The number given to each row matches
  // the Id of its page, and the rows are added in rising order.
  table.push_back(PageRow<Page4, Page4Variant>(4));
  table.push_back(PageRow<Page5>(5));
  table.push_back(PageRow<Page6>(6));
  table.push_back(PageRow<Page7>(7));
}

}  // namespace kavrik::tutorial::pages
