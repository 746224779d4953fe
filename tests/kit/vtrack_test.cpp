// The typed metrics loggers over the real batched track service and a loopback collector, the
// install marker in an engine preferences file reopened across "restarts", and a test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/storage/engine_preferences.h"
#include "kit/metrics/vtrack/vtrack_package.h"
#include "platform/engine/key_value_store.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::metrics::vtrack {
namespace {

using track::testing::BatchedTrackTest;
using track::testing::ClientOnlyServicesCommon;
using track::testing::ServiceOnlyTrackPackage;

// SerializeData gives the members without their outer braces, so they are added here before
// parsing. The map is returned as a copy because `parsed` dies with this call. Data that does not
// parse to a map gives an empty map, on which Find returns null for any name.
core::JsonValue::Map DataOf(const std::shared_ptr<track::TrackEvent>& event) {
  const core::JsonValue parsed = core::Json::Deserialize("{" + event->SerializeData() + "}");
  const auto* map = parsed.GetIf<core::JsonValue::Map>();
  return map ? *map : core::JsonValue::Map{};
}

// Keys come in the order the map iterates, so a caller that compares the whole list sorts it
// first.
std::vector<std::string> Keys(const core::JsonValue::Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

class VTrackTest : public BatchedTrackTest {
 protected:
  void SetUp() override {
    BatchedTrackTest::SetUp();
    std::filesystem::create_directories(folder_.Path() / "prefs");
    platform::KeyValueStore::Open(folder_.Path() / "prefs");
    // Memory only: no file storages are made and io_ stays null, so WaitForDisk returns at once
    // and the preferences file is the only thing a restart reads back.
    MakeService(false);
    package_ = MakePackage();
  }
  void TearDown() override {
    // The package goes first, since it holds service_ and preferences that work on the store. The
    // store is reset next, and the base then disposes the service.
    package_.reset();
    platform::KeyValueStore::ResetInstance();
    BatchedTrackTest::TearDown();
  }

  // Each call builds new loggers and a new core over the same service_ and client_. The session,
  // the queued records and the collector's requests therefore outlive a package, and only the
  // package's own state starts over.
  std::shared_ptr<VTrackPackage> MakePackage() {
    return std::make_shared<VTrackPackage>(
        std::make_shared<VTrackSettings>("app-1", "2.0"), std::make_shared<ServiceOnlyTrackPackage>(service_),
        std::make_shared<core::EnginePreferences>(), std::make_shared<ClientOnlyServicesCommon>(client_),
        std::make_shared<kit::testing::FakeDevice>());
  }
  // A new run: the preferences file is saved and read again, the package is built anew.
  void Restart() {
    package_.reset();
    // Saving has to come before the reset: Open below reads the file again, and a marker that
    // existed only in memory would be lost with the old instance.
    ASSERT_TRUE(platform::KeyValueStore::Instance().Save());
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(folder_.Path() / "prefs");
    package_ = MakePackage();
  }
  // Replaces the whole session while player 123 and user 77 stay the same, so the network is what
  // differs between two sign-ins. The hour of token life leaves room for the six seconds each
  // Flush adds to the test clock.
  void SignInWith(Snid network) {
    auto session =
        std::make_shared<ServiceSession>("pw", Vid(std::int64_t{77}), network, Snuid(std::string("u-1")));
    session->SetToken("secret-token", core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
    session->SetPlayerId(Pid(123));
    client_->SetSession(session);
  }
  // The records the collector got whose event is `name`.
  std::vector<track::testing::SentRecord> Sent(const std::string& name) {
    // Counts from the start of the test, not from the last flush: a second run that adds nothing
    // still shows the first run's record.
    std::vector<track::testing::SentRecord> out;
    // The member holds the event name, a dot and the event's version. Searching with the dot keeps
    // a name from matching a longer one that merely begins with it.
    for (const auto& body : Bodies())
      for (auto& record : track::testing::RecordsOf(body))
        if (core::Json::Serialize(record.record).find("\"vtrackEvent\":\"" + name + ".") != std::string::npos)
          out.push_back(record);
    return out;
  }
  // Sends what is queued behind one marker event, so a run that queued nothing else still flushes.
  void FlushWithMarker() {
    auto terms = std::make_shared<VTrackTermsOfServiceAction>();
    terms->Action = "view";
    // A package that has not started refuses events, so the caller runs OnAppStarted on the new
    // package before this.
    EXPECT_TRUE(package_->TermsOfService()->LogEvent(terms));
    Flush();
  }
  // The key is made of the network's name and the client id 13, the same id the record carries as
  // "clientId". An install not yet marked reads as an empty text.
  std::string StoredMarker(const std::string& network) {
    return core::EnginePreferences().GetString("Varlo_VDK_20_Services_Track_Install_" + network + "_13");
  }

  std::shared_ptr<VTrackPackage> package_;
};

TEST_F(VTrackTest, InstallIsLoggedOncePerNetworkAndClientAcrossRuns) {
  SignInWith(Snid::Facebook);
  package_->Core()->OnAppStarted();
  package_->Core()->OnUserAuthenticated();
  Flush();
  auto installs = Sent("install.player_auth");
  ASSERT_EQ(installs.size(), 1u) << Bodies().back();
  const std::string dump = core::Json::Serialize(installs[0].record);
  EXPECT_NE(dump.find("\"clientId\":13"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"channel\":\"Facebook\""), std::string::npos) << dump;
  EXPECT_EQ(StoredMarker("Facebook"), "1");

  Restart();
  package_->Core()->OnAppStarted();
  package_->Core()->OnUserAuthenticated();
  FlushWithMarker();
  // Still one in total: the marker read back from the file kept the second run from logging the
  // install again.
  EXPECT_EQ(Sent("install.player_auth").size(), 1u);

  // Another network means another key, ending in GoogleGames_13, which is not set yet. The same
  // player in the same run is therefore logged a second time.
  SignInWith(Snid::GoogleGames);
  package_->Core()->OnUserAuthenticated();
  Flush();
  EXPECT_EQ(Sent("install.player_auth").size(), 2u);
  EXPECT_EQ(StoredMarker("GoogleGames"), "1");
}

TEST_F(VTrackTest, InstallReadyBeforeStartGoesAtTheStart) {
  SignInWith(Snid::Facebook);
  package_->Core()->OnUserAuthenticated();
  EXPECT_EQ(CountLogs("LogEvent has been called before AppStarted"), 1u);
  // The refused attempt must leave no marker. Otherwise OnAppStarted would take the install as
  // already logged and it would never be sent.
  EXPECT_EQ(StoredMarker("Facebook"), "");
  package_->Core()->OnAppStarted();
  Flush();
  EXPECT_EQ(Sent("install.player_auth").size(), 1u);
  EXPECT_EQ(StoredMarker("Facebook"), "1");
}

TEST_F(VTrackTest, VisitAtStartAndResumeOnlyWithASession) {
  auto& core = *package_->Core();
  core.OnAppStarted();  // no session yet: no visit
  SignInWith(Snid::Facebook);
  core.OnStartInteractive("");
  core.OnAppPaused();
  core.OnAppResumed();
  Flush();
  auto visits = Sent("visit.player_active");
  // The start had no session and gave no visit, so this single record comes from the three calls
  // made after the sign-in.
  ASSERT_EQ(visits.size(), 1u);
  const std::string dump = core::Json::Serialize(visits[0].record);
  EXPECT_NE(dump.find("\"SNUid\":\"Facebook\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"isActive\":true"), std::string::npos) << dump;
  // The fake id provider keeps the last action passed to it, which shows which lifecycle call
  // asked for the id.
  EXPECT_EQ(ids_->lastAction, OptString("VTrackCore.OnAppResumed"));

  core.OnAppShutdown();
  EXPECT_EQ(ids_->lastAction, OptString("VTrackCore.OnAppShutdown"));
  core.OnAppResumed();  // after the stop: nothing refreshed, the visit refused
  EXPECT_EQ(ids_->lastAction, OptString("VTrackCore.OnAppShutdown"));
  EXPECT_GE(CountLogs("mSharedState.HasStarted"), 1u);
  // The one refusal belongs to the resume after the shutdown. The start without a session did not
  // add to the count, so that visit was skipped rather than refused.
  EXPECT_EQ(CountLogs("LogEvent has been called before AppStarted"), 1u);
}

TEST_F(VTrackTest, AppLoadIdOfZeroIsAFailureAndAnAbsentOneIsNot) {
  auto core = std::static_pointer_cast<VTrackCore>(package_->Core());
  core->OnAppStarted();
  // The fake's RefreshAppLoadId hands back `current`, so changing it changes what the core sees: 0
  // makes the refresh fail, no value does not.
  ids_->current = 0;
  EXPECT_FALSE(core->RefreshAppLoadId("a", true));
  ids_->current = std::nullopt;
  EXPECT_TRUE(core->RefreshAppLoadId("a", true));
}

TEST_F(VTrackTest, LoggersRefuseBeforeStartAndSendAfter) {
  SignInWith(Snid::Facebook);
  auto economy = std::make_shared<VTrackGameEconomyAction>();
  economy->Currency = "chips";
  economy->Action = "spend";
  EXPECT_FALSE(package_->Economy()->LogEvent(economy));
  EXPECT_EQ(CountLogs("LogEvent has been called before AppStarted"), 1u);
  // A null event does not bypass the start check: the message about AppStarted is logged a second
  // time, together with one that names the missing argument.
  EXPECT_FALSE(package_->Economy()->LogEvent(nullptr));
  EXPECT_EQ(CountLogs("LogEvent has been called before AppStarted"), 2u);
  EXPECT_GE(CountLogs("vTrackEvent"), 1u);

  package_->Core()->OnAppStarted();
  EXPECT_TRUE(package_->Economy()->LogEvent(economy));
  auto demographics = std::make_shared<VTrackPlayerDemographicsData>();
  demographics->SourceAppId = "other";
  demographics->SurfaceLocation = "lobby";
  // An empty text counts as missing for this required field; the same record is accepted once the
  // field is filled in below.
  demographics->SourceLocation = "";
  EXPECT_FALSE(package_->Demographics()->LogEvent(demographics));
  EXPECT_EQ(CountLogs("VTrackPlayerDemographics: LogEvent required field missing"), 1u);
  demographics->SourceLocation = "internal";
  EXPECT_TRUE(package_->Demographics()->LogEvent(demographics));
  auto purchase = std::make_shared<VTrackInAppPurchaseEvent>();  // no provider: cannot be built
  EXPECT_FALSE(package_->InAppPurchase()->LogEvent(purchase));
  EXPECT_EQ(CountLogs("LogEvent failed"), 1u);
  Flush();

  // The same record was offered twice. The attempt before the start was dropped rather than kept
  // for later, so one copy arrives.
  const auto sentEconomy = Sent("economy.game_economy");
  ASSERT_EQ(sentEconomy.size(), 1u);
  EXPECT_NE(core::Json::Serialize(sentEconomy[0].record).find("1.0.0"), std::string::npos);
  // The joined text begins with "app-1", the id MakePackage gives the settings, although
  // SourceAppId was set to "other"; the surface and source locations follow.
  const auto sentDemographics = Sent("demographic.player_demographics");
  ASSERT_EQ(sentDemographics.size(), 1u);
  EXPECT_NE(core::Json::Serialize(sentDemographics[0].record).find("app-1_lobby_internal"),
            std::string::npos);

  package_->Dispose();
  EXPECT_FALSE(package_->Economy()->LogEvent(economy));
  EXPECT_EQ(CountLogs("VTrackEconomy was already disposed when calling LogEvent"), 1u);
}

TEST(VTrackRecordsTest, EconomyWithOnlyCurrencyAndAction) {
  VTrackGameEconomyAction record;
  record.Currency = "";
  record.Action = "spend";
  record.SourceType = "";
  record.ClientDeviceTs = 1700000000;
  const auto event = record.ToTrackEvent();
  EXPECT_EQ(event->EventName(), "economy.game_economy");
  EXPECT_EQ(event->EventVersion(), "1.0.0");
  const auto data = DataOf(event);
  auto keys = Keys(data);
  std::sort(keys.begin(), keys.end());
  // Two empty texts are treated differently: Currency still yields currency1, while SourceType
  // yields no key. amount2 is written as 0 although no amount was set.
  EXPECT_EQ(keys, (std::vector<std::string>{"amount2", "clientDeviceTs", "currency1", "kingdom"}))
      << event->SerializeData();
  EXPECT_EQ(*data.Find("amount2")->GetIf<std::int64_t>(), 0);
  EXPECT_EQ(*data.Find("currency1")->GetIf<std::string>(), "");

  // Both balances get the same value so that the two forms can be compared: family carries it as
  // the text "5", amount3 as the number 5.
  record.FreeStartingBalance = 5;
  record.PaidStartingBalance = 5;
  const auto balances = DataOf(record.ToTrackEvent());
  EXPECT_EQ(*balances.Find("family")->GetIf<std::string>(), "5");
  EXPECT_EQ(*balances.Find("amount3")->GetIf<std::int64_t>(), 5);
}

TEST(VTrackRecordsTest, GuildRecords) {
  VTrackGuildMemberLeaveEvent leave;
  leave.Id = 42;
  leave.Role = VTrackGuildEvent::RoleMember;
  leave.Rank = 3;
  leave.Environment = VTrackGuildEvent::EnvironmentProduction;
  leave.MemberCount = 17;
  const auto event = leave.ToTrackEvent();
  EXPECT_EQ(event->EventName(), "count.guilds_member_leave");
  const auto data = DataOf(event);
  EXPECT_EQ(*data.Find("counter")->GetIf<std::string>(), "game_client");
  EXPECT_EQ(*data.Find("value")->GetIf<std::int64_t>(), 42);
  EXPECT_EQ(*data.Find("kingdom")->GetIf<std::string>(), "leave_guild");
  // phylum joins the player's role and rank with a colon: MEMBER and 3 give "MEMBER:3".
  EXPECT_EQ(*data.Find("phylum")->GetIf<std::string>(), "MEMBER:3");
  EXPECT_EQ(*data.Find("attribute")->GetIf<std::string>(), "production");
  EXPECT_EQ(*data.Find("genus")->GetIf<std::int64_t>(), 17);

  VTrackGuildPlayerSystemBanEvent ban;
  ban.Role = VTrackGuildEvent::RoleLeader;
  ban.Action = VTrackGuildPlayerSystemBanEvent::ActionSystemBan;
  const auto banData = DataOf(ban.ToTrackEvent());
  // A system ban writes SYSTEM in place of the record's own role, which is set to the leader here.
  // The rank was never set and counts as 0.
  EXPECT_EQ(*banData.Find("phylum")->GetIf<std::string>(), "SYSTEM:0");
  EXPECT_EQ(banData.Find("attribute"), nullptr);

  VTrackGuildMemberRoleEvent role;
  role.TargetPlayerRole = "MEMBER";
  const auto roleData = DataOf(role.ToTrackEvent());
  // Unset ranks differ by side: the target's leaves nothing after the colon, the acting player's
  // is written as 0. An unset role leaves nothing before it.
  EXPECT_EQ(*roleData.Find("genus")->GetIf<std::string>(), "MEMBER:");
  EXPECT_EQ(*roleData.Find("phylum")->GetIf<std::string>(), ":0");
}

TEST(VTrackRecordsTest, NotificationsProvidersAndKeys) {
  VTrackScheduledNotificationAction scheduled;
  scheduled.TemplateId = "t1";
  scheduled.TemplateName = "";
  const auto data = DataOf(scheduled.ToTrackEvent());
  // Template id and name are joined with a colon that stays even when the name is empty, so "t1"
  // and "" give "t1:".
  EXPECT_EQ(*data.Find("overrideFamily")->GetIf<std::string>(), "t1:");
  EXPECT_EQ(data.Find("sendKey"), nullptr);
  EXPECT_EQ(PaymentProvider("google_play").Provider(), "GOOGLE_PLAY");
  EXPECT_EQ(PaymentProvider::GOOGLE_PLAY.ToString(), "GOOGLE_PLAY");

  EXPECT_EQ(VTrackSharedState::DateTimeToTimestampUtc(VTrackSharedState::ZeroUtcValue), 0);
  // Whole seconds since 1970: 20454 days of 86400 seconds make 1767225600.
  EXPECT_EQ(VTrackSharedState::DateTimeToTimestampUtc(core::MakeDateTime(2026, 1, 1, 0, 0, 0)), 1767225600);
}

}  // namespace
}  // namespace kavrik::kit::metrics::vtrack
