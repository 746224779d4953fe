// The daily bonus calendar built from the server's answer: week places, statuses, rewards and
// the current day's amounts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/model/daily_bonus_database.h"
#include "tests/game/debug_log_capture.h"

namespace kavrik::game::model {
namespace {

using game::testing::DebugLogCapture;
using net::rest::DailyBonusInfo;
using net::rest::DailyBonusItem;
using net::rest::DailyBonusReward;

// Feeds hand-made server answers to the calendar builder and checks the database that comes out.
// The builder files each day under its place in the week, turns status strings into statuses and
// groups rewards by currency; the current day then answers the queries for amounts. The helpers
// build an answer from the inside out: rewards go into days, and days into a week. Bad data is
// reported through the log, so the tests check results and log lines together.
DailyBonusReward ServerReward(const char* type, std::int64_t amount) {
  DailyBonusReward reward;
  reward.rewardType = type;
  reward.amount = amount;
  return reward;
}

DailyBonusItem Item(int day, const char* status, std::vector<DailyBonusReward> rewards = {},
                    std::vector<DailyBonusReward> adRewards = {}) {
  DailyBonusItem item;
  item.day = day;
  item.status = status;
  item.rewards = std::move(rewards);
  item.adRewards = std::move(adRewards);
  return item;
}

// A week of days first..first+6, with `current` the current day, the ones before taken.
std::shared_ptr<DailyBonusDatabase> Week(int first, int current) {
  auto info = std::make_shared<DailyBonusInfo>();
  info->ad_reward_multiplier = 2;
  // The calendar is optional; this creates the empty list that the loop fills.
  info->calendar.emplace();
  for (int day = first; day < first + 7; ++day) {
    // The status follows from the day's position relative to `current`. If `current` lies past the
    // week, as with first -6 and current 100, the seven days are all taken and none is current.
    const char* status = day < current ? "ALREADY_TAKEN" : day == current ? "CURRENT_PRIZE" : "FUTURE_PRIZE";
    info->calendar->push_back(Item(day, status, {ServerReward("CHIPS", std::int64_t{day} * 100)}));
  }
  return DailyBonusDatabase::Builder(info).Build();
}

// Flattens the calendar into one string, so a single comparison covers ids, order, count and
// statuses. An entry ends with a space, hence the trailing space in the expected strings.
std::string Statuses(const DailyBonusDatabase& database) {
  std::string text;
  for (const auto& [id, data] : database.GetAll()) {
    text += std::to_string(id) + ":" + std::string(ToString(data->Status())) + " ";
  }
  return text;
}

// A week's first day gets place 0 and its seventh place 6, so days 4 and 11 both land on 3. The
// day before the current one becomes LastCollected; when the current day opens the week there is
// no such day, and the mark does not wrap round to place 6.
TEST(DailyBonusTest, DaysMapToTheirPlaceInTheWeekAndTheDayBeforeTheCurrentIsLastCollected) {
  struct Case {
    const char* name;
    int first, current;
    std::string statuses;
  };
  const Case cases[] = {
      {"days 1 to 7, current day 4", 1, 4,
       "0:Collected 1:Collected 2:LastCollected 3:Current 4:Future 5:Future 6:Future "},
      {"days 8 to 14, current day 11", 8, 11,
       "0:Collected 1:Collected 2:LastCollected 3:Current 4:Future 5:Future 6:Future "},
      {"current day 1: none last collected", 1, 1,
       "0:Current 1:Future 2:Future 3:Future 4:Future 5:Future 6:Future "},
      {"current day 8: none last collected", 8, 8,
       "0:Current 1:Future 2:Future 3:Future 4:Future 5:Future 6:Future "},
      {"days -6 to 0 all land on 6; the first is kept", -6, 100, "6:Collected "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const auto database = Week(test.first, test.current);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(Statuses(*database), test.statuses);
    EXPECT_EQ(database->AdRewardMultiplier(), 2);
  }
}

TEST(DailyBonusTest, TwoCurrentDaysLogOnceKeepBothAndMarkRelativeToTheSecond) {
  DebugLogCapture log;
  auto info = std::make_shared<DailyBonusInfo>();
  info->calendar =
      std::vector<DailyBonusItem>{Item(2, "CURRENT_PRIZE", {ServerReward("CHIPS", 20)}),
                                  Item(4, "FUTURE_PRIZE"), Item(5, "CURRENT_PRIZE"), Item(6, "SOMETHING")};
  const auto database = DailyBonusDatabase::Builder(info).Build();
  // Days 2, 4, 5 and 6 land on places 1, 3, 4 and 5. Day 4 was sent as FUTURE_PRIZE but reads
  // LastCollected, because the mark goes by position before the current day 5 and overrides the
  // sent status. Day 1 is not listed, so nothing is marked before day 2. A status string that is
  // not recognised becomes Unknown and its day stays in the calendar.
  EXPECT_EQ(Statuses(*database), "1:Current 3:LastCollected 4:Current 5:Unknown ");
  // The lookup answers with the first current day, 2, although the marking followed the second, 5.
  EXPECT_EQ(database->GetCurrentBonus()->Day(), 2);
  EXPECT_EQ(database->GetCurrentBonusAmount(Currency::Chip), 20);
  EXPECT_TRUE(log.HasAt(DebugLogCapture::LogLevel::Error,
                        "[DailyBonusDatabase]::Builder: !! Double Current Status !!"));
}

TEST(DailyBonusTest, RewardsKeepTheFirstOfEachCurrencyAndMissingOnesAnswerMinusOne) {
  DebugLogCapture log;
  auto info = std::make_shared<DailyBonusInfo>();
  info->calendar = std::vector<DailyBonusItem>{
      Item(3, "CURRENT_PRIZE",
           {ServerReward("CHIPS", 500), ServerReward("CHIPS", 900), ServerReward("EXP_BONUS", 7)},
           {ServerReward("CHIPS", 1000), ServerReward("TICKETS", 2)})};
  const auto database = DailyBonusDatabase::Builder(info).Build();
  const auto current = database->GetCurrentBonus();
  ASSERT_NE(current, nullptr);
  // The second CHIPS reward, 900, is dropped with a warning and not added to the 500. EXP_BONUS
  // matches no currency here, so its 7 is kept under None. The rewards for ads form a separate
  // list, where CHIPS can appear again.
  EXPECT_EQ(current->ToString(),
            "[DailyBonusData]:: Id=2 Day=3 Status=Current Rewards=Chip:500-None:7 "
            "RewardsForAds=Chip:1000-Ticket:2");
  EXPECT_TRUE(log.HasAt(DebugLogCapture::LogLevel::Warn, "[Rewards]::Add[Chip]: Data is existing!"));
  // -1 says that the day has no such reward, which differs from a reward of 0. Tickets are listed
  // for ads only, so just the ad query finds them.
  EXPECT_EQ(database->GetCurrentBonusAmount(Currency::Ticket), -1);
  EXPECT_EQ(current->Rewards().Get(Currency::Ticket).Currency, Currency::None);
  EXPECT_EQ(database->GetCurrentBonusAmountForAds(Currency::Ticket), 2);
  // The two lists are added: 500 + 1000 = 1500.
  EXPECT_EQ(database->GetCurrentBonusAmountWithWatchedAds(Currency::Chip), 1500);
  // The answer for a missing reward goes into the sum as it is: -1 + 2 = 1.
  EXPECT_EQ(database->GetCurrentBonusAmountWithWatchedAds(Currency::Ticket), 1);
}

TEST(DailyBonusTest, MissingDataGivesDefinedResults) {
  DebugLogCapture log;
  EXPECT_EQ(DailyBonusDatabase::Builder(nullptr).Build(), nullptr);
  EXPECT_TRUE(
      log.HasAt(DebugLogCapture::LogLevel::Error, "[DailyBonusDatabase]::Builder: DailyBonusInfo is null!"));

  // Built without the builder, so it has no days; queries must still answer without a current day
  // to read from.
  DailyBonusDatabase database;
  EXPECT_EQ(database.ToString(), "NoBonus");
  EXPECT_EQ(database.GetCurrentBonus(), nullptr);
  EXPECT_EQ(database.GetCurrentBonusAmount(Currency::Chip), -1);
  // Both lists answer -1, so the combined amount is -2; a check for -1 alone does not recognise
  // this case.
  EXPECT_EQ(database.GetCurrentBonusAmountWithWatchedAds(Currency::Chip), -2);
  EXPECT_EQ(database.Get(3), nullptr);
  EXPECT_TRUE(log.HasAt(DebugLogCapture::LogLevel::Warn, "[DailyBonusDatabase]::GetData[3]: Not found!"));
  // A null list is logged as an error and an empty one as a warning; neither adds a day.
  database.Add(nullptr);
  EXPECT_TRUE(log.HasAt(DebugLogCapture::LogLevel::Error, "[DailyBonusDatabase]::Add: DataList is null!"));
  const std::vector<std::shared_ptr<DailyBonusData>> none;
  database.Add(&none);
  EXPECT_TRUE(
      log.HasAt(DebugLogCapture::LogLevel::Warn, "[DailyBonusDatabase]::Add: DataList count is zero!"));

  // Both days carry id 1. The first one in wins, so day 9 and its Current status are dropped, and
  // the text below shows day 2 alone.
  const std::vector<std::shared_ptr<DailyBonusData>> days{
      std::make_shared<DailyBonusData>(1, 2, Rewards(), Rewards(), Status::Future),
      std::make_shared<DailyBonusData>(1, 9, Rewards(), Rewards(), Status::Current)};
  database.Add(&days);
  EXPECT_EQ(database.GetCount(), 1);
  EXPECT_EQ(database.ToString(),
            "[DailyBonusDatabase]\n[DailyBonusData]:: Id=1 Day=2 Status=Future Rewards=NoRewards "
            "RewardsForAds=NoRewards\n");
  EXPECT_TRUE(log.HasAt(DebugLogCapture::LogLevel::Warn, "[DailyBonusDatabase]::Add[1]: Data is existing!"));
  database.ClearAll();
  EXPECT_EQ(database.GetCount(), 0);
}

}  // namespace
}  // namespace kavrik::game::model
