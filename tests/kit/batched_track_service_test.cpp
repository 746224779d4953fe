/*
 * Exercises the batched track service end to end: calls are logged, numbered, written to disk,
 * queued by priority and sent to a collector whose request bodies are then parsed. The shared
 * fixture supplies the moving clock, the heartbeat, the storage folder and the lists of flush,
 * drop and load events that the tests read. Settings, factories and server replies have to be in
 * place before MakeService() where a test depends on them from the start. Most checks follow the
 * same path: log, flush, then compare the records, the drop causes and what is left on disk.
 */
#include "kit/track/batched_track_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/kit/track_test_support.h"

namespace kavrik::kit::track {
namespace {

using testing::BatchedTrackTest;
using testing::Guid;
using testing::RecordsOf;
using testing::Reply;
using testing::SentRecord;

using Groups = std::vector<std::pair<std::string, std::vector<std::int64_t>>>;

// The (uuid, indexes) groups of a body, in order.
Groups GroupsOf(const std::vector<SentRecord>& records) {
  Groups groups;
  for (const auto& r : records) {
    // A new group opens whenever the uuid changes from one record to the next. A uuid that came
    // back after another would therefore form a second group, so the comparison also catches
    // interleaved record batches.
    if (groups.empty() || groups.back().first != r.uuid) groups.push_back({r.uuid, {}});
    groups.back().second.push_back(r.index);
  }
  return groups;
}

// The upper end is excluded: Range(0, 3) gives 0, 1, 2, and equal ends give an empty list.
std::vector<std::int64_t> Range(std::int64_t from, std::int64_t to) {
  std::vector<std::int64_t> out;
  for (auto i = from; i < to; ++i) out.push_back(i);
  return out;
}

class BatchedTrackServiceTest : public BatchedTrackTest {};

// Builds count calls that fail their own check, as a factory of another identity scheme might.
class RefusingFactory final : public JsonTrackCallFactory {
 public:
  // Ignores its arguments, so even a well-formed count call comes out as one that fails its check.
  // The other create methods are inherited unchanged.
  TrackCallPtr CreateCountTrack(const OptString&, OptLong, const TaxonomyPtr&, const OptString&, OptBool,
                                OptDouble, OptTime, const OptString&) override {
    return std::make_shared<JsonTrackCall>(nullptr, "count", TrackCallTag::None);
  }
};

// Inherits the constructors and swaps just the factory, so the batched service on top gets its
// count calls from RefusingFactory.
class RefusingRawService final : public TrackServiceJson {
 public:
  using TrackServiceJson::TrackServiceJson;
  std::shared_ptr<TrackCallFactoryBase> GetTrackCallFactory() override { return factory; }
  std::shared_ptr<RefusingFactory> factory = std::make_shared<RefusingFactory>();
};

TEST_F(BatchedTrackServiceTest, RecordBatchesAndQueuesFollowPriority) {
  SignIn();
  MakeService();
  for (int i = 0; i < 101; ++i) ASSERT_TRUE(Count("c").Result().IsSuccessful());
  // 51 payments plus the economy call and the event make 53 high-priority entries, split as 50 and
  // 3. The 101 counts plus "last" make 102 normal ones, split as 100 and 2.
  for (int i = 0; i < 51; ++i) ASSERT_TRUE(Payment().Result().IsSuccessful());
  ASSERT_TRUE(service_
                  ->LogEconomy(3, "chips", nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt)
                  .Result()
                  .IsSuccessful());
  ASSERT_TRUE(service_->LogEvent(std::make_shared<TrackEvent>("win", "1", "{\"pot\":5}", true))
                  .Result()
                  .IsSuccessful());
  ASSERT_TRUE(Count("last").Result().IsSuccessful());
  Flush(2);

  const auto bodies = Bodies();
  ASSERT_EQ(bodies.size(), 2u);
  const auto first = RecordsOf(bodies[0]);
  const auto second = RecordsOf(bodies[1]);
  // The two queues send independently, so either body may arrive first; the event type of the
  // first record tells them apart.
  const auto& normal = first.front().Text("vtrackEvent") == "count" ? first : second;
  const auto& high = first.front().Text("vtrackEvent") == "count" ? second : first;
  // The 101st normal entry opens a record batch at index 0, the 51st high one too.
  EXPECT_EQ(GroupsOf(normal), (Groups{{Guid(1), Range(0, 100)}, {Guid(2), {0, 1}}}));
  EXPECT_EQ(GroupsOf(high), (Groups{{Guid(3), Range(0, 50)}, {Guid(4), {0, 1, 2}}}));
  // Position 50 is the 51st payment, which opens the second record batch; the economy call and the
  // event follow it in the order they were logged.
  EXPECT_EQ(high[50].Text("vtrackEvent"), "payment");
  EXPECT_EQ(high[51].Text("vtrackEvent"), "economy");
  EXPECT_EQ(high[52].Text("vtrackEvent"), "win.1");
  EXPECT_EQ(normal.back().Text("counter"), "last");
  for (const auto* records : {&normal, &high}) {
    for (const auto& r : *records) {
      EXPECT_EQ(r.Text("playerId"), "123");
      EXPECT_EQ(r.Text("appLoadId"), "99");
    }
  }
  // Counts successful flushes with either value of the second field, since the total of two is
  // what matters here.
  EXPECT_EQ(std::count(flushes_.begin(), flushes_.end(), OnBatchFlushEventArgs{true, true}) +
                std::count(flushes_.begin(), flushes_.end(), OnBatchFlushEventArgs{true, false}),
            2);
  EXPECT_TRUE(testing::StoredLines(folder_.Path()).empty()) << "acknowledged entries leave the disk";
}

TEST_F(BatchedTrackServiceTest, CallsFromManyThreadsGetDistinctConsecutiveRecordNumbers) {
  SignIn();
  // A batch size above 1000 lets all the calls leave in one request, so a single body can be
  // checked for gaps and repeats.
  settings_->NormalPrioritySettings()->SetMaxBatchSize(2000);
  MakeService();
  std::vector<std::thread> threads;
  threads.reserve(4);

  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t] {
      // Only what the service sends is checked here, not each call's task.
      for (int i = 0; i < 250; ++i) (void)Count("t" + std::to_string(t) + "-" + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();
  // Writing to disk happens apart from the logging calls, so the stored lines are counted after
  // the pending writes have finished.
  WaitForDisk();
  EXPECT_EQ(testing::StoredLines(folder_.Path()).size(), 1000u);
  Flush();
  ASSERT_EQ(Bodies().size(), 1u);
  const auto records = RecordsOf(Bodies()[0]);
  ASSERT_EQ(records.size(), 1000u);
  // Sets hide repeats, so the checks work together: 1000 distinct counters over 10 uuids, each
  // holding the full range 0 to 99, leave no room for a number used twice or skipped.
  std::map<std::string, std::set<std::int64_t>> indexes;
  std::set<std::string> counters;
  for (const auto& r : records) {
    indexes[r.uuid].insert(r.index);
    counters.insert(r.Text("counter"));
  }
  EXPECT_EQ(counters.size(), 1000u);
  ASSERT_EQ(indexes.size(), 10u);
  const auto all = Range(0, 100);
  const std::set<std::int64_t> full(all.begin(), all.end());
  for (const auto& [uuid, seen] : indexes) EXPECT_EQ(seen, full) << uuid;
}

TEST_F(BatchedTrackServiceTest, ASingleCallTravelsAsOneRecord) {
  SignIn();
  MakeService(false);
  ASSERT_TRUE(Count("spin").Result().IsSuccessful());
  Flush();
  ASSERT_EQ(Bodies().size(), 1u);
  // Compares the text itself, so member order matters as well as content. Even one entry is
  // wrapped in a batches array with its own uuid and index 0, and the player and load ids appear
  // both in the record and at the top level.
  EXPECT_EQ(Bodies()[0],
            R"({"batches":[{"batchUuid":")" + Guid(1) +
                R"(","records":[{"counter":"spin","clientDeviceTs":1767225600,"value":1,"appLoadId":"99",)"
                R"("playerId":"123","vtrackEvent":"count","index":0}]}],"overrideSnid":"18",)"
                R"("playerId":"123","clientId":"13","appLoadId":"99"})");
}

TEST_F(BatchedTrackServiceTest, WithoutNetworkOrAuthorizationNothingLeavesAndNoRetryIsUsed) {
  struct Case {
    // Each case supplies a way to stop sending and a way to allow it again; what happens in
    // between must be the same for both.
    const char* name;
    std::function<void(BatchedTrackServiceTest&)> block;
    std::function<void(BatchedTrackServiceTest&)> unblock;
  };
  const Case cases[] = {
      {"offline", [](auto& t) { t.netStatus_->SetIsOnline(false); },
       [](auto& t) { t.netStatus_->SetIsOnline(true); }},
      {"no authorization", [](auto& t) { t.client_->SetSession(nullptr); }, [](auto& t) { t.SignIn(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn();
    MakeService();
    c.block(*this);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Count("c" + std::to_string(i)).Result().IsSuccessful());
    // More attempts than the retry limit: none counts.
    for (int attempt = 0; attempt < 7; ++attempt) Flush();
    // Every blocked attempt still raises a flush event, marked as unsuccessful, although no
    // request goes out and nothing is dropped.
    EXPECT_EQ(flushes_.size(), 7u);
    for (const auto& flush : flushes_) EXPECT_FALSE(flush.Success);
    EXPECT_TRUE(Bodies().empty());
    EXPECT_TRUE(dropped_.empty());
    const std::string folder = folder_ / "trackCallsNormal/trackCalls/";
    // The three entries stay in the first storage file. A second file would show that a batch had
    // been begun in storage.
    EXPECT_EQ(testing::FileLines(folder + "TrackCalls0.txt").size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(folder + "TrackCalls1.txt")) << "the storage saw no batch begin";
    c.unblock(*this);
    Flush();
    ASSERT_EQ(Bodies().size(), 1u);
    // The uuid and the indexes are those given when the calls were logged; seven blocked attempts
    // have not renumbered them.
    EXPECT_EQ(GroupsOf(RecordsOf(Bodies()[0])), (Groups{{Guid(1), {0, 1, 2}}}));
    EXPECT_TRUE(flushes_.back().Success);
    // Leaves nothing of this case behind: the service is dropped before the recorded requests and
    // flushes are cleared, and a new guid counter makes the next case start at Guid(1) again.
    DropService();
    server_->ClearRequests();
    flushes_.clear();
    guids_ = std::make_shared<testing::CountedGuids>();
  }
}

TEST_F(BatchedTrackServiceTest, RetryableFailuresRequeueUntilTheLimitThenTheEntriesLeaveTheDisk) {
  SignIn();
  server_->SetHandler([](const tests::RecordedRequest&) { return Reply(503, "busy"); });
  MakeService();
  ASSERT_TRUE(Count("a").Result().IsSuccessful());
  ASSERT_TRUE(Count("b").Result().IsSuccessful());
  // Attempts 1 to 5 put the two entries back and keep them on disk. The sixth failure, after the
  // first send and five retries, drops them, which explains the six bodies below.
  for (int attempt = 1; attempt <= 5; ++attempt) {
    Flush();
    EXPECT_TRUE(dropped_.empty()) << "attempt " << attempt;
    EXPECT_EQ(testing::StoredLines(folder_.Path()).size(), 2u) << "attempt " << attempt;
  }
  Flush();
  ASSERT_EQ(dropped_.size(), 2u);
  for (const auto& drop : dropped_) EXPECT_EQ(drop.Cause(), TrackCallDroppedCause::MaxRetriesReached);
  EXPECT_EQ(Bodies().size(), 6u);
  // A retry repeats the same uuid and indexes, so a resent record keeps its identity.
  for (const auto& body : Bodies()) EXPECT_EQ(GroupsOf(RecordsOf(body)), (Groups{{Guid(1), {0, 1}}}));
  for (const auto& flush : flushes_) EXPECT_FALSE(flush.Success);
  EXPECT_TRUE(testing::StoredLines(folder_.Path()).empty());

  // Starts a new service on the same folder to prove that the dropped entries are gone from
  // storage and not just from memory.
  DropService();
  MakeService();
  EXPECT_TRUE(loaded_.empty()) << "entries dropped after their last retry do not come back";
}

TEST_F(BatchedTrackServiceTest, ARefusedBatchIsFinalReportedAsFailedAndLeavesTheDisk) {
  SignIn();
  server_->SetHandler([](const tests::RecordedRequest&) { return Reply(400, "bad"); });
  MakeService();
  std::size_t afterSent = 0;
  // The after-sent event reports both entries even though the collector refuses them; the refusal
  // shows in the flush and drop events instead.
  service_->OnAfterSent().Subscribe([&](const BatchedTrackServiceBase&, const TrackBatchEventArgs& e) {
    afterSent += e.TrackCalls().size();
  });
  ASSERT_TRUE(Count("a").Result().IsSuccessful());
  ASSERT_TRUE(Count("b").Result().IsSuccessful());
  Flush();
  EXPECT_EQ(afterSent, 2u);
  ASSERT_EQ(flushes_.size(), 1u);
  EXPECT_FALSE(flushes_[0].Success);
  ASSERT_EQ(dropped_.size(), 2u);
  for (const auto& drop : dropped_) {
    // Unlike the retry limit, a 400 is reported as a cancellation, with the service's own constant
    // as the reason.
    EXPECT_EQ(drop.Cause(), TrackCallDroppedCause::Canceled);
    EXPECT_EQ(drop.CancelReason(), std::string(BatchedTrackService::kNonRetryableFailure));
  }
  // Gives the service another chance to send, with no request expected; the body count stays at 1.
  Flush(0);
  EXPECT_EQ(Bodies().size(), 1u) << "not sent again";
  EXPECT_TRUE(testing::StoredLines(folder_.Path()).empty());
}

TEST_F(BatchedTrackServiceTest, FloodWindowsRefuseCutAndSwitchOff) {
  // configure runs on fresh settings before the service is made, and run then logs and checks with
  // that service in place.
  struct Case {
    const char* name;
    std::function<void(BatchedTrackSettings&)> configure;
    std::function<void(BatchedTrackServiceTest&)> run;
  };
  const Case cases[] = {
      {"calls queued: the 50001st add within the window is refused",
       [](BatchedTrackSettings& s) { s.NormalPrioritySettings()->SetMaxQueuedJobs(60000); },
       [](BatchedTrackServiceTest& t) {
         // Only what the service sends is checked here, not each call's task.
         for (int i = 0; i < 50001; ++i) (void)t.Count("c");
         // The first 50000 calls pass and the last one is refused. The queue limit was raised to
         // 60000 beforehand so that its capacity is not what stops the call.
         ASSERT_EQ(t.dropped_.size(), 1u);
         EXPECT_EQ(t.dropped_[0].Cause(), TrackCallDroppedCause::CallsQueuedMaxFloodControl);
         EXPECT_EQ(t.dropped_[0].CancelReason(), std::nullopt);
         // After 59 s the earlier calls still fill the window, so the next call is dropped as
         // well. Two seconds more, 61 in total, and they have expired, so the drop count stays at
         // 2.
         t.Advance(std::chrono::seconds(59));
         (void)t.Count("still refused");
         EXPECT_EQ(t.dropped_.size(), 2u);
         t.Advance(std::chrono::seconds(2));
         (void)t.Count("accepted again");
         EXPECT_EQ(t.dropped_.size(), 2u) << "the oldest items have expired";
       }},
      {"calls sent: a batch of 1000 with room for 400",
       [](BatchedTrackSettings& s) { s.SetMaxCallsSentBeforeFlood(400); },
       [](BatchedTrackServiceTest& t) {
         // Only what the service sends is checked here, not each call's task.
         for (int i = 0; i < 1000; ++i) (void)t.Count("c" + std::to_string(i));
         t.Flush();
         ASSERT_EQ(t.Bodies().size(), 1u);
         const auto records = RecordsOf(t.Bodies()[0]);
         // The batch is cut from its tail: c0 to c399 leave in order, and the remaining 1000 - 400
         // = 600 are dropped.
         ASSERT_EQ(records.size(), 400u);
         EXPECT_EQ(records.front().Text("counter"), "c0");
         EXPECT_EQ(records.back().Text("counter"), "c399");
         ASSERT_EQ(t.dropped_.size(), 600u);
         EXPECT_EQ(t.dropped_.front().Cause(), TrackCallDroppedCause::CallsSentMaxFloodControl);
         EXPECT_EQ(t.dropped_.front().CancelReason(), std::nullopt);
       }},
      {"batches sent: the 101st batch is dropped whole", [](BatchedTrackSettings&) {},
       [](BatchedTrackServiceTest& t) {
         // Sent at once, so that the clock stays inside the window.
         for (std::size_t batch = 1; batch <= 100; ++batch) {
           // Only what the service sends is checked here, not each call's task.
           (void)t.Count("c");
           t.service_->SendImmediately();
           // Waiting for each flush before logging the next call keeps the batches apart, so
           // exactly 100 of them have been sent when the loop ends.
           ASSERT_TRUE(t.RunUntil([&] { return t.flushes_.size() == batch; }));
         }
         (void)t.Count("x");
         (void)t.Count("y");
         t.service_->SendImmediately();
         // Nothing is waited for here: the drops must already have been raised when
         // SendImmediately() returns, and both entries of the 101st batch are lost together.
         EXPECT_EQ(t.Bodies().size(), 100u);
         ASSERT_EQ(t.dropped_.size(), 2u);
         for (const auto& drop : t.dropped_)
           EXPECT_EQ(drop.Cause(), TrackCallDroppedCause::BatchesSentMaxFloodControl);
       }},
      {"a flood time of 0 switches every window off",
       [](BatchedTrackSettings& s) {
         // The limits that follow are small enough for five calls in one batch to exceed the two
         // call windows, so a clean pass depends on the zero flood time.
         s.SetFloodTime(core::TimeSpan::zero());
         s.SetMaxCallsQueuedBeforeFlood(2);
         s.SetMaxCallsSentBeforeFlood(1);
         s.SetMaxBatchesSentBeforeFlood(1);
       },
       [](BatchedTrackServiceTest& t) {
         // Only what the service sends is checked here, not each call's task.
         for (int i = 0; i < 5; ++i) (void)t.Count("c");
         t.Flush();
         EXPECT_TRUE(t.dropped_.empty());
         EXPECT_EQ(RecordsOf(t.Bodies().at(0)).size(), 5u);
       }},
      {"a limit of 0 switches that window off",
       [](BatchedTrackSettings& s) {
         s.SetMaxCallsQueuedBeforeFlood(0);
         s.SetMaxCallsSentBeforeFlood(0);
       },
       [](BatchedTrackServiceTest& t) {
         // With zero read as "no room", the first call would already be dropped; instead all five
         // arrive.
         for (int i = 0; i < 5; ++i) (void)t.Count("c");
         t.Flush();
         EXPECT_TRUE(t.dropped_.empty());
         EXPECT_EQ(RecordsOf(t.Bodies().at(0)).size(), 5u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn();
    // The cases change the settings object in place, so each starts from new defaults; otherwise a
    // limit from one case would carry over into the next.
    settings_ = BatchedTrackSettings::DefaultBuilder().Build();
    c.configure(*settings_);
    MakeService(false);
    c.run(*this);
    // Dropping the service first keeps it from adding to the lists while they are being cleared.
    DropService();
    server_->ClearRequests();
    dropped_.clear();
    flushes_.clear();
  }
}

TEST_F(BatchedTrackServiceTest, BeforeSendHandlersCancelSingleEntries) {
  SignIn();
  MakeService(false);
  service_->OnBeforeSend().Subscribe(
      [](const BatchedTrackServiceBase&, const CancelableTrackBatchEventArgs& e) {
        ASSERT_EQ(e.TrackCalls().size(), 3u);
        // The event arrives as const, yet its entries can be changed: a handler cancels single
        // calls and leaves the rest of the batch to be sent.
        e.TrackCalls()[0].SetIsCanceled(true);
        e.TrackCalls()[0].SetCancelReason("mine");
        e.TrackCalls()[1].SetIsCanceled(true);
        // A reason equal to this constant is turned into the matching flood-control cause, and the
        // reason itself is then reported as empty. Other text, such as "mine" above, stays with
        // the Canceled cause.
        e.TrackCalls()[1].SetCancelReason(std::string(BatchedTrackService::kCallsSentMaxFloodControl));
      });
  // Only what the service sends is checked here, not each call's task.
  for (const char* name : {"a", "b", "c"}) (void)Count(name);
  Flush();
  ASSERT_EQ(dropped_.size(), 2u);
  EXPECT_EQ(dropped_[0].Cause(), TrackCallDroppedCause::Canceled);
  EXPECT_EQ(dropped_[0].CancelReason(), "mine");
  EXPECT_EQ(dropped_[1].Cause(), TrackCallDroppedCause::CallsSentMaxFloodControl);
  EXPECT_EQ(dropped_[1].CancelReason(), std::nullopt);
  // Of three calls two were cancelled, so one record, "c", is sent.
  ASSERT_EQ(RecordsOf(Bodies().at(0)).size(), 1u);
  EXPECT_EQ(RecordsOf(Bodies()[0])[0].Text("counter"), "c");
}

TEST_F(BatchedTrackServiceTest, ABatchOverTheBatchesSentWindowIsDroppedWholeWhateverHandlersCancelled) {
  struct Case {
    const char* name;
    std::int32_t maxBatches;
    bool over;
  };
  // One batch has left before the one under test, so a limit of 2 still lets it leave.
  const Case cases[] = {{"within the window", 2, false}, {"over the window", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn();
    settings_ = BatchedTrackSettings::DefaultBuilder().Build();
    settings_->SetMaxBatchesSentBeforeFlood(c.maxBatches);
    MakeService(false);
    // Only what the service sends is checked here, not each call's task.
    (void)Count("first");
    // Uses up one place in the batches window. The handler is subscribed after this, so it sees
    // just the batch of three.
    Flush();
    TrackCallPtr cancelled;
    service_->OnBeforeSend().Subscribe(
        [&cancelled](const BatchedTrackServiceBase&, const CancelableTrackBatchEventArgs& e) {
          ASSERT_EQ(e.TrackCalls().size(), 3u);
          e.TrackCalls()[1].SetIsCanceled(true);
          e.TrackCalls()[1].SetCancelReason("mine");
          // Keeps the cancelled call so that the drop event can be matched to that very object and
          // not merely to its reason.
          cancelled = e.TrackCalls()[1].Job();
        });
    for (const char* name : {"a", "b", "c"}) (void)Count(name);
    service_->SendImmediately();
    // The two cases end differently: within the window there is a second flush, over it there are
    // three drops. Accepting either lets one wait serve both.
    ASSERT_TRUE(RunUntil([&] { return flushes_.size() == 2 || dropped_.size() == 3; })) << AllLogs();
    ASSERT_NE(cancelled, nullptr) << "the handler saw the batch";
    if (c.over) {
      // The window outranks the handler: the call cancelled with "mine" is reported with the flood
      // cause and no reason, just like its two neighbours.
      ASSERT_EQ(dropped_.size(), 3u);
      for (const auto& drop : dropped_) {
        EXPECT_EQ(drop.Cause(), TrackCallDroppedCause::BatchesSentMaxFloodControl);
        EXPECT_EQ(drop.CancelReason(), std::nullopt);
      }
      ASSERT_EQ(Bodies().size(), 1u) << "only the first batch reached the collector";
      ASSERT_EQ(RecordsOf(Bodies()[0]).size(), 1u);
      EXPECT_EQ(RecordsOf(Bodies()[0])[0].Text("counter"), "first");
    } else {
      // Here the handler's decision stands: "b" is the single drop, and "a" and "c" leave in a
      // second request.
      ASSERT_EQ(dropped_.size(), 1u);
      EXPECT_EQ(dropped_[0].DroppedCall(), cancelled);
      EXPECT_EQ(dropped_[0].Cause(), TrackCallDroppedCause::Canceled);
      EXPECT_EQ(dropped_[0].CancelReason(), "mine");
      ASSERT_EQ(Bodies().size(), 2u);
      const auto records = RecordsOf(Bodies()[1]);
      ASSERT_EQ(records.size(), 2u);
      EXPECT_EQ(records[0].Text("counter"), "a");
      EXPECT_EQ(records[1].Text("counter"), "c");
    }
    DropService();
    server_->ClearRequests();
    dropped_.clear();
    flushes_.clear();
  }
}

TEST_F(BatchedTrackServiceTest, InvalidInputIsRefusedWithoutQueueing) {
  SignIn();
  MakeService(false);
  // A count call without a counter fails its checks.
  const auto refused =
      service_
          ->LogCount(std::nullopt, 4, nullptr, "attr", std::nullopt, std::nullopt, std::nullopt, std::nullopt)
          .Result();
  // The refusal comes back in the result, with the same message a failed precondition gives, and
  // the call is not queued.
  ASSERT_FALSE(refused.IsSuccessful());
  EXPECT_EQ(refused.ErrorInfo()->Message(), "Precondition failed");
  const auto multi = service_->LogMulti(std::vector<TrackCallPtr>{
      raw_->GetTrackCallFactory()->CreateCountTrack("a", 1, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt, std::nullopt),
      nullptr,
      raw_->GetTrackCallFactory()->CreateCountTrack("b", 1, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt, std::nullopt)});
  // A null in the middle fails its own position and does not stop the calls around it.
  EXPECT_EQ(multi.Result().CallResults(), (std::vector<bool>{true, false, true}));
  // An event with an empty name is treated differently from a bad count: the result is a success,
  // but the problem is logged and no record is made.
  EXPECT_TRUE(service_->LogEvent(std::make_shared<TrackEvent>("", "1", "{}", false)).Result().IsSuccessful());
  EXPECT_EQ(CountLogs("Track name is null or empty"), 1u);
  EXPECT_FALSE(service_->LogBatch(std::nullopt).Result().IsSuccessful());
  Flush();
  // The two records are "a" and "b" from the multi call; none of the refused inputs left anything
  // in the queue.
  EXPECT_EQ(RecordsOf(Bodies().at(0)).size(), 2u);
}

TEST_F(BatchedTrackServiceTest, ABadCallIsLoggedWithItsArgumentsOnlyWhenAskedFor) {
  SignIn();
  // The raw service has to be replaced before MakeService(), which builds the batched service on
  // top of it.
  raw_ = std::make_shared<RefusingRawService>(
      client_, ids_, hooks_, std::make_shared<kit::testing::FakeDevice>(), nullptr, nullptr, guids_);
  MakeService(false);
  // The arguments are valid, so the failure comes from the factory's call and not from a missing
  // counter.
  const auto count = [&] {
    return service_
        ->LogCount("spin", 4, nullptr, "attr", std::nullopt, std::nullopt, std::nullopt, std::nullopt)
        .Result();
  };
  const std::string text = "Bad TrackCall in BatchedTrackService.LogCount:value=4,attribute=attr";
  EXPECT_EQ(count().ErrorInfo()->Message(), "Precondition failed");
  EXPECT_EQ(CountLogs(text), 0u) << "off by default";
  // Changing the settings object reaches the service that is already running, so the next bad call
  // is logged without a restart. The result handed to the caller is the same either way.
  settings_->SetLogInvalidTrackCalls(true);
  EXPECT_EQ(count().ErrorInfo()->Message(), "Precondition failed");
  EXPECT_EQ(CountLogs(text), 1u) << AllLogs();
}

TEST_F(BatchedTrackServiceTest, DisposedServiceRefusesAndAnInFlightSendEndsQuietly) {
  SignIn();
  // The reply is held back for 300 ms, which leaves time to dispose of the service while its
  // request is still under way.
  server_->SetHandler([](const tests::RecordedRequest&) {
    return Reply(200, R"({"batches":1})", std::chrono::milliseconds(300));
  });
  MakeService();
  // Only what the service sends is checked here, not each call's task.
  (void)Count("a");
  Advance(std::chrono::seconds(6));
  heartBeat_->Pump();
  // Disposing before the request has reached the server would test a send that had not started.
  ASSERT_TRUE(RunUntil([&] { return !server_->Requests().empty(); }));
  service_->Dispose();
  // When the late reply arrives, ending the batch and raising the flush event are both skipped
  // with a log line, so flushes_ stays empty although the collector answered 200.
  EXPECT_TRUE(RunUntil([&] {
    return CountLogs("Attempting to end batch but trackStorage has already been disposed.") == 1;
  })) << AllLogs();
  EXPECT_TRUE(RunUntil([&] {
    return CountLogs("Attempting to raise event on batch flush but service has already been disposed.") == 1;
  }));
  EXPECT_TRUE(flushes_.empty());
  const auto count = Count("b").Result();
  ASSERT_FALSE(count.IsSuccessful());
  EXPECT_EQ(count.ErrorInfo()->Message(), "BatchedTrackService is disposed");
  // Even an empty list is refused after disposal. The message differs from that of the single call
  // by the word "is".
  const auto events = service_->LogEvents(std::vector<TrackEventPtr>{}).Result();
  ASSERT_FALSE(events.IsSuccessful());
  EXPECT_EQ(events.ErrorInfo()->Message(), "BatchedTrackService disposed");
  EXPECT_EQ(service_->CurrentPlayerId(), std::nullopt);
}

TEST_F(BatchedTrackServiceTest, EntriesBehindAnAcknowledgedBatchSurviveARestart) {
  SignIn();
  // With 1500 calls and a batch size of 1000, one batch is sent and 500 entries are left waiting.
  settings_->NormalPrioritySettings()->SetMaxBatchSize(1000);
  MakeService();
  // Only what the service sends is checked here, not each call's task.
  for (int i = 0; i < 1500; ++i) (void)Count("c" + std::to_string(i));
  WaitForDisk();
  heartBeat_->Pump();  // 1000 wait: the batch leaves at once
  ASSERT_TRUE(RunUntil([&] { return flushes_.size() == 1; }));
  // The acknowledged entries are removed from disk after the flush event, so the count of 500 is
  // taken once that work is finished.
  WaitForDisk();
  EXPECT_EQ(testing::StoredLines(folder_.Path()).size(), 500u);

  // The new service finds just the unsent entries in the folder and queues them again.
  DropService();
  MakeService();
  EXPECT_EQ(loaded_.size(), 500u);
  Flush();
  const auto records = RecordsOf(Bodies().back());
  ASSERT_EQ(records.size(), 500u);
  EXPECT_EQ(records.front().Text("counter"), "c1000");
  // The first 1000 calls used ten uuids of 100 records each, so c1000 was the first record of the
  // eleventh. It comes back with that uuid and index 0 and is not numbered anew.
  EXPECT_EQ(records.front().uuid, Guid(11));
  EXPECT_EQ(records.front().index, 0);
  EXPECT_EQ(testing::RecordPlayerIds(Bodies().back()), records.size()) << "one per record";
}

TEST_F(BatchedTrackServiceTest, AnEntryFoundTwiceAtStartIsQueuedOnceWithItsIdentity) {
  SignIn();
  MakeService();
  // Only what the service sends is checked here, not each call's task.
  (void)Count("once");
  WaitForDisk();
  DropService();
  const std::string folder = folder_ / "trackCallsNormal/trackCalls/";
  // A kill between writing a file again and deleting the old one leaves both.
  std::filesystem::copy_file(folder + "TrackCalls0.txt", folder + "TrackCalls1.txt");
  MakeService();
  // The load event reports the entry once, so the duplicate is removed while loading and not later
  // when sending.
  EXPECT_EQ(loaded_.size(), 1u);
  Flush();
  ASSERT_EQ(Bodies().size(), 1u);
  const auto records = RecordsOf(Bodies()[0]);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].uuid, Guid(1));
  EXPECT_EQ(records[0].index, 0);
  EXPECT_EQ(testing::RecordPlayerIds(Bodies()[0]), 1u);
}

// Message calls wait for a signed-in client, then go out from the session's player.
TEST_F(BatchedTrackServiceTest, MessageCallsWaitForTheSignedInClientAndLeaveFromItsPlayer) {
  // There is deliberately no SignIn() yet: the service can be made without a session, and message
  // calls logged now have to wait.
  MakeService();
  const auto message = service_->LogMessage(
      std::vector<Vid>{Vid(9)}, "push", "sk-message", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
      std::nullopt, std::nullopt, std::nullopt, nullptr, std::nullopt, std::nullopt, std::nullopt, "sent");
  const auto click = service_->LogMessageClick(
      "sk-click", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
      std::nullopt, std::nullopt, std::nullopt, nullptr, std::nullopt, std::nullopt, std::nullopt,
      std::nullopt, std::nullopt, std::nullopt);
  // The predicate never holds and the timeout is zero, so this returns without waiting for the
  // tasks, which must still be open.
  RunUntil([] { return false; }, std::chrono::seconds(0));
  EXPECT_FALSE(message.IsCompleted()) << "the client is not ready before the sign-in";
  EXPECT_FALSE(click.IsCompleted());

  SignIn(123);
  // Signing in lets both calls finish without being logged again.
  ASSERT_TRUE(RunUntil([&] { return message.IsCompleted() && click.IsCompleted(); }));
  EXPECT_TRUE(message.Result().IsSuccessful());
  EXPECT_TRUE(click.Result().IsSuccessful());
  SendBehindMarker();
  const auto sentMessage = RecordsWith("sendKey", "sk-message");
  const auto sentClick = RecordsWith("sendKey", "sk-click");
  ASSERT_EQ(sentMessage.size(), 1u) << DumpRecords();
  ASSERT_EQ(sentClick.size(), 1u) << DumpRecords();
  // The sender is the player of the session that began after the call was made, so it is filled in
  // late and not at logging time.
  EXPECT_EQ(sentMessage[0].Member("fromPlayerId"), "123") << DumpRecords();
}

// Paused batchers keep what is logged, through the interval, until they are resumed.
TEST_F(BatchedTrackServiceTest, PausedBatchersHoldTheirQueuesUntilResumed) {
  SignIn();
  MakeService();
  service_->PauseBatchers();
  // Logging still succeeds while paused; the pause affects sending, not accepting.
  ASSERT_TRUE(Count("held").Result().IsSuccessful());
  const std::size_t before = flushes_.size();
  Advance(std::chrono::seconds(6));
  heartBeat_->Pump();
  // Waits up to a second for a flush that must not come, so that a late send would be noticed and
  // not missed by checking too early.
  RunUntil([&] { return flushes_.size() > before; }, std::chrono::seconds(1));
  EXPECT_EQ(flushes_.size(), before) << "a paused queue sends nothing";
  EXPECT_TRUE(RecordsWith("counter", "held").empty());

  // The held entry leaves exactly once after the resume, so the pause has neither lost nor doubled
  // it.
  service_->ResumeBatchers();
  Flush();
  EXPECT_EQ(RecordsWith("counter", "held").size(), 1u) << DumpRecords();
}

}  // namespace
}  // namespace kavrik::kit::track
