// The values a Batcher reports: the sender's verdict on a finished batch, why a job was thrown
// away, a job that a listener may cancel before its batch leaves, and the event arguments.
// Plain values; CancelableJob is changed only by the OnBeforeBatch handlers of one pass.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::core {

enum class BatchRetryType { None = 0, CountedRetry = 1, UncountedRetry = 2 };

enum class JobDroppedCause { QueueSizeExceeded = 0, MaxRetriesReached = 1, Canceled = 2 };

std::string_view ToString(BatchRetryType type);
std::string_view ToString(JobDroppedCause cause);

template <typename TJob>
class CancelableJob {
 public:
  explicit CancelableJob(TJob job) : job_(std::move(job)) {}

  const TJob& Job() const { return job_; }
  bool IsCanceled() const { return isCanceled_; }
  void SetIsCanceled(bool canceled) { isCanceled_ = canceled; }
  const std::optional<std::string>& CancelReason() const { return cancelReason_; }
  void SetCancelReason(std::optional<std::string> reason) { cancelReason_ = std::move(reason); }

 private:
  TJob job_;
  bool isCanceled_ = false;
  std::optional<std::string> cancelReason_;
};

// The batch about to leave, in queue order; handlers may cancel single jobs.
template <typename TJob>
struct JobBatchEventArgs {
  std::vector<CancelableJob<TJob>>& Jobs;
};

template <typename TJob>
struct JobDroppedEventArgs {
  const TJob& Job;
  JobDroppedCause Cause;
  // Set only for Canceled.
  std::optional<std::string> CancelReason;
};

}  // namespace kavrik::core
