// IBasicGameController: the game screen's controller as the models, the seat HUDs and the game
// screen's panels reach it. The chat button follows whether the local player sits; a seat HUD hands
// on the presses on its profile, its sit and invite buttons and its gift button; the screen's
// button bar hands on its presses; the buy-in panel sits the player down with the chosen amount.
// Main thread only.
#pragma once

#include <cstdint>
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

  // The screen's button bar.
  virtual void OnOptionsRequested() = 0;
  virtual void OnFillRequested() = 0;
  virtual void OnDestroyRequested() = 0;
  virtual void OnTestHandButtonPressed() = 0;
  virtual void OnLeaveGameButtonPressed() = 0;
  virtual void OnJackpotAnimationButtonPressed() = 0;
  // Opens (true) or closes (false) the jackpot rules panel.
  virtual void OnJackpotInfoButtonPressed(bool open) = 0;
  virtual void OnStoreButtonPressed() = 0;
  virtual void OnPressedHighLowMiniGameButton() = 0;
  virtual void OnPressedHighLowMiniGameButtonWhileNotInteractable() = 0;
  virtual void OnChatButtonPressed() = 0;
  // The buy-in panel: sit at the seat whose sit button was pressed last.
  virtual void OnSitToPosition(std::int64_t chips, bool autoBuyIn, bool buyAtMax) = 0;
};

}  // namespace kavrik::game::model
