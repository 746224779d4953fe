/*
 * Plays the two round-end sequences as chains of table view clips, where the next clip is started
 * from the callback of the one before. Both open the pot hole, set the pot, fly chips and close
 * the hole, and the closing clip's callback runs the caller's action.
 */
#include "tutorial/model/basic_tutorial_animations.h"

#include <memory>
#include <utility>

#include "app/audio/audio_manager.h"
#include "game/model/jackpot.h"

namespace kavrik::tutorial::model {

namespace {

// Calling an empty std::function throws std::bad_function_call, so the optional action is tested
// first.
void Run(const IBasicTutorialAnimations::Action& action) {
  if (action) action();
}

}  // namespace

// The clips' callbacks live in the table view, so the view they reach is there while they run;
// the jackpot is held weakly, so a flight landing after the tutorial cleared it changes nothing.
void BasicTutorialAnimations::PlayWinnerAnimation(game::tables::ITableView& tableView,
                                                  game::model::Jackpot& jackpot, std::int64_t jackpotAmount,
                                                  int deckIndex, std::int64_t winThenTotalChipAmount,
                                                  Action onCompleted) {
  // The jackpot gets its new amount before any clip starts; the landing callback below passes no
  // amount.
  jackpot.SetAmountAndLimit(jackpotAmount, true);
  tableView.PlayPotLimitWinTextAnimation(deckIndex, winThenTotalChipAmount, nullptr);
  std::weak_ptr<game::model::Jackpot> weakJackpot = jackpot.weak_from_this();
  tableView.ShowPotLimitOpenHoleAnimation(
      [&tableView, weakJackpot, deckIndex, onCompleted = std::move(onCompleted)]() mutable {
        tableView.SetPot(0);
        // The flight to the jackpot is started below without waiting for this one. Only this
        // flight leads to the closing clip and onCompleted, so completion does not depend on the
        // jackpot chips having landed.
        tableView.PlayChipAnimationPotHoleToDeck(deckIndex, [&tableView, onCompleted]() {
          tableView.ShowPotLimitCloseHoleAnimationForWinner([onCompleted]() { Run(onCompleted); });
        });
        // The status is read once the hole is open, not when the sequence starts. With the jackpot
        // gone, the flight still plays, using Default.
        const auto shared = weakJackpot.lock();
        const auto status = shared ? shared->JackpotStatus() : game::model::JackpotStatus::Default;
        tableView.PlayChipAnimationPotHoleToJackpot(status, [weakJackpot]() {
          if (const auto landed = weakJackpot.lock()) landed->PlayShakeAndAmountUpdateAnimation();
        });
      });
}

void BasicTutorialAnimations::PlayKavrikAnimation(game::tables::ITableView& tableView, int deckIndex,
                                                  std::int64_t kavrikThenTotalChipAmount, std::int64_t pot,
                                                  Action onCompleted) {
  tableView.ShowPotLimitOpenHoleAnimation([&tableView, deckIndex, kavrikThenTotalChipAmount, pot,
                                           onCompleted = std::move(onCompleted)]() mutable {
    // This is the pot's new total, not an amount to add, and it is set before the chips fly.
    tableView.SetPot(pot);
    tableView.PlayChipAnimationDeckToPotHole(
        deckIndex, kavrikThenTotalChipAmount, KavrikChipCount, [&tableView, onCompleted]() {
          tableView.ShowPotLimitCloseHoleAnimationForKavrik([onCompleted]() { Run(onCompleted); });
        });
    // Placed outside the flight's callback, so the sound does not wait for the landing.
    app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::PlayersKavrikChips, false);
  });
}

}  // namespace kavrik::tutorial::model
