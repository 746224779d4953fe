#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "kit/metrics/analytics/vdk_log_service_adapter.h"
#include "tests/kit/kit_test_util.h"
#include "tests/kit/kit_web_test.h"
#include "tests/kit/remote_log_test_support.h"

namespace kavrik::kit::analytics {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

LogPerformanceBuilder Performance(double frameTime, std::int32_t samples = 12) {
  LogPerformanceBuilder builder;
  builder.Category = "fps_p50";
  builder.GamePhase = "InGame";
  builder.AppVersion = "1.0.0";
  builder.MemoryUsageMB = 300;
  builder.SessionId = "s-1";
  builder.FrameTime = frameTime;
  builder.NumberOfSamples = samples;
  return builder;
}

std::vector<std::string> Keys(const core::JsonObject& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object) keys.push_back(key);
  return keys;
}

class VdkLogServiceAdapterTest : public testing::KitWebTest {
 protected:
  void SetUp() override {
    KitWebTest::SetUp();
    remote_ = testing::RoomyRemoteLog(client_, dispatcher_);
    adapter_ = std::make_shared<VdkLogServiceAdapter>(remote_, 500);
  }
  void TearDown() override {
    adapter_.reset();
    remote_->Dispose();
    remote_.reset();
    KitWebTest::TearDown();
  }
  // Sends what the remote service queued and waits for the requests to arrive.
  void FlushAndWait(std::size_t requests) {
    remote_->Flush();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server_->Requests().size() < requests && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      dispatcher_->ProcessQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server_->Requests().size(), requests) << AllLogs();
  }

  std::shared_ptr<remotelog::BatchedLogService> remote_;
  std::shared_ptr<VdkLogServiceAdapter> adapter_;
};

TEST_F(VdkLogServiceAdapterTest, AFullBatchDropsItsOldestAndEndBatchSendsOneCall) {
  adapter_->StartBatch();
  for (int i = 0; i < 501; ++i) adapter_->LogPerformance(Performance(i));
  EXPECT_EQ(
      CountLogs("mPerformanceMetricsList has reached its batching limit of 500. Removing oldest metric."),
      1u);
  EXPECT_EQ(adapter_->HeldMetrics(), 500u);
  remote_->Flush();
  EXPECT_TRUE(server_->Requests().empty());  // held until the batch ends

  adapter_->EndBatch();
  EXPECT_FALSE(adapter_->BatchMode());
  FlushAndWait(1);
  const auto& request = LastRequest();
  EXPECT_EQ(request.target, "/log/v1/app/app-1/perf/sn/1/client/13/metrics");
  // A body this large travels compressed.
  const core::JsonValue body = core::Json::Deserialize(testing::Gunzip(request.body));
  ASSERT_NE(body.GetIf<core::JsonValue::Map>(), nullptr);
  const auto& metrics = *body.GetIf<core::JsonValue::Map>()->Find("metrics")->GetIf<core::JsonValue::List>();
  ASSERT_EQ(metrics.size(), 500u);
  const auto& first = *metrics.front().GetIf<core::JsonValue::Map>();
  EXPECT_EQ(core::Json::Serialize(*first.Find("frameTime")), "1");  // metric 0 was the one dropped
  EXPECT_EQ(core::Json::Serialize(*metrics.back().GetIf<core::JsonValue::Map>()->Find("frameTime")), "500");
}

TEST_F(VdkLogServiceAdapterTest, OutsideABatchEachMetricGoesAtOnceUnderItsName) {
  LogLoadTimeBuilder load;
  static_cast<LogBuilderBase&>(load) = Performance(0);
  load.Category = "cold_boot";
  load.LoadTime = 2.5;
  adapter_->LogLoadTime(load);
  FlushAndWait(1);
  EXPECT_EQ(LastRequest().target, "/log/v1/app/app-1/perf/sn/1/client/13/metric/analytics_load_time");
  EXPECT_EQ(LastRequest().body,
            R"({"category":"cold_boot","gamePhase":"InGame","appVersion":"1.0.0","memUsageMB":300,)"
            R"("sessionId":"s-1","loadTime":2.5})");
}

