/*
 * Turns the server's daily bonus calendar into a week of entries and answers questions about the
 * current one. The Builder maps each calendar item to a place in the week, a status and two reward
 * sets, then marks the entry before the current one as last collected. Both containers keep
 * insertion order and refuse a duplicate key with a warning, so the first entry wins. Lookups that
 * find nothing return a null pointer or an amount of -1, so callers must check before using the
 * result.
 */
#include "game/model/daily_bonus_database.h"

#include <algorithm>

#include "app/reporting/logger.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using net::rest::DailyBonusItemStatus;
using net::rest::DailyBonusRewardType;

namespace {

Currency CurrencyOf(DailyBonusRewardType type) {
  switch (type) {
    case DailyBonusRewardType::Chips: return Currency::Chip;
    case DailyBonusRewardType::Tickets: return Currency::Ticket;
    default:  // experience bonuses and unknown types have no currency of their own
      return Currency::None;
  }
}

// Never yields LastCollected, which the server mapping does not provide; Build assigns it once the
// whole calendar has been read.
Status StatusOf(DailyBonusItemStatus status) {
  switch (status) {
    case DailyBonusItemStatus::AlreadyTaken: return Status::Collected;
    case DailyBonusItemStatus::Current: return Status::Current;
    case DailyBonusItemStatus::Future: return Status::Future;
    default: return Status::Unknown;
  }
}

Rewards RewardsOf(const std::optional<std::vector<net::rest::DailyBonusReward>>& serverRewards) {
  Rewards rewards;
  // An absent list and an empty one give the same result, a set without rewards.
  if (!serverRewards) return rewards;
  for (const auto& serverReward : *serverRewards)
    rewards.Add(Reward{CurrencyOf(serverReward.RewardType()), serverReward.amount});
  return rewards;
}

// The place in the week of a server day: days 1 to 7 are 0 to 6 and the weeks repeat; day 0 and
// negative days (C++ remainder keeps the sign of `day`) land on 6.
int WeekPlaceOf(int day) {
  // Day 1 leaves 1 and gives 0; day 7 leaves 0 and gives 6; day 8 leaves 1 and gives 0 again; day
  // -3 leaves -3 and gives 6.
  const int remainder = day % 7;
  return remainder < 1 ? 6 : remainder - 1;
}

}  // namespace

std::string Reward::ToString() const {
  // The namespace qualifier is needed because inside Reward the name ToString finds this member
  // first.
  return std::string(model::ToString(Currency)) + ":" + std::to_string(Amount);
}

// The currency is the key, so amounts of the same currency are not summed: adding 100 and then 50
// chips keeps 100. Reward types without a currency share the key None.
void Rewards::Add(const Reward& reward) {
  const bool present = std::any_of(rewardKvp_.begin(), rewardKvp_.end(), [&reward](const Reward& kept) {
    return kept.Currency == reward.Currency;
  });
  if (present) {
    Logger::Warn("[Rewards]::Add[" + std::string(model::ToString(reward.Currency)) + "]: Data is existing!");
    return;
  }
  rewardKvp_.push_back(reward);
}

Reward Rewards::Get(model::Currency currency) const {
  const auto found = std::find_if(rewardKvp_.begin(), rewardKvp_.end(),
                                  [currency](const Reward& kept) { return kept.Currency == currency; });
  // The -1 marks a currency that is not in the set, which a stored amount of 0 does not.
  return found != rewardKvp_.end() ? *found : Reward{model::Currency::None, -1};
}

std::string Rewards::ToString() const {
  if (rewardKvp_.empty()) return "NoRewards";
  std::string text;
  for (const Reward& reward : rewardKvp_) text += (text.empty() ? "" : "-") + reward.ToString();
  return text;
}

std::string DailyBonusData::ToString() const {
  return "[DailyBonusData]:: Id=" + std::to_string(id_) + " Day=" + std::to_string(day_) +
         " Status=" + std::string(model::ToString(status_)) + " Rewards=" + rewards_.ToString() +
         " RewardsForAds=" + rewardsForAds_.ToString();
}

// Hands out the stored object itself, so a status set through the pointer changes the database's
// entry; Build relies on this.
std::shared_ptr<DailyBonusData> DailyBonusDatabase::Get(int id) const {
  for (const auto& [key, data] : dailyBonusDataList_) {
    if (key == id) return data;
  }
  Logger::Warn("[DailyBonusDatabase]::GetData[" + std::to_string(id) + "]: Not found!");
  return nullptr;
}

// Returns the first current entry in insertion order. The miss is logged as an error here, while
// an unknown id in Get is just a warning.
std::shared_ptr<DailyBonusData> DailyBonusDatabase::GetCurrentBonus() const {
  for (const auto& entry : dailyBonusDataList_) {
    if (entry.second->Status() == Status::Current) return entry.second;
  }
  Logger::Error("[DailyBonusDatabase]::GetCurrentBonus: Current bonus not found!");
  return nullptr;
}

