#include "platform/tasks/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/tasks/task_completion_source.h"

namespace kavrik::platform {
namespace {

using namespace std::chrono_literals;

TEST(WorkerPoolTest, RunOnPoolRunsOnAWorkerAndCarriesResultOrError) {
  WorkerPool pool(2);
  Task<bool> onWorker = RunOnPool([&pool] { return pool.IsCurrentThreadWorker(); }, pool);
  ASSERT_TRUE(onWorker.Wait(5s));
  EXPECT_TRUE(onWorker.Result());
  EXPECT_FALSE(pool.IsCurrentThreadWorker());

  Task<void> failing = RunOnPool([] { throw std::runtime_error("work failed"); }, pool);
  EXPECT_THROW(failing.Wait(5s), AggregateException);

  TaskCompletionSource<int> inner;
  Task<int> unwrapped = RunOnPool([&] { return inner.Task(); }, pool);
  inner.SetResult(9);
  ASSERT_TRUE(unwrapped.Wait(5s));
  EXPECT_EQ(unwrapped.Result(), 9);
}

TEST(WorkerPoolTest, ShutdownFinishesAcceptedWorkAndRefusesLater) {
  WorkerPool pool(1);
  std::atomic<int> ran{0};
  TaskCompletionSource<void> gate;
  ASSERT_TRUE(pool.Post([&] {
    gate.Task().Wait(5s);
    ++ran;
  }));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(pool.Post([&] { ++ran; }));
  std::thread opener([&] {
    std::this_thread::sleep_for(10ms);
    gate.SetResult();
  });
  pool.Shutdown();
  opener.join();
  EXPECT_EQ(ran.load(), 11);
  bool ranLate = false;
  UniqueFunction late = [&] { ranLate = true; };
  EXPECT_FALSE(pool.Post(std::move(late)));
  // NOLINTNEXTLINE(bugprone-use-after-move): Post leaves refused work untouched, which this checks
  ASSERT_TRUE(late);
  EXPECT_FALSE(ranLate);
  Task<void> refused = RunOnPool([] {}, pool);
  EXPECT_THROW(refused.Wait(), AggregateException);
}

TEST(WorkerPoolTest, PostOrRunQueuesWhileOpenAndRunsOnTheCallerOnceShutDown) {
  WorkerPool pool(1);
  std::promise<std::thread::id> queued;
  pool.PostOrRun([&] { queued.set_value(std::this_thread::get_id()); });
  EXPECT_NE(queued.get_future().get(), std::this_thread::get_id());
  pool.Shutdown();
  std::optional<std::thread::id> late;
  pool.PostOrRun([&] { late = std::this_thread::get_id(); });
  EXPECT_EQ(late, std::this_thread::get_id());
}

// Stop ends the pool's work as Shutdown does, every accepted item run and the workers joined, but
// then takes work again on new workers; a Shutdown after it still refuses for good.
TEST(WorkerPoolTest, StopFinishesAcceptedWorkThenTakesWorkAgainOnNewWorkers) {
  WorkerPool pool(2);
  std::atomic<int> ran{0};
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(pool.Post([&] { ++ran; }));
  pool.Stop();
  EXPECT_EQ(ran.load(), 20);
  Task<bool> again = RunOnPool([&pool] { return pool.IsCurrentThreadWorker(); }, pool);
  ASSERT_TRUE(again.Wait(5s));
  EXPECT_TRUE(again.Result());
  // From one of its own workers, Stop cannot join and leaves the pool as it is.
  Task<bool> fromWorker = RunOnPool(
      [&pool] {
        pool.Stop();
        return pool.Post([] {});
      },
      pool);
  ASSERT_TRUE(fromWorker.Wait(5s));
  EXPECT_TRUE(fromWorker.Result());
  pool.Shutdown();
  EXPECT_FALSE(pool.Post([] {}));
  pool.Stop();
  EXPECT_FALSE(pool.Post([] {}));
}

TEST(WorkerPoolTest, DefaultPoolIsSizedToTheHardware) {
  EXPECT_GE(WorkerPool::Default().ThreadCount(), std::max(2u, std::thread::hardware_concurrency()));
}

}  // namespace
}  // namespace kavrik::platform
