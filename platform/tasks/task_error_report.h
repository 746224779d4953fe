// Where the task library puts an error that escaped a callback it ran and that has no task to
// fault: posted pool work, a timer callback, an event handler. The error goes to the engine console
// as "[source]::operation Exception thrown during execution: message", and the caller goes on.
//
// Thread-safe; never throws.
#pragma once

#include <exception>
#include <string_view>

namespace kavrik::platform::detail {

void ReportUnhandledException(std::string_view source, std::string_view operation,
                              const std::exception_ptr& error) noexcept;

// Makes sure the console exists before a long-lived object that may report from its destructor,
// so that the console is destroyed after it at exit.
void EnsureErrorReportOutlives() noexcept;

}  // namespace kavrik::platform::detail
