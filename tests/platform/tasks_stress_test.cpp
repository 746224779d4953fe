#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::platform {
namespace {

// Completion racing with continuation adds: every continuation runs exactly once, after completion.
TEST(TaskStressTest, ConcurrentCompletionAndContinuationAddRunEachExactlyOnce) {
  constexpr int kRounds = 300;
  constexpr int kAddersPerRound = 3;
  constexpr int kContinuationsPerAdder = 40;
  for (int round = 0; round < kRounds; ++round) {
    TaskCompletionSource<int> source;
    std::atomic<int> runs{0};
    std::atomic<int> early{0};
    std::atomic<bool> completed{false};
    std::vector<std::thread> threads;
    threads.reserve(kAddersPerRound);

    for (int a = 0; a < kAddersPerRound; ++a) {
      threads.emplace_back([&] {
        for (int i = 0; i < kContinuationsPerAdder; ++i) {
          // The test reads what the continuation records, not its task.
          (void)source.Task().ContinueWith([&](const Task<int>& t) {
            if (!completed.load() || t.Result() != 7) ++early;
            ++runs;
          });
        }
      });
    }
    threads.emplace_back([&] {
      completed = true;
      source.SetResult(7);
    });
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(runs.load(), kAddersPerRound * kContinuationsPerAdder) << "round " << round;
    ASSERT_EQ(early.load(), 0) << "round " << round;
  }
}

// Registration racing with Cancel: every callback runs exactly once, whichever side it lands on.
TEST(TaskStressTest, ConcurrentRegisterAndCancelRunEachCallbackOnce) {
  constexpr int kRounds = 300;
  constexpr int kCallbacks = 60;
  for (int round = 0; round < kRounds; ++round) {
    CancellationTokenSource source;
    std::atomic<int> runs{0};
    std::thread registrar([&] {
      for (int i = 0; i < kCallbacks; ++i) source.Token().Register([&] { ++runs; });
    });
    std::thread canceller([&] { source.Cancel(); });
    registrar.join();
    canceller.join();
    ASSERT_EQ(runs.load(), kCallbacks) << "round " << round;
  }
}

}  // namespace
}  // namespace kavrik::platform
