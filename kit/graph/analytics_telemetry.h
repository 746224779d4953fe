// The analytics telemetry that the graph service's decorator reports to: the sink interface, the
// package that hands it out, and the wrapper that records one code flow and one timed event per
// service call. The analytics subsystem provides the real sink; this is the seam the kit needs.
//
// WrapWithTelemetry(label, task): while the telemetry is inactive it returns the task itself and
// records nothing. Otherwise it begins a code flow and a recorded event named by the label (with
// the user data) at once, and when the task ends — only if the telemetry is still active — ends
// the flow with "success" for a successful result, the name of the result's error code for a
// failed one, or "TaskFaulted" / "TaskCanceled" / "TaskNotCompleted", then ends the event. The
// returned task yields the given task's outcome unchanged.
//
// Main thread; the closing runs where the wrapped task completes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/result/preconditions.h"
#include "core/result/result.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/enum_names.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::graph {

struct CodeFlowId {
  std::uint32_t Id = 0;
};
struct RecordedEventId {
  std::uint32_t Id = 0;
};

class AnalyticsTelemetryBase {
 public:
  virtual ~AnalyticsTelemetryBase() = default;
  virtual bool IsActive() const = 0;
  virtual void BeginCodeFlow(std::string_view name, const std::optional<std::string>& userData,
                             CodeFlowId& codeFlowId) = 0;
  virtual void EndCodeFlowWithSuccess(CodeFlowId codeFlowId, std::string_view successInfo) = 0;
  virtual void EndCodeFlowWithFailure(CodeFlowId codeFlowId, std::string_view errorInfo) = 0;
  virtual void BeginRecordedEvent(std::string_view name, const std::optional<std::string>& userData,
                                  RecordedEventId& recordedEventId) = 0;
  virtual void EndRecordedEvent(RecordedEventId recordedEventId) = 0;
};

class AnalyticsPackageBase {
 public:
  virtual ~AnalyticsPackageBase() = default;
  virtual std::shared_ptr<AnalyticsTelemetryBase> AnalyticsTelemetry() const = 0;
};

class AnalyticsTelemetryWrapper {
 public:
  // A missing telemetry fails the check "analyticsTelemetry" and leaves both unset.
  AnalyticsTelemetryWrapper(std::shared_ptr<AnalyticsTelemetryBase> analyticsTelemetry,
                            std::optional<std::string> telemetryUserData) {
    if (!core::Preconditions::NotNull(analyticsTelemetry, "analyticsTelemetry")) return;
    telemetry_ = std::move(analyticsTelemetry);
    userData_ = std::move(telemetryUserData);
  }

  template <typename T>
  platform::Task<T> WrapWithTelemetry(std::string_view methodId, const platform::Task<T>& task) const {
    if (!telemetry_ || !telemetry_->IsActive()) return task;
    CodeFlowId flow;
    RecordedEventId event;
    telemetry_->BeginCodeFlow(methodId, userData_, flow);
    telemetry_->BeginRecordedEvent(methodId, userData_, event);
    return core::threading::VTaskExtensions::Callback(
        task, [telemetry = telemetry_, flow, event](const platform::Task<T>& done) {
          if (telemetry->IsActive()) {
            EndFlow(*telemetry, flow, done);
            telemetry->EndRecordedEvent(event);
          }
          return done;
        });
  }

 private:
  template <typename T>
  static void EndFlow(AnalyticsTelemetryBase& telemetry, CodeFlowId flow, const platform::Task<T>& done) {
    if (done.IsFaulted()) {
      done.MarkExceptionObserved();
      telemetry.EndCodeFlowWithFailure(flow, "TaskFaulted");
    } else if (done.IsCanceled()) {
      telemetry.EndCodeFlowWithFailure(flow, "TaskCanceled");
    } else if (!done.IsCompleted()) {
      telemetry.EndCodeFlowWithFailure(flow, "TaskNotCompleted");
    } else if (done.Result().IsSuccessful()) {
      telemetry.EndCodeFlowWithSuccess(flow, "success");
    } else {
      telemetry.EndCodeFlowWithFailure(flow, ErrorName(done.Result()));
    }
  }

  template <typename E>
  static std::string ErrorName(const core::Result<E>& result) {
    return core::EnumName(result.ErrorInfo()->Error());
  }

  std::shared_ptr<AnalyticsTelemetryBase> telemetry_;
  std::optional<std::string> userData_;
};

}  // namespace kavrik::kit::graph
