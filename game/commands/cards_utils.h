// CardsUtils::CalculateCardTransform: the poses of the cards of a hand of `cardsInHand` cards laid
// out by `profile` (entry i: card i, 0 = first). The fanned layout takes its step and centre x
// from the profile's lists at entry min(MaxCardsInHand - cardsInHand, MaxCardsInHand - 1); the
// horizontal one uses Spacing and ScreenOffsetX. The job runs over the indices in batches of 64 on
// the worker pool and is waited for before the poses are returned.
//
// A hand larger than MaxCardsInHand, or lists shorter than the entry needed, would read before or
// past the lists: such a call logs an Error and uses entry 0 (or the last entry the lists hold)
// instead. A count of 0 or less gives no poses. Main thread (the caller waits for the workers).
#pragma once

#include <vector>

#include "game/commands/card_transform.h"
#include "game/model/hand_profile.h"

namespace kavrik::game::commands {

class CardsUtils {
 public:
  static std::vector<CardTransform> CalculateCardTransform(int cardsInHand,
                                                           const model::HandProfile& profile);
};

}  // namespace kavrik::game::commands
