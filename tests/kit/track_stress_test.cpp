// The batched track service under load from every side at once: four threads log counts, a drop
// handler logs a count for every drop, the collector refuses two of three requests with 503 (one
// retry each), and the main thread refreshes the app load id in a loop while it drives the
// client's frames: the heartbeat, the engine and the dispatcher, all on the one thread that owns
// the engine's web requests, as the running client pumps them once per frame. It must neither
// deadlock (a watchdog ends the process after 30 s) nor lose or double an accepted call: each is
// sent or reported dropped exactly once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/storage/in_memory_preferences.h"
#include "kit/track/track_app_load_id_provider.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::track {
namespace {

using testing::BatchedTrackTest;
using testing::Reply;

constexpr auto kLimit = std::chrono::seconds(30);
constexpr int kThreads = 4;
constexpr int kCountsPerThread = 300;

std::string CounterOf(const std::string& members) {
  try {
    const core::JsonValue parsed = core::Json::Deserialize("{" + members + "}");
    const auto* map = parsed.GetIf<core::JsonValue::Map>();
    const auto* counter = map ? map->Find("counter") : nullptr;
    const auto* text = counter ? counter->GetIf<std::string>() : nullptr;
    return text ? *text : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// Ends the process when the test outlives its bound: a deadlocked thread cannot be joined.
class Watchdog {
 public:
  Watchdog()
      : thread_([this] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, kLimit + std::chrono::seconds(5), [this] { return finished_; })) {
            std::fprintf(stderr, "track stress test: no progress within its bound, a deadlock\n");
            std::_Exit(3);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

class TrackStressTest : public BatchedTrackTest {
 protected:
  void TearDown() override {
    // The service goes first: its drop handler and the collector write the ledger.
    DropService();
    BatchedTrackTest::TearDown();
  }

  void Note(std::map<std::string, int>& into, const std::string& counter) {
    // Only the counts this test logs; the refreshes send counts of their own.
    if (counter.rfind("stress-", 0) != 0) return;
    std::lock_guard lock(ledgerLock_);
    ++into[counter];
  }
  std::size_t Settled() {
    std::lock_guard lock(ledgerLock_);
    std::size_t settled = 0;
    for (const auto& [counter, times] : accepted_)
      settled += (sent_.count(counter) + dropped_.count(counter)) > 0;
    return settled;
  }

  std::mutex ledgerLock_;
  std::map<std::string, int> accepted_;
  std::map<std::string, int> sent_;
  std::map<std::string, int> dropped_;
};

TEST_F(TrackStressTest, LoggingDropsRetriesAndRefreshesTogetherLoseNothingAndNeverDeadlock) {
  const Watchdog watchdog;
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  core::TimeUtil::ClearOverrideDateTimeUtc();
  SignIn();

  std::atomic<int> requests{0};
  std::atomic<bool> refuse{true};
  server_->SetHandler([&](const tests::RecordedRequest& request) {
    if (request.target != "/track/events") return Reply(200, "true");
    if (refuse && requests++ % 3 != 0) return Reply(503, "busy");
    const std::string unpacked = kit::testing::Gunzip(request.body);
    for (const auto& record : testing::RecordsOf(unpacked.empty() ? request.body : unpacked)) {
      Note(sent_, record.Text("counter"));
    }
    return Reply(200);
  });

  const auto batches = std::make_shared<core::BatcherSettings>(100000, 4, 40, 0.01f, 1, false);
  settings_ = BatchedTrackSettings::DefaultBuilder()
                  .SetNormalPrioritySettings(batches)
                  .SetHighPrioritySettings(batches)
                  .SetMaxCallsQueuedBeforeFlood(std::numeric_limits<std::int32_t>::max())
                  .SetMaxCallsSentBeforeFlood(std::numeric_limits<std::int32_t>::max())
                  .SetMaxBatchesSentBeforeFlood(std::numeric_limits<std::int32_t>::max())
                  .Build();
  const auto provider =
      std::make_shared<TrackAppLoadIdProvider>(std::make_shared<core::InMemoryPreferences>(), client_, hooks_,
                                               std::make_shared<kit::testing::FakeDevice>(), "1.0", false);
  io_ = std::make_shared<core::threading::SingleThreadDispatcher>(1'000'000);
  service_ = std::make_shared<BatchedTrackService>(
      raw_, client_, netStatus_, heartBeat_, settings_,
      std::make_shared<NormalPriorityFileTrackStorage>(dispatcher_, raw_->GetTrackCallFactory(),
                                                       folder_.Path().string(), *settings_, io_),
      std::make_shared<HighPriorityFileTrackStorage>(dispatcher_, raw_->GetTrackCallFactory(),
                                                     folder_.Path().string(), *settings_, io_),
      nullptr, provider, hooks_,
      std::make_shared<TrackAppTransparencyProvider>(std::make_shared<core::InMemoryPreferences>(), false),
      guids_);

  std::atomic<int> dropLogs{0};
  const auto log = [this](const std::string& counter) {
    const auto result = service_->LogCount(counter, 1, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                           std::nullopt, std::nullopt);
    if (result.IsCompleted() && result.Result().IsSuccessful()) Note(accepted_, counter);
  };
  service_->OnCallDropped().Subscribe(
      [&](const BatchedTrackServiceBase&, const TrackCallDroppedEventArgs& e) {
        Note(dropped_, CounterOf(e.DroppedCall()->SerializeData()));
        log("stress-drop-" + std::to_string(dropLogs++));
      });

  const auto frame = [this] {
    heartBeat_->Pump();
    platform::Engine::Instance().Step(0.016);
    dispatcher_->ProcessQueue();
  };
  std::atomic<int> producing{kThreads};
  std::vector<std::thread> producers;
  producers.reserve(kThreads);

  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kCountsPerThread; ++i) {
        log("stress-w" + std::to_string(t) + "-" + std::to_string(i));
        if (i % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      --producing;
    });
  }
  int refreshes = 0;
  while (producing > 0 && std::chrono::steady_clock::now() < deadline) {
    service_->RefreshAppLoadId("OnResume", false);
    ++refreshes;
    frame();
  }
  for (auto& producer : producers) producer.join();
  // The refusals go on until one batch has used up its retry, however fast the producers were.
  const auto dropSeen = [this] {
    std::lock_guard lock(ledgerLock_);
    return !dropped_.empty();
  };
  while (!dropSeen() && std::chrono::steady_clock::now() < deadline) {
    service_->RefreshAppLoadId("OnResume", false);
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Everything left leaves: the collector takes every request from now on.
  refuse = false;
  while (Settled() < accepted_.size() && std::chrono::steady_clock::now() < deadline) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  service_->Dispose();
  WaitForDisk();

  std::lock_guard lock(ledgerLock_);
  EXPECT_GT(refreshes, 0);
  EXPECT_GT(dropped_.size(), 0u) << "the collector's refusals dropped nothing";
  EXPECT_GT(sent_.size(), 0u);
  std::size_t logged = 0;
  for (const auto& [counter, times] : accepted_) logged += counter.rfind("stress-w", 0) == 0;
  EXPECT_EQ(logged, static_cast<std::size_t>(kThreads * kCountsPerThread));
  std::size_t lost = 0;
  std::size_t doubled = 0;
  for (const auto& [counter, times] : accepted_) {
    const int seen =
        (sent_.count(counter) ? sent_[counter] : 0) + (dropped_.count(counter) ? dropped_[counter] : 0);
    lost += seen == 0;
    doubled += seen > 1;
  }
  EXPECT_EQ(lost, 0u);
  EXPECT_EQ(doubled, 0u);
  for (const auto& [counter, times] : sent_) EXPECT_TRUE(accepted_.count(counter)) << counter;
}

}  // namespace
}  // namespace kavrik::kit::track
