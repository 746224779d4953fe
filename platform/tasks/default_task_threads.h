// The process-wide task threads: the thread of the built-in timer service (the default one of
// DefaultTimerService() unless a test replaced it) and the workers of WorkerPool::Default(). Each
// starts when it is first needed.
//
// StopDefaultTaskThreads() ends the application's pending work, so that nothing started for an
// application that has quit reaches it later, and no thread outlives it into the process's exit:
// the built-in timer service drops every pending timer (none fires any more, their handles go
// inert) and joins its thread; then the default pool finishes the work it has accepted and joins
// its workers. Both start anew when next used, so a process may run another application after it,
// as the tests do. The engine calls it at the end of the application's quit. Called from a timer
// callback or from pool work, a thread cannot join itself: the thread it runs on ends when the
// callback returns (the timer thread) or is left running (a pool worker). An exit handler may call
// it before or after the process's statics are destroyed: what is gone already is left alone.
//
// Thread-safe.
#pragma once

#include <memory>

#include "platform/tasks/timer_service.h"

namespace kavrik::platform {

void StopDefaultTaskThreads();

namespace detail {

// The built-in timer service, made on first use and anew after a stop. It is made after the
// default pool it hands its callbacks to, so that at exit it is destroyed, and its thread joined,
// before the pool.
std::shared_ptr<ITimerService> BuiltInTimerService();
bool IsBuiltInTimerService(const ITimerService* service);

}  // namespace detail

}  // namespace kavrik::platform
