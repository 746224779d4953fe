// The attribution facade over the recording attribution SDK, on a real scene component and a real
// preferences file in a temporary folder: events only after Init, level milestones, ad revenue,
// the first-time-experience report's date boundary and once-only rule, and the invitation link.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/prefs/binary_prefs.h"
#include "app/startup/kavrik_apps_flyer_service.h"
#include "app_test_fixture.h"
#include "game_log_probe.h"
#include "platform/attribution/attribution_sdk.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app::testing {
namespace {

using platform::AttributionParameters;

// gtest builds a new fixture object for each test, so the recording SDK and the folder start empty
// every time. folder_ is declared before prefs_ and so outlives it.
class AttributionTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The recording SDK is installed before the service component exists, so the service cannot
    // meet an unset one.
    platform::AttributionSdk::Set(sdk_);
    // The service is not handed this object, yet the first-time-experience tests read its flags
    // here, so the preferences must exist before the service is used.
    prefs_ = std::make_unique<prefs::BinaryPrefs>(folder_.Path().string(), nullptr);
    auto& object = platform::Engine::Instance().CreateSceneObject("AppsFlyerObject");
    service_ = object.AddComponent<KavrikAppsFlyerService>();
  }
  void TearDown() override {
    // Preferences are released and the SDK slot is cleared before the base class resets the
    // engine, which still holds the service component.
    prefs_.reset();
    platform::AttributionSdk::Set(nullptr);
    AppTest::TearDown();
  }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : sdk_->Events()) names.push_back(event.name);
    return names;
  }

  core::testing::TempFolder folder_;
  std::shared_ptr<platform::RecordingAttributionSdk> sdk_ =
      std::make_shared<platform::RecordingAttributionSdk>();
  std::unique_ptr<prefs::BinaryPrefs> prefs_;
  KavrikAppsFlyerService* service_ = nullptr;
};

TEST_F(AttributionTest, EventsBeforeInitAreDroppedAndAfterItSentWithTheirParameters) {
  service_->TriggerEvent("early", std::nullopt);
  service_->TriggerUserLevelEvent(3);
  service_->TriggerAdMonetizationEvent("0.012", "USD");
  EXPECT_TRUE(sdk_->Events().empty());

  // Started after the early triggers, so the texts compared below begin with Init.
  GameLogProbe log;
  service_->Init();
  service_->TriggerAdMonetizationEvent("0.012", "USD");
  // One event, not four: what was triggered before Init is dropped for good and not queued for
  // sending later.
  ASSERT_EQ(sdk_->Events().size(), 1u);
  EXPECT_EQ(sdk_->Events()[0].name, "af_ad_monetization");
  EXPECT_EQ(sdk_->Events()[0].parameters,
            (AttributionParameters{{"af_revenue", "0.012"}, {"af_currency", "USD"}}));
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"[KavrikAppsFlyerService]::Init",
                                      "[KavrikAppsFlyerService]::TriggerEvent=af_ad_monetization"}));
}

TEST_F(AttributionTest, OnlyTheLevelMilestonesAreReported) {
  service_->Init();
  // Runs past both ends of the milestones. Levels 3 to 8, 10 and 20 send an event; 9, 11 to 19 and
  // 21 to 25, for instance, send nothing.
  for (int level = 0; level <= 25; ++level) service_->TriggerUserLevelEvent(level);
  EXPECT_EQ(EventNames(),
            (std::vector<std::string>{"level_reach_3", "level_reach_4", "level_reach_5", "level_reach_6",
                                      "level_reach_7", "level_reach_8", "level_reach_10", "level_reach_20"}));
  for (const auto& event : sdk_->Events()) EXPECT_EQ(event.parameters, std::nullopt);
}

