// IPlayerUiView: the seat HUD (avatar, chips, turn ring, trick counter, result badge, gift button)
// as the seat's Player drives it; PlayerUiView in views/ implements it. Only the operations the
// game model calls so far are declared.
//
// The HUD's TablePosition (IOnTable) is the seat's table position 0 to 6, 7 off the table.
// PlayerGameState is the seat's round result badge; a new or emptied seat is None.
//
// Calls come on the main thread; none blocks. Clear ends the HUD: nothing may be called after it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/util/timer.h"
#include "app/views/i_ui_view.h"
#include "game/model/i_model.h"
#include "game/model/player_turn.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_records.h"

namespace kavrik::platform {
class RectTransform;
}

namespace kavrik::game::tables {

enum class PlayerGameState : std::int32_t { RoundEnd = 0, Tie = 1, Kavrik = 2, Winner = 3, None = 4 };

class IPlayerUiView : public virtual app::views::IUiView, public model::IOnTable {
 public:
  // Stops the turn ring and every HUD animation and releases the HUD's scene asset.
  virtual void Clear() = 0;
  // Shows the user on the seat (avatar, frame, chips, gift block state, trick count).
  virtual void SetUser(net::protocol::Record<net::protocol::GameUser> user) = 0;
  // Empties the seat: state None, chips unknown (-1), the sit or invite holder shown.
  virtual void RemoveUser() = 0;
  // Shows `chips` at once (a lower value plays the lose animation, a higher one the chip pop).
  virtual void SetUserChips(std::int64_t chips) = 0;
  // Keeps the turn ring in step with `timer` until EndTimer; a second call replaces the first.
  virtual void StartTimer(std::shared_ptr<app::util::Timer> timer) = 0;
  virtual void EndTimer() = 0;
  // Stores the count; the counter text changes when the trick animation refreshes it.
  virtual void SetTrickCount(int trickCount) = 0;
  virtual void SetPlayerTurn(const model::PlayerTurn& playerTurn) = 0;
  // Timer ended, animations stopped, trick count 0, badges hidden; the user and chips stay.
  virtual void ResetState() = 0;
  // `update` true shows `newChips` now; false keeps them pending for the jackpot's chip flight.
  virtual void SetUpdatedChips(std::int64_t newChips, bool update) = 0;
  // Stores any state but RoundEnd and shows its badge; RoundEnd lifts a folded seat's look.
  virtual void UpdatePlayerGameState(PlayerGameState playerGameState) = 0;
  virtual model::PlayerTurn GetPlayerTurn() const = 0;
  virtual void SetBlockGifts(bool userBlockGifts, bool animated) = 0;
  virtual void ResetGiftButton() = 0;
  virtual void EnableGiftButton() = 0;
  virtual void DisableGiftButton() = 0;
  // Clears the discard look at once.
  virtual void DiscardEnded() = 0;
  // Plays one gift flight from this (the sender's) seat to each receiver seat.
  virtual void SendGifts(net::protocol::Record<net::protocol::GiftPrint> giftPrint,
                         const std::vector<std::shared_ptr<IPlayerUiView>>& receiverViews) = 0;
  // The anchor under which this seat's chat bubbles are placed; owned by the HUD's scene.
  virtual platform::RectTransform* GetPlayerUiViewChatSnapParent() const = 0;
};

}  // namespace kavrik::game::tables
