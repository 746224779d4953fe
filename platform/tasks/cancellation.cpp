/*
 * Implements cooperative cancellation: a source and its tokens share one CancellationState, which
 * holds the flag, the callbacks, an optional timer and the links to parent tokens. Cancel sets the
 * flag once, runs the callbacks on the calling thread, latest first, and throws their collected
 * exceptions at the end. Callbacks run, and timers and links are disposed, outside the mutex,
 * since they may come back into this state or wait for another thread. Dispose drops the callbacks
 * that have not run, without cancelling.
 */
#include "platform/tasks/cancellation.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/tasks/task_error_report.h"
#include "platform/tasks/task_exceptions.h"
#include "platform/tasks/timer_service.h"

namespace kavrik::platform {
namespace detail {

class CancellationState : public std::enable_shared_from_this<CancellationState> {
 public:
  ~CancellationState() { ReleaseResources(); }

  // Pairs with the release store in Cancel: a thread that sees true also sees what the cancelling
  // thread wrote before it.
  bool IsCancellationRequested() const noexcept { return cancelled_.load(std::memory_order_acquire); }

  // Keeps `callback` and returns its id; 0 when it was not kept, with `runNow` set when the state
  // is already cancelled (the caller then runs it).
  std::uint64_t Add(std::function<void()>& callback, bool& runNow) {
    std::lock_guard lock(mutex_);
    runNow = cancelled_.load(std::memory_order_relaxed);
    if (runNow || disposed_) return 0;
    const std::uint64_t id = nextId_++;
    // Moved from only when kept, so Register can still call it when the state is already
    // cancelled.
    callbacks_.emplace(id, std::move(callback));
    return id;
  }

  void Remove(std::uint64_t id) {
    std::function<void()> removed;  // destroyed outside the lock
    std::unique_lock lock(mutex_);
    auto it = callbacks_.find(id);
    if (it != callbacks_.end()) {
      removed = std::move(it->second);
      callbacks_.erase(it);
      return;
    }
    // A callback that removes its own registration runs on this thread and would wait for itself
    // forever.
    if (std::this_thread::get_id() == cancellingThread_) return;
    // Other threads wait until the running callback has finished, so what it uses can be released
    // once Dispose returns.
    callbackDone_.wait(lock, [&] { return executingId_ != id; });
  }

  void Cancel() {
    {
      std::lock_guard lock(mutex_);
      // Only the first call gets past this; a later or concurrent one returns at once, even while
      // callbacks are still running.
      if (cancelled_.load(std::memory_order_relaxed) || disposed_) return;
      cancellingThread_ = std::this_thread::get_id();
      cancelled_.store(true, std::memory_order_release);
    }
    std::vector<std::exception_ptr> errors;
    while (RunNextCallback(errors)) {
    }
    ReleaseTimer();
    if (!errors.empty()) throw AggregateException(std::move(errors));
  }

  void CancelAfter(std::chrono::nanoseconds delay) {
    std::lock_guard lock(mutex_);
    if (cancelled_.load(std::memory_order_relaxed) || disposed_) return;
    if (timer_.Change(delay)) return;
    // The timer holds the state weakly, so a pending one does not prolong its life. Cancel's
    // exception has no caller to reach from the timer, hence the report.
    timer_ = DefaultTimerService()->CreateTimer(
        [weak = weak_from_this()] {
          auto state = weak.lock();
          if (!state) return;
          try {
            state->Cancel();
          } catch (...) {
            ReportUnhandledException("CancellationTokenSource", "CancelAfter", std::current_exception());
          }
        },
        delay);
  }

  void AddLink(CancellationTokenRegistration registration) {
    {
      std::lock_guard lock(mutex_);
      if (!disposed_) {
        links_.push_back(std::move(registration));
        return;
      }
    }
    registration.Dispose();
  }

  void Dispose() {
    std::map<std::uint64_t, std::function<void()>> dropped;  // destroyed outside the lock
    {
      std::lock_guard lock(mutex_);
      if (disposed_) return;
      disposed_ = true;
      dropped.swap(callbacks_);
    }
    ReleaseResources();
  }

 private:
  // Takes the latest callback and runs it outside the lock; false when none is left.
  bool RunNextCallback(std::vector<std::exception_ptr>& errors) {
    std::function<void()> callback;
    {
      std::lock_guard lock(mutex_);
      if (callbacks_.empty()) return false;
      auto last = std::prev(callbacks_.end());
      // Set under the same lock as the erase, so Remove finds the callback either in the map or
      // marked as running, with no gap between.
      executingId_ = last->first;
      callback = std::move(last->second);
      callbacks_.erase(last);
    }
    try {
      callback();
    } catch (...) {
      errors.push_back(std::current_exception());
    }
    // Destroys the captures before the waiters wake, so they are gone when Remove returns.
    callback = nullptr;
    {
      std::lock_guard lock(mutex_);
      executingId_ = 0;
    }
    callbackDone_.notify_all();
    return true;
  }

  void ReleaseTimer() {
    Timer timer;
    {
      std::lock_guard lock(mutex_);
      timer = std::move(timer_);
    }
    timer.Dispose();
  }

  void ReleaseResources() {
    std::vector<CancellationTokenRegistration> links;
    {
      std::lock_guard lock(mutex_);
      links.swap(links_);
    }
    ReleaseTimer();
    // Disposing a link may wait for a parent's callback, and that callback takes this mutex in
    // Cancel; holding it here could deadlock.
    for (auto& link : links) link.Dispose();
  }

  mutable std::mutex mutex_;
  std::condition_variable callbackDone_;
  std::atomic<bool> cancelled_{false};
  bool disposed_ = false;
  // Ids grow, so the last entry is the latest registration.
  std::map<std::uint64_t, std::function<void()>> callbacks_;
  std::uint64_t nextId_ = 1;
  std::uint64_t executingId_ = 0;
  std::thread::id cancellingThread_;
  Timer timer_;
  std::vector<CancellationTokenRegistration> links_;
};

}  // namespace detail

CancellationTokenRegistration::CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state,
                                                             std::uint64_t id) noexcept
    : state_(std::move(state)), id_(id) {}

void CancellationTokenRegistration::Dispose() {
  // The id is cleared first, so a second Dispose does nothing.
  const std::uint64_t id = std::exchange(id_, 0);
  auto state = state_.lock();
  state_.reset();
  if (id != 0 && state) state->Remove(id);
}

CancellationToken::CancellationToken(std::shared_ptr<detail::CancellationState> state) noexcept
    : state_(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const noexcept {
  return state_ != nullptr && state_->IsCancellationRequested();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_ || !callback) return {};
  bool runNow = false;
  const std::uint64_t id = state_->Add(callback, runNow);
  // On an already cancelled token the callback runs before Register returns, and its exception
  // reaches Register's caller.
  if (runNow) callback();
  if (id == 0) return {};
  return CancellationTokenRegistration(state_, id);
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() { state_->Cancel(); }

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
  return state_->IsCancellationRequested();
}

void CancellationTokenSource::CancelAfter(std::chrono::nanoseconds delay) { state_->CancelAfter(delay); }

void CancellationTokenSource::Dispose() { state_->Dispose(); }

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource linked;
  std::weak_ptr<detail::CancellationState> weak = linked.state_;
  for (const auto& token : tokens) {
    if (!token.CanBeCanceled()) continue;
    // The weak capture keeps a long-lived parent from holding the linked state. A parent that is
    // already cancelled cancels it right here.
    linked.state_->AddLink(token.Register([weak] {
      if (auto state = weak.lock()) state->Cancel();
    }));
  }
  return linked;
}

}  // namespace kavrik::platform
