// The parts of a batched track queue on their own: the queue files (what is written again when a
// batch closes a file) and the flood control (what a batch about to leave loses to the windows).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/time_util.h"
#include "kit/track/track_flood_control.h"
#include "kit/track/track_queue_files.h"

namespace kavrik::kit::track {
namespace {

// Records what the queue files ask of their storage, in order: "store <name>", "begin <id>",
// "end <id>".
class RecordingStorage final : public IBatchedTrackStorage {
 public:
  JobLoadedEvent& OnJobLoaded() override { return jobLoaded_; }
  InsufficientEvent& OnInsufficientJobStorage() override { return insufficient_; }
  TrackEventsLoadedEvent& OnTrackEventsLoaded() override { return loaded_; }
  bool IsDisposed() const override { return disposed_; }
  void Init() override {}
  void Store(const TrackEventPtr& job) override { steps.push_back("store " + job->EventName()); }
  std::int32_t BeginBatch() override {
    steps.push_back("begin " + std::to_string(++batches_));
    return batches_;
  }
  void EndBatch(std::int32_t batchId) override { steps.push_back("end " + std::to_string(batchId)); }
  void Dispose() override { disposed_ = true; }

  std::vector<std::string> steps;

 private:
  JobLoadedEvent jobLoaded_;
  InsufficientEvent insufficient_;
  TrackEventsLoadedEvent loaded_;
  bool disposed_ = false;
  std::int32_t batches_ = 0;
};

TrackEventPtr Entry(const std::string& name) {
  return std::make_shared<TrackEvent>(name, "1.0.0", R"({"v":1})", false);
}

std::vector<TrackEventPtr> Entries(const std::string& prefix, int count) {
  std::vector<TrackEventPtr> out;
  out.reserve(count);

  for (int i = 0; i < count; ++i) out.push_back(Entry(prefix + std::to_string(i)));
  return out;
}

TEST(TrackQueueFilesTest, ClosingAFileWritesAgainOnlyWhatIsStillQueuedBehindTheBatch) {
  const auto storage = std::make_shared<RecordingStorage>();
  TrackQueueFiles files(storage);
  const auto a = Entry("a");
  const auto b = Entry("b");
  const auto c = Entry("c");
  const auto d = Entry("d");
  for (const auto& entry : {a, b, c, d}) files.Store(entry);
  files.Store(b);  // written twice, listed once
  files.Forget(d.get());

  const auto first = files.BeginBatch({a});
  // b and c are still queued: they move to the next file; d left the queue.
  EXPECT_EQ(storage->steps, (std::vector<std::string>{"store a", "store b", "store c", "store d", "store b",
                                                      "begin 1", "store b", "store c"}));
  files.EndBatch(first);
  storage->steps.clear();

  // The next file lists b and c once each, whatever the earlier file held.
  const auto second = files.BeginBatch({c});
  EXPECT_EQ(storage->steps, (std::vector<std::string>{"begin 2", "store b"}));
  files.EndBatch(second);
  EXPECT_EQ(storage->steps.back(), "end 2");
}

TEST(TrackQueueFilesTest, AFileThatDropsMostOfALongQueueStillKeepsTheRest) {
  const auto storage = std::make_shared<RecordingStorage>();
  TrackQueueFiles files(storage);
  // Enough drops to compact the file's list several times over.
  const auto entries = Entries("e", 5000);
  for (const auto& entry : entries) files.Store(entry);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i % 10 != 0) files.Forget(entries[i].get());
  }
  files.Forget(entries[0].get());
  files.Forget(entries[0].get());  // a second drop of the same entry changes nothing
  storage->steps.clear();
  files.BeginBatch({});
  std::vector<std::string> expected{"begin 1"};
  for (std::size_t i = 10; i < entries.size(); i += 10) expected.push_back("store e" + std::to_string(i));
  EXPECT_EQ(storage->steps, expected);
}

