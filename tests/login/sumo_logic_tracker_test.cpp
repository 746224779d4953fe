// The login funnel tracker against a real HTTP collector on 127.0.0.1: the records' bodies, the
// once-per-run success steps, the silence after the main view and failed posts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/reporting/crash_exceptions.h"
#include "core/json/json.h"
#include "core/util/time_util.h"
#include "login/game/sumo_logic_tracker.h"
#include "net/rest/rest_service.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::login {
namespace {

using Body = std::map<std::string, std::string>;

Body ReadBody(const std::string& text) {
  Body body;
  const core::JsonValue value = core::Json::Deserialize(text);
  const auto* object = value.GetIf<core::JsonObject>();
  if (!object) return body;
  for (const auto& [key, member] : *object) {
    if (const auto* s = member.GetIf<std::string>()) body[key] = *s;
  }
  return body;
}

class FakeDevice final : public core::DeviceInfoBase {
 public:
  core::DeviceText OperatingSystem() override { return "Android OS 14"; }
  core::DeviceText DeviceModel() override { return "Pixel 8"; }
  core::DeviceText ConnectionType() override { return "NETWORK(wifi),CARRIER(Unknown)"; }
  core::DeviceText DeviceUniqueIdentifier() override { return "device-1"; }
};

class RecordingCrashReporter final : public app::reporting::ICrashReporter {
 public:
  void Init(std::shared_ptr<core::DeviceInfoBase>) override {}
  void SetUserData(const app::reporting::UserData&) override {}
  void Trace(std::string_view, const app::reporting::MetaData&) override {}
  void Trace(core::LogLevel, std::string_view) override {}
  void LogException(const std::exception& exception) override {
    if (dynamic_cast<const app::reporting::SumoLogicRequestException*>(&exception)) {
      exceptions.emplace_back(exception.what());
    }
  }
  void Notify(std::string_view, std::optional<std::string_view>) override {}
  std::vector<std::string> exceptions;
};

const std::string kToken = std::string(118, 'T') + "==";

class SumoLogicTrackerTest : public net::testing::WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(start_);
    service_ = std::make_shared<net::rest::RestService>(MakeClient(std::chrono::seconds(2)));
    tracker_ = std::make_unique<SumoLogicTracker>(SumoLogicSettings{server_.BaseUrl(), kToken, "77"},
                                                  std::make_shared<FakeDevice>(), service_, crash_);
  }
  void TearDown() override {
    core::TimeUtil::ClearOverrideDateTimeUtc();
    WebTest::TearDown();
  }
  void At(int secondsAfterStart) {
    core::TimeUtil::SetOverrideDateTimeUtc(start_ + std::chrono::seconds(secondsAfterStart));
  }
  // Waits until the server has `count` records (all sends are in flight by now) and reads them.
  std::vector<Body> Records(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server_.RequestCount() < count && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Lets any further, unexpected record arrive before counting.
    for (int i = 0; i < 50; ++i) {
      platform::Engine::Instance().Step(0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<Body> bodies;
    for (const auto& request : server_.Requests()) {
      EXPECT_EQ(request.method, "POST");
      EXPECT_EQ(request.target.substr(0, request.target.find('?')), "/receiver/v1/http/" + kToken);
      bodies.push_back(ReadBody(request.body));
    }
    return bodies;
  }

  core::DateTime start_ = core::MakeDateTime(2026, 3, 4, 5, 6, 7);
  tests::WebTestServer server_;
  std::shared_ptr<net::rest::RestService> service_;
  std::shared_ptr<RecordingCrashReporter> crash_ = std::make_shared<RecordingCrashReporter>();
  std::unique_ptr<SumoLogicTracker> tracker_;
};

TEST_F(SumoLogicTrackerTest, ReportsEachStepOnceAndFallsSilentAfterTheMainView) {
  tracker_->OnAppStarted(start_, true);
  At(2);
  tracker_->OnInteractive();
  At(3);
  tracker_->OnLoginStart("AutoLogin");
  tracker_->OnVendorLogin("Facebook", "cancelled");
  tracker_->OnVendorLogin("Facebook", std::nullopt);
  tracker_->OnVendorLogin("Facebook", std::nullopt);  // already succeeded: ignored
  tracker_->OnWebLogin();
  tracker_->OnWebLogin();  // second success: ignored
  tracker_->OnWebLoginFail("500");
  tracker_->OnGameServerLogin(std::nullopt);
  tracker_->OnGameServerLogin(std::nullopt);  // ignored
  tracker_->OnGameServerLogin("timeout");
  tracker_->OnSocketError("-5", "connection lost");
  At(5);
  tracker_->OnSuccessfulLogin();
  tracker_->OnMainView();
  tracker_->OnSocketError("-5", "after lobby");  // silent from now on
  tracker_->OnWebLoginFail("500");

  struct Expected {
    std::string counter, step, result, errorCode;
  };
  const std::vector<Expected> expected = {
      {"game_launch", "1", "", ""},
      {"login_screen", "2", "", ""},
      {"login_click", "3", "", ""},
      {"vendor_login", "4", "error", "cancelled"},
      {"vendor_login", "4", "success", ""},
      {"web_server_login", "5", "success", ""},
      {"web_server_login", "5", "error", "500"},
      {"game_server_login", "6", "success", ""},
      {"game_server_login", "6", "error", "timeout"},
      {"socket_error", "", "-5", "connection lost"},
      {"login_time", "8", "5", ""},
      {"lobby_seen", "7", "", ""},
  };
  const auto records = Records(expected.size());
  ASSERT_EQ(records.size(), expected.size());
  // HTTP requests may overtake each other; match by content, not arrival order.
  std::multiset<std::string> want, got;
  for (const auto& e : expected) want.insert(e.counter + "|" + e.step + "|" + e.result + "|" + e.errorCode);
  for (auto body : records)
    got.insert(body["counter"] + "|" + body["step"] + "|" + body["result"] + "|" + body["error_code"]);
  EXPECT_EQ(got, want);

  const std::string sessionId = records[0].at("session");
  EXPECT_EQ(sessionId.size(), 36U);
  for (const auto& body : records) {
    EXPECT_EQ(body.at("session"), sessionId);
    EXPECT_EQ(body.at("user_type"), "new");
    EXPECT_EQ(body.at("os"), "Android OS 14");
    EXPECT_EQ(body.at("device_name"), "Pixel 8");
    EXPECT_EQ(body.at("conn"), "NETWORK(wifi),CARRIER(Unknown)");
    EXPECT_EQ(body.at("device_id"), "device-1");
    EXPECT_EQ(body.at("build_number"), "77");
    EXPECT_EQ(body.contains("login_method"), body.at("counter") == "login_click");
    EXPECT_EQ(body.contains("sdk_name"), body.at("counter") == "vendor_login");
    // Only the launch record is stamped with the cold start itself.
    EXPECT_EQ(body.contains("cumulative_ts"), body.at("counter") != "game_launch");
    if (body.at("counter") == "game_launch") {
      EXPECT_EQ(body.at("ts"), "03/04/2026 05:06:07");
    }
    if (body.at("counter") == "login_screen") {
      EXPECT_EQ(body.at("cumulative_ts"), "2");
    }
    if (body.at("counter") == "login_click") {
      EXPECT_EQ(body.at("login_method"), "AutoLogin");
    }
  }
  EXPECT_TRUE(crash_->exceptions.empty());
  EXPECT_EQ(AllLogs().find(kToken), std::string::npos) << "the collector token must not be logged";
}

TEST_F(SumoLogicTrackerTest, AFailedPostIsReportedWithItsStepAndNotRetried) {
  server_.SetHandler([](const tests::RecordedRequest&) {
    return tests::TestReply{500, "{}", {}, {}, false};
  });
  tracker_->OnAppStarted(start_, false);
  tracker_->OnSocketError("-4", "timeout");
  const auto records = Records(2);
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0].at("user_type"), "existing");
  std::sort(crash_->exceptions.begin(), crash_->exceptions.end());
  EXPECT_EQ(crash_->exceptions, (std::vector<std::string>{"Step=", "Step=1"}));
}

