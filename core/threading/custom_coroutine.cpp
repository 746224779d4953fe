#include "core/threading/custom_coroutine.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/threading/task_outcome.h"
#include "core/util/time_util.h"
#include "core/util/type_name.h"

namespace kavrik::core::threading {

namespace {

struct CreatedEnumerators {
  std::mutex lock;
  std::unordered_map<const platform::Enumerator*, std::shared_ptr<CustomCoroutine>> wrappers;
};

CreatedEnumerators& Created() {
  static CreatedEnumerators created;
  return created;
}

std::string DescribeYield(const std::any& value) {
  return value.has_value() ? DemangledName(value.type()) : std::string();
}

std::shared_ptr<ICoroutineWait> AsWait(const std::any& value) {
  if (const auto* wait = std::any_cast<std::shared_ptr<ICoroutineWait>>(&value)) return *wait;
  if (const auto* instruction = std::any_cast<std::shared_ptr<platform::CustomYieldInstruction>>(&value))
    return std::dynamic_pointer_cast<ICoroutineWait>(*instruction);
  return nullptr;
}

TimeSpan Seconds(float seconds) {
  return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<float>(seconds));
}

}  // namespace

std::string CoroutineStack::ToString() const {
  std::string text = "Coroutine stack trace:\n";
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    if (i == coroutineIndex_) text += " **";
    text += '\t';
    text += frames_[i];
    text += '\n';
  }
  return text;
}

CoroutineTimeoutException::CoroutineTimeoutException(const std::shared_ptr<CustomCoroutine>& coroutine)
    : Exception("Coroutine has timed out: " + coroutine->ToString()), coroutine_(coroutine) {}

CustomCoroutine::CustomCoroutine(PassKey, std::shared_ptr<platform::Enumerator> routine)
    : wrappedEnum_(std::move(routine)), startTime_(TimeUtil::CurrentTime()) {}

std::shared_ptr<CustomCoroutine> CustomCoroutine::Wrap(platform::Enumerator routine) {
  return Wrap(std::make_shared<platform::Enumerator>(std::move(routine)));
}

std::shared_ptr<CustomCoroutine> CustomCoroutine::Wrap(const std::shared_ptr<platform::Enumerator>& routine) {
  if (!routine) return nullptr;
  CreatedEnumerators& created = Created();
  std::lock_guard lock(created.lock);
  auto& wrapper = created.wrappers[routine.get()];
  if (!wrapper) wrapper = std::make_shared<CustomCoroutine>(PassKey(), routine);
  return wrapper;
}

std::string CustomCoroutine::ToString() const {
  const std::string& name = wrappedEnum_->Name();
  return name.empty() ? std::string(TypeName<platform::Enumerator>()) : name;
}

void CustomCoroutine::Post(Action action) {
  if (internalThreadDispatcher_) {
    internalThreadDispatcher_->Invoke(std::move(action));
  } else {
    action();
  }
}

void CustomCoroutine::Start() {
  if (started_ || !Preconditions::NotNull(internalThreadDispatcher_, "ThreadDispatcher")) return;
  started_ = true;
  if (timeout_ != 0.0f) StartTimeoutTimer();
  Post([self = shared_from_this()] { self->RunNext(); });
}

void CustomCoroutine::StartTimeoutTimer() {
  const std::weak_ptr<CustomCoroutine> weak = weak_from_this();
  timeoutTimer_ = internalThreadDispatcher_->StartTimer(Seconds(timeout_), [weak] {
    const std::shared_ptr<CustomCoroutine> self = weak.lock();
    if (!self) return;
    self->timeoutTimer_.reset();
    self->Stop(std::make_exception_ptr(CoroutineTimeoutException(self)));
  });
}

void CustomCoroutine::SetTimeout(float seconds) {
  timeout_ = seconds;
  if (timeout_ != 0.0f && started_ && !Executed()) {
    if (timeoutTimer_) {
      timeoutTimer_->RestartWithTime(Seconds(timeout_));
    } else {
      StartTimeoutTimer();
    }
  } else if (timeoutTimer_) {
    timeoutTimer_->Cancel();
    timeoutTimer_.reset();
  }
}

