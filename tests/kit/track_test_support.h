// Shared by the tests of the batched track service, the heartbeat and the track package: fixed
// app load ids, counted GUIDs, and a fixture with a loopback collector on 127.0.0.1, a manual
// heartbeat, a test clock and queue files in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/json/json.h"
#include "core/storage/in_memory_preferences.h"
#include "core/threading/heart_beat.h"
#include "core/threading/single_thread_dispatcher.h"
#include "core/util/guid_source.h"
#include "kit/common/services_common_package.h"
#include "kit/track/batched_track_service.h"
#include "kit/track/track_app_transparency_provider.h"
#include "kit/track/track_call_priority_resolver.h"
#include "kit/track/track_package.h"
#include "kit/track/track_service_json.h"
#include "net/foundation/net_status.h"
#include "platform/engine/key_value_store.h"
#include "tests/core/temp_folder.h"
#include "tests/kit/kit_test_util.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::track::testing {

// Hands out fixed ids; a real provider draws and stores them.
class FixedAppLoadIds : public TrackAppLoadIdProviderBase {
 public:
  OptLong CurrentAppLoadId(TrackServiceBase&) override { return current; }
  OptLong ColdAppLoadId(TrackServiceBase&) override { return 7; }
  OptLong InitializeAppLoadId(TrackServiceBase&) override { return 7; }
  OptLong RefreshAppLoadId(TrackServiceBase&) override { return current; }
  OptLong InitializeAppLoadId(TrackServiceBase&, const OptString& action, bool) override {
    lastAction = action;
    return 7;
  }
  OptLong RefreshAppLoadId(TrackServiceBase&, const OptString& action, bool) override {
    lastAction = action;
    return current;
  }
  OptLong current = 99;
  OptString lastAction;
};

// "00000000-0000-4000-8000-00000000000N", N counting from 1.
class CountedGuids final : public core::IGuidSource {
 public:
  std::string NewGuid() override {
    char text[40];
    std::snprintf(text, sizeof(text), "00000000-0000-4000-8000-%012d", ++count_);
    return text;
  }

 private:
  std::atomic<int> count_{0};
};

inline std::string Guid(int n) {
  char text[40];
  std::snprintf(text, sizeof(text), "00000000-0000-4000-8000-%012d", n);
  return text;
}

inline tests::TestReply Reply(int status, std::string body = R"({"batches":1})",
                              std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
  return tests::TestReply{status, std::move(body), {}, delay, false};
}

// The services-common package as the loggers read it: the client and nothing else.
class ClientOnlyServicesCommon final : public ServicesCommonPackageBase {
 public:
  explicit ClientOnlyServicesCommon(std::shared_ptr<ServiceClientBase> client) : client_(std::move(client)) {}
  std::shared_ptr<const ServicesSettings> Settings() const override { return nullptr; }
  std::shared_ptr<ServiceClientBase> Client() const override { return client_; }

 private:
  std::shared_ptr<ServiceClientBase> client_;
};

// A track package whose only part is the service under test.
class ServiceOnlyTrackPackage final : public TrackPackageBase {
 public:
  explicit ServiceOnlyTrackPackage(std::shared_ptr<BatchedTrackServiceBase> service)
      : service_(std::move(service)) {}
  std::shared_ptr<TrackServiceBase> Service() const override { return service_; }
  std::shared_ptr<BatchedTrackServiceBase> BatchedService() const override { return service_; }
  std::shared_ptr<TrackServiceBase> RawService() const override { return nullptr; }
  std::shared_ptr<track::BatchedTrackSettings> BatchedTrackSettings() const override { return nullptr; }
  std::shared_ptr<track::TrackHooksBase> TrackHooks() const override { return nullptr; }
  std::shared_ptr<TrackAppLoadIdProviderBase> AppLoadIdProvider() const override { return nullptr; }
  std::shared_ptr<TrackAppTransparencyProviderBase> AppTransparencyProvider() const override {
    return nullptr;
  }
  std::shared_ptr<TrackHeartbeatBase> TrackHeartbeat() const override { return nullptr; }

 private:
  std::shared_ptr<BatchedTrackServiceBase> service_;
};

// One record of a "/track/events" body: its group's uuid, its index and its members.
struct SentRecord {
  std::string uuid;
  std::int64_t index = -1;
  core::JsonValue record;
  std::string Text(const std::string& key) const {
    const auto* map = record.GetIf<core::JsonValue::Map>();
    const auto* value = map ? map->Find(key) : nullptr;
    const auto* text = value ? value->GetIf<std::string>() : nullptr;
    return text ? *text : std::string();
  }
  // A member as a test compares it: a text as it stands, anything else in its JSON form, "-" when
  // the record has no such member.
  std::string Member(const std::string& key) const {
    const auto* map = record.GetIf<core::JsonValue::Map>();
    const auto* value = map ? map->Find(key) : nullptr;
    if (!value) return "-";
    if (const auto* text = value->GetIf<std::string>()) return *text;
    return core::Json::Serialize(*value);
  }
  // "kingdom|phylum|class|family|genus", "-" for an absent level.
  std::string Taxonomy() const {
    return Member("kingdom") + "|" + Member("phylum") + "|" + Member("class") + "|" + Member("family") + "|" +
           Member("genus");
  }
};

