// The app-load-id provider over a real preferences file in a temporary folder and the real JSON
// track service, whose requests a server on 127.0.0.1 records; the service client sends one
// request at a time, so the server sees the events in the order they were sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/container/vdk.h"
#include "core/container/vdk_settings.h"
#include "core/device/device_info_default.h"
#include "core/json/json.h"
#include "core/logging/secret_masker.h"
#include "core/storage/engine_preferences.h"
#include "kit/track/track_app_load_id_provider.h"
#include "kit/track/track_app_transparency_provider.h"
#include "kit/track/track_registration.h"
#include "kit/track/track_service_json.h"
#include "net/foundation/queued_web_client.h"
#include "net/foundation/reachability_net_status.h"
#include "platform/engine/key_value_store.h"
#include "platform/engine/system_info.h"
#include "tests/core/temp_folder.h"
#include "tests/kit/kit_test_util.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::track {
namespace {

using core::JsonObject;
using core::JsonValue;
using Provider = TrackAppLoadIdProvider;

constexpr const char* kDeviceId = "device-7f3a-unique";
constexpr const char* kAdvertisingId = "gaid-19c2-advertising";

// The facts a cold start reads; what a test does not set is what a device that knows little says.
class ColdStartDevice final : public core::DeviceInfoDefault {
 public:
  int GetClientId() override { return 3; }
  core::DeviceText DeviceUniqueIdentifier() override { return std::string(kDeviceId); }
  core::DeviceText GoogleAdvertisingId() override { return std::string(kAdvertisingId); }
  core::DeviceText OperatingSystem() override { return std::string("Android OS 14"); }
  core::OptionalVersion OperatingSystemVersion() override { return osVersion; }
  core::Platform Platform() override { return core::Platform::Android; }
  core::DeviceText Manufacturer() override { return std::string("ACME"); }
  core::DeviceText DeviceModel() override { return model; }
  core::DeviceText PreferredLanguage() override { return language; }
  core::DeviceText TimeZone() override { return timeZone; }
  double DeviceMemoryMB() override { return 3072.5; }
  core::Size VirtualScreenSize() override { return virtualSize; }
  core::Size MainDisplaySize() override { return mainSize; }
  core::Size MainDisplayPhysicalSize() override { return {3, 4}; }
  double MainDisplayDpi() override { return dpi; }
  core::Rect MainDisplayNotchFrame() override { return notch; }
  core::PhysicalMemoryInfoList PhysicalMemoryInfos() override { return memory; }
  core::DeviceControllerInfoList DeviceControllerInfos() override { return controllers; }
  core::DeviceStorageInfoList DeviceStorageInfos() override { return storages; }

  core::OptionalVersion osVersion = core::Version(14, 0);
  core::DeviceText model = std::string("Pixel 8");
  core::DeviceText language = std::string("en-US");
  core::DeviceText timeZone = std::string("Europe/Paris");
  core::Size virtualSize{1080, 1920};
  core::Size mainSize{1080, 1920};
  double dpi = 420.9;
  core::Rect notch{};
  core::PhysicalMemoryInfoList memory;
  core::DeviceControllerInfoList controllers;
  core::DeviceStorageInfoList storages;
};

// One sent event: its "name.version" and its members.
struct SentEvent {
  std::string name;
  JsonObject data;
  std::string Text(const std::string& key) const {
    const JsonValue* value = data.Find(key);
    return value == nullptr ? "<absent>" : core::Json::Serialize(*value);
  }
};

class AppLoadIdTest : public testing::KitWebTest {
 protected:
  void SetUp() override {
    KitWebTest::SetUp();
    platform::SystemInfo::SetDeviceModel(std::string());
    net::NetSettings::Builder netSettings;
    netSettings.SetMaxConcurrentRequests(1);
    const auto settings = netSettings.Build();
    status_ = std::make_shared<net::ReachabilityNetStatus>([] { return 2; }, settings, dispatcher_);
    status_->SetIsOnline(true);
    queue_ = std::make_shared<net::QueuedWebClient>(MakeClient(), status_, settings, dispatcher_);
    // Uncompressed bodies, so that the server reads the events as they were written.
    auto services = ServicesSettings::Builder()
                        .SetVarloAppId("app-1")
                        .SetVarloServiceUrl(server_->BaseUrl() + "/")
                        .SetAllowCustomServiceUrl(true)
                        .SetServiceTimeoutTimeSpan(std::chrono::seconds(5))
                        .SetThreadDispatcher(dispatcher_)
                        .SetMinimumCompressionLength(std::nullopt)
                        .Build();
    client_ = std::make_shared<ServiceClient>(queue_, services, device_);
    auto session = SessionWithToken();
    session->SetPlayerId(Pid(std::int64_t{5}));
    client_->SetSession(session);
    reply_ = Ok();
    StartProcess("2.1.0");
  }
  void TearDown() override {
    service_.reset();
    provider_.reset();
    client_.reset();
    queue_.reset();
    status_.reset();
    platform::KeyValueStore::ResetInstance();
    platform::SystemInfo::SetDeviceModel(std::nullopt);
    KitWebTest::TearDown();
  }

