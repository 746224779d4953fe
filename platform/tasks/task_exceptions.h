// The errors of the task library.
//
// AggregateException carries every error of a faulted task, in the order they were recorded; it is
// what Task<T>::Result() and Wait() throw for a fault and what Exception() exposes.
// OperationCanceledException is thrown when a cancellation token is honoured; its subclass
// TaskCanceledException is what waiting on, reading or awaiting a cancelled task throws.
// InvalidOperationException reports a call that the object's state does not allow (setting an
// already completed completion source, using an empty task handle).
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavrik::platform {

class AggregateException : public std::exception {
 public:
  explicit AggregateException(std::vector<std::exception_ptr> innerExceptions);

  const char* what() const noexcept override { return message_.c_str(); }
  const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return innerExceptions_; }
  // The first inner error, or null when there is none.
  std::exception_ptr InnerException() const noexcept;

 private:
  std::vector<std::exception_ptr> innerExceptions_;
  std::string message_;
};

class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException();
  explicit OperationCanceledException(const std::string& message);
};

class TaskCanceledException : public OperationCanceledException {
 public:
  TaskCanceledException();
};

class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The message of `error` (what() for a std::exception), or "Unknown exception".
std::string DescribeException(const std::exception_ptr& error);

// True when `error` is an OperationCanceledException (or derived).
bool IsCancellation(const std::exception_ptr& error) noexcept;

}  // namespace kavrik::platform