inline std::vector<SentRecord> RecordsOf(const std::string& body) {
  std::vector<SentRecord> out;
  const core::JsonValue parsed = core::Json::Deserialize(body);
  const auto* top = parsed.GetIf<core::JsonValue::Map>();
  const auto* batches = top ? top->Find("batches") : nullptr;
  const auto* list = batches ? batches->GetIf<core::JsonValue::List>() : nullptr;
  if (list == nullptr) return out;
  for (const auto& group : *list) {
    const auto& map = *group.GetIf<core::JsonValue::Map>();
    const std::string uuid = *map.Find("batchUuid")->GetIf<std::string>();
    for (const auto& record : *map.Find("records")->GetIf<core::JsonValue::List>()) {
      const auto& members = *record.GetIf<core::JsonValue::Map>();
      const auto* index = members.Find("index");
      out.push_back(
          {uuid, index && index->GetIf<std::int64_t>() ? *index->GetIf<std::int64_t>() : -1, record});
    }
  }
  return out;
}

// How often "playerId" appears in the records of a body (the request's own identity members follow
// the records).
inline std::size_t RecordPlayerIds(const std::string& body) {
  return kit::testing::Occurrences(body.substr(0, body.rfind("}]}]")), "\"playerId\"");
}

inline std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Every non-empty line of the queue files under `folder` (both queues).
inline std::vector<std::string> StoredLines(const std::filesystem::path& folder) {
  std::vector<std::string> lines;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    for (auto& line : FileLines(entry.path().string())) lines.push_back(std::move(line));
  }
  return lines;
}

// Members are public so that the case tables of the tests can drive the fixture.
class BatchedTrackTest : public kit::testing::KitWebTest {
 public:
  using KitWebTest::AllLogs;
  using KitWebTest::client_;
  using KitWebTest::CountLogs;
  using KitWebTest::dispatcher_;
  using KitWebTest::server_;

  void SetUp() override {
    KitWebTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
    server_->SetHandler([](const tests::RecordedRequest&) { return Reply(200); });
    netStatus_ =
        std::make_shared<net::NetStatus>(MakeClient(), dispatcher_, net::NetSettings::Builder().Build());
    netStatus_->SetIsOnline(true);
    raw_ = std::make_shared<TrackServiceJson>(
        client_, ids_, hooks_, std::make_shared<kit::testing::FakeDevice>(), nullptr, nullptr, guids_);
    settings_ = BatchedTrackSettings::DefaultBuilder().Build();
  }
  void TearDown() override {
    DropService();
    netStatus_.reset();
    raw_.reset();
    core::TimeUtil::ClearOverrideDateTimeUtc();
    KitWebTest::TearDown();
  }

  void SignIn(std::int64_t playerId = 123) {
    auto session = SessionWithToken();
    session->SetPlayerId(Pid(playerId));
    client_->SetSession(session);
  }

  // A signed-in, memory-only service with the engine's key-value store in folder_/prefs: what the
  // analytics and vtrack packages stand on.
  void SetUpSignedInService() {
    std::filesystem::create_directories(folder_.Path() / "prefs");
    platform::KeyValueStore::Open(folder_.Path() / "prefs");
    MakeService(false);
    SignIn();
  }

  // A service over file storages in folder_ (or memory only), the priority rule of the container.
  void MakeService(bool stored = true) {
    std::shared_ptr<IBatchedTrackStorage> normal;
    std::shared_ptr<IBatchedTrackStorage> high;
    if (stored) {
      io_ = std::make_shared<core::threading::SingleThreadDispatcher>(1'000'000);
      normal = std::make_shared<NormalPriorityFileTrackStorage>(dispatcher_, raw_->GetTrackCallFactory(),
                                                                folder_.Path().string(), *settings_, io_);
      high = std::make_shared<HighPriorityFileTrackStorage>(dispatcher_, raw_->GetTrackCallFactory(),
                                                            folder_.Path().string(), *settings_, io_);
    }
    const auto resolver = std::make_shared<TrackCallPriorityResolver>();
    service_ = std::make_shared<BatchedTrackService>(
        raw_, client_, netStatus_, heartBeat_, settings_, normal, high,
        [resolver](const TrackCallBase& call) { return resolver->IsHighPriorityTrackCall(call); }, ids_,
        hooks_,
        std::make_shared<TrackAppTransparencyProvider>(std::make_shared<core::InMemoryPreferences>(), false),
        guids_);
    service_->OnBatchFlush().Subscribe(
        [this](const BatchedTrackServiceBase&, const OnBatchFlushEventArgs& e) { flushes_.push_back(e); });
    service_->OnTrackCallLoaded().Subscribe(
        [this](const BatchedTrackServiceBase&, const TrackCallEventArgs& e) {
          loaded_.push_back(e.TrackCall());
        });
    service_->OnCallDropped().Subscribe(
        [this](const BatchedTrackServiceBase&, const TrackCallDroppedEventArgs& e) {
          dropped_.push_back(e);
        });
    WaitForDisk();
    dispatcher_->ProcessQueue();
  }
  // Disposes the service and waits for its files.
  void DropService() {
    if (service_) service_->Dispose();
    service_.reset();
    loaded_.clear();
    WaitForDisk();
  }
  void WaitForDisk() {
    if (io_) io_->WaitToFinish();
  }