  static tests::TestReply Ok() { return {200, R"({"batches":1})", {}, std::chrono::milliseconds(0), false}; }

  // A process start: the preferences file is read anew and a new provider and service made.
  void StartProcess(const std::string& appVersion) {
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(folder_.Path());
    prefs_ = std::make_shared<core::EnginePreferences>();
    provider_ = std::make_shared<Provider>(prefs_, client_, hooks_, device_, appVersion, false);
    service_ = std::make_shared<TrackServiceJson>(client_, provider_, hooks_, device_, nullptr, nullptr);
  }

  // Remembers how many requests and answers there were before the step under test.
  void Mark() {
    requestsBefore_ = server_->RequestCount();
    answersBefore_ = CountLogs("Response #");
  }
  // Steps frames until `added` more requests reached the server and the client read every answer;
  // gives the requests since Mark.
  std::vector<tests::RecordedRequest> WaitForNew(std::size_t added) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline &&
           (server_->RequestCount() < requestsBefore_ + added ||
            CountLogs("Response #") < answersBefore_ + added)) {
      platform::Engine::Instance().Step(0.016);
      dispatcher_->ProcessQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    platform::Engine::Instance().Step(0.016);
    dispatcher_->ProcessQueue();
    const auto all = server_->Requests();
    EXPECT_EQ(all.size(), requestsBefore_ + added);
    return std::vector<tests::RecordedRequest>(
        all.begin() + static_cast<std::ptrdiff_t>(std::min(requestsBefore_, all.size())), all.end());
  }

  // The events of the requests from `first` on, in order.
  static std::vector<SentEvent> EventsOf(const std::vector<tests::RecordedRequest>& requests) {
    std::vector<SentEvent> events;
    for (const tests::RecordedRequest& request : requests) {
      const JsonValue body = core::Json::Deserialize(request.body);
      const auto* batches = body.GetIf<JsonObject>()->Find("batches")->GetIf<JsonValue::List>();
      for (const JsonValue& batch : *batches) {
        for (const JsonValue& record :
             *batch.GetIf<JsonObject>()->Find("records")->GetIf<JsonValue::List>()) {
          JsonObject data = *record.GetIf<JsonObject>();
          const std::string name = *data.Find("vtrackEvent")->GetIf<std::string>();
          data.Remove("vtrackEvent");
          data.Remove("index");
          events.push_back({name, std::move(data)});
        }
      }
    }
    return events;
  }

  static std::vector<std::string> NamesOf(const std::vector<SentEvent>& events) {
    std::vector<std::string> names;
    names.reserve(events.size());

    for (const SentEvent& event : events) names.push_back(event.name);
    return names;
  }

  std::vector<SentEvent> ColdStart() {
    Mark();
    service_->CurrentAppLoadId();
    return EventsOf(WaitForNew(ExpectedColdStartEvents()));
  }

