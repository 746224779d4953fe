// IPlayerUiView: the seat HUD (avatar, chips, turn ring, trick counter, result badge, gift button)
// as the models, the round commands and the other views drive it; PlayerUiView in views/
// implements it. Operations are declared in slot order.
//
// The HUD's TablePosition (IOnTable) is the seat's table position 0 to 6, 7 off the table.
// PlayerGameState is the seat's round result badge; a new or emptied seat is None. Chips unknown
// is -1: the HUD holds it while no user sits and right after creation, and GetCurrentChips
// reports it; GetUserId reports -1 without a user.
//
// The commands the HUD hands back (SetNumberOfDiscardedCards, ExpandProfileUiView,
// ShrinkProfileUiView) are not started: the caller enqueues or composes them. Scene elements the
// HUD hands out (transforms, anchors) are owned by its scene and live until Clear.
//
// Calls come on the main thread; none blocks. Clear ends the HUD: nothing may be called after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/util/timer.h"
#include "app/views/i_ui_view.h"
#include "game/model/basic_game_controller.h"
#include "game/model/five_trick_animation.h"
#include "game/model/i_model.h"
#include "game/model/player_turn.h"
#include "game/tables/position.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_records.h"
#include "platform/engine/math.h"

namespace kavrik::platform {
class RectTransform;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::game::commands {
class QueueableCommand;
}

namespace kavrik::game::tables {

enum class PlayerGameState : std::int32_t { RoundEnd = 0, Tie = 1, Kavrik = 2, Winner = 3, None = 4 };

// Position (IPosition) is the HUD's anchored position on its canvas (z = 0), as the table view
// places it.
class IPlayerUiView : public virtual app::views::IUiView, public IPosition {
 public:
  using Action = std::function<void()>;

  // Stops the turn ring and every HUD animation and releases the HUD's scene asset.
  virtual void Clear() = 0;
  // Shows the user on the seat (avatar, frame, chips, gift block state, trick count).
  virtual void SetUser(net::protocol::Record<net::protocol::GameUser> user) = 0;
  // Shows `chips` at once (a lower value plays the lose animation, a higher one the chip pop,
  // unless chips were unknown); the value already shown changes nothing.
  virtual void SetUserChips(std::int64_t chips) = 0;
  // The controller that receives this seat's profile, sit, invite and gift presses.
  virtual void SetBasicGameController(std::shared_ptr<model::IBasicGameController> basicGameController) = 0;
  // Empties the seat: state None, chips unknown (-1), the sit or invite holder shown.
  virtual void RemoveUser() = 0;
  // Keeps the turn ring in step with `timer` until EndTimer; a second call replaces the first.
  virtual void StartTimer(std::shared_ptr<app::util::Timer> timer) = 0;
  virtual void EndTimer() = 0;
  // Stores the count; the counter text changes when the trick animation refreshes it.
  virtual void SetTrickCount(int trickCount) = 0;
  virtual void SetPlayerTurn(const model::PlayerTurn& playerTurn) = 0;
  // Timer ended, animations stopped, trick count 0, badges hidden; the user and chips stay.
  virtual void ResetState() = 0;
  // Shakes the profile after a 1 s delay.
  virtual void PlayShakeAnimation() = 0;
  virtual void PlayPunchAnimation(float delay, float duration, float strength) = 0;
  // The jackpot winner's grow, flash and shake, then back to size and to the game layer.
  virtual void PlayJackpotOpponentAnimation() = 0;
  // `update` true shows `newChips` now; false keeps them pending for UpdateChip.
  virtual void SetUpdatedChips(std::int64_t newChips, bool update) = 0;
  // Counts the shown chips to a pending value that differs from them; `animate` has no effect.
  virtual void UpdateChip(bool animate) = 0;
  virtual model::FiveTrickAnimationData GetFiveTrickAnimationData() const = 0;
  // "+" and the formatted difference between the argument and the shown chips.
  virtual std::string GetWinningChipAmountTxt(std::int64_t currentChipAfterWinning) const = 0;
  // The argument minus the shown chips.
  virtual std::int64_t GetWinningChipAmount(std::int64_t currentChipAfterWinning) const = 0;
  // Stores any state but RoundEnd and shows its badge; RoundEnd lifts a folded seat's look.
  virtual void UpdatePlayerGameState(PlayerGameState playerGameState) = 0;
  virtual bool HasUser() const = 0;
  // The shown chips, -1 while unknown.
  virtual std::int64_t GetCurrentChips() const = 0;
  // On an empty seat: the invite holder while the local player sits, else the sit holder.
  virtual void SetCurrentHolder(bool isMyPlayerSitting) = 0;
  virtual PlayerGameState GetPlayerGameState() const = 0;
  // After `delay` the plus sign and the amount rise to the chip text; `onCompleted` at its end.
  virtual void PlayChipsWinAnimation(std::int64_t winChipAmount, float delay, Action onCompleted) = 0;
  // Draws the HUD on the "Jackpot" sorting layer, above the jackpot effects.
  virtual void SetJackpotLayer() = 0;
  // Ends the timer, marks the seat folded and queues the fold look.
  virtual void SetFolded() = 0;
  virtual void SetChecked() = 0;
  // The discard-count command for this count, not started.
  virtual std::shared_ptr<commands::QueueableCommand> SetNumberOfDiscardedCards(
      int numberOfDiscardedCards) = 0;
  virtual model::PlayerTurn GetPlayerTurn() const = 0;
  // Not started: scales the HUD to 1.1 in 0.5 s, and back to 1 in 0.5 s.
  virtual std::shared_ptr<commands::QueueableCommand> ExpandProfileUiView() = 0;
  virtual std::shared_ptr<commands::QueueableCommand> ShrinkProfileUiView() = 0;
  // Plays one gift flight from this (the sender's) seat to each receiver seat.
  virtual void SendGifts(net::protocol::Record<net::protocol::GiftPrint> giftPrint,
                         const std::vector<std::shared_ptr<IPlayerUiView>>& receiverViews) = 0;
  // Shows the gift's icon on the gift holder; `blocked` shows it at 0.65 size.
  virtual void SetGiftsAfterAnimation(net::protocol::Record<net::protocol::GiftPrint> giftPrint,
                                      bool blocked) = 0;
  // World positions, z = 0.
  virtual platform::Vector3 GetGiftHolderPosition() const = 0;
  virtual platform::Vector3 GetTrickBoxPosition() const = 0;
  virtual std::int64_t GetUserId() const = 0;
  // Shrinks the gift button to nothing in 0.15 s, then runs `onCompleted` (may be empty).
  virtual void ShrinkGiftButton(Action onCompleted) = 0;
  virtual void SetBlockGifts(bool userBlockGifts, bool animated) = 0;
  virtual bool HasFolded() const = 0;
  virtual void ResetGiftButton() = 0;
  virtual void EnableGiftButton() = 0;
  virtual void DisableGiftButton() = 0;
  // The profile element, as a flight target.
  virtual platform::Transform* GetProfileHolderTransform() const = 0;
  // Clears the discard look at once.
  virtual void DiscardEnded() = 0;
  // The anchor under which this seat's chat bubbles are placed.
  virtual platform::RectTransform* GetPlayerUiViewChatSnapParent() const = 0;
  virtual platform::Vector2 GetGiftHolderLocalPosition() const = 0;
  // Without a gift shown, fades the gift button to the fold level after 0.5 s.
  virtual void SetGiftHolderIsEmpty() = 0;
};

}  // namespace kavrik::game::tables
