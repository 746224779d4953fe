/*
 * Builds track settings through their builders and constructors and checks the defaults, the
 * refusals, the change events and what a copy shares with its source. A refused build shows up in
 * two places, a null result and a line in the log captured by the fixture, so the refusal tests
 * look at both. Batcher settings are held by shared pointer, which is why several checks compare
 * pointers and not values: they tell a shared object from an equal one. Change events are counted
 * with a plain integer that the subscribed handler increments.
 */
#include "kit/track/track_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "kit/track/batched_track_settings.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::track {
namespace {

using testing::KitLogTest;
using Builder = BatchedTrackSettings::Builder;

class TrackSettingsTest : public KitLogTest {};

TEST_F(TrackSettingsTest, DefaultBuilderHoldsTheDefaultsInTwoSeparateBatcherSettings) {
  auto settings = BatchedTrackSettings::DefaultBuilder().Build();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->IsInitialized());
  for (const auto& batcher : {settings->NormalPrioritySettings(), settings->HighPrioritySettings()}) {
    ASSERT_NE(batcher, nullptr);
    EXPECT_EQ(batcher->MaxQueuedJobs(), 10000);
    EXPECT_EQ(batcher->MaxConcurrentBatches(), 1);
    EXPECT_EQ(batcher->MaxBatchSize(), 1000);
    EXPECT_EQ(batcher->IntervalTimeSpan(), std::chrono::seconds(5));
    EXPECT_EQ(batcher->MaxRetries(), 5);
    EXPECT_TRUE(batcher->ResetTimerOnNewBatch());
  }
  // Compares the pointers. The loop above has shown that both objects hold equal values, so only
  // this line proves there are two of them; with one shared object, a change meant for normal
  // priority would also alter high priority.
  EXPECT_NE(settings->NormalPrioritySettings(), settings->HighPrioritySettings());
  EXPECT_EQ(settings->MaxBatchesSentBeforeFlood(), 100);
  EXPECT_EQ(settings->MaxCallsSentBeforeFlood(), 50000);
  EXPECT_EQ(settings->MaxCallsQueuedBeforeFlood(), 50000);
  EXPECT_EQ(settings->FloodTimeInMilliseconds(), 60000);
  EXPECT_FALSE(settings->LogInvalidTrackCalls());
}

TEST_F(TrackSettingsTest, EachReadOfDefaultBuilderIsIndependent) {
  auto first = BatchedTrackSettings::DefaultBuilder();
  auto second = BatchedTrackSettings::DefaultBuilder();
  first.SetMaxCallsSentBeforeFlood(7);
  // Reaches through the pointer into the nested batcher settings. A builder copied by value could
  // pass the check on the plain number and still share this object with the second builder; then
  // the second would read 3 here instead of 1000.
  first.NormalPrioritySettings()->SetMaxBatchSize(3);
  EXPECT_EQ(second.MaxCallsSentBeforeFlood(), 50000);
  EXPECT_EQ(second.NormalPrioritySettings()->MaxBatchSize(), 1000);
}