TEST_F(VdkLogServiceAdapterTest, EachFailedCheckLeavesOnlyItsKeysOut) {
  struct Case {
    const char* name;
    std::shared_ptr<remotelog::IPerformanceMetric> metric;
    std::string metricName;
    std::vector<std::string> keys;
    std::string report;
  };
  LogPerformanceBuilder full = Performance(16);
  full.DeviceModel = "Pixel";
  full.ClientId = core::ClientId::AndroidPhone;
  full.DeviceMemoryMB = 4096;
  full.CarrierName = "Carrier";
  LogPerformanceBuilder noCategory = Performance(16);
  noCategory.Category.clear();
  LogCrashBuilder crash;
  static_cast<LogBuilderBase&>(crash) = Performance(0);
  crash.CrashInfo = "stack";
  crash.SessionDuration = 60;
  LogCrashBuilder noCrashInfo;
  static_cast<LogBuilderBase&>(noCrashInfo) = Performance(0);
  const std::vector<std::string> common = {"category", "gamePhase", "appVersion", "memUsageMB", "sessionId"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> keys = common;
    keys.insert(keys.end(), extra.begin(), extra.end());
    return keys;
  };
  const std::vector<Case> cases = {
      {"every field", std::make_shared<VdkLogServiceAdapter::LogPerformanceMetric>(full),
       "analytics_performance",
       with({"deviceModel", "clientId", "deviceMemoryMB", "carrierName", "frameTime", "numberOfSamples"}),
       ""},
      {"no samples", std::make_shared<VdkLogServiceAdapter::LogPerformanceMetric>(Performance(16, 0)),
       "analytics_performance", common, "builder.NumberOfSamples > 0"},
      {"no category",
       std::make_shared<VdkLogServiceAdapter::LogPerformanceMetric>(noCategory),
       "",
       {"frameTime", "numberOfSamples"},
       "string.IsNullOrEmpty(builder.Category)"},
      {"crash", std::make_shared<VdkLogServiceAdapter::LogCrashMetric>(crash), "analytics_crash",
       with({"crashInfo", "sessionDuration"}), ""},
      {"crash without info", std::make_shared<VdkLogServiceAdapter::LogCrashMetric>(noCrashInfo),
       "analytics_crash", common, "string.IsNullOrEmpty(builder.CrashInfo)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.metric->Metric(), c.metricName);
    EXPECT_EQ(Keys(c.metric->ToJson()), c.keys);
    if (!c.report.empty()) {
      EXPECT_EQ(CountLogs(c.report), 1u);
    }
  }
  EXPECT_EQ(core::Json::Serialize(*cases[0].metric->ToJson().Find("clientId")), "3");
}

TEST_F(VdkLogServiceAdapterTest, UnbalancedBatchCallsAreReportedAndAnEmptyBatchSendsNothing) {
  adapter_->EndBatch();
  EXPECT_EQ(CountLogs("mBatchMode"), 1u);
  adapter_->StartBatch();
  adapter_->StartBatch();
  EXPECT_EQ(CountLogs("mBatchMode"), 2u);
  EXPECT_TRUE(adapter_->BatchMode());
  adapter_->EndBatch();
  EXPECT_FALSE(adapter_->BatchMode());
  remote_->Flush();
  platform::Engine::Instance().Step(0.016);
  dispatcher_->ProcessQueue();
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(VdkLogServiceAdapterTest, TheRemoteServicesCallsAreAnnouncedThroughTheFacadeUntilCleared) {
  std::vector<std::string> announced;
  adapter_->BeginLog().Subscribe(
      [&](const remotelog::ILogService& sender, const remotelog::LogEventArgs<core::Result<>>& e) {
        announced.push_back((&sender == remote_.get() ? "remote " : "other ") + e.MethodName);
      });
  adapter_->BeginLogBatch().Subscribe(
      [&](const remotelog::ILogService&, const remotelog::LogEventArgs<remotelog::LogBatchResult>& e) {
        announced.push_back("batch " + e.MethodName + (e.LogTask.IsCompleted() ? " queued" : " pending"));
      });
  adapter_->LogPerformance(Performance(1));
  adapter_->StartBatch();
  adapter_->LogPerformance(Performance(2));
  adapter_->EndBatch();
  // Only what the service sends is checked here, not each call's task.
  (void)remote_->Log({remotelog::LogEntry("warn", core::JsonObject{{"message", "m"}})}, {});
  // A single entry is announced as it leaves, before the service has answered.
  const auto single = remote_->Log(remotelog::LogEntry("warn", core::JsonObject{{"message", "alone"}}));
  EXPECT_THAT(announced, ElementsAre("remote LogPerformance", "batch LogPerformance queued",
                                     "batch Log queued", "remote Log"));
  EXPECT_TRUE(Run(single).IsSuccessful());

  adapter_->ClearTelemetryEvents();
  adapter_->LogPerformance(Performance(3));
  EXPECT_EQ(announced.size(), 4u);
}

}  // namespace
}  // namespace kavrik::kit::analytics
