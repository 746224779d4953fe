#include "kit/remotelog/batched_log_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/remotelog/log_service_appender.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::remotelog {
namespace {

class RemoteLogServiceTest : public testing::KitWebTest {
 protected:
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
  void WaitForRequests(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server_->Requests().size() < count && std::chrono::steady_clock::now() < deadline) {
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
  EXPECT_TRUE(Run(service->Log({Entry("one"), Entry("two")}, device)).IsSuccessful());
  EXPECT_TRUE(server_->Requests().empty());  // the interval has not passed
  service->Flush();
  WaitForRequests(1);
  EXPECT_EQ(LastRequest().method, "POST");
  EXPECT_EQ(LastRequest().target, "/log/v1/app/app-1/levels");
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
  const auto refused = Run(service->Log({Entry("a"), Entry("b"), Entry("c")}, {}));
  ASSERT_FALSE(refused.IsSuccessful());
  EXPECT_EQ(refused.ErrorInfo()->Message(), "Too many log entries are queued");
  const auto accepted = Run(service->Log({Entry("a"), Entry("b")}, {}));
  ASSERT_TRUE(accepted.IsSuccessful());
  EXPECT_EQ(accepted.EntryResults().size(), 2u);
}

TEST_F(RemoteLogServiceTest, TheAppenderFeedsTheServiceWithoutFeedingItsOwnLines) {
  auto service = Make();
  LogServiceAppender appender(nullptr, service, std::make_shared<testing::FakeDevice>(), {});
  appender.WriteMessage(core::logging::LogLevel::Warn, "kavrik::core::Batcher", "kept", nullptr, {},
                        core::MakeDateTime(2024, 1, 2));
  appender.WriteMessage(core::logging::LogLevel::Warn, "kavrik::kit::remotelog::BatchedLogService",
                        "Dropping log messages: QueueSizeExceeded", nullptr, {},
                        core::MakeDateTime(2024, 1, 2));
  service->Flush();
  WaitForRequests(1);
  EXPECT_NE(LastRequest().body.find("\"message\":\"kept\""), std::string::npos);
  EXPECT_EQ(LastRequest().body.find("Dropping"), std::string::npos);
}

TEST_F(RemoteLogServiceTest, SingleEntriesAndMetricsGoToTheirOwnPaths) {
  auto service = std::make_shared<BatchedLogService>(
      client_, "app-1", dispatcher_, std::make_shared<BatchLogSettings>(100, 1, 50, 60.0f, 2),
      PerformanceFiling{1, 13, std::make_shared<PerformanceBatchLogSettings>(2, 1, 50, 60.0f, 2)});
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
  reply_ = TestReply{500, R"({"success":false})", {}, std::chrono::milliseconds(0), false};
  auto service = Make();
  EXPECT_FALSE(Run(service->Log(Entry("alone"))).IsSuccessful());
}

}  // namespace
}  // namespace kavrik::kit::remotelog
