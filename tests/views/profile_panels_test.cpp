// The in-game profile card, its level panel and its statistics panel, loaded by the profile
// controller that the game controller factory builds as the running client registers it, through
// the UI view factory from their prefab, with the real game service on a loopback game server:
// names and statistics as typed, the statistics texts, the level bar, the next-level slot and the
// claim's timing, the card sliding out when its player stands up; and the software renderer's
// picture of the card with its statistics. The level-reward slots are recording stand-ins.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "game/controllers/game_controller_factory.h"
#include "game/controllers/table_controller_registration.h"
#include "game/model/game_services.h"
#include "game_texts.h"
#include "jpeg_capture.h"
#include "loopback_panels_test.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "screen_walk.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"
#include "views/profile/in_game_profile_ui_views.h"
#include "views/profile/profile_assets.h"

namespace kavrik::views::testing {
namespace {

using app::controllers::Controller;
using app::testing::LogLevel;
using Bytes = std::vector<std::uint8_t>;
namespace protocol = net::protocol;
using net::socket::testing::RequestFrame;

constexpr std::int64_t kMe = kLoopbackPanelsMe;
// The statistics request carries the uid in a single byte, so the ids used in these tests have to
// stay below 256. 42 survives the cast in AskStatistics unchanged, where 300 would be sent as 44
// and the comparison would fail.
constexpr std::int64_t kOther = 42;
const char* const kMarkupName = "<b>x</b>";

// A level-reward slot that keeps what the level panel set on it.
class RecordingSlot final : public platform::Component, public game::tables::ILevelRewardUiView {
 public:
  platform::SceneObject& SlotObject() override { return GetSceneObject(); }
  void SetLevelText(const std::string& text) override { level = text; }
  void SetLevelRankText(const std::string& text) override { rank = text; }
  void SetLevelChipsText(std::int64_t value) override { chips = value; }
  void SetLevelTicketsText(int value) override { tickets = value; }
  std::string GetLevelToParse() const override { return level; }
  std::string GetLevelRankText() const override { return rank; }
  // Activity is tied to the icon: SetLevelIcon turns the flag on and SetEmptyIcon turns it off, so
  // `enabled` tells the tests whether the panel treated this slot's reward as reached.
  bool GetActive() const override { return enabled; }
  void SetLevelIcon() override { enabled = true; }
  void SetEmptyIcon() override { enabled = false; }
  // The open panel and the offered claim are kept in separate flags, because the level panel sets
  // them through separate calls and a test may need to tell one from the other.
  void OpenRewardPanelFromStart() override { rewardPanelOpen = true; }
  void CloseRewardPanel() override { rewardPanelOpen = false; }
  void EnableRewardPanel() override { claimShown = true; }
  void DisableRewardPanel() override { claimShown = false; }
  // The full scale is set at once and the duration is ignored, so a slot needs no frames of its
  // own to finish opening.
  void OpenAnimation(float) override { GetSceneObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f}); }
  void SetOpenedPosition() override {}
  std::shared_ptr<const platform::Sprite> IconSprite() const override { return nullptr; }
  std::shared_ptr<const platform::Sprite> IconHolderSprite() const override { return nullptr; }
  void SetIconSprites(std::shared_ptr<const platform::Sprite>,
                      std::shared_ptr<const platform::Sprite>) override {}
  void SetIconsColor(platform::Color color) override { iconAlpha = color.a; }

  // The starting values are ones the panel would not write in these tests. "?" and -1 therefore
  // mean never set, which differs from an empty text or a zero; the hidden-slot test relies on
  // this to prove that later slots were left alone.
  std::string level = "?";
  std::string rank = "?";
  std::int64_t chips = -1;
  int tickets = -1;
  bool enabled = false;
  bool rewardPanelOpen = false;
  bool claimShown = false;
  float iconAlpha = 1.0f;
};

// The in-line loader: keeps its time-out and runs it when told.
class TimedLoading final : public app::controllers::IInLineLoading {
 public:
  void SetParent(platform::RectTransform&) override {}
  void Show(int timeoutSeconds, std::function<void()> onTimeOut) override {
    timeout = timeoutSeconds;
    expire = std::move(onTimeOut);
  }
  // Dropping the callback makes a later Expire do nothing, as a time-out must once its loader is
  // hidden.
  void Hide() override { expire = nullptr; }
  void Expire() {
    // The callback is moved into a local before it runs, so a Hide or Show made from inside it
    // replaces `expire` without destroying the function being executed. An empty callback is
    // skipped.
    if (auto run = std::move(expire)) run();
  }
  int timeout = 0;
  std::function<void()> expire;
};

// The cast succeeds because SetUp installs a builder that adds a RecordingSlot to each slot. With
// another builder it would return null, and the tests dereference the result directly.
RecordingSlot* Slot(game::tables::ILevelRewardUiView* slot) { return dynamic_cast<RecordingSlot*>(slot); }

std::shared_ptr<protocol::FetchUserProfileResponse> Profile(std::int64_t uid, const std::string& name,
                                                            int level) {
  auto response = std::make_shared<protocol::FetchUserProfileResponse>();
  response->UserProfile = std::make_shared<protocol::UserProfile>();
  response->UserProfile->User = std::make_shared<protocol::User>();
  response->UserProfile->User->Uid = uid;
  response->UserProfile->User->Name = name;
  response->UserProfile->User->Level = level;
  response->UserProfile->User->AvatarName = "avatar_1";
  return response;
}