class SumoLogicTrackerNoOpTest : public core::testing::LogCaptureTest {};

TEST_F(SumoLogicTrackerNoOpTest, WritesOneDebugLinePerCall) {
  SumoLogicTrackerNoOp tracker;
  tracker.OnInteractive();
  tracker.OnLoginStart("Anonymous");
  tracker.OnVendorLogin("Facebook", std::nullopt);
  tracker.OnWebLoginFail("{0}");
  tracker.OnGameServerLogin("7");
  tracker.OnSocketError(std::nullopt, "gone");
  tracker.OnSuccessfulLogin();
  EXPECT_EQ(capture_->Messages(),
            (std::vector<std::string>{
                "[SumoLogicTrackerNoOp]::OnInteractive",
                "[SumoLogicTrackerNoOp]::OnLoginStart: LoginType=Anonymous",
                "[SumoLogicTrackerNoOp]::OnVendorLogin: vendorName=Facebook ErrorCode=null",
                "[SumoLogicTrackerNoOp]::OnWebLoginFail: ErrorCode={0}",
                "[SumoLogicTrackerNoOp]::OnGameServerLogin: ErrorCode=7",
                "[SumoLogicTrackerNoOp]::OnSocketError: ErrorCode=null Description?gone",
                "[SumoLogicTrackerNoOp]::OnSuccessfulLogin",
            }));
}

}  // namespace
}  // namespace kavrik::login
