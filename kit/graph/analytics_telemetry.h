// What the graph service's telemetry decorator uses of the analytics: the telemetry interface and
// its wrapper (the analytics' own), and the package that hands the telemetry out.
#pragma once

#include <memory>

#include "kit/metrics/analytics/analytics_telemetry_base.h"

namespace kavrik::kit::graph {

using analytics::AnalyticsTelemetryBase;
using analytics::AnalyticsTelemetryWrapper;
using analytics::CodeFlowId;
using analytics::RecordedEventId;

class AnalyticsPackageBase {
 public:
  virtual ~AnalyticsPackageBase() = default;
  virtual std::shared_ptr<AnalyticsTelemetryBase> AnalyticsTelemetry() const = 0;
};

}  // namespace kavrik::kit::graph
