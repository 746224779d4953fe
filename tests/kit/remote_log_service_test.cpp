/*
 * Runs the batching log service against the fixture's web server and checks the paths and bodies
 * that arrive. Log puts entries in a queue and Flush asks for a batch to leave, but requests move
 * on only while the test thread steps the engine and processes the dispatcher. Tests therefore
 * log, flush, pump until the expected number of requests is in, and then read them. The flood
 * tests add limits on entries and batches sent and count the logged drop lines, and the last one
 * logs from several threads at once.
 */
#include "kit/remotelog/batched_log_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/json/json.h"
#include "kit/common/service_client_decorator.h"
#include "kit/remotelog/log_package.h"
#include "kit/remotelog/log_service_appender.h"
#include "tests/kit/kit_test_util.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::remotelog {
namespace {

class RemoteLogServiceTest : public testing::KitWebTest {
 protected:
  // The third number, 50, is the batch size, so small tests fit in one batch. `maxQueued` caps how
  // many entries may wait.
  std::shared_ptr<BatchedLogService> Make(std::int32_t maxQueued = 100) {
    return std::make_shared<BatchedLogService>(
        client_, "app-1", dispatcher_, std::make_shared<BatchLogSettings>(maxQueued, 1, 50, 60.0f, 2));
  }
  static PerformanceMetricPtr Metric(const std::string& name, double value, const std::string& unit) {
    return std::make_shared<PerformanceMetric>(name, value, unit);
  }
  static LogEntry Entry(const std::string& message) {
    return LogEntry("warn", core::JsonObject{{"message", message}});
  }
  // `count` is the total since the server started, not the number of new requests, so callers with
  // earlier traffic add to what they saw before. A failed assertion here ends this helper alone;
  // the calling test carries on.
  void WaitForRequests(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server_->Requests().size() < count && std::chrono::steady_clock::now() < deadline) {
      // Both the engine and the dispatcher are driven here, on the test thread. Sleeping without
      // them would just run into the deadline.
      platform::Engine::Instance().Step(0.016);
      dispatcher_->ProcessQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(server_->Requests().size(), count);
  }
};

TEST_F(RemoteLogServiceTest, QueuedEntriesLeaveAsOneBatch) {
  auto service = Make();
  const core::JsonObject device{{"DevicePlatform", "Android"}};
  // Success means that the entries were accepted into the queue, not that they were delivered.
  EXPECT_TRUE(Run(service->Log({Entry("one"), Entry("two")}, device)).IsSuccessful());
  EXPECT_TRUE(server_->Requests().empty());  // the interval has not passed
  service->Flush();
  WaitForRequests(1);
  EXPECT_EQ(LastRequest().method, "POST");
  EXPECT_EQ(LastRequest().target, "/log/v1/app/app-1/levels");
  // The device fields appear once for the whole batch, and the entries keep the order in which
  // they were logged.
  EXPECT_EQ(
      LastRequest().body,
      R"({"batchModifiers":{"DevicePlatform":"Android"},"entries":[{"level":"warn","entry":{"message":"one"}},)"
      R"({"level":"warn","entry":{"message":"two"}}]})");
  service->Dispose();
  EXPECT_TRUE(service->IsDisposed());
  EXPECT_FALSE(Run(service->Log({Entry("late")}, device)).IsSuccessful());
}

TEST_F(RemoteLogServiceTest, AFullQueueRefusesTheWholeCall) {
  auto service = Make(2);
  // Three entries do not fit in a queue of two, and none of them is kept. The next call shows it:
  // its two entries fit only if the queue is still empty.
  const auto refused = Run(service->Log({Entry("a"), Entry("b"), Entry("c")}, {}));
  ASSERT_FALSE(refused.IsSuccessful());
  EXPECT_EQ(refused.ErrorInfo()->Message(), "Too many log entries are queued");
  const auto accepted = Run(service->Log({Entry("a"), Entry("b")}, {}));
  ASSERT_TRUE(accepted.IsSuccessful());
  // One result per entry, although the call was accepted as a whole.
  EXPECT_EQ(accepted.EntryResults().size(), 2u);
}

TEST_F(RemoteLogServiceTest, TheAppenderFeedsTheServiceWithoutFeedingItsOwnLines) {
  auto service = Make();
  LogServiceAppender appender(nullptr, service, std::make_shared<testing::FakeDevice>(), {});
  appender.WriteMessage(core::logging::LogLevel::Warn, "kavrik::core::Batcher", "kept", nullptr, {},
                        core::MakeDateTime(2024, 1, 2));
  // Written after the kept line and before the flush, so if the appender let it through it would
  // sit in the same batch and show up in the body.
  appender.WriteMessage(core::logging::LogLevel::Warn, "kavrik::kit::remotelog::BatchedLogService",
                        "Dropping log messages: QueueSizeExceeded", nullptr, {},
                        core::MakeDateTime(2024, 1, 2));
  service->Flush();
  WaitForRequests(1);
  EXPECT_NE(LastRequest().body.find("\"message\":\"kept\""), std::string::npos);
  EXPECT_EQ(LastRequest().body.find("Dropping"), std::string::npos);
}

TEST_F(RemoteLogServiceTest, SingleEntriesAndMetricsGoToTheirOwnPaths) {
  // The 1 and 13 given to PerformanceFiling return in the metric paths as sn/1/client/13. Metrics
  // have their own settings, with room for two in the queue.
  auto service = std::make_shared<BatchedLogService>(
      client_, "app-1", dispatcher_, std::make_shared<BatchLogSettings>(100, 1, 50, 60.0f, 2),
      PerformanceFiling{1, 13, std::make_shared<PerformanceBatchLogSettings>(2, 1, 50, 60.0f, 2)});
  // A single entry skips the batch queue: no flush is needed, the level moves into the path, and
  // the body is just the entry's own fields.
  const auto single = Run(service->Log(Entry("alone")));
  ASSERT_TRUE(single.IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/log/v1/app/app-1/level/warn");
  EXPECT_EQ(LastRequest().body, R"({"message":"alone"})");

  struct Case {
    const char* name;
    std::vector<PerformanceMetricPtr> metrics;
    std::string target;
    std::string body;
  };
  // The number of metrics in the batch picks the path and the shape. One goes to metric/ plus its
  // name as a bare object, two go to metrics as a list. The value 60.0 is written as 60.
  const std::vector<Case> cases = {
      {"one metric",
       {Metric("load", 1.5, "s")},
       "/log/v1/app/app-1/perf/sn/1/client/13/metric/load",
       R"({"name":"load","value":1.5,"unit":"s"})"},
      {"two metrics",
       {Metric("load", 1.5, "s"), Metric("fps", 60.0, "count")},
       "/log/v1/app/app-1/perf/sn/1/client/13/metrics",
       R"({"metrics":[{"name":"load","value":1.5,"unit":"s"},{"name":"fps","value":60,"unit":"count"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests pile up over the loop, so each case waits for one more than were there before it.
    const std::size_t before = server_->Requests().size();
    ASSERT_TRUE(Run(service->LogPerformance(c.metrics)).IsSuccessful());
    service->Flush();
    WaitForRequests(before + 1);
    EXPECT_EQ(LastRequest().target, c.target);
    EXPECT_EQ(LastRequest().body, c.body);
  }
  // The metric queue holds two: a call of three is refused whole.
  const auto refused =
      Run(service->LogPerformance({Metric("a", 1, ""), Metric("b", 2, ""), Metric("c", 3, "")}));
  ASSERT_FALSE(refused.IsSuccessful());
  EXPECT_EQ(refused.ErrorInfo()->Message(), "Too many performance metrics are queued");
  service->Dispose();
  EXPECT_FALSE(Run(service->Log(Entry("late"))).IsSuccessful());
}

TEST_F(RemoteLogServiceTest, AFailedSingleEntryReportsTheServicesError) {
  // Has to be set before the entry is logged, since a single entry is sent without waiting for a
  // flush.
  reply_ = TestReply{500, R"({"success":false})", {}, std::chrono::milliseconds(0), false};
  auto service = Make();
  EXPECT_FALSE(Run(service->Log(Entry("alone"))).IsSuccessful());
}

// The service client, noting the thread of every request it is handed.
class ThreadNotingClient final : public ServiceClientDecorator {
 public:
  using ServiceClientDecorator::ServiceClientDecorator;
  // Returns a copy taken under the lock, so the caller can read it while requests are still coming
  // in.
  std::set<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 protected:
  StringTask DoRequest(const std::string& uri, net::WebMethod method, const std::optional<std::string>& json,
                       SessionPtr overrideSession, SettingsPtr overrideSettings,
                       const std::optional<HeaderMap>& headers) override {
    {
      // The lock covers just the insert and is released before the request is forwarded, so it is
      // not held while the wrapped client works.
      std::lock_guard lock(mutex_);
      threads_.insert(std::this_thread::get_id());
    }
    return ServiceClientDecorator::DoRequest(uri, method, json, std::move(overrideSession),
                                             std::move(overrideSettings), headers);
  }

 private:
  mutable std::mutex mutex_;
  std::set<std::thread::id> threads_;
};

class RemoteLogFloodTest : public RemoteLogServiceTest {
 protected:
  // A service over settings built the way the client builds them, with `limits`.
  std::shared_ptr<BatchedLogService> MakeFlooded(core::FloodLimits limits, std::int32_t batchSize) {
    // The limits pass through the LogSettings builder, so these tests also cover how the settings
    // carry them to the service.
    const auto settings =
        LogSettings::Builder()
            .SetLogBatcherSettings(std::make_shared<BatchLogSettings>(1000, 1, batchSize, 60.0f, 2))
            .SetFloodControl(limits)
            .Build();
    return std::make_shared<BatchedLogService>(client_, "app-1", dispatcher_, settings->LogBatcherSettings(),
                                               PerformanceFiling{}, settings->FloodControl());
  }
  // A body as sent: large ones leave compressed.
  static std::string Unpacked(const std::string& body) {
    // An empty result is taken to mean that the body was not compressed, and the body is then used
    // as it came.
    const std::string unpacked = testing::Gunzip(body);
    return unpacked.empty() ? body : unpacked;
  }
  // The messages of every batch the server received, in order.
  std::vector<std::string> SentMessages() const {
    std::vector<std::string> messages;
    for (const auto& request : server_->Requests()) {
      const core::JsonValue body = core::Json::Deserialize(Unpacked(request.body));
      // Each request has to be a batch. A single entry's body has no "entries" key, and the
      // lookups here do not check for null.
      const auto* entries =
          body.GetIf<core::JsonValue::Map>()->Find("entries")->GetIf<core::JsonValue::List>();
      for (const auto& item : *entries) {
        const auto& entry = *item.GetIf<core::JsonValue::Map>()->Find("entry")->GetIf<core::JsonValue::Map>();
        messages.push_back(*entry.Find("message")->GetIf<std::string>());
      }
    }
    return messages;
  }
  // Pumps the main thread (frames and dispatcher) until `done` or five seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) PumpOnce();
    // Asked once more after the loop, so a condition met by the last pump before the deadline
    // still counts.
    return done();
  }
  void PumpOnce() {
    platform::Engine::Instance().Step(0.016);
    dispatcher_->ProcessQueue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Messages are numbered m0, m1 and so on, which lets a test tell from the text which entries
  // survived and in what order.
  static std::vector<LogEntry> Entries(int count) {
    std::vector<LogEntry> entries;
    entries.reserve(count);

    for (int i = 0; i < count; ++i) entries.push_back(Entry("m" + std::to_string(i)));
    return entries;
  }
};

TEST_F(RemoteLogFloodTest, FloodControlIsOffUnlessTheSettingsTurnItOn) {
  const auto defaults = LogSettings::Builder().Build()->FloodControl();
  // A limit below 1 turns that check off. With both off, all 1000 entries leave in one batch and
  // no drop line is logged.
  EXPECT_LT(defaults.maxCallsSent, 1);
  EXPECT_LT(defaults.maxBatchesSent, 1);
  auto service = MakeFlooded(defaults, 1000);
  ASSERT_TRUE(Run(service->Log(Entries(1000), {})).IsSuccessful());
  service->Flush();
  WaitForRequests(1);
  EXPECT_EQ(SentMessages().size(), 1000u);
  EXPECT_EQ(CountLogs("Dropping log messages"), 0u);
}

TEST_F(RemoteLogFloodTest, OverTheCallsSentWindowTheNewestEntriesAreDroppedWithTheirCause) {
  // The first limit counts entries, not calls to Log: one call with 1000 entries lets 400 through.
  // The 0 leaves the batch limit off.
  auto service = MakeFlooded({400, 0, std::chrono::seconds(60)}, 1000);
  ASSERT_TRUE(Run(service->Log(Entries(1000), {})).IsSuccessful());
  service->Flush();
  WaitForRequests(1);
  std::vector<std::string> first400;
  first400.reserve(400);

  for (int i = 0; i < 400; ++i) first400.push_back("m" + std::to_string(i));
  EXPECT_EQ(SentMessages(), first400);
  // One line is logged per dropped entry: 1000 - 400 = 600. The call above still reported success,
  // as the entries had been queued.
  EXPECT_EQ(CountLogs("Dropping log messages: CallsSentMaxFloodControl"), 600u) << AllLogs();
  // Fed back through the appender, the drop line stays local.
  LogServiceAppender appender(nullptr, service, std::make_shared<testing::FakeDevice>(), {});
  appender.WriteMessage(core::logging::LogLevel::Warn, "kavrik::kit::remotelog::BatchedLogService",
                        "Dropping log messages: CallsSentMaxFloodControl", nullptr, {},
                        core::MakeDateTime(2024, 1, 2));
  service->Flush();
  // Gives an unwanted second request time to show up before the count is checked.
  for (int i = 0; i < 50; ++i) PumpOnce();
  EXPECT_EQ(server_->Requests().size(), 1u);
}

TEST_F(RemoteLogFloodTest, OverTheBatchesSentWindowWholeBatchesAreDropped) {
  auto service = MakeFlooded({0, 2, std::chrono::seconds(60)}, 10);
  ASSERT_TRUE(Run(service->Log(Entries(50), {})).IsSuccessful());
  // Five batches of ten, one out at a time: the first two leave, the next three are dropped whole.
  const auto dropped = [&] { return CountLogs("Dropping log messages: BatchesSentMaxFloodControl"); };
  // The flush is repeated on each pump because the next batch can leave only after the one before
  // it is done. Drop lines are counted per entry, so three dropped batches of ten give 30.
  EXPECT_TRUE(PumpUntil([&] {
    service->Flush();
    return server_->Requests().size() == 2u && dropped() == 30u;
  })) << AllLogs();
  // The condition can hold while something is still on its way, so pump on and check that neither
  // count moves.
  for (int i = 0; i < 20; ++i) PumpOnce();
  EXPECT_EQ(server_->Requests().size(), 2u);
  EXPECT_EQ(dropped(), 30u);
  std::vector<std::string> first20;
  first20.reserve(20);

  for (int i = 0; i < 20; ++i) first20.push_back("m" + std::to_string(i));
  EXPECT_EQ(SentMessages(), first20);
  EXPECT_EQ(CountLogs("CallsSentMaxFloodControl"), 0u);
}

TEST_F(RemoteLogFloodTest, EntriesLoggedFromFourThreadsReachTheServiceClientOnTheMainThreadOnly) {
  auto noting = std::make_shared<ThreadNotingClient>(client_);
  auto service = std::make_shared<BatchedLogService>(
      noting, "app-1", dispatcher_, std::make_shared<BatchLogSettings>(1000, 1, 50, 60.0f, 2));
  constexpr int kThreads = 4;
  constexpr int kPerThread = 20;
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  threads.reserve(kThreads);

  for (int t = 0; t < kThreads; ++t) {
    // `t` is copied because the loop changes it while the threads run. The rest is captured by
    // reference, which holds because the threads are joined before those locals go away.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        const std::string message = "t" + std::to_string(t) + "-" + std::to_string(i);
        // For i = 0, 5, 10 and 15 the entry goes out alone, so each thread sends 4 single entries
        // and queues 16. Flushes at i = 0, 7 and 14 also come from the worker threads.
        if (i % 5 == 0) {
          // Only what the service sends is checked here, not each call's task.
          (void)service->Log(Entry(message));  // a single entry, posted at once
        } else {
          (void)service->Log({Entry(message)}, {});
        }
        if (i % 7 == 0) service->Flush();
      }
      ++finished;
    });
  }
  // Pumping while the workers still log lets sending on the main thread overlap with logging on
  // the others, which is the case under test.
  EXPECT_TRUE(PumpUntil([&] { return finished.load() == kThreads; }));
  for (auto& thread : threads) thread.join();
  // A request to the single-entry path counts as 1, as its body has no list; a batch counts by the
  // size of its list. The total to reach is 4 * 20 = 80.
  const auto received = [&] {
    std::size_t entries = 0;
    for (const auto& request : server_->Requests()) {
      entries += request.target == "/log/v1/app/app-1/level/warn"
                     ? 1
                     : core::Json::Deserialize(Unpacked(request.body))
                           .GetIf<core::JsonValue::Map>()
                           ->Find("entries")
                           ->GetIf<core::JsonValue::List>()
                           ->size();
    }
    return entries;
  };
  // One batch is out at a time: flush until every entry has arrived.
  EXPECT_TRUE(PumpUntil([&] {
    service->Flush();
    return received() == static_cast<std::size_t>(kThreads) * kPerThread;
  })) << received();
  // Comparing the whole set fails if another thread reached the client, and also if no request
  // passed through it.
  EXPECT_EQ(noting->Threads(), (std::set<std::thread::id>{std::this_thread::get_id()}));
}

}  // namespace
}  // namespace kavrik::kit::remotelog
