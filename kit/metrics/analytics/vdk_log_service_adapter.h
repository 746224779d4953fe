// VdkLogServiceAdapter: the analytics' log-service facade over the kit's remote log service.
//
// Each builder becomes one metric ("analytics_performance", "analytics_load_time",
// "analytics_crash") whose wire content holds the builder's fields that passed their checks; a
// failed check is reported and only leaves its keys (and, for a common field, the name) out; the
// remote service decides about such a metric. Outside a batch a metric goes to the remote service
// at once; between StartBatch and EndBatch at most the batch limit are held (the oldest dropped
// first, with a warning) and leave in one call at EndBatch. Remote errors are ignored here.
//
// Over the kit's remote log service class, the remote service's call announcements are passed on
// through this facade's BeginLog and BeginLogBatch until ClearTelemetryEvents or destruction.
// Main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/json/json_value.h"
#include "kit/metrics/analytics/log_service_base.h"
#include "kit/remotelog/log_service.h"

namespace kavrik::kit::analytics {

class VdkLogServiceAdapter final : public LogServiceBase {
 public:
  // One metric: its name (empty when a common check failed) and the keys that passed.
  class LogMetricBase : public remotelog::IPerformanceMetric {
   public:
    std::string Metric() const override { return mMetricName; }
    core::JsonObject ToJson() const override { return mJsonDictionary; }

   protected:
    LogMetricBase(std::string_view metricName, const LogBuilderBase& builder);
    std::string mMetricName;
    core::JsonObject mJsonDictionary;
  };
  class LogPerformanceMetric final : public LogMetricBase {
   public:
    explicit LogPerformanceMetric(const LogPerformanceBuilder& builder);
  };
  class LogLoadTimeMetric final : public LogMetricBase {
   public:
    explicit LogLoadTimeMetric(const LogLoadTimeBuilder& builder);
  };
  class LogCrashMetric final : public LogMetricBase {
   public:
    explicit LogCrashMetric(const LogCrashBuilder& builder);
  };

  // A missing log service is reported as "logService"; every call is then dropped.
  VdkLogServiceAdapter(std::shared_ptr<remotelog::ILogService> logService, std::int32_t batchLimit);
  ~VdkLogServiceAdapter() override;
  VdkLogServiceAdapter(const VdkLogServiceAdapter&) = delete;
  VdkLogServiceAdapter& operator=(const VdkLogServiceAdapter&) = delete;

  void ClearTelemetryEvents() override;
  void LogPerformance(const LogPerformanceBuilder& builder) override;
  void LogLoadTime(const LogLoadTimeBuilder& builder) override;
  void LogCrash(const LogCrashBuilder& builder) override;
  void StartBatch() override;
  void EndBatch() override;

  bool BatchMode() const { return batchMode_; }
  std::size_t HeldMetrics() const { return performanceMetricsList_.size(); }

 private:
  void LogMetric(remotelog::PerformanceMetricPtr metric);

  std::shared_ptr<remotelog::ILogService> logService_;
  bool batchMode_ = false;
  std::deque<remotelog::PerformanceMetricPtr> performanceMetricsList_;
  std::int32_t batchLimit_;
  std::optional<core::SubscriptionToken> beginLogToken_;
  std::optional<core::SubscriptionToken> beginLogBatchToken_;
};

}  // namespace kavrik::kit::analytics
