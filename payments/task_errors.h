// The first error of a faulted task, and the message of an error: how the purchase library's
// continuations report a fault. TakeFirstError also marks the fault observed, so it is not
// reported as unobserved when the task is released. Failure and ErrorOf are the failed result and
// the error record of a message alone (no value, no exception), as the stores and the purchaser
// report their own refusals.
//
// Pure helpers; any thread.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/result/error_info.h"
#include "core/result/result.h"
#include "core/util/any_value.h"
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

inline core::Result<> Failure(std::string message) {
  return core::Result<>::Error(core::AnyValue(), std::move(message));
}

inline std::shared_ptr<core::ErrorInfo<>> ErrorOf(std::string message) {
  return std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::move(message));
}

}  // namespace kavrik::payments
