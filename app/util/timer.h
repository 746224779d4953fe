// Timer: a one-shot countdown in seconds with a completion action, counted down once per frame by
// the process-wide TimerHandler. TimerHandler: the list of running timers; TimerHandlerImpl: the
// handler that owns the scene object (an Updater named "TimerHandler") that pumps it each frame.
//
// A timer is idle (created) -> running (Start) -> completed (FinishTimer: IsCompleted, then the
// action, then OnCompleted; removed from the list at the end of that frame's pass) or stopped
// (Stop: out of the list, action and OnCompleted cleared, so it never fires afterwards). Starting
// a timer that is already running does nothing, so it is never counted twice in a frame. A
// completed timer is not reset: started again, it completes on the next frame.
//
// TimerHandler::Update(dt) counts every running timer down once: timers started by a completion
// during the pass are counted in the same pass; a timer stopped during the pass is skipped, and
// the others are neither skipped nor counted twice. A throwing action or handler is logged and
// the pass goes on.
//
// Timers are shared (the running list keeps a started timer alive until it completes or stops).
// Instance() is the handler constructed last (nullptr once it is destroyed). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/util/event.h"
#include "platform/engine/object.h"

namespace kavrik::app::util {

class Updater;

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  static std::shared_ptr<Timer> Create(float seconds, std::function<void()> action);

  void Start();
  void Stop();
  void Consume(float dt);
  void FinishTimer();

  float Duration() const { return duration_; }
  float RemainingTime() const { return remainingTime_; }
  void SetRemainingTime(float seconds) { remainingTime_ = seconds; }
  bool IsCompleted() const { return isCompleted_; }
  core::Event<>& OnCompleted() { return onCompleted_; }

 private:
  Timer(float seconds, std::function<void()> action)
      : duration_(seconds), remainingTime_(seconds), action_(std::move(action)) {}

  float duration_;
  float remainingTime_;
  std::function<void()> action_;
  bool isCompleted_ = false;
  core::Event<> onCompleted_;
};

class TimerHandler {
 public:
  TimerHandler();
  virtual ~TimerHandler();
  TimerHandler(const TimerHandler&) = delete;
  TimerHandler& operator=(const TimerHandler&) = delete;

  static TimerHandler* Instance() { return instance_; }

  // Appends `timer` unless it is already running.
  void Add(std::shared_ptr<Timer> timer);
  // Takes the first occurrence out; during a pass its place is emptied so that no index shifts.
  void Remove(const Timer& timer);
  void Update(float dt);

  std::size_t Count() const;
  bool Contains(const Timer& timer) const;

 private:
  inline static TimerHandler* instance_ = nullptr;
  std::vector<std::shared_ptr<Timer>> timers_;
  bool updating_ = false;
};

class TimerHandlerImpl final : public TimerHandler {
 public:
  TimerHandlerImpl();
  ~TimerHandlerImpl() override;

  Updater* GetUpdater() const;

 private:
  platform::ObjectRef<Updater> updater_;
  core::SubscriptionToken subscription_ = 0;
};

}  // namespace kavrik::app::util
