/*
 * Builds untyped results and holds the process-wide state behind them: the two events, the
 * tracking switch and the tracked list. Both Error factories end in the constructor taking an
 * ErrorInfo, which typed results reach through their base, so AnyError is raised in one place.
 */
#include "core/result/result.h"

#include <mutex>

#include "core/text/format.h"

namespace kavrik::core {

namespace {

struct Tracking {
  std::mutex lockObj;
  std::vector<Result<>> createdResults;
  std::atomic<bool> trackAllResults{false};
  Result<>::AnyErrorEvent anyError;
  Result<>::UncheckedErrorEvent uncheckedError;
};

Tracking& State() {
  static Tracking tracking;
  return tracking;
}

}  // namespace

// A null errorInfo still makes a failure, which is why the readers below test the pointer. The
// event arguments refer to the result under construction, so a handler that wants to keep it must
// copy it; copying raises no event.
Result<>::Result(std::shared_ptr<core::ErrorInfo<>> errorInfo)
    : isSuccessful_(false), errorInfo_(std::move(errorInfo)) {
  auto& anyError = State().anyError;
  if (anyError.HasHandlers()) anyError.Raise(*this, ResultEventArgs{*this});
}

Result<> Result<>::Error(AnyValue error, const std::optional<std::string>& message,
                         std::shared_ptr<core::ErrorInfo<>> innerError, std::exception_ptr exception) {
  return Result<>(std::make_shared<core::ErrorInfo<>>(std::move(error), message, std::move(innerError),
                                                      std::move(exception)));
}

Result<> Result<>::Error(std::shared_ptr<core::ErrorInfo<>> errorInfo) {
  return Result<>(std::move(errorInfo));
}

AnyValue Result<>::ErrorValue() const {
  // Returns before MarkChecked, so asking a success for its error leaves the flag unchanged.
  if (!Preconditions::False(isSuccessful_)) return AnyValue();
  MarkChecked();
  return errorInfo_ ? errorInfo_->Error() : AnyValue();
}

std::string Result<>::ToString() const {
  if (isSuccessful_) return "Success";
  return "Error: " + (errorInfo_ ? errorInfo_->ToString() : std::string());
}

bool Result<>::TrackAllResults() { return State().trackAllResults.load(); }
void Result<>::SetTrackAllResults(bool track) { State().trackAllResults.store(track); }

std::vector<Result<>> Result<>::DrainTrackedResults() {
  std::vector<Result<>> drained;
  std::lock_guard lock(State().lockObj);
  // Swapping keeps the lock short: no result is copied or destroyed while it is held.
  drained.swap(State().createdResults);
  return drained;
}

Result<>::AnyErrorEvent& Result<>::AnyError() { return State().anyError; }
Result<>::UncheckedErrorEvent& Result<>::UncheckedError() { return State().uncheckedError; }

std::string UncheckedErrorEventArgs::ToString() const {
  return Format("[Result: {0}, Stack trace on creation: \n{1}]", result.ToString(), stackTrace);
}

}  // namespace kavrik::core
