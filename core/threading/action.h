// Action: the unit of work that dispatchers, timers and heartbeats run, and the one way they run it.
//
// RunAction never lets an error escape: whatever the action throws is logged at Error on the
// given log source as "Exception thrown during execution" with the error, and the caller goes on
// with its next action. CheckNotDisposed is the "disposed" guard every disposable object of this
// folder puts in front of its operations: it reports the failed precondition and returns false.
//
// Any thread.
#pragma once

#include <functional>

#include "core/logging/logger_base.h"

namespace kavrik::core::threading {

// A callback without arguments and without result.
using Action = std::function<void()>;

// Runs `action` (nothing when it is empty) and logs what it throws.
void RunAction(const Action& action, logging::LoggerBase& log) noexcept;

// False, with "disposed" reported through the False precondition, once `disposed` is set.
bool CheckNotDisposed(bool disposed);

}  // namespace kavrik::core::threading