  // The events of a cold start with this test's device; memoryCapacity when the version changed.
  std::size_t ExpectedColdStartEvents() const { return expectMemoryCapacity_ ? 25 : 24; }

  core::testing::TempFolder folder_;
  std::shared_ptr<ColdStartDevice> device_ = std::make_shared<ColdStartDevice>();
  std::shared_ptr<net::ReachabilityNetStatus> status_;
  std::shared_ptr<net::QueuedWebClient> queue_;
  std::shared_ptr<TrackHooks> hooks_ = std::make_shared<TrackHooks>();
  std::shared_ptr<core::EnginePreferences> prefs_;
  std::shared_ptr<Provider> provider_;
  std::shared_ptr<TrackServiceJson> service_;
  std::size_t requestsBefore_ = 0;
  std::size_t answersBefore_ = 0;
  bool expectMemoryCapacity_ = true;
};

TEST_F(AppLoadIdTest, ColdStartsDescribeTheClientAndCountEveryProcessStart) {
  std::vector<std::int64_t> initialized;
  hooks_->AppLoadIdInitialized().Subscribe(
      [&](const TrackHooksBase&, const AppLoadIdInitializedEventArgs& e) {
        initialized.push_back(e.AppLoadId());
      });
  const auto first = ColdStart();
  EXPECT_EQ(NamesOf(first), (std::vector<std::string>{"count.cold_app_load_id.1.0.0",
                                                      "count.server_load_id.1.0.0",
                                                      "count.package_version.1.0.1",
                                                      "count.client_build_version.1.0.0",
                                                      "count.client_os_version.1.0.2",
                                                      "count.client_platform.1.0.0",
                                                      "count.device_id.1.0.0",
                                                      "count.client_make.1.0.0",
                                                      "count.client_model_version.1.0.0",
                                                      "count.client_network_carrier.1.0.0",
                                                      "count.client_network_connection.1.0.0",
                                                      "count.cold_app_load_counter.1.0.0",
                                                      "count.device_memory_capacity_bytes.1.0.0",
                                                      "count.time_zone.1.0.0",
                                                      "count.device_locale.1.0.0",
                                                      "count.device_cpu_profile.1.0.0",
                                                      "count.device_display.1.0.0",
                                                      "count.client_memory.1.0.0",
                                                      "count.client_model.1.0.0",
                                                      "count.device_gpu_profile.1.0.0",
                                                      "count.device_gpu_driver.1.0.0",
                                                      "count.device_graphics_api.1.0.0",
                                                      "count.device_audio.1.0.0",
                                                      "count.google_aid.1.0.0",
                                                      "demographic.player_demographics.1.0.0"}));
  const std::int64_t id = *service_->AppLoadId();
  EXPECT_EQ(id & 1, 1) << "client ids are odd";
  EXPECT_EQ(initialized, std::vector<std::int64_t>{id});
  EXPECT_EQ(first[0].Text("value"), std::to_string(id)) << "no earlier id: the new one itself";
  EXPECT_EQ(first[0].Text("phylum"), R"("CurrentAppLoadId")");
  EXPECT_EQ(first[0].Text("kingdom"), "<absent>");
  EXPECT_EQ(first[1].Text("value"), std::to_string(Provider::ComputeServerLoadId(id)));
  EXPECT_EQ(first[2].Text("class"), R"("cpp")");
  EXPECT_EQ(first[2].Text("genus"), R"("track")");
  EXPECT_EQ(first[2].Text("phylum"), R"("8.0.1")");
  EXPECT_EQ(first[2].Text("family"), R"("vdk")");
  EXPECT_EQ(first[4].Text("phylum"), R"("14.0")");
  EXPECT_EQ(first[5].Text("kingdom"), R"("android")");
  EXPECT_EQ(first[7].Text("kingdom"), R"("acme")");
  EXPECT_EQ(first[11].Text("value"), "1");
  EXPECT_EQ(first[12].Text("kingdom"), R"("3072.5")");
  EXPECT_EQ(first[18].Text("kingdom"), R"("Pixel 8")") << "the engine knows no model here";
  EXPECT_EQ(first[24].Text("channel"), R"("app-1_appLoadId-metadata_internal")");
  for (const auto& request : server_->Requests()) {  // only the cold start's so far
    SCOPED_TRACE(request.body);
    EXPECT_EQ(request.target, "/track/events");
    EXPECT_EQ(request.headers.at("vt-app-load-id"), std::to_string(Provider::ComputeServerLoadId(id)));
    EXPECT_NE(request.body.find(R"("appLoadId":")" + std::to_string(id) + "\""), std::string::npos);
  }
  EXPECT_FALSE(prefs_->HasKey(Provider::PREFS_WARM_APP_LOAD_ID_KEY));
  EXPECT_EQ(prefs_->GetString(Provider::PREFS_APP_VERSION_KEY), "2.1.0");

  // The identifiers went to the backend above; no line a log sink writes (each masks what it
  // writes) carries them, the service client's request traces of those very bodies included.
  std::size_t traces = 0;
  for (const auto& entry : capture_->Entries()) {
    traces += entry.message.find("curl -i -X POST") != std::string::npos;
    const std::string written = core::logging::SecretMasker::Mask(entry.message);
    EXPECT_EQ(written.find(kDeviceId), std::string::npos) << written;
    EXPECT_EQ(written.find(kAdvertisingId), std::string::npos) << written;
  }
  EXPECT_GE(traces, 25u) << "every request body was traced";

  expectMemoryCapacity_ = false;
  StartProcess("2.1.0");
  const auto second = ColdStart();
  ASSERT_EQ(second.size(), 24u) << "the same version reports no memory capacity";
  EXPECT_EQ(second[0].Text("value"), std::to_string(id));
  EXPECT_EQ(second[11].Text("value"), "2");
  EXPECT_NE(*service_->AppLoadId(), id);

  StartProcess("");
  EXPECT_EQ(ColdStart().size(), 24u) << "an empty version reports none";

  expectMemoryCapacity_ = true;
  StartProcess("2.2.0");
  const auto updated = ColdStart();
  ASSERT_EQ(updated.size(), 25u);
  EXPECT_EQ(updated[12].name, "count.device_memory_capacity_bytes.1.0.0");
  EXPECT_EQ(updated[11].Text("value"), "4");
  EXPECT_EQ(prefs_->GetString(Provider::PREFS_APP_VERSION_KEY), "2.2.0");
}

