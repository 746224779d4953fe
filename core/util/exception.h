// Exceptions: the base of the project's own exceptions, and one way to describe any caught one.
//
// Several texts print an exception by its full type name, its message and its stack trace.
// Exception carries its message and the call stack of the point where it was made (the closest
// C++ gets to the throw site); its type name is the demangled dynamic type, so a derived class
// needs nothing but its constructor. An exception that is not ours (any std::exception, or
// anything else thrown) is still described: type name from RTTI, message from what(), empty stack.
//
// Everything here is safe to call from any thread.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/util/call_stack.h"

namespace kavrik::core {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message);

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  std::string TypeName() const;
  std::string StackTrace() const { return stack_.ToString(); }

 private:
  std::string message_;
  CallStack stack_;
};

class ArgumentException : public Exception {
 public:
  explicit ArgumentException(std::string message, std::string paramName = {})
      : Exception(std::move(message)), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string paramName)
      : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

class FormatException : public Exception {
  using Exception::Exception;
};
class OverflowException : public Exception {
  using Exception::Exception;
};
class InvalidCastException : public Exception {
  using Exception::Exception;
};
class InvalidOperationException : public Exception {
  using Exception::Exception;
};
class KeyNotFoundException : public Exception {
  using Exception::Exception;
};

// The parts of a caught exception; all empty for a null pointer.
struct ExceptionDetails {
  std::string typeName;
  std::string message;
  std::string stackTrace;
};

ExceptionDetails DescribeException(const std::exception_ptr& error);
ExceptionDetails DescribeException(const std::exception& error);

// The exception's full text: "<type>: <message>", then a line break and the stack when there is one.
std::string ExceptionToString(const std::exception_ptr& error);
std::string ExceptionToString(const std::exception& error);

}  // namespace kavrik::core