// The four counts are parameters because the percentage texts are derived from them. The rest is
// fixed so that tests can expect literal texts: wallet "$12500", jackpot "$3000000", streaks
// "4/2". Fields not set here keep their defaults, and the tests that show them expect "0".
protocol::GameStatistics Numbers(const std::string& name, std::int64_t played, std::int64_t won,
                                 std::int64_t trumpThrows, std::int64_t wonByTrump) {
  protocol::GameStatistics s;
  s.UserName = name;
  s.NumberOfGamesPlayed = played;
  s.NumberOfGamesWon = won;
  s.NumberOfTrumpThrows = trumpThrows;
  s.NumberOfTricksWonByTrump = wonByTrump;
  s.LongestWinningStreak = 4;
  s.LongestLosingStreak = 2;
  s.UserWallet = 12'500;
  s.TotalChipsWonWithJackpot = 3'000'000;
  s.NumberOfKavriks = 6;
  return s;
}

std::shared_ptr<protocol::UserGameStatisticsResponse> StatisticsAnswer(const protocol::GameStatistics& s) {
  auto response = std::make_shared<protocol::UserGameStatisticsResponse>();
  response->gameStatistics = std::make_shared<protocol::GameStatistics>(s);
  return response;
}

// Chips and tickets follow from the reward's level, so a slot's content reveals which reward it
// was given: level 6 brings 6000 chips and 6 tickets. An empty `rewardLevels` yields a present but
// empty list, not a null one.
std::shared_ptr<protocol::UserLevelInfoResponse> LevelInfo(int level, const std::vector<int>& rewardLevels,
                                                           std::int32_t neededExperience = 120) {
  auto response = std::make_shared<protocol::UserLevelInfoResponse>();
  response->CurrentLevel = level;
  response->NeededExperienceToLevelUp = neededExperience;
  std::vector<protocol::Record<protocol::RewardPrint>> rewards;
  for (int rewardLevel : rewardLevels) {
    auto reward = std::make_shared<protocol::RewardPrint>();
    reward->Level = rewardLevel;
    reward->Chips = std::int64_t{1'000} * rewardLevel;
    reward->Tickets = rewardLevel;
    rewards.push_back(reward);
  }
  response->LevelRewards =
      std::make_shared<std::vector<protocol::Record<protocol::RewardPrint>>>(std::move(rewards));
  return response;
}

// This frame carries no argument, so one constant serves both the request made while my profile is
// cached and the one made by the level button.
const Bytes kLevelInfo = RequestFrame("1052", {0x90});
Bytes AskStatistics(std::int64_t uid) { return RequestFrame("3010", {0x91, static_cast<std::uint8_t>(uid)}); }
// The claim names the reward's own level, not the player's. With rewards 6 to 9 at player level 7,
// the first claim is therefore expected as Claim(6).
Bytes Claim(int level) { return RequestFrame("1044", {0x91, static_cast<std::uint8_t>(level)}); }

class ProfilePanelsTest : public LoopbackPanelsTest {
 protected:
  void SetUp() override {
    // The builder has to be in place before any card is opened, since the slots are made through
    // it. TearDown clears it again because it is set outside the fixture and would otherwise reach
    // later tests.
    SetLevelRewardSlotBuilder([](platform::SceneObject& slot) { return slot.AddComponent<RecordingSlot>(); });
    LoopbackPanelsTest::SetUp();
    texts_.emplace();
    profile_ = game::controllers::GameControllerFactory::CreateInGameUserProfileController();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `profile_`
    // without checking it again.
    ASSERT_NE(profile_, nullptr);
  }
  void TearDown() override {
    // The controller is released first, while the base fixture's environment, the slot builder and
    // the texts still exist.
    profile_.reset();
    SetLevelRewardSlotBuilder({});
    LoopbackPanelsTest::TearDown();
    texts_.reset();
  }

  // Casting to a reference throws std::bad_cast if the factory's object is not a Controller, so a
  // wrong type fails the test instead of passing a null along.
  Controller& ProfileController() const { return dynamic_cast<Controller&>(*profile_); }
  // Null means that no card is open. The view goes away when the closing slide ends, so pointers
  // taken before a close must not be used after it; tests call this again instead.
  InGameUserProfileUiView* Card() const {
    return dynamic_cast<InGameUserProfileUiView*>(ProfileController().UiView());
  }

  // Caches me (answering my level request with `myLevel`) and the other player, then opens the
  // card on `uid` and lets its slide end.
  InGameUserProfileUiView* OpenCard(std::int64_t uid, const std::string& otherName = kMarkupName,
                                    const std::vector<int>& myRewards = {6, 7, 8, 9},
                                    const std::string& myName = "Me") {
    // The order matters. My own profile makes the client ask for my level, and that request is
    // read and answered here, before the card opens. Left unread, it would be taken for the first
    // request of whatever the test does next.
    ServerSends(*Profile(kMe, myName, 7));
    EXPECT_EQ(Sent(kLevelInfo.size()), kLevelInfo);
    ServerSends(*LevelInfo(7, myRewards));
    ServerSends(*Profile(kOther, otherName, 3));
    profile_->SetUserProfileId(uid, {});
    profile_->Open({});
    // Thirty frames are half a second of client time, enough for the slide to finish, so callers
    // can compare the position with the opened one.
    Frames(30);
    return Card();
  }
  // Presses the statistics button and answers each request with `statistics`, in order.
  void ShowStatistics(InGameUserProfileUiView& card, const std::vector<protocol::GameStatistics>& statistics,
                      const std::vector<std::int64_t>& asked) {
    // Entry i of `asked` is the uid expected in request i, and entry i of `statistics` is its
    // answer, so `asked` must be at least as long. On another player's card the order is that
    // player first, then me. Reading exactly one frame's length per step ties a mismatch to the
    // request that caused it.
    card.OnGameStaticsButtonPressed();
    for (std::size_t i = 0; i < statistics.size(); ++i) {
      EXPECT_EQ(Sent(AskStatistics(asked[i]).size()), AskStatistics(asked[i]));
      ServerSends(*StatisticsAnswer(statistics[i]));
    }
    Frames(30);
  }
  // Presses the level button and answers its request.
  InGameUserLevelUiView* ShowLevel(InGameUserProfileUiView& card, int level, const std::vector<int>& rewards,
                                   std::int32_t neededExperience = 120) {
    // Each press is expected to send a fresh level request, so a test may call this twice on one
    // card to move from one level to another. The answer replaces the values given when the card
    // was opened.
    card.OnUserLevelButtonPressed();
    EXPECT_EQ(Sent(kLevelInfo.size()), kLevelInfo);
    ServerSends(*LevelInfo(level, rewards, neededExperience));
    // At sixty frames a second, seventy frames outlast the bar's one-second fill. With fewer,
    // FillAmount would be read halfway through the animation.
    Frames(70);  // the bar's second
    return card.inGameUserLevelUiView;
  }

  std::shared_ptr<game::controllers::IInGameUserProfileController> profile_;
  std::optional<GameTexts> texts_;
};

// --- The card --------------------------------------------------------------------------------------

TEST_F(ProfilePanelsTest, TheCardShowsTheNameAsTypedAndTheLevelAndSlidesIn) {
  InGameUserProfileUiView* card = OpenCard(kOther);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->playerName->Text(), kMarkupName) << "a name is never read as markup";
  EXPECT_EQ(card->playerLevelText->Text(), "LEVEL : 3");
  EXPECT_FALSE(card->levelButton->ActiveSelf()) << "another player's card";
  EXPECT_FALSE(card->reportAbuseButton->ActiveSelf());
  EXPECT_FALSE(card->customizationButton->ActiveSelf());
  EXPECT_EQ(card->buddiesButtonIconImage->GetSprite(), card->removeBuddiesButtonSprite);
  // The positions are compared exactly, so the slide has to end on the opened position itself and
  // not merely near it.
  EXPECT_EQ(card->slide.holderRectTransform->AnchoredPosition().x, card->slide.openedPosition_.x);
  EXPECT_FALSE(log_->Has(LogLevel::Error, "CreateInGameUserProfileController"));

  // Closing takes frames too: the view disappears after the slide out. Only then is the card
  // opened for the other uid, this time without server traffic, because both profiles are already
  // cached.
  profile_->Close({});
  Frames(30);
  ASSERT_EQ(Card(), nullptr);
  profile_->SetUserProfileId(kMe, {});
  profile_->Open({});
  Frames(30);
  card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->playerLevelText->Text(), "LEVEL : 7");
  EXPECT_TRUE(card->levelButton->ActiveSelf()) << "the own card";
  EXPECT_EQ(card->likesButtonIconImage->GetSprite(), card->likeButtonSprite);
}

