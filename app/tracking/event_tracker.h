// IEventTracker: the game's one way to report what its players do (table funnel, rounds,
// jackpots, tutorial, purchases, bonuses, ads, mini game, practice games, invitations, consent
// pop-ups, screen views). Each operation turns into at most one counter event of the track
// service; the caller never learns whether it was sent.
//
// The interface sits in the shell so that every subsystem above it (game model, pop-ups, login,
// store, ads) reports through it; the argument records of those subsystems are only declared
// here, and a caller includes their headers itself. An argument passed by pointer may be null
// ("none"): the tracker writes the text its event gives for a missing one.
//
// HighLowBetReward and VaultItem are the mini game's bet row and the reward centre's vault as the
// tracker reads them.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/tracking_enums.h"

namespace kavrik::net::protocol {
struct JackpotWinnerResponse;
class PracticeInfo;
struct RewardPrint;
}  // namespace kavrik::net::protocol
namespace kavrik::net::rest {
struct Prize;
}  // namespace kavrik::net::rest
namespace kavrik::game::model {
class Card;
class DailyBonusDatabase;
struct Reward;
class Rewards;
}  // namespace kavrik::game::model
namespace kavrik::game::commands {
enum class CommandActionType;
}  // namespace kavrik::game::commands
namespace kavrik::payments {
class PurchasableItem;
class PurchaseCompleteEventArgs;
}  // namespace kavrik::payments
namespace kavrik::game::model {
class UserData;
}  // namespace kavrik::game::model
namespace kavrik::services::tracking {
using UserData = game::model::UserData;
}  // namespace kavrik::services::tracking
namespace kavrik::app::controllers {
struct InvitationPopupInfo;
}  // namespace kavrik::app::controllers

namespace kavrik::app::tracking {

// One step of the mini game's bet slider: the server's step id, the chips staked and won.
struct HighLowBetReward {
  std::int32_t Id = 0;
  std::int64_t Bet = 0;
  std::int64_t Reward = 0;
};

// A reward vault of the reward centre.
struct VaultItem {
  std::int64_t Id = 0;
  tracking::VaultType VaultType = tracking::VaultType::None;
  std::int64_t CostTickets = 0;
  std::int64_t RewardChips = 0;
  std::int64_t RemainingTime = 0;  // milliseconds until it opens
  std::int32_t VaultDurationInHours = 0;
};

// Its operations, with what each argument means, are the rows of event_tracker_operations.inc.
class IEventTracker {
 public:
  virtual ~IEventTracker() = default;

#define EVENT_TRACKER_OPERATION EVENT_TRACKER_DECLARE_ABSTRACT
#include "app/tracking/event_tracker_operations.inc"
#undef EVENT_TRACKER_OPERATION
};

}  // namespace kavrik::app::tracking
