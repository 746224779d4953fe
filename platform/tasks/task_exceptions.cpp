#include "platform/tasks/task_exceptions.h"

#include <utility>

namespace kavrik::platform {

namespace {

std::string AggregateMessage(const std::vector<std::exception_ptr>& errors) {
  std::string message = "One or more errors occurred.";
  for (const auto& error : errors) message += " (" + DescribeException(error) + ")";
  return message;
}

}  // namespace

// The inner exceptions are kept, not thrown: the check mistakes their list for a lost throw.
AggregateException::AggregateException(std::vector<std::exception_ptr> innerExceptions)
    : innerExceptions_(std::move(innerExceptions)),  // NOLINT(bugprone-throw-keyword-missing)
      message_(AggregateMessage(innerExceptions_)) {}

std::exception_ptr AggregateException::InnerException() const noexcept {
  return innerExceptions_.empty() ? nullptr : innerExceptions_.front();
}

OperationCanceledException::OperationCanceledException()
    : OperationCanceledException("The operation was canceled.") {}

OperationCanceledException::OperationCanceledException(const std::string& message)
    : std::runtime_error(message) {}

TaskCanceledException::TaskCanceledException() : OperationCanceledException("A task was canceled.") {}

std::string DescribeException(const std::exception_ptr& error) {
  if (!error) return "Unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

bool IsCancellation(const std::exception_ptr& error) noexcept {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace kavrik::platform