  TrackServiceBase::ResultTask Count(const std::string& counter) {
    return service_->LogCount(counter, 1, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt);
  }
  TrackServiceBase::ResultTask Payment() {
    return service_->LogPayment(5, "USD", Provider::Android, "t-1", "ok", std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt);
  }

  void Advance(core::TimeSpan by) {
    now_ += by;
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
  }
  template <typename Predicate>
  bool RunUntil(Predicate done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      dispatcher_->ProcessQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Lets the batch interval pass, ticks the heartbeat once and waits for `flushes` more send ends.
  void Flush(std::size_t flushes = 1) {
    const std::size_t target = flushes_.size() + flushes;
    Advance(std::chrono::seconds(6));
    heartBeat_->Pump();
    EXPECT_TRUE(RunUntil([&] { return flushes_.size() >= target; })) << AllLogs();
    WaitForDisk();
  }
  // Every record sent so far whose `member` is `value` (as SentRecord::Member writes it).
  std::vector<SentRecord> RecordsWith(const std::string& member, const std::string& value) const {
    std::vector<SentRecord> out;
    for (const auto& body : Bodies())
      for (auto& r : RecordsOf(body))
        if (r.Member(member) == value) out.push_back(std::move(r));
    return out;
  }
  // Every record sent so far, one JSON line each, for failure messages.
  std::string DumpRecords() const {
    std::string out;
    for (const auto& body : Bodies())
      for (const auto& r : RecordsOf(body)) out += core::Json::Serialize(r.record) + "\n";
    return out;
  }
  // Sends what is queued behind a "marker" count and waits until the marker has arrived: the two
  // queues leave on their own intervals, so a few may have to pass. The marker travels in the
  // normal queue; a case that waits for high-priority records (economy, payment, level,
  // demographic...) names them in `alsoArrived`, since that queue may leave an interval later.
  void SendBehindMarker(const std::function<bool()>& alsoArrived = {}) {
    // Only its arrival at the server is waited for, not its task.
    (void)Count("marker");
    const auto arrived = [&] {
      return !RecordsWith("counter", "marker").empty() && (!alsoArrived || alsoArrived());
    };
    for (int interval = 0; interval < 5; ++interval) {
      Flush();
      if (RunUntil(arrived, std::chrono::seconds(1))) return;
    }
    ADD_FAILURE() << "the marker never arrived\n" << AllLogs();
  }
  std::vector<std::string> Bodies() const {
    std::vector<std::string> bodies;
    for (const auto& request : server_->Requests())
      if (request.target == "/track/events") {
        const std::string unpacked = kit::testing::Gunzip(request.body);
        bodies.push_back(unpacked.empty() ? request.body : unpacked);
      }
    return bodies;
  }

  core::testing::TempFolder folder_;
  core::DateTime now_ = core::MakeDateTime(2026, 1, 1, 0, 0, 0);
  std::shared_ptr<FixedAppLoadIds> ids_ = std::make_shared<FixedAppLoadIds>();
  std::shared_ptr<TrackHooks> hooks_ = std::make_shared<TrackHooks>();
  std::shared_ptr<CountedGuids> guids_ = std::make_shared<CountedGuids>();
  std::shared_ptr<core::threading::ManualHeartBeat> heartBeat_ =
      std::make_shared<core::threading::ManualHeartBeat>();
  std::shared_ptr<net::NetStatus> netStatus_;
  std::shared_ptr<TrackServiceJson> raw_;
  std::shared_ptr<BatchedTrackSettings> settings_;
  std::shared_ptr<core::threading::SingleThreadDispatcher> io_;
  std::shared_ptr<BatchedTrackService> service_;
  std::vector<OnBatchFlushEventArgs> flushes_;
  std::vector<TrackCallDroppedEventArgs> dropped_;
  std::vector<TrackCallPtr> loaded_;
};

}  // namespace kavrik::kit::track::testing
