#include "platform/tasks/job_runner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace kavrik::platform {

namespace {

// Shared by the caller and the helpers it posted. Helpers that start after every batch was taken
// find nothing to claim and touch only this block, which they keep alive.
struct BatchState {
  std::size_t count = 0;
  std::size_t batchSize = 0;
  std::size_t batches = 0;
  void (*body)(void*, std::size_t, std::size_t) = nullptr;
  void* context = nullptr;
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::size_t done = 0;
  std::exception_ptr error;

  // Claims and runs batches until none is left.
  void Drain() {
    for (;;) {
      const std::size_t batch = next.fetch_add(1, std::memory_order_relaxed);
      if (batch >= batches) return;
      const std::size_t begin = batch * batchSize;
      const std::size_t end = std::min(count, begin + batchSize);
      std::exception_ptr thrown;
      try {
        body(context, begin, end);
      } catch (...) {
        thrown = std::current_exception();
      }
      std::lock_guard lock(mutex);
      if (thrown && !error) error = thrown;
      if (++done == batches) finished.notify_all();
    }
  }
};

}  // namespace

void JobRunner::RunBatches(std::size_t count, std::size_t batchSize, WorkerPool& pool, BatchBody body,
                           void* context) {
  if (count == 0) return;
  if (batchSize == 0) batchSize = kBatchSize;
  auto state = std::make_shared<BatchState>();
  state->count = count;
  state->batchSize = batchSize;
  state->batches = (count + batchSize - 1) / batchSize;
  state->body = body;
  state->context = context;
  // The caller takes batches too, so one batch needs no helper at all.
  const std::size_t helpers = std::min(state->batches - 1, pool.ThreadCount());
  for (std::size_t i = 0; i < helpers; ++i) {
    if (!pool.Post([state] { state->Drain(); })) break;
  }
  state->Drain();
  std::unique_lock lock(state->mutex);
  state->finished.wait(lock, [&] { return state->done == state->batches; });
  if (state->error) std::rethrow_exception(state->error);
}

}  // namespace kavrik::platform
