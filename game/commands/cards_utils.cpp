/*
 * Computes the pose of every card in a hand from its profile. The result is sized first, then a
 * job fills it through a raw pointer, one call per card index. The fanned layout takes its spacing
 * and horizontal screen offset from lists indexed by hand size; any other type uses the profile's
 * single values.
 */
#include "game/commands/cards_utils.h"

#include <algorithm>
#include <cstddef>

#include "app/reporting/logger.h"
#include "game/commands/hand_layout_jobs.h"
#include "platform/tasks/job_runner.h"

namespace kavrik::game::commands {

namespace {

using app::reporting::Logger;

// The list entry the fanned layout uses for this hand, kept inside both lists.
std::size_t ListEntry(int cardsInHand, const model::HandProfile& profile) {
  // Entry 0 belongs to a full hand and higher entries to smaller ones. With a maximum of 13, 13
  // cards give 0, 5 cards give 8 and 1 card gives 12.
  const int wanted = std::min(profile.MaxCardsInHand - cardsInHand, profile.MaxCardsInHand - 1);
  // The shorter list sets the limit, since one entry indexes both.
  const int held = static_cast<int>(std::min(profile.SpacingList.size(), profile.ScreenOffsetXList.size()));
  if (wanted < 0 || wanted >= held) {
    // Falls back to the nearest end: 15 cards of 13 want -2 and use 0; 1 card with ten entries
    // wants 12 and uses 9.
    const int used = wanted < 0 ? 0 : held - 1;
    Logger::Error(
        "[CardsUtils]::CalculateCardTransform: CardsInHand={0} MaxCardsInHand={1} ListCount={2}: entry {3} "
        "does not exist, entry {4} is used.",
        cardsInHand, profile.MaxCardsInHand, held, wanted, used);
    return static_cast<std::size_t>(std::max(used, 0));
  }
  return static_cast<std::size_t>(wanted);
}

}  // namespace

std::vector<CardTransform> CardsUtils::CalculateCardTransform(int cardsInHand,
                                                              const model::HandProfile& profile) {
  if (cardsInHand <= 0) return {};
  // Must have its full size before the job takes data(); resizing it later would leave the job's
  // pointer dangling.
  std::vector<CardTransform> result(static_cast<std::size_t>(cardsInHand));
  const auto count = static_cast<std::size_t>(cardsInHand);
  if (profile.Type != model::HandPositionType::Fanned) {
    const CalculateHorizontalTransformJob job{cardsInHand,   profile.Offset,        profile.Spacing,
                                              profile.Scale, profile.ScreenOffsetX, profile.ScreenOffsetY,
                                              result.data()};
    platform::JobRunner::Run(count, [&job](std::size_t i) { job.Execute(i); });
    return result;
  }
  // Checked before ListEntry, which returns 0 even for empty lists, an index that would then be
  // out of range.
  if (profile.SpacingList.empty() || profile.ScreenOffsetXList.empty()) {
    Logger::Error("[CardsUtils]::CalculateCardTransform: the hand profile's layout lists are empty.");
    return {};
  }
  const std::size_t entry = ListEntry(cardsInHand, profile);
  const CalculateFannedTransformJob job{cardsInHand,
                                        profile.Offset,
                                        profile.SpacingList[entry],
                                        profile.Scale,
                                        profile.RotateCardsToOffset,
                                        profile.RadialOffset,
                                        profile.RotationScaleFactor,
                                        profile.ScreenOffsetXList[entry],
                                        profile.ScreenOffsetY,
                                        result.data()};
  platform::JobRunner::Run(count, [&job](std::size_t i) { job.Execute(i); });
  return result;
}

}  // namespace kavrik::game::commands
