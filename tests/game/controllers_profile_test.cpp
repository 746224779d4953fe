// The in-game profile controller against the real game service and socket service, with a loopback
// game server on 127.0.0.1: the profile cache and what prunes it, the card it opens (own or another
// player's), the level information and claims, and the statistics matched by name and compared.
// The panels are recording stand-ins delivered by a test view factory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller_services.h"
#include "app/views/ui_view_factory.h"
#include "game/controllers/in_game_user_profile_controller.h"
#include "game/tables/profile_panels.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/app/game_log_probe.h"
#include "tests/game/recording_panel.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"

namespace kavrik::game::controllers {
namespace {

using app::testing::LogLevel;
using game::testing::PanelBase;
using model::testing::FakeUserData;
using model::testing::Journal;
using model::testing::kMe;
using net::socket::testing::Bytes;
namespace protocol = net::protocol;
using net::socket::testing::RequestFrame;
using Statistics = protocol::Record<protocol::GameStatistics>;

// Both ids must fit in one byte, because the request helpers below narrow them to std::uint8_t.
// Their remainders modulo 6 also differ (42 gives 0, 43 gives 1), which gives the two players
// different avatar names in Profile().
constexpr std::int64_t kAnn = 42;
constexpr std::int64_t kBob = 43;

// A missing record and a record without a name come out as different texts ("null" and "?"), so a
// journal entry shows which of the two reached the panel.
std::string NameOf(const Statistics& statistics) {
  return statistics != nullptr ? statistics->UserName.value_or("?") : std::string("null");
}

// Writes each call into the shared journal, so a test can compare the order of calls across the
// panels, the card and the tracker in one list.
class LevelPanel final : public PanelBase, public tables::IInGameUserLevelUiView {
 public:
  using PanelBase::PanelBase;
  using PanelBase::SetController;
  // Declaring this overload would hide the base class's SetController, which is why the
  // using-declaration above is needed. A null controller gets its own text, so detaching can be
  // told from attaching.
  void SetController(std::shared_ptr<IInGameUserProfileController> controller) override {
    Write(controller != nullptr ? "SetController" : "SetController(null)");
  }
  // Only the level is recorded, not the reward list. The response is dereferenced unchecked, so
  // the controller must pass a non-null one.
  void SetUserLevelInfo(const std::shared_ptr<protocol::UserLevelInfoResponse>& response) override {
    Write("SetUserLevelInfo(" + std::to_string(response->CurrentLevel) + ")");
  }
  void ActiveClaimButton() override { Write("ActiveClaimButton"); }
  void ShowResponseHolder() override { Write("ShowResponseHolder"); }
};

// Besides recording, this panel takes part in the wiring: it registers itself with the controller
// that is handed to it, and it answers IsShowing from its own flag.
class StatisticsPanel final : public PanelBase, public tables::IInGameStatisticsUiView {
 public:
  using PanelBase::PanelBase;
  using PanelBase::SetController;
  void SetController(std::shared_ptr<IInGameUserProfileController> controller) override {
    Write("SetController");
    // The panel hands itself back to the controller here. The entry is written first, so the
    // journal shows the attachment before anything the registration may cause.
    controller->SetUserStatisticsUiView(this);
  }
  void SetComparedStatistics(const Statistics& mine, const Statistics& other,
                             const model::ProfileImageInfo& myImage,
                             const model::ProfileImageInfo& otherImage) override {
    Write("Compared(" + NameOf(mine) + "," + NameOf(other) + "," + myImage.AvatarName + "," +
          otherImage.AvatarName + ")");
  }
  void SetUserStatistics(const Statistics& mine) override { Write("Single(" + NameOf(mine) + ")"); }
  void ShowStatistics() override {
    Write("ShowStatistics");
    // From here IsShowing returns true, and the controller then sends no second statistics
    // request. Nothing in this class sets the flag back, so a test that opens another card has to
    // clear it by hand.
    showing = true;
  }
  void ShowResponseHolder() override { Write("ShowResponseHolder"); }
  bool IsShowing() const override { return showing; }
  bool showing = false;
};

// Stands in for the card and brings the two sub-panels with it: being given a controller is what
// connects the level and statistics panels to that controller.
class ProfilePanel final : public PanelBase, public tables::IInGameUserProfileUIView {
 public:
  ProfilePanel(Journal& journal, LevelPanel& level, StatisticsPanel& statistics)
      : PanelBase("card", journal), level_(level), statistics_(statistics) {}
  using PanelBase::SetController;
  void SetController(std::shared_ptr<IInGameUserProfileController> controller) override {
    // Statistics go before level, and the expected journals rely on it: "statistics.SetController"
    // comes ahead of "level.SetController".
    controller->SetInGameStatisticsUIView(&statistics_);
    controller->SetInGameUserLevelUiView(&level_);
  }
  // The card reports its opening when the profile's slide ends, not on Show.
  void Show() override { Write("Show"); }
  void SetUserProfile(const model::GameUserProfile& profile) override {
    Write("SetUserProfile(" + profile.UserName + "," + std::to_string(profile.UserLevel) + ")");
    // Reporting the end of the slide from inside this call makes the opening finish synchronously,
    // so a test can check the Open callback as soon as Open returns. A later profile update, such
    // as a level-up, reports it again.
    if (auto controller = Controller()) controller->OnOpenAnimationEnded();
  }
  void SetActivePlayerProfile() override { Write("Active"); }
  void SetOtherPlayerProfile() override { Write("Other"); }

