// The telemetry's interface, as the services it measures see it, and AnalyticsTelemetryWrapper,
// which turns one asynchronous call into one code flow (its outcome) and one recorded event (its
// duration).
//
// Identifiers are handed out from 1 and wrap past 4294967295 back to 1; 0 is never valid. They
// order by their 32-bit difference taken as signed, so an id handed out after the wrap still comes
// after the ones before it.
//
// WrapWithTelemetry(methodId, task): while the telemetry is inactive it gives the task back and
// records nothing. Otherwise it begins a flow and an event named methodId (with the wrapper's user
// data) and returns a task that completes, with the given task's outcome, once the measurement is
// finished: the flow ends with "success" for a successful result, the text of the result's error
// value ("unknown" without one) for a failed result, "TaskFaulted", "TaskCanceled" or
// "TaskNotCompleted"; then the event ends. A telemetry gone inactive meanwhile records nothing.
//
// Main thread; the finishing runs where the wrapped task completes.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/result/preconditions.h"
#include "core/result/result.h"
#include "core/text/date_time.h"
#include "core/threading/v_task_extensions.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::analytics {

// The shared body of RecordedEventId and CodeFlowId; Tag only tells them apart.
template <typename Tag>
struct TelemetryId {
  static constexpr std::uint32_t InvalidId = 0;
  static constexpr std::uint32_t FirstValidId = 1;
  std::uint32_t Id = InvalidId;
  friend bool operator==(TelemetryId a, TelemetryId b) { return a.Id == b.Id; }
  // Later ids compare greater even across the wrap.
  friend std::strong_ordering operator<=>(TelemetryId a, TelemetryId b) {
    return static_cast<std::int32_t>(a.Id - b.Id) <=> 0;
  }
};
using RecordedEventId = TelemetryId<struct RecordedEventIdTag>;
using CodeFlowId = TelemetryId<struct CodeFlowIdTag>;

class AnalyticsTelemetryBase {
 public:
  using OptString = std::optional<std::string>;

  virtual ~AnalyticsTelemetryBase() = default;
  void Dispose() { Dispose(true); }

  // Each answers whether it was accepted; a refused begin leaves the id invalid.
  virtual bool BeginRecordedEvent(std::string_view eventName, RecordedEventId& eventId) {
    return BeginRecordedEvent(eventName, std::nullopt, eventId);
  }
  virtual bool BeginRecordedEvent(std::string_view eventName, const OptString& eventUserData,
                                  RecordedEventId& eventId) = 0;
  virtual bool EndRecordedEvent(RecordedEventId eventId) = 0;
  // A duration the caller measured itself.
  virtual bool OnRecordedEvent(std::string_view eventName, core::TimeSpan duration) {
    return OnRecordedEvent(eventName, std::nullopt, duration);
  }
  virtual bool OnRecordedEvent(std::string_view eventName, const OptString& eventUserData,
                               core::TimeSpan duration) = 0;
  virtual bool BeginCodeFlow(std::string_view codeFlowName, const OptString& codeFlowUserData,
                             CodeFlowId& codeFlowId) = 0;
  virtual bool EndCodeFlowWithSuccess(CodeFlowId codeFlowId, std::string_view successInfo) = 0;
  virtual bool EndCodeFlowWithFailure(CodeFlowId codeFlowId, std::string_view errorInfo) = 0;
  virtual bool IsActive() const = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

// The text a failed result ends its code flow with: its error value's text, "unknown" without one.
template <typename R>
std::string FailureText(const R& result) {
  const auto info = result.ErrorInfo();
  const core::ErrorInfo<>* base = info.get();
  if (base == nullptr || !base->Error().HasValue()) return "unknown";
  return base->Error().ToString();
}

// Ends the flow by the task's outcome, then the event.
template <typename T>
void FinishTelemetry(AnalyticsTelemetryBase& telemetry, CodeFlowId flow, RecordedEventId event,
                     const platform::Task<T>& task) {
  if (task.IsFaulted()) {
    task.MarkExceptionObserved();
    telemetry.EndCodeFlowWithFailure(flow, "TaskFaulted");
  } else if (task.IsCanceled()) {
    telemetry.EndCodeFlowWithFailure(flow, "TaskCanceled");
  } else if (!task.IsCompleted()) {
    telemetry.EndCodeFlowWithFailure(flow, "TaskNotCompleted");
  } else if (task.Result().IsSuccessful()) {
    telemetry.EndCodeFlowWithSuccess(flow, "success");
  } else {
    telemetry.EndCodeFlowWithFailure(flow, FailureText(task.Result()));
  }
  telemetry.EndRecordedEvent(event);
}

class AnalyticsTelemetryWrapper {
 public:
  // A missing telemetry fails the check "analyticsTelemetry"; calls then pass through unmeasured.
  AnalyticsTelemetryWrapper(std::shared_ptr<AnalyticsTelemetryBase> analyticsTelemetry,
                            std::optional<std::string> telemetryUserData) {
    if (!core::Preconditions::NotNull(analyticsTelemetry, "analyticsTelemetry")) return;
    analyticsTelemetry_ = std::move(analyticsTelemetry);
    userData_ = std::move(telemetryUserData);
  }

  template <typename T>
  platform::Task<T> WrapWithTelemetry(std::string_view methodId, const platform::Task<T>& task) const {
    if (!analyticsTelemetry_ || !analyticsTelemetry_->IsActive()) return task;
    CodeFlowId flow;
    RecordedEventId event;
    analyticsTelemetry_->BeginCodeFlow(methodId, userData_, flow);
    analyticsTelemetry_->BeginRecordedEvent(methodId, userData_, event);
    return core::threading::VTaskExtensions::Callback(
        task, [telemetry = analyticsTelemetry_, flow, event](const platform::Task<T>& done) {
          if (telemetry->IsActive()) FinishTelemetry(*telemetry, flow, event, done);
          return done;
        });
  }

  // A task without a result counts as successful when it runs to completion.
  platform::Task<core::Result<>> WrapWithTelemetry(std::string_view methodId,
                                                   const platform::Task<void>& task) const {
    auto asResult = core::threading::VTaskExtensions::CallbackOrForwardErrors(
        task, [](const platform::Task<void>&) { return core::Result<>::Success(); });
    return WrapWithTelemetry(methodId, asResult);
  }

 private:
  std::shared_ptr<AnalyticsTelemetryBase> analyticsTelemetry_;
  std::optional<std::string> userData_;
};

}  // namespace kavrik::kit::analytics
