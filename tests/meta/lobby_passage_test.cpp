// The passages between the lobby and a table under the transition covers, on the headless engine:
// the order of covers, lobby and table, the game service held while a table is built, and the
// stalls that must end on the lobby.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/protocol/table_messages.h"
#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {
namespace {

using game::model::LeaveTableReason;

class LobbyPassageTest : public LobbyTest {
 protected:
  // From the lobby into a table: the join answer, the cover, the build, the game.
  std::shared_ptr<FakeGame> EnterTable() {
    Answer(Response<net::protocol::JoinTableResponse>());
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void. On a
    // timeout the failure is recorded and the helper goes on.
    EXPECT_TRUE(PumpUntil([&] { return factory_->Waiting(); }));
    // The fake factory holds the build until the test calls Build or Fail, which lets a test look
    // at the state in between.
    auto game = factory_->Build();
    Pump(5);
    return game;
  }
};

TEST_F(LobbyPassageTest, AJoinedTableOpensUnderTheImageCoverWithTheServiceHeldUntilItExists) {
  OpenLobby();
  // Drops what opening the lobby wrote, so the comparison below starts at the join answer.
  journal_.clear();
  Answer(Response<net::protocol::JoinTableResponse>());
  ASSERT_TRUE(PumpUntil([&] { return factory_->Waiting(); }));
  // Checked while the build is still pending, the only stretch in which the service is expected to
  // be held.
  EXPECT_TRUE(sockets::GameService::Instance().IsPaused());
  EXPECT_EQ(funnel_->asked, std::vector<std::string>{"game"});
  factory_->Build();
  Pump(5);
  EXPECT_FALSE(sockets::GameService::Instance().IsPaused());
  // The lobby is hidden after the table exists and before the cover closes, so the swap happens
  // entirely under the cover.
  EXPECT_EQ(journal_, (Journal{"image cover opens", "table build starts", "table built", "lobby hidden",
                               "image cover closes"}));
  EXPECT_NE(lobby_->GameController(), nullptr);
  EXPECT_FALSE(lobby_->IsActive());
}

TEST_F(LobbyPassageTest, AFirstTimePlayerGetsThePracticeTable) {
  OpenLobby();
  auto join = Response<net::protocol::JoinTableResponse>();
  // This flag alone turns the request to the funnel from "game", as in the test above, into
  // "practice". The table need not be built to see it.
  join->IsFirstTimeUser = true;
  Answer(join);
  ASSERT_TRUE(PumpUntil([&] { return factory_->Waiting(); }));
  EXPECT_EQ(funnel_->asked, std::vector<std::string>{"practice"});
}

TEST_F(LobbyPassageTest, LeavingForTheLobbyUsesTheImageCoverFromATableAndTheTileFromTheTutorial) {
  // Both rounds enter the same ordinary table and differ only in the reason given to ExitGame, so
  // the cover follows from the reason and not from the kind of table being left.
  for (const auto& [reason, kind] : {std::pair{LeaveTableReason::GameToLobby, std::string("image")},
                                     std::pair{LeaveTableReason::TutorialToLobby, std::string("tile")}}) {
    SCOPED_TRACE(kind);
    OpenLobby();
    auto game = EnterTable();
    ASSERT_TRUE(game->active);
    journal_.clear();
    bool completed = false;
    lobby_->ExitGame(
        [&] {
          // Noting the callback in the same journal fixes its place after the cover has closed,
          // which the flag alone could not show.
          Note("onCompleted");
          completed = true;
        },
        reason);
    ASSERT_TRUE(PumpUntil([&] { return completed; }));
    // The lobby is shown before the game closes, so there is a screen beneath the cover at each
    // point of the exit.
    EXPECT_EQ(journal_, (Journal{kind + " cover opens", "lobby shown", "game closed", kind + " cover closes",
                                 "onCompleted"}));
    EXPECT_EQ(lobby_->GameController(), nullptr);
    EXPECT_TRUE(lobby_->IsActive());
    EXPECT_EQ(lobby_->LastLeaveTableReason(), reason);
  }
}

TEST_F(LobbyPassageTest, ATableChangeKeepsTheTileCoverUpUntilTheNextTableExists) {
  OpenLobby();
  EnterTable();
  journal_.clear();
  bool completed = false;
  lobby_->ExitGame([&] { completed = true; }, LeaveTableReason::NewSimilarTable);
  ASSERT_TRUE(PumpUntil([&] { return completed; }));
  // Unlike an exit to the lobby, completion is reported with the cover still up, and the journal
  // has neither "lobby shown" nor "tile cover closes".
  EXPECT_EQ(journal_, (Journal{"tile cover opens", "game closed"}));
  // Kept in a local so that the same cover can still be asked about after the next table has
  // opened.
  const auto chain = lobby_->ChainTransition();
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(chain->IsActive());

  journal_.clear();
  Answer(Response<net::protocol::JoinTableResponse>());
  ASSERT_TRUE(PumpUntil([&] { return factory_->Waiting(); }));
  // Extra pumps while the build is pending give a cover that closes too early the time to show it.
  Pump(5);
  EXPECT_TRUE(chain->IsActive()) << "the cover stays while the next table is built";
  factory_->Build();
  Pump(5);
  EXPECT_FALSE(chain->IsActive());
  // The tile cover already up serves the second passage too, so no second cover opens.
  EXPECT_EQ(journal_, (Journal{"table build starts", "table built", "tile cover closes"}))
      << "no image cover and no lobby between two tables";
}

TEST_F(LobbyPassageTest, AnswersHeldWhileTheTableIsBuiltArriveInOrderOnceItExists) {
  OpenLobby();
  Answer(Response<net::protocol::JoinTableResponse>());
  ASSERT_TRUE(PumpUntil([&] { return factory_->Waiting(); }));
  std::vector<int> arrived;
  auto& service = sockets::GameService::Instance();
  const auto key = service.RegisterForResponse<net::protocol::QuickPlayResponse>(
      [&](const std::shared_ptr<net::protocol::QuickPlayResponse>& r) { arrived.push_back(r->ErrorCode); });
  // The error codes serve only as labels that tell the three answers apart when their order is
  // checked.
  for (int code : {11, 12, 13}) Answer(Response<net::protocol::QuickPlayResponse>(code));
  // Long enough for an answer that slipped past the hold to arrive before the check that none did.
  Pump(20);
  EXPECT_TRUE(arrived.empty());
  factory_->Build();
  ASSERT_TRUE(PumpUntil([&] { return arrived.size() == 3; }));
  EXPECT_EQ(arrived, (std::vector<int>{11, 12, 13}));
  service.UnregisterForResponse<net::protocol::QuickPlayResponse>(key);
}

TEST_F(LobbyPassageTest, AFailedTableBuildResumesTheServiceAndReturnsToTheLobbyWithOneError) {
  OpenLobby();
  Answer(Response<net::protocol::JoinTableResponse>());
  ASSERT_TRUE(PumpUntil([&] { return factory_->Waiting(); }));
  factory_->Fail();
  Pump(5);
  // A service left paused would go on holding back every later answer, so the failure path has to
  // resume it just as a finished build does.
  EXPECT_FALSE(sockets::GameService::Instance().IsPaused());
  EXPECT_TRUE(lobby_->IsActive());
  // Only the final entry is checked, so the order of the steps before it is left open.
  EXPECT_EQ(journal_.back(), "image cover closes");
  EXPECT_EQ(LoggedStartingWith("[LobbyController]::OnOpenGameCommand: the table could not be built"), 1);
}

TEST_F(LobbyPassageTest, AFailedBuildBetweenTwoTablesOpensTheLobbyAndLiftsTheChainCover) {
  OpenLobby();
  EnterTable();
  // An empty callback is passed, so ExitGame has to cope with having nobody to tell.
  lobby_->ExitGame({}, LeaveTableReason::NewSimilarTable);
  Pump(5);
  const auto chain = lobby_->ChainTransition();
  Answer(Response<net::protocol::JoinTableResponse>());
  ASSERT_TRUE(PumpUntil([&] { return factory_->Waiting(); }));
  factory_->Fail();
  ASSERT_TRUE(PumpUntil([&] { return !chain->IsActive(); }));
  EXPECT_TRUE(lobby_->IsActive());
  // The exit set NewSimilarTable; falling back to the lobby replaces it with GameToLobby, so the
  // lobby no longer counts as being between two tables.
  EXPECT_EQ(lobby_->LastLeaveTableReason(), LeaveTableReason::GameToLobby);
  EXPECT_FALSE(sockets::GameService::Instance().IsPaused());
}

TEST_F(LobbyPassageTest, ARefusedFollowUpBetweenTwoTablesEndsOnTheLobby) {
  struct Case {
    const char* name;
    std::shared_ptr<net::protocol::GameResponse> refusal;
  };
  // Each of the three answers that can follow an exit is refused in turn, through the shared base
  // type, and all must end the same way.
  for (const Case& c : {Case{"quick play", Response<net::protocol::QuickPlayResponse>(3)},
                        Case{"join", Response<net::protocol::JoinTableResponse>(4)},
                        Case{"join similar", Response<net::protocol::JoinSimilarTableResponse>(4)}}) {
    SCOPED_TRACE(c.name);
    OpenLobby();
    EnterTable();
    lobby_->ExitGame({}, LeaveTableReason::NewSimilarTable);
    Pump(5);
    const auto chain = lobby_->ChainTransition();
    // Together with the next line this proves that the test really stands between two tables;
    // otherwise the wait below could succeed without the refusal doing anything.
    ASSERT_TRUE(chain->IsActive());
    ASSERT_FALSE(lobby_->IsActive());
    Answer(c.refusal);
    // Waits for both, since a lifted cover without a loaded view would leave the player with
    // nothing to use.
    ASSERT_TRUE(PumpUntil([&] { return !chain->IsActive() && lobby_->ViewLoaded(); }));
    EXPECT_EQ(lobby_->LastLeaveTableReason(), LeaveTableReason::GameToLobby);
  }
}

TEST_F(LobbyPassageTest, ASuccessfulTableChangeReopensTheLobbyAndLiftsTheChainCover) {
  OpenLobby();
  EnterTable();
  lobby_->ExitGame({}, LeaveTableReason::NewSimilarTable);
  Pump(5);
  const auto chain = lobby_->ChainTransition();
  // No button is pressed here, so the overlay is raised by hand; the answer must bring its count
  // from 1 back to 0.
  overlay_->Show(30);
  Answer(Response<net::protocol::JoinSimilarTableResponse>());
  // In contrast to JoinTableResponse, which starts a table build under the chain cover, this
  // answer leads back to the lobby, so the factory is not waited for.
  ASSERT_TRUE(PumpUntil([&] { return !chain->IsActive(); }));
  EXPECT_TRUE(lobby_->IsActive());
  EXPECT_EQ(overlay_->count, 0);
  EXPECT_EQ(lobby_->LastLeaveTableReason(), LeaveTableReason::GameToLobby);
}

TEST_F(LobbyPassageTest, TheTutorialOpensUnderATileCoverAndItsCallbackRunsOnceCovered) {
  OpenLobby();
  journal_.clear();
  lobby_->OnHowToPlayButtonPressed([] { Note("covered"); });
  ASSERT_TRUE(PumpUntil([&] { return factory_->Waiting(); }));
  EXPECT_EQ(funnel_->asked, std::vector<std::string>{"tutorial"});
  auto tutorial = factory_->Build();
  Pump(5);
  // "covered" comes after the cover opens and before the build starts, so the callback can change
  // the screen unseen.
  EXPECT_EQ(journal_, (Journal{"tile cover opens", "covered", "table build starts", "table built",
                               "lobby hidden", "tile cover closes"}));
  EXPECT_EQ(overlay_->count, 0);
  // The tutorial holds its listener weakly, and that listener is this very lobby.
  EXPECT_EQ(tutorial->listener.lock(), lobby_);
  EXPECT_TRUE(Logged("[LobbyController]::OnHowToPlayButtonPressed: Created Tutorial"));
}

TEST_F(LobbyPassageTest, TheSignInsDirectPracticeGameOpensUnderItsChainCoverWithoutTheLobby) {
  auto cover = app::controllers::ControllerFactory::Instance()->CreateImageTransitionController();
  bool covered = false;
  cover->Open([&] { covered = true; });
  // The cover must be fully up before it is handed over, and the journal is cleared only
  // afterwards, so its opening does not appear in the comparison below.
  ASSERT_TRUE(PumpUntil([&] { return covered; }));
  lobby_->SetChainTransition(cover);
  lobby_->SetLeaveTableReason(LeaveTableReason::NewSimilarTable);
  journal_.clear();
  bool opened = false;
  lobby_->OpenGame(true, [&] { opened = true; });
  ASSERT_TRUE(PumpUntil([&] { return factory_->Waiting(); }));
  factory_->Build();
  Pump(5);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(cover->IsActive());
  // OpenLobby is never called here, so there is no "lobby hidden", and the cover handed over is
  // the one that closes.
  EXPECT_EQ(journal_, (Journal{"table build starts", "table built", "image cover closes"}));
  EXPECT_TRUE(Logged("[LobbyController]::OnOpenGameCommand: LeaveTableReason=NewSimilarTable"));
}

}  // namespace
}  // namespace kavrik::meta::testing
