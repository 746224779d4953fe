// JobRunner: the engine's index-parallel job runner. Run(count, job) calls job(i) once for every
// index i in [0, count), in batches of consecutive indices (64 by default) spread over a worker
// pool, and returns only when every batch has run: the caller waits at once, so the job may refer
// to the caller's locals. The calling thread takes batches as well, so a call made from a worker,
// or on a pool that no longer accepts work, still finishes.
//
// A job must only read shared input and write what belongs to its own index: batches run at the
// same time on several threads. When jobs throw, every batch still runs to its end (a batch stops
// at its throwing index) and the first exception is rethrown to the caller.
//
// Thread-safe; no allocation per index (one small shared block per call).
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/tasks/worker_pool.h"

namespace kavrik::platform {

class JobRunner {
 public:
  static constexpr std::size_t kBatchSize = 64;

  template <typename Job>
  static void Run(std::size_t count, Job&& job, std::size_t batchSize = kBatchSize,
                  WorkerPool& pool = WorkerPool::Default()) {
    using J = std::remove_reference_t<Job>;
    if (count <= (batchSize == 0 ? kBatchSize : batchSize)) {
      for (std::size_t i = 0; i < count; ++i) job(i);  // one batch: the caller's own loop, nothing shared
      return;
    }
    RunBatches(
        count, batchSize, pool,
        [](void* context, std::size_t begin, std::size_t end) {
          J& body = *static_cast<J*>(context);
          for (std::size_t i = begin; i < end; ++i) body(i);
        },
        const_cast<void*>(static_cast<const void*>(&job)));
  }

 private:
  using BatchBody = void (*)(void* context, std::size_t begin, std::size_t end);
  static void RunBatches(std::size_t count, std::size_t batchSize, WorkerPool& pool, BatchBody body,
                         void* context);
};

}  // namespace kavrik::platform
