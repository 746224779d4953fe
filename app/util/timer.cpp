/*
 * Runs one-shot timers from a shared list that an Updater's frame event pumps. Start and Stop go
 * through the current TimerHandler, and its Update calls Consume, which finishes a timer at zero.
 * Callbacks may start or stop timers in the middle of a pass, so removal then empties a slot and
 * the list is compacted after the loop.
 */
#include "app/util/timer.h"

#include <algorithm>

#include "app/util/updater.h"
#include "core/logging/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::app::util {

std::shared_ptr<Timer> Timer::Create(float seconds, std::function<void()> action) {
  return std::shared_ptr<Timer>(new Timer(seconds, std::move(action)));
}

void Timer::Start() {
  // Without a handler the call does nothing, and the timer is not remembered for a later one.
  if (TimerHandler* handler = TimerHandler::Instance()) handler->Add(shared_from_this());
}

void Timer::Stop() {
  // The handler may hold the last reference: keep this alive until Stop returns.
  const std::shared_ptr<Timer> self = shared_from_this();
  if (TimerHandler* handler = TimerHandler::Instance()) handler->Remove(*this);
  action_ = nullptr;
  onCompleted_.Clear();
}

void Timer::Consume(float dt) {
  remainingTime_ -= dt;
  if (remainingTime_ <= 0) FinishTimer();
}

void Timer::FinishTimer() {
  // Set before the callbacks so that they see a completed timer. During a pass the timer is still
  // listed, so calling Start on it from its own action has no effect.
  isCompleted_ = true;
  auto& log = core::Log<Timer>::Instance();
  // Copied: the action may stop this timer, which clears it.
  const std::function<void()> action = action_;
  core::EventsUtil::SafeInvoke(action, &log);
  // If the action stopped this timer, its handlers are cleared by now and none run.
  if (onCompleted_.HasHandlers()) core::EventsUtil::SafeInvoke(onCompleted_, &log);
}

TimerHandler::TimerHandler() { instance_ = this; }

TimerHandler::~TimerHandler() {
  // A newer handler may have taken over instance_; destroying an older one must not unregister it.
  if (instance_ == this) instance_ = nullptr;
}

void TimerHandler::Add(std::shared_ptr<Timer> timer) {
  if (timer && !Contains(*timer)) timers_.push_back(std::move(timer));
}

void TimerHandler::Remove(const Timer& timer) {
  const auto found =
      std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t.get() == &timer; });
  if (found == timers_.end()) return;
  if (updating_) {
    // With A, B and C listed, A stopping B leaves C at index 2, so the running loop still reaches
    // it.
    found->reset();
  } else {
    timers_.erase(found);
  }
}

void TimerHandler::Update(float dt) {
  if (timers_.empty()) return;
  updating_ = true;
  // The length is read at every index: timers started by a completion are counted in this pass.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    // A copy, not a reference: the callback may grow the vector or empty this slot, and the timer
    // must live until Consume returns.
    const std::shared_ptr<Timer> timer = timers_[i];
    if (timer) timer->Consume(dt);
  }
  updating_ = false;
  std::erase_if(timers_, [](const auto& timer) { return !timer || timer->IsCompleted(); });
}

std::size_t TimerHandler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t != nullptr; }));
}

bool TimerHandler::Contains(const Timer& timer) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) { return t.get() == &timer; });
}

TimerHandlerImpl::TimerHandlerImpl() {
  platform::SceneObject& object = platform::Engine::Instance().CreateSceneObject("TimerHandler");
  Updater* updater = object.AddComponent<Updater>();
  updater_ = updater;
  // The lambda captures this, so the destructor has to unsubscribe it while the Updater still
  // exists.
  subscription_ = updater->OnUpdated().Subscribe([this](float dt) { Update(dt); });
}

TimerHandlerImpl::~TimerHandlerImpl() {
  if (Updater* updater = updater_.Get()) updater->OnUpdated().Unsubscribe(subscription_);
}

Updater* TimerHandlerImpl::GetUpdater() const { return updater_.Get(); }

}  // namespace kavrik::app::util
