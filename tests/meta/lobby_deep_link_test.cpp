// What the lobby does with a deep link and with the player's own profile answer: a link waiting
// when the lobby view loads, or arriving while it is up, is consumed once and queues the screen it
// names (or shows its popup, its outside texts never taken as markup); the profile answer feeds the
// push service's user tags and the settings screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/prefs/prefs.h"
#include "platform/richtext/rich_text.h"
#include "services/deeplink/deep_linker.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/app/popup_test_views.h"
#include "tests/app/prefs_test_support.h"
#include "tests/core/temp_folder.h"
#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {
namespace {

using app::controllers::NavigationType;
using app::tracking::DirectoryPage;
using services::deeplink::DeepLinkAction;
using services::deeplink::DeepLinkActionType;
using services::deeplink::DeepLinker;
using services::deeplink::DeepLinkNavigation;

// A link whose consumption yields the action the test chose, counting the consumptions.
class ScriptedLink final : public services::deeplink::DeepLink {
 public:
  explicit ScriptedLink(DeepLinkAction action)
      : DeepLink({}, services::deeplink::DeepLinkType::Navigation), action_(std::move(action)) {
    // Ready from construction, so a test can hand the link over without any step that loads or
    // resolves it.
    isReady_ = true;
  }
  void Consume(services::deeplink::DeepLinkConsumer onConsumed) override {
    // Every call counts, so consuming the same link twice shows up as 2 instead of hiding behind
    // the isConsumed_ flag.
    ++consumed;
    // Set before the callback runs, so code reached from the callback already sees the link as
    // used up.
    isConsumed_ = true;
    if (onConsumed) onConsumed(action_);
  }
  int consumed = 0;

 private:
  DeepLinkAction action_;
};

class RecordingRewardCenter final : public IRewardCenterController {
 public:
  void CompositeOpen() override { ++opened; }
  void SetReadyToOpen() override { ++queued; }
  int opened = 0;
  int queued = 0;
};

// Takes part as a real controller but has no view: the three view hooks are empty, and all it
// keeps is the name and the summary the lobby hands it.
class RecordingSettings final : public app::controllers::Controller, public login::ISettingsController {
 public:
  RecordingSettings() : Controller(nullptr) {}
  using Controller::Open;
  void Open(login::SettingsOpenFrom, app::controllers::Action) override {}
  void SetUserDisplayName(const std::string& name) override { names.push_back(name); }
  // Chips come first and level second, so 1500000 chips at level 7 are kept as "1500000/7".
  void SetCurrentAccountPlayerSummary(std::int64_t chips, std::int32_t level) override {
    summaries.push_back(std::to_string(chips) + "/" + std::to_string(level));
  }
  std::vector<std::string> names;
  std::vector<std::string> summaries;

 protected:
  void LoadView() override {}
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}
};

class RecordingPush final : public app::notifications::IRemoteNotificationService {
 public:
  void Initialize() override {}
  void PromptForPermission(std::function<void(bool)>) override {}
  app::notifications::NotificationPermissionStatus GetPermissionStatus() const override { return {}; }
  std::string GetUserId() const override { return {}; }
  std::string GetDeviceToken() const override { return {}; }
  // Joins one call into one string, level first, so a test compares the number of sends and their
  // contents in one step: level 7, 1500000 chips, 12 games and a finished tutorial give "7 1500000
  // 12 complete".
  void SendUserTags(std::int32_t level, std::int64_t chips, std::int64_t gameCount,
                    bool tutorialComplete) override {
    tags.push_back(std::to_string(level) + " " + std::to_string(chips) + " " + std::to_string(gameCount) +
                   " " + (tutorialComplete ? "complete" : "not complete"));
  }
  void OnUserBanned(std::int32_t) override {}
  std::vector<std::string> tags;
};

class RecordingTracker final : public tests::EventTrackerStub {
 public:
  using EventTrackerStub::TriggerViewEvent;
  // Only views of the lobby page that the user triggered are kept, and of those only the
  // placement; other events are dropped, so a row of the table can expect an exactly equal list.
  void TriggerViewEvent(DirectoryPage placement, DirectoryPage page, bool userTrigger) override {
    if (page == DirectoryPage::Lobby && userTrigger) placements.push_back(placement);
  }
  std::vector<DirectoryPage> placements;
};

// The popup's view, keeping the last texts it was given.
class RecordingPopupView final : public app::testing::TestDecisionView {
 public:
  // Static because the prefab callback builds the view and the test never holds it; it outlives a
  // test, so SetUp has to clear it.
  inline static std::vector<std::pair<std::optional<std::string>, std::string>> shown;
  void SetMessage(const std::string& message, const std::optional<std::string>& title) override {
    TestDecisionView::SetMessage(message, title);
    shown.emplace_back(title, message);
  }
};

