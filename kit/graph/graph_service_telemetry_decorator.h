// GraphServiceTelemetryDecorator: a GraphServiceBase that forwards each of the 48 operations to
// the service it wraps and hands the returned task to the analytics telemetry wrapper under the
// operation's fixed label ("GraphService.<operation>(<parameters>)"). Results pass through
// unchanged; with the telemetry inactive the wrapped service's task is returned as it is. A
// convenience operation of the wrapped service calls its primary form on the wrapped service
// itself, so one outer call makes one record.
//
// Main thread; holds no per-call state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/graph/analytics_telemetry.h"
#include "kit/graph/graph_service_base.h"

namespace kavrik::kit::graph {

class GraphServiceTelemetryDecorator final : public GraphServiceBase {
 public:
  GraphServiceTelemetryDecorator(std::shared_ptr<GraphServiceBase> decoratedInstance,
                                 std::shared_ptr<AnalyticsTelemetryBase> analyticsTelemetry,
                                 std::optional<std::string> telemetryUserData)
      : GraphServiceTelemetryDecorator(
            std::move(decoratedInstance),
            AnalyticsTelemetryWrapper(std::move(analyticsTelemetry), std::move(telemetryUserData))) {}
  GraphServiceTelemetryDecorator(std::shared_ptr<GraphServiceBase> decoratedInstance,
                                 AnalyticsTelemetryWrapper analyticsTelemetryWrapper)
      : decoratedInstance_(std::move(decoratedInstance)),
        analyticsTelemetryWrapper_(std::move(analyticsTelemetryWrapper)) {}

#define KAVRIK_GRAPH_FORWARD(Result, Operation, Params, Args, Label)                                \
  platform::Task<Result> Operation Params override {                                                \
    return analyticsTelemetryWrapper_.WrapWithTelemetry(Label, decoratedInstance_->Operation Args); \
  }
  KAVRIK_GRAPH_OPERATIONS(KAVRIK_GRAPH_FORWARD)
#undef KAVRIK_GRAPH_FORWARD

  const std::shared_ptr<GraphServiceBase>& DecoratedInstance() const { return decoratedInstance_; }

 private:
  std::shared_ptr<GraphServiceBase> decoratedInstance_;
  AnalyticsTelemetryWrapper analyticsTelemetryWrapper_;
};

}  // namespace kavrik::kit::graph
