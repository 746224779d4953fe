// Another player's profile at a table as the player meets it on the assembled client: a tap on the
// player's seat opens the card, a tap on Game Statistics shows both players' numbers, each row with
// its caption and the values the game server sent, and a tap beside the card closes it; the table's
// own buttons take touches again.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/protocol/profile_messages.h"
#include "tests/client/signed_in_lobby.h"
#include "views/profile/in_game_profile_ui_views.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
namespace protocol = net::protocol;

constexpr std::int64_t kOther = 11;

platform::SceneObject* Child(platform::SceneObject& root, const std::string& name) {
  if (root.Name() == name) return &root;
  const platform::Transform& at = root.GetTransform();
  for (std::size_t i = 0; i < at.ChildCount(); ++i)
    if (platform::SceneObject* found = Child(at.GetChild(i)->GetSceneObject(), name)) return found;
  return nullptr;
}

protocol::GameStatistics Statistics(const std::string& name, std::int64_t wallet, std::int64_t played,
                                    std::int64_t won, std::int64_t tricks) {
  protocol::GameStatistics s;
  s.UserName = name;
  s.UserWallet = wallet;
  s.NumberOfGamesPlayed = played;
  s.NumberOfGamesWon = won;
  s.NumberOfTricksWon = tricks;
  s.NumberOfTrumpThrows = 8;
  s.NumberOfTricksWonByTrump = 5;
  s.LongestWinningStreak = 4;
  s.LongestLosingStreak = 2;
  s.TotalChipsWonWithJackpot = 3'000'000;
  s.NumberOfKavriks = 6;
  return s;
}

class ProfileAtTheTable : public testing::ClientInTheLobby {
 protected:
  void SetUp() override {
    ClientInTheLobby::SetUp();
    auto user = std::make_shared<protocol::User>();
    user->Uid = kOther;
    user->Name = std::string("Player 11");
    user->Level = 3;
    user->AvatarName = std::string("avatar_1");
    auto profile = std::make_shared<protocol::UserProfile>();
    profile->User = user;
    profiles_[kOther] = profile;
  }
  static views::InGameUserProfileUiView* Card() {
    const auto cards = testing::Shown<views::InGameUserProfileUiView>();
    return cards.empty() ? nullptr : cards[0];
  }
  static views::PlayerUiView* SeatOf(std::int64_t uid) {
    for (views::PlayerUiView* seat : testing::Shown<views::PlayerUiView>())
      if (seat->HasUser() && seat->GetUserId() == uid) return seat;
    return nullptr;
  }
  std::size_t ProfileRequestsFor(std::int64_t uid) {
    std::size_t count = 0;
    for (const auto& asked : GameRequests<protocol::FetchUserProfileRequest>()) count += asked->userId == uid;
    return count;
  }
  // Taps the seat's profile button until the card opens. The card opens on a tap once the client
  // holds the player's profile, which the seat asks for as it shows the player; a tap before that
  // answer is read only asks for the profile again, and the player taps once more.
  bool OpenTheCardFrom(views::PlayerUiView& seat, std::int64_t uid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::size_t asked = ProfileRequestsFor(uid);
      if (!TapWhenShown("ProfileButton", &seat.GetSceneObject())) return false;
      if (!ServeUntil([&] { return Card() != nullptr || ProfileRequestsFor(uid) > asked; })) return false;
      if (Card() != nullptr) return true;
    }
    return false;
  }
  // Answers the statistics request for `uid` that came after the first `before` ones.
  bool AnswerStatistics(std::size_t before, std::int64_t uid, const protocol::GameStatistics& statistics) {
    if (!ServeUntil([&] { return Sent<protocol::GameStatisticsRequest>() > before; })) return false;
    const auto asked = GameRequests<protocol::GameStatisticsRequest>()[before];
    EXPECT_EQ(asked->UserId, uid);
    auto answer = std::make_shared<protocol::UserGameStatisticsResponse>();
    answer->gameStatistics = std::make_shared<protocol::GameStatistics>(statistics);
    game_.Send(net::socket::testing::ResponseFrames({answer}));
    return true;
  }
};