// The member pointer selects the regular or the ad rewards, so both public getters share one
// search. The result is -1 both when no entry is current and when the current one has no reward in
// this currency.
std::int64_t DailyBonusDatabase::CurrentAmount(const model::Rewards& (DailyBonusData::*rewards)() const,
                                               Currency currency) const {
  const auto found =
      std::find_if(dailyBonusDataList_.begin(), dailyBonusDataList_.end(),
                   [](const auto& entry) { return entry.second->Status() == Status::Current; });
  if (found == dailyBonusDataList_.end()) {
    Logger::Error("[DailyBonusDatabase]::GetCurrentBonusWithMultiplier: Current bonus not found!");
    return -1;
  }
  return ((*found->second).*rewards)().Get(currency).Amount;
}

std::int64_t DailyBonusDatabase::GetCurrentBonusAmount(Currency currency) const {
  return CurrentAmount(&DailyBonusData::Rewards, currency);
}

std::int64_t DailyBonusDatabase::GetCurrentBonusAmountForAds(Currency currency) const {
  return CurrentAmount(&DailyBonusData::RewardsForAds, currency);
}

std::int64_t DailyBonusDatabase::GetCurrentBonusAmountWithWatchedAds(Currency currency) const {
  return GetCurrentBonusAmountForAds(currency) + GetCurrentBonusAmount(currency);
}

void DailyBonusDatabase::Add(const std::vector<std::shared_ptr<DailyBonusData>>* dataList) {
  if (!dataList) {
    Logger::Error("[DailyBonusDatabase]::Add: DataList is null!");
    return;
  }
  if (dataList->empty()) {
    Logger::Warn("[DailyBonusDatabase]::Add: DataList count is zero!");
    return;
  }
  // Each element goes through the single-entry overload, so a null or duplicate one is logged and
  // skipped while the rest are still added.
  for (const auto& data : *dataList) Add(data);
}

void DailyBonusDatabase::Add(const std::shared_ptr<DailyBonusData>& data) {
  if (!data) {
    Logger::Error("[DailyBonusDatabase]::Add: Data is null!");
    return;
  }
  // Ids are places in the week, so a calendar holding day 1 and day 8 offers id 0 twice and keeps
  // day 1.
  const int id = data->Id();
  const bool present = std::any_of(dailyBonusDataList_.begin(), dailyBonusDataList_.end(),
                                   [id](const auto& entry) { return entry.first == id; });
  if (present) {
    Logger::Warn("[DailyBonusDatabase]::Add[" + std::to_string(id) + "]: Data is existing!");
    return;
  }
  dailyBonusDataList_.emplace_back(id, data);
}

std::string DailyBonusDatabase::ToString() const {
  if (dailyBonusDataList_.empty()) return "NoBonus";
  std::string text = "[DailyBonusDatabase]\n";
  for (const auto& entry : dailyBonusDataList_) text += entry.second->ToString() + "\n";
  return text;
}

DailyBonusDatabase::Builder::Builder(std::shared_ptr<const net::rest::DailyBonusInfo> dailyBonusInfo)
    : dailyBonusInfo_(std::move(dailyBonusInfo)) {
  // Tests the member, not the parameter, which has been moved from and is null by now.
  if (!dailyBonusInfo_) Logger::Error("[DailyBonusDatabase]::Builder: DailyBonusInfo is null!");
}

void DailyBonusDatabase::Builder::NoteCurrent(int id) {
  // Stored before the duplicate check, so if two items are current the later id is the one Build
  // works from.
  currentDailyBonusDataId_ = id;
  if (++currentStatusCounter_ > 1) {
    Logger::Error("[DailyBonusDatabase]::Builder: !! Double Current Status !!");
    currentStatusCounter_ = 0;
  }
}

std::shared_ptr<DailyBonusDatabase> DailyBonusDatabase::Builder::Build() {
  // A null input was already logged by the constructor; the caller gets a null database and not an
  // empty one.
  if (!dailyBonusInfo_) return nullptr;
  auto database = std::make_shared<DailyBonusDatabase>();
  database->SetAdRewardMultiplier(dailyBonusInfo_->ad_reward_multiplier);
  if (dailyBonusInfo_->calendar) {
    for (const auto& item : *dailyBonusInfo_->calendar) {
      const Status status = StatusOf(item.Status());
      const int id = WeekPlaceOf(item.day);
      // Noted while reading, because the entry to be marked afterwards is found relative to this
      // id.
      if (status == Status::Current) NoteCurrent(id);
      database->Add(std::make_shared<DailyBonusData>(id, item.day, RewardsOf(item.rewards),
                                                     RewardsOf(item.adRewards), status));
    }
  }
  // The day before the current one is the one collected last; the week's first day has none.
  const int lastCollectedId = currentDailyBonusDataId_ - 1;
  // With day 10 current, the place is 2 and place 1 becomes LastCollected. With day 8 current, the
  // place is 0, the result is -1 and nothing is marked.
  if (lastCollectedId >= 0) {
    // Checked beforehand because a calendar may lack that day, and Get would then log a warning
    // and return null, which must not be dereferenced.
    const bool exists =
        std::any_of(database->dailyBonusDataList_.begin(), database->dailyBonusDataList_.end(),
                    [lastCollectedId](const auto& entry) { return entry.first == lastCollectedId; });
    if (exists) database->Get(lastCollectedId)->SetStatus(Status::LastCollected);
  }
  return database;
}

}  // namespace kavrik::game::model
