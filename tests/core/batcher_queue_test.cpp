// Batcher: batch size and interval against a test clock, retry verdicts, drops and their causes,
// and the mended failure paths (a throwing handler or sender keeps its jobs).
#include "core/storage/batcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/threading/heart_beat.h"
#include "core/threading/single_thread_dispatcher.h"
#include "tests/core/log_capture.h"

namespace kavrik::core {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Batch = std::vector<int>;

class BatcherTest : public testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    TimeUtil::SetOverrideDateTimeUtc(now_);
  }
  void TearDown() override {
    TimeUtil::ClearOverrideDateTimeUtc();
    LogCaptureTest::TearDown();
  }

  // A batcher whose sender records each batch and keeps its completion for the test.
  std::unique_ptr<Batcher<int>> Make(std::shared_ptr<BatcherSettings> settings = nullptr) {
    return std::make_unique<Batcher<int>>(
        heartBeat_,
        Batcher<int>::RunJobRetryTypeDelegate(
            [this](const Batch& jobs, std::function<void(BatchRetryType)> done) {
              sent_.push_back(jobs);
              pending_.push_back(std::move(done));
            }),
        std::move(settings));
  }
  void Advance(std::chrono::milliseconds by) {
    now_ += std::chrono::duration_cast<TimeSpan>(by);
    TimeUtil::SetOverrideDateTimeUtc(now_);
  }
  void Tick() { heartBeat_->Pump(); }
  static std::vector<int> Range(int from, int count) {
    std::vector<int> jobs(static_cast<std::size_t>(count));
    std::iota(jobs.begin(), jobs.end(), from);
    return jobs;
  }
  void CompleteAll(BatchRetryType verdict) {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& done : pending) done(verdict);
  }
  std::vector<std::pair<int, JobDroppedCause>> RecordDrops(Batcher<int>& batcher) {
    batcher.OnJobDropped().Subscribe([this](const Batcher<int>&, const JobDroppedEventArgs<int>& e) {
      drops_.emplace_back(e.Job, e.Cause);
      if (e.CancelReason) reasons_.push_back(*e.CancelReason);
    });
    return {};
  }

  DateTime now_ = MakeDateTime(2026, 1, 1);
  std::shared_ptr<threading::ManualHeartBeat> heartBeat_ = std::make_shared<threading::ManualHeartBeat>();
  std::vector<Batch> sent_;
  std::vector<std::function<void(BatchRetryType)>> pending_;
  std::vector<std::pair<int, JobDroppedCause>> drops_;
  std::vector<std::string> reasons_;
};

TEST_F(BatcherTest, PartialBatchWaitsForTheIntervalAndAFullOneLeavesAtOnce) {
  auto batcher = Make();
  batcher->Add(Range(0, 1999));
  Tick();  // the first interval is measured from the smallest date and time
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].size(), 1999u);
  EXPECT_EQ(batcher->TimeOfLastBatch(), now_);

  batcher->Add(Range(0, 1999));
  Advance(std::chrono::milliseconds(4999));
  Tick();
  EXPECT_EQ(sent_.size(), 1u);
  Advance(std::chrono::milliseconds(1));
  Tick();
  EXPECT_EQ(sent_.size(), 2u);

  batcher->Add(Range(0, 2000));
  Tick();
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_EQ(sent_[2].size(), 2000u);
}