TEST_F(ProfileAtTheTable, AnotherPlayersStatisticsReadTheirCaptionsAndATapBesideTheCardFreesTheTable) {
  struct Row {
    const char* caption;
    const char* mine;
    const char* theirs;
  };
  const std::vector<Row> rows = {
      {"Wallet", "$12500", "$777"}, {"Games played", "8", "4"}, {"Win rate", "1 - %12", "3 - %75"},
      {"Tricks won", "31", "9"},    {"Trump calls", "8", "8"},  {"Kavriks", "6", "6"},
  };
  for (const checks::Resolution& resolution : {checks::kResolutions[1], checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    if (!testing::OnScreen<views::BasicGameUiView>()) {
      SignInToTheLobby();
      SeatAtATable();
    }
    views::PlayerUiView* seat = SeatOf(kOther);
    ASSERT_NE(seat, nullptr) << "player 11 sits at the table";
    ASSERT_TRUE(OpenTheCardFrom(*seat, kOther)) << "the card opened";
    Frames(40);
    views::InGameUserProfileUiView* card = Card();
    EXPECT_EQ(card->playerName->Text(), "Player 11");

    const std::size_t before = Sent<protocol::GameStatisticsRequest>();
    ASSERT_TRUE(TapWhenShown("GameStatisticsButton", &card->GetSceneObject()));
    ASSERT_TRUE(AnswerStatistics(before, kOther, Statistics("Player 11", 777, 4, 3, 9)));
    ASSERT_TRUE(AnswerStatistics(before + 1, testing::kMyUid,
                                 Statistics(std::string(testing::kPlayerName), 12'500, 8, 1, 31)));
    platform::SceneObject& compared =
        card->inGameStatisticsUiView->inGameComparedStatisticsUiView->GetSceneObject();
    ASSERT_TRUE(ServeUntil([&] { return compared.ActiveInHierarchy(); })) << "both players' numbers show";
    Frames(40);  // the page settles
    std::map<std::string, std::size_t> captions;
    for (std::size_t i = 0;
         const platform::SceneObject* caption = Child(compared, "Caption" + std::to_string(i)); ++i)
      if (caption->ActiveInHierarchy()) captions[caption->GetComponent<platform::TextLabel>()->Text()] = i;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.caption);
      const auto found = captions.find(row.caption);
      ASSERT_NE(found, captions.end()) << "a row reads the caption";
      const std::string at = std::to_string(found->second);
      EXPECT_EQ(Child(compared, "PlayerValue" + at)->GetComponent<platform::TextLabel>()->Text(), row.mine);
      EXPECT_EQ(Child(compared, "UserValue" + at)->GetComponent<platform::TextLabel>()->Text(), row.theirs);
    }

    // Beside the card, near the screen's right edge: the card closes.
    platform::SceneObject& shade = card->bgCloseButton->GetSceneObject();
    ASSERT_EQ(checks::Tap(shade, checks::ScreenPointOf(shade, {0.97f, 0.5f}), 30), "");
    ASSERT_TRUE(ServeUntil([] { return Card() == nullptr; })) << "the card closed";
    Frames(30);

    // The table takes touches again: its options menu opens.
    const std::size_t asked = Sent<protocol::FetchGameStateRequest>();
    ASSERT_TRUE(TapWhenShown("OptionsButton"));
    ASSERT_TRUE(ServeUntil([&] {
      return Sent<protocol::FetchGameStateRequest>() > asked &&
             testing::OnScreen<views::InGameOptionsUiView>();
    })) << "the table's options opened";
    auto state = std::make_shared<protocol::FetchGameStateResponse>();
    state->CanLeave = true;
    state->IsOnPosition = true;
    game_.Send(net::socket::testing::ResponseFrames({state}));
    Frames(30);
    ASSERT_TRUE(
        TapWhenShown("CloseButton", &testing::Shown<views::InGameOptionsUiView>()[0]->GetSceneObject()));
    ASSERT_TRUE(ServeUntil([] { return !testing::OnScreen<views::InGameOptionsUiView>(); }));
    Frames(30);
  }
}

}  // namespace
}  // namespace kavrik::client
