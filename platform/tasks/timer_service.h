// Timers: one-shot and periodic callbacks driven by a timer service.
//
// ITimerService::CreateTimer(callback, dueTime, period) starts a timer that first fires after
// dueTime and then every period (zero or Timer::Infinite: once). A dueTime of Timer::Infinite
// creates it stopped; a negative span counts as zero. The callback never runs on the caller's
// thread inside CreateTimer or Change: it runs on the service's own worker thread (for
// ManualTimerService, inside AdvanceBy on the thread that calls it).
//
// Timer is the owning, move-only handle; destroying it disposes the timer.
// - Change(dueTime, period) restarts the timer from now, replacing any pending expiry.
// - Cancel() stops it; Change may start it again. Dispose() stops it for good.
// - An expiry that has not started running when Change, Cancel or Dispose is called never runs; a
//   callback already running is not waited for. A slow periodic callback may overlap its next
//   tick on a service that runs callbacks on a pool (SteadyTimerService).
// - Once its service is gone, a timer never fires and Change returns false.
// Thread-safe.
//
// DefaultTimerService() is the process-wide service used by Delay and CancelAfter: a
// SteadyTimerService unless replaced. SetDefaultTimerService replaces it (nullptr restores the
// built-in one); ScopedDefaultTimerService replaces it for a scope, as tests do.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace kavrik::platform {

// What a Timer handle drives; implemented by a timer service's queue.
class ITimerControl {
 public:
  virtual ~ITimerControl() = default;
  virtual bool Change(std::uint64_t id, std::chrono::nanoseconds dueTime,
                      std::chrono::nanoseconds period) = 0;
  virtual void Stop(std::uint64_t id) = 0;
  virtual void Remove(std::uint64_t id) = 0;
};

class Timer {
 public:
  static constexpr std::chrono::nanoseconds Infinite = std::chrono::nanoseconds::max();

  Timer() noexcept = default;
  Timer(std::weak_ptr<ITimerControl> control, std::uint64_t id) noexcept;
  Timer(Timer&& other) noexcept;
  Timer& operator=(Timer&& other) noexcept;  // disposes the timer this handle held
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  // False when disposed (or empty) or when the service is gone.
  bool Change(std::chrono::nanoseconds dueTime,
              std::chrono::nanoseconds period = std::chrono::nanoseconds::zero());
  void Cancel();
  void Dispose();
  bool IsDisposed() const noexcept { return id_ == 0; }

 private:
  std::weak_ptr<ITimerControl> control_;
  std::uint64_t id_ = 0;
};

class ITimerService {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~ITimerService() = default;

  // `callback` must not be empty (std::invalid_argument).
  [[nodiscard]] virtual Timer CreateTimer(
      std::function<void()> callback, std::chrono::nanoseconds dueTime,
      std::chrono::nanoseconds period = std::chrono::nanoseconds::zero()) = 0;
  virtual TimePoint Now() const = 0;
};

std::shared_ptr<ITimerService> DefaultTimerService();
// Returns the service that was the default before.
std::shared_ptr<ITimerService> SetDefaultTimerService(std::shared_ptr<ITimerService> service);

class ScopedDefaultTimerService {
 public:
  explicit ScopedDefaultTimerService(std::shared_ptr<ITimerService> service);
  ~ScopedDefaultTimerService();
  ScopedDefaultTimerService(const ScopedDefaultTimerService&) = delete;
  ScopedDefaultTimerService& operator=(const ScopedDefaultTimerService&) = delete;

 private:
  std::shared_ptr<ITimerService> previous_;
};

}  // namespace kavrik::platform
