// The lobby's traffic with the game server: what it sends for the lobby's buttons, how it shows the
// player's profile and how it answers the server's refusals.
#include <gtest/gtest.h>

#include "game/model/constants.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/table_messages.h"
#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {
namespace {

using app::controllers::DirectoryPage;
using app::controllers::NavigationType;
using net::protocol::JoinSimilarTableResponse;
using net::protocol::JoinTableRequest;
using net::protocol::JoinTableResponse;
using net::protocol::QuickPlayRequest;
using net::protocol::QuickPlayResponse;

using LobbyServerTest = LobbyTest;

// Builds the nested profile and user first, since the fields are written through them. All four
// parameters are integers, so a swapped pair still compiles: the order is uid, level, maximum
// level, chips.
std::shared_ptr<net::protocol::FetchUserProfileResponse> Profile(std::int64_t uid, int level, int maxLevel,
                                                                 std::int64_t chips) {
  auto response = std::make_shared<net::protocol::FetchUserProfileResponse>();
  response->UserProfile = std::make_shared<net::protocol::UserProfile>();
  response->UserProfile->User = std::make_shared<net::protocol::User>();
  auto& user = *response->UserProfile->User;
  user.Uid = uid;
  user.Level = level;
  user.MaxLevel = maxLevel;
  user.ChipsForTotal = chips;
  return response;
}

TEST_F(LobbyServerTest, JoinTableSendsTheTypeAfterTheIndexWithBothFlags) {
  lobby_->OnJoinTable(0, true, false);
  ASSERT_TRUE(WaitForRequest<JoinTableRequest>());
  const auto request = RequestsOf<JoinTableRequest>().front();
  // The index counts from 0 and the type from 1, so index 0 is sent as type 1.
  EXPECT_EQ(request->TableTypeId, 1);
  EXPECT_TRUE(request->AutoBuyIn);
  EXPECT_FALSE(request->BuyInAtMax);
}

TEST_F(LobbyServerTest, OpeningAsksForTheProfileTheChallengeAndTheJackpotInThatOrder) {
  OpenLobby();
  // The jackpot request is the last of the three, so once it has arrived the other two are there
  // to be inspected.
  ASSERT_TRUE(WaitForRequest<net::protocol::JackpotInformationOutputRequest>());
  const auto requests = ServerRequests();
  // Guards the unsigned subtractions below: with two requests, size() - 3 would wrap round to a
  // huge index.
  ASSERT_GE(requests.size(), 3U);
  // Counted from the end, so requests sent before the lobby opened do not shift the positions.
  const auto profile =
      std::dynamic_pointer_cast<net::protocol::FetchUserProfileRequest>(requests[requests.size() - 3]);
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->userId, kMyUid);
  EXPECT_NE(
      std::dynamic_pointer_cast<net::protocol::WelcomeEventFetchUserRequest>(requests[requests.size() - 2]),
      nullptr);
  EXPECT_FALSE(sockets::GameService::Instance().UserInGame());
}

