#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/result/preconditions.h"
#include "kit/metrics/analytics/frame_time_statistics.h"

namespace kavrik::kit::analytics {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

class FakeHost : public IFrameTimeHost {
 public:
  bool IsDisposed() const override { return disposed; }
  bool HasStarted() const override { return started; }
  bool CheckStarted(std::string_view) override { return started; }
  GamePhase CurrentGamePhase() const override { return phase; }
  const std::string& CurrentUserData() const override { return userData; }
  bool ShouldTrackFrameTime(GamePhase, const std::string&) override { return sample; }
  void RaiseTrackFrameTime(GamePhase p, const std::string& u, double ms) override {
    hooks.push_back({p, u, ms});
  }
  void HeartBeat() override { ++heartBeats; }
  TimePoint UtcNow() const override { return now; }
  void SendFrameStatistics(const FrameKey& key, const FrameStatistics& s) override {
    sent.emplace_back(key, s);
    sentAt.push_back(now);
  }

  struct Hook {
    GamePhase phase;
    std::string userData;
    double ms;
  };
  bool disposed = false;
  bool started = true;
  bool sample = true;
  GamePhase phase = GamePhase::InMainMenu;
  std::string userData;
  TimePoint now = TimePoint{} + 1000h;
  std::vector<Hook> hooks;
  int heartBeats = 0;
  std::vector<std::pair<FrameKey, FrameStatistics>> sent;
  std::vector<TimePoint> sentAt;
};

class FrameTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Preconditions::EnablePreconditionFailCallback(
        [this](const std::string& t) { failures_.push_back(t); });
  }
  void TearDown() override { core::Preconditions::DisablePreconditionFailCallback(); }

  FrameData DataOf(const FrameKey& key) const { return stats_->TotalFrameTimes().at(key); }

  FakeHost host_;
  FrameTimeSettings settings_;
  std::unique_ptr<FrameTimeStatistics> stats_ = std::make_unique<FrameTimeStatistics>(host_, settings_);
  std::vector<std::string> failures_;
};

TEST(FrameTimeBucketTest, FramesMeetingATargetRateStayInTheirBucket) {
  struct Case {
    const char* name;
    double ms;
    std::size_t bucket;
  } cases[] = {
      {"just under 60 fps", 16.5, 16}, {"past 60 fps", 16.7, 17},
      {"just under 30 fps", 33.2, 33}, {"past 30 fps", 33.4, 34},
      {"just under 15 fps", 66.6, 66}, {"zero", 0.0, 0},
      {"whole number", 20.0, 20},      {"past the end", 400.0, 249},
      {"last bucket", 249.0, 249},     {"huge", 1e300, 249},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FrameTimeStatistics::BucketIndex(c.ms, 250), c.bucket);
  }
}

FrameData Histogram(const std::vector<std::pair<std::size_t, std::uint16_t>>& counts, float max) {
  FrameData data{.Buckets = std::vector<std::uint16_t>(250, 0), .MaxFrameTime = max};
  for (auto [i, n] : counts) data.Buckets[i] = n;
  return data;
}

TEST(FrameTimeComputeTest, AverageAndPercentiles) {
  struct Case {
    const char* name;
    FrameData data;
    FrameStatistics expected;
  } cases[] = {
      {"ten fast and two slow",
       Histogram({{10, 10}, {100, 2}}, 100.0f),
       {.Total = 12, .Average = 25, .P50 = 10, .P90 = 10, .P95 = 100, .P99 = 100, .P100 = 100}},
      {"ten fast and one slow",
       Histogram({{10, 10}, {100, 1}}, 100.0f),
       {.Total = 11, .Average = 18, .P50 = 10, .P90 = 10, .P95 = 10, .P99 = 10, .P100 = 100}},
      {"one frame",
       Histogram({{13, 1}}, 12.3f),
       {.Total = 1, .Average = 13, .P50 = 13, .P90 = 13, .P95 = 13, .P99 = 13, .P100 = 12}},
      {"endless frame is clamped",
       Histogram({{249, 1}}, std::numeric_limits<float>::infinity()),
       {.Total = 1,
        .Average = 249,
        .P50 = 249,
        .P90 = 249,
        .P95 = 249,
        .P99 = 249,
        .P100 = std::numeric_limits<std::int32_t>::max()}},
      {"every bucket saturated", Histogram({}, 249.0f), {}},
  };
  for (auto& b : cases[4].data.Buckets) b = UINT16_MAX;
  // 65535 per bucket: weighted 65535 * (0 + ... + 249) passes 2^31 and must not wrap.
  cases[4].expected = {
      .Total = 250 * 65535, .Average = 124, .P50 = 124, .P90 = 224, .P95 = 237, .P99 = 247, .P100 = 249};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FrameTimeStatistics::Compute(c.data), c.expected);
  }
  EXPECT_EQ(FrameTimeStatistics::Compute(Histogram({}, 0.0f)), std::nullopt);
}