TEST_F(AttributionTest, FtueIsReportedOncePerPlayerCreatedFromTheCutOffAfterTheTutorialsLastPage) {
  service_->Init();
  struct Case {
    const char* name;
    std::int64_t user;
    const char* created;
    bool tutorialSeen;
    bool reported;
  };
  // The rows run in order on one service and one preferences object, and the fourth depends on the
  // third having set the flag for player 13. The cut-off itself counts as late enough: 09:51:37 is
  // reported, 09:51:36 is not. Dates are read with either a T or a space before the time.
  const Case cases[] = {
      {"tutorial not finished", 11, "2024-01-01T00:00:00", false, false},
      {"a second before the cut-off", 12, "2023-08-02T09:51:36", true, false},
      {"created at the cut-off", 13, "2023-08-02T09:51:37", true, true},
      {"the same player again", 13, "2023-08-02T09:51:37", true, false},
      {"a later player", 9007199254740993, "2024-05-06 10:00:00", true, true},
      {"unreadable date", 15, "yesterday", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = sdk_->Events().size();
    prefs_->SetBool("TutorialHasSeenLastPage", c.tutorialSeen);
    service_->TriggerFtueCompleted(c.user, c.created);
    // The difference is compared, since the recorded events pile up over the rows.
    EXPECT_EQ(sdk_->Events().size() - before, c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(sdk_->Events().back().name, "af_ftue_complete");
    }
    // The flag is stored only when the event is sent, so a player refused now can still be
    // reported later. Player 13's second row sends nothing but finds the flag from the first,
    // hence the extra condition.
    EXPECT_EQ(prefs_->GetBool("af_ftue_complete:" + std::to_string(c.user), false),
              c.reported || c.user == 13);
  }
}

TEST_F(AttributionTest, FtueFlagSurvivesARestartOfThePreferences) {
  service_->Init();
  prefs_->SetBool("TutorialHasSeenLastPage", true);
  service_->TriggerFtueCompleted(42, "2024-01-01T00:00:00");
  // Needed before the next line: the new object is constructed on the same folder before the
  // assignment destroys the old one, so the flag must already be in the file.
  prefs_->Save();
  prefs_ = std::make_unique<prefs::BinaryPrefs>(folder_.Path().string(), nullptr);
  service_->TriggerFtueCompleted(42, "2024-01-01T00:00:00");
  EXPECT_EQ(EventNames(), std::vector<std::string>{"af_ftue_complete"});
}

TEST_F(AttributionTest, TheInvitationLinkIsAskedForOncePerRunAndAgainAfterAFailure) {
  GameLogProbe log;
  service_->GenerateInviteLink("vid-77");  // needs no Init
  const AttributionParameters expected{{"Channel", "mobile_share"},
                                       {"Campaign", "invite_and_win"},
                                       {"deep_link_sub1", "vid-77"},
                                       {"af_sub1", "vid-77"},
                                       {"link_type", "Referral"}};
  ASSERT_EQ(sdk_->LinkRequests().size(), 1u);
  EXPECT_EQ(sdk_->LinkRequests()[0], expected);
  // The request is only pending; there is no URL until the SDK answers.
  EXPECT_EQ(service_->InviteUrl(), std::nullopt);

  sdk_->FailLinkRequests("no network");
  EXPECT_EQ(service_->InviteUrl(), std::nullopt);
  // The failure ended the first attempt, so this call sends a second request. Without that release
  // the link could not be obtained for the rest of the run.
  service_->GenerateInviteLink("vid-77");
  sdk_->CompleteLinkRequests("https://kavrik.example/i/abc");
  EXPECT_EQ(service_->InviteUrl(), "https://kavrik.example/i/abc");
  // A link is already held, so this call sends no request and, as the log texts below show, writes
  // no line either.
  service_->GenerateInviteLink("vid-77");
  EXPECT_EQ(sdk_->LinkRequests().size(), 2u) << "one link per run";
  service_->onOpenStoreLinkGenerated("https://store.example/kavrik");
  // The store link is logged but must not replace the invitation link.
  EXPECT_EQ(service_->InviteUrl(), "https://kavrik.example/i/abc");

  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{
                "[KavrikAppsFlyerService]::GenerateInviteLink  Referrer: vid-77",
                "[KavrikAppsFlyerService]::onInviteLinkGeneratedFailure  Error: no network",
                "[KavrikAppsFlyerService]::GenerateInviteLink  Referrer: vid-77",
                "[KavrikAppsFlyerService]::onInviteLinkGenerated  Link: https://kavrik.example/i/abc",
                "[KavrikAppsFlyerService]::onOpenStoreLinkGenerated  Link: https://store.example/kavrik"}));
}

TEST_F(AttributionTest, ALinkArrivingAfterTheFacadeIsGoneIsDropped) {
  service_->GenerateInviteLink("vid-77");
  platform::Engine::Instance().DestroyImmediate(service_->GetSceneObject());
  // The component is destroyed along with its scene object, so the pointer is cleared to keep it
  // from being used again.
  service_ = nullptr;
  // The SDK still holds the callback of the destroyed service. The late answer must be consumed
  // without reaching it, which leaves no request pending.
  sdk_->CompleteLinkRequests("https://kavrik.example/i/late");
  EXPECT_EQ(sdk_->PendingLinkRequests(), 0u);
}

}  // namespace
}  // namespace kavrik::app::testing
