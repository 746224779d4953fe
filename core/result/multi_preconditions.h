// MultiPreconditions: several checks gathered into one bounded message.
//
// Each check runs the same-named Preconditions check (which logs as usual) and gathers its
// failure: messages are joined by ";" and a line break; one longer than 8192 UTF-16 units keeps
// its first 8189 and "..."; from the 17th failure on messages are dropped and the text ends with
// a line break, the number of dropped messages and " additional error messages not included".
//
// A value owned by one caller; not shared between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/result/preconditions.h"

namespace kavrik::core {

class MultiPreconditions {
 public:
  static constexpr std::size_t maxErrorMessageLength = 8192;
  static constexpr std::uint32_t maxNumberMessages = 16;

#define KAVRIK_MULTI_CHECK(Name)                                                              \
  template <typename V, typename... A>                                                        \
  PreconditionsResult Name(const V& value, std::string_view message = {}, const A&... args) { \
    return CheckForFailure(Preconditions::Name(value, message, args...));                     \
  }
  KAVRIK_MULTI_CHECK(True)
  KAVRIK_MULTI_CHECK(False)
  KAVRIK_MULTI_CHECK(Null)
  KAVRIK_MULTI_CHECK(NotNull)
  KAVRIK_MULTI_CHECK(NullStruct)
  KAVRIK_MULTI_CHECK(NotNullStruct)
  KAVRIK_MULTI_CHECK(NullOrEmpty)
  KAVRIK_MULTI_CHECK(NotNullOrEmpty)
#undef KAVRIK_MULTI_CHECK

  // Gathers a failed result; returns it unchanged.
  PreconditionsResult CheckForFailure(PreconditionsResult result);

  bool IsSuccessful() const { return failCount_ == 0; }
  std::string ErrorMessage() const { return errorMessage_.value_or(std::string()); }
  PreconditionsResult AsPreconditionsResult() const;

 private:
  std::uint32_t failCount_ = 0;
  std::optional<std::string> errorMessage_;
  std::size_t errorMessageLength_ = 0;  // bytes of the gathered text before the dropped-count trailer
};

}  // namespace kavrik::core
