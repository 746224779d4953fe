// The user data service: the logged-in user's record from the web login, kept current by the five
// game-server responses dispatched through the real game service, fed back by the table's player
// statistics, and cleared; its log line and texts keep the token and the address out.
#include "services/tracking/user_data_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/socket/game_service.h"
#include "services/tracking/game_data_service.h"
#include "tests/core/log_capture.h"

namespace kavrik::services::tracking {
namespace {

namespace protocol = net::protocol;
using net::socket::GameService;

// The user id in the login record. The tests use 8 for somebody else, whose data must be ignored.
constexpr std::int64_t kMe = 7;

// Tickets and wallet chips are not given here and read as 0 in the record. The token and the
// address are distinctive texts, so a search of the log would find them if they leaked.
net::rest::WebLoginResponse Login() {
  net::rest::WebLoginResponse login;
  login.game_token = "game-token-123456";
  login.user.uid = kMe;
  login.user.create_date = "2025-03-04";
  login.user.auth_type = "email";
  login.user.name = "Ada";
  login.user.level = 3;
  login.user.chips = 25000;
  login.user.kp_coin = 0;
  login.user.day_count_since_create_date = 2;
  login.user.total_game_count = 41;
  login.client_info.ip = "203.0.113.9";
  login.varlo = net::rest::VarloInfo{1, 77, std::nullopt};
  login.servers = std::vector<net::rest::GameServer>{{"10.0.0.1", 7000}};
  return login;
}

// Every total differs from the one Login leads to (chips 31000 against 25000, games 50 against 41,
// level 5 against 3), so an update that is applied, or wrongly applied, shows in each figure.
protocol::Record<protocol::User> ProfileUser(std::int64_t uid) {
  auto user = std::make_shared<protocol::User>();
  user->Uid = uid;
  user->ChipsForTotal = 31000;
  user->ChipsForWallet = 30000;
  user->NumberOfGamesPlayed = 50;
  user->Tickets = 6;
  user->Level = 5;
  return user;
}

// Marks the given response itself and returns the same pointer. The template keeps the concrete
// response type, so the call can wrap any of the builders below.
template <typename T>
std::shared_ptr<T> WithError(std::shared_ptr<T> response, int errorCode) {
  response->ErrorCode = errorCode;
  return response;
}

std::shared_ptr<protocol::FetchUserProfileResponse> Profile(std::int64_t uid) {
  auto response = std::make_shared<protocol::FetchUserProfileResponse>();
  response->UserProfile = std::make_shared<protocol::UserProfile>();
  response->UserProfile->User = ProfileUser(uid);
  return response;
}
// This response carries no user id, so the service has nothing to compare with the logged-in user
// and takes the count as it comes.
std::shared_ptr<protocol::UserGameStatisticsResponse> Statistics(std::int64_t games) {
  auto response = std::make_shared<protocol::UserGameStatisticsResponse>();
  response->gameStatistics = std::make_shared<protocol::GameStatistics>();
  response->gameStatistics->NumberOfGamesPlayed = games;
  return response;
}
std::shared_ptr<protocol::ChipChangeForMyUserResponse> ChipChange(std::int64_t chips) {
  auto response = std::make_shared<protocol::ChipChangeForMyUserResponse>();
  response->Chips = chips;
  return response;
}
std::shared_ptr<protocol::UpdateTicketsResponse> Tickets(std::int64_t tickets) {
  auto response = std::make_shared<protocol::UpdateTicketsResponse>();
  response->Tickets = tickets;
  return response;
}
std::shared_ptr<protocol::LevelUpResponse> LevelUp(std::int32_t level) {
  auto response = std::make_shared<protocol::LevelUpResponse>();
  response->NewLevel = level;
  return response;
}

// The responses travel through the process-wide GameService, so each test needs a fresh instance
// of it and must leave none of its handlers behind.
class UserDataServiceTest : public core::testing::LogCaptureTest {
 protected:
  // service_ already exists when this runs, but it registers its handlers at SetUserData, so they
  // land on the instance created here and not on the one just discarded.
  void SetUp() override {
    LogCaptureTest::SetUp();
    GameService::ResetInstance();
    GameService::Instance().OnServiceConnected();
  }
  // Undoes SetUp in reverse: the service goes while the GameService it registered with still
  // exists, and the log capture ends last.
  void TearDown() override {
    service_.reset();
    GameService::ResetInstance();
    LogCaptureTest::TearDown();
  }
  // Dispatch happens inside the call, so a test can read the record on the next line without
  // stepping anything.
  static void Receive(const std::shared_ptr<protocol::GameResponse>& response) {
    GameService::Instance().OnResponseReceived(response);
  }
  std::string Logged() const {
    std::string all;
    for (const auto& message : capture_->Messages()) all += message + "\n";
    return all;
  }