TEST_F(AppLoadIdTest, DeviceFactsBecomeTheirEventTexts) {
  struct Expect {
    std::string event;
    std::string key;
    std::string text;
  };
  struct Case {
    const char* name;
    std::function<void(ColdStartDevice&)> arrange;
    std::size_t events;
    std::vector<Expect> expected;
  };
  using core::DeviceControllerType;
  const Case cases[] = {
      {"language with a dash",
       [](ColdStartDevice& d) { d.language = "en-US"; },
       25,
       {{"count.device_locale.1.0.0", "kingdom", R"("en_US")"}}},
      {"unknown time zone and language send nothing",
       [](ColdStartDevice& d) {
         d.timeZone = "Unknown";
         d.language = "";
       },
       23,
       {}},
      {"screen sizes, no notch, diagonal and dpi",
       [](ColdStartDevice& d) {
         d.mainSize = {1080, 1920};
         d.virtualSize = {2160.5f, 1920};
         d.notch = {10, 0, 100, 0};
       },
       25,
       {{"count.device_display.1.0.0", "kingdom", R"("1080x1920")"},
        {"count.device_display.1.0.0", "phylum", R"("2160.5x1920")"},
        {"count.device_display.1.0.0", "class", R"("no_notch")"},
        {"count.device_display.1.0.0", "family", R"("5.0")"},
        {"count.device_display.1.0.0", "genus", R"("420")"}}},
      {"a notch with an area and an infinite dpi",
       [](ColdStartDevice& d) {
         d.notch = {10.7f, 0.2f, 100.9f, 30.5f};
         d.dpi = std::numeric_limits<double>::infinity();
       },
       25,
       {{"count.device_display.1.0.0", "class", R"("10_0_100_30")"},
        {"count.device_display.1.0.0", "genus", R"("-2147483648")"}}},
      {"two mice and a keyboard",
       [](ColdStartDevice& d) {
         d.controllers = {{DeviceControllerType::Keyboard, "k1", "B"},
                          {DeviceControllerType::Mouse, "m1", "A"},
                          {DeviceControllerType::Mouse, "m2", "A"}};
       },
       27,
       {{"count.device_controller.1.0.0", "attribute", R"("mouse")"},
        {"count.device_controller.1.0.0", "genus", R"("m1_m2")"},
        {"count.device_controller.1.0.0", "phylum", R"("A")"},
        {"count.device_controller.1.0.0#2", "attribute", R"("keyboard")"},
        {"count.device_controller.1.0.0#2", "genus", R"("k1")"},
        {"count.device_controller.1.0.0#2", "phylum", R"("B")"}}},
      {"RAM modules numbered from 1, a controller without an api method",
       [](ColdStartDevice& d) {
         d.memory = {{"Samsung", core::MemoryType::DDR4, "M1", 8, 3200},
                     {"Micron", core::MemoryType::_3DRAM, "M2", 4, 0}};
         d.controllers = {{DeviceControllerType::Touch, "screen", ""}};
       },
       28,
       {{"count.device_ram_profile.1.0.0", "value", "1"},
        {"count.device_ram_profile.1.0.0", "kingdom", R"("ddr4")"},
        {"count.device_ram_profile.1.0.0", "class", R"("8")"},
        {"count.device_ram_profile.1.0.0#2", "value", "2"},
        {"count.device_ram_profile.1.0.0#2", "kingdom", R"("ram_3d")"},
        {"count.device_controller.1.0.0", "attribute", R"("touch")"},
        {"count.device_controller.1.0.0", "phylum", "<absent>"}}},
      {"storages counted, no model anywhere",
       [](ColdStartDevice& d) {
         d.storages = {{"10", "64", false}, {"5", "128", true}};
         d.model = "";
       },
       27,
       {{"count.device_storage_profile.1.0.0#2", "value", "2"},
        {"count.device_storage_profile.1.0.0#2", "attribute", R"("2")"},
        {"count.device_storage_profile.1.0.0#2", "kingdom", R"("external")"},
        {"count.device_storage_profile.1.0.0#2", "class", R"("128")"},
        {"count.client_model.1.0.0", "kingdom", R"("Unknown")"}}},
      {"no os version",
       [](ColdStartDevice& d) { d.osVersion.reset(); },
       24,
       {{"count.client_os_version.1.0.2", "kingdom", "<missing event>"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *device_ = ColdStartDevice();
    c.arrange(*device_);
    core::testing::TempFolder folder;
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(folder.Path());
    prefs_ = std::make_shared<core::EnginePreferences>();
    provider_ = std::make_shared<Provider>(prefs_, client_, hooks_, device_, "2.1.0", false);
    service_ = std::make_shared<TrackServiceJson>(client_, provider_, hooks_, device_, nullptr, nullptr);
    Mark();
    service_->CurrentAppLoadId();
    const auto events = EventsOf(WaitForNew(c.events));
    ASSERT_EQ(events.size(), c.events);
    for (const Expect& e : c.expected) {
      // "#2" picks the second event of that name.
      const auto mark = e.event.find('#');
      const std::string name = e.event.substr(0, mark);
      const int wanted = mark == std::string::npos ? 1 : 2;
      int seen = 0;
      std::string text = "<missing event>";
      for (const SentEvent& event : events) {
        if (event.name == name && ++seen == wanted) text = event.Text(e.key);
      }
      EXPECT_EQ(text, e.text) << e.event << " " << e.key;
    }
  }
}

TEST_F(AppLoadIdTest, RefreshSendsTheWarmLoadAndForgetsItOnlyAfterASuccessfulSend) {
  ColdStart();
  const std::int64_t cold = *service_->AppLoadId();
  const auto refresh = [&](const std::string& action, std::size_t requests) {
    Mark();
    const auto id = service_->RefreshAppLoadId(action, false);
    return std::make_pair(id, WaitForNew(requests));
  };

  const auto [warm, sent] = refresh("OnPause", 1);
  ASSERT_TRUE(warm.has_value());
  EXPECT_EQ(*service_->CurrentAppLoadId(), *warm);
  const auto events = EventsOf(sent);
  ASSERT_EQ(NamesOf(events),
            (std::vector<std::string>{"count.warm_app_load_id.1.0.0", "count.server_load_id.1.0.0",
                                      "count.warm_app_load_counter.1.0.0"}));
  EXPECT_EQ(events[0].Text("value"), std::to_string(cold));
  EXPECT_EQ(events[0].Text("phylum"), R"("OnPause")");
  EXPECT_EQ(events[1].Text("value"), std::to_string(Provider::ComputeServerLoadId(*warm)));
  EXPECT_EQ(events[2].Text("value"), "1");
  EXPECT_EQ(sent[0].headers.at("vt-app-load-id"), std::to_string(Provider::ComputeServerLoadId(*warm)));
  EXPECT_FALSE(prefs_->HasKey(Provider::PREFS_WARM_APP_LOAD_ID_KEY));

  reply_ = {500, "down", {}, std::chrono::milliseconds(0), false};
  const auto failed = refresh("OnPause", 1).first;
  EXPECT_EQ(prefs_->GetLong(Provider::PREFS_WARM_APP_LOAD_ID_KEY), *failed) << "unconfirmed warm load stays";

  reply_ = Ok();
  const auto [next, retried] = refresh("OnResume", 2);
  ASSERT_EQ(NamesOf(EventsOf(retried)),
            (std::vector<std::string>{"count.warm_app_load_id.1.0.0", "count.warm_app_load_id.1.0.0",
                                      "count.server_load_id.1.0.0", "count.warm_app_load_counter.1.0.0"}));
  EXPECT_EQ(EventsOf(retried)[3].Text("value"), "3");
  EXPECT_FALSE(prefs_->HasKey(Provider::PREFS_WARM_APP_LOAD_ID_KEY));

  EXPECT_EQ(EventsOf(refresh("OnRenewSession", 2).second).size(), 4u) << "a renewed session always reports";
}

TEST_F(AppLoadIdTest, ServerLoadIdsAreEven) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {7, 6}, {6, 6}, {-1, -2}, {kMin + 1, kMin + 2}, {kMin, kMin + 2}, {kMax, kMax - 1}};
  for (const auto& [id, server] : cases) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Provider::ComputeServerLoadId(id), server);
  }
}

