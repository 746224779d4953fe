// Player: the seat HUD's model. Round result badges, the chips of jackpot wins and high-low plays
// of the seated user (delivered through the game service in registration order), seat user
// changes, and the unregistering at Clear and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/model/player.h"
#include "net/socket/game_service.h"
#include "tests/game/debug_log_capture.h"
#include "tests/game/null_views.h"

namespace kavrik::game::model {
namespace {

using net::protocol::GameUser;
using net::protocol::HighLowBetPlayResponse;
using net::protocol::JackpotWinnerAsADealerOutputResponse;
using net::protocol::JackpotWinnerResponse;
using net::protocol::Record;
using net::protocol::RoundEndResponse;
using net::socket::GameService;
using tables::PlayerGameState;
using testing::DebugLogCapture;
using Journal = std::vector<std::string>;
using LogLevel = DebugLogCapture::LogLevel;

constexpr std::int64_t kMe = 7;
constexpr std::int64_t kOther = 8;

// The enumerator's value is the index, so the strings must stand in the order of the enum. An
// enumerator added there needs its string here too, or the index runs past the array.
const char* Name(PlayerGameState state) {
  static const char* const kNames[] = {"RoundEnd", "Tie", "Kavrik", "Winner", "None"};
  return kNames[static_cast<int>(state)];
}

// A seat HUD that writes every call the Player makes to the journal.
class FakeHud final : public game::testing::NullPlayerUiView {
 public:
  // The journal is held by reference, so it must outlive the HUD and the player that owns the HUD.
  explicit FakeHud(Journal& journal) : journal_(journal) {}

  // The one override that also runs the base version, and it does so before it writes its line.
  // The others replace the base call outright.
  void SetTablePosition(int tablePosition) override {
    NullPlayerUiView::SetTablePosition(tablePosition);
    Write("TablePosition(" + std::to_string(tablePosition) + ")");
  }

  void Clear() override { Write("Clear"); }
  void SetUser(Record<GameUser> user) override { Write("SetUser(" + std::to_string(user->Uid) + ")"); }
  void RemoveUser() override { Write("RemoveUser"); }
  void SetUserChips(std::int64_t chips) override { Write("SetUserChips(" + std::to_string(chips) + ")"); }
  void StartTimer(std::shared_ptr<app::util::Timer>) override { Write("StartTimer"); }
  void EndTimer() override { Write("EndTimer"); }
  void SetTrickCount(int trickCount) override { Write("SetTrickCount(" + std::to_string(trickCount) + ")"); }
  // Kept for GetPlayerTurn and left out of the journal, so a turn change never shows up in an
  // expected list of calls.
  void SetPlayerTurn(const PlayerTurn& playerTurn) override { turn_ = playerTurn; }
  void ResetState() override { Write("ResetState"); }
  // The flag becomes a word in the line: 900 with false is written as "Chips(900,pending)", with
  // true as "Chips(900,update)".
  void SetUpdatedChips(std::int64_t newChips, bool update) override {
    Write("Chips(" + std::to_string(newChips) + (update ? ",update)" : ",pending)"));
  }
  void UpdatePlayerGameState(PlayerGameState state) override {
    Write(std::string("State(") + Name(state) + ")");
  }
  PlayerTurn GetPlayerTurn() const override { return turn_; }
  void SetBlockGifts(bool block, bool animated) override {
    Write(std::string("SetBlockGifts(") + (block ? "on" : "off") + (animated ? ",animated)" : ")"));
  }
  void ResetGiftButton() override { Write("ResetGiftButton"); }
  void EnableGiftButton() override { Write("EnableGiftButton"); }
  void DisableGiftButton() override { Write("DisableGiftButton"); }
  void DiscardEnded() override { Write("DiscardEnded"); }
  void SendGifts(Record<net::protocol::GiftPrint>,
                 const std::vector<std::shared_ptr<IPlayerUiView>>&) override {
    Write("SendGifts");
  }

 private:
  void Write(std::string call) { journal_.push_back(std::move(call)); }

