// ErrorInfo: what went wrong — an error code, a message, the causing exception and the
// underlying error.
//
// ErrorInfo<> carries an untyped code (AnyValue); ErrorInfo<T> derives from it and adds the typed
// code (as a rule an enumeration of the calling service), keeping the same value boxed in the
// base. The message is, in this order: the given one (an empty text counts as given), the code's
// text (an enumeration code prints its member name), the inner error's message, the exception's
// message, the empty text.
//
// Text form: "Error={0}, Message={1}.{2}" with, for {2}, nothing or "  Inner Error: \n" and the
// inner error's own text; with an exception instead "Error={0}, Message={1}, Exception Type={2},
// Exception Message={3}, Stack Trace: {4}" (the inner error is then not shown).
//
// Shared by std::shared_ptr and not changed after construction in practice (the setters exist
// for the few builders that need them); safe to read from any thread.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/util/any_value.h"

namespace kavrik::core {

template <typename... T>
class ErrorInfo;

template <>
class ErrorInfo<> {
 public:
  ErrorInfo(AnyValue error, const std::optional<std::string>& message = std::nullopt,
            std::shared_ptr<ErrorInfo<>> innerError = nullptr, std::exception_ptr exception = nullptr);
  virtual ~ErrorInfo() = default;

  const AnyValue& Error() const { return error_; }
  void SetError(AnyValue error) { error_ = std::move(error); }
  const std::string& Message() const { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  const std::exception_ptr& Exception() const { return exception_; }
  void SetException(std::exception_ptr exception) { exception_ = std::move(exception); }
  const std::shared_ptr<ErrorInfo<>>& InnerError() const { return innerError_; }
  void SetInnerError(std::shared_ptr<ErrorInfo<>> inner) { innerError_ = std::move(inner); }

  virtual std::string ToString() const;

 private:
  AnyValue error_;
  std::string message_;
  std::exception_ptr exception_;
  std::shared_ptr<ErrorInfo<>> innerError_;
};

template <typename T>
class ErrorInfo<T> : public ErrorInfo<> {
 public:
  explicit ErrorInfo(T error, std::optional<std::string> message = std::nullopt,
                     std::shared_ptr<ErrorInfo<>> innerError = nullptr,
                     std::exception_ptr exception = nullptr)
      : ErrorInfo<>(AnyValue::From(error), std::move(message), std::move(innerError), std::move(exception)),
        error_(std::move(error)) {}

  const T& Error() const { return error_; }
  void SetError(T error) {
    ErrorInfo<>::SetError(AnyValue::From(error));
    error_ = std::move(error);
  }

 private:
  T error_;
};

}  // namespace kavrik::core