 private:
  LevelPanel& level_;
  StatisticsPanel& statistics_;
};

// Delivers a new card for each request, while all the cards share one level panel and one
// statistics panel. State left in those two, such as the showing flag, therefore carries over from
// one card to the next.
class Panels final : public app::views::UiViewFactory {
 public:
  // The two panels are built from the parameter rather than from journal_, because journal_ is
  // declared after them and is not yet bound when they are constructed.
  explicit Panels(Journal& journal)
      : level("level", journal), statistics("statistics", journal), journal_(journal) {}
  LevelPanel level;
  StatisticsPanel statistics;
  int made = 0;

 protected:
  void CreateUiView(app::views::UiViewOperation operation,
                    std::function<void(app::views::IUiView*)> onCreated) override {
    // For any other operation the callback is never run, so the caller gets no view at all rather
    // than a null one.
    if (operation != app::views::UiViewOperation::CreateInGameUserProfileUiView) return;
    // The factory keeps ownership and hands out a raw pointer. Cards stay in the vector until the
    // factory is destroyed, so a pointer the controller received remains valid after the card is
    // closed.
    cards_.push_back(std::make_unique<ProfilePanel>(journal_, level, statistics));
    ++made;
    onCreated(cards_.back().get());
  }
  // Returns a finished task holding null, so a card can only come through the callback route
  // above.
  platform::Task<app::views::IUiView*> CreateUiViewAsync(app::views::UiViewOperation) override {
    return platform::Task<app::views::IUiView*>::FromResult(nullptr);
  }

