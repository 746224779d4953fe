// The daily bonus against a loopback REST server on 127.0.0.1: the real controller inside the real
// lobby (recording lobby view), the real popup asset stepped on the headless engine, a recording
// ad manager whose rewarded ad the test finishes, a recording tracker, the ads popup as a recording
// test view, and the reminder scheduled into the headless notification centre at a fixed noon.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/ad_manager.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/popup_views.h"
#include "core/json/json.h"
#include "core/text/date_time.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "meta/daily_bonus/daily_bonus_controller.h"
#include "meta/views/daily_bonus_assets.h"
#include "meta/views/daily_bonus_ui_view.h"
#include "net/foundation/engine_web_client.h"
#include "net/rest/rest_service.h"
#include "net/rest/web_service.h"
#include "net/rest/web_url_builder.h"
#include "platform/notifications/notification_centre.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "services/notifications/local_notification_centers.h"
#include "services/notifications/local_notification_service.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/meta/lobby_fixture.h"
#include "tests/net/web_redirect.h"
#include "tests/net/web_test_server.h"

namespace kavrik::meta::testing {

using app::ads::RewardedAdResult;
using app::tracking::AdsActionType;

// Each override keeps only the one argument the tests ask about and drops the rest. Both lists
// grow in call order, so front() is the first event since the list was last cleared.
class DailyBonusTracker final : public tests::EventTrackerStub {
 public:
  void TriggerDailyBonusCollectEvent(const game::model::DailyBonusDatabase&, services::tracking::UserData&,
                                     ClaimType claimType, app::tracking::DirectoryPage) override {
    collects.push_back(claimType);
  }
  void TriggerAdsPlacementPerformanceEvent(app::tracking::AdsType, app::tracking::DirectoryPage,
                                           AdsActionType action) override {
    adActions.push_back(action);
  }
  std::vector<ClaimType> collects;
  std::vector<AdsActionType> adActions;
};

// A rewarded ad that is ready or not; a show waits until the test finishes it.
class HeldAdManager final : public app::ads::IAdManager {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize(const std::string&, const std::string&) override {}
  void OnAppResumed() override {}
  void OnAppShutdown() override {}
  // Counts the show and hands out a task that stays pending until Finish, so a test can look at
  // the popup while the ad is still running.
  platform::Task<RewardedAdResult> ShowRewardedAd(app::tracking::DirectoryPage) override {
    ++shows;
    // A fresh source for each show, since a completed one would hand the next caller an already
    // finished task. From here on Finish reaches only the newest show.
    show_ = platform::TaskCompletionSource<RewardedAdResult>();
    return show_.Task();
  }
  bool IsRewardedAdReady() const override { return ready; }
  platform::Task<app::ads::InterstitialAdShowResult> ShowXPromoAd() override {
    // Already complete when returned, so a caller that awaits it goes on without help from the
    // test. NotLoaded agrees with IsXPromoAdReady below.
    return platform::Task<app::ads::InterstitialAdShowResult>::FromResult(
        app::ads::InterstitialAdShowResult::NotLoaded);
  }
  bool IsXPromoAdReady() const override { return false; }
  // Call it after a show. A result given earlier lands in a source that the next ShowRewardedAd
  // replaces, and is lost.
  void Finish(RewardedAdResult result) { show_.TrySetResult(result); }

  // False until a test sets it, so by default the popup offers only the claim.
  bool ready = false;
  int shows = 0;

