/*
 * Gathers failed checks into one text, which stops growing by whole messages after the sixteenth
 * failure and from then on only has its closing count rewritten.
 */
#include "core/result/multi_preconditions.h"

#include "core/text/utf16.h"

namespace kavrik::core {

PreconditionsResult MultiPreconditions::CheckForFailure(PreconditionsResult result) {
  if (result) return result;
  ++failCount_;
  const std::string& message = *result.ErrorMessage();
  if (failCount_ <= maxNumberMessages) {
    if (!errorMessage_)
      errorMessage_.emplace();
    else
      *errorMessage_ += ";\n";
    if (Utf16Length(message) <= maxErrorMessageLength) {
      *errorMessage_ += message;
    } else {
      *errorMessage_ += Utf16Cut(message, maxErrorMessageLength - 3);
      *errorMessage_ += "...";
    }
    errorMessageLength_ = errorMessage_->size();
    return result;
  }
  // Cuts off the previous count before writing the new one: failure 17 appends 1, failure 18
  // returns to the saved length and appends 2.
  errorMessage_->resize(errorMessageLength_);
  *errorMessage_ +=
      "\n" + std::to_string(failCount_ - maxNumberMessages) + " additional error messages not included";
  return result;
}

PreconditionsResult MultiPreconditions::AsPreconditionsResult() const {
  if (!errorMessage_) return PreconditionsResult();
  return PreconditionsResult(*errorMessage_);
}

}  // namespace kavrik::core
