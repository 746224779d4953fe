/*
 * Runs routines as coroutines on one dispatcher and hands the same settings down to the children
 * they start. The state lives in a Shared block that the hooks set by Prepare hold weakly, so they
 * do nothing once it is gone. Those hooks record which coroutine is running, and Exclusive reads
 * that record to learn who is claiming. Claims are kept per text key until the claimant's Finally
 * callback removes them. Dispose makes later Begin calls fail.
 */
#include "core/threading/coroutines.h"

#include <map>
#include <string>
#include <utility>

#include "core/logging/log.h"
#include "core/result/preconditions.h"

namespace kavrik::core::threading {

// What prepared coroutines call back into; they may outlive the runner.
struct Coroutines::Shared {
  std::shared_ptr<ThreadDispatcherBase> threadDispatcher;
  std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters;
  std::weak_ptr<CustomCoroutine> runningCoroutine;
  // Holds the claimant strongly, so it stays alive until its entry is erased or replaced.
  std::map<std::string, std::shared_ptr<CustomCoroutine>> exclusiveCoroutines;
  UnhandledExceptionEvent unhandledException;
  bool disposed = false;

  void OnUnhandled(CustomCoroutine& sender, const UnhandledCoroutineExceptionEventArgs& args) {
    // The log is only a fallback: with a subscriber present, the error goes to the event and is
    // not logged here.
    if (unhandledException.HasHandlers()) {
      unhandledException.Raise(sender, args);
    } else {
      Log<Coroutines>::Error(args.Exception, "Unhandled coroutine exception: {0}", args.Stack.ToString());
    }
  }
};

Coroutines::Coroutines(std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                       std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters)
    : shared_(std::make_shared<Shared>()) {
  Preconditions::NotNull(threadDispatcher, "threadDispatcher");
  shared_->threadDispatcher = std::move(threadDispatcher);
  shared_->coroutineAdapters = std::move(coroutineAdapters);
}

Coroutines::~Coroutines() { Dispose(); }

std::shared_ptr<CustomCoroutine> Coroutines::Begin(platform::Enumerator routine) {
  // Refused before wrapping: a wrapper stays registered until it finishes.
  if (!CheckNotDisposed(shared_->disposed)) return nullptr;
  return Begin(CustomCoroutine::Wrap(std::move(routine)));
}

std::shared_ptr<CustomCoroutine> Coroutines::Begin(std::shared_ptr<CustomCoroutine> customCoroutine) {
  if (!CheckNotDisposed(shared_->disposed) || !Preconditions::NotNull(customCoroutine, "coroutine"))
    return nullptr;
  // With a null dispatcher the runner can still be built, but it starts nothing.
  if (!shared_->threadDispatcher) return nullptr;
  Prepare(shared_, *customCoroutine);
  customCoroutine->Start();
  return customCoroutine;
}

// Must run before Start, so that the first step already has its dispatcher and hooks. It calls
// itself through ChildStarted, so grandchildren are prepared too.
void Coroutines::Prepare(const std::shared_ptr<Shared>& shared, CustomCoroutine& coroutine) {
  const std::weak_ptr<Shared> weak = shared;
  coroutine.SetThreadDispatcher(shared->threadDispatcher);
  coroutine.SetCoroutineAdapters(shared->coroutineAdapters);
  // Handlers subscribed before Begin are dropped here, which leaves the runner as the one receiver
  // and avoids reporting an error twice if a coroutine is prepared again.
  coroutine.UnhandledException().Clear();
  coroutine.UnhandledException().Subscribe(
      [weak](CustomCoroutine& sender, const UnhandledCoroutineExceptionEventArgs& args) {
        if (const auto runner = weak.lock()) runner->OnUnhandled(sender, args);
      });
  const std::weak_ptr<CustomCoroutine> self = coroutine.weak_from_this();
  coroutine.OnRunStart().Subscribe([weak, self] {
    if (const auto runner = weak.lock()) runner->runningCoroutine = self;
  });
  coroutine.OnRunEnd().Subscribe([weak] {
    if (const auto runner = weak.lock()) runner->runningCoroutine.reset();
  });
  coroutine.ChildStarted().Subscribe([weak](const std::shared_ptr<CustomCoroutine>& child) {
    if (const auto runner = weak.lock()) Prepare(runner, *child);
  });
}

platform::Enumerator Coroutines::Exclusive() {
  // The claimant is looked up at the moment of the call, so call this from inside a running
  // coroutine; elsewhere it is null and the routine ends without claiming anything.
  return ExclusiveRoutine(shared_, shared_->runningCoroutine.lock());
}

platform::Enumerator Coroutines::ExclusiveRoutine(std::shared_ptr<Shared> shared,
                                                  std::shared_ptr<CustomCoroutine> claimant) {
  if (!claimant) co_return;
  const std::string key = claimant->ToString();
  // Checked again after each wake-up, since another waiter may have claimed first. If A holds the
  // key while B and C wait, B may take it when A finishes; C then finds B and waits on B.
  for (;;) {
    const auto holder = shared->exclusiveCoroutines.find(key);
    // A claimant that already holds the key passes straight through, as waiting for its own end
    // would never finish.
    if (holder == shared->exclusiveCoroutines.end() || holder->second == claimant) break;
    auto released = std::make_shared<WaitForNotify>();
    holder->second->Finally([released] { released->Notify(); });
    co_yield released;
  }
  shared->exclusiveCoroutines[key] = claimant;
  const std::weak_ptr<Shared> weakShared = shared;
  // Weak because the claimant stores this callback, and a strong capture would make it own itself.
  const std::weak_ptr<CustomCoroutine> weakClaimant = claimant;
  claimant->Finally([weakShared, weakClaimant, key] {
    const auto runner = weakShared.lock();
    if (!runner) return;
    const auto it = runner->exclusiveCoroutines.find(key);
    // Erases only an entry that still names this claimant, so a later holder's claim is left in
    // place.
    if (it != runner->exclusiveCoroutines.end() && it->second == weakClaimant.lock())
      runner->exclusiveCoroutines.erase(it);
  });
}

Coroutines::UnhandledExceptionEvent& Coroutines::UnhandledException() { return shared_->unhandledException; }

void Coroutines::Dispose() {
  Log<Coroutines>::Trace("Coroutines.Dispose called.");
  if (shared_->disposed) return;
  // Set before the adapters are disposed, so a Begin made during their cleanup is already refused.
  shared_->disposed = true;
  for (const auto& adapter : shared_->coroutineAdapters) {
    if (adapter) adapter->Dispose();
  }
  if (shared_->threadDispatcher) shared_->threadDispatcher->Dispose();
}

CoroutinesPackage::CoroutinesPackage(std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                                     std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters)
    : coroutines_(std::make_unique<Coroutines>(std::move(threadDispatcher), std::move(coroutineAdapters))) {}

CoroutinesPackage::~CoroutinesPackage() { Dispose(); }

void CoroutinesPackage::Dispose() {
  // An explicit Dispose followed by the destructor forwards just once.
  if (std::exchange(disposed_, true)) return;
  coroutines_->Dispose();
}

}  // namespace kavrik::core::threading
