// The welcome challenge's widget at a table as the player meets it: signed in with the challenge at
// two of five games, a quick play seats the player; a tap on the table's challenge badge opens its
// tooltip with the record's count and bar, and a progress message of the game server moves them on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "meta/views/lobby_ui_view.h"
#include "meta/views/welcome_challenge_ui_views.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/table_messages.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/views/recorded_round.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::client {
namespace {

namespace protocol = net::protocol;

class WelcomeChallengeAtTheTable : public testing::ClientInTheLobby {
 protected:
  // The player leaves the table by the options menu's exit, as the player does, back to the lobby.
  void LeaveTheTable() {
    const std::size_t asked = Sent<protocol::FetchGameStateRequest>();
    ASSERT_TRUE(TapWhenShown("OptionsButton"));
    ASSERT_TRUE(ServeUntil([&] {
      return Sent<protocol::FetchGameStateRequest>() > asked &&
             testing::OnScreen<views::InGameOptionsUiView>();
    }));
    auto state = std::make_shared<protocol::FetchGameStateResponse>();
    state->CanLeave = true;
    state->IsOnPosition = true;
    game_.Send(net::socket::testing::ResponseFrames({state}));
    ASSERT_TRUE(TapWhenShown("ExitToLobbyButton"));
    ASSERT_TRUE(TapWhenShown("RedButton"));
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::LeaveTableRequest>() == 1; }));
    auto left = std::make_shared<protocol::LeaveTableResponse>();
    left->UserId = testing::kMyUid;
    left->Position = 0;
    game_.Send(net::socket::testing::ResponseFrames({left}));
    ASSERT_TRUE(ServeUntil([] {
      return testing::OnScreen<meta::LobbyUiView>() && !testing::OnScreen<views::BasicGameUiView>();
    })) << "the player is back in the lobby";
    Frames(60);
  }
  static meta::WelcomeChallengeGameUiView* Widget() {
    const auto widgets = testing::Shown<meta::WelcomeChallengeGameUiView>();
    return widgets.empty() ? nullptr : widgets[0];
  }
};

TEST_F(WelcomeChallengeAtTheTable, TheBadgesTooltipShowsTheRecordsProgressAndAProgressMessageMovesIt) {
  SignInToTheLobby();
  SeatAtATable();
  meta::WelcomeChallengeGameUiView* widget = Widget();
  ASSERT_NE(widget, nullptr) << "the challenge's badge is on the table";
  ASSERT_TRUE(TapWhenShown("WeChallengeMain", &widget->GetSceneObject()));
  Frames(40);
  ASSERT_TRUE(widget->IsShowed()) << "the tooltip opened";
  EXPECT_EQ(widget->txtGameCount->Text(), "2/5");
  EXPECT_NEAR(widget->imgProgressBar->FillAmount(), 0.4f, 0.001f);

  auto progress = std::make_shared<protocol::WelcomeEventProgressUpdatedResponse>();
  progress->WelcomeEvent = std::make_shared<protocol::WelcomeEvent>();
  progress->WelcomeEvent->Progress = 3;
  progress->WelcomeEvent->MaxProgress = 5;
  progress->WelcomeEvent->RemainingTime = 70 * testing::kHourMs;
  progress->WelcomeEvent->RewardChips = testing::kChips;
  game_.Send(net::socket::testing::ResponseFrames({progress}));
  // The message crosses the loopback in its own time, and the bar then fills on: wait for both.
  EXPECT_TRUE(ServeUntil([&] {
    return widget->txtGameCount->Text() == "3/5" &&
           std::abs(widget->imgProgressBar->FillAmount() - 0.6f) < 0.001f;
  }));
  EXPECT_EQ(widget->txtGameCount->Text(), "3/5");
  EXPECT_NEAR(widget->imgProgressBar->FillAmount(), 0.6f, 0.001f);
}

}  // namespace
}  // namespace kavrik::client

namespace kavrik::client {
namespace {

// The next table the player sits at shows the record's progress too, not only the first one.
TEST_F(WelcomeChallengeAtTheTable, TheNextTablesBadgeShowsTheRecordsProgressToo) {
  SignInToTheLobby();
  SeatAtATable();
  LeaveTheTable();
  SeatAtATable();
  ASSERT_EQ(Sent<protocol::QuickPlayRequest>(), 2U);
  meta::WelcomeChallengeGameUiView* widget = Widget();
  ASSERT_NE(widget, nullptr) << "the challenge's badge is on the next table";
  ASSERT_TRUE(TapWhenShown("WeChallengeMain", &widget->GetSceneObject()));
  Frames(40);
  ASSERT_TRUE(widget->IsShowed()) << "the tooltip opened";
  EXPECT_EQ(widget->txtGameCount->Text(), "2/5");
  EXPECT_NEAR(widget->imgProgressBar->FillAmount(), 0.4f, 0.001f);
}

}  // namespace
}  // namespace kavrik::client
