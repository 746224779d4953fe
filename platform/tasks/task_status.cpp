/*
 * Gives each task state its enumerator's name; a value outside the enumeration passes the switch
 * and yields "Running".
 */
#include "platform/tasks/task_status.h"

namespace kavrik::platform {

std::string_view ToString(TaskStatus status) {
  switch (status) {
    case TaskStatus::Running: return "Running";
    case TaskStatus::RanToCompletion: return "RanToCompletion";
    case TaskStatus::Canceled: return "Canceled";
    case TaskStatus::Faulted: return "Faulted";
  }
  return "Running";
}

}  // namespace kavrik::platform
