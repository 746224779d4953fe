// Result: the outcome of a fallible operation — success, or failure described by an ErrorInfo.
//
// Three shapes form one inheritance line, spelled with one variadic name:
//   Result<>        success or an untyped error           (the platform's plain Result)
//   Result<E>       the error carries a typed code E       (derives from Result<>)
//   Result<S, E>    success also carries a value S         (derives from Result<E>)
// Results are values: a copy shares the ErrorInfo and copies the checked flag. The functional
// operations of ResultExtensions (Map, MapError, Match, SuccessOr..., And, Or) are members of
// Result<S, E>; And and Or return (a copy of) one of their two operands.
//
// Reading the outcome (IsSuccessful, ErrorInfo, ErrorValue and every extension) marks the result
// checked; PeekSuccessful, errorInfo, SuccessValue and ToString do not. Reading the success value
// of a failure, or the error code of a success, reports a failed precondition and yields the
// type's default. Every failed result raises AnyError once, synchronously, while it is being
// constructed (a handler sees the base part only).
//
// Thread-safe to read from any thread (the checked flag is atomic); AnyError handlers run on the
// thread that creates the failed result.
#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/result/error_info.h"
#include "core/result/preconditions.h"
#include "core/util/exception.h"
#include "platform/common/event.h"

namespace kavrik::core {

template <typename... T>
class Result;

struct ResultEventArgs;
struct UncheckedErrorEventArgs;

// The checked flag: a relaxed atomic that copies like a bool.
class CheckedFlag {
 public:
  CheckedFlag() = default;
  CheckedFlag(const CheckedFlag& other) : value_(other.Get()) {}
  CheckedFlag& operator=(const CheckedFlag& other) {
    Set(other.Get());
    return *this;
  }
  bool Get() const { return value_.load(std::memory_order_relaxed); }
  void Set(bool value) const { value_.store(value, std::memory_order_relaxed); }

 private:
  mutable std::atomic<bool> value_{false};
};

template <>
class [[nodiscard]] Result<> {
 public:
  using AnyErrorEvent = platform::Event<const Result<>&, const ResultEventArgs&>;
  using UncheckedErrorEvent = platform::Event<const Result<>&, const UncheckedErrorEventArgs&>;

  Result() = default;
  explicit Result(std::shared_ptr<core::ErrorInfo<>> errorInfo);
  virtual ~Result() = default;
  Result(const Result&) = default;
  Result& operator=(const Result&) = default;

  static Result<> Success() { return Result<>(); }
  static Result<> Error(AnyValue error, const std::optional<std::string>& message = std::nullopt,
                        std::shared_ptr<core::ErrorInfo<>> innerError = nullptr,
                        std::exception_ptr exception = nullptr);
  static Result<> Error(std::shared_ptr<core::ErrorInfo<>> errorInfo);

  bool IsSuccessful() const {
    MarkChecked();
    return isSuccessful_;
  }
  bool PeekSuccessful() const { return isSuccessful_; }
  std::shared_ptr<core::ErrorInfo<>> ErrorInfo() const {
    MarkChecked();
    return errorInfo_;
  }
  const std::shared_ptr<core::ErrorInfo<>>& errorInfo() const { return errorInfo_; }
  AnyValue ErrorValue() const;

  bool ErrorChecked() const { return errorChecked_.Get(); }
  bool IsErrorChecked() const { return errorChecked_.Get(); }
  bool errorChecked() const { return errorChecked_.Get(); }
  void SetErrorChecked(bool checked) const { errorChecked_.Set(checked); }
  void PreventUncheckedError() const { MarkChecked(); }
  void DiscardErrors() const { MarkChecked(); }
  Result<>& ResetErrorCheck() {
    errorChecked_.Set(false);
    return *this;
  }

  // "Success", or "Error: " and the error info's text.
  virtual std::string ToString() const;

  static bool TrackAllResults();
  static void SetTrackAllResults(bool track);
  // Hands back the tracked results and starts a new, empty list.
  static std::vector<Result<>> DrainTrackedResults();
  static AnyErrorEvent& AnyError();
  static UncheckedErrorEvent& UncheckedError();

 protected:
  void MarkChecked() const { errorChecked_.Set(true); }

 private:
  bool isSuccessful_ = true;
  std::shared_ptr<core::ErrorInfo<>> errorInfo_;
  CheckedFlag errorChecked_;
};

struct ResultEventArgs {
  const core::Result<>& result;
  const core::Result<>& Result() const { return result; }
};

struct UncheckedErrorEventArgs {
  core::Result<> result;
  std::string stackTrace;
  const core::Result<>& Result() const { return result; }
  const std::string& StackTrace() const { return stackTrace; }
  std::string ToString() const;
};

// A plain record; nothing in the system builds one.
struct UploadResult {
  bool IsOk = false;
  std::string Message;
};

template <typename E>
class [[nodiscard]] Result<E> : public Result<> {
 public:
  Result() = default;
  explicit Result(std::shared_ptr<core::ErrorInfo<E>> error) : Result<>(error), error_(std::move(error)) {}

