/*
 * Turns three sources (plain values, a state message's vault, an opening's answer) into one
 * tracked vault record. The constructors set the id through SetId, fill the remaining fields and
 * end in LogBuilt, which logs the text of ToString. Null or refused input returns early, so it
 * logs an error instead of a record.
 */
#include "meta/reward_center/reward_types.h"

#include <algorithm>

#include "core/logging/log.h"
#include "core/text/format.h"

namespace kavrik::meta {

namespace {

using Log = core::Log<VaultItem>;

}  // namespace

std::string_view VaultTypeName(VaultType type) {
  switch (type) {
    case VaultType::Bronze: return "Bronze";
    case VaultType::Silver: return "Silver";
    case VaultType::Gold: return "Gold";
    // None leaves the switch and yields the empty view below.
    case VaultType::None: break;
  }
  return {};
}

VaultItem::VaultItem(std::int64_t vaultId, std::int64_t rewardChips, std::int64_t costTickets,
                     std::int64_t remainingTime, std::int32_t vaultDurationInHours) {
  SetId(vaultId);
  RewardChips = rewardChips;
  CostTickets = costTickets;
  RemainingTime = remainingTime;
  VaultDurationInHours = vaultDurationInHours;
  LogBuilt();
}

VaultItem::VaultItem(const net::protocol::Vault* vault) {
  if (vault == nullptr) {
    Log::Error("[VaultItem]:: Vault is null!");
    SetId(0);
    return;
  }
  SetId(vault->VaultId);
  RewardChips = vault->Chips;
  CostTickets = vault->TicketCost;
  RemainingTime = std::max<std::int64_t>(vault->remainingTime, 0);
  VaultDurationInHours = 0;
  LogBuilt();
}

// The id is set to 0 before the checks, so both early returns leave a record whose type reads as
// Level, the kind numbered 0, not as None. An accepted answer with VaultTypeId 2 gets id 3, Gold.
VaultItem::VaultItem(const net::protocol::VaultRewardIsTakenResponse* response) {
  SetId(0);
  if (response == nullptr) {
    Log::Error("[VaultItem]:: VaultRewardIsTakenResponse is null!");
    return;
  }
  if (!response->Success()) {
    Log::Error("[VaultItem]:: VaultRewardIsTakenResponse not success!");
    return;
  }
  // The answer counts its vaults from 0; the request and every other record from 1.
  SetId(response->VaultTypeId + 1);
  RewardChips = response->VaultRewardChips;
  CostTickets = response->TicketCost;
  RemainingTime = 0;
  VaultDurationInHours = std::max<std::int32_t>(response->VaultDurationInHours, 0);
  LogBuilt();
}

// Keeps the number and the tracker's kind in step; setting one alone would let them disagree.
void VaultItem::SetId(std::int64_t vaultId) {
  Id = vaultId;
  VaultType = static_cast<RewardType>(vaultId);
}

std::string VaultItem::ToString() const {
  // An id of 7 has no name, so the text starts with "VaultType=7".
  const std::string_view name = app::tracking::ToString(Type());
  const std::string type = name.empty() ? std::to_string(Id) : std::string(name);
  return core::Format(
      "VaultType={0} RewardChips={1} CostTickets={2} RemainingTime={3} VaultDurationInHours={4}", type,
      RewardChips, CostTickets, RemainingTime, VaultDurationInHours);
}

void VaultItem::LogBuilt() const { Log::Debug("[VaultItem]:: {0}", ToString()); }

}  // namespace kavrik::meta