TEST_F(ProfilePanelsTest, AnotherPlayerStandingUpSlidesTheOpenCardOut) {
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  // The open card is mine while the player standing up is kOther, so this checks that the card
  // closes even when it does not show the player who left.
  protocol::StandFromPositionResponse stand;
  stand.GameUser = std::make_shared<protocol::GameUser>();
  stand.GameUser->Uid = kOther;
  ServerSends(stand);
  // Five frames are about a twelfth of a second, which is within the slide: the card must still
  // exist but already be left of its opened position. The null check has to come before the
  // position is read, since `card` is valid only while the view lives.
  Frames(5);
  ASSERT_NE(Card(), nullptr) << "still sliding";
  EXPECT_LT(card->slide.holderRectTransform->AnchoredPosition().x, card->slide.openedPosition_.x);
  Frames(30);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_FALSE(ProfileController().IsActive());
}

TEST_F(ProfilePanelsTest, TheLevelSliderIsActualOverMaximumAndZeroForNoMaximum) {
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  struct Case {
    std::int64_t actual, maximum;
    float value;
  };
  // 1 of 4 must give 0.25, which an integer division would turn into 0. The cases 5/0 and 0/0 must
  // give 0, so the maximum has to be checked before dividing; as floats they would give infinity
  // and NaN.
  for (const Case& c : {Case{1, 4, 0.25f}, Case{5, 0, 0.0f}, Case{3, 3, 1.0f}, Case{0, 0, 0.0f}}) {
    card->CalculateSliderValue(c.actual, c.maximum);
    EXPECT_FLOAT_EQ(card->playerLevelSlider->Value(), c.value) << c.actual << "/" << c.maximum;
  }
}

// --- The shade's close -----------------------------------------------------------------------------

platform::SceneObject* Child(platform::SceneObject& root, const std::string& name) {
  // The search is depth first, includes the root and returns the first object whose whole name
  // matches, or null. "Caption1" therefore does not find "Caption10", but two equal names under
  // one root would always yield the earlier one.
  if (root.Name() == name) return &root;
  const platform::Transform& at = root.GetTransform();
  for (std::size_t i = 0; i < at.ChildCount(); ++i)
    if (platform::SceneObject* found = Child(at.GetChild(i)->GetSceneObject(), name)) return found;
  return nullptr;
}

