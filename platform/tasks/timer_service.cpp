/*
 * Implements the owning timer handle and the choice of the process-wide timer service. A handle
 * reaches its control through a weak reference, locked only for the length of a call, and id 0
 * marks a handle that owns nothing. The replacement service sits in one mutex-guarded slot, where
 * null stands for the built-in service.
 */
#include "platform/tasks/timer_service.h"

#include <mutex>
#include <utility>

#include "platform/tasks/default_task_threads.h"

namespace kavrik::platform {

Timer::Timer(std::weak_ptr<ITimerControl> control, std::uint64_t id) noexcept
    : control_(std::move(control)), id_(id) {}

// Zeroing the source's id leaves its destructor nothing to remove.
Timer::Timer(Timer&& other) noexcept
    : control_(std::move(other.control_)), id_(std::exchange(other.id_, 0)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    Dispose();
    control_ = std::move(other.control_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Timer::~Timer() { Dispose(); }

bool Timer::Change(std::chrono::nanoseconds dueTime, std::chrono::nanoseconds period) {
  if (id_ == 0) return false;
  auto control = control_.lock();
  return control != nullptr && control->Change(id_, dueTime, period);
}

void Timer::Cancel() {
  if (id_ == 0) return;
  if (auto control = control_.lock()) control->Stop(id_);
}

void Timer::Dispose() {
  // Cleared first, so a repeated Dispose or the destructor returns early.
  const std::uint64_t id = std::exchange(id_, 0);
  if (id == 0) return;
  if (auto control = control_.lock()) control->Remove(id);
  control_.reset();
}

namespace {

struct DefaultServiceSlot {
  std::mutex mutex;
  std::shared_ptr<ITimerService> replacement;
};

DefaultServiceSlot& Slot() {
  static DefaultServiceSlot slot;
  return slot;
}

std::shared_ptr<ITimerService> ExchangeReplacement(std::shared_ptr<ITimerService> service) {
  std::lock_guard lock(Slot().mutex);
  // The old service is handed out, so a last reference to it is dropped after the lock is
  // released.
  return std::exchange(Slot().replacement, std::move(service));
}

}  // namespace

std::shared_ptr<ITimerService> DefaultTimerService() {
  {
    std::lock_guard lock(Slot().mutex);
    if (Slot().replacement) return Slot().replacement;
  }
  return detail::BuiltInTimerService();
}

std::shared_ptr<ITimerService> SetDefaultTimerService(std::shared_ptr<ITimerService> service) {
  // The built-in service is stored as null, so passing back what an earlier call returned empties
  // the slot again.
  if (detail::IsBuiltInTimerService(service.get())) service.reset();
  std::shared_ptr<ITimerService> previous = ExchangeReplacement(std::move(service));
  return previous ? previous : detail::BuiltInTimerService();
}

// Keeps "no replacement" as such, so a test's override never starts the built-in service's thread.
ScopedDefaultTimerService::ScopedDefaultTimerService(std::shared_ptr<ITimerService> service)
    : previous_(ExchangeReplacement(std::move(service))) {}

// Restores the slot's earlier content, even null, so nested scopes must end in reverse order.
ScopedDefaultTimerService::~ScopedDefaultTimerService() { ExchangeReplacement(std::move(previous_)); }

}  // namespace kavrik::platform
