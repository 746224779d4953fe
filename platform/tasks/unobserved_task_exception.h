// UnobservedTaskException: the process-wide event raised when the last reference to a faulted task
// whose errors nobody observed goes away. Handlers run synchronously on the thread that released
// that reference, with the task's AggregateException; an exception from a handler is reported to
// the console and the other handlers still run.
//
// A fault is observed by reading Result(), Wait() or Exception() of the task, by co_await on it,
// by WhenAll (which takes its inputs' errors), or by MarkExceptionObserved().
#pragma once

#include "platform/common/event.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::platform {

using UnobservedTaskExceptionEvent = Event<const AggregateException&>;

// Never destroyed, so tasks released during static destruction can still raise it.
UnobservedTaskExceptionEvent& UnobservedTaskException();

namespace detail {
void RaiseUnobservedTaskException(const AggregateException& error) noexcept;
}  // namespace detail

}  // namespace kavrik::platform
