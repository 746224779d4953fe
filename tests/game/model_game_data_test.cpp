// GameData from the server's table record: the ten copied fields, the phylum text of tracked
// table events, and a record without a table id.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/model/game_data.h"
#include "tests/app/game_log_probe.h"

namespace kavrik::game::model {
namespace {

using net::protocol::TableInfo;

// Builds table records, turns them into GameData and compares what comes out. This function gives
// the filled record that the tests start from; the phylum cases overwrite some of its fields, and
// the last test sets a filled record beside an empty one.
TableInfo JoinedTable() {
  TableInfo info;
  info.TableId = "t-42";
  info.Ante = 100;
  info.Pot = 700;
  info.PotLimit = 5000;
  info.InitialJackpot = 250000;
  info.JackpotAmount = 312345;
  info.JackpotLimit = 1000000;
  info.RemainingTimeToResetJackpot = 86399;
  info.BuyInMin = 1000;
  info.BuyInMax = 20000;
  // The dealer position, round and users are filled in as well, though no test reads them back
  // from GameData.
  info.DealerPosition = 3;
  info.TotalRound = 9;
  info.Users = net::protocol::MakeList<net::protocol::Record<net::protocol::GameUser>>(
      {std::make_shared<net::protocol::GameUser>()});
  return info;
}

// The values are all different, so two fields swapped in the copy would show up as a mismatch.
TEST(GameDataTest, CopiesTheTableEconomy) {
  const GameData data(JoinedTable());
  EXPECT_EQ(data.TableId(), "t-42");
  EXPECT_EQ(data.Ante(), 100);
  EXPECT_EQ(data.Pot(), 700);
  EXPECT_EQ(data.PotLimit(), 5000);
  EXPECT_EQ(data.JackpotInitialAmount(), 250000);
  EXPECT_EQ(data.JackpotAmount(), 312345);
  EXPECT_EQ(data.JackpotLimit(), 1000000);
  EXPECT_EQ(data.JackpotRemainingTime(), 86399);
  EXPECT_EQ(data.BuyInMin(), 1000);
  EXPECT_EQ(data.BuyInMax(), 20000);
}

TEST(GameDataTest, FormattedPhylum) {
  struct Case {
    std::string name;
    // Declared in the order in which the phylum joins them with colons: ante, pot limit, smallest
    // and largest buy-in, initial jackpot.
    std::int64_t ante, potLimit, buyInMin, buyInMax, initialJackpot;
    std::string expected;
  };
  // The limits of the 64-bit range must come out with all their digits and the sign, which a
  // narrower type or a floating-point step would spoil.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const std::vector<Case> cases = {
      {"usual table", 100, 5000, 1000, 20000, 250000, "100:5000:1000:20000:250000"},
      {"no grouping", 1000000, 25000000, 1234567, 9876543210, 100000000,
       "1000000:25000000:1234567:9876543210:100000000"},
      {"negative and extremes", -5, 0, -1, kMax, kMin, "-5:0:-1:9223372036854775807:-9223372036854775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each case, so no value is carried over from the one before.
    TableInfo info = JoinedTable();
    info.Ante = c.ante;
    info.PotLimit = c.potLimit;
    info.BuyInMin = c.buyInMin;
    info.BuyInMax = c.buyInMax;
    info.InitialJackpot = c.initialJackpot;
    info.Pot = 77;  // pot and jackpot figures at join time are not part of the phylum
    info.JackpotAmount = 88;
    EXPECT_EQ(GameData(info).GetFormattedPhylum(), c.expected);
  }
}

TEST(GameDataTest, ReconnectRecordWithoutTableIdGivesAnEmptyIdAndAnError) {
  // Made before the GameData objects, because the error is logged while the constructor runs.
  app::testing::GameLogProbe probe;
  const GameData joined(JoinedTable());
  TableInfo reconnect;  // a record the server sent with nothing set
  const GameData data(reconnect);
  EXPECT_EQ(data.TableId(), "");
  EXPECT_EQ(data.Ante(), 0);
  EXPECT_EQ(data.JackpotRemainingTime(), 0);
  // Unset amounts count as zero and keep their places, so the text still has five parts.
  EXPECT_EQ(data.GetFormattedPhylum(), "0:0:0:0:0");
  // The object built earlier keeps its id: a record without one does not reach into other GameData
  // objects.
  EXPECT_EQ(joined.TableId(), "t-42");
  EXPECT_TRUE(probe.Has(app::testing::LogLevel::Error, "[GameData]::GameData: TableId is null."));
}

}  // namespace
}  // namespace kavrik::game::model
