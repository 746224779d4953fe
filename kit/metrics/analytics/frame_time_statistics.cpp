#include "kit/metrics/analytics/frame_time_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "core/logging/log.h"
#include "core/result/preconditions.h"

namespace kavrik::kit::analytics {
namespace {

// Durations are scaled in 100-nanosecond ticks, in single precision, so that the send times fall
// on the same instants as the stored reports of older clients.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The first bucket at which the running count reaches target.
std::int32_t PercentileIndex(const std::vector<std::uint16_t>& buckets, std::int64_t target) {
  std::int64_t running = 0;
  for (std::size_t i = 0; i < buckets.size(); ++i) {
    const std::int64_t before = running;
    running += buckets[i];
    if (running >= target && before < target) return static_cast<std::int32_t>(i);
  }
  return 0;
}

}  // namespace

std::vector<PerformanceCount> PerformanceCounts(const FrameKey& key, const FrameStatistics& statistics) {
  struct Row {
    const char* kingdom;
    const char* clazz;
    std::int32_t value;
  };
  const Row rows[] = {
      {"fps", "average", statistics.Average}, {"fps_p50", "p50", statistics.P50},
      {"fps_p90", "p90", statistics.P90},     {"fps_p95", "p95", statistics.P95},
      {"fps_p99", "p99", statistics.P99},     {"fps_p100", "p100", statistics.P100},
  };
  const std::string phylum = GetCurrentGamePhase(key.Phase, key.UserData);
  const std::string family = std::to_string(statistics.Total);
  std::vector<PerformanceCount> counts;
  for (const auto& row : rows) {
    counts.push_back(
        {.Value = row.value, .Taxonomy = track::Taxonomy(row.kingdom, phylum, row.clazz, family)});
  }
  return counts;
}

FrameTimeStatistics::FrameTimeStatistics(IFrameTimeHost& host, FrameTimeSettings settings)
    : host_(host), settings_(settings), lastTimeSentFpsUtc_(host.UtcNow()) {}

bool FrameTimeStatistics::DoTrackFrameTime(double frameTimeInMs) {
  if (!core::Preconditions::False(host_.IsDisposed(),
                                  "AnalyticsService was already disposed when calling DoTrackFrameTime()")) {
    return false;
  }
  if (!host_.CheckStarted("DoTrackFrameTime")) return false;
  try {
    return InternalDoTrackFrameTime(frameTimeInMs);
  } catch (...) {
    core::Log<FrameTimeStatistics>::Error(std::current_exception(), "InternalDoTrackFrameTime() failed");
    return false;
  }
}

void FrameTimeStatistics::ResetSendSchedule() {
  CurrentFrameRateLimiter_ = 1.0f;
  lastTimeSentFpsUtc_ = host_.UtcNow();
}

bool FrameTimeStatistics::InternalDoTrackFrameTime(double frameTimeInMs) {
  bool valid = static_cast<bool>(core::Preconditions::True(host_.HasStarted(), "mSharedState.HasStarted"));
  valid = core::Preconditions::True(settings_.MaxFrameTimeStored >= 0,
                                    "mSharedState.Settings.MaxFrameTimeStored") &&
          valid;
  // NaN is refused with the negative times: it has no bucket.
  valid = core::Preconditions::True(frameTimeInMs >= 0.0, "Passed frame time is negative.") && valid;
  if (!valid) return false;
  if (settings_.MaxFrameTimeStored == 0) return true;

  const GamePhase phase = host_.CurrentGamePhase();
  const std::string& userData = host_.CurrentUserData();
  if (host_.ShouldTrackFrameTime(phase, userData)) {
    Store(phase, userData, frameTimeInMs);
    SendWhenDue();
  }
  host_.RaiseTrackFrameTime(phase, userData, frameTimeInMs);
  host_.HeartBeat();
  return true;
}

std::size_t FrameTimeStatistics::BucketIndex(double frameTimeInMs, std::size_t bucketCount) {
  const std::size_t last = bucketCount - 1;
  const double rounded = std::ceil(frameTimeInMs);
  if (!(rounded < static_cast<double>(bucketCount))) return last;
  const auto ms = static_cast<std::int32_t>(rounded);
  std::int32_t index = ms;
  if (frameTimeInMs < FrameTime60 && ms == FrameTime60C) {
    index = FrameTime60C - 1;
  } else if (frameTimeInMs < FrameTime30 && ms == FrameTime30C) {
    index = FrameTime30C - 1;
  } else if (frameTimeInMs < FrameTime15 && ms == FrameTime15C) {
    index = FrameTime15C - 1;
  }
  return std::min(static_cast<std::size_t>(index), last);
}

void FrameTimeStatistics::Store(GamePhase phase, const std::string& userData, double frameTimeInMs) {
  // Found without a copy: only a new key allocates, so a steady frame loop allocates nothing.
  auto it = TotalFrameTimes_.find(FrameKeyView{phase, userData});
  if (it == TotalFrameTimes_.end()) {
    it = TotalFrameTimes_.emplace(FrameKey{phase, userData}, FrameData{}).first;
    it->second.Buckets.assign(static_cast<std::size_t>(settings_.MaxFrameTimeStored), 0);
  }
  FrameData& data = it->second;

  auto& bucket = data.Buckets[BucketIndex(frameTimeInMs, data.Buckets.size())];
  // Counters stay 16-bit: on saturation the key's whole histogram halves, which keeps its shape.
  if (bucket == UINT16_MAX) {
    for (auto& count : data.Buckets) count = static_cast<std::uint16_t>(count / 2);
  }
  ++bucket;
  if (frameTimeInMs > data.MaxFrameTime) data.MaxFrameTime = static_cast<float>(frameTimeInMs);

  ++numberOfPerfSamples_;
  accumulatedFrameTime_ += frameTimeInMs;
}

void FrameTimeStatistics::SendWhenDue() {
  const double average = accumulatedFrameTime_ / numberOfPerfSamples_;
  const auto period = average < settings_.LowFrameRateInMs
                          ? settings_.SendFpsToBackendForHighFrameRatesTimeSpan
                          : settings_.SendFpsToBackendForLowFrameRatesTimeSpan;
  const auto periodTicks = std::chrono::duration_cast<Ticks>(period).count();
  const Ticks scaled{static_cast<std::int64_t>(static_cast<float>(periodTicks) * CurrentFrameRateLimiter_)};
  const TimePoint now = host_.UtcNow();
  if (lastTimeSentFpsUtc_ + std::chrono::duration_cast<TimePoint::duration>(scaled) > now) return;

  SendAllKeys();
  CurrentFrameRateLimiter_ *= settings_.FrameRateLimiterMultiplier;
  lastTimeSentFpsUtc_ = now;
}

void FrameTimeStatistics::SendAllKeys() {
  for (auto& [key, data] : TotalFrameTimes_) {
    if (const auto statistics = Compute(data)) host_.SendFrameStatistics(key, *statistics);
    std::fill(data.Buckets.begin(), data.Buckets.end(), std::uint16_t{0});
    data.MaxFrameTime = 0.0f;
  }
  numberOfPerfSamples_ = 0;
  accumulatedFrameTime_ = 0.0;
}

std::optional<FrameStatistics> FrameTimeStatistics::Compute(const FrameData& data) {
  // 64-bit sums: 250 saturated buckets weighted by their index pass the 32-bit range.
  std::int64_t total = 0;
  std::int64_t weighted = 0;
  std::int32_t only = 0;
  for (std::size_t i = 0; i < data.Buckets.size(); ++i) {
    total += data.Buckets[i];
    weighted += static_cast<std::int64_t>(i) * data.Buckets[i];
    if (data.Buckets[i] != 0) only = static_cast<std::int32_t>(i);
  }
  if (total == 0) return std::nullopt;

  FrameStatistics s;
  s.Total = static_cast<std::int32_t>(total);
  s.Average = static_cast<std::int32_t>(weighted / total);
  if (total == 1) {
    s.P50 = s.P90 = s.P95 = s.P99 = only;
  } else {
    s.P50 = PercentileIndex(data.Buckets, total / 2);
    s.P90 = PercentileIndex(data.Buckets, (9 * total) / 10);
    s.P95 = PercentileIndex(data.Buckets, (95 * total) / 100);
    s.P99 = PercentileIndex(data.Buckets, (99 * total) / 100);
  }
  // An endless frame (a stall the clock reports as infinite, or a float overflow) has no whole
  // number; it is reported as the longest one there is rather than as a wrapped value.
  const double longest = static_cast<double>(data.MaxFrameTime) + 0.5;
  s.P100 = longest < static_cast<double>(std::numeric_limits<std::int32_t>::max())
               ? static_cast<std::int32_t>(longest)
               : std::numeric_limits<std::int32_t>::max();
  return s;
}

}  // namespace kavrik::kit::analytics