// Whatever page the card shows, a tap on the shade beside the card closes it, at every size.
TEST_F(ProfilePanelsTest, ATapBesideTheCardClosesItFromEveryPage) {
  struct Page {
    const char* name;
    std::int64_t uid;
    std::function<void(InGameUserProfileUiView&)> open;
  };
  // Each entry pairs the uid the card is opened on with the steps that reach one page. The two
  // must agree: a card on kOther asks for two sets of statistics, while my own card asks for one.
  const Page pages[] = {
      {"another player's statistics", kOther,
       [this](InGameUserProfileUiView& card) {
         ShowStatistics(card, {Numbers(kMarkupName, 4, 3, 0, 0), Numbers("Me", 0, 0, 3, 1)}, {kOther, kMe});
       }},
      {"the own statistics", kMe,
       [this](InGameUserProfileUiView& card) { ShowStatistics(card, {Numbers("Me", 4, 3, 0, 0)}, {kMe}); }},
      {"the own level page", kMe,
       [this](InGameUserProfileUiView& card) {
         ShowLevel(card, 7, {6, 7, 8, 9});
       }},
      {"the level page, then the statistics", kMe,
       [this](InGameUserProfileUiView& card) {
         ShowLevel(card, 7, {6, 7, 8, 9});
         ShowStatistics(card, {Numbers("Me", 4, 3, 0, 0)}, {kMe});
       }},
      {"the statistics pressed again while they show", kMe,
       [this](InGameUserProfileUiView& card) {
         ShowStatistics(card, {Numbers("Me", 4, 3, 0, 0)}, {kMe});
         // A press while the statistics already show sends no request, so there is nothing to
         // answer here. The two frames let the press take effect before the shade is tapped.
         card.OnGameStaticsButtonPressed();
         Frames(2);
       }},
  };
  screen_checks::UseClientScreens();
  // The client keeps both profiles after the first card, so they are sent once for the whole test.
  // Later passes just set the uid and open, including those at the second screen size.
  bool cached = false;
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[3]}) {
    screen_checks::UseScreen(resolution);
    for (const Page& page : pages) {
      SCOPED_TRACE(std::string(resolution.name) + ": " + page.name);
      InGameUserProfileUiView* card = nullptr;
      if (!cached) {
        card = OpenCard(page.uid);
        cached = true;
      } else {
        profile_->SetUserProfileId(page.uid, {});
        profile_->Open({});
        Frames(30);
        card = Card();
      }
      ASSERT_NE(card, nullptr);
      page.open(*card);
      EXPECT_TRUE(card->BgCloseButtonEnabled());
      // Beside the card and its pages, near the screen's right edge.
      platform::SceneObject& shade = card->bgCloseButton->GetSceneObject();
      EXPECT_EQ(screen_checks::Tap(shade, screen_checks::ScreenPointOf(shade, {0.97f, 0.5f}), 30), "");
      EXPECT_EQ(Card(), nullptr) << "the card closed";
      EXPECT_FALSE(ProfileController().IsActive());
      // Requests left over from this page are taken off the stream, so the next page's exact
      // comparisons start with its own first request.
      Sent();
    }
  }
}

// While the statistics slide in, the shade waits; the slide's end gives its close back.
TEST_F(ProfilePanelsTest, TheShadeClosesAgainOnceTheStatisticsHaveSlidIn) {
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  // The request is deliberately left unanswered. The shade's close must come back when the slide
  // ends, whether or not the statistics have arrived.
  card->OnGameStaticsButtonPressed();
  EXPECT_FALSE(card->BgCloseButtonEnabled()) << "the frame is still sliding in";
  Frames(30);
  EXPECT_TRUE(card->BgCloseButtonEnabled());
  EXPECT_EQ(card->gameStatisticsButtonImage->GetSprite(), card->pressedButtonSprite) << "still marked";
}

// --- Statistics ------------------------------------------------------------------------------------

TEST_F(ProfilePanelsTest, StatisticsTextsWriteTheRoundedPercentOrTheNoGamesForms) {
  struct Case {
    std::int64_t played, won, throws, wonByTrump;
    const char* gamesWon;
    const char* trumpWon;
  };
  // Each percentage is wins over its own total: 3 of 4 gives 75, and 1 of 3 gives 33 after
  // rounding. With a zero total there is no division and the two texts differ: games won reads "0
  // - % 0" with a space, while trump calls keeps its count and reads "2 - %0".
  const Case cases[] = {
      {0, 0, 0, 2, "0 - % 0", "2 - %0"},
      {4, 3, 3, 1, "3 - %75", "1 - %33"},
      {8, 1, 8, 5, "1 - %12", "5 - %62"},  // 12.5 and 62.5: halves to even
      {2, 2, 1, 1, "2 - %100", "1 - %100"},
  };
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  InGameUserStatisticsUiView* single = card->inGameStatisticsUiView->inGameUserStatisticsUiView;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamesWon);
    // The statistics are handed straight to the view, without a button press or server answer, so
    // each case exercises nothing but the text formatting.
    single->SetUserStatistics(
        std::make_shared<protocol::GameStatistics>(Numbers("Me", c.played, c.won, c.throws, c.wonByTrump)));
    EXPECT_EQ(single->gamesWonText->Text(), c.gamesWon);
    EXPECT_EQ(single->trumpCallsWonText->Text(), c.trumpWon);
  }
  // A null must be reported and change nothing, so the label still holds the last case's text, 1
  // of 1 throws as "1 - %100".
  single->SetUserStatistics(nullptr);
  EXPECT_TRUE(
      log_->Has(LogLevel::Error, "[InGameUserStatisticsUiView]::SetUserStatistics: gameStatistics is null."));
  EXPECT_EQ(single->trumpCallsWonText->Text(), "1 - %100") << "nothing written";
}