  std::shared_ptr<UserDataService> service_ = std::make_shared<UserDataService>();
};

TEST_F(UserDataServiceTest, TheWebLoginsRecordIsLoggedWithoutTokenOrAddress) {
  const auto user = UserData::FromWebLogin(Login());
  // The text joins the figures with colons: 25000 chips, 3 for the level, 2 for the day count and
  // 41 for the games, with a zero after the chips.
  EXPECT_EQ(user.GetFormattedGenus(), "25000:0:3:2:41");
  EXPECT_EQ(user.Vid, 77);
  EXPECT_EQ(user.Token, "game-token-123456");
  ASSERT_NE(user.GameServers, nullptr);
  EXPECT_EQ(user.GameServers->size(), 1u);
  service_->SetUserData(user);
  // FID prints as null because the login's third varlo field is unset, and the address is masked
  // while its label stays.
  const std::string expected =
      "[UserDataService]::SetUserData: UID=7 | VID=77 | FID=null | SNID=Email | CreateDate=2025-03-04 | "
      "LoginType=email | IpAddress=*** | Name=Ada | Level=3 | ChipsForTotal=25000 | Ticket=0 | KpCoin=0 | "
      "CountDay=2 | CountTotalGame=41";
  EXPECT_NE(Logged().find(expected), std::string::npos) << Logged();
  EXPECT_EQ(Logged().find("203.0.113.9"), std::string::npos);
  // Searches for the first ten characters only, so a shortened token would be caught as well.
  EXPECT_EQ(Logged().find("game-token"), std::string::npos);
  // The crash report's view: the metadata in its order, no token, no address.
  const auto reported = service_->UserData().ForReports();
  EXPECT_EQ(reported->UserId(), kMe);
  // The whole list is compared, so a new entry fails the test until it is added here. The name and
  // FID, which the log line shows, are not part of the report.
  const app::reporting::MetaData expectedMeta = {
      {"UID", "7"},           {"VID", "77"},     {"SNID", "Email"},          {"CreateDate", "2025-03-04"},
      {"LoginType", "email"}, {"Level", "3"},    {"ChipsForTotal", "25000"}, {"Ticket", "0"},
      {"KpCoin", "0"},        {"CountDay", "2"}, {"CountTotalGame", "41"}};
  EXPECT_EQ(reported->GetMetaData(), expectedMeta);
}

TEST_F(UserDataServiceTest, ResponsesKeepTheTotalsCurrentAndErrorsOrOtherUsersChangeNothing) {
  struct Case {
    const char* name;
    std::shared_ptr<protocol::GameResponse> response;
    std::function<std::string(const UserData&)> read;
    std::string before, after;
  };
  // Packs chips, wallet, games, tickets and level into one text, so each case also proves that the
  // other four figures stayed put. A chip change to 27000 turns "25000/0/41/0/3" into
  // "27000/0/41/0/3", wallet untouched.
  const auto totals = [](const UserData& u) {
    return std::to_string(u.ChipsForTotal) + "/" + std::to_string(u.ChipsForWallet) + "/" +
           std::to_string(u.CountTotalGame) + "/" + std::to_string(u.Ticket) + "/" + std::to_string(u.Level);
  };
  const Case cases[] = {
      {"profile of the user", Profile(kMe), totals, "25000/0/41/0/3", "31000/30000/50/6/5"},
      {"profile of another user", Profile(8), totals, "25000/0/41/0/3", "25000/0/41/0/3"},
      {"profile with an error", WithError(Profile(kMe), 3), totals, "25000/0/41/0/3", "25000/0/41/0/3"},
      {"game statistics (names no user)", Statistics(60), totals, "25000/0/41/0/3", "25000/0/60/0/3"},
      {"chip change", ChipChange(27000), totals, "25000/0/41/0/3", "27000/0/41/0/3"},
      {"chip change with an error", WithError(ChipChange(27000), 1), totals, "25000/0/41/0/3",
       "25000/0/41/0/3"},
      {"tickets", Tickets(9), totals, "25000/0/41/0/3", "25000/0/41/9/3"},
      {"level up", LevelUp(4), totals, "25000/0/41/0/3", "25000/0/41/0/4"},
      {"level up with an error", WithError(LevelUp(4), 2), totals, "25000/0/41/0/3", "25000/0/41/0/3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case logs in afresh and clears at its end, so no case builds on the one before: after
    // the first has raised the chips to 31000, the second starts from 25000 again.
    service_->SetUserData(UserData::FromWebLogin(Login()));
    EXPECT_EQ(c.read(service_->UserData()), c.before);
    Receive(c.response);
    EXPECT_EQ(c.read(service_->UserData()), c.after);
    service_->ClearCache();
  }
}

TEST_F(UserDataServiceTest, ClearCacheRemovesEveryRegistrationAndEmptiesTheRecord) {
  // Two logins register the handlers twice; the effect is the same.
  service_->SetUserData(UserData::FromWebLogin(Login()));
  service_->SetUserData(UserData::FromWebLogin(Login()));
  // The response carries the new total and not a difference, so a handler that runs twice still
  // ends at 26000.
  Receive(ChipChange(26000));
  EXPECT_EQ(service_->ChipsForTotal(), 26000);
  service_->ClearCache();
  EXPECT_NE(Logged().find("[UserDataService]::ClearCache"), std::string::npos);
  // Two logins were followed by a single ClearCache. Had one registration survived, 99 or level 9
  // would appear in the emptied record.
  Receive(ChipChange(99));
  Receive(LevelUp(9));
  const auto cleared = service_->UserData();
  EXPECT_EQ(cleared.ChipsForTotal, 0);
  EXPECT_EQ(cleared.Level, 0);
  EXPECT_FALSE(cleared.Token.has_value());
  // The emptied record has user id 0, so 0 counts as "my user" after a clear. A true answer for 0
  // does not mean that somebody is logged in.
  EXPECT_TRUE(service_->IsMyUser(0));
  EXPECT_FALSE(service_->IsMyUser(kMe));
  // A copy's changes stay with the copy.
  auto copy = service_->UserData();
  copy.ChipsForTotal = 5;
  EXPECT_EQ(service_->ChipsForTotal(), 0);
}

TEST_F(UserDataServiceTest, TheTablesPlayerStatisticsPushTheirTotalsIntoTheRecord) {
  service_->SetUserData(UserData::FromWebLogin(Login()));
  // The one user data service fills all three constructor roles, so what the game data service
  // reads and what it writes back are the same record.
  GameDataService game(service_, service_, service_);
  // No table is set, and the player's totals must still get through.
  game.SetGameData(nullptr);
  auto me = std::make_shared<protocol::GameUser>();
  me->Uid = kMe;
  me->ChipsForTotal = 24000;
  me->ChipsForWallet = 23000;
  me->NumberOfGamesPlayed = 42;
  game.Update(*me);
  EXPECT_EQ(service_->ChipsForTotal(), 24000);
  EXPECT_EQ(service_->ChipsForWallet(), 23000);
  EXPECT_EQ(service_->CountTotalGame(), 42);
  // UpdateUserData takes only the logged-in user's record.
  const auto other = ProfileUser(8);
  // Neither another user's record nor a null pointer may change anything: the chips stay at 24000,
  // not the 31000 of ProfileUser.
  service_->UpdateUserData(other.get());
  service_->UpdateUserData(nullptr);
  EXPECT_EQ(service_->ChipsForTotal(), 24000);
  // The temporary shared_ptr lives until the end of this statement, which keeps the raw pointer
  // valid for the call.
  service_->UpdateUserData(ProfileUser(kMe).get());
  EXPECT_EQ(service_->UserData().Level, 5);
}

}  // namespace
}  // namespace kavrik::services::tracking