TEST_F(AppLoadIdTest, AProviderWithoutPreferencesStillUsesItsIds) {
  provider_ = std::make_shared<Provider>(nullptr, client_, hooks_, device_, "2.1.0", false);
  service_ = std::make_shared<TrackServiceJson>(client_, provider_, hooks_, device_, nullptr, nullptr);
  EXPECT_EQ(CountLogs("prefs"), 1u);
  const auto id = service_->CurrentAppLoadId();
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(CountLogs("InternalInitializeAppLoadId() failed"), 1u);
  EXPECT_EQ(service_->AppLoadId(), id);
  EXPECT_EQ(service_->RefreshAppLoadId("OnPause", false), std::nullopt);
  EXPECT_EQ(CountLogs("RefreshAppLoadId() failed"), 1u);
  EXPECT_EQ(service_->CurrentAppLoadId(), id) << "a failed refresh draws no id";

  reply_ = {200, "true", {}, std::chrono::milliseconds(0), false};
  Mark();
  // Only what the service sends is checked here, not each call's task.
  (void)service_->LogCount("wins", std::nullopt, nullptr, std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt);
  const auto requests = WaitForNew(1);
  ASSERT_EQ(requests.size(), 1u) << "no cold-start event was sent";
  EXPECT_NE(requests[0].body.find(R"("appLoadId":")" + std::to_string(*id) + "\""), std::string::npos);
}

