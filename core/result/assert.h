// Assert: the throwing counterpart of Preconditions.
//
// A failed assertion throws AssertionException("Assertion Failed! " + message), where the message
// is the caller's (filled with its arguments) or the check's default. While an assert callback is
// installed, the callback receives the exception instead (under the lock) and the assertion
// returns normally. In the texts of Equal, NotEqual, Same and NotSame an absent value is empty.
//
// Thread-safe: the callback is installed, cleared and called under one lock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/text/format.h"
#include "core/util/exception.h"

namespace kavrik::core {

class AssertionException : public Exception {
 public:
  using Exception::Exception;
};

class Assert {
 public:
  template <typename... A>
  static void True(bool condition, std::string_view message = {}, const A&... args) {
    if (!condition) DoAssert("Statement not true.", message, args...);
  }
  template <typename... A>
  static void False(bool condition, std::string_view message = {}, const A&... args) {
    if (condition) DoAssert("Statement not false.", message, args...);
  }
  template <typename P, typename... A>
  static void Null(const P& value, std::string_view message = {}, const A&... args) {
    if (!IsNull(value)) DoAssert("Object is not null, when it's supposed to be null.", message, args...);
  }
  template <typename P, typename... A>
  static void NotNull(const P& value, std::string_view message = {}, const A&... args) {
    if (IsNull(value)) DoAssert("Object is null, when it's suppose to be not null.", message, args...);
  }

  // Values are "absent" when null-like (see core/text/to_text.h); two absent values are equal.
  template <typename E, typename V, typename... A>
  static void Equal(const E& expected, const V& actual, std::string_view message = {}, const A&... args) {
    if (!AreEqual(expected, actual)) {
      DoAssert(Format("{0} expected, but {1} actual.", expected, actual), message, args...);
    }
  }
  template <typename E, typename V, typename... A>
  static void NotEqual(const E& notExpected, const V& actual, std::string_view message = {},
                       const A&... args) {
    if (AreEqual(notExpected, actual))
      DoAssert(Format("{0} is equal to expected.", actual), message, args...);
  }
  template <typename T, typename... A>
  static void Same(const T* expected, const T* actual, std::string_view message = {}, const A&... args) {
    if (expected != actual) {
      DoAssert(Format("{0} expected, but is not same as {1} actual.", expected, actual), message, args...);
    }
  }
  template <typename T, typename... A>
  static void NotSame(const T* expected, const T* actual, std::string_view message = {}, const A&... args) {
    if (expected == actual) {
      DoAssert(Format("{0} expected, but is same as {1} actual.", expected, actual), message, args...);
    }
  }
  template <typename... A>
  static void Fail(std::string_view message = {}, const A&... /*args*/) {
    DoAssert("Should not reach this point.", message);
  }

  static void EnableAssertCallback(std::function<void(const AssertionException&)> callback);
  static void DisableAssertCallback();

  template <typename... A>
  static void DoAssert(std::string_view defaultMessage, std::string_view customMessage, const A&... args) {
    const std::string message =
        customMessage.empty() ? std::string(defaultMessage) : Format(customMessage, args...);
    Raise(Format("Assertion Failed! {0}", message));
  }

 private:
  static void Raise(std::string text);

  template <typename E, typename V>
  static bool AreEqual(const E& expected, const V& actual) {
    const bool expectedAbsent = IsNull(expected);
    if (expectedAbsent || IsNull(actual)) return expectedAbsent && IsNull(actual);
    if constexpr (requires { expected == actual; }) {
      return expected == actual;
    } else {
      return false;
    }
  }
};

}  // namespace kavrik::core
