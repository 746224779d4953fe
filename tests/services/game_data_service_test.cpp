/*
 * Checks how game messages become the local player's statistics, the table's statistics and the
 * totals pushed to the user record. The fixture connects a GameDataService to a fixed local player
 * and to one object that receives both chips and game counts. Helper functions build players and
 * tables with known numbers, and the expected strings are made up of these. A test typically seats
 * the player with a whole table snapshot, sends the message in question and reads the statistics
 * back. The last test drives TableStats alone, with partial ids.
 */
#include "services/tracking/game_data_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kavrik::services::tracking {
namespace {

namespace protocol = net::protocol;
using game::model::CardType;
using game::model::CheckOrFoldType;

constexpr std::int64_t kMe = 77;

// The id is what matters here: it tells the service which player in a message is the local one.
class MeUser final : public game::model::IUserDataService {
 public:
  std::int64_t UserId() const override { return kMe; }
  std::string CreateDate() const override { return {}; }
  std::int64_t ChipsForTotal() const override { return 0; }
  void UpdateUserData(const net::protocol::User*) override {}
};

// The user record's side: what the player statistics pushed last.
class UserTotals final : public IChipsAsset, public ICommonStatistics {
 public:
  std::int64_t ChipsForTotal() const override { return total; }
  std::int64_t ChipsForWallet() const override { return wallet; }
  std::int64_t CountTotalGame() const override { return games; }
  void UpdateChipsAsset(const IChipsAsset* asset) override {
    // A null source leaves the last totals standing. They start at 0, so 0 also shows that nothing
    // was pushed.
    if (asset == nullptr) return;
    total = asset->ChipsForTotal();
    wallet = asset->ChipsForWallet();
  }
  void UpdateCommonStatistics(const ICommonStatistics* statistics) override {
    if (statistics != nullptr) games = statistics->CountTotalGame();
  }
  std::int64_t total = 0, wallet = 0, games = 0;
};

// The total is table chips plus a wallet of 5000, so 1000 on the table gives 6000 and 2500 gives
// 7500. Tests expect exactly these sums.
protocol::Record<protocol::GameUser> Player(std::int64_t uid, std::int64_t chips = 1000) {
  auto user = std::make_shared<protocol::GameUser>();
  user->Uid = uid;
  user->ChipsInTable = chips;
  user->ChipsForTotal = chips + 5000;
  user->ChipsForWallet = 5000;
  user->NumberOfGamesPlayed = 41;
  user->Tricks = 2;
  user->NumberOfDiscardedCards = 3;
  user->IsOnPosition = true;
  return user;
}

protocol::Record<protocol::TableInfo> Table(std::vector<protocol::Record<protocol::GameUser>> users) {
  auto table = std::make_shared<protocol::TableInfo>();
  table->Users = std::make_shared<std::vector<protocol::Record<protocol::GameUser>>>(std::move(users));
  table->TableId = "t9";
  table->RoundId = "58:12";
  table->JackpotAmount = 300;
  table->Pot = 120;
  table->TotalRound = 4;
  table->RemainingTimeToResetJackpot = 90;
  return table;
}

protocol::List<protocol::Record<protocol::GameUser>> Users(
    std::vector<protocol::Record<protocol::GameUser>> users) {
  return std::make_shared<std::vector<protocol::Record<protocol::GameUser>>>(std::move(users));
}

class GameDataServiceTest : public testing::Test {
 protected:
  GameDataServiceTest() { service.SetGameData(nullptr); }
  // Dereferences without a check, so it is meant for tests in which the statistics exist. The test
  // for Clear does without it.
  MyPlayerGameStats& Me() { return *service.CurrentMyPlayerStats(); }
  // Sends a snapshot of two players with the local one second, so he has to be found by id and not
  // by place. With false he stays in the list but isn't on position.
  void Seat(bool seated) {
    auto me = Player(kMe);
    me->IsOnPosition = seated;
    service.Update(*Table({Player(5), me}));
  }

