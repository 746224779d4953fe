/*
 * Hangs one continuation on a report's task and sorts its end into fault, cancellation, success or
 * plain failure. The action and parameter are copied into the continuation, because the caller's
 * text may be gone when the task ends.
 */
#include "kit/metrics/analytics/report_completion.h"

#include <utility>

#include "core/logging/log.h"

namespace kavrik::kit::analytics {

namespace {
struct ReportCompletion {};
using Log = core::Log<ReportCompletion>;
}  // namespace

void AttachReportCompletion(const platform::Task<core::Result<>>& task, std::string_view action,
                            std::string_view parameter, std::function<void()> onSuccess) {
  // An empty task has no end to wait for: nothing is logged and onSuccess does not run.
  if (!task) return;
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)task.ContinueWith([action = std::string(action), parameter = std::string(parameter),
                           onSuccess = std::move(onSuccess)](const platform::Task<core::Result<>>& done) {
    // Fault and cancellation are ruled out first, so Result() is read only from a task that has
    // one.
    if (done.IsFaulted()) {
      done.MarkExceptionObserved();
      const auto errors = done.Exception();
      // front() on an empty list is undefined, so a fault without inner errors is logged with a
      // null exception.
      Log::Error(errors && !errors->InnerExceptions().empty() ? errors->InnerExceptions().front()
                                                              : std::exception_ptr(),
                 "Task for '{0}:{1}' is faulted", action, parameter);
    } else if (done.IsCanceled()) {
      Log::Warn("Task for '{0}:{1}' is canceled.", action, parameter);
    } else if (done.Result().IsSuccessful()) {
      if (onSuccess) onSuccess();
    } else {
      done.Result().PreventUncheckedError();
    }
  });
}

}  // namespace kavrik::kit::analytics
