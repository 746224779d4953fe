// What the graph service's telemetry decorator uses of the analytics: the telemetry interface, its
// wrapper and the package that hands the telemetry out, all the analytics' own.
#pragma once

#include "kit/metrics/analytics/analytics_package.h"
#include "kit/metrics/analytics/analytics_telemetry_base.h"

namespace kavrik::kit::graph {

using analytics::AnalyticsPackageBase;
using analytics::AnalyticsTelemetryBase;
using analytics::AnalyticsTelemetryWrapper;
using analytics::CodeFlowId;
using analytics::RecordedEventId;

}  // namespace kavrik::kit::graph
