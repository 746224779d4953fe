#include "platform/tasks/task_state.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "platform/tasks/task_error_report.h"
#include "platform/tasks/unobserved_task_exception.h"
#include "platform/tasks/worker_pool.h"

namespace kavrik::platform::detail {

namespace {

// Continuation lists waiting for the outermost run on this thread (see the stack-depth note).
struct DeferredList {
  std::shared_ptr<TaskStateBase> antecedent;
  ContinuationNode* head;
};

struct InlineRunner {
  int depth = 0;
  std::deque<DeferredList> deferred;
};

thread_local InlineRunner t_inlineRunner;

// Nodes of destroyed states, deleted by the outermost release on this thread.
struct NodeReaper {
  bool active = false;
  ContinuationNode* pending = nullptr;
};

thread_local NodeReaper t_nodeReaper;

void InvokeGuarded(ContinuationNode& node, const std::shared_ptr<TaskStateBase>& antecedent) noexcept {
  try {
    node.Invoke(antecedent);
  } catch (...) {
    ReportUnhandledException("Task", "RunContinuation", std::current_exception());
  }
}

// Posts a pool continuation; runs it here when the pool no longer accepts work.
void Dispatch(std::unique_ptr<ContinuationNode> node, const std::shared_ptr<TaskStateBase>& antecedent) {
  if (node->Options() == TaskContinuationOptions::RunOnWorkerPool) {
    WorkerPool::Default().PostOrRun(
        [node = std::move(node), antecedent]() { InvokeGuarded(*node, antecedent); });
    return;
  }
  InvokeGuarded(*node, antecedent);
}

void RunList(const std::shared_ptr<TaskStateBase>& antecedent, ContinuationNode* head) {
  while (head != nullptr) {
    std::unique_ptr<ContinuationNode> node(head);
    head = head->next;
    node->next = nullptr;
    try {
      Dispatch(std::move(node), antecedent);
    } catch (...) {
      ReportUnhandledException("Task", "RunContinuation", std::current_exception());
    }
  }
}

void RunContinuations(std::shared_ptr<TaskStateBase> antecedent, ContinuationNode* head) {
  InlineRunner& runner = t_inlineRunner;
  if (runner.depth >= kMaxInlineContinuationDepth) {
    runner.deferred.push_back({std::move(antecedent), head});
    return;
  }
  ++runner.depth;
  RunList(antecedent, head);
  if (runner.depth == 1) {
    while (!runner.deferred.empty()) {
      DeferredList next = std::move(runner.deferred.front());
      runner.deferred.pop_front();
      RunList(next.antecedent, next.head);
    }
  }
  --runner.depth;
}

void ReleaseNodes(ContinuationNode* head) noexcept {
  NodeReaper& reaper = t_nodeReaper;
  while (head != nullptr) {
    ContinuationNode* node = head;
    head = head->next;
    node->next = reaper.pending;
    reaper.pending = node;
  }
  if (reaper.active) return;
  reaper.active = true;
  while (reaper.pending != nullptr) {
    ContinuationNode* node = reaper.pending;
    reaper.pending = node->next;
    delete node;
  }
  reaper.active = false;
}

}  // namespace

TaskStateBase::~TaskStateBase() {
  if (Status() == TaskStatus::Faulted && !observed_.load(std::memory_order_relaxed)) {
    RaiseUnobservedTaskException(*error_);
  }
  if (head_ != nullptr) ReleaseNodes(head_);
}

bool TaskStateBase::TrySetException(std::vector<std::exception_ptr> errors) {
  if (errors.empty()) throw std::invalid_argument("A faulted task needs at least one error.");
  for (const auto& error : errors) {
    if (!error) throw std::invalid_argument("A task error must not be null.");
  }
  auto error = std::make_shared<const AggregateException>(std::move(errors));
  return TryComplete(TaskStatus::Faulted, [&] { error_ = std::move(error); });
}

bool TaskStateBase::TrySetCanceled() {
  return TryComplete(TaskStatus::Canceled, [] {});
}

void TaskStateBase::PublishAndRunContinuations(std::unique_lock<std::mutex>& lock, TaskStatus finalStatus) {
  status_.store(finalStatus, std::memory_order_release);
  ContinuationNode* list = std::exchange(head_, nullptr);
  tail_ = nullptr;
  const bool wake = waiters_ > 0;
  lock.unlock();
  if (wake) completed_.notify_all();
  if (list != nullptr) RunContinuations(shared_from_this(), list);
}

void TaskStateBase::AddContinuation(std::unique_ptr<ContinuationNode> node) {
  {
    std::lock_guard lock(mutex_);
    if (status_.load(std::memory_order_relaxed) == TaskStatus::Running) {
      ContinuationNode* raw = node.release();
      if (tail_ == nullptr) {
        head_ = raw;
      } else {
        tail_->next = raw;
      }
      tail_ = raw;
      return;
    }
  }
  RunContinuations(shared_from_this(), node.release());
}

void TaskStateBase::Wait() const {
  if (IsCompleted()) return;
  std::unique_lock lock(mutex_);
  ++waiters_;
  completed_.wait(lock, [&] { return status_.load(std::memory_order_relaxed) != TaskStatus::Running; });
  --waiters_;
}

bool TaskStateBase::WaitFor(std::chrono::nanoseconds timeout) const {
  if (IsCompleted()) return true;
  // A span this long cannot be added to the clock; it is as good as no limit.
  constexpr auto kUnbounded = std::chrono::hours(24 * 365 * 100);
  if (timeout >= kUnbounded) {
    Wait();
    return true;
  }
  std::unique_lock lock(mutex_);
  ++waiters_;
  const bool completed = completed_.wait_for(lock, std::max(timeout, std::chrono::nanoseconds::zero()), [&] {
    return status_.load(std::memory_order_relaxed) != TaskStatus::Running;
  });
  --waiters_;
  return completed;
}

std::shared_ptr<const AggregateException> TaskStateBase::Exception() noexcept {
  if (Status() != TaskStatus::Faulted) return nullptr;
  MarkExceptionObserved();
  return error_;
}

void TaskStateBase::ThrowIfUnsuccessful() {
  switch (Status()) {
    case TaskStatus::Faulted: MarkExceptionObserved(); throw AggregateException(*error_);
    case TaskStatus::Canceled: throw TaskCanceledException();
    default: return;
  }
}

void TaskStateBase::ThrowFirstErrorIfUnsuccessful() {
  switch (Status()) {
    case TaskStatus::Faulted: MarkExceptionObserved(); std::rethrow_exception(error_->InnerException());
    case TaskStatus::Canceled: throw TaskCanceledException();
    default: return;
  }
}

}  // namespace kavrik::platform::detail