 private:
  Journal& journal_;
  std::vector<std::unique_ptr<ProfilePanel>> cards_;
};

// Writes to the same journal as the panels, which lets a test check where a tracking event falls
// among the view calls.
class Tracker final : public kavrik::tests::EventTrackerStub, public model::testing::Recorder {
 public:
  using Recorder::Recorder;
  void TriggerViewEvent(DirectoryPage placement, DirectoryPage source, bool) override {
    // Pages are written as their integer values, placement first and source second: "View(34,1)"
    // is placement 34 reached from source 1. The third argument is not recorded.
    Write("View(" + std::to_string(static_cast<int>(placement)) + "," +
          std::to_string(static_cast<int>(source)) + ")");
  }
  void TriggerLevelRewardClaimEvent(DirectoryPage placement, const protocol::RewardPrint* rewards) override {
    // A claim without a reward is written as "none", so a null pointer shows up as a failed
    // comparison and not as a crash.
    Write("Claim(" + std::to_string(static_cast<int>(placement)) + "," +
          (rewards != nullptr ? std::to_string(rewards->Level) : std::string("none")) + ")");
  }
};

class TopMessages final : public app::controllers::ITopMessages {
 public:
  void TriggerMessage(const std::string& message, bool) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// The uid is cut to one byte of the payload, so an id above 255 would silently produce the frame
// of another id.
Bytes FetchProfile(std::int64_t uid) { return RequestFrame("1039", {0x91, static_cast<std::uint8_t>(uid)}); }
Bytes AskStatistics(std::int64_t uid) { return RequestFrame("3010", {0x91, static_cast<std::uint8_t>(uid)}); }
// This request carries no uid, so one constant frame serves all the tests that expect it.
const Bytes kLevelInfo = RequestFrame("1052", {0x90});

// With a non-zero error the response goes back without a UserProfile, and the uid, name and level
// arguments are ignored.
std::shared_ptr<protocol::FetchUserProfileResponse> Profile(std::int64_t uid, const std::string& name,
                                                            int level, std::int32_t error = 0) {
  auto response = model::testing::Response<protocol::FetchUserProfileResponse>(error);
  if (error != 0) return response;
  response->UserProfile = std::make_shared<protocol::UserProfile>();
  auto user = std::make_shared<protocol::User>();
  user->Uid = uid;
  user->Name = name;
  user->Level = level;
  // The avatar follows from the uid, so a comparison reveals whose cached entry was used: 42 gives
  // "avatar_0" and 43 gives "avatar_1". The local player's is "avatar_1" too, so only Ann's avatar
  // stands out.
  user->AvatarName = "avatar_" + std::to_string(uid % 6);
  response->UserProfile->User = user;
  return response;
}

// The answer holds a name and no uid, so the controller can only tie it to a cached player by
// name. The tests on shared and unknown names build on this.
std::shared_ptr<protocol::UserGameStatisticsResponse> StatisticsOf(const std::string& name) {
  auto response = model::testing::Response<protocol::UserGameStatisticsResponse>();
  response->gameStatistics = std::make_shared<protocol::GameStatistics>();
  response->gameStatistics->UserName = name;
  return response;
}

// The reward list may be empty but is still present in the response, which is a different case
// from no level information having arrived. The order of rewardLevels is kept, and a claim depends
// on it.
std::shared_ptr<protocol::UserLevelInfoResponse> LevelInfo(int level, const std::vector<int>& rewardLevels,
                                                           bool collectedAll = false) {
  auto response = model::testing::Response<protocol::UserLevelInfoResponse>();
  response->CurrentLevel = level;
  response->IsCollectedAllRewards = collectedAll;
  std::vector<protocol::Record<protocol::RewardPrint>> rewards;
  for (int rewardLevel : rewardLevels) {
    auto reward = std::make_shared<protocol::RewardPrint>();
    reward->Level = rewardLevel;
    rewards.push_back(reward);
  }
  response->LevelRewards = model::testing::ListOf(std::move(rewards));
  return response;
}

std::shared_ptr<protocol::StandFromPositionResponse> Stand(std::int64_t uid) {
  auto response = model::testing::Response<protocol::StandFromPositionResponse>();
  response->GameUser = model::testing::User(uid);
  return response;
}

// Builds one controller on the real services. Requests it sends are read from the loopback server
// through Sent(), while answers are passed straight to the game service through Receive().
class ProfileControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    // The service holders are singletons, so they are emptied before being filled. Otherwise a
    // test could see entries set by an earlier one.
    model::GameServices::Instance() = {};
    model::GameServices::Instance().userData = userData_;
    model::GameServices::Instance().eventTracker = tracker_;
    app::controllers::ControllerServices::Instance() = {};
    app::controllers::ControllerServices::Instance().topMessages = topMessages_;
    app::views::UiViewFactory::SetInstance(&panels_);
    // The controller comes last, when the socket, the services and the view factory it works with
    // are all in place.
    controller_ = app::controllers::Controller::Make<InGameUserProfileController>(nullptr);
  }
  void TearDown() override {
    // The controller goes first, while the services and the factory are still registered. The
    // factory pointer is cleared next because it refers to panels_, which dies with the fixture.
    controller_.reset();
    app::views::UiViewFactory::SetInstance(nullptr);
    app::controllers::ControllerServices::Instance() = {};
    model::GameServices::Instance() = {};
    net::socket::GameService::ResetInstance();
    socket_.reset();
  }
  // Taking the bytes also removes them, so a later call sees only what was sent since. Calls that
  // ignore the result do so to discard a request the test is not about. Without an argument the
  // call is used to check that nothing was sent.
  Bytes Sent(std::size_t expected = 0) {
    return net::socket::testing::TakeReceived(server_, *dispatcher_, expected);
  }
  // Answers skip the wire and arrive synchronously, so their effects can be checked on the next
  // line. Being static matters: a lambda inside a test body can then call this protected member
  // through a ProfileControllerTest reference, which the language forbids for non-static ones.
  static void Receive(const std::shared_ptr<protocol::GameResponse>& response) {
    net::socket::GameService::Instance().OnResponseReceived(response);
  }
  // Ids come in cache order, not sorted, because a replaced entry moves to the back and the tests
  // check that position.
  std::vector<std::int64_t> CachedIds() const {
    std::vector<std::int64_t> ids;
    for (const auto& profile : controller_->CachedUserInfos()) ids.push_back(profile.UserId);
    return ids;
  }
  std::string Last() const {
    const auto& last = controller_->LastCachedUserProfile();
    return last ? last->UserName + "," + std::to_string(last->UserLevel) : std::string("none");
  }
  // Me, Ann and Bob cached (my level information asked for and read off the wire).
  void CacheThree() {
    Receive(Profile(kMe, "Me", 7));
    // The level request must be consumed here, or it would turn up in the next check of what was
    // sent.
    EXPECT_EQ(Sent(kLevelInfo.size()), kLevelInfo);
    Receive(Profile(kAnn, "Ann", 3));
    Receive(Profile(kBob, "Bob", 5));
  }
  // Opens the card on `uid`'s cached profile.
  void OpenCard(std::int64_t uid) {
    // The uid has to be cached already. For an uncached one this call only sends a fetch, and the
    // card would then open on whatever profile was last.
    controller_->SetUserProfileId(uid, {});
    controller_->Open({});
  }
  bool CardOpen() const { return controller_->ViewLoaded(); }