class AppTransparencyTest : public testing::KitLogTest {
 protected:
  void TearDown() override {
    platform::KeyValueStore::ResetInstance();
    core::TimeUtil::ClearOverrideDateTimeUtc();
    KitLogTest::TearDown();
  }
  std::shared_ptr<core::EnginePreferences> OpenPrefs() {
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(folder_.Path());
    return std::make_shared<core::EnginePreferences>();
  }
  core::testing::TempFolder folder_;
};

TEST_F(AppTransparencyTest, TheInstallTimeIsStoredOnceAndSurvivesARestart) {
  core::TimeUtil::SetOverrideDateTimeUtc(core::MakeDateTime(2024, 5, 1));
  const TrackAppTransparencyProvider first(OpenPrefs(), std::make_shared<ColdStartDevice>(), false);
  EXPECT_EQ(first.FirstColdStartInstallTimestampInSecondsSinceEpoch(), 1714521600);
  EXPECT_EQ(first.GetAuthStatus(), "notDetermined");

  core::TimeUtil::SetOverrideDateTimeUtc(core::MakeDateTime(2025, 1, 1));
  const auto prefs = OpenPrefs();
  const TrackAppTransparencyProvider second(prefs, std::make_shared<ColdStartDevice>(), false);
  EXPECT_EQ(second.FirstColdStartInstallTimestampInSecondsSinceEpoch(), 1714521600);
  EXPECT_EQ(prefs->GetLong(TrackAppTransparencyProvider::PREFS_INSTALL_APP_LOAD_TIMESTAMP_SECS), 1714521600);
}