TEST(TrackQueueFilesTest, LoadsAreCountedOncePerUuidAndIndexAndAQueueWithoutStorageKeepsNothing) {
  TrackQueueFiles files(std::make_shared<RecordingStorage>());
  auto first = std::make_shared<TrackEvent>("a", "1.0.0", R"({"v":1})", false);
  first->BatchUuidAndIndex("u-1", 3);
  auto again = std::make_shared<TrackEvent>("a", "1.0.0", R"({"v":1})", false);
  again->BatchUuidAndIndex("u-1", 3);
  auto other = std::make_shared<TrackEvent>("a", "1.0.0", R"({"v":1})", false);
  other->BatchUuidAndIndex("u-1", 4);
  EXPECT_TRUE(files.FirstLoad(*first));
  EXPECT_FALSE(files.FirstLoad(*again));
  EXPECT_TRUE(files.FirstLoad(*other));
  const auto unstamped = Entry("b");
  EXPECT_TRUE(files.FirstLoad(*unstamped));
  EXPECT_TRUE(files.FirstLoad(*unstamped));

  TrackQueueFiles none(nullptr);
  none.Store(unstamped);
  none.Forget(unstamped.get());
  EXPECT_FALSE(none.IsOpen());
  EXPECT_FALSE(none.BeginBatch({unstamped}).has_value());
}

class TrackFloodControlTest : public ::testing::Test {
 protected:
  void SetUp() override { core::TimeUtil::SetOverrideDateTimeUtc(core::MakeDateTime(2026, 1, 1, 0, 0, 0)); }
  void TearDown() override { core::TimeUtil::ClearOverrideDateTimeUtc(); }

  static TrackFloodControl::Jobs Jobs(int count, int cancelled = 0) {
    TrackFloodControl::Jobs jobs;
    for (int i = 0; i < count; ++i) {
      jobs.emplace_back(Entry("j" + std::to_string(i)));
      if (i < cancelled) {
        jobs.back().SetIsCanceled(true);
        jobs.back().SetCancelReason("handler");
      }
    }
    return jobs;
  }
  // "-" for a job that leaves, else its cancel reason.
  static std::vector<std::string> Verdicts(const TrackFloodControl::Jobs& jobs) {
    std::vector<std::string> out;
    for (const auto& job : jobs) out.push_back(job.IsCanceled() ? job.CancelReason().value_or("?") : "-");
    return out;
  }
};

TEST_F(TrackFloodControlTest, TheSendWindowsCutWholeBatchesOrTheirNewestEntries) {
  const auto settings = BatchedTrackSettings::DefaultBuilder()
                            .SetMaxBatchesSentBeforeFlood(2)
                            .SetMaxCallsSentBeforeFlood(5)
                            .SetMaxCallsQueuedBeforeFlood(3)
                            .Build();
  TrackFloodControl flood(settings);
  const std::string calls(TrackFloodControl::kCallsSentMaxFloodControl);
  const std::string batches(TrackFloodControl::kBatchesSentMaxFloodControl);
  // As the service cuts: a batch the batches-sent window lets leave meets the calls-sent window.
  // True when the batch was dropped whole.
  const auto cut = [&flood](TrackFloodControl::Jobs& jobs) {
    if (flood.CutBatch(jobs)) return true;
    flood.CutCalls(jobs);
    return false;
  };

  auto first = Jobs(4, 1);  // the handler's cancel stays and does not count
  EXPECT_FALSE(cut(first));
  EXPECT_EQ(Verdicts(first), (std::vector<std::string>{"handler", "-", "-", "-"}));
  auto second = Jobs(4);  // two of five calls left in the window: the two oldest go
  EXPECT_FALSE(cut(second));
  EXPECT_EQ(Verdicts(second), (std::vector<std::string>{"-", "-", calls, calls}));
  auto third = Jobs(2, 1);  // the third batch in the window: all of it stays
  EXPECT_TRUE(cut(third));
  EXPECT_EQ(Verdicts(third), (std::vector<std::string>{"handler", batches}));

  EXPECT_FALSE(flood.RefusesQueued());
  EXPECT_FALSE(flood.RefusesQueued());
  EXPECT_FALSE(flood.RefusesQueued());
  EXPECT_TRUE(flood.RefusesQueued());
  // The window forgets what is older than the flood time.
  core::TimeUtil::SetOverrideDateTimeUtc(core::TimeUtil::CurrentDateTime() + settings->FloodTime() +
                                         std::chrono::seconds(1));
  EXPECT_FALSE(flood.RefusesQueued());
  auto later = Jobs(3);
  EXPECT_FALSE(cut(later));
  EXPECT_EQ(Verdicts(later), (std::vector<std::string>{"-", "-", "-"}));
}

}  // namespace
}  // namespace kavrik::kit::track