TEST_F(BatcherTest, PausedBatcherSendsOnlyWhenAskedAndANewBatchCanRestartTheInterval) {
  auto batcher = Make(std::make_shared<BatcherSettings>(100, 16, 100, 5.0f, 3, true));
  batcher->Pause();
  batcher->Add(1);
  Tick();
  EXPECT_TRUE(sent_.empty());
  batcher->SendBatchImmediately();
  EXPECT_EQ(sent_.size(), 1u) << "SendBatchImmediately ignores pausing";
  batcher->Resume();

  Advance(std::chrono::seconds(4));
  batcher->Add(2);  // an empty queue: the interval restarts now
  Advance(std::chrono::seconds(4));
  Tick();
  EXPECT_EQ(sent_.size(), 1u);
  Advance(std::chrono::seconds(1));
  Tick();
  EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(BatcherTest, LargeQueueLeavesAsSeveralBatchesInOnePassUpToTheConcurrencyLimit) {
  auto batcher = Make();
  batcher->Add(Range(0, 4500));
  Tick();
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_EQ(sent_[0].size(), 2000u);
  EXPECT_EQ(sent_[1].size(), 2000u);
  EXPECT_EQ(sent_[2].size(), 500u);
  EXPECT_EQ(sent_[2].back(), 4499);

  auto settings = std::make_shared<BatcherSettings>(100, 1, 2, 0.0f, 3, false);
  sent_.clear();
  pending_.clear();
  auto limited = Make(settings);
  limited->Add(Range(0, 5));
  Tick();
  EXPECT_EQ(sent_.size(), 1u) << "one batch may be out at once";
  EXPECT_EQ(limited->QueuedJobs(), 3);
  CompleteAll(BatchRetryType::None);
  Tick();
  EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(BatcherTest, FullQueueDropsTheOldestJob) {
  auto batcher = Make(std::make_shared<BatcherSettings>(3, 16, 100, 5.0f, 3, false));
  RecordDrops(*batcher);
  batcher->Add(Range(1, 4));
  EXPECT_THAT(drops_, ElementsAre(std::pair{1, JobDroppedCause::QueueSizeExceeded}));
  EXPECT_EQ(batcher->QueuedJobs(), 3);
  batcher->SendBatchImmediately();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_THAT(sent_[0], ElementsAre(2, 3, 4));
}

TEST_F(BatcherTest, ListenerThatCancelsEveryJobSendsNothingAndRestartsTheInterval) {
  auto batcher = Make();
  RecordDrops(*batcher);
  batcher->OnBeforeBatch().Subscribe([](const Batcher<int>&, const JobBatchEventArgs<int>& e) {
    for (auto& job : e.Jobs) {
      job.SetIsCanceled(true);
      job.SetCancelReason("no consent");
    }
  });
  batcher->Add(Range(7, 2));
  Tick();
  EXPECT_TRUE(sent_.empty());
  EXPECT_THAT(drops_,
              ElementsAre(std::pair{7, JobDroppedCause::Canceled}, std::pair{8, JobDroppedCause::Canceled}));
  EXPECT_THAT(reasons_, ElementsAre("no consent", "no consent"));
  EXPECT_EQ(batcher->TimeOfLastBatch(), now_);
}

// The pass a tick started goes on after a handler destroyed the batcher: its events must not hand
// the gone batcher to listeners.
TEST_F(BatcherTest, BatcherDestroyedByABatchListenerIsNotHandedToDropListeners) {
  auto batcher = Make();
  int senderReads = 0;
  batcher->OnJobDropped().Subscribe([&](const Batcher<int>& sender, const JobDroppedEventArgs<int>&) {
    senderReads += sender.QueuedJobs() + 1;
  });
  batcher->OnBeforeBatch().Subscribe([&](const Batcher<int>&, const JobBatchEventArgs<int>& e) {
    for (auto& job : e.Jobs) job.SetIsCanceled(true);
    batcher.reset();
  });
  batcher->Add(Range(1, 3));
  Tick();
  EXPECT_EQ(batcher, nullptr);
  EXPECT_EQ(senderReads, 0);
  EXPECT_TRUE(sent_.empty());
}

// A handler that destroys its batcher inside the call that raised it: the call ends on the
// batcher's state alone (under AddressSanitizer a read of the freed state would report), the
// handlers after the destroying one are not called, no event follows and nothing is sent.
TEST_F(BatcherTest, HandlerThatDestroysItsBatcherEndsTheRaiseAndTheCall) {
  struct Case {
    const char* name;
    bool byBatchListener;  // else by a drop handler
    bool cancels;          // the batch listener cancels the batch before destroying the batcher
    std::function<void(Batcher<int>&)> drive;
  };
  const std::vector<Case> cases = {
      {"Add(job) with the queue full", false, false, [](Batcher<int>& b) { b.Add(3); }},
      {"Add(range) with two overflowing jobs", false, false, [](Batcher<int>& b) { b.Add(Range(3, 2)); }},
      {"SendBatchImmediately, the batch cancelled", true, true,
       [](Batcher<int>& b) { b.SendBatchImmediately(); }},
      {"SendBatchImmediately, the batch kept", true, false,
       [](Batcher<int>& b) { b.SendBatchImmediately(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    // Two jobs fill the queue; one job a batch, so that a pass would go on to a second batch.
    auto batcher = Make(std::make_shared<BatcherSettings>(2, 16, 1, 5.0f, 3, false));
    batcher->Add(Range(1, 2));
    int destroying = 0;
    bool returned = false;
    int late = 0;
    const auto destroy = [&] {
      ++destroying;
      batcher.reset();
      returned = true;
    };
    if (c.byBatchListener) {
      batcher->OnBeforeBatch().Subscribe([&](const Batcher<int>&, const JobBatchEventArgs<int>& e) {
        for (auto& job : e.Jobs) job.SetIsCanceled(c.cancels);
        destroy();
      });
    } else {
      batcher->OnJobDropped().Subscribe(
          [&](const Batcher<int>&, const JobDroppedEventArgs<int>&) { destroy(); });
    }
    batcher->OnBeforeBatch().Subscribe(
        [&](const Batcher<int>&, const JobBatchEventArgs<int>&) { late += returned ? 1 : 0; });
    batcher->OnJobDropped().Subscribe(
        [&](const Batcher<int>&, const JobDroppedEventArgs<int>&) { late += returned ? 1 : 0; });

    c.drive(*batcher);
    EXPECT_EQ(batcher, nullptr);
    EXPECT_EQ(destroying, 1);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(sent_.empty());
  }
}

// A handler that disposes of its batcher ends the raise as one that destroys it does, on every call
// that raises: the handlers after it are not called, no drop follows (not even for the jobs it
// cancelled), nothing is sent, and the batcher reads empty.
TEST_F(BatcherTest, HandlerThatDisposesOfItsBatcherEndsTheRaiseAndTheCall) {
  enum class By { BatchListener, DropHandler };
  struct Case {
    const char* name;
    By by;
    bool cancels;      // the batch listener cancels the batch before disposing of the batcher
    bool oneBatchOut;  // a batch of two jobs went out before, and its completion is what raises
    std::function<void(Batcher<int>&)> drive;
  };
  const std::vector<Case> cases = {
      {"Add(job) with the queue full", By::DropHandler, false, false, [](Batcher<int>& b) { b.Add(3); }},
      {"Add(range) with two overflowing jobs", By::DropHandler, false, false,
       [](Batcher<int>& b) { b.Add(Range(3, 2)); }},
      {"SendBatchImmediately, the batch cancelled", By::BatchListener, true, false,
       [](Batcher<int>& b) { b.SendBatchImmediately(); }},
      {"SendBatchImmediately, the batch kept", By::BatchListener, false, false,
       [](Batcher<int>& b) { b.SendBatchImmediately(); }},
      {"the heartbeat's tick, the batch cancelled", By::BatchListener, true, false,
       [this](Batcher<int>&) { Tick(); }},
      {"the heartbeat's tick, the batch kept", By::BatchListener, false, false,
       [this](Batcher<int>&) { Tick(); }},
      // MaxRetries is 0: a counted retry drops both jobs of the batch that went out.
      {"the completion, its jobs out of retries", By::DropHandler, false, true,
       [this](Batcher<int>&) { CompleteAll(BatchRetryType::CountedRetry); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    pending_.clear();
    // Two jobs fill the queue; one job a batch, so that a pass would go on to a second batch.
    auto batcher = Make(std::make_shared<BatcherSettings>(2, 16, c.oneBatchOut ? 2 : 1, 5.0f, 0, false));
    batcher->Add(Range(1, 2));
    if (c.oneBatchOut) {
      batcher->SendBatchImmediately();
      ASSERT_EQ(pending_.size(), 1u);
      sent_.clear();
      batcher->Add(Range(5, 2));
    }
    int disposing = 0;
    bool disposed = false;
    int late = 0;
    const auto dispose = [&] {
      ++disposing;
      batcher->Dispose();
      disposed = true;
    };
    if (c.by == By::BatchListener) {
      batcher->OnBeforeBatch().Subscribe([&](const Batcher<int>&, const JobBatchEventArgs<int>& e) {
        for (auto& job : e.Jobs) job.SetIsCanceled(c.cancels);
        dispose();
      });
    } else {
      batcher->OnJobDropped().Subscribe(
          [&](const Batcher<int>&, const JobDroppedEventArgs<int>&) { dispose(); });
    }
    batcher->OnBeforeBatch().Subscribe(
        [&](const Batcher<int>&, const JobBatchEventArgs<int>&) { late += disposed ? 1 : 0; });
    batcher->OnJobDropped().Subscribe(
        [&](const Batcher<int>&, const JobDroppedEventArgs<int>&) { late += disposed ? 1 : 0; });

    c.drive(*batcher);
    EXPECT_EQ(disposing, 1);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(batcher->QueuedJobs(), 0);
    // Nothing raises or sends afterwards either.
    batcher->SendBatchImmediately();
    Tick();
    CompleteAll(BatchRetryType::CountedRetry);
    EXPECT_EQ(disposing, 1);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(sent_.empty());
  }
}

// A batcher on a 0.1 s threaded heartbeat whose pass drops cancelled jobs to a slow handler, destroyed
// from the main thread while that pass runs: the destructor waits for the handler, and no event
// starts after it returned (under AddressSanitizer a late one would also read a freed batcher).
TEST_F(BatcherTest, DestroyedDuringAThreadedPassRaisesNoEventAfterItsDestructorReturned) {
  constexpr int kRepeats = 1000;
  auto dispatcher = std::make_shared<threading::SingleThreadDispatcher>();
  int lateEvents = 0;
  int passesCut = 0;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    auto heartBeat = std::make_shared<threading::TimerHeartBeat>(dispatcher, std::chrono::milliseconds(100));
    auto settings = std::make_shared<BatcherSettings>();
    settings->SetMaxBatchSize(4);
    auto batcher = std::make_unique<Batcher<int>>(
        heartBeat,
        Batcher<int>::RunJobDelegate([](const Batch&, const std::function<void()>& done) { done(); }),
        settings);
    std::atomic<bool> passStarted{false};
    std::atomic<bool> destroyed{false};
    std::atomic<int> late{0};
    batcher->OnBeforeBatch().Subscribe([&](const Batcher<int>&, const JobBatchEventArgs<int>& e) {
      if (destroyed) ++late;
      for (auto& job : e.Jobs) job.SetIsCanceled(true);
      passStarted = true;
    });
    batcher->OnJobDropped().Subscribe([&](const Batcher<int>& sender, const JobDroppedEventArgs<int>&) {
      if (destroyed) ++late;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      static_cast<void>(sender.QueuedJobs());
    });
    batcher->Add(Range(0, 8));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!passStarted && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    passesCut += passStarted ? 1 : 0;
    batcher.reset();
    destroyed = true;
    heartBeat->Dispose();
    dispatcher->Invoke([] {});  // a pass still queued behind the destructor finds the state gone
    lateEvents += late;
  }
  dispatcher->Dispose();
  EXPECT_EQ(lateEvents, 0);
  EXPECT_EQ(passesCut, kRepeats);
}

// A batcher on a threaded heartbeat, destroyed from the main thread while its pass is in a batch
// listener or in the sender: the destructor waits for the sender as for a handler, the pass hands
// no further batch on, and the sender is neither entered nor still running once the destructor
// has returned (a sender captures its owner, which is gone by then).
TEST_F(BatcherTest, DestroyedDuringAThreadedPassNeverEntersItsSenderAfterItsDestructorReturned) {
  constexpr int kRepeats = 300;
  // Shared with the sender and the listener, which would outlive the repeat if the fault is back.
  struct Probe {
    std::atomic<bool> reached{false};
    std::atomic<bool> destroyed{false};
    std::atomic<int> late{0};
  };
  std::vector<std::shared_ptr<Probe>> probes;
  auto dispatcher = std::make_shared<threading::SingleThreadDispatcher>();
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    const bool inSender = repeat % 2 == 1;  // else in the batch listener
    auto probe = probes.emplace_back(std::make_shared<Probe>());
    const auto linger = [probe] {
      probe->reached = true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    };
    auto heartBeat = std::make_shared<threading::TimerHeartBeat>(dispatcher, std::chrono::milliseconds(1));
    // One job a batch: the pass would go on to the next batch after the one it was cut in.
    auto batcher = std::make_unique<Batcher<int>>(
        heartBeat,
        Batcher<int>::RunJobDelegate(
            [probe, linger, inSender](const Batch&, const std::function<void()>& done) {
              if (probe->destroyed) ++probe->late;
              if (inSender) linger();
              if (probe->destroyed) ++probe->late;
              done();
            }),
        std::make_shared<BatcherSettings>(100, 16, 1, 5.0f, 3, false));
    if (!inSender) {
      batcher->OnBeforeBatch().Subscribe(
          [linger](const Batcher<int>&, const JobBatchEventArgs<int>&) { linger(); });
    }
    batcher->Add(Range(0, 6));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!probe->reached && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    batcher.reset();
    probe->destroyed = true;
    heartBeat->Dispose();
    dispatcher->Invoke([] {});  // the pass, and any tick queued behind it, has ended
  }
  dispatcher->Dispose();
  int passesCut = 0;
  int lateSends = 0;
  for (const auto& probe : probes) {
    passesCut += probe->reached ? 1 : 0;
    lateSends += probe->late;
  }
  EXPECT_EQ(lateSends, 0);
  EXPECT_EQ(passesCut, kRepeats);
}

// Two batchers holding one job each, whose drop handlers add to each other, overfilled from two
// threads released together: each thread's add drops a job whose handler adds to the other batcher,
// which drops one in turn, so both threads raise on both batchers at once. Every add returns, and
// every job is either still queued or dropped once.
TEST_F(BatcherTest, BatchersWhoseDropHandlersAddToEachOtherReturnFromTwoThreads) {
  constexpr int kRepeats = 1000;
  constexpr int kForwarded = 1000;  // added by a handler, and not passed on again when dropped
  // Shared with the threads, which keep it if they never return.
  struct Pair {
    std::unique_ptr<Batcher<int>> batchers[2];
    std::atomic<int> drops{0};
    std::atomic<bool> go{false};
    std::atomic<int> returned{0};
  };
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    auto pair = std::make_shared<Pair>();
    for (int i = 0; i < 2; ++i) {
      pair->batchers[i] = Make(std::make_shared<BatcherSettings>(1, 16, 100, 5.0f, 3, false));
      pair->batchers[i]->OnJobDropped().Subscribe(
          [p = pair.get(), other = 1 - i](const Batcher<int>&, const JobDroppedEventArgs<int>& e) {
            ++p->drops;
            if (e.Job < kForwarded) p->batchers[other]->Add(e.Job + kForwarded);
          });
      pair->batchers[i]->Add(i + 1);
    }
    std::vector<std::thread> threads;
    threads.reserve(2);
    for (int i = 0; i < 2; ++i) {
      threads.emplace_back([pair, i] {
        while (!pair->go) std::this_thread::yield();
        pair->batchers[i]->Add(10 * (i + 1));
        ++pair->returned;
      });
    }
    pair->go = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pair->returned < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    if (pair->returned < 2) {
      for (auto& thread : threads) thread.detach();
      FAIL() << "repeat " << repeat << ": the adds did not return within 5 s";
    }
    for (auto& thread : threads) thread.join();
    int originalsQueued = 0;
    for (auto& batcher : pair->batchers) {
      ASSERT_EQ(batcher->QueuedJobs(), 1);
      for (const Batch& batch : batcher->DrainBatches()) {
        for (const int job : batch) originalsQueued += job < kForwarded ? 1 : 0;
      }
    }
    // Four original jobs, each dropped one passed on once; two jobs stay queued.
    ASSERT_EQ(pair->drops, 2 + (4 - originalsQueued)) << "repeat " << repeat;
  }
}

TEST_F(BatcherTest, RetryVerdicts) {
  struct Case {
    const char* name;
    BatchRetryType verdict;
    int expectedSends;
    bool dropped;
  };
  for (const Case& c : {Case{"counted", BatchRetryType::CountedRetry, 4, true},
                        Case{"uncounted", BatchRetryType::UncountedRetry, 10, false},
                        Case{"none", BatchRetryType::None, 1, false}}) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    pending_.clear();
    drops_.clear();
    auto batcher = Make();
    RecordDrops(*batcher);
    batcher->Add(42);
    for (int round = 0; round < 10; ++round) {
      batcher->SendBatchImmediately();
      CompleteAll(c.verdict);
    }
    EXPECT_EQ(static_cast<int>(sent_.size()), c.expectedSends);
    if (c.dropped) {
      EXPECT_THAT(drops_, ElementsAre(std::pair{42, JobDroppedCause::MaxRetriesReached}));
    } else {
      EXPECT_TRUE(drops_.empty());
    }
  }
}

TEST_F(BatcherTest, WrappedSendersReportTheirVerdicts) {
  int sends = 0;
  Batcher<int> plain(heartBeat_,
                     Batcher<int>::RunJobDelegate([&](const Batch&, const std::function<void()>& done) {
                       ++sends;
                       done();
                     }),
                     nullptr);
  plain.Add(1);
  for (int i = 0; i < 3; ++i) plain.SendBatchImmediately();
  EXPECT_EQ(sends, 1) << "a RunJobDelegate never leads to a retry";

  sends = 0;
  Batcher<int> retrying(
      heartBeat_, Batcher<int>::RunJobRetryDelegate([&](const Batch&, const std::function<void(bool)>& done) {
        ++sends;
        done(true);
      }),
      nullptr);
  retrying.Add(1);
  for (int i = 0; i < 6; ++i) retrying.SendBatchImmediately();
  EXPECT_EQ(sends, 4) << "true is a counted retry";
}

TEST_F(BatcherTest, JobsAddedDuringAPassFollowTheOlderOnes) {
  std::unique_ptr<Batcher<int>> batcher;
  batcher = std::make_unique<Batcher<int>>(
      heartBeat_,
      Batcher<int>::RunJobRetryTypeDelegate(
          [&](const Batch& jobs, const std::function<void(BatchRetryType)>& done) {
            sent_.push_back(jobs);
            if (sent_.size() == 1) batcher->Add(99);
            done(BatchRetryType::None);
          }),
      std::make_shared<BatcherSettings>(100, 16, 2, 5.0f, 3, false));
  batcher->Add(Range(1, 3));
  batcher->SendBatchImmediately();
  batcher->SendBatchImmediately();
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_THAT(sent_[0], ElementsAre(1, 2));
  EXPECT_THAT(sent_[1], ElementsAre(3));
  EXPECT_THAT(sent_[2], ElementsAre(99));
}

TEST_F(BatcherTest, SettersRefuseInvalidValues) {
  auto settings = std::make_shared<BatcherSettings>();
  auto batcher = Make(settings);
  batcher->SetMaxBatchSize(0);
  EXPECT_EQ(batcher->MaxBatchSize(), 2000);
  EXPECT_THAT(capture_->Messages(), ::testing::Contains(HasSubstr("value > 0")));
  batcher->SetMaxRetries(0);
  EXPECT_EQ(settings->MaxRetries(), 0) << "the batcher writes through to the shared settings";
  batcher->SetIntervalTimeSpan(-TimeSpan(1));
  EXPECT_EQ(batcher->IntervalTimeSpan(), std::chrono::seconds(5));
}

TEST_F(BatcherTest, DisposedBatcherIgnoresTicksAndAdds) {
  auto batcher = Make();
  batcher->Add(1);
  batcher->Dispose();
  Tick();
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(heartBeat_->HeartBeat().HandlerCount(), 0u);
  batcher->Add(2);
  EXPECT_EQ(batcher->QueuedJobs(), 0);
  EXPECT_EQ(batcher->MaxQueuedJobs(), 0);
  EXPECT_THAT(capture_->Messages(), ::testing::Contains(HasSubstr("disposed")));
}

TEST_F(BatcherTest, ThrowingSenderOrHandlerKeepsTheJobs) {
  bool fail = true;
  Batcher<int> batcher(heartBeat_,
                       Batcher<int>::RunJobRetryTypeDelegate(
                           [&](const Batch& jobs, const std::function<void(BatchRetryType)>& done) {
                             if (fail) throw std::runtime_error("send failed");
                             sent_.push_back(jobs);
                             done(BatchRetryType::None);
                           }),
                       std::make_shared<BatcherSettings>(100, 16, 2, 5.0f, 3, false));
  batcher.Add(Range(1, 3));
  EXPECT_NO_THROW(batcher.SendBatchImmediately());
  EXPECT_EQ(batcher.QueuedJobs(), 3);
  EXPECT_THAT(capture_->Messages(), ::testing::Contains("Exception thrown during execution"));

  fail = false;
  auto token = batcher.OnBeforeBatch().Subscribe([](const Batcher<int>&, const JobBatchEventArgs<int>&) {
    throw std::runtime_error("listener failed");
  });
  EXPECT_NO_THROW(batcher.SendBatchImmediately());
  EXPECT_EQ(batcher.QueuedJobs(), 3);
  batcher.OnBeforeBatch().Unsubscribe(token);

  batcher.SendBatchImmediately();
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_THAT(sent_[0], ElementsAre(1, 2));
  EXPECT_THAT(sent_[1], ElementsAre(3));
}

TEST_F(BatcherTest, ThrowingDropHandlerDoesNotStopTheOthers) {
  auto batcher = Make(std::make_shared<BatcherSettings>(1, 16, 100, 5.0f, 3, false));
  batcher->OnJobDropped().Subscribe(
      [](const Batcher<int>&, const JobDroppedEventArgs<int>&) { throw std::runtime_error("drop handler"); });
  RecordDrops(*batcher);
  batcher->Add(Range(1, 2));
  EXPECT_THAT(drops_, ElementsAre(std::pair{1, JobDroppedCause::QueueSizeExceeded}));
  EXPECT_EQ(batcher->QueuedJobs(), 1);
}

TEST_F(BatcherTest, DrainBatchesTakesTheQueueInBatchesWithoutSending) {
  auto batcher = Make(std::make_shared<BatcherSettings>(100, 16, 2, 5.0f, 3, false));
  batcher->Add(Range(1, 5));
  std::vector<Batch> drained;
  for (const Batch& batch : batcher->DrainBatches()) drained.push_back(batch);
  EXPECT_THAT(drained, ElementsAre(Batch{1, 2}, Batch{3, 4}, Batch{5}));
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(batcher->QueuedJobs(), 0);
}

}  // namespace
}  // namespace kavrik::core