TEST_F(FrameTimeTest, RefusedFramesReportTheirText) {
  struct Case {
    const char* name;
    bool disposed;
    bool started;
    double ms;
    const char* text;
  } cases[] = {
      {"negative", false, true, -1.0, "Passed frame time is negative."},
      {"not a number", false, true, std::nan(""), "Passed frame time is negative."},
      {"disposed", true, true, 10.0, "AnalyticsService was already disposed when calling DoTrackFrameTime()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures_.clear();
    host_.disposed = c.disposed;
    host_.started = c.started;
    EXPECT_FALSE(stats_->DoTrackFrameTime(c.ms));
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_THAT(failures_[0], HasSubstr(c.text));
  }
  host_.disposed = false;
  host_.started = false;
  EXPECT_FALSE(stats_->DoTrackFrameTime(10.0));
  EXPECT_TRUE(host_.hooks.empty());
  EXPECT_EQ(stats_->NumberOfPerfSamples(), 0);
}

TEST_F(FrameTimeTest, NoBucketsStoresNothingAndRaisesNoHook) {
  settings_.MaxFrameTimeStored = 0;
  stats_ = std::make_unique<FrameTimeStatistics>(host_, settings_);
  EXPECT_TRUE(stats_->DoTrackFrameTime(10.0));
  EXPECT_TRUE(host_.hooks.empty());
  EXPECT_TRUE(stats_->TotalFrameTimes().empty());

  settings_.MaxFrameTimeStored = -1;
  stats_ = std::make_unique<FrameTimeStatistics>(host_, settings_);
  EXPECT_FALSE(stats_->DoTrackFrameTime(10.0));
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_THAT(failures_[0], HasSubstr("mSharedState.Settings.MaxFrameTimeStored"));
}

TEST_F(FrameTimeTest, DeclinedSampleStillRaisesHookButCountsNothing) {
  host_.sample = false;
  host_.userData = "table";
  EXPECT_TRUE(stats_->DoTrackFrameTime(12.0));
  ASSERT_EQ(host_.hooks.size(), 1u);
  EXPECT_EQ(host_.hooks[0].phase, GamePhase::InMainMenu);
  EXPECT_EQ(host_.hooks[0].userData, "table");
  EXPECT_EQ(host_.hooks[0].ms, 12.0);
  EXPECT_EQ(host_.heartBeats, 1);
  EXPECT_TRUE(stats_->TotalFrameTimes().empty());
  EXPECT_EQ(stats_->NumberOfPerfSamples(), 0);
}

TEST_F(FrameTimeTest, FramesGoToTheirKeyWithTheLongestKept) {
  stats_->DoTrackFrameTime(12.0);
  stats_->DoTrackFrameTime(30.5);
  host_.userData = "bot";
  stats_->DoTrackFrameTime(5.0);

  const FrameData menu = DataOf({.Phase = GamePhase::InMainMenu, .UserData = ""});
  EXPECT_EQ(menu.Buckets.size(), 250u);
  EXPECT_EQ(menu.Buckets[12], 1);
  EXPECT_EQ(menu.Buckets[31], 1);
  EXPECT_EQ(menu.MaxFrameTime, 30.5f);
  EXPECT_EQ(DataOf({.Phase = GamePhase::InMainMenu, .UserData = "bot"}).Buckets[5], 1);
  EXPECT_EQ(stats_->NumberOfPerfSamples(), 3);
  EXPECT_DOUBLE_EQ(stats_->AccumulatedFrameTime(), 47.5);
}

TEST_F(FrameTimeTest, SaturatedBucketHalvesTheWholeKey) {
  stats_->DoTrackFrameTime(3.0);
  stats_->DoTrackFrameTime(3.0);
  stats_->DoTrackFrameTime(3.0);
  for (int i = 0; i < UINT16_MAX; ++i) stats_->DoTrackFrameTime(10.0);
  const FrameKey key{.Phase = GamePhase::InMainMenu, .UserData = ""};
  EXPECT_EQ(DataOf(key).Buckets[10], UINT16_MAX);

  stats_->DoTrackFrameTime(10.0);
  EXPECT_EQ(DataOf(key).Buckets[10], 32768);
  EXPECT_EQ(DataOf(key).Buckets[3], 1);
}

TEST_F(FrameTimeTest, SendGapDoublesAfterEachSend) {
  const auto start = host_.now;
  stats_->ResetSendSchedule();
  for (int second = 1; second <= 420; ++second) {
    host_.now = start + std::chrono::seconds(second);
    stats_->DoTrackFrameTime(16.0);
  }
  ASSERT_EQ(host_.sentAt.size(), 3u);
  EXPECT_EQ(host_.sentAt[0], start + 60s);
  EXPECT_EQ(host_.sentAt[1], start + 180s);
  EXPECT_EQ(host_.sentAt[2], start + 420s);
  EXPECT_EQ(host_.sent[1].second.Total, 120);
  EXPECT_EQ(stats_->CurrentFrameRateLimiter(), 8.0f);
  EXPECT_EQ(stats_->NumberOfPerfSamples(), 0);
}

TEST_F(FrameTimeTest, PoorFrameRateSendsSooner) {
  const auto start = host_.now;
  stats_->ResetSendSchedule();
  host_.now = start + 14s;
  stats_->DoTrackFrameTime(80.0);
  EXPECT_TRUE(host_.sent.empty());
  host_.now = start + 15s;
  stats_->DoTrackFrameTime(80.0);
  ASSERT_EQ(host_.sent.size(), 1u);
  EXPECT_EQ(host_.sent[0].second.Average, 80);
}

TEST_F(FrameTimeTest, SendVisitsKeysInOrderAndKeepsThemEmpty) {
  const auto start = host_.now;
  stats_->ResetSendSchedule();
  host_.phase = GamePhase::InCoreLoop;
  stats_->DoTrackFrameTime(20.0);
  host_.phase = GamePhase::InMainMenu;
  host_.userData = "b";
  stats_->DoTrackFrameTime(30.0);
  host_.userData = "a";
  host_.now = start + 60s;
  stats_->DoTrackFrameTime(40.0);

  ASSERT_EQ(host_.sent.size(), 3u);
  EXPECT_EQ(host_.sent[0].first, (FrameKey{.Phase = GamePhase::InMainMenu, .UserData = "a"}));
  EXPECT_EQ(host_.sent[1].first, (FrameKey{.Phase = GamePhase::InMainMenu, .UserData = "b"}));
  EXPECT_EQ(host_.sent[2].first, (FrameKey{.Phase = GamePhase::InCoreLoop, .UserData = ""}));
  EXPECT_EQ(host_.sent[2].second.P100, 20);

  // Emptied keys stay and send nothing until they hold frames again.
  EXPECT_EQ(stats_->TotalFrameTimes().size(), 3u);
  host_.now = start + 180s;
  stats_->DoTrackFrameTime(25.0);
  ASSERT_EQ(host_.sent.size(), 4u);
  EXPECT_EQ(host_.sent[3].first.UserData, "a");
  EXPECT_EQ(host_.sent[3].second.P100, 25);
}

TEST(FrameTimeCountsTest, SixPerformanceCountsPerKey) {
  const FrameStatistics s{
      .Total = 12, .Average = 25, .P50 = 10, .P90 = 11, .P95 = 100, .P99 = 101, .P100 = 102};
  const auto counts = PerformanceCounts({.Phase = GamePhase::InCoreLoop, .UserData = "bot"}, s);
  const std::vector<std::pair<std::int64_t, track::Taxonomy>> expected = {
      {25, track::Taxonomy("fps", "InCoreLoop-bot", "average", "12")},
      {10, track::Taxonomy("fps_p50", "InCoreLoop-bot", "p50", "12")},
      {11, track::Taxonomy("fps_p90", "InCoreLoop-bot", "p90", "12")},
      {100, track::Taxonomy("fps_p95", "InCoreLoop-bot", "p95", "12")},
      {101, track::Taxonomy("fps_p99", "InCoreLoop-bot", "p99", "12")},
      {102, track::Taxonomy("fps_p100", "InCoreLoop-bot", "p100", "12")},
  };
  ASSERT_EQ(counts.size(), expected.size());
  for (std::size_t i = 0; i < counts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(counts[i].Value, expected[i].first);
    EXPECT_EQ(counts[i].Taxonomy, expected[i].second);
  }
  EXPECT_EQ(GetCurrentGamePhase(GamePhase::InMainMenu, ""), "InMainMenu");
}

TEST(GamePhaseTest, Names) {
  EXPECT_EQ(ToString(GamePhase::InGame), "InGame");
  EXPECT_EQ(ToString(GamePhase::InPvPLoop), "InPvPLoop");
  EXPECT_EQ(ToString(static_cast<GamePhase>(16)), "16");
}

}  // namespace
}  // namespace kavrik::kit::analytics
