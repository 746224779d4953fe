// FrameTimeStatistics: the analytics service's per-frame timing. Each frame's time goes into
// 1-millisecond buckets per (game phase, user data); from time to time every key's average and
// percentiles are handed to the host for sending, and the gap between sends doubles after each
// send so a long session gives few reports.
//
// The host is the analytics service: it owns the started state, the current phase and user data,
// the sampler, the frame-time hook, the heartbeat, the clock and the ways statistics are sent.
// Main thread only (the engine's frame callback). Nothing is persisted.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/date_time.h"
#include "kit/metrics/analytics/game_phase.h"
#include "kit/track/taxonomy.h"

namespace kavrik::kit::analytics {

struct FrameKey {
  GamePhase Phase = GamePhase::InGame;
  std::string UserData;  // absent user data is kept as ""

  friend bool operator==(const FrameKey&, const FrameKey&) = default;
};

// A key as the per-frame lookup holds it, without a copy of the user data.
struct FrameKeyView {
  GamePhase Phase = GamePhase::InGame;
  std::string_view UserData;
};

// Phase number first, then user data, so keys are always visited in one fixed order. Transparent,
// so a frame finds its key without building one.
struct FrameKeyOrder {
  using is_transparent = void;
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    const auto pa = static_cast<std::int32_t>(a.Phase);
    const auto pb = static_cast<std::int32_t>(b.Phase);
    if (pa != pb) return pa < pb;
    return std::string_view(a.UserData) < std::string_view(b.UserData);
  }
};

struct FrameData {
  std::vector<std::uint16_t> Buckets;  // bucket i counts frames of about i ms
  float MaxFrameTime = 0.0f;           // longest frame in ms since the last send
};

// What one key sends: all values are whole milliseconds (bucket indexes), Total the frame count.
struct FrameStatistics {
  std::int32_t Total = 0;
  std::int32_t Average = 0;
  std::int32_t P50 = 0;
  std::int32_t P90 = 0;
  std::int32_t P95 = 0;
  std::int32_t P99 = 0;
  std::int32_t P100 = 0;
  friend bool operator==(const FrameStatistics&, const FrameStatistics&) = default;
};

// One "performance" count of a key sent through the track service.
struct PerformanceCount {
  std::int64_t Value = 0;
  track::Taxonomy Taxonomy;
};

// The six counts of one key, in the order they are sent: average, p50, p90, p95, p99, p100.
std::vector<PerformanceCount> PerformanceCounts(const FrameKey& key, const FrameStatistics& statistics);

struct FrameTimeSettings {
  std::int32_t MaxFrameTimeStored = 250;
  float LowFrameRateInMs = 66.666664f;
  core::TimeSpan SendFpsToBackendForHighFrameRatesTimeSpan = std::chrono::seconds(60);
  core::TimeSpan SendFpsToBackendForLowFrameRatesTimeSpan = std::chrono::seconds(15);
  float FrameRateLimiterMultiplier = 2.0f;
};

class IFrameTimeHost {
 public:
  using TimePoint = core::DateTime;
  virtual ~IFrameTimeHost() = default;

  virtual bool IsDisposed() const = 0;
  virtual bool HasStarted() const = 0;
  // Logs "{0}() has been called before OnAppStarted()." when not started.
  virtual bool CheckStarted(std::string_view methodName) = 0;
  virtual GamePhase CurrentGamePhase() const = 0;
  virtual const std::string& CurrentUserData() const = 0;
  virtual bool ShouldTrackFrameTime(GamePhase phase, const std::string& userData) = 0;
  virtual void RaiseTrackFrameTime(GamePhase phase, const std::string& userData, double frameTimeInMs) = 0;
  // The service's heartbeat without its hook.
  virtual void HeartBeat() = 0;
  virtual TimePoint UtcNow() const = 0;
  // Sends one key's statistics (log-service facade or track counts, then the schema events).
  virtual void SendFrameStatistics(const FrameKey& key, const FrameStatistics& statistics) = 0;
};

class FrameTimeStatistics {
 public:
  using TimePoint = IFrameTimeHost::TimePoint;

  static constexpr float FrameTime60 = 16.666666f;
  static constexpr float FrameTime30 = 33.333332f;
  static constexpr float FrameTime20 = 50.0f;
  static constexpr float FrameTime15 = 66.666664f;
  static constexpr float FrameTime10 = 100.0f;
  static constexpr std::int32_t FrameTime60C = 17;
  static constexpr std::int32_t FrameTime30C = 34;
  static constexpr std::int32_t FrameTime15C = 67;

  using FrameMap = std::map<FrameKey, FrameData, FrameKeyOrder>;

  // The host must outlive this object.
  FrameTimeStatistics(IFrameTimeHost& host, FrameTimeSettings settings);

  // The per-frame entry; false when disposed, not started or given a bad frame time.
  bool DoTrackFrameTime(double frameTimeInMs);

  // Called when the application starts: the send gap starts again at one period from now.
  void ResetSendSchedule();

  // The bucket a frame lands in; frames that meet 60, 30 or 15 frames per second are never
  // counted in the next bucket up. Times past the end go to the last bucket.
  static std::size_t BucketIndex(double frameTimeInMs, std::size_t bucketCount);
  // Absent when the key holds no frames.
  static std::optional<FrameStatistics> Compute(const FrameData& data);

  const FrameMap& TotalFrameTimes() const { return TotalFrameTimes_; }
  std::int32_t NumberOfPerfSamples() const { return numberOfPerfSamples_; }
  double AccumulatedFrameTime() const { return accumulatedFrameTime_; }
  float CurrentFrameRateLimiter() const { return CurrentFrameRateLimiter_; }
  TimePoint LastTimeSentFpsUtc() const { return lastTimeSentFpsUtc_; }

 private:
  bool InternalDoTrackFrameTime(double frameTimeInMs);
  void Store(GamePhase phase, const std::string& userData, double frameTimeInMs);
  void SendWhenDue();
  void SendAllKeys();

  IFrameTimeHost& host_;
  FrameTimeSettings settings_;
  std::int32_t numberOfPerfSamples_ = 0;
  double accumulatedFrameTime_ = 0.0;
  TimePoint lastTimeSentFpsUtc_{};
  float CurrentFrameRateLimiter_ = 1.0f;
  FrameMap TotalFrameTimes_;
};

}  // namespace kavrik::kit::analytics