// Keeps what opens over the lobby, as the controllers handler does.
class KeepingSubs final : public app::controllers::IControllerListener {
 public:
  using Controller = app::controllers::Controller;
  void OnControllerCreated(Controller&) override {}
  void OnControllerCleared(Controller&) override {}
  void OnControllerOpened(Controller&) override {}
  void OnControllerClosed(Controller&) override {}
  // Sharing ownership keeps the popup alive until the test has looked at it; TearDown lets it go.
  void OnControllerOpenedAsSub(Controller& sub, Controller&) override {
    subs.push_back(sub.shared_from_this());
  }
  void OnLogout(bool) override {}
  void OnLoginWithNewAccount(bool) override {}
  std::vector<std::shared_ptr<Controller>> subs;
};

// Adds to the base fixture a freshly reset deep linker, a recording popup prefab and the services
// a link or a profile answer reaches, then builds the lobby anew around them.
class LobbyDeepLinkTest : public LobbyTest {
 protected:
  void SetUp() override {
    // Runs first because it resets LobbyParts and replaces GameServices with an empty object,
    // which would wipe the registrations made below.
    LobbyTest::SetUp();
    DeepLinker::ResetForTests();
    platform::AssetLoader::Instance().RegisterPrefab(
        app::testing::ViewKey(app::views::UiViewName::BasicPopup),
        [](platform::SceneObject& root) { root.AddComponent<RecordingPopupView>(); });
    RecordingPopupView::shown.clear();
    LobbyParts::Registered().rewardCenter = [this](LobbyParts::Listener) { return rewardCenter_; };
    app::controllers::ControllerServices::Instance().eventTracker = tracker_;
    game::model::GameServices::Instance().pushNotifications = push_;
    // Replaces the lobby the base made with null arguments; this one reports its sub controllers
    // to subs_ and passes profile data to settings_.
    lobby_ = LobbyController::Create(&subs_, settings_, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Goes first because the lobby was given the address of subs_; the second reset in the base
    // TearDown then finds an empty pointer and does nothing.
    lobby_.reset();
    subs_.subs.clear();
    prefs_.reset();
    DeepLinker::ResetForTests();
    LobbyTest::TearDown();
  }

  // Only makes the link active and announces nothing: a lobby opened later picks it up while
  // loading, but one already up needs OnDeepLinkReceived raised by the test.
  std::shared_ptr<ScriptedLink> Waiting(DeepLinkAction action) {
    auto link = std::make_shared<ScriptedLink>(std::move(action));
    DeepLinker::Instance().SetActiveDeepLink(link);
    return link;
  }
  static DeepLinkAction NavigateTo(DeepLinkNavigation destination) {
    DeepLinkAction action(DeepLinkActionType::Navigate);
    action.NavigateDestination = destination;
    return action;
  }
  static DeepLinkAction Popup(std::string title, std::string message) {
    DeepLinkAction action(DeepLinkActionType::ShowPopup);
    action.PopupTitle = std::move(title);
    action.PopupMessage = std::move(message);
    return action;
  }

  std::shared_ptr<RecordingRewardCenter> rewardCenter_ = std::make_shared<RecordingRewardCenter>();
  std::shared_ptr<RecordingSettings> settings_ = app::controllers::Controller::Make<RecordingSettings>();
  std::shared_ptr<RecordingTracker> tracker_ = std::make_shared<RecordingTracker>();
  std::shared_ptr<RecordingPush> push_ = std::make_shared<RecordingPush>();
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  KeepingSubs subs_;
};

TEST_F(LobbyDeepLinkTest, ANavigationLinkQueuesTheScreenItNamesAndTracksItsPlacement) {
  struct Case {
    DeepLinkNavigation destination;
    std::vector<RecordingStore::Opening> store;
    int rewardCenter;
    std::vector<DirectoryPage> tracked;
  };
  // A store opening reads page, placement, tab, free tab. The last two rows expect nothing queued
  // or tracked, yet their links must still be consumed.
  const std::vector<Case> cases = {
      {DeepLinkNavigation::Store,
       {{DirectoryPage::Lobby, DirectoryPage::StoreButton, NavigationType::Chips, false}},
       0,
       {DirectoryPage::Store}},
      {DeepLinkNavigation::StoreFree,
       {{DirectoryPage::Lobby, DirectoryPage::W2EButton, NavigationType::Free, true}},
       0,
       {DirectoryPage::W2E}},
      {DeepLinkNavigation::RewardCenter, {}, 1, {DirectoryPage::RewardCenter}},
      {DeepLinkNavigation::DailyBonus, {}, 0, {}},
      {DeepLinkNavigation::None, {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(services::deeplink::ToString(c.destination)));
    // The recorders live through all rows, so each row starts them empty; opens is left alone
    // because it must stay empty throughout.
    store_->queued.clear();
    rewardCenter_->queued = 0;
    tracker_->placements.clear();
    const auto link = Waiting(NavigateTo(c.destination));
    OpenLobby();
    EXPECT_EQ(link->consumed, 1);
    // Fatal, because the loop below indexes queued by the expected size.
    ASSERT_EQ(store_->queued.size(), c.store.size());
    for (std::size_t i = 0; i < c.store.size(); ++i) {
      EXPECT_EQ(store_->queued[i].page, c.store[i].page);
      EXPECT_EQ(store_->queued[i].placement, c.store[i].placement);
      EXPECT_EQ(store_->queued[i].tab, c.store[i].tab);
      EXPECT_EQ(store_->queued[i].freeTab, c.store[i].freeTab);
    }
    EXPECT_TRUE(store_->opens.empty()) << "queued, not opened over the lobby";
    EXPECT_EQ(rewardCenter_->queued, c.rewardCenter);
    EXPECT_EQ(tracker_->placements, c.tracked);
    // Closing finishes over later frames, and the next row may open the lobby only once the
    // callback has come.
    bool closed = false;
    lobby_->Close([&closed] { closed = true; });
    ASSERT_TRUE(PumpUntil([&] { return closed; }));
  }
}

TEST_F(LobbyDeepLinkTest, ALinkArrivingWhileTheLobbyIsUpIsConsumedOnceAndNotAfterTheViewIsGone) {
  OpenLobby();
  const auto link = Waiting(NavigateTo(DeepLinkNavigation::RewardCenter));
  // Consumption has to happen inside Raise, as the checks follow with no pump between.
  DeepLinker::Instance().OnDeepLinkReceived().Raise();
  EXPECT_EQ(link->consumed, 1);
  EXPECT_EQ(rewardCenter_->queued, 1);
  // Consumed links are not active any more: a second announcement does nothing.
  DeepLinker::Instance().OnDeepLinkReceived().Raise();
  EXPECT_EQ(link->consumed, 1);

  bool closed = false;
  lobby_->Close([&closed] { closed = true; });
  ASSERT_TRUE(PumpUntil([&] { return closed; }));
  const auto late = Waiting(NavigateTo(DeepLinkNavigation::RewardCenter));
  DeepLinker::Instance().OnDeepLinkReceived().Raise();
  EXPECT_EQ(late->consumed, 0) << "the closed lobby no longer listens; the link waits for the next opening";
  OpenLobby();
  EXPECT_EQ(late->consumed, 1);
  // One opening from the first link plus one from the late link.
  EXPECT_EQ(rewardCenter_->queued, 2);
}

TEST_F(LobbyDeepLinkTest, APopupLinkShowsItsTextsLiterallyAndAnEmptyOneOpensNothing) {
  // An empty title alone is enough to suppress the popup, even though the message has text.
  Waiting(Popup("", "Your gift is waiting"));
  OpenLobby();
  // Gives a popup, were one wrongly started, a few frames to appear before its absence is checked.
  Pump();
  EXPECT_TRUE(RecordingPopupView::shown.empty());
  EXPECT_TRUE(subs_.subs.empty());

  Waiting(Popup("<b>Gift</b>", "Collect <color=red>100</color> chips"));
  DeepLinker::Instance().OnDeepLinkReceived().Raise();
  ASSERT_TRUE(PumpUntil([] { return !RecordingPopupView::shown.empty(); }));
  ASSERT_EQ(subs_.subs.size(), 1U) << "the popup opens over the lobby";
  EXPECT_TRUE(subs_.subs[0]->IsActive());
  const auto& [title, message] = RecordingPopupView::shown.back();
  EXPECT_EQ(title, platform::RichText::Escape("<b>Gift</b>"));
  EXPECT_EQ(message, platform::RichText::Escape("Collect <color=red>100</color> chips"));
  // Rules out an Escape that returns its input unchanged, which the check before would accept.
  EXPECT_NE(message, "Collect <color=red>100</color> chips");
}

TEST_F(LobbyDeepLinkTest, TheOwnProfileAnswerSendsThePushTagsAndFeedsTheSettingsScreen) {
  app::testing::ReopenPrefs(prefs_, folder_.Path());
  // The tutorial flag is read from these preferences and becomes the "complete" at the end of the
  // tag string.
  app::prefs::Prefs::Instance()->SetBool("TutorialHasSeenLastPage", true);
  OpenLobby();
  auto answer = std::make_shared<net::protocol::FetchUserProfileResponse>();
  answer->UserProfile = std::make_shared<net::protocol::UserProfile>();
  answer->UserProfile->User = std::make_shared<net::protocol::User>();
  auto& user = *answer->UserProfile->User;
  // The other player's answer goes out first, so it has been handled by the time the own tags
  // arrive, and the single entry expected below shows that it sent none.
  user.Uid = kMyUid + 1;
  user.Name = "Pelto";
  user.Level = 7;
  user.MaxLevel = 50;
  user.ChipsForTotal = 1500000;
  user.NumberOfGamesPlayed = 12;
  Answer(answer);
  user.Uid = kMyUid;
  Answer(answer);
  ASSERT_TRUE(PumpUntil([&] { return !push_->tags.empty(); }));
  // A few more frames let a surplus send arrive before the exact comparison.
  Pump();
  EXPECT_EQ(push_->tags, (std::vector<std::string>{"7 1500000 12 complete"}))
      << "another player's answer sends none";
  EXPECT_EQ(settings_->names, (std::vector<std::string>{"Pelto"}));
  EXPECT_EQ(settings_->summaries, (std::vector<std::string>{"1500000/7"}));
}

}  // namespace
}  // namespace kavrik::meta::testing
