#include "platform/tasks/task_error_report.h"

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::platform::detail {

void ReportUnhandledException(std::string_view source, std::string_view operation,
                              const std::exception_ptr& error) noexcept {
  try {
    Console::Instance().LogError(fmt::format("[{0}]::{1} Exception thrown during execution: {2}", source,
                                             operation, DescribeException(error)));
  } catch (...) {
    // Reporting is best effort: a failing log must not take the reporting thread down.
  }
}

void EnsureErrorReportOutlives() noexcept { Console::Instance(); }

}  // namespace kavrik::platform::detail
