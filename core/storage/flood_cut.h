// Flood control of what a Batcher sends: the sent-batches and sent-calls windows an owner checks
// as each batch is about to leave, and the causes it gives the jobs it cuts.
//
// CutFlood(jobs, windows, limits): first the batches window takes the batch as one; over its
// limit, every job not already cancelled is cancelled with "BatchesSentMaxFloodControl". Otherwise
// the calls window takes the n jobs not cancelled; when it answers k > 0, the oldest n - k stay
// and the newest k are cancelled with "CallsSentMaxFloodControl". A limit below 1 or a flood time
// of zero switches its window off (FloodWindow), which is the default.
//
// The windows are thread-safe; the jobs are those of one OnBeforeBatch pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/batcher_types.h"
#include "core/storage/flood_window.h"

namespace kavrik::core {

inline constexpr std::string_view kCallsSentMaxFloodControl = "CallsSentMaxFloodControl";
inline constexpr std::string_view kBatchesSentMaxFloodControl = "BatchesSentMaxFloodControl";

struct FloodLimits {
  std::int32_t maxCallsSent = 0;    // below 1: no calls-sent window
  std::int32_t maxBatchesSent = 0;  // below 1: no batches-sent window
  TimeSpan floodTime{};             // zero: neither window
};

struct SentFloodWindows {
  FloodWindow calls;
  FloodWindow batches;
};

template <typename TJob>
void CutFlood(std::vector<CancelableJob<TJob>>& jobs, SentFloodWindows& windows, const FloodLimits& limits) {
  const auto cancel = [](CancelableJob<TJob>& job, std::string_view cause) {
    job.SetIsCanceled(true);
    job.SetCancelReason(std::string(cause));
  };
  if (windows.batches.Check(1, limits.maxBatchesSent, limits.floodTime) > 0) {
    for (auto& job : jobs)
      if (!job.IsCanceled()) cancel(job, kBatchesSentMaxFloodControl);
    return;
  }
  std::int32_t remaining = 0;
  for (const auto& job : jobs) remaining += job.IsCanceled() ? 0 : 1;
  std::int32_t over = windows.calls.Check(remaining, limits.maxCallsSent, limits.floodTime);
  std::int32_t keep = remaining - over;
  for (auto& job : jobs) {
    if (over <= 0) break;
    if (job.IsCanceled()) continue;
    if (keep > 0) {
      --keep;
      continue;
    }
    cancel(job, kCallsSentMaxFloodControl);
    --over;
  }
}

}  // namespace kavrik::core
