// The index-parallel job runner: every index runs once, over several threads, the caller waits,
// and a job's failure reaches the caller after every batch has ended.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/tasks/job_runner.h"
#include "platform/tasks/worker_pool.h"

namespace kavrik::platform {
namespace {

TEST(JobRunnerTest, EveryIndexRunsOnceWhateverTheCount) {
  WorkerPool pool(4);
  // The counts sit around the batch size of 64: none, a lone index, one short batch, one exact
  // batch, a full batch plus one index, and many batches.
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                            std::size_t{1000}}) {
    SCOPED_TRACE(count);
    // Plain ints are enough, as each index writes only its own element and Run returns after all
    // batches have ended.
    std::vector<int> runs(count, 0);
    JobRunner::Run(
        count, [&runs](std::size_t i) { ++runs[i]; }, JobRunner::kBatchSize, pool);
    EXPECT_EQ(runs, std::vector<int>(count, 1));
  }
}

TEST(JobRunnerTest, BatchesSpreadOverWorkersAndTheCallerStillFinishesAlone) {
  WorkerPool pool(4);
  std::vector<std::thread::id> threads(std::size_t{64} * 16);
  JobRunner::Run(
      threads.size(), [&threads](std::size_t i) { threads[i] = std::this_thread::get_id(); },
      JobRunner::kBatchSize, pool);
  // Compares threads only within a batch. Nothing is asserted between batches, since one worker
  // may well take several of them.
  for (std::size_t batch = 0; batch < threads.size(); batch += 64) {
    for (std::size_t i = batch; i < batch + 64; ++i)
      ASSERT_EQ(threads[i], threads[batch]) << "one batch, one thread";
  }
  pool.Shutdown();
  std::vector<int> runs(300, 0);
  JobRunner::Run(
      runs.size(), [&runs](std::size_t i) { ++runs[i]; }, JobRunner::kBatchSize, pool);
  EXPECT_EQ(runs, std::vector<int>(300, 1)) << "a pool that takes no work leaves the caller to run all";
}

TEST(JobRunnerTest, AFailingJobIsRethrownAfterTheOtherBatchesRan) {
  WorkerPool pool(3);
  // Atomic, unlike the vectors above, because batches on different threads increment the same
  // counter.
  std::atomic<int> ran{0};
  EXPECT_THROW(JobRunner::Run(
                   640,
                   [&ran](std::size_t i) {
                     // Index 70 falls in the second batch, 64 to 127. Indices 64 to 69 have run by
                     // then and 71 to 127 are skipped, so 640 - 1 - 57 = 582 jobs count.
                     if (i == 70) throw std::runtime_error("bad card");
                     ++ran;
                   },
                   JobRunner::kBatchSize, pool),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 640 - 1 - (127 - 70)) << "only the rest of the failing batch is skipped";
}

}  // namespace
}  // namespace kavrik::platform