bool CustomCoroutine::IsTimeout() const {
  return timeout_ > 0.0f && TimeUtil::CurrentTime() - startTime_ > timeout_;
}

std::shared_ptr<CustomCoroutine> CustomCoroutine::OnFinished(FinishCallback callback) {
  std::shared_ptr<CustomCoroutine> self = shared_from_this();
  if (Executed()) {
    Post([self, callback] {
      if (callback) callback(self->exceptionThrown_);
    });
  } else if (callback) {
    finishCallback_.Subscribe(std::move(callback));
  }
  return self;
}

std::shared_ptr<CustomCoroutine> CustomCoroutine::Finally(std::function<void()> callback) {
  return OnFinished([callback = std::move(callback)](const std::exception_ptr&) {
    if (callback) callback();
  });
}

void CustomCoroutine::RunNext() {
  if (!started_ || Executed()) return;
  const std::shared_ptr<CustomCoroutine> self = shared_from_this();
  while (!Executed()) {
    std::exception_ptr error;
    const bool moved = Advance(error);
    if (error) return Stop(error);
    if (!moved) return Stop(nullptr);
    ConvertWithAdapters();
    if (!HandleCurrent()) return;
  }
}

bool CustomCoroutine::Advance(std::exception_ptr& error) {
  bool moved = false;
  try {
    onRunStart_.Raise();
    moved = wrappedEnum_->MoveNext();
    current_ = wrappedEnum_->Current();
  } catch (...) {
    error = std::current_exception();
  }
  try {
    onRunEnd_.Raise();
  } catch (...) {
    if (!error) error = std::current_exception();
  }
  return moved;
}

void CustomCoroutine::ConvertWithAdapters() {
  for (const auto& adapter : coroutineAdapters_) {
    if (!adapter) continue;
    if (std::shared_ptr<ICoroutineWait> wait = adapter->Convert(current_)) {
      current_ = std::move(wait);
      return;
    }
  }
}

// True when the step loop goes on at once.
bool CustomCoroutine::HandleCurrent() {
  if (const auto* coroutine = std::any_cast<std::shared_ptr<CustomCoroutine>>(&current_);
      coroutine && *coroutine)
    return RunChild(*coroutine);
  if (const auto* routine = std::any_cast<std::shared_ptr<platform::Enumerator>>(&current_);
      routine && *routine)
    return RunChild(Wrap(*routine));
  if (const auto* error = std::any_cast<std::exception_ptr>(&current_); error && *error) {
    Stop(*error);
    return false;
  }
  if (const auto* task = std::any_cast<platform::Task<void>>(&current_); task && *task)
    current_ = WaitForTask(*task);
  const std::shared_ptr<ICoroutineWait> wait = AsWait(current_);
  if (!wait) {
    Stop(std::make_exception_ptr(
        Exception("Unexpected object returned from custom coroutine: " + DescribeYield(current_))));
    return false;
  }
  return AwaitWait(wait);
}

bool CustomCoroutine::RunChild(const std::shared_ptr<CustomCoroutine>& child) {
  child->parent_ = shared_from_this();
  child_ = child;
  try {
    childStarted_.Raise(child);
  } catch (...) {
    Stop(std::current_exception());
    return false;
  }
  child->willRunParent_ = true;
  child->Start();
  child->willRunParent_ = false;
  // An unhandled error of the child is already on its way to stop this coroutine.
  return child->Executed() && !(child->exceptionThrown_ && !child->handled_);
}

std::shared_ptr<ICoroutineWait> CustomCoroutine::WaitForTask(const platform::Task<void>& task) {
  auto wait = std::make_shared<WaitForNotify>();
  const std::weak_ptr<CustomCoroutine> weak = weak_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)task.ContinueWith([weak, wait](const platform::Task<void>& done) {
    const std::shared_ptr<CustomCoroutine> self = weak.lock();
    if (!self) return;
    self->Post([self, wait, done] {
      if (done.IsFaulted()) {
        self->Stop(detail::FirstError(done));
      } else if (done.IsCanceled()) {
        self->Stop(std::make_exception_ptr(Exception("Task was canceled")));
      } else {
        wait->Notify();
      }
    });
  });
  return wait;
}

