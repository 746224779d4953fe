// The reward center's kinds and its tracked vault record.
//
// RewardType: what a claim is for (Level, Bronze, Silver, Gold, None = 0..4) and, for the vaults,
// the number the claim request carries (1 Bronze, 2 Silver, 3 Gold). It is the tracker's vault
// kind, so the reward center and the tracker read the same values and names.
//
// VaultType: the vault cards of the screen (Bronze, Silver, Gold, None = 0..3).
//
// VaultItem: the vault as the tracker gets it, built from the five values, from a vault of the
// state message, or from the answer to an opening. Negative times are raised to 0. The answer
// numbers its vault 0 Bronze, 1 Silver, 2 Gold; the record names it as the request does (one
// more), so an opened Bronze vault is tracked as Bronze. A missing vault or answer, or a refused
// answer, leaves every field 0 and logs why; every record built from data logs its text form at
// debug level. Plain data; main thread only (it logs).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/tracking/event_tracker.h"
#include "app/tracking/tracking_enums.h"
#include "net/protocol/reward_messages.h"

namespace kavrik::meta {

using RewardType = app::tracking::VaultType;

enum class VaultType : std::int32_t {
  Bronze = 0,
  Silver = 1,
  Gold = 2,
  None = 3,
};

// "Bronze", "Silver", "Gold"; empty for None.
std::string_view VaultTypeName(VaultType type);

class VaultItem : public app::tracking::VaultItem {
 public:
  VaultItem(std::int64_t vaultId, std::int64_t rewardChips, std::int64_t costTickets,
            std::int64_t remainingTime, std::int32_t vaultDurationInHours);
  explicit VaultItem(const net::protocol::Vault* vault);
  explicit VaultItem(const net::protocol::VaultRewardIsTakenResponse* response);

  std::int64_t VaultId() const { return Id; }
  RewardType Type() const { return static_cast<RewardType>(Id); }

  // "VaultType=Silver RewardChips=500 CostTickets=10 RemainingTime=0 VaultDurationInHours=4"; an
  // id without a name shows its number.
  std::string ToString() const;

 private:
  void SetId(std::int64_t vaultId);
  void LogBuilt() const;
};

}  // namespace kavrik::meta
