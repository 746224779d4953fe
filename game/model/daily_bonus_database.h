// The daily bonus calendar: the web API's seven-day answer (DailyBonusInfo) as the client's
// model. DailyBonusDatabase holds the days keyed by their place in the week (Id 0 to 6), each with
// its rewards, its rewards when an ad is watched and its status, plus the ad reward multiplier.
// DailyBonusDatabase::Builder makes it from the server's answer.
//
// Lookups never fail hard: a missing day is nullptr, a missing reward a Reward of currency None
// and amount -1, each with its logged warning or error. Maps keep insertion order; a repeated key
// keeps the first entry (warned). Plain data; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/enum_names.h"
#include "net/rest/rest_models.h"

namespace kavrik::game::model {

enum class Status : std::int32_t { Collected = 0, LastCollected = 1, Current = 2, Future = 3, Unknown = 4 };
enum class Currency : std::int32_t { Chip = 0, Ticket = 1, None = 2 };

inline constexpr auto kStatusNames = core::MakeEnumTable<Status>({{Status::Collected, "Collected"},
                                                                  {Status::LastCollected, "LastCollected"},
                                                                  {Status::Current, "Current"},
                                                                  {Status::Future, "Future"},
                                                                  {Status::Unknown, "Unknown"}});
constexpr const auto& EnumNamesOf(Status) { return kStatusNames; }
inline std::string_view ToString(Status value) { return kStatusNames.Name(value); }

inline constexpr auto kCurrencyNames = core::MakeEnumTable<Currency>(
    {{Currency::Chip, "Chip"}, {Currency::Ticket, "Ticket"}, {Currency::None, "None"}});
constexpr const auto& EnumNamesOf(Currency) { return kCurrencyNames; }
inline std::string_view ToString(Currency value) { return kCurrencyNames.Name(value); }

struct Reward {
  model::Currency Currency = model::Currency::None;
  std::int64_t Amount = -1;
  // "<currency>:<amount>".
  std::string ToString() const;
};

// At most one reward per currency, in insertion order.
class Rewards {
 public:
  void Add(const Reward& reward);
  // The reward of `currency`; Currency None and Amount -1 when there is none.
  Reward Get(model::Currency currency) const;
  std::vector<Reward>::const_iterator begin() const { return rewardKvp_.begin(); }
  std::vector<Reward>::const_iterator end() const { return rewardKvp_.end(); }
  // "NoRewards" when empty, else the rewards' texts joined by "-".
  std::string ToString() const;

 private:
  std::vector<Reward> rewardKvp_;
};

class DailyBonusData {
 public:
  DailyBonusData(int id, int day, model::Rewards rewards, model::Rewards rewardsForAds, model::Status status)
      : id_(id),
        day_(day),
        rewards_(std::move(rewards)),
        rewardsForAds_(std::move(rewardsForAds)),
        status_(status) {}

  int Id() const { return id_; }
  int Day() const { return day_; }
  const model::Rewards& Rewards() const { return rewards_; }
  const model::Rewards& RewardsForAds() const { return rewardsForAds_; }
  model::Status Status() const { return status_; }
  void SetStatus(model::Status status) { status_ = status; }
  std::string ToString() const;

 private:
  int id_;
  int day_;
  model::Rewards rewards_;
  model::Rewards rewardsForAds_;
  model::Status status_;
};

class DailyBonusDatabase {
 public:
  using DataList = std::vector<std::pair<int, std::shared_ptr<DailyBonusData>>>;

  class Builder {
   public:
    // A null info is logged; Build then gives nullptr.
    explicit Builder(std::shared_ptr<const net::rest::DailyBonusInfo> dailyBonusInfo);
    std::shared_ptr<DailyBonusDatabase> Build();

   private:
    void NoteCurrent(int id);

    std::shared_ptr<const net::rest::DailyBonusInfo> dailyBonusInfo_;
    int currentDailyBonusDataId_ = 0;
    int currentStatusCounter_ = 0;
  };

  int AdRewardMultiplier() const { return adRewardMultiplier_; }
  void SetAdRewardMultiplier(int value) { adRewardMultiplier_ = value; }

  std::shared_ptr<DailyBonusData> Get(int id) const;
  std::shared_ptr<DailyBonusData> GetCurrentBonus() const;
  std::int64_t GetCurrentBonusAmount(Currency currency) const;
  std::int64_t GetCurrentBonusAmountForAds(Currency currency) const;
  std::int64_t GetCurrentBonusAmountWithWatchedAds(Currency currency) const;
  int GetCount() const { return static_cast<int>(dailyBonusDataList_.size()); }
  const DataList& GetAll() const { return dailyBonusDataList_; }
  void ClearAll() { dailyBonusDataList_.clear(); }
  void Add(const std::vector<std::shared_ptr<DailyBonusData>>* dataList);
  void Add(const std::shared_ptr<DailyBonusData>& data);
  // "NoBonus" when empty; else "[DailyBonusDatabase]" and each day's text on its own line.
  std::string ToString() const;

 private:
  std::int64_t CurrentAmount(const model::Rewards& (DailyBonusData::*rewards)() const,
                             Currency currency) const;

  int adRewardMultiplier_ = 0;
  DataList dailyBonusDataList_;
};

}  // namespace kavrik::game::model