TEST_F(LobbyServerTest, QuickPlayRefusalsOpenTheStoreOrTheMaintenanceNoticeAndAlwaysDropTheOverlay) {
  struct Case {
    int code;
    bool maintenance;
    std::size_t storeOpens;
    int playNowPressed;
  };
  // Code 1 opens the store. Code 5 calls the maintenance notice only while maintenance is on, and
  // code 3 does not call it even then, so the notice needs both the code and the flag.
  for (const Case c :
       {Case{1, false, 1, 0}, Case{5, true, 0, 1}, Case{5, false, 0, 0}, Case{3, true, 0, 0}}) {
    SCOPED_TRACE(c.code);
    store_->opens.clear();
    maintenance_->playNowPressed = 0;
    maintenance_->enabled = c.maintenance;
    // Otherwise the request of the previous case would satisfy the wait below before this press
    // had sent its own.
    server_.ClearReceived();
    lobby_->OnPlayNowButtonPressed();
    ASSERT_TRUE(WaitForRequest<QuickPlayRequest>());
    // The press raises the overlay once, and the refusal has to take that one away whatever its
    // code.
    EXPECT_EQ(overlay_->count, 1);
    Answer(Response<QuickPlayResponse>(c.code));
    ASSERT_TRUE(PumpUntil([&] { return overlay_->count == 0; }));
    // Fatal on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(store_->opens.size(), c.storeOpens);
    if (c.storeOpens == 1) {
      const auto& open = store_->opens.front();
      EXPECT_EQ(open.page, DirectoryPage::PlayNow);
      EXPECT_EQ(open.placement, DirectoryPage::NotEnoughPopup);
      EXPECT_EQ(open.tab, NavigationType::Chips);
      EXPECT_FALSE(open.freeTab);
    }
    EXPECT_EQ(maintenance_->playNowPressed, c.playNowPressed);
  }
  // Four elements of 30, one for each case: each press showed the overlay exactly once with that
  // timeout.
  EXPECT_EQ(overlay_->timeouts, std::vector<int>(4, 30));
}

TEST_F(LobbyServerTest, JoinTableRefusalLogsItsCodeAndOpensTheStoreFromTheLobby) {
  // Raised by hand because no button is pressed. With the count at 0 from the start, the wait
  // below would end before the answer was handled.
  overlay_->Show(30);
  Answer(Response<JoinTableResponse>(1));
  ASSERT_TRUE(PumpUntil([&] { return overlay_->count == 0; }));
  ASSERT_EQ(store_->opens.size(), 1U);
  // The page names where the refusal was met: Lobby here, PlayNow for a refused quick play, with
  // the same placement for both.
  EXPECT_EQ(store_->opens.front().page, DirectoryPage::Lobby);
  EXPECT_EQ(store_->opens.front().placement, DirectoryPage::NotEnoughPopup);
  EXPECT_TRUE(Logged("[LobbyController]:: OnJoinTable response failed! 1"));
}

TEST_F(LobbyServerTest, JoinSimilarTableRefusalsShowLogAndReport) {
  struct Case {
    int code;
    bool topMessage;
    const char* logged;
  };
  // Only code 1 also shows the player a message; codes 4 and 6 are just logged and reported.
  for (const Case c :
       {Case{1, true, "[LobbyController]::OnJoinSimilarTableResponse: INSUFFICIENT_CHIPS"},
        Case{4, false, "[LobbyController]::OnJoinSimilarTableResponse: TABLE_IS_FULL"},
        Case{6, false, "[LobbyController]::OnJoinSimilarTableResponse: CANNOT_LEFT_CURRENT_TABLE"}}) {
    SCOPED_TRACE(c.code);
    top_->messages.clear();
    crash_->notes.clear();
    overlay_->Show(30);
    Answer(Response<JoinSimilarTableResponse>(c.code));
    ASSERT_TRUE(PumpUntil([&] { return overlay_->count == 0; }));
    EXPECT_EQ(top_->messages, c.topMessage ? std::vector<std::string>{"[toppopup_insufficientchipsshort]"}
                                           : std::vector<std::string>{});
    EXPECT_TRUE(Logged(c.logged));
    // The note is the same for all three codes, so the code itself can be read only from the log
    // line.
    EXPECT_EQ(crash_->notes, std::vector<std::string>{"JoinSimilarTable Response Error: JoinSimilarTable"});
  }
}

TEST_F(LobbyServerTest, JoinSimilarTableInMaintenanceCallsTheNoticeWithoutAnErrorLine) {
  maintenance_->enabled = true;
  overlay_->Show(30);
  Answer(Response<JoinSimilarTableResponse>(7));
  ASSERT_TRUE(PumpUntil([&] { return overlay_->count == 0; }));
  EXPECT_EQ(maintenance_->playNowPressed, 1);
  // Matches the prefix alone, so an error line naming any code at all would be counted.
  EXPECT_EQ(LoggedStartingWith("[LobbyController]::OnJoinSimilarTableResponse: "), 0);
}

