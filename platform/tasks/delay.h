// Delay: a Task<void> that completes after `delay` on the default timer service (on its worker
// thread; with a ManualTimerService, inside AdvanceBy), or is cancelled, on the cancelling thread,
// when `token` fires first. A delay of zero or less completes at once; Timer::Infinite never
// elapses (only the token can end it). An already cancelled token gives a cancelled task. Whichever
// way it ends, the timer and the token registration are released.
//
// Thread-safe.
#pragma once

#include <chrono>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace kavrik::platform {

Task<void> Delay(std::chrono::nanoseconds delay, const CancellationToken& token = CancellationToken::None);

}  // namespace kavrik::platform