TEST_F(AppTransparencyTest, RefusedArgumentsLeaveNoInstallTime) {
  const auto prefs = OpenPrefs();
  const TrackAppTransparencyProvider server(prefs, std::make_shared<ColdStartDevice>(), true);
  EXPECT_EQ(CountLogs("initializeForServer"), 1u);
  EXPECT_FALSE(prefs->HasKey(TrackAppTransparencyProvider::PREFS_INSTALL_APP_LOAD_TIMESTAMP_SECS));
  EXPECT_EQ(server.FirstColdStartInstallTimestampInSecondsSinceEpoch(), 0);
  const TrackAppTransparencyProvider none(nullptr, std::make_shared<ColdStartDevice>(), false);
  EXPECT_EQ(CountLogs("prefs"), 1u);
}

TEST_F(AppTransparencyTest, TheContainerBuildsOneHooksObjectAndBothProviders) {
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "3.4.5"));
  builder.Register<VdkDependencyServicesTrack>();
  auto vdk = builder.Build(true);
  EXPECT_EQ(vdk->Get<TrackHooksBase>(), std::static_pointer_cast<TrackHooksBase>(vdk->Get<TrackHooks>()));
  EXPECT_NE(std::dynamic_pointer_cast<TrackAppLoadIdProvider>(vdk->Get<TrackAppLoadIdProviderBase>()),
            nullptr);
  EXPECT_NE(
      std::dynamic_pointer_cast<TrackAppTransparencyProvider>(vdk->Get<TrackAppTransparencyProviderBase>()),
      nullptr);
  EXPECT_TRUE(vdk->Get<core::PreferencesBase>()->HasKey(
      TrackAppTransparencyProvider::PREFS_INSTALL_APP_LOAD_TIMESTAMP_SECS))
      << "the install time is recorded when the container is built";
  vdk->Dispose();
}

}  // namespace
}  // namespace kavrik::kit::track
