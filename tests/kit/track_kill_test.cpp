// Kill test of the batched track service as the container builds it: a child process (this test
// binary again) logs count calls through the service while a collector on 127.0.0.1, run by the
// test, answers slowly and sometimes with a retryable failure; the test kills the child with
// SIGKILL at random moments (during the reload at start as well as during sends) and starts the
// next one over the same queue folder. After every kill the entries found in the queue files are
// noted; at the end, after a child that only sends, every one of them has reached the collector
// under the uuid and index of its first attempt, every record names its player once, and no
// entry ever travelled under two identities. One round queues 1500 entries, has the first batch
// of 1000 acknowledged and is killed just after: the other 500 arrive in the next run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/container/vdk.h"
#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "core/json/json.h"
#include "core/storage/job_storage_lines.h"
#include "core/threading/heart_beat.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/util/environment.h"
#include "core/util/time_util.h"
#include "kit/common/service_client_base.h"
#include "kit/common/service_session.h"
#include "kit/common/services_settings.h"
#include "kit/track/track_registration.h"
#include "kit/track/track_service_base.h"
#include "kit/track/track_settings.h"
#include "net/foundation/net_registrations.h"
#include "net/foundation/net_status_base.h"
#include "platform/engine/engine.h"
#include "tests/core/temp_folder.h"
#include "tests/core/test_child.h"
#include "tests/kit/kit_test_util.h"
#include "tests/net/web_test_server.h"