  Journal& journal_;
  PlayerTurn turn_;
};

// The fixed 900 is the amount that the expected "Chips(900,...)" lines carry. Every call makes a
// new object, so two results of User(kMe) share only their Uid, and a test that matches them
// proves a match by id and not by pointer.
Record<GameUser> User(std::int64_t uid, bool waiting = false, bool check = false) {
  auto user = std::make_shared<GameUser>();
  user->Uid = uid;
  user->ChipsInTable = 900;
  user->IsWaitingForNextRoundToJoinGame = waiting;
  user->Check = check;
  return user;
}

// Zero stands for success. The cases that pass 2 or 4 expect the player to ignore the response.
template <typename T>
std::shared_ptr<T> Response(std::int32_t errorCode = 0) {
  auto response = std::make_shared<T>();
  response->ErrorCode = errorCode;
  return response;
}

class PlayerTest : public ::testing::Test {
 protected:
  // The game service is one instance for the whole process, so listeners left by one test would
  // hear the responses of the next. It is renewed before each test and dropped after it, and the
  // connected call has to follow the reset to reach the new instance.
  void SetUp() override {
    GameService::ResetInstance();
    GameService::Instance().OnServiceConnected();
  }
  void TearDown() override { GameService::ResetInstance(); }

  // The journal is emptied after SetUser, so a test sees only the calls that follow the seating. A
  // null user leaves the seat empty. The caller owns the player, and letting it go also ends its
  // listening, which keeps the players of earlier cases out of the journal.
  std::unique_ptr<Player> MakePlayer(Record<GameUser> user) {
    auto player = std::make_unique<Player>(std::make_shared<FakeHud>(journal_));
    if (user) player->SetUser(std::move(user));
    journal_.clear();
    return player;
  }
  // Listeners have run by the time this returns, so the tests read the journal straight after it
  // without waiting.
  static void Receive(const std::shared_ptr<net::protocol::GameResponse>& response) {
    GameService::Instance().OnResponseReceived(response);
  }