TEST_F(ProfilePanelsTest, OwnStatisticsShowAloneWithEveryText) {
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  ShowStatistics(*card, {Numbers("Me", 0, 0, 0, 0)}, {kMe});
  InGameStatisticsUiView* frame = card->inGameStatisticsUiView;
  EXPECT_TRUE(frame->IsShowing());
  EXPECT_TRUE(frame->responseHolder->ActiveSelf());
  EXPECT_TRUE(frame->inGameUserStatisticsUiView->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(frame->inGameComparedStatisticsUiView->GetSceneObject().ActiveSelf());
  InGameUserStatisticsUiView& s = *frame->inGameUserStatisticsUiView;
  EXPECT_EQ(s.walletText->Text(), "$12500");
  EXPECT_EQ(s.gamesWonText->Text(), "0 - % 0");
  EXPECT_EQ(s.trumpCallsWonText->Text(), "0 - %0");
  EXPECT_EQ(s.longestWinningStreakText->Text(), "4");
  EXPECT_EQ(s.longestLosingStreakText->Text(), "2");
  EXPECT_EQ(s.highestWonChipsWithJackpotText->Text(), "$3000000");
  EXPECT_EQ(s.numberOfKavrikText->Text(), "6");

  // The stream was emptied by ShowStatistics, so any byte found after this second press would come
  // from the press itself.
  card->OnGameStaticsButtonPressed();
  EXPECT_EQ(Sent(), Bytes{}) << "no second request while it shows";
}

TEST_F(ProfilePanelsTest, ComparedStatisticsShowTheOtherNameAsTyped) {
  InGameUserProfileUiView* card = OpenCard(kOther);
  ASSERT_NE(card, nullptr);
  ShowStatistics(*card, {Numbers(kMarkupName, 4, 3, 0, 0), Numbers("Me", 0, 0, 3, 1)}, {kOther, kMe});
  InGameComparedStatisticsUiView* compared = card->inGameStatisticsUiView->inGameComparedStatisticsUiView;
  EXPECT_TRUE(compared->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(card->inGameStatisticsUiView->inGameUserStatisticsUiView->GetSceneObject().ActiveSelf());
  // The `user` column belongs to the other player and the `player` column to me, which is also the
  // order in which the answers are given above. Swapping either would swap the two columns' texts.
  EXPECT_EQ(compared->user.nameText->Text(), kMarkupName);
  EXPECT_EQ(compared->player.nameText->Text(), "Me");
  EXPECT_EQ(compared->user.gamesWonText->Text(), "3 - %75");
  EXPECT_EQ(compared->player.trumpCallsWonText->Text(), "1 - %33");
  EXPECT_EQ(compared->user.longestWinningLosingStreakText->Text(), "4/2");

  // One missing side is enough to refuse the whole update. The names written earlier must remain,
  // so the check has to come before any label is changed.
  compared->SetComparedStatistics(nullptr, std::make_shared<protocol::GameStatistics>(), {}, {});
  EXPECT_TRUE(
      log_->Has(LogLevel::Error,
                "[InGameComparedStatisticsUiView]::SetComparedStatistics: myUserGameStatistics is null or "
                "otherUserStatistics is null."));
  EXPECT_EQ(compared->user.nameText->Text(), kMarkupName);
}

// Every row reads its caption, from the game's translation table, beside the value sent.
TEST_F(ProfilePanelsTest, EveryStatisticsRowReadsItsCaptionBesideItsValue) {
  protocol::GameStatistics mine = Numbers("Me", 8, 1, 8, 5);
  mine.NumberOfTricksWon = 31;
  mine.NumberOfTimesWinningAllTricksAndJackpot = 2;
  mine.NumberOfTimesAGameByThrowingTrumpAceAsDealer = 3;
  protocol::GameStatistics theirs = Numbers("Other", 4, 3, 3, 1);
  // The wallet is made different from the 12500 that Numbers gives both players, so a row that
  // showed the same side twice would be noticed.
  theirs.UserWallet = 777;
  struct Row {
    const char* caption;
    std::string mine;
    std::string theirs;
  };
  // A row's index is part of the object names looked up below, so this order must match the
  // prefab's numbering. My values are under "PlayerValue" and the other player's under
  // "UserValue".
  const std::vector<Row> compared = {
      {"Wallet", "$12500", "$777"},
      {"Games played", "8", "4"},
      {"Win rate", "1 - %12", "3 - %75"},
      {"Winning / losing streak", "4/2", "4/2"},
      {"Tricks won", "31", "0"},
      {"Trump calls", "8", "3"},
      {"Trump calls won", "5 - %62", "1 - %33"},
      {"Chips won with jackpot", "$3000000", "$3000000"},
      {"Took all tricks", "2", "0"},
      {"Dealer trump aces", "3", "0"},
      {"Kavriks", "6", "6"},
  };
  InGameUserProfileUiView* card = OpenCard(kOther, "Other");
  ASSERT_NE(card, nullptr);
  ShowStatistics(*card, {theirs, mine}, {kOther, kMe});
  InGameComparedStatisticsUiView& view = *card->inGameStatisticsUiView->inGameComparedStatisticsUiView;
  for (std::size_t i = 0; i < compared.size(); ++i) {
    SCOPED_TRACE(compared[i].caption);
    // The search starts at this page's object because the single-player page has captions with the
    // same names; starting at the card could find the wrong page's label.
    const platform::SceneObject* caption = Child(view.GetSceneObject(), "Caption" + std::to_string(i));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->ActiveInHierarchy());
    EXPECT_EQ(caption->GetComponent<platform::TextLabel>()->Text(), compared[i].caption);
    const auto* own = Child(view.GetSceneObject(), "PlayerValue" + std::to_string(i));
    const auto* other = Child(view.GetSceneObject(), "UserValue" + std::to_string(i));
    ASSERT_TRUE(own != nullptr && other != nullptr);
    EXPECT_EQ(own->GetComponent<platform::TextLabel>()->Text(), compared[i].mine);
    EXPECT_EQ(other->GetComponent<platform::TextLabel>()->Text(), compared[i].theirs);
  }

  // This page gives each streak its own row where the comparison joins them as "4/2". It has
  // twelve rows instead of eleven, and the indices part after row 3: "Tricks won" is row 5 here
  // and row 4 there.
  const std::vector<std::pair<const char*, std::string>> single = {
      {"Wallet", "$12500"},
      {"Games played", "8"},
      {"Win rate", "1 - %12"},
      {"Longest winning streak", "4"},
      {"Longest losing streak", "2"},
      {"Tricks won", "31"},
      {"Trump calls", "8"},
      {"Trump calls won", "5 - %62"},
      {"Chips won with jackpot", "$3000000"},
      {"Took all tricks", "2"},
      {"Dealer trump aces", "3"},
      {"Kavriks", "6"},
  };
  profile_->Close({});
  Frames(30);
  profile_->SetUserProfileId(kMe, {});
  profile_->Open({});
  Frames(30);
  card = Card();
  ASSERT_NE(card, nullptr);
  ShowStatistics(*card, {mine}, {kMe});
  InGameUserStatisticsUiView& own = *card->inGameStatisticsUiView->inGameUserStatisticsUiView;
  for (std::size_t i = 0; i < single.size(); ++i) {
    SCOPED_TRACE(single[i].first);
    const platform::SceneObject* caption = Child(own.GetSceneObject(), "Caption" + std::to_string(i));
    const platform::SceneObject* value = Child(own.GetSceneObject(), "Value" + std::to_string(i));
    ASSERT_TRUE(caption != nullptr && value != nullptr);
    EXPECT_TRUE(caption->ActiveInHierarchy());
    EXPECT_EQ(caption->GetComponent<platform::TextLabel>()->Text(), single[i].first);
    EXPECT_EQ(value->GetComponent<platform::TextLabel>()->Text(), single[i].second);
  }
}

TEST_F(ProfilePanelsTest, TheStatisticsFrameHidesItselfWhenNothingComesWithin30Seconds) {
  auto loading = std::make_shared<TimedLoading>();
  // The loader is replaced before the statistics button is pressed, so that the press hands its
  // time-out to this one and the test can trigger it without waiting thirty seconds.
  app::controllers::ControllerServices::Instance().inLineLoading = loading;
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  card->OnGameStaticsButtonPressed();
  EXPECT_EQ(Sent(AskStatistics(kMe).size()), AskStatistics(kMe));
  EXPECT_TRUE(card->inGameStatisticsUiView->IsShowing());
  EXPECT_EQ(loading->timeout, 30);
  loading->Expire();
  EXPECT_FALSE(card->inGameStatisticsUiView->IsShowing());
  // The services are one shared instance, so the replacement is removed here; otherwise tests that
  // run later in the same process would still use this loader.
  app::controllers::ControllerServices::Instance() = {};
}

// --- Level -----------------------------------------------------------------------------------------

TEST_F(ProfilePanelsTest, TwoReachedRewardsFillTheBarToHalfAndTheClaimIsSentASecondAfterThePress) {
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  InGameUserLevelUiView* level = ShowLevel(*card, 7, {6, 7, 8, 9});
  // Four slots show the rewards sent and the fifth shows the level after them.
  ASSERT_EQ(level->levelRewardUiViews.size(), 5u);
  // At level 7 the rewards for 6 and 7 are reached, 2 of 4, so the bar's target is 0.5.
  // ImageFillRate gives that target and FillAmount the animated value, which is why the latter is
  // compared with a tolerance.
  EXPECT_FLOAT_EQ(level->ImageFillRate(), 0.5f);
  EXPECT_NEAR(level->levelBarImage->FillAmount(), 0.5f, 1e-4);
  EXPECT_EQ(level->levelMainText->Text(), "7");
  EXPECT_EQ(level->levelInfoText->Text(), "You need 120 XP more to Level Up and earn Level Prizes!");
  RecordingSlot* first = Slot(level->levelRewardUiViews[0]);
  EXPECT_TRUE(first->enabled);
  EXPECT_TRUE(first->claimShown) << "a reward below the level can be claimed";
  EXPECT_TRUE(first->rewardPanelOpen);
  EXPECT_EQ(first->chips, 6'000);
  EXPECT_FALSE(Slot(level->levelRewardUiViews[2])->enabled);
  RecordingSlot* next = Slot(level->levelRewardUiViews[4]);
  EXPECT_EQ(next->level, "10") << "one above the level the slot before it shows";
  EXPECT_EQ(next->rank, "");
  EXPECT_FALSE(level->IsFakeRewardEnabled());
  EXPECT_TRUE(level->responseHolder->ActiveSelf());

  level->OnClaimButtonPressed();
  Frames(30);  // half a second
  EXPECT_EQ(Sent(), Bytes{}) << "the ladder is still sliding";
  // Together with the thirty frames before, this makes 65, just past the sixty of a full second,
  // so the claim has been sent by now and the bar has lost one reward's quarter, from 0.5 to 0.25.
  Frames(35);
  EXPECT_EQ(Sent(Claim(6).size()), Claim(6)) << "the first reward's level";
  EXPECT_NEAR(level->levelBarImage->FillAmount(), 0.25f, 1e-4) << "the bar went down by one reward";
}

TEST_F(ProfilePanelsTest, OneReachedRewardIsClaimedAtOnceAndAReachedNextLevelShowsItsIcon) {
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  // Only the reward for level 7 is reached, 1 of 4. No frames are run between the press and the
  // expected claim, because with a single reached reward there is no ladder slide to wait for.
  InGameUserLevelUiView* level = ShowLevel(*card, 7, {7, 8, 9, 10});
  EXPECT_FLOAT_EQ(level->ImageFillRate(), 0.25f);
  EXPECT_TRUE(Slot(level->levelRewardUiViews[0])->claimShown) << "the current level, not all collected";
  EXPECT_EQ(Slot(level->levelRewardUiViews[4])->level, "11");
  level->OnClaimButtonPressed();
  EXPECT_EQ(Sent(Claim(7).size()), Claim(7));

  // With level 12 the rewards 8 to 11 are all reached, so the bar is full. The next-level slot
  // shows 11 + 1 = 12, which the player has also reached, so it gets its icon; in the case above,
  // 11 was still ahead of level 7.
  level = ShowLevel(*card, 12, {8, 9, 10, 11});
  EXPECT_FLOAT_EQ(level->ImageFillRate(), 1.0f);
  EXPECT_EQ(Slot(level->levelRewardUiViews[4])->level, "12");
  EXPECT_TRUE(level->IsFakeRewardEnabled());
  EXPECT_TRUE(Slot(level->levelRewardUiViews[4])->enabled);
}

TEST_F(ProfilePanelsTest, AHiddenSlotEndsTheLadderThere) {
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  InGameUserLevelUiView* level = card->inGameUserLevelUiView;
  // The slot is hidden before the level data arrives. At level 9 the four rewards would fill the
  // bar completely, but the walk ends at slot 1, which leaves one counted reward and a fill of
  // 0.25.
  level->levelRewardUiViews[1]->SlotObject().SetActive(false);
  level = ShowLevel(*card, 9, {6, 7, 8, 9});
  EXPECT_FLOAT_EQ(level->ImageFillRate(), 0.25f) << "only the slot before the hidden one counted";
  EXPECT_EQ(Slot(level->levelRewardUiViews[2])->level, "?");
  EXPECT_EQ(Slot(level->levelRewardUiViews[4])->level, "?")
      << "the update stopped before the next-level slot";
}

TEST_F(ProfilePanelsTest, AnEmptyRewardListSendsNoClaim) {
  InGameUserProfileUiView* card = OpenCard(kMe);
  ASSERT_NE(card, nullptr);
  // OpenCard has already delivered the rewards 6 to 9 at level 7, which amount to a fill of 0.5.
  // The empty list must bring that down to 0 rather than leave it standing.
  InGameUserLevelUiView* level = ShowLevel(*card, 7, {});
  EXPECT_FLOAT_EQ(level->ImageFillRate(), 0.0f) << "not the fill of the list before";
  EXPECT_NEAR(level->levelBarImage->FillAmount(), 0.0f, 1e-4);
  level->OnClaimButtonPressed();
  EXPECT_EQ(Sent(), Bytes{});
  EXPECT_TRUE(log_->Has(
      LogLevel::Error,
      "[InGameUserProfile Controller]:: SetUserNewLevel : _userLevelInfoResponse.LevelRewards is empty. "));
}

// --- Picture ---------------------------------------------------------------------------------------

TEST_F(ProfilePanelsTest, TheRendererCapturesTheCardWithItsStatisticsAsAJpeg) {
  InGameUserProfileUiView* card = OpenCard(kOther);
  ASSERT_NE(card, nullptr);
  ShowStatistics(*card, {Numbers(kMarkupName, 4, 3, 0, 0), Numbers("Me", 10, 4, 3, 1)}, {kOther, kMe});
  const std::optional<platform::Texture2D> picture = CaptureScreenAsJpeg("profile_card_with_statistics.jpg");
  ASSERT_TRUE(picture.has_value());
  // Only the presence and width of the picture are checked, not its pixels; whether the texts fit
  // is the business of the layout tests below.
  EXPECT_GT(picture->Width(), 0);
}

// --- Layout ----------------------------------------------------------------------------------------

// The card and its pages as a player opens them, with as long a name and as large numbers as a
// seasoned player's, at every screen size the game must fit.
class ProfileLayoutTest : public ProfilePanelsTest {
 protected:
  static constexpr const char* kLongName = "Alexandra Papadopoulou";
  static constexpr const char* kMyLongName = "Konstantin Wojciechowski";

  void SetUp() override {
    ProfilePanelsTest::SetUp();
    screen_checks::UseClientScreens();
    // The game's texts, in which the buttons' captions read.
    texts_ = std::make_unique<GameTexts>();
  }
  void TearDown() override {
    texts_.reset();
    ProfilePanelsTest::TearDown();
  }
  std::unique_ptr<GameTexts> texts_;

  static protocol::GameStatistics Seasoned(const std::string& name) {
    // The large counts still give short percentages, 65432 of 123456 being 53 and 54321 of 98765
    // being 55, so the width comes from the counts and amounts. The jackpot total is beyond the
    // 32-bit range.
    protocol::GameStatistics s = Numbers(name, 123'456, 65'432, 98'765, 54'321);
    s.UserWallet = 1'234'567'890;
    s.TotalChipsWonWithJackpot = 98'765'432'100;
    s.NumberOfTricksWon = 345'678;
    s.LongestWinningStreak = 1'234;
    s.LongestLosingStreak = 987;
    return s;
  }

  // A fresh card on `uid`: the first caches both players, the later ones open on the cache.
  InGameUserProfileUiView* Card(std::int64_t uid) {
    // This overload hides the base fixture's Card(), so calls for the current view in this class
    // must be qualified. gtest makes a new fixture for each test, so the flag starts false and the
    // profiles are sent again in every test.
    if (!cached_) {
      cached_ = true;
      return OpenCard(uid, kLongName, {6, 7, 8, 9}, kMyLongName);
    }
    profile_->SetUserProfileId(uid, {});
    profile_->Open({});
    Frames(20);  // the card's slide in
    return ProfilePanelsTest::Card();
  }
  void CloseCard() {
    profile_->Close({});
    Frames(20);
    // What the walk's taps sent is discarded, so the next state begins with an empty stream.
    Sent();
  }
  ShownScreen Shown(InGameUserProfileUiView* card) {
    // A card that failed to open gives an empty result, so the failure shows up in the caller's
    // check instead of as a null dereference here.
    if (card == nullptr) return {};
    return {&card->GetSceneObject(), {&card->GetSceneObject(), &card->bgCloseButton->GetSceneObject()}, {}};
  }

  // What the server was sent shows what the tap reached.
  std::function<bool()> Sends(Bytes request) {
    // The returned check is meant to run after the tap. It reads exactly as many bytes as the
    // expected frame has, and it owns its copy of that frame, since the one passed in is gone by
    // then.
    return [this, request = std::move(request)] { return Sent(request.size()) == request; };
  }
  std::function<bool()> Closes() {
    // The frames come first because the view exists until the slide out has ended; checking right
    // after the tap would still find the card.
    return [this] {
      Frames(20);
      return ProfilePanelsTest::Card() == nullptr;
    };
  }

  // Each state lists how to open and close it and which buttons to tap, with the check for each
  // tap's effect or nullptr where none is given. The last three add a point for the shade, because
  // their pages cover more of it. The states run in order on one fixture and share the cached
  // players.
  std::vector<ScreenCase> Cases() {
    const auto close = [this] { CloseCard(); };
    return {
        {"another player's card",
         [this] { return Shown(Card(kOther)); },
         close,
         {{"BgCloseButton", Closes()},
          {"GameStatisticsButton", Sends(AskStatistics(kOther))},
          {"BuddiesButton", nullptr},
          {"LikesButton", nullptr}}},
        {"the own card",
         [this] { return Shown(Card(kMe)); },
         close,
         {{"BgCloseButton", Closes()},
          {"LevelButton", Sends(kLevelInfo)},
          {"GameStatisticsButton", Sends(AskStatistics(kMe))},
          {"BuddiesButton", nullptr},
          {"LikesButton", nullptr}}},
        {"the level page",
         [this] {
           InGameUserProfileUiView* card = Card(kMe);
           if (card == nullptr) return Shown(card);
           // The rewards start at 7 so that just one is reached and the claim goes out at once,
           // which Sends(Claim(7)) depends on. With 6 to 9 it would follow a second later and name
           // level 6. The eight-digit experience makes the information text long.
           InGameUserLevelUiView* level = ShowLevel(*card, 7, {7, 8, 9, 10}, 12'345'678);
           EXPECT_TRUE(level->responseHolder->ActiveInHierarchy()) << "the level page shows";
           return Shown(card);
         },
         close,
         {{"BgCloseButton", Closes()},
          {"LevelButton", nullptr},
          {"GameStatisticsButton", Sends(AskStatistics(kMe))},
          {"ClaimButton", Sends(Claim(7))},
          {"BuddiesButton", nullptr},
          {"LikesButton", nullptr}},
         // Beside the page and the card: a tap there closes the card.
         {{"BgCloseButton", {0.97f, 0.5f}}}},
        {"the own statistics",
         [this] {
           InGameUserProfileUiView* card = Card(kMe);
           if (card == nullptr) return Shown(card);
           // Once this page shows, another press on the statistics button sends nothing, so that
           // button has no request to check in this state.
           ShowStatistics(*card, {Seasoned(kMyLongName)}, {kMe});
           EXPECT_TRUE(
               card->inGameStatisticsUiView->inGameUserStatisticsUiView->GetSceneObject().ActiveInHierarchy())
               << "the statistics show";
           return Shown(card);
         },
         close,
         {{"BgCloseButton", Closes()},
          {"LevelButton", nullptr},
          {"GameStatisticsButton", nullptr},
          {"BuddiesButton", nullptr},
          {"LikesButton", nullptr}},
         // Beside the page and the card: a tap there closes the card.
         {{"BgCloseButton", {0.97f, 0.5f}}}},
        {"the compared statistics",
         [this] {
           InGameUserProfileUiView* card = Card(kOther);
           if (card == nullptr) return Shown(card);
           ShowStatistics(*card, {Seasoned(kLongName), Seasoned(kMyLongName)}, {kOther, kMe});
           EXPECT_TRUE(card->inGameStatisticsUiView->inGameComparedStatisticsUiView->GetSceneObject()
                           .ActiveInHierarchy())
               << "the comparison shows";
           return Shown(card);
         },
         close,
         {{"BgCloseButton", Closes()},
          {"GameStatisticsButton", nullptr},
          {"BuddiesButton", nullptr},
          {"LikesButton", nullptr}},
         // Beside the page and the card: a tap there closes the card.
         {{"BgCloseButton", {0.97f, 0.5f}}}},
    };
  }

  bool cached_ = false;
};

// One screen size a test: each state's requests are the loopback server's round trips.
class ProfileLayoutAtEverySize : public ProfileLayoutTest,
                                 public ::testing::WithParamInterface<screen_checks::Resolution> {};

TEST_P(ProfileLayoutAtEverySize, TheCardAndItsPagesKeepTheirButtonsInTheSafeAreaAndReadWhole) {
  // The size is set before the first card opens, so the card is laid out for it from the start.
  screen_checks::UseScreen(GetParam());
  for (const ScreenCase& c : Cases()) ExpectScreenWalk(c);
}

// One test is made for each entry of kResolutions, named after it; gtest requires these names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryScreen, ProfileLayoutAtEverySize,
                         ::testing::ValuesIn(screen_checks::kResolutions),
                         [](const auto& info) { return screen_checks::TestNameOf(info.param); });

TEST_F(ProfileLayoutTest, TheComparedStatisticsAreCapturedOnARegularAndAWidePhone) {
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    // The comparison is taken by position, so it has to remain the last entry of Cases(). The
    // entry is copied out of the temporary list and stays usable after that list is gone.
    const ScreenCase c = Cases().back();
    ASSERT_NE(c.open().root, nullptr);
    const auto picture =
        CaptureScreenAsJpeg(std::string("profile_compared_statistics_") + resolution.name + ".jpg");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), resolution.width);
    // The card is closed before the next size, because the second pass opens it afresh on the
    // cached profiles.
    c.close();
  }
}

}  // namespace
}  // namespace kavrik::views::testing