  // Must be declared before the service, whose initializer uses it; members are built in
  // declaration order. The same object is passed for the chips and for the statistics.
  std::shared_ptr<UserTotals> totals = std::make_shared<UserTotals>();
  GameDataService service{std::make_shared<MeUser>(), totals, totals};
};

TEST_F(GameDataServiceTest, TableSnapshotFillsTableAndLocalPlayerAndPushesTotalsToTheUser) {
  Seat(true);
  // Reads as jackpot, pot, total rounds, number of players and time until the jackpot resets. The
  // 2 comes from the two players Seat puts at the table.
  EXPECT_EQ(service.CurrentTableStats()->GetFormattedClass(), "300:120:4:2:90");
  EXPECT_EQ(service.CurrentTableStats()->GetFormattedAttribute(), "t9:58:12");
  EXPECT_EQ(Me().ChipsInTable(), 1000);
  EXPECT_TRUE(Me().IsOnPosition());
  EXPECT_EQ(totals->total, 6000);
  EXPECT_EQ(totals->wallet, 5000);
  EXPECT_EQ(totals->games, 41);

  protocol::RoundEndResponse end;
  // Both lists are empty, so this message changes only the jackpot and the pot. The other three
  // figures stay as the snapshot left them.
  end.Winners = Users({});
  end.Kavriks = Users({});
  end.UpdatedJackpotAmount = 310;
  end.CurrentTablePotAmount = 0;
  service.Update(end);
  EXPECT_EQ(service.CurrentTableStats()->GetFormattedClass(), "310:0:4:2:90");
}

struct RoundEndCase {
  // Becomes part of the test's name, where googletest accepts letters, digits and underscores but
  // no spaces.
  const char* name;
  bool seated;
  bool folded;
  std::vector<std::int64_t> winners;
  std::vector<std::int64_t> kavriks;
  PlayerGameStateForEvents expected;
};

class RoundEndOutcome : public GameDataServiceTest, public testing::WithParamInterface<RoundEndCase> {};

TEST_P(RoundEndOutcome, NamesTheLocalPlayersOutcome) {
  const auto& c = GetParam();
  Seat(c.seated);
  // The fold comes before the round end, because the outcome falls back on it when the player is
  // in neither list.
  if (c.folded) service.Update(CheckOrFoldType::Fold, true);
  protocol::RoundEndResponse end;
  end.Winners = Users({});
  end.Kavriks = Users({});
  for (auto uid : c.winners) end.Winners->push_back(Player(uid, 2500));
  for (auto uid : c.kavriks) end.Kavriks->push_back(Player(uid, 10));
  service.Update(end);
  EXPECT_EQ(Me().PlayerGameState(), c.expected);
}

// A place in a list decides first: alone among the winners is Winner, with others it is Tie, and
// among the kavriks it is Kavrik. In neither list, an earlier fold gives Fold and otherwise
// Normal. A player who isn't on position stays Normal even when listed as the winner.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundEndOutcome,
    testing::Values(RoundEndCase{"SoleWinner", true, false, {kMe}, {}, PlayerGameStateForEvents::Winner},
                    RoundEndCase{"TwoWinners", true, false, {5, kMe}, {}, PlayerGameStateForEvents::Tie},
                    RoundEndCase{"AmongKavriks", true, false, {5}, {kMe}, PlayerGameStateForEvents::Kavrik},
                    RoundEndCase{"FoldedInNeither", true, true, {5}, {8}, PlayerGameStateForEvents::Fold},
                    RoundEndCase{"CheckedInNeither", true, false, {5}, {8}, PlayerGameStateForEvents::Normal},
                    RoundEndCase{"Unseated", false, false, {kMe}, {}, PlayerGameStateForEvents::Normal}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataServiceTest, WinnerEntryCarriesThePayoutToPlayerAndUser) {
  Seat(true);
  protocol::RoundEndResponse end;
  end.Winners = Users({Player(kMe, 2500)});
  end.Kavriks = nullptr;  // an absent list counts as empty
  service.Update(end);
  // The winner's entry replaces the table chips, 1000 by 2500, and the new total of 2500 + 5000
  // reaches the user record.
  EXPECT_EQ(Me().ChipsInTable(), 2500);
  EXPECT_EQ(totals->total, 7500);
}

TEST_F(GameDataServiceTest, CheckOrFoldAnswerAndTimeOut) {
  // False stands for an answer the player didn't give in time, which counts as AutoFold. The real
  // answer below sets the state back to Normal.
  service.Update(CheckOrFoldType::None, false);
  EXPECT_EQ(Me().PlayerGameState(), PlayerGameStateForEvents::AutoFold);
  EXPECT_EQ(Me().CheckOrFold(), CheckOrFoldType::None);
  service.Update(CheckOrFoldType::Check, true);
  EXPECT_EQ(Me().PlayerGameState(), PlayerGameStateForEvents::Normal);
}

TEST_F(GameDataServiceTest, FamilyAfterAPlayedRoundAndAfterReset) {
  Seat(true);
  service.Update(0);
  service.Update(CardType::Hearts);
  EXPECT_TRUE(Me().IsDealer());
  // Card type, discards, dealer flag and tricks, in that order. The 3 and the 2 come from the
  // player record in the snapshot.
  EXPECT_EQ(Me().GetFormattedFamily(), "Hearts:3:True:2");

  service.Reset();
  EXPECT_EQ(Me().GetFormattedFamily(), "None:0:False:0");
  EXPECT_FALSE(Me().IsOnPosition());
  EXPECT_EQ(Me().ChipsInTable(), 1000);  // chip figures survive the reset
}

TEST_F(GameDataServiceTest, TurnResultWithoutTheLocalPlayerMarksDiscardsAndTricksUnknown) {
  Seat(true);
  // This table lists player 5 alone. With no record of the local player the counts become -1,
  // which keeps "unknown" apart from the 0 that Reset sets.
  protocol::TurnResultResponse turn;
  turn.TableInfo = Table({Player(5)});
  service.Update(turn);
  EXPECT_EQ(Me().NumberOfDiscard(), -1);
  EXPECT_EQ(Me().NumberOfTrick(), -1);
}

// Messages about player 5 must leave the local figures alone. For the local player the kind of
// jackpot win follows from the type of the response, here Ace.
TEST_F(GameDataServiceTest, JackpotWinsOfTheLocalPlayerOnlyAndOtherPlayersRecordsAreIgnored) {
  Seat(true);
  protocol::JackpotWinnerResponse other;
  other.GameUser = Player(5);
  service.Update(other);
  EXPECT_FALSE(Me().JackpotWin());
  service.Update(*Player(5, 1));
  EXPECT_EQ(Me().ChipsInTable(), 1000);

  protocol::JackpotWinnerAsADealerOutputResponse ace;
  ace.GameUser = Player(kMe, 9000);
  service.Update(ace);
  EXPECT_TRUE(Me().JackpotWin());
  EXPECT_EQ(Me().GetJackpotWinType(), JackpotWinType::Ace);
  EXPECT_EQ(Me().ChipsInTable(), 9000);
}

// The responses carry values that would show if applied: the local player as sole winner, 1 chip
// and a jackpot of 1. The checks at the end would catch each of them.
TEST_F(GameDataServiceTest, ResponsesWithAnErrorCodeChangeNothing) {
  Seat(true);
  const auto before = Me().GetFormattedFamily();
  const auto tableBefore = service.CurrentTableStats()->GetFormattedClass();

  protocol::RoundEndResponse end;
  end.ErrorCode = 3;
  end.Winners = Users({Player(kMe, 1)});
  end.Kavriks = Users({});
  end.UpdatedJackpotAmount = 1;
  service.Update(end);
  protocol::UserInfoUpdateResponse info;
  info.ErrorCode = 3;
  info.TableInfo = Table({Player(kMe, 1)});
  service.Update(info);
  protocol::TurnResultResponse turn;
  turn.ErrorCode = 3;
  service.Update(turn);
  protocol::SitToPositionResponse sit;
  sit.ErrorCode = 3;
  sit.GameUser = Player(kMe, 1);
  // Goes straight to the player's statistics, past the service, so the error code has to be
  // respected there as well.
  Me().Update(sit);

  EXPECT_EQ(Me().PlayerGameState(), PlayerGameStateForEvents::Normal);
  EXPECT_EQ(Me().GetFormattedFamily(), before);
  EXPECT_EQ(Me().ChipsInTable(), 1000);
  EXPECT_EQ(service.CurrentTableStats()->GetFormattedClass(), tableBefore);
}

TEST_F(GameDataServiceTest, ClearDropsTheStatisticsAndLaterUpdatesAreSkipped) {
  service.Clear();
  EXPECT_EQ(service.CurrentMyPlayerGameStats(), nullptr);
  EXPECT_EQ(service.CurrentTableStats(), nullptr);
  // With the statistics gone, the snapshot and the reset must pass without touching them. The
  // total stays at 0 because nothing is pushed to the user either.
  Seat(true);
  service.Reset();
  EXPECT_EQ(totals->total, 0);
}

// The round number is what follows the colon, so "58:12" gives 12. Without a colon, with a blank
// id or with none it is -1. The attribute prints a missing id as "null" but keeps blanks as they
// are.
TEST(TableStats, AttributeAndRoundIdOfPartialIds) {
  struct Case {
    std::optional<std::string> tableId, roundId;
    const char* attribute;
    int roundNumber;
  };
  const Case cases[] = {{"t9", "58:12", "t9:58:12", 12},
                        {"table_12", "table_12-r7", "table_12:table_12-r7", -1},
                        {"t9", std::nullopt, "t9:null", -1},
                        {std::nullopt, std::nullopt, "null:null", -1},
                        {"t9", "  ", "t9:  ", -1}};
  for (const auto& c : cases) {
    protocol::TableInfo info;
    info.TableId = c.tableId;
    info.RoundId = c.roundId;
    TableStats stats;
    stats.Update(&info);
    EXPECT_EQ(stats.GetFormattedAttribute(), c.attribute);
    EXPECT_EQ(stats.GetRoundId(), c.roundNumber) << c.attribute;
    // No users were set on the table, and that must count as zero players.
    EXPECT_EQ(stats.TotalPlayerCount(), 0);
  }
}

}  // namespace
}  // namespace kavrik::services::tracking
