// Preconditions: argument and state checks that log instead of throwing.
//
// A check returns a PreconditionsResult that converts to true when it passed. A failed check
// logs at Error, through the logger of PreconditionsFail, the text "Precondition Failed! " + the
// check's default message, and when the caller gave a message, a blank and that message filled
// with the caller's arguments ("{0}", "{1}" ...); that text is also the result's ErrorMessage and
// goes to the fail callback when one is installed. A passed check costs a branch: it logs,
// formats and allocates nothing.
//
// Null/NotNull take anything pointer-like (raw and smart pointers, std::function); NullStruct/
// NotNullStruct an optional; NullOrEmpty/NotNullOrEmpty text (a null char pointer, an empty
// optional and "" all count as absent-or-empty).
//
// Thread-safe: any thread; the callback is swapped atomically.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/log.h"
#include "core/text/format.h"

namespace kavrik::core {

class PreconditionsResult {
 public:
  PreconditionsResult() = default;
  explicit PreconditionsResult(std::string errorMessage) : errorMessage_(std::move(errorMessage)) {}

  const std::optional<std::string>& ErrorMessage() const { return errorMessage_; }
  explicit operator bool() const { return !errorMessage_.has_value(); }

 private:
  std::optional<std::string> errorMessage_;
};

// The source tag of the logger that precondition failures are written to.
class PreconditionsFail {};

class Preconditions {
 public:
  static constexpr std::string_view kTrueMessage = "Statement is not true.";
  static constexpr std::string_view kFalseMessage = "Statement is not false.";
  static constexpr std::string_view kNullMessage = "Object is not null when it's supposed to be null.";
  static constexpr std::string_view kNotNullMessage = "Object is null when it's supposed to be not null.";
  static constexpr std::string_view kNullStructMessage =
      "Nullable struct is not null when it's supposed to be null.";
  static constexpr std::string_view kNotNullStructMessage =
      "Nullable struct is null when it's supposed to be not null.";
  static constexpr std::string_view kNullOrEmptyMessage =
      "String is not null or empty when it's supposed to be null or empty.";
  static constexpr std::string_view kNotNullOrEmptyMessage =
      "String is null or empty when it's supposed to be not null or empty.";

  template <typename... A>
  static PreconditionsResult True(bool condition, std::string_view message = {}, const A&... args) {
    return CheckForFailure(condition, kTrueMessage, message, args...);
  }
  template <typename... A>
  static PreconditionsResult False(bool condition, std::string_view message = {}, const A&... args) {
    return CheckForFailure(!condition, kFalseMessage, message, args...);
  }
  template <typename P, typename... A>
  static PreconditionsResult Null(const P& value, std::string_view message = {}, const A&... args) {
    return CheckForFailure(IsNull(value), kNullMessage, message, args...);
  }
  template <typename P, typename... A>
  static PreconditionsResult NotNull(const P& value, std::string_view message = {}, const A&... args) {
    return CheckForFailure(!IsNull(value), kNotNullMessage, message, args...);
  }
  template <typename T, typename... A>
  static PreconditionsResult NullStruct(const std::optional<T>& value, std::string_view message = {},
                                        const A&... args) {
    return CheckForFailure(!value.has_value(), kNullStructMessage, message, args...);
  }
  template <typename T, typename... A>
  static PreconditionsResult NotNullStruct(const std::optional<T>& value, std::string_view message = {},
                                           const A&... args) {
    return CheckForFailure(value.has_value(), kNotNullStructMessage, message, args...);
  }
  template <typename S, typename... A>
  static PreconditionsResult NullOrEmpty(const S& text, std::string_view message = {}, const A&... args) {
    return CheckForFailure(IsNullOrEmptyText(text), kNullOrEmptyMessage, message, args...);
  }
  template <typename S, typename... A>
  static PreconditionsResult NotNullOrEmpty(const S& text, std::string_view message = {}, const A&... args) {
    return CheckForFailure(!IsNullOrEmptyText(text), kNotNullOrEmptyMessage, message, args...);
  }

  template <typename... A>
  static PreconditionsResult CheckForFailure(bool passed, std::string_view defaultMessage,
                                             std::string_view customMessage, const A&... args) {
    if (passed) return PreconditionsResult();
    return PreconditionsResult(LogFailure(defaultMessage, customMessage, args...));
  }

  // Logs the failure and returns its text.
  template <typename... A>
  static std::string LogFailure(std::string_view defaultMessage, std::string_view customMessage,
                                const A&... args) {
    std::string text;
    if (customMessage.empty()) {
      text = Format("Precondition Failed! {0}", defaultMessage);
      Log<PreconditionsFail>::Error(text);
    } else {
      // The default message is the argument after the caller's own.
      const std::string format =
          "Precondition Failed! {" + std::to_string(sizeof...(A)) + "} " + std::string(customMessage);
      text = Format(format, args..., defaultMessage);
      Log<PreconditionsFail>::Error(format, args..., defaultMessage);
    }
    NotifyCallback(text);
    return text;
  }

  static void EnablePreconditionFailCallback(std::function<void(const std::string&)> callback);
  static void DisablePreconditionFailCallback();
  // Kept for callers of the original interface; there is no dialog to enable.
  static void SetEnableModalDialog(bool /*enable*/) {}

 private:
  static void NotifyCallback(const std::string& text);

  template <typename S>
  static bool IsNullOrEmptyText(const S& text) {
    if constexpr (std::is_pointer_v<S>) {
      return text == nullptr || *text == '\0';
    } else if constexpr (detail::IsOptional<S>::value) {
      return !text || std::string_view(*text).empty();
    } else {
      return std::string_view(text).empty();
    }
  }
};

}  // namespace kavrik::core
