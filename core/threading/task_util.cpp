/*
 * Holds two pieces of process-wide state, the installed dispatcher factory and the map of
 * per-identifier queues, each behind its own mutex. Delay takes its default dispatcher from the
 * first. RunExclusively enters the second through PushExclusive, and each step that ends comes
 * back through AdvanceExclusive to start the next. What has to run is taken out under the lock and
 * called after its release.
 */
#include "core/threading/task_util.h"

#include <unordered_map>

#include "core/threading/engine_task_util.h"
#include "core/threading/engine_thread_dispatcher.h"
#include "core/threading/immediate_thread_dispatcher.h"
#include "platform/engine/application.h"
#include "platform/tasks/delay.h"

namespace kavrik::core::threading {

namespace {

struct DispatcherFactoryState {
  std::mutex threadDispatcherLock;
  TaskUtil::ThreadDispatcherFactory cachedThreadDispatcherFunc;
};

// Built on first use, so a caller in another file's static initialisation finds it ready; the
// language makes that construction thread-safe.
DispatcherFactoryState& Factories() {
  static DispatcherFactoryState state;
  return state;
}

std::shared_ptr<ThreadDispatcherBase> DefaultThreadDispatcher() {
  if (platform::Application::Instance().IsMainThread()) return std::make_shared<EngineThreadDispatcher>();
  return std::make_shared<ImmediateThreadDispatcher>();
}

struct ExclusiveState {
  std::mutex lock;
  std::unordered_map<std::string, detail::StepQueue> exclusiveTasks;
};

ExclusiveState& Exclusive() {
  static ExclusiveState state;
  return state;
}

}  // namespace

void TaskUtil::SetThreadDispatcherFactory(ThreadDispatcherFactory factory) {
  std::lock_guard lock(Factories().threadDispatcherLock);
  Factories().cachedThreadDispatcherFunc = std::move(factory);
}

std::shared_ptr<ThreadDispatcherBase> TaskUtil::ResolveThreadDispatcher() {
  ThreadDispatcherFactory cached;
  {
    // The factory is copied here and called unlocked, since one that calls
    // SetThreadDispatcherFactory would lock this non-recursive mutex again.
    std::lock_guard lock(Factories().threadDispatcherLock);
    cached = Factories().cachedThreadDispatcherFunc;
  }
  if (cached) {
    if (auto dispatcher = cached()) return dispatcher;
  }
  return DefaultThreadDispatcher();
}

platform::Task<void> TaskUtil::Delay(TimeSpan delay, std::shared_ptr<ThreadDispatcherBase> threadDispatcher) {
  return Delay(delay, platform::CancellationToken::None, std::move(threadDispatcher));
}

platform::Task<void> TaskUtil::Delay(TimeSpan delay, const platform::CancellationToken& cancellationToken,
                                     std::shared_ptr<ThreadDispatcherBase> threadDispatcher) {
  // Resolved on the calling thread, before the wait starts, because the default depends on which
  // thread asks.
  std::shared_ptr<ThreadDispatcherBase> target =
      threadDispatcher ? std::move(threadDispatcher) : ResolveThreadDispatcher();
  platform::TaskCompletionSource<void> source;
  // The wait ends with the dispatcher too, and a disposed one drops the outcome: what waits on a
  // client that has quit never runs, and no timer of it stays queued.
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)platform::Delay(delay, cancellationToken, target->DisposedToken())
      .ContinueWith([source, target](const platform::Task<void>& done) {
        target->InvokeUnlessDisposed([source, done]() mutable { detail::MarshalResults(source, done); });
      });
  return source.Task();
}

platform::Task<void> TaskUtil::WhenAll(const std::vector<platform::Task<void>>& tasks) {
  // With no inputs nothing would ever call Record, and the operation's task would never complete.
  if (tasks.empty()) return platform::Task<void>::CompletedTask();
  auto operation = std::make_shared<WhenAllOperation<void>>(tasks.size());
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)tasks[i].ContinueWith(
        [operation, i](const platform::Task<void>& done) { operation->Record(i, done); });
  }
  return operation->Task();
}

bool TaskUtil::PushExclusive(const std::string& id, detail::QueueStep step, detail::QueueStep& runNow,
                             std::size_t& count) {
  ExclusiveState& state = Exclusive();
  std::lock_guard lock(state.lock);
  auto it = state.exclusiveTasks.find(id);
  if (it == state.exclusiveTasks.end()) {
    // Only a new identifier is counted, before it is added: with 256 kept, the 257th is refused
    // with count 256, while a kept one can still queue more steps.
    count = state.exclusiveTasks.size();
    if (count >= MaxExclusiveTasks) return false;
    it = state.exclusiveTasks.emplace(id, detail::StepQueue()).first;
  }
  runNow = it->second.Push(std::move(step));
  return true;
}

void TaskUtil::AdvanceExclusive(const std::string& id) {
  ExclusiveState& state = Exclusive();
  detail::QueueStep next;
  {
    std::lock_guard lock(state.lock);
    const auto it = state.exclusiveTasks.find(id);
    if (it == state.exclusiveTasks.end()) return;
    next = it->second.PopAndNext();
    // An emptied slot still counts: with A running and B waiting, A's end leaves B's slot and the
    // identifier stays; B's end erases it.
    if (it->second.Empty()) state.exclusiveTasks.erase(it);
  }
  // Must run unlocked: a creator that throws calls AdvanceExclusive from inside its step.
  if (next) next();
}

void TaskUtil::Cleanup() {
  std::unordered_map<std::string, detail::StepQueue> dropped;
  {
    std::lock_guard lock(Exclusive().lock);
    // Swapping lets the dropped steps, and whatever their creators captured, be destroyed after
    // the lock is released.
    dropped.swap(Exclusive().exclusiveTasks);
  }
  EngineTaskUtil::Cleanup();
  SetThreadDispatcherFactory(nullptr);
}

}  // namespace kavrik::core::threading