  static Result<E> Success() { return Result<E>(); }
  static Result<E> Error(E code, std::optional<std::string> message = std::nullopt,
                         std::shared_ptr<core::ErrorInfo<>> innerError = nullptr,
                         std::exception_ptr exception = nullptr) {
    return Result<E>(std::make_shared<core::ErrorInfo<E>>(std::move(code), std::move(message),
                                                          std::move(innerError), std::move(exception)));
  }
  static Result<E> Error(std::shared_ptr<core::ErrorInfo<E>> error) { return Result<E>(std::move(error)); }

  std::shared_ptr<core::ErrorInfo<E>> ErrorInfo() const {
    MarkChecked();
    return error_;
  }
  // The typed code; on a success a failed precondition and E{}.
  E ErrorValue() const {
    if (!Preconditions::False(PeekSuccessful())) return E{};
    MarkChecked();
    return error_->Error();
  }
  Result<E>& ResetErrorCheck() {
    Result<>::ResetErrorCheck();
    return *this;
  }

 protected:
  const std::shared_ptr<core::ErrorInfo<E>>& TypedError() const { return error_; }

 private:
  std::shared_ptr<core::ErrorInfo<E>> error_;
};

template <typename S, typename E>
class [[nodiscard]] Result<S, E> : public Result<E> {
 public:
  using SuccessType = S;
  using ErrorType = E;

  Result() = default;
  Result(S value) : value_(std::move(value)) {}  // NOLINT: a value converts to its success
  explicit Result(std::shared_ptr<core::ErrorInfo<E>> error) : Result<E>(std::move(error)) {}

  static Result<S, E> Success(S value) { return Result<S, E>(std::move(value)); }
  static Result<S, E> Error(E code, std::optional<std::string> message = std::nullopt,
                            std::shared_ptr<core::ErrorInfo<>> innerError = nullptr,
                            std::exception_ptr exception = nullptr) {
    return Result<S, E>(std::make_shared<core::ErrorInfo<E>>(std::move(code), std::move(message),
                                                             std::move(innerError), std::move(exception)));
  }
  static Result<S, E> Error(std::shared_ptr<core::ErrorInfo<E>> error) {
    return Result<S, E>(std::move(error));
  }

  // The value; on a failure a failed precondition and S{}. Does not mark the result checked.
  const S& SuccessValue() const {
    Preconditions::True(this->PeekSuccessful());
    return value_;
  }
  S GetValueOrDefaultOnError() const { return this->IsSuccessful() ? value_ : S{}; }
  Result<S, E>& ResetErrorCheck() {
    Result<>::ResetErrorCheck();
    return *this;
  }

  // "Success: " and the value, or "Error: " and the typed error info's text.
  std::string ToString() const override {
    if (this->PeekSuccessful()) return "Success: " + ToTextOrTypeName(value_);
    return "Error: " + this->TypedError()->ToString();
  }

  // --- the extensions ---

  template <typename F, typename Out = std::decay_t<std::invoke_result_t<F&, const S&>>>
  Result<Out, E> Map(F mapper) const {
    if (this->IsSuccessful()) return Result<Out, E>(mapper(SuccessValue()));
    return Result<Out, E>(this->TypedError());
  }

  // A failure keeps only the mapped code: its message becomes that code's text.
  template <typename F, typename Out = std::decay_t<std::invoke_result_t<F&, const E&>>>
  Result<S, Out> MapError(F mapper) const {
    if (this->IsSuccessful()) return Result<S, Out>(value_);
    return Result<S, Out>::Error(mapper(this->TypedError()->Error()));
  }

  // Works with two functions (returns their result) and with two actions.
  template <typename FS, typename FE>
  auto Match(FS funcSuccess, FE funcError) const {
    if (this->IsSuccessful()) return funcSuccess(SuccessValue());
    return funcError(this->ErrorValue());
  }

  S SuccessOrDefault() const { return this->IsSuccessful() ? SuccessValue() : S{}; }
  S SuccessOrElse(S fallback) const { return this->IsSuccessful() ? SuccessValue() : std::move(fallback); }
  S SuccessOrThrow() const {
    if (!this->IsSuccessful()) throw Exception("Result was not successful.");
    return SuccessValue();
  }
  Result<S, E> And(const Result<S, E>& other) const { return this->IsSuccessful() ? other : *this; }
  Result<S, E> Or(const Result<S, E>& other) const { return this->IsSuccessful() ? *this : other; }

 private:
  S value_{};
};

class ResultHelper {
 public:
  // Marks the result checked and gives it back; an absent result stays absent.
  template <typename R>
  static std::decay_t<R> DropErrors(R&& result) {
    if constexpr (detail::IsOptional<std::decay_t<R>>::value ||
                  detail::IsSmartPointer<std::decay_t<R>>::value) {
      if (result) result->DiscardErrors();
    } else {
      result.DiscardErrors();
    }
    return std::forward<R>(result);
  }
};

}  // namespace kavrik::core
