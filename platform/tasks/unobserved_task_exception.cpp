/*
 * Holds one process-wide event and raises it for unobserved faults, sending a handler's failure to
 * the error report.
 */
#include "platform/tasks/unobserved_task_exception.h"

#include "platform/tasks/task_error_report.h"

namespace kavrik::platform {

UnobservedTaskExceptionEvent& UnobservedTaskException() {
  static auto* const event = new UnobservedTaskExceptionEvent();
  return *event;
}

namespace detail {

// An exception leaving a noexcept function ends the process, so even creating the event happens
// inside the try.
void RaiseUnobservedTaskException(const AggregateException& error) noexcept {
  try {
    UnobservedTaskException().SafeRaise(
        [](const std::exception_ptr& failure) {
          ReportUnhandledException("UnobservedTaskException", "Raise", failure);
        },
        error);
  } catch (...) {
    // Raised from a task's destructor: nothing may escape.
  }
}

}  // namespace detail
}  // namespace kavrik::platform
