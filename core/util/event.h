// Event: the core event type is the platform's token-based event (handlers added and removed by
// subscription token, raised synchronously in order of addition). EventsUtil raises one so that a
// failing handler is logged and the rest still run.
#pragma once

#include <exception>
#include <functional>

#include "core/logging/logger_base.h"
#include "core/result/preconditions.h"
#include "platform/common/event.h"

namespace kavrik::core {

template <typename... Args>
using Event = platform::Event<Args...>;
using platform::SubscriptionToken;

class EventsUtil {
 public:
  // Calls every handler in order; one that throws is logged at Error on `log` as
  // "Encountered exception in event handler: {0}." with the exception's text, and the others
  // still run. A null `log` fails the precondition "log" and nothing is raised.
  template <typename... Args>
  static void SafeInvoke(const Event<Args...>& event, logging::LoggerBase* log, const Args&... args) {
    if (!Preconditions::NotNull(log, "log")) return;
    event.SafeRaise([log](const std::exception_ptr& error) { LogHandlerFailure(*log, error); }, args...);
  }

  // The single-delegate form: an empty function does nothing.
  template <typename... Args>
  static void SafeInvoke(const std::function<void(Args...)>& action, logging::LoggerBase* log,
                         const Args&... args) {
    if (!Preconditions::NotNull(log, "log") || !action) return;
    try {
      action(args...);
    } catch (...) {
      LogHandlerFailure(*log, std::current_exception());
    }
  }

 private:
  static void LogHandlerFailure(logging::LoggerBase& log, const std::exception_ptr& error) {
    log.Error(error, "Encountered exception in event handler: {0}.", ExceptionToString(error));
  }
};

}  // namespace kavrik::core
