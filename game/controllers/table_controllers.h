// The game screen's sub-controllers that come with the profile, high-low and gift-and-chat
// screens, as the game screen controller reaches them. Each is a screen controller (IController):
// the game screen opens and clears it; the operations below are the ones the game screen, its
// panels and the seating call. The controllers themselves are built with their screens.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/controllers/i_controller.h"
#include "core/util/event.h"
#include "game/model/gift.h"
#include "game/model/high_low_bet_rewards.h"
#include "game/model/user_positioner_listener.h"
#include "net/protocol/table_records.h"
#include "net/protocol/wire_types.h"

namespace kavrik::game::tables {
class IInGameUserProfileUIView;
class IInGameStatisticsUiView;
class IInGameUserLevelUiView;
}  // namespace kavrik::game::tables

namespace kavrik::game::controllers {

// The in-game profile of a player, long-lived and owned by the lobby. The profile panel hands its
// sub-panels over (SetInGameStatisticsUIView, SetInGameUserLevelUiView) and reports its button
// presses; the level panel reports the claim (SetUserNewLevel) and asks for the level information
// (SendLevelRequest).
class IInGameUserProfileController : public virtual app::controllers::IController {
 public:
  // The cached profile of `userId` becomes the one to show and `onComplete` (may be empty) runs;
  // an uncached one is fetched from the server, and `onComplete` is dropped.
  virtual void SetUserProfileId(std::int64_t userId, std::function<void()> onComplete) = 0;
  virtual void SetInGameUserProfileUIView(tables::IInGameUserProfileUIView* view) = 0;
  virtual void SetInGameStatisticsUIView(tables::IInGameStatisticsUiView* view) = 0;
  virtual void SetInGameUserLevelUiView(tables::IInGameUserLevelUiView* view) = 0;
  virtual void OnBuddiesButtonPressed() = 0;
  virtual void OnLikesButtonPressed() = 0;
  virtual void OnReportAbuseButtonPressed() = 0;
  virtual void OnUserLevelButtonPressed() = 0;
  virtual void OnGameStatisticsButtonPressed() = 0;
  virtual void OnCustomizationsButtonPressed() = 0;
  virtual void SetUserStatisticsUiView(tables::IInGameStatisticsUiView* view) = 0;
  // Claims the reward of the first level in the last level information.
  virtual void SetUserNewLevel() = 0;
  // Asks the server for the local player's level information.
  virtual void SendLevelRequest() = 0;
  virtual void ClearCachedProfiles() = 0;
};

// The high-low side game: offered while the local player waits or after a fold; AvailableEvent
// reports whether a bet can be started now. The panel reports the high and low guesses with the
// picked stake row (none when no row is picked) and its close press.
class IHighLowController : public virtual app::controllers::IController,
                           public model::IUserPositionerListener {
 public:
  virtual core::Event<bool>& AvailableEvent() = 0;
  virtual void SendStartRequest() = 0;
  virtual void OnPressedHighButton(const std::optional<model::HighLowBetReward>& highLowBetReward) = 0;
  virtual void OnPressedLowButton(const std::optional<model::HighLowBetReward>& highLowBetReward) = 0;
  virtual void OnPressedCloseButton() = 0;
  virtual void OnPressedHighLowMiniGameButtonWhileNotInteractable() = 0;
};

// The gift panel for one receiver: the game screen sets it up right after opening it; the panel
// asks it which buy buttons are allowed and has it send the gift and block requests.
class IGiftController : public virtual app::controllers::IController {
 public:
  // Whether the local player can pay `giftItemGiftCost` once for everyone at the table / once.
  virtual bool CheckForEnableBuyAllGiftButton(std::int64_t giftItemGiftCost) const = 0;
  virtual bool CheckForEnableBuyGiftButton(std::int64_t giftItemGiftCost) const = 0;
  virtual void SetChips(std::int64_t userChipsForTotal) = 0;
  virtual void SetActivePlayerCount(int deckCount) = 0;
  virtual void SendGiftToPlayer(const model::Gift& giftItem) = 0;
  virtual void TriggerBlockGift() = 0;
  virtual void SendGiftMyUserAfterUnblockGift(const model::Gift& giftItem) = 0;
  virtual void SendGiftToAll(const model::Gift& giftItem) = 0;
  virtual void SetSendUser(net::protocol::Record<net::protocol::GameUser> user) = 0;
  virtual void SetMyUserBlock(bool myUserBlocksGifts) = 0;
  // Whether the panel is on the local player's own seat.
  virtual bool GetMyUser() const = 0;
};

// The chat panel of canned phrases and emojis.
class IChatUiController : public virtual app::controllers::IController {
 public:
  virtual void SendChatMessageId(int id) = 0;
  virtual void SendEmojiMessageId(int id) = 0;
};

}  // namespace kavrik::game::controllers
