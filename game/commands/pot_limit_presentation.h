// The pot-limit presentation shared by the round start and the round end: the pot titled
// "POT LIMIT" with its flashing background, the jackpot given its new figure (revealed by its next
// animation), the pot hole opening, the exceeded-amount status, the pot back to its title and
// amount, 3 chips into the jackpot, then the jackpot's shake and the hole's closing, whose end
// stops the flashing. `afterChipsLanded` runs right after the closing is asked for, without
// waiting for it.
//
// Every step after an animation runs only while `running` says so, so a presentation whose
// command was forced meanwhile asks nothing more of the views. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/tables/table_view.h"

namespace kavrik::game::model {
class Jackpot;
}

namespace kavrik::game::commands {

struct PotLimitPresentation {
  std::string logTag;  // "[RoundEndCommand]", ...
  std::shared_ptr<tables::ITableView> tableView;
  std::weak_ptr<model::Jackpot> jackpot;
  std::int64_t exceededPotAmount = -1;
  std::int64_t currentPot = 0;
  std::int64_t jackpotAmount = 0;
  float exceededStatusTime = 0.0F;
  std::function<bool()> running;
  std::function<void()> afterChipsLanded;
};

void PlayPotLimitPresentation(PotLimitPresentation presentation);

}  // namespace kavrik::game::commands
