// Delay: a Task<void> that completes after `delay` on the default timer service (on its worker
// thread; with a ManualTimerService, inside AdvanceBy), or is cancelled, on the cancelling thread,
// when `token` (or `alsoToken`) fires first. A delay of zero or less completes at once;
// Timer::Infinite never elapses (only `token` can end it). An already cancelled token gives a
// cancelled task. Whichever way it ends, the timer and the token registrations are released.
//
// The wait is kept by its timer and by `token`'s source; `alsoToken` only ends it, holding it
// weakly, so that the owner of `alsoToken` may itself be kept by what waits on the task (a
// dispatcher that the delay's continuation posts to) without a cycle when the wait is dropped
// unfinished, as a stopped timer service drops it.
//
// Thread-safe.
#pragma once

#include <chrono>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace kavrik::platform {

Task<void> Delay(std::chrono::nanoseconds delay, const CancellationToken& token = CancellationToken::None);
Task<void> Delay(std::chrono::nanoseconds delay, const CancellationToken& token,
                 const CancellationToken& alsoToken);

}  // namespace kavrik::platform