TEST_F(LobbyServerTest, TheLoggedInPlayersProfileSetsChipsAndLevelAndAnotherPlayersChangesNothing) {
  OpenLobby();
  auto* view = TestLobbyView::last;
  ASSERT_NE(view, nullptr);
  Answer(Profile(kMyUid, 7, 50, 1'500'000));
  ASSERT_TRUE(PumpUntil([&] { return !view->levels.empty(); }));
  EXPECT_EQ(view->levels.back().level, 7);
  // Level 7 of 50 gives 0 and level 50 of 50, further down, gives 1. Nothing between these two is
  // checked here.
  EXPECT_FLOAT_EQ(view->levels.back().progress, 0.0f);
  EXPECT_EQ(view->chips, std::vector<std::int64_t>{1'500'000});
  EXPECT_TRUE(Logged("[LobbyController]::UpdateUserInfo: Chips:=1500000 Level=7 MaxLevel=50"));

  // Sent ahead of the player's own second profile: if it were taken up, its 9 chips would stand
  // between the two expected amounts.
  Answer(Profile(kMyUid + 1, 50, 50, 9));
  Answer(Profile(kMyUid, 50, 50, 2'000'000));
  ASSERT_TRUE(PumpUntil([&] { return view->levels.size() == 2; }));
  // A third update would arrive after the wait has ended, so a few more pumps give it time to
  // show.
  Pump(5);
  EXPECT_FLOAT_EQ(view->levels.back().progress, 1.0f);
  EXPECT_EQ(view->chips, (std::vector<std::int64_t>{1'500'000, 2'000'000}));
}

TEST_F(LobbyServerTest, AProfileBeforeTheLobbyIsOpenIsIgnoredUntilTheNextOne) {
  Answer(Profile(kMyUid, 3, 50, 100));
  // Lets the profile arrive while there is no view yet; otherwise it might be handled only after
  // the opening.
  Pump(10);
  OpenLobby();
  ASSERT_NE(TestLobbyView::last, nullptr);
  // The early profile is not stored and replayed, so a freshly opened lobby shows no level until
  // another profile comes.
  EXPECT_TRUE(TestLobbyView::last->levels.empty());
}

TEST_F(LobbyServerTest, JackpotInformationIsKeptOnlyFromASuccessfulAnswer) {
  // These values are static and outlive a single test, so they are zeroed to make sure that 60 and
  // 4 can come only from the answer.
  game::model::Constants::SetJackpotResetTime(0);
  game::model::Constants::SetNumberOfCheckedUsersToGiveJackpot(0);
  auto info = Response<net::protocol::JackpotInformationOutputResponse>();
  info->jackpotResetTime = 60;
  info->numberOfCheckedUsersToGiveJackpot = 4;
  Answer(info);
  ASSERT_TRUE(PumpUntil([] { return game::model::Constants::JackpotResetTime() == 60; }));
  EXPECT_EQ(game::model::Constants::NumberOfCheckedUsersToGiveJackpot(), 4);

  auto failed = Response<net::protocol::JackpotInformationOutputResponse>(2);
  // A value unlike the stored 60, so a handler that ignored the error code would be caught by the
  // last check.
  failed->jackpotResetTime = 99;
  Answer(failed);
  // The log line is the sign that the refused answer has been handled; checking for 60 before it
  // would pass without proving anything.
  ASSERT_TRUE(PumpUntil(
      [&] { return Logged("[LobbyController]:: jackpotInformationOutputResponse is null or empty ! 2"); }));
  EXPECT_EQ(game::model::Constants::JackpotResetTime(), 60);
}

}  // namespace
}  // namespace kavrik::meta::testing