// True when the wait is already over.
bool CustomCoroutine::AwaitWait(const std::shared_ptr<ICoroutineWait>& wait) {
  if (wait->IsDone()) return true;
  currentWait_ = wait;
  if (const auto owner = std::dynamic_pointer_cast<ICoroutineWaitWithCRObject>(wait)) {
    owner->SetCoroutineObject(shared_from_this());
    return false;
  }
  const std::weak_ptr<CustomCoroutine> weak = weak_from_this();
  const std::weak_ptr<ICoroutineWait> waited = wait;
  wait->NotifyWhenDone(
      [weak, waited] {
        const std::shared_ptr<CustomCoroutine> self = weak.lock();
        if (!self) return;
        self->Post([self, waited] {
          // A wait resumes its coroutine once, and only while the coroutine still waits on it.
          if (self->currentWait_ == nullptr || self->currentWait_ != waited.lock()) return;
          self->currentWait_.reset();
          self->RunNext();
        });
      },
      internalThreadDispatcher_);
  return false;
}

void CustomCoroutine::Stop(std::exception_ptr error, bool byParent) {
  Post([self = shared_from_this(), error = std::move(error), byParent] { self->Finish(error, byParent); });
}

void CustomCoroutine::Finish(const std::exception_ptr& error, bool byParent) {
  if (Executed()) return;
  if (timeoutTimer_) timeoutTimer_->Cancel();
  timeoutTimer_.reset();
  if (currentWait_) currentWait_->Cancel();
  currentWait_.reset();
  executed_.store(true, std::memory_order_release);
  exceptionThrown_ = error;
  for (auto child = child_; child; child = child->child_) {
    if (!child->Executed()) child->Stop(nullptr, true);
  }
  stack_ = BuildStack();
  try {
    finishCallback_.Raise(exceptionThrown_);
  } catch (...) {
    exceptionThrown_ = std::current_exception();
    handled_ = false;
  }
  Unregister();
  Propagate(byParent);
  // The links and handlers are not needed once finished; dropping them breaks every cycle.
  child_.reset();
  finishCallback_.Clear();
  onRunStart_.Clear();
  onRunEnd_.Clear();
  childStarted_.Clear();
}

CoroutineStack CustomCoroutine::BuildStack() const {
  std::vector<std::string> frames;
  for (const CustomCoroutine* down = this; down != nullptr; down = down->child_.get())
    frames.push_back(down->ToString());
  std::reverse(frames.begin(), frames.end());
  const std::size_t index = frames.size() - 1;
  for (const CustomCoroutine* up = parent_.get(); up != nullptr; up = up->parent_.get())
    frames.push_back(up->ToString());
  return CoroutineStack(std::move(frames), index);
}

void CustomCoroutine::Propagate(bool byParent) {
  const std::shared_ptr<CustomCoroutine> parent = std::move(parent_);
  parent_.reset();
  if (byParent) return;
  if (!exceptionThrown_ || handled_) {
    if (!willRunParent_ && parent && !parent->Executed()) parent->RunNext();
  } else if (parent) {
    parent->Stop(exceptionThrown_);
  } else {
    RaiseUnhandled();
  }
}

void CustomCoroutine::RaiseUnhandled() {
  if (!unhandledException_.HasHandlers()) {
    Log<CustomCoroutine>::Error(exceptionThrown_, "Unhandled coroutine exception: {0}", stack_->ToString());
    return;
  }
  try {
    unhandledException_.Raise(*this, UnhandledCoroutineExceptionEventArgs{exceptionThrown_, *stack_});
  } catch (...) {
    Log<CustomCoroutine>::Error(std::current_exception(), "Encountered exception in event handler: {0}.",
                                "UnhandledException");
  }
}

void CustomCoroutine::Unregister() {
  std::shared_ptr<CustomCoroutine> removed;
  CreatedEnumerators& created = Created();
  std::lock_guard lock(created.lock);
  const auto it = created.wrappers.find(wrappedEnum_.get());
  if (it != created.wrappers.end() && it->second.get() == this) {
    removed = std::move(it->second);
    created.wrappers.erase(it);
  }
}

}  // namespace kavrik::core::threading
