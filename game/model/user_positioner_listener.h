// IUserPositionerListener: told after every change of who sits at the table, with whether the
// local user is seated and, if so, whether the local user waits for the next hand to join.
// Implemented by the local hand deck, the table model, the online game, the in-game chat and the
// high-low mini game. Main thread only.
#pragma once

namespace kavrik::game::model {

class IUserPositionerListener {
 public:
  virtual ~IUserPositionerListener() = default;
  virtual void OnUpdateUsers(bool isMyUserSitting, bool isMyUserWaitingForNextHand) = 0;
};

}  // namespace kavrik::game::model