  app::testing::GameLogProbe log_;
  // Declared before the tracker and the panels because they keep a reference to it. Members are
  // destroyed in reverse order, so the journal outlives them.
  Journal journal_;
  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<net::socket::SocketService> socket_;
  std::shared_ptr<FakeUserData> userData_ = std::make_shared<FakeUserData>();
  std::shared_ptr<Tracker> tracker_ = std::make_shared<Tracker>("tracker", journal_);
  std::shared_ptr<TopMessages> topMessages_ = std::make_shared<TopMessages>();
  Panels panels_{journal_};
  std::shared_ptr<InGameUserProfileController> controller_;
};

// --- The profile cache ---------------------------------------------------------------------------

TEST_F(ProfileControllerTest, AnUncachedUserIsFetchedAndACachedOneIsShownAtOnce) {
  bool completed = false;
  controller_->SetUserProfileId(kAnn, [&completed] { completed = true; });
  EXPECT_EQ(Sent(FetchProfile(kAnn).size()), FetchProfile(kAnn));
  EXPECT_FALSE(completed) << "the first tap only fetches";
  EXPECT_EQ(Last(), "none");

  Receive(Profile(kAnn, "Ann", 3));
  EXPECT_EQ(Sent(), Bytes{}) << "another player's profile asks for no level information";
  EXPECT_EQ(Last(), "Ann,3");
  Receive(Profile(kBob, "Bob", 5));
  EXPECT_EQ(Last(), "Bob,5") << "every fetch, whoever asked, becomes the one to show";

  controller_->SetUserProfileId(kAnn, [&completed] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(Last(), "Ann,3");
  EXPECT_EQ(Sent(), Bytes{});

  Receive(Profile(kMe, "Me", 7));
  EXPECT_EQ(Sent(kLevelInfo.size()), kLevelInfo) << "the own profile asks for the level";
}

TEST_F(ProfileControllerTest, ARefetchWithTheSameNameChangesNothingAndANewNameReplacesTheEntry) {
  Receive(Profile(kAnn, "Ann", 3));
  Receive(Profile(kBob, "Bob", 5));

  // The name decides whether an entry is replaced. Ann at level 9 still has the name "Ann", so the
  // new level is dropped and level 3 stays.
  Receive(Profile(kAnn, "Ann", 9));
  EXPECT_EQ(CachedIds(), (std::vector<std::int64_t>{kAnn, kBob}));
  EXPECT_EQ(controller_->CachedUserInfos()[0].UserLevel, 3) << "the entry is kept as it was";
  EXPECT_EQ(Last(), "Bob,5") << "and so is the last profile";

  Receive(Profile(kAnn, "Anna", 9));
  // A replaced entry is removed and added at the end: {Ann, Bob} becomes {Bob, Anna}, so index 1
  // now holds the new data.
  EXPECT_EQ(CachedIds(), (std::vector<std::int64_t>{kBob, kAnn}));
  EXPECT_EQ(controller_->CachedUserInfos()[1].UserName, "Anna");
  EXPECT_EQ(controller_->CachedUserInfos()[1].UserLevel, 9);
  EXPECT_EQ(Last(), "Anna,9");
}

TEST_F(ProfileControllerTest, AFailedFetchLogsAndSlidesTheOpenCardOut) {
  Receive(Profile(kAnn, "Ann", 3));
  OpenCard(kAnn);
  ASSERT_TRUE(CardOpen());
  journal_.clear();
  // Error 5 makes Profile() return a response with no user in it. The card closes, but Ann's
  // cached entry survives the failure.
  Receive(Profile(kAnn, "", 0, 5));
  EXPECT_TRUE(log_.Has(LogLevel::Error, "[InGameUserProfileController]::FetchUserProfile: User is null."));
  EXPECT_EQ(journal_, (Journal{"card.Hide", "card.Release"}));
  EXPECT_FALSE(CardOpen());
  EXPECT_EQ(CachedIds(), std::vector<std::int64_t>{kAnn});
}

TEST_F(ProfileControllerTest, LeavingPrunesTheCacheToTheOwnEntryAndStandingUpRemovesThatPlayer) {
  struct Case {
    const char* name;
    std::shared_ptr<protocol::GameResponse> response;
    std::vector<std::int64_t> cached;
    const char* log;
  };
  const Case cases[] = {
      {"a leave", model::testing::Response<protocol::LeaveTableResponse>(), {kMe}, nullptr},
      {"a leave for a similar table",
       model::testing::Response<protocol::LeaveTableToJoinSimilarOneResponse>(),
       {kMe},
       nullptr},
      {"a failed leave",
       model::testing::Response<protocol::LeaveTableResponse>(3),
       {kMe, kAnn, kBob},
       "[InGameUserProfileController]:: leaveTableResponse is null or empty "},
      {"a failed leave for a similar table",
       model::testing::Response<protocol::LeaveTableToJoinSimilarOneResponse>(3),
       {kMe, kAnn, kBob},
       "[InGameUserProfileController]:: leaveTableToJoinSimilarOneResponse is null or empty "},
      {"Ann stands up", Stand(kAnn), {kMe, kBob}, nullptr},
      {"I stand up", Stand(kMe), {kMe, kAnn, kBob}, nullptr},
      {"a failed stand",
       model::testing::Response<protocol::StandFromPositionResponse>(2),
       {kMe, kAnn, kBob},
       "[InGameUserProfileController]:: standFromPositionResponse is null or empty "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a full cache, since the one before may have pruned it. The failing
    // cases each expect a different message, so one case's log line cannot satisfy another's
    // check.
    controller_->ClearCachedProfiles();
    CacheThree();
    Receive(c.response);
    EXPECT_EQ(CachedIds(), c.cached);
    if (c.log != nullptr) {
      EXPECT_TRUE(log_.Has(LogLevel::Error, c.log));
    }
  }

  controller_->ClearCachedProfiles();
  EXPECT_EQ(Last(), "none");
  // With the cache empty, a leave and a stand are valid answers with nothing to remove. They log a
  // warning, not an error, and each names its own step.
  Receive(model::testing::Response<protocol::LeaveTableResponse>());
  EXPECT_TRUE(
      log_.Has(LogLevel::Warn,
               "[InGameUserProfileController]:: RemoveOtherPlayers :_cachedUserInfos List is empty! "));
  Receive(Stand(kAnn));
  EXPECT_TRUE(log_.Has(LogLevel::Warn,
                       "[InGameUserProfileController]:: RemoveUser :_cachedUserInfos List is empty! "));
}

TEST_F(ProfileControllerTest, AnotherPlayerStandingUpSlidesTheOpenCardOutWhoeverItShows) {
  CacheThree();
  OpenCard(kBob);
  ASSERT_TRUE(CardOpen());
  Receive(Stand(kMe));
  EXPECT_TRUE(CardOpen()) << "the local player standing up changes nothing";
  journal_.clear();
  // The card shows Bob, yet Ann's standing up closes it. Only Ann's entry leaves the cache, so Bob
  // can be shown again without a new fetch.
  Receive(Stand(kAnn));
  EXPECT_EQ(journal_, (Journal{"card.Hide", "card.Release"}));
  EXPECT_FALSE(CardOpen());
  EXPECT_EQ(CachedIds(), (std::vector<std::int64_t>{kMe, kBob}));
}

// --- The card --------------------------------------------------------------------------------------

TEST_F(ProfileControllerTest, TheCardShowsThenTakesTheProfileWithTheOwnOrAnotherPlayersButtons) {
  CacheThree();
  struct Case {
    std::int64_t uid;
    Journal calls;
  };
  const Case cases[] = {
      {kMe,
       {"statistics.SetController", "level.SetController", "card.Show", "card.SetUserProfile(Me,7)",
        "card.Active"}},
      {kAnn,
       {"statistics.SetController", "level.SetController", "card.Show", "card.SetUserProfile(Ann,3)",
        "card.Other"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    journal_.clear();
    bool opened = false;
    controller_->SetUserProfileId(c.uid, {});
    controller_->Open([&opened] { opened = true; });
    EXPECT_EQ(journal_, c.calls);
    // The flag is set through the card's SetUserProfile, which reports the end of the slide. Show
    // alone would not complete the opening.
    EXPECT_TRUE(opened) << "the profile's slide ends the opening";
    controller_->Close({});
    EXPECT_FALSE(CardOpen());
  }

  OpenCard(kMe);
  journal_.clear();
  auto levelUp = model::testing::Response<protocol::LevelUpResponse>();
  // The level-up names no player. It is applied to the local player's entry, at index 0 because
  // CacheThree stores it first.
  levelUp->NewLevel = 8;
  Receive(levelUp);
  EXPECT_EQ(journal_, Journal{"card.SetUserProfile(Me,8)"}) << "a level-up shows on the open card";
  EXPECT_EQ(controller_->CachedUserInfos()[0].UserLevel, 8);
}

TEST_F(ProfileControllerTest, ButtonsTrackTheirPagesFromTheLobbyOrTheTable) {
  controller_->OnBuddiesButtonPressed();
  controller_->OnCustomizationsButtonPressed();
  net::socket::GameService::Instance().SetUserInGame(true);
  controller_->OnUserLevelButtonPressed();
  controller_->OnLikesButtonPressed();
  controller_->OnReportAbuseButtonPressed();
  // Five presses leave three entries: the likes and report buttons track nothing. The source page
  // changes from 1 to 11 once the user is marked as in a game.
  EXPECT_EQ(journal_, (Journal{"tracker.View(33,1)", "tracker.View(36,1)", "tracker.View(34,11)"}));
  EXPECT_EQ(Sent(), Bytes{});
}

// --- Level -----------------------------------------------------------------------------------------

TEST_F(ProfileControllerTest, LevelInformationIsKeptShownAndAskedForAgainAfterEachRound) {
  Receive(Profile(kMe, "Me", 7));
  Sent(kLevelInfo.size());
  // The information arrives before any card exists and is kept, so the later button press can fill
  // the panel from it.
  Receive(LevelInfo(7, {6, 7}));
  OpenCard(kMe);
  journal_.clear();
  controller_->OnUserLevelButtonPressed();
  EXPECT_EQ(journal_, (Journal{"level.Show", "level.SetUserLevelInfo(7)", "level.ActiveClaimButton",
                               "level.ShowResponseHolder", "tracker.View(34,1)"}));

  journal_.clear();
  // The open panel is updated as the answer arrives, with no press. The rewards {7, 8} are still
  // listed, so it is the collected flag that leaves out the claim button.
  Receive(LevelInfo(8, {7, 8}, true));
  EXPECT_EQ(journal_, (Journal{"level.SetUserLevelInfo(8)", "level.ShowResponseHolder"}))
      << "all collected: no claim button";
  Receive(model::testing::Response<protocol::UserLevelInfoResponse>(4));
  EXPECT_TRUE(
      log_.Has(LogLevel::Error, "[InGameUserProfileController] :: UserLevelInfoResponse is null or empty 4"));

  Receive(model::testing::Response<protocol::RoundEndResponse>());
  EXPECT_EQ(Sent(kLevelInfo.size()), kLevelInfo);
  Receive(model::testing::Response<protocol::RoundEndResponse>(1));
  EXPECT_EQ(Sent(), Bytes{});
  EXPECT_TRUE(
      log_.Has(LogLevel::Error, "[InGameUserProfileController]:: roundEndResponse is null or empty "));
}

TEST_F(ProfileControllerTest, AClaimTakesTheFirstRewardAndAnEmptyListSendsNothing) {
  // No level information has arrived yet, so the claim has nothing to read and must send nothing.
  controller_->SetUserNewLevel();
  EXPECT_EQ(Sent(), Bytes{});
  Receive(LevelInfo(7, {}));
  controller_->SetUserNewLevel();
  EXPECT_EQ(Sent(), Bytes{});
  EXPECT_TRUE(log_.Has(
      LogLevel::Error,
      "[InGameUserProfile Controller]:: SetUserNewLevel : _userLevelInfoResponse.LevelRewards is empty. "));
  EXPECT_TRUE(topMessages_->messages.empty());

  Receive(LevelInfo(7, {5, 6, 8}));
  controller_->SetUserNewLevel();
  // From {5, 6, 8} at level 7 the claim carries 5, the first entry, and not the reward nearest to
  // the current level.
  const Bytes claim = RequestFrame("1044", {0x91, 0x05});
  EXPECT_EQ(Sent(claim.size()), claim);
  EXPECT_EQ(topMessages_->messages, std::vector<std::string>{"level_reward_toppopup"});

  // The answer: while the card is loaded it updates the user and is tracked; always the level again.
  auto taken = model::testing::Response<protocol::LevelRewardIsTakenResponse>();
  taken->User = std::make_shared<protocol::User>();
  taken->User->Uid = kMe;
  taken->RewardPrint = std::make_shared<protocol::RewardPrint>();
  taken->RewardPrint->Level = 5;
  // The same answer is delivered twice, first with the card closed and then with it open, so any
  // difference in the results comes from the card alone.
  Receive(taken);
  EXPECT_EQ(Sent(kLevelInfo.size()), kLevelInfo);
  EXPECT_TRUE(userData_->updatedUserIds.empty()) << "the card is closed";
  Receive(Profile(kMe, "Me", 7));
  Sent(kLevelInfo.size());
  OpenCard(kMe);
  journal_.clear();
  Receive(taken);
  EXPECT_EQ(Sent(kLevelInfo.size()), kLevelInfo);
  EXPECT_EQ(userData_->updatedUserIds, std::vector<std::int64_t>{kMe});
  EXPECT_EQ(journal_, Journal{"tracker.Claim(16,5)"});
}

// --- Statistics ------------------------------------------------------------------------------------

TEST_F(ProfileControllerTest, OwnStatisticsShowAloneAndAnotherPlayersBesideTheOwn) {
  CacheThree();
  OpenCard(kMe);
  journal_.clear();
  controller_->OnGameStatisticsButtonPressed();
  EXPECT_EQ(Sent(AskStatistics(kMe).size()), AskStatistics(kMe));
  controller_->OnGameStatisticsButtonPressed();
  EXPECT_EQ(Sent(), Bytes{}) << "no second request while the statistics show";
  Receive(StatisticsOf("Me"));
  EXPECT_EQ(journal_, (Journal{"statistics.ShowStatistics", "tracker.View(35,1)", "statistics.Single(Me)",
                               "statistics.ShowResponseHolder"}));
  controller_->Close({});

  // The statistics panel is shared by all cards and closing does not clear its flag. Left true,
  // the press on Bob's card would count as already showing and send no request.
  panels_.statistics.showing = false;
  OpenCard(kBob);
  journal_.clear();
  controller_->OnGameStatisticsButtonPressed();
  EXPECT_EQ(Sent(AskStatistics(kBob).size()), AskStatistics(kBob));
  Receive(StatisticsOf("Bob"));
  // Bob's answer is held back until the local player's arrives. Nothing is shown in between, as
  // the journal below has a single comparison and no "Single" entry.
  EXPECT_EQ(Sent(AskStatistics(kMe).size()), AskStatistics(kMe)) << "then the own ones, to compare";
  Receive(StatisticsOf("Me"));
  EXPECT_EQ(journal_,
            (Journal{"statistics.ShowStatistics", "tracker.View(35,1)",
                     "statistics.Compared(Me,Bob,avatar_1,avatar_1)", "statistics.ShowResponseHolder"}));
}

TEST_F(ProfileControllerTest, AProfileArrivingWhileTheCardIsOpenLeavesItsStatisticsOnThePlayerShown) {
  Receive(Profile(kMe, "Me", 7));
  Sent(kLevelInfo.size());
  Receive(Profile(kAnn, "Ann", 3));
  OpenCard(kAnn);
  Receive(Profile(kBob, "Bob", 5));  // a seat's prefetch
  // While the card is open the last profile stays with the player shown, and the statistics button
  // asks by that profile's uid. Had Bob taken its place, the request would be for the wrong
  // player.
  EXPECT_EQ(Last(), "Ann,3");
  controller_->OnGameStatisticsButtonPressed();
  EXPECT_EQ(Sent(AskStatistics(kAnn).size()), AskStatistics(kAnn));
  // The match is on uid 42, not on the name, so a renamed Ann still counts as the player shown and
  // replaces the last profile.
  Receive(Profile(kAnn, "Annie", 4));
  EXPECT_EQ(Last(), "Annie,4") << "the player shown, renamed";
  controller_->Close({});
  // The new name is needed, because a refetch under a cached name leaves the last profile
  // untouched.
  Receive(Profile(kBob, "Bobby", 5));
  EXPECT_EQ(Last(), "Bobby,5") << "with the card closed every fetch is the one to show";
}

TEST_F(ProfileControllerTest, StatisticsOfASharedNameCompareAgainstTheFirstCachedMatch) {
  CacheThree();
  // The cache is now Me, Ann (42), then 43, also named "Ann". A search by name from the front
  // stops at 42, although the card and the request are about 43.
  Receive(Profile(kBob, "Ann", 5));  // renamed: replaced, now after Ann in arrival order
  OpenCard(kBob);
  journal_.clear();
  controller_->OnGameStatisticsButtonPressed();
  Sent(AskStatistics(kBob).size());
  auto ann = StatisticsOf("Ann");
  Receive(ann);
  Sent(AskStatistics(kMe).size());
  Receive(StatisticsOf("Me"));
  // Ann (42) arrived before the renamed Bob: her avatar is the one shown.
  EXPECT_EQ(journal_.back(), "statistics.ShowResponseHolder");
  // The last entry is the response holder, so the comparison is the one before it. "avatar_0"
  // comes from 42 % 6, while 43 would have given "avatar_1".
  EXPECT_EQ(journal_[journal_.size() - 2], "statistics.Compared(Me,Ann,avatar_1,avatar_0)");
}

TEST_F(ProfileControllerTest, StatisticsWithoutWhatTheyNeedLogAndShowNothing) {
  struct Case {
    const char* name;
    std::function<void(ProfileControllerTest&)> arrange;
    const char* log;
    LogLevel level;
  };
  // The cases follow the order of the conditions: a last profile, then a non-zero uid in it, then
  // a statistics view, which exists only once a card has been opened. Each case meets the earlier
  // conditions and fails the next.
  const Case cases[] = {
      {"no profile", [](ProfileControllerTest&) {},
       "[InGameUserProfileController]:: OnGameStatisticsButtonPressed _lastCachedUserProfile is null",
       LogLevel::Error},
      {"a profile with no id", [](ProfileControllerTest& t) { t.Receive(Profile(0, "Nobody", 1)); },
       "[InGameUserProfileController]:: OnGameStatisticsButtonPressed _lastCachedUserProfile user ID is "
       "empty . ",
       LogLevel::Error},
      {"the card closed", [](ProfileControllerTest& t) { t.Receive(Profile(kAnn, "Ann", 3)); },
       "[InGameUserProfileController]:: OnGameStatisticsButtonPressed _inGameStatisticsUiView is null . ",
       LogLevel::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller_->ClearCachedProfiles();
    c.arrange(*this);
    // Discards anything the arrangement may have sent, so the check below covers the button press
    // alone.
    Sent();
    journal_.clear();
    controller_->OnGameStatisticsButtonPressed();
    EXPECT_TRUE(log_.Has(c.level, c.log));
    EXPECT_EQ(Sent(), Bytes{});
    EXPECT_EQ(journal_, Journal{});
  }

  // A comparison whose other player is no longer cached shows nothing.
  CacheThree();
  OpenCard(kAnn);
  controller_->OnGameStatisticsButtonPressed();
  Sent(AskStatistics(kAnn).size());
  // No cached player is called "Stranger", but the answer still leads to the request for the local
  // player's statistics. The missing match only matters when both sides are to be shown, and then
  // the panel gets no call at all.
  Receive(StatisticsOf("Stranger"));
  Sent(AskStatistics(kMe).size());
  journal_.clear();
  Receive(StatisticsOf("Me"));
  EXPECT_EQ(journal_, Journal{});
  Receive(model::testing::Response<protocol::UserGameStatisticsResponse>(2));
  EXPECT_TRUE(log_.Has(LogLevel::Error,
                       "[InGameUserProfileController]:: userGameStatisticsResponse is null or empty "));
}

}  // namespace
}  // namespace kavrik::game::controllers