 private:
  platform::TaskCompletionSource<RewardedAdResult> show_;
};

// The ads popup: its title noted in the journal.
class TestAdsPopupView final : public app::testing::TestView, public app::controllers::IBasicPopupUiView {
 public:
  // Set by the latest Initialize and not owned. SetUp clears it so that a test cannot pick up the
  // popup of the test before; use it only while that popup lives.
  inline static TestAdsPopupView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void SetMessage(const std::string&, const std::optional<std::string>& title) override {
    // A missing title is noted as an empty one, so the journal line then ends in the space after
    // "popup".
    Note("ads popup " + title.value_or(""));
  }
  void SetButtonText(const std::optional<std::string>&) override {}
  void SetCloseDisabled() override {}
  void SetWarningColor() override {}
  // The player closes it.
  void PressClose() {
    // The close goes through the controller, as a player's would. With a controller of another
    // type the press does nothing.
    if (auto* popup = dynamic_cast<app::controllers::BasicPopupController*>(ViewController().get()))
      popup->OnCloseRequested();
  }
};

// The calendar's days as the server writes them: day `current` is the current prize, the ones
// before it taken, the rest future; `tickets` > 0 adds tickets to the current day.
inline std::string Calendar(int current, std::int64_t tickets = 0, const char* status = "available") {
  std::string days;
  for (int day = 1; day <= 7; ++day) {
    const char* state = day < current ? "ALREADY_TAKEN" : day == current ? "CURRENT_PRIZE" : "FUTURE_PRIZE";
    // The plain reward is 1000 chips times the day, so day 3 gives 3000. The amounts differ from
    // day to day, which shows a test at once when a wrong day is displayed.
    std::string rewards = R"({"amount":)" + std::to_string(1000 * day) + R"(,"rewardType":"CHIPS"})";
    // Tickets join the same rewards array after the chips, so the current day then has two entries
    // and its chips stay first.
    if (day == current && tickets > 0)
      rewards += R"(,{"amount":)" + std::to_string(tickets) + R"(,"rewardType":"TICKETS"})";
    // The ad amount is 2000 times the day, 6000 on day 3, while ad_reward_multiplier below is 3.
    // As the two disagree on purpose or not, a test can tell which field a label was read from.
    const std::string ads = R"([{"amount":)" + std::to_string(2000 * day) + R"(,"rewardType":"CHIPS"}])";
    if (!days.empty()) days += ",";
    days.append(R"({"status":")")
        .append(state)
        .append(R"(","day":)")
        .append(std::to_string(day))
        .append(R"(,"rewards":[)")
        .append(rewards)
        .append(R"(],"adRewards":)")
        .append(ads)
        .append("}");
  }
  return R"({"status":")" + std::string(status) +
         R"(","countdown":7200,"ad_reward_multiplier":3,"calendar":[)" + days + "]}";
}

// Parses the text and reads it the way a server reply is read. The text must be a JSON object,
// because the result of GetIf is dereferenced straight away.
inline std::shared_ptr<const net::rest::DailyBonusInfo> Info(const std::string& json) {
  const auto value = core::Json::Deserialize(json);
  return std::make_shared<const net::rest::DailyBonusInfo>(
      net::rest::DailyBonusInfo::Read(*value.GetIf<core::JsonObject>()));
}