TEST_F(TrackSettingsTest, BuildRejectsEachInvalidValue) {
  struct Case {
    const char* name;
    // Applied to a fresh default builder, so exactly one value differs from a set that is known to
    // build, and a refusal can only come from that value.
    std::function<void(Builder&)> change;
    const char* text;  // empty: builds
  };
  const Case cases[] = {
      {"no normal settings", [](Builder& b) { b.SetNormalPrioritySettings(nullptr); },
       "NormalPrioritySettings"},
      {"no high settings", [](Builder& b) { b.SetHighPrioritySettings(nullptr); }, "HighPrioritySettings"},
      {"negative batches", [](Builder& b) { b.SetMaxBatchesSentBeforeFlood(-1); },
       "MaxBatchesSentBeforeFlood >= 0"},
      {"negative calls sent", [](Builder& b) { b.SetMaxCallsSentBeforeFlood(-1); },
       "MaxCallsSentBeforeFlood >= 0"},
      {"negative calls queued", [](Builder& b) { b.SetMaxCallsQueuedBeforeFlood(-1); },
       "MaxCallsQueuedBeforeFlood >= 0"},
      {"negative flood time", [](Builder& b) { b.SetFloodTime(std::chrono::milliseconds(-1)); },
       "FloodTime.TotalSeconds >= 0"},
      {"zero calls sent switches the window off", [](Builder& b) { b.SetMaxCallsSentBeforeFlood(0); }, ""},
      {"zero flood time", [](Builder& b) { b.SetFloodTime(core::TimeSpan(0)); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is emptied for each case because the two last ones expect no "Precondition Failed!"
    // line at all, and lines left by the refusals before them would be counted too.
    capture_->Clear();
    auto builder = BatchedTrackSettings::DefaultBuilder();
    c.change(builder);
    auto built = builder.Build();
    if (std::string(c.text).empty()) {
      EXPECT_NE(built, nullptr);
      EXPECT_EQ(CountLogs("Precondition Failed!"), 0u);
    } else {
      // A refusal is reported by null and one log line naming the failed condition, not by an
      // exception. The bound is zero inclusive: -1 is refused, while 0 builds for both the calls
      // sent and the flood time.
      EXPECT_EQ(built, nullptr);
      EXPECT_EQ(CountLogs(c.text), 1u) << AllLogs();
    }
  }
}

TEST_F(TrackSettingsTest, ChangingBuiltSettingsRaisesOncePerChange) {
  auto settings = BatchedTrackSettings::DefaultBuilder().Build();
  int raised = 0;
  settings->SettingsChanged().Subscribe([&](const BatchedTrackSettings& sender) {
    // The handler gets the settings object itself and not a copy, so it can read the new values
    // from the sender.
    EXPECT_EQ(&sender, settings.get());
    ++raised;
  });
  settings->SetMaxCallsQueuedBeforeFlood(10);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(settings->MaxCallsQueuedBeforeFlood(), 10);
  // Setting the value already held is no change, so the count stays at 1.
  settings->SetMaxCallsQueuedBeforeFlood(10);
  EXPECT_EQ(raised, 1);
  settings->SetFloodTimeInMilliseconds(1500);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(settings->FloodTime(), std::chrono::milliseconds(1500));
  // 1500 ms was already stored through the integer setter. Both setters write one value, so
  // neither this call nor handing back the current high priority object raises the event.
  settings->SetFloodTime(std::chrono::milliseconds(1500));
  settings->SetHighPrioritySettings(settings->HighPrioritySettings());
  EXPECT_EQ(raised, 2);
  settings->SetLogInvalidTrackCalls(true);
  // A newly made settings object counts as a change. With the log flag just before it, the count
  // goes from 2 to 4.
  settings->SetNormalPrioritySettings(std::make_shared<core::BatcherSettings>());
  EXPECT_EQ(raised, 4);
}

TEST_F(TrackSettingsTest, SevenValueConstructorCopiesButNeverRaises) {
  auto normal = std::make_shared<core::BatcherSettings>();
  auto high = std::make_shared<core::BatcherSettings>();
  // The numbers all differ, so two swapped parameters would show up in the checks below: 1 batch
  // sent, 2 calls sent, 3 calls queued and 2500 ms of flood time.
  BatchedTrackSettings settings(normal, high, 1, 2, 3, 2500, true);
  // Unlike the result of Build(), an object made this way is not initialized. Its setters still
  // store the value, as the 99 below shows, but subscribers are not told.
  EXPECT_FALSE(settings.IsInitialized());
  EXPECT_EQ(settings.NormalPrioritySettings(), normal);
  EXPECT_EQ(settings.HighPrioritySettings(), high);
  EXPECT_EQ(settings.MaxBatchesSentBeforeFlood(), 1);
  EXPECT_EQ(settings.MaxCallsSentBeforeFlood(), 2);
  EXPECT_EQ(settings.MaxCallsQueuedBeforeFlood(), 3);
  EXPECT_EQ(settings.FloodTimeInMilliseconds(), 2500);
  EXPECT_TRUE(settings.LogInvalidTrackCalls());
  int raised = 0;
  settings.SettingsChanged().Subscribe([&](const BatchedTrackSettings&) { ++raised; });
  settings.SetMaxCallsQueuedBeforeFlood(99);
  EXPECT_EQ(settings.MaxCallsQueuedBeforeFlood(), 99);
  EXPECT_EQ(raised, 0);

  // One null batcher refuses the whole set. Even the valid arguments are not taken over: the high
  // priority pointer stays null, the queue limit 0 and the log flag false.
  BatchedTrackSettings refused(nullptr, high, 1, 2, 3, 2500, true);
  EXPECT_EQ(refused.HighPrioritySettings(), nullptr);
  EXPECT_EQ(refused.MaxCallsQueuedBeforeFlood(), 0);
  EXPECT_FALSE(refused.LogInvalidTrackCalls());
}

TEST_F(TrackSettingsTest, TrackSettingsBuilderNeedsABatchedBuilder) {
  TrackSettings::Builder empty;
  EXPECT_EQ(empty.TrackHeartbeatIntervalSecs(), 60);
  // A missing batched builder makes the outer Build() fail with null and one log line.
  EXPECT_EQ(empty.Build(), nullptr);
  EXPECT_EQ(CountLogs("TrackSettings"), 1u);

  auto invalid = std::make_shared<Builder>(BatchedTrackSettings::DefaultBuilder());
  invalid->SetMaxBatchesSentBeforeFlood(-5);
  // Here the nested builder exists but cannot build because of the -5. The outer Build() still
  // succeeds and leaves the nested settings null, so a caller has to check that pointer as well as
  // the outer one.
  auto withInvalid = TrackSettings::Builder().SetBatchedTrackSettings(invalid).Build();
  ASSERT_NE(withInvalid, nullptr);
  EXPECT_EQ(withInvalid->BatchedTrackSettings(), nullptr);
}

TEST_F(TrackSettingsTest, CopyingBuilderKeepsEveryValue) {
  auto original =
      TrackSettings::Builder()
          .SetBatchedTrackSettings(std::make_shared<Builder>(BatchedTrackSettings::DefaultBuilder()))
          .SetStoragePath("/data/app")
          .SetAppVersion("1.2.3")
          .SetInitializeForServer(true)
          .SetTrackHeartbeatIntervalSecs(15)
          .Build();
  ASSERT_NE(original, nullptr);
  // Changed after Build(), so the copy finds 42 only if it reads the current state of the settings
  // and not the values they were first built with.
  original->BatchedTrackSettings()->SetMaxCallsSentBeforeFlood(42);
  auto copy = TrackSettings::Builder(*original).Build();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->BatchedTrackSettings(), nullptr);
  EXPECT_NE(copy->BatchedTrackSettings(), original->BatchedTrackSettings());
  EXPECT_EQ(copy->BatchedTrackSettings()->MaxCallsSentBeforeFlood(), 42);
  // The copy is shallow at this level: the batched settings are a new object, but the batcher
  // settings inside are the same one. Changing the batch size through either copy is therefore
  // seen by both.
  EXPECT_EQ(copy->BatchedTrackSettings()->NormalPrioritySettings(),
            original->BatchedTrackSettings()->NormalPrioritySettings());
  EXPECT_EQ(copy->StoragePath(), "/data/app");
  EXPECT_EQ(copy->AppVersion(), "1.2.3");
  EXPECT_TRUE(copy->InitializeForServer());
  EXPECT_EQ(copy->TrackHeartbeatIntervalSecs(), 15);
}

}  // namespace
}  // namespace kavrik::kit::track
