/*
 * Reports a failed task to the optional callback first and to the console second.
 */
#include "app/util/task_extensions.h"

#include <stdexcept>

#include "platform/engine/console.h"

namespace kavrik::app {

void TaskExtensions::ReportFailure(const std::exception_ptr& error, const ErrorCallback& onError) {
  if (onError) {
    // An exception from the callback is caught here, since otherwise the task's own error below
    // would go unlogged.
    try {
      onError(error);
    } catch (...) {
      platform::Console::Instance().LogError("[TaskExtensions]::Await: the error callback threw");
    }
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    platform::Console::Instance().LogException(e);
  } catch (...) {
    platform::Console::Instance().LogError(
        "[TaskExtensions]::Await: the task failed with a non-standard exception");
  }
}

}  // namespace kavrik::app