namespace kavrik::kit::track {
namespace {

constexpr const char* kDirVar = "KAVRIK_TRACK_KILL_DIR";
constexpr const char* kUrlVar = "KAVRIK_TRACK_KILL_URL";
constexpr const char* kRoundVar = "KAVRIK_TRACK_KILL_ROUND";
constexpr const char* kModeVar = "KAVRIK_TRACK_KILL_MODE";
constexpr const char* kFdVar = "KAVRIK_TRACK_KILL_FD";

// What the child was started for: log steadily, queue a burst of 1500 at once, or only send.
enum class Mode { Steady, Burst, Drain };

struct ChildOptions {
  static ChildOptions& Current() {
    static ChildOptions options;
    return options;
  }
  std::string dir;
  std::string url;
  Mode mode = Mode::Steady;
  std::shared_ptr<core::threading::ManualHeartBeat> heartBeat =
      std::make_shared<core::threading::ManualHeartBeat>();
  std::shared_ptr<core::threading::ManualThreadDispatcher> dispatcher =
      std::make_shared<core::threading::ManualThreadDispatcher>(true);
};

// The track registration of the child: its queue folder, the collector's address, one main thread
// driven by the child's loop, and batching fast enough for a short test.
class KillChildTrack final : public core::Vdk::Dependency<VdkDependencyServicesTrack> {
 public:
  void Init(core::Vdk::Builder& builder) override {
    builder.SetFactory<core::threading::ThreadDispatcherBase>([](core::Vdk::Initializer&) {
      return std::static_pointer_cast<core::threading::ThreadDispatcherBase>(
          ChildOptions::Current().dispatcher);
    });
    builder.SetFactory<core::threading::IHeartBeat>([](core::Vdk::Initializer&) {
      return std::static_pointer_cast<core::threading::IHeartBeat>(ChildOptions::Current().heartBeat);
    });
    builder.AddDecorator<ServicesSettings>(
        [](core::Vdk::Initializer&, const std::shared_ptr<ServicesSettings>& settings) {
          return ServicesSettings::Builder(*settings)
              .SetVarloServiceUrl(ChildOptions::Current().url + "/")
              .SetAllowCustomServiceUrl(true)
              .Build();
        });
    builder.SetFactory<BatchedTrackSettings::Builder>([](core::Vdk::Initializer&) {
      const bool burst = ChildOptions::Current().mode == Mode::Burst;
      auto builder = std::make_shared<BatchedTrackSettings::Builder>(BatchedTrackSettings::DefaultBuilder());
      // Retries are not the subject here: none is used up.
      builder->SetNormalPrioritySettings(std::make_shared<core::BatcherSettings>(
          10000, 1, burst ? 1000 : 150, burst ? 600.0f : 0.05f, 1000, false));
      return builder;
    });
    builder.AddDecorator<TrackSettings>(
        [](core::Vdk::Initializer&, const std::shared_ptr<TrackSettings>& settings) {
          return TrackSettings::Builder(*settings).SetStoragePath(ChildOptions::Current().dir).Build();
        });
  }
};

void Step(ChildOptions& options) {
  platform::Engine::Instance().Step(0.016);
  options.heartBeat->Pump();
  options.dispatcher->ProcessQueue();
}

TEST(TrackKillChild, Run) {
  const auto dir = core::EnvironmentVariable(kDirVar);
  if (!dir) GTEST_SKIP() << "runs only as the child of the kill test";
  ChildOptions& options = ChildOptions::Current();
  options.dir = *dir;
  options.url = core::EnvironmentVariable(kUrlVar).value_or("");
  options.mode = static_cast<Mode>(std::stoi(core::EnvironmentVariable(kModeVar).value_or("0")));
  const int round = std::stoi(core::EnvironmentVariable(kRoundVar).value_or("0"));
  const int fd = std::stoi(core::EnvironmentVariable(kFdVar).value_or("-1"));
  platform::Engine::Instance().ResetForTests();
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-1", "1.0"));
  builder.Register<net::VdkDependencyCoreNetEngine>();
  builder.Register<KillChildTrack>();
  auto vdk = builder.Build(true);
  vdk->Get<net::NetStatusBase>()->SetIsOnline(true);
  auto session = std::make_shared<ServiceSession>("pw", Vid(std::int64_t{42}), Snid::Facebook,
                                                  Snuid(std::string("fb-42")));
  session->SetToken("token", core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
  session->SetPlayerId(Pid(std::int64_t{42}));
  vdk->Get<ServiceClientBase>()->SetSession(session);
  const auto service = vdk->Get<TrackServiceBase>();
  const auto count = [&](const std::string& counter) {
    // Only what the service sends is checked here, not each call's task.
    (void)service->LogCount(counter, 1, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt);
  };
  if (options.mode == Mode::Burst) {
    for (int n = 0; n < 1500; ++n) count("b" + std::to_string(round) + "-" + std::to_string(n));
  }
  // The parent reads this once the start is behind the child.
  if (::write(fd, "R\n", 2) != 2) std::_Exit(3);
  for (int n = 0;; ++n) {
    if (options.mode == Mode::Steady && n % 2 == 0)
      count("s" + std::to_string(round) + "-" + std::to_string(n));
    Step(options);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The counters the children log: "s<round>-<n>" and "b<round>-<n>".
bool IsTestCounter(const std::string& counter) {
  return (counter.starts_with('s') || counter.starts_with('b')) && counter.find('-') != std::string::npos;
}

struct Arrival {
  std::string uuid;
  std::int64_t index;
};

// The collector: records every record it acknowledges, answers after a random pause, fails some
// requests retryably.
class Collector {
 public:
  explicit Collector(unsigned seed) : random_(seed) {}

  tests::TestReply Answer(const tests::RecordedRequest& request) {
    if (request.target != "/track/events") return tests::TestReply{200, "true", {}, {}, false};
    const std::string unpacked = kit::testing::Gunzip(request.body);
    const std::string body = unpacked.empty() ? request.body : unpacked;
    std::lock_guard lock(mutex_);
    const bool fail = failing_ && std::uniform_int_distribution<int>(0, 3)(random_) == 0;
    const auto delay =
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, slow_ ? 60 : 5)(random_));
    if (fail) return tests::TestReply{503, "busy", {}, delay, false};
    const core::JsonValue parsed = core::Json::Deserialize(body);
    std::size_t records = 0;
    for (const auto& group :
         *parsed.GetIf<core::JsonValue::Map>()->Find("batches")->GetIf<core::JsonValue::List>()) {
      const auto& map = *group.GetIf<core::JsonValue::Map>();
      const std::string uuid = *map.Find("batchUuid")->GetIf<std::string>();
      for (const auto& record : *map.Find("records")->GetIf<core::JsonValue::List>()) {
        const auto& members = *record.GetIf<core::JsonValue::Map>();
        const auto* named = members.Find("counter");
        const std::string counter = named && named->GetIf<std::string>() ? *named->GetIf<std::string>() : "";
        ++records;
        if (!IsTestCounter(counter)) continue;
        // Records are flat objects: the braces around the counter enclose the whole record.
        const auto at = body.find("\"counter\":\"" + counter + "\"");
        const auto open = body.rfind('{', at);
        if (kit::testing::Occurrences(body.substr(open, body.find('}', at) - open), "\"playerId\"") != 1) {
          ++badPlayerIds_;
        }
        const Arrival arrival{uuid, *members.Find("index")->GetIf<std::int64_t>()};
        const auto [first, isNew] = acknowledged_.emplace(counter, arrival);
        if (!isNew && (first->second.uuid != arrival.uuid || first->second.index != arrival.index)) {
          renamed_.insert(counter);
        }
      }
    }
    lastAcknowledged_ = records;
    ++acknowledgedRequests_;
    return tests::TestReply{200, R"({"batches":1})", {}, delay, false};
  }

  std::mutex mutex_;
  std::mt19937 random_;
  bool failing_ = true;
  bool slow_ = true;
  std::map<std::string, Arrival> acknowledged_;
  std::set<std::string> renamed_;
  std::size_t badPlayerIds_ = 0;
  std::size_t lastAcknowledged_ = 0;
  std::size_t acknowledgedRequests_ = 0;
};

// Counter -> (uuid, index) of every entry the children logged that the queue files under `dir` hold.
std::map<std::string, Arrival> EntriesOnDisk(const std::filesystem::path& dir) {
  std::map<std::string, Arrival> entries;
  std::error_code ignored;
  for (const auto& file : std::filesystem::recursive_directory_iterator(dir, ignored)) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& line : core::SplitJobFile(text.str(), 1'000'000).lines) {
      const core::JsonValue parsed = core::Json::Deserialize(line.substr(0, line.rfind(',')));
      const auto& map = *parsed.GetIf<core::JsonValue::Map>();
      const auto* call = map.Find("trackCall");
      const auto* uuid = map.Find("bUuid");
      const auto* index = map.Find("bIndex");
      if (call == nullptr || uuid == nullptr || index == nullptr) continue;  // the cold-start events
      const core::JsonValue members = core::Json::Deserialize("{" + *call->GetIf<std::string>() + "}");
      const auto* counter = members.GetIf<core::JsonValue::Map>()->Find("counter");
      if (counter == nullptr || !IsTestCounter(*counter->GetIf<std::string>())) continue;
      entries[*counter->GetIf<std::string>()] =
          Arrival{*uuid->GetIf<std::string>(), *index->GetIf<std::int64_t>()};
    }
  }
  return entries;
}

std::string ReadLine(int fd) {
  std::string line;
  char c;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

class TrackKillTest : public ::testing::Test {
 protected:
  core::testing::TestChild Start(int round, Mode mode) {
    return core::testing::StartTestChild("TrackKillChild.Run",
                                         {{kDirVar, folder_.Path().string()},
                                          {kUrlVar, server_.BaseUrl()},
                                          {kRoundVar, std::to_string(round)},
                                          {kModeVar, std::to_string(static_cast<int>(mode))}},
                                         kFdVar);
  }
  void Kill(const core::testing::TestChild& child) {
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.reports);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, status " << status;
    for (const auto& [counter, arrival] : EntriesOnDisk(folder_.Path()))
      mustArrive_.emplace(counter, arrival);
  }
  template <typename Predicate>
  bool WaitFor(Predicate done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard lock(collector_.mutex_);
        if (done()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  core::testing::TempFolder folder_;
  Collector collector_{20261230};
  tests::WebTestServer server_{[this](const tests::RecordedRequest& r) { return collector_.Answer(r); }};
  std::map<std::string, Arrival> mustArrive_;
};

TEST_F(TrackKillTest, EveryWrittenUnacknowledgedEntryArrivesOnceUnderItsFirstIdentity) {
  std::mt19937 random(7);
  constexpr int kSteadyRounds = 10;
  for (int round = 0; round < kSteadyRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto child = Start(round, Mode::Steady);
    // Odd rounds die while the child is still starting (loading what the last one left).
    if (round % 2 == 0) {
      EXPECT_EQ(ReadLine(child.reports), "R");
    }
    const int pause = round % 2 == 0 ? std::uniform_int_distribution<int>(50, 600)(random)
                                     : std::uniform_int_distribution<int>(0, 40)(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    Kill(child);
  }

  // 1500 queued, the first 1000 acknowledged, killed right after.
  {
    std::lock_guard lock(collector_.mutex_);
    collector_.failing_ = false;
    collector_.slow_ = false;
  }
  std::size_t before = 0;
  {
    std::lock_guard lock(collector_.mutex_);
    before = collector_.acknowledgedRequests_;
  }
  const auto burst = Start(100, Mode::Burst);
  EXPECT_EQ(ReadLine(burst.reports), "R");
  EXPECT_TRUE(WaitFor(
      [&] { return collector_.acknowledgedRequests_ > before && collector_.lastAcknowledged_ == 1000; },
      std::chrono::seconds(20)));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Kill(burst);
  std::size_t burstLeft = 0;
  for (const auto& [counter, arrival] : EntriesOnDisk(folder_.Path()))
    burstLeft += counter.starts_with("b100-");
  EXPECT_GE(burstLeft, 500u) << "the entries behind the acknowledged batch are still on disk";

  // A last run sends what is left, without failures.
  const auto drain = Start(200, Mode::Drain);
  EXPECT_EQ(ReadLine(drain.reports), "R");
  EXPECT_TRUE(WaitFor(
      [&] {
        for (const auto& [counter, arrival] : mustArrive_)
          if (!collector_.acknowledged_.contains(counter)) return false;
        return true;
      },
      std::chrono::seconds(20)));
  Kill(drain);

  std::lock_guard lock(collector_.mutex_);
  std::size_t missing = 0;
  std::size_t renamed = 0;
  for (const auto& [counter, arrival] : mustArrive_) {
    const auto found = collector_.acknowledged_.find(counter);
    if (found == collector_.acknowledged_.end()) {
      ++missing;
    } else if (found->second.uuid != arrival.uuid || found->second.index != arrival.index) {
      ++renamed;
    }
  }
  EXPECT_GT(mustArrive_.size(), 500u);
  EXPECT_EQ(missing, 0u) << "of " << mustArrive_.size() << " entries found on disk after kills";
  EXPECT_EQ(renamed, 0u) << "entries that arrived under another uuid or index than they were stored with";
  EXPECT_TRUE(collector_.renamed_.empty()) << "entries sent under two identities";
  EXPECT_EQ(collector_.badPlayerIds_, 0u) << "records that do not name the player exactly once";
  for (int n = 0; n < 1500; ++n) {
    EXPECT_TRUE(collector_.acknowledged_.contains("b100-" + std::to_string(n))) << n;
    if (!collector_.acknowledged_.contains("b100-" + std::to_string(n))) break;
  }
}

}  // namespace
}  // namespace kavrik::kit::track
