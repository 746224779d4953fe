// IBasicGameController: the game screen's controller as the models and the seat HUDs reach it.
// Only what they call is declared: the chat button follows whether the local player sits, and a
// seat HUD hands on the presses on its profile, its sit and invite buttons and its gift button.
// Main thread only.
#pragma once

#include <functional>

#include "net/protocol/table_records.h"
#include "net/protocol/wire_types.h"

namespace kavrik::game::model {

class IBasicGameController {
 public:
  virtual ~IBasicGameController() = default;
  virtual void UpdateChat(bool isMyUserSitting) = 0;
  // Loads the user's profile; `onComplete` (may be empty) runs when it is there.
  virtual void OnUserProfileRequested(net::protocol::Record<net::protocol::GameUser> user,
                                      std::function<void()> onComplete) = 0;
  virtual void OnUserProfilePressed() = 0;
  // The empty seat at this table position was pressed.
  virtual void OnSitButtonPressed(int tablePosition) = 0;
  virtual void OnInviteButtonPressed() = 0;
  virtual void OpenGifts(net::protocol::Record<net::protocol::GameUser> user) = 0;
};

}  // namespace kavrik::game::model
