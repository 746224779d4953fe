// The first error of a faulted task, and the message of an error: how the purchase library's
// continuations report a fault. TakeFirstError also marks the fault observed, so it is not
// reported as unobserved when the task is released.
//
// Pure helpers; any thread.
#pragma once

#include <exception>
#include <string>

#include "platform/tasks/task.h"

namespace kavrik::payments {

template <typename T>
std::exception_ptr FirstError(const platform::Task<T>& task) {
  const auto aggregate = task.Exception();
  if (!aggregate || aggregate->InnerExceptions().empty()) return nullptr;
  return aggregate->InnerExceptions().front();
}

template <typename T>
std::exception_ptr TakeFirstError(const platform::Task<T>& task) {
  std::exception_ptr error = FirstError(task);
  task.MarkExceptionObserved();
  return error;
}

// The exception's what(); the empty text for none or for a value that is not a std::exception.
inline std::string MessageOf(const std::exception_ptr& error) {
  if (!error) return std::string();
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return std::string();
  }
}

}  // namespace kavrik::payments
