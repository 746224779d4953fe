// LogArg: one substitution of a log call, type-erased without copying the value.
//
// A LogArg refers to a caller's lvalue (keep it alive while the LogArg is used) and takes over a
// temporary. Three kinds matter to the logger: a deferred text
// provider (any callable taking nothing and returning text), an exception (std::exception_ptr or
// a std::exception), and any other value. Convert() replaces the argument by its text — the
// provider's result, or the value as PrintUtil prints it — which is what the message is then
// formatted with.
//
// Owned by one thread (the one logging).
#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/logging/print_util.h"

namespace kavrik::core::logging {

template <typename T>
concept TextProvider = std::invocable<const T&> && !std::is_pointer_v<T> &&
                       std::convertible_to<std::invoke_result_t<const T&>, std::string>;

class LogArg {
 public:
  // An lvalue is referred to, and converted only if the entry is written.
  template <typename T>
  requires(!std::is_same_v<std::decay_t<T>, LogArg>) LogArg(const T& value) {  // NOLINT: implicit by design
    if constexpr (std::is_same_v<T, std::exception_ptr>) {
      error_ = value;
    } else if constexpr (std::is_base_of_v<std::exception, T> && std::is_copy_constructible_v<T>) {
      error_ = std::make_exception_ptr(value);
    } else if constexpr (TextProvider<T>) {
      value_ = &value;
      provide_ = [](const void* p) { return std::string((*static_cast<const T*>(p))()); };
    } else {
      value_ = &value;
      print_ = [](const void* p) { return PrintUtil::ConvertToString(*static_cast<const T*>(p)); };
    }
  }

  // A temporary (an array built for a Params call) is taken over: exceptions are kept, a text
  // provider is called at once, any other value is converted to its text at once.
  template <typename T>
  requires(!std::is_lvalue_reference_v<T> && !std::is_same_v<std::decay_t<T>, LogArg>)
      LogArg(T&& value) {  // NOLINT: implicit by design
    if constexpr (std::is_same_v<T, std::exception_ptr>) {
      error_ = std::forward<T>(value);
    } else if constexpr (std::is_base_of_v<std::exception, T> && std::is_copy_constructible_v<T>) {
      error_ = std::make_exception_ptr(std::forward<T>(value));
    } else if constexpr (TextProvider<T>) {
      text_ = std::string(value());
      converted_ = true;
    } else {
      text_ = PrintUtil::ConvertToString(value);
      converted_ = true;
    }
  }

  bool IsException() const { return error_ != nullptr; }
  const std::exception_ptr& Exception() const { return error_; }
  bool IsTextProvider() const { return provide_ != nullptr; }

  // Replaces the argument by its text; idempotent.
  void Convert() {
    if (converted_) return;
    if (provide_ != nullptr)
      text_ = provide_(value_);
    else if (error_)
      text_ = PrintUtil::ConvertToString(error_);
    else
      text_ = print_(value_);
    converted_ = true;
  }

  // The text after Convert(); empty before.
  std::string_view Text() const { return text_; }

 private:
  const void* value_ = nullptr;
  std::string (*print_)(const void*) = nullptr;
  std::string (*provide_)(const void*) = nullptr;
  std::exception_ptr error_;
  std::string text_;
  bool converted_ = false;
};

}  // namespace kavrik::core::logging
