// TaskStatus: the life of a task. Running covers created and waiting; the other three are final and
// a task reaches exactly one of them, once.
//
// TaskContinuationOptions: where a continuation runs. ExecuteSynchronously (the default) runs it on
// the thread that completes the antecedent, or at once on the adding thread when the antecedent
// has already completed; RunOnWorkerPool posts it to WorkerPool::Default().
#pragma once

#include <string_view>

namespace kavrik::platform {

enum class TaskStatus { Running = 0, RanToCompletion = 1, Canceled = 2, Faulted = 3 };

std::string_view ToString(TaskStatus status);

enum class TaskContinuationOptions { ExecuteSynchronously = 0, RunOnWorkerPool = 1 };

}  // namespace kavrik::platform
