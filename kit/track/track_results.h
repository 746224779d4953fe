// The result and error types of the track service. All are values; any thread may read them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result/result.h"

namespace kavrik::kit::track {

class SendKeyResult : public core::Result<> {
 public:
  // Success; a null send key is a success without a key.
  explicit SendKeyResult(std::optional<std::string> sendKey) : sendKey_(std::move(sendKey)) {}
  explicit SendKeyResult(std::shared_ptr<core::ErrorInfo<>> errorInfo) : Result<>(std::move(errorInfo)) {}
  const std::optional<std::string>& SendKey() const { return sendKey_; }

 private:
  std::optional<std::string> sendKey_;
};

class AnalyticsFlowResult : public core::Result<> {
 public:
  AnalyticsFlowResult(std::optional<std::string> analyticsFlow, bool isSandbox)
      : analyticsFlow_(std::move(analyticsFlow)), isSandbox_(isSandbox) {}
  explicit AnalyticsFlowResult(std::shared_ptr<core::ErrorInfo<>> errorInfo)
      : Result<>(std::move(errorInfo)) {}
  const std::optional<std::string>& AnalyticsFlow() const { return analyticsFlow_; }
  bool IsSandbox() const { return isSandbox_; }

 private:
  std::optional<std::string> analyticsFlow_;
  bool isSandbox_ = false;
};

class TrackMultiResult : public core::Result<> {
 public:
  explicit TrackMultiResult(std::vector<bool> callResults) : callResults_(std::move(callResults)) {}
  TrackMultiResult(std::shared_ptr<core::ErrorInfo<>> errorInfo, bool isRetryable)
      : Result<>(std::move(errorInfo)), isRetryable_(isRetryable) {}
  const std::vector<bool>& CallResults() const { return callResults_; }
  bool IsRetryable() const { return isRetryable_; }

 private:
  std::vector<bool> callResults_;
  bool isRetryable_ = false;
};

// -1 and -2 are the client's own codes; any other value is a code sent by the backend.
enum class LogBatchCallError : std::int32_t { Unknown = -1, InternalError = -2 };

class LogBatchResult {
 public:
  LogBatchResult() = default;
  explicit LogBatchResult(std::vector<core::Result<LogBatchCallError>> callResults)
      : callResults_(std::move(callResults)) {}
  static LogBatchResult Success(std::vector<core::Result<LogBatchCallError>> callResults) {
    return LogBatchResult(std::move(callResults));
  }
  const std::vector<core::Result<LogBatchCallError>>& CallResults() const { return callResults_; }

 private:
  std::vector<core::Result<LogBatchCallError>> callResults_;
};

class LogBatchError {
 public:
  LogBatchError() = default;
  explicit LogBatchError(bool isRetryable) : isRetryable_(isRetryable) {}
  bool IsRetryable() const { return isRetryable_; }

 private:
  bool isRetryable_ = false;
};

class TrackEventError {
 public:
  TrackEventError() = default;
  TrackEventError(std::int32_t errorCode, std::string errorMsg, bool eventHasBeenLogged)
      : errorCode_(errorCode), errorMsg_(std::move(errorMsg)), eventHasBeenLogged_(eventHasBeenLogged) {}
  // (-1, "unknown error", false): every failure whose cause the backend did not describe.
  static const TrackEventError& UnknownTrackEventError();

  std::int32_t ErrorCode() const { return errorCode_; }
  const std::string& ErrorMsg() const { return errorMsg_; }
  bool EventHasBeenLogged() const { return eventHasBeenLogged_; }

 private:
  std::int32_t errorCode_ = 0;
  std::string errorMsg_;
  bool eventHasBeenLogged_ = false;
};

class LogEventsResult {
 public:
  LogEventsResult() = default;
  explicit LogEventsResult(std::vector<core::Result<TrackEventError>> eventResults)
      : eventResults_(std::move(eventResults)) {}
  static LogEventsResult Success(std::vector<core::Result<TrackEventError>> eventResults) {
    return LogEventsResult(std::move(eventResults));
  }
  const std::vector<core::Result<TrackEventError>>& EventResults() const { return eventResults_; }

 private:
  std::vector<core::Result<TrackEventError>> eventResults_;
};

class LogEventsError {
 public:
  LogEventsError() = default;
  explicit LogEventsError(bool isRetryable) : isRetryable_(isRetryable) {}
  bool IsRetryable() const { return isRetryable_; }

 private:
  bool isRetryable_ = false;
};

using LogBatchOutcome = core::Result<LogBatchResult, LogBatchError>;
using LogEventsOutcome = core::Result<LogEventsResult, LogEventsError>;

// A plain record of the two analytics-flow values; no request of this client reads one.
class AnalyticsFlowResponse {
 public:
  AnalyticsFlowResponse(std::optional<std::string> analyticsFlow, bool isSandbox)
      : analyticsFlow_(std::move(analyticsFlow)), isSandbox_(isSandbox) {}
  const std::optional<std::string>& AnalyticsFlow() const { return analyticsFlow_; }
  bool IsSandbox() const { return isSandbox_; }

  friend bool operator==(const AnalyticsFlowResponse&, const AnalyticsFlowResponse&) = default;
  std::size_t GetHashCode() const;
  // "AnalyticsFlow = <flow>, IsSandbox = True"; the flow part only when there is a flow.
  std::string ToString() const;

 private:
  std::optional<std::string> analyticsFlow_;
  bool isSandbox_ = false;
};

}  // namespace kavrik::kit::track