class DailyBonusTest : public LobbyTest {
 protected:
  // The order matters: prefabs, tracker, ad manager and notification hooks go in first, then the
  // web client with its redirect, and the controllers that use them all are made last.
  void SetUp() override {
    LobbyTest::SetUp();
    TestAdsPopupView::last = nullptr;
    auto& loader = platform::AssetLoader::Instance();
    loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::DailyBonus), BuildDailyBonusView);
    loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::AdsPopup),
                          [](platform::SceneObject& root) { root.AddComponent<TestAdsPopupView>(); });
    app::controllers::ControllerServices::Instance().eventTracker = tracker_;
    game::model::GameServices::Instance().adManager = ads_;
    // The service is given the address of centre_, which is declared before notices_ and is
    // therefore destroyed after it.
    notices_ = std::make_shared<services::notifications::AndroidLocalNotificationService>(&centre_);
    using services::notifications::LocalNotificationCenter;
    // This lambda captures the fixture, so TearDown has to take it out again before the fixture
    // dies.
    LocalNotificationCenter::SetServiceSource([this] { return notices_; });
    // Terms come back unchanged, so notification texts can be compared by their keys without any
    // translations loaded.
    LocalNotificationCenter::SetLocalizer([](const std::string& term) { return term; });
    const core::LocalDateTime noon{core::MakeDateTime(2026, 12, 31, 12, 0), std::chrono::minutes(0)};
    LocalNotificationCenter::SetLocalClock([noon] { return noon; });

    net::rest::ClientParameters::Current() =
        net::rest::ClientParameters{"77", "1.2.3", 42, core::Platform::Android};
    net::NetSettings::Builder settings;
    settings.SetDefaultTimeoutTimeSpan(std::chrono::seconds(60));
    client_ = std::make_shared<net::EngineWebClient>(settings.Build(), webDispatcher_);
    rest_ = std::make_shared<net::rest::RestService>(client_);
    net::rest::WebService::Instance().SetWebService(rest_);
    // Needs both client_ and rest_: requests to the base URL of the service's environment go to
    // the loopback server instead.
    kavrik::tests::RedirectToServer(*client_, net::rest::EnvironmentExtension::BaseUrl(rest_->Environment()),
                                    web_);
    // Every request gets the same current reply whatever its target. Tests tell requests apart
    // afterwards, as Collects does.
    web_.SetHandler([this](const tests::RecordedRequest&) { return reply_.Get(); });

    // Made before the lobby, which takes it as an argument.
    daily_ = app::controllers::Controller::Make<DailyBonusController>(nullptr);
    lobby_ = LobbyController::Create(nullptr, nullptr, nullptr, daily_, nullptr, nullptr);
    lobby_->SetMaintenanceController(maintenance_);
  }
  // Closes the popup while its lobby still exists, then drops the lobby, the controller and the
  // web service, and only then the notification hooks. The base goes last because the steps above
  // still work on what it set up.
  void TearDown() override {
    if (daily_ != nullptr) daily_->ForceToClose();
    lobby_.reset();
    daily_.reset();
    net::rest::WebService::Instance().ResetForTests();
    using services::notifications::LocalNotificationCenter;
    LocalNotificationCenter::SetServiceSource(nullptr);
    LocalNotificationCenter::SetLocalizer(nullptr);
    LocalNotificationCenter::SetLocalClock(nullptr);
    LobbyTest::TearDown();
  }

  // Null while no popup is up. Ask again after each showing instead of keeping the pointer.
  DailyBonusUiView* View() const { return dynamic_cast<DailyBonusUiView*>(daily_->UiView()); }

  // The lobby opens with an available calendar; the popup's start, cells and prompt play out.
  void OpenWithCalendar(const std::string& json) {
    // The calendar must be in place before the lobby opens, since the popup is expected to come up
    // by itself after that.
    daily_->SetDailyBonusInfo(Info(json));
    OpenLobby();
    ASSERT_TRUE(PumpUntil([this] { return View() != nullptr; }));
    // An ASSERT that fails here leaves only this helper; the calling test carries on with its next
    // line.
    ASSERT_TRUE(PumpUntil([this] { return View()->goTapToCollectButton->ActiveSelf(); }, 400));
  }
  // Tap to collect, then the offer's end.
  void TapToCollect() {
    View()->OnPressedTapToCollect();
    // Forty frames are enough for the offer's animation to reach its end cue.
    Pump(40);
  }
  // Returns false if the popup is still active after `frames` frames, so wrap the call in
  // ASSERT_TRUE.
  bool RunUntilClosed(int frames = 600) {
    return PumpUntil([this] { return !daily_->IsActive(); }, frames);
  }
  // Copies the collect requests out of everything the server has recorded since the test began.
  // Later ones come later, so back() is the newest claim.
  std::vector<tests::RecordedRequest> Collects() {
    std::vector<tests::RecordedRequest> found;
    for (const auto& request : web_.Requests())
      if (request.target.find("daily_bonus/collect") != std::string::npos) found.push_back(request);
    return found;
  }

  // Before the server, which copies it until its threads are joined.
  tests::SharedReply reply_{
      tests::TestReply{200, R"({"daily_bonus_info":)" + Calendar(3, 0, "not_available") + "}", {}}};
  tests::WebTestServer web_;
  std::shared_ptr<core::threading::ManualThreadDispatcher> webDispatcher_ =
      std::make_shared<core::threading::ManualThreadDispatcher>(true);
  std::shared_ptr<net::EngineWebClient> client_;
  std::shared_ptr<net::rest::RestService> rest_;
  std::shared_ptr<DailyBonusTracker> tracker_ = std::make_shared<DailyBonusTracker>();
  std::shared_ptr<HeldAdManager> ads_ = std::make_shared<HeldAdManager>();
  platform::HeadlessNotificationCentre centre_;
  std::shared_ptr<services::notifications::AndroidLocalNotificationService> notices_;
  std::shared_ptr<DailyBonusController> daily_;
};

}  // namespace kavrik::meta::testing
