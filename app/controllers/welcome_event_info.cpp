/*
 * Turns the event's timer into whole minutes, puts the remaining progress into the localized
 * description and overwrites the progress, time and reward fields on an update.
 */
#include <cmath>

#include "app/controllers/i_lobby_controllers.h"
#include "app/localization/localization.h"
#include "core/text/format.h"

namespace kavrik::app::controllers {

double WelcomeEventInfo::RemainingTimeInMinutes() const {
  // -1 stands for no timer. Rounding up counts a started minute: 61 gives 2, 60 gives 1.
  if (Timer == nullptr) return -1.0;
  return std::ceil(static_cast<double>(Timer->RemainingTime()) / 60.0);
}

std::string WelcomeEventInfo::Description() const {
  return core::Format(localization::Localization::Localized(kDescriptionTerm), RemainingProgress());
}

void WelcomeEventInfo::Update(int progress, std::int64_t remainingTime, int maxProgress,
                              std::int64_t rewardChips) {
  Progress = progress;
  RemainingTime = remainingTime;
  MaxProgress = maxProgress;
  RewardChips = rewardChips;
}

}  // namespace kavrik::app::controllers