  DebugLogCapture log_;
  Journal journal_;
};

TEST_F(PlayerTest, RoundResultFollowsTheWinnersAndThoseWhoTookNoTrick) {
  struct Case {
    std::string name;
    Record<GameUser> seated;
    std::vector<Record<GameUser>> winners;
    std::vector<Record<GameUser>> kavriks;
    std::int32_t errorCode;
    Journal expected;
  };
  // A sole winner gets Winner. With two winners the Check flag decides: both set gives Tie, one
  // missing gives None. A loser gets Kavrik only when his own uid is among the Kavriks. A null
  // entry is not counted, so {nullptr, 7} still has a sole winner. A failed response, a waiting
  // user and an empty seat give no State call at all, which is not the same as State(None).
  const Case cases[] = {
      {"sole winner", User(kMe), {User(kMe)}, {}, 0, {"State(Winner)"}},
      {"two winners who both checked",
       User(kMe),
       {User(kMe, false, true), User(kOther, false, true)},
       {},
       0,
       {"State(Tie)"}},
      {"two winners, one did not check",
       User(kMe),
       {User(kMe, false, true), User(kOther)},
       {},
       0,
       {"State(None)"}},
      {"a loser who took no trick", User(kMe), {User(kOther)}, {User(kMe)}, 0, {"State(Kavrik)"}},
      {"a loser who took a trick", User(kMe), {User(kOther)}, {User(9)}, 0, {"State(None)"}},
      {"a null entry beside the sole winner",
       User(kMe),
       {nullptr, User(kMe)},
       {nullptr},
       0,
       {"State(Winner)"}},
      {"failed response", User(kMe), {User(kMe)}, {}, 4, {}},
      {"user waits for the next round", User(kMe, true), {User(kMe, true)}, {}, 0, {}},
      {"empty seat", nullptr, {User(kMe)}, {}, 0, {}},
  };
  // A new player for each case, with the journal emptied by MakePlayer, so no badge carries over
  // from the case before.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const auto player = MakePlayer(test.seated);
    auto response = Response<RoundEndResponse>(test.errorCode);
    response->Winners = std::make_shared<std::vector<Record<GameUser>>>(test.winners);
    response->Kavriks = std::make_shared<std::vector<Record<GameUser>>>(test.kavriks);
    player->OnRoundEndCommand(response);
    EXPECT_EQ(journal_, test.expected);
  }
  {  // nil lists: nobody won, nobody went Kavrik
    const auto player = MakePlayer(User(kMe));
    player->OnRoundEndCommand(Response<RoundEndResponse>());
    EXPECT_EQ(journal_, Journal{"State(None)"});
  }
  // The temporary player lives until the end of this statement, which is long enough for the call.
  // A null response must end in a log line and not in a read through the pointer.
  MakePlayer(User(kMe))->OnRoundEndCommand(nullptr);
  EXPECT_TRUE(log_.Has("[Player]::OnRoundEndCommand: User is null."));
  EXPECT_TRUE(log_.Has("[Player]::OnRoundEnd: 7"));
}

TEST_F(PlayerTest, JackpotWinsAndHighLowPlaysOfTheSeatedUserSetItsChips) {
  using Make = std::function<std::shared_ptr<net::protocol::GameResponse>()>;
  // Returns a maker and not a response, so the response is built only when its case runs. The
  // winner is captured by value, which keeps the shared user alive until then.
  const auto jackpot = [](const Record<GameUser>& winner, std::int32_t errorCode = 0) -> Make {
    return [winner, errorCode] {
      auto response = Response<JackpotWinnerResponse>(errorCode);
      response->GameUser = winner;
      return response;
    };
  };
  const auto dealerJackpot = [](const Record<GameUser>& winner) -> Make {
    return [winner] {
      auto response = Response<JackpotWinnerAsADealerOutputResponse>();
      response->GameUser = winner;
      return response;
    };
  };
  const auto highLow = [](const Record<GameUser>& player, std::int32_t errorCode = 0) -> Make {
    return [player, errorCode] {
      auto response = Response<HighLowBetPlayResponse>(errorCode);
      response->User = player;
      return response;
    };
  };
  struct Case {
    std::string name;
    Record<GameUser> seated;
    Make response;
    Journal expected;
  };
  // Jackpots pass update as false and a high-low play passes it as true. The kinds also differ for
  // a seated user who waits for the next round: his jackpot is ignored, his high-low play still
  // sets the chips. Another uid, an error code, an empty seat or a response without its user
  // changes nothing.
  const Case cases[] = {
      {"jackpot winner", User(kMe), jackpot(User(kMe)), {"Chips(900,pending)"}},
      {"jackpot winner as a dealer", User(kMe), dealerJackpot(User(kMe)), {"Chips(900,pending)"}},
      {"high-low play", User(kMe), highLow(User(kMe)), {"Chips(900,update)"}},
      {"another user's jackpot", User(kMe), jackpot(User(kOther)), {}},
      {"another user's high-low play", User(kMe), highLow(User(kOther)), {}},
      {"jackpot while waiting for the next round", User(kMe, true), jackpot(User(kMe)), {}},
      {"high-low while waiting for the next round",
       User(kMe, true),
       highLow(User(kMe)),
       {"Chips(900,update)"}},
      {"failed jackpot", User(kMe), jackpot(User(kMe), 2), {}},
      {"failed high-low play", User(kMe), highLow(User(kMe), 2), {}},
      {"jackpot on an empty seat", nullptr, jackpot(User(kMe)), {}},
      {"jackpot without its user", User(kMe), jackpot(nullptr), {}},
      {"high-low play without its user", User(kMe), highLow(nullptr), {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The player must exist before the response is sent, because it hears of it only through its
    // own registration with the service. Nothing here calls a handler directly.
    const auto player = MakePlayer(test.seated);
    Receive(test.response());
    EXPECT_EQ(journal_, test.expected);
  }
  // Both errors come from the last two cases, where the response succeeded but carries no user.
  EXPECT_TRUE(
      log_.HasAt(LogLevel::Error, "[Player]::UpdateJackpotWinner: JackpotWinnerResponse has no GameUser."));
  EXPECT_TRUE(log_.HasAt(LogLevel::Error, "[Player]::OnHighLowBetPlay: HighLowBetPlayResponse has no User."));
}

TEST_F(PlayerTest, ListensAfterEarlierListenersUntilClearedOrDestroyed) {
  // The marks write to the fixture's journal through this. They stay registered until TearDown
  // resets the service, which happens while the fixture still exists.
  const auto mark = [this](const char* text) {
    return [this, text](const std::shared_ptr<JackpotWinnerResponse>&) { journal_.push_back(text); };
  };
  GameService::Instance().RegisterForResponse<JackpotWinnerResponse>(mark("before"));
  auto player = MakePlayer(User(kMe));
  GameService::Instance().RegisterForResponse<JackpotWinnerResponse>(mark("after"));
  const auto win = [] {
    auto response = Response<JackpotWinnerResponse>();
    response->GameUser = User(kMe);
    return response;
  };
  // The player was registered between the two marks, so its line must stand between theirs.
  Receive(win());
  EXPECT_EQ(journal_, (Journal{"before", "Chips(900,pending)", "after"}));

  journal_.clear();
  // The player object lives on after Clear and only its listening ends. The "Clear" line is the
  // HUD's own call, and the win that follows reaches just the two marks.
  player->Clear();
  Receive(win());
  EXPECT_EQ(journal_, (Journal{"Clear", "before", "after"}));

  // A player dropped without Clear is never reached again (no call into freed memory).
  auto dropped = MakePlayer(User(kMe));
  // The journal is emptied after the destruction, so whatever the destructor may write is not
  // counted. The first player is still alive here but cleared, so it adds no line either.
  dropped.reset();
  journal_.clear();
  Receive(win());
  EXPECT_EQ(journal_, (Journal{"before", "after"}));
}

TEST_F(PlayerTest, SeatUserChangesReachTheHud) {
  const auto player = MakePlayer(nullptr);
  // On an empty seat the request stops at a warning and the HUD hears nothing.
  player->UpdateBlocker(true);
  EXPECT_EQ(journal_, Journal{});
  EXPECT_TRUE(log_.HasAt(LogLevel::Warn, "[Player]::UpdateBlocker: User is null."));

  const auto user = User(kMe);
  player->SetTablePosition(3);
  player->SetUser(user);
  // A null user does not empty the seat: the call is refused with an error and user 7 stays.
  // RemoveUser is the way to empty it.
  player->SetUser(nullptr);
  EXPECT_EQ(player->User(), user);
  EXPECT_TRUE(log_.HasAt(LogLevel::Error, "[Player]::User: User is null; the seat keeps its user."));
  player->UpdateBlocker(true);
  // The player holds the same user object as the test, so the flag it sets can be read here.
  EXPECT_TRUE(user->BlockGifts);
  player->RemoveUser();
  EXPECT_EQ(player->User(), nullptr);
  // One list for the whole sequence, so it also proves that the refused SetUser(nullptr) made no
  // HUD call.
  EXPECT_EQ(journal_,
            (Journal{"TablePosition(3)", "SetUser(7)", "SetBlockGifts(on,animated)", "RemoveUser"}));
  EXPECT_TRUE(log_.Has("[Player]:: 7 is removed."));
}

// All four arguments are plain integers, so a swapped pair would still compile. The values 3, 1, 5
// and 2 all differ, so a swap shows up in at least two of the checks.
TEST(PlayerTurnTest, CreationTakesThePlayingUserCountBeforeTheDiscardTurn) {
  const PlayerTurn turn(3, 1, 5, 2);
  EXPECT_EQ(turn.DealerPosition, 3);
  EXPECT_EQ(turn.Turn, 1);
  EXPECT_EQ(turn.PlayingUserCount, 5);
  EXPECT_EQ(turn.DiscardTurn, 2);
}

}  // namespace
}  // namespace kavrik::game::model
