// BasicTutorialAnimations: the two round-end chip sequences of the offline tutorial, which online
// follow the server's round-end message. A winner collects the pot (part of it feeding the
// jackpot); a player who took no trick goes Kavrik and pays into the pot.
//
// Each sequence runs on the table view's clips and calls `onCompleted` (may be empty) once, when
// the pot hole has closed. Stateless; main thread.
#pragma once

#include <cstdint>
#include <functional>

#include "game/tables/table_view.h"

namespace kavrik::game::model {
class Jackpot;
}

namespace kavrik::tutorial::model {

class IBasicTutorialAnimations {
 public:
  using Action = std::function<void()>;
  virtual ~IBasicTutorialAnimations() = default;

  // The jackpot takes `jackpotAmount`, the seat at `deckIndex` shows its win and collects the pot.
  virtual void PlayWinnerAnimation(game::tables::ITableView& tableView, game::model::Jackpot& jackpot,
                                   std::int64_t jackpotAmount, int deckIndex,
                                   std::int64_t winThenTotalChipAmount, Action onCompleted) = 0;
  // The seat at `deckIndex` pays five chips into the pot, which then shows `pot`.
  virtual void PlayKavrikAnimation(game::tables::ITableView& tableView, int deckIndex,
                                   std::int64_t kavrikThenTotalChipAmount, std::int64_t pot,
                                   Action onCompleted) = 0;
};

class BasicTutorialAnimations : public IBasicTutorialAnimations {
 public:
  static constexpr int KavrikChipCount = 5;

  void PlayWinnerAnimation(game::tables::ITableView& tableView, game::model::Jackpot& jackpot,
                           std::int64_t jackpotAmount, int deckIndex, std::int64_t winThenTotalChipAmount,
                           Action onCompleted) override;
  void PlayKavrikAnimation(game::tables::ITableView& tableView, int deckIndex,
                           std::int64_t kavrikThenTotalChipAmount, std::int64_t pot,
                           Action onCompleted) override;
};

}  // namespace kavrik::tutorial::model
