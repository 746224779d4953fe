/*
 * Keeps the online flag and the lag state, and repeats the active check. SetIsOnline() changes the
 * flag and raises the events that also complete the pending waits. The periodic check is a loop
 * built from callbacks: RunCheckRound() starts ActiveCheck(), OnCheckEnded() sets a timer, and the
 * timer calls RunCheckRound() again until the running flag is cleared or the object is disposed.
 * These callbacks hold the object weakly, so a pending round does not keep it alive.
 */
#include "net/foundation/net_status_common.h"

#include <chrono>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/util/time_util.h"
#include "net/foundation/web_request_base.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::net {

namespace {

using Log = core::Log<NetStatusCommon>;

float Seconds(core::TimeSpan span) { return std::chrono::duration<float>(span).count(); }

}  // namespace

NetStatusCommon::NetStatusCommon(std::shared_ptr<const NetSettings> settings,
                                 std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher) {
  if (!core::Preconditions::NotNull(settings, "settings")) return;
  settings_ = std::move(settings);
  threadDispatcher_ = std::move(threadDispatcher);
}

NetStatusCommon::~NetStatusCommon() {
  if (roundTimer_) roundTimer_->Cancel();
}

bool NetStatusCommon::CheckNotDisposed() const {
  return static_cast<bool>(core::Preconditions::False(isDisposed_, "disposed"));
}

bool NetStatusCommon::IsOnline() const { return CheckNotDisposed() && online_; }

// The fields change before any event is raised, so handlers read the new state. ConnectionUpdated
// is raised even when nothing changed. A fresh object set to false raises it and
// FirstCheckPerformed, but not WentOffline, because online_ starts as false.
void NetStatusCommon::SetIsOnline(bool online) {
  if (!CheckNotDisposed()) return;
  const bool old = online_;
  const bool wasChecked = firstCheckPerformed_;
  online_ = online;
  firstCheckPerformed_ = true;
  connectionUpdated_.Raise();
  if (!wasChecked) firstCheckPerformedEvent_.Raise();
  if (old == online) return;
  if (online) {
    Log::Info("Went online.");
    wentOnline_.Raise();
  } else {
    Log::Info("Went offline.");
    wentOffline_.Raise();
  }
  statusChanged_.Raise();
}

bool NetStatusCommon::IsLagging() const {
  if (!CheckNotDisposed()) return false;
  // No timer marks the lag: the threshold is compared at the moment of the query. Until it is
  // reached, the verdict on the previous request still stands.
  if (checkingRequest_ && core::TimeUtil::CurrentTime() >= lagTime_) return true;
  return lagging_;
}

platform::Task<bool> NetStatusCommon::WaitForEvent(StatusEvent& event, bool alreadyDone) {
  if (alreadyDone) return platform::Task<bool>::FromResult(true);
  platform::TaskCompletionSource<bool> source;
  // Subscribe() returns the token only after the handler is made, so the handler reads it through
  // a shared pointer. It unsubscribes on the first event, which makes the wait one-shot.
  auto token = std::make_shared<platform::SubscriptionToken>(0);
  *token = event.Subscribe([&event, source, token]() mutable {
    event.Unsubscribe(*token);
    source.TrySetResult(true);
  });
  return source.Task();
}

platform::Task<bool> NetStatusCommon::WaitUntilOnline() {
  if (!CheckNotDisposed()) return platform::Task<bool>::FromResult(false);
  return WaitForEvent(wentOnline_, online_);
}

platform::Task<bool> NetStatusCommon::WaitForFirstCheck() {
  if (!CheckNotDisposed()) return platform::Task<bool>::FromResult(false);
  return WaitForEvent(firstCheckPerformedEvent_, firstCheckPerformed_);
}

platform::Task<void> NetStatusCommon::RunWhenOnline(OnlineAction action, core::TimeSpan timeout) {
  if (!CheckNotDisposed()) return platform::Task<void>::CompletedTask();
  struct Wait {
    bool decided = false;
    OnlineAction action;
    platform::TaskCompletionSource<void> done;
    std::shared_ptr<core::threading::ITimer> timer;
  };
  const auto wait = std::make_shared<Wait>();
  wait->action = std::move(action);
  const auto decide = [wait](bool online) {
    // The timer and the online event race, and the first to arrive wins. The flag is set before
    // the action runs, so the action cannot run twice.
    if (wait->decided) return;
    wait->decided = true;
    if (wait->timer) wait->timer->Cancel();
    if (wait->action) wait->action(online);
    wait->done.TrySetResult();
  };
  // The timer starts before the wait, so a decision made at once finds it and cancels it. With a
  // zero time-out there is no timer and the wait is open-ended.
  if (timeout > core::TimeSpan::zero() && threadDispatcher_) {
    wait->timer = threadDispatcher_->StartTimer(timeout, [decide] { decide(false); });
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)WaitUntilOnline().ContinueWith([decide](const platform::Task<bool>&) { decide(true); });
  return wait->done.Task();
}

void NetStatusCommon::AfterFirstCheckPerformed(OnlineAction action) {
  if (!CheckNotDisposed()) return;
  const std::weak_ptr<NetStatusCommon> weak = weak_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)WaitForFirstCheck().ContinueWith([weak, action = std::move(action)](const platform::Task<bool>&) {
    const auto self = weak.lock();
    // The action gets the state at the time it runs, which may differ from the first check's
    // outcome.
    if (self && action) action(self->online_);
  });
}

void NetStatusCommon::StartPeriodicCheck() {
  if (!CheckNotDisposed() || periodicCheckRunning_) return;
  Log::Info("Starting periodic check.");
  periodicCheckRunning_ = true;
  RunCheckRound();
}

// The loop notices the flag when the current check ends or the timer fires; a check under way
// still reports its result.
void NetStatusCommon::StopPeriodicCheck() { periodicCheckRunning_ = false; }

void NetStatusCommon::RunCheckRound() {
  if (isDisposed_) return;
  if (!periodicCheckRunning_) {
    Log::Info("Exiting periodic check.");
    return;
  }
  Log::Info("Running periodic net status check now.");
  const std::weak_ptr<NetStatusCommon> weak = weak_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)ActiveCheck().ContinueWith([weak](const platform::Task<void>& check) {
    if (const auto self = weak.lock()) self->OnCheckEnded(check);
  });
}

void NetStatusCommon::OnCheckEnded(const platform::Task<void>& check) {
  if (check.IsFaulted())
    Log::Info(check.Exception()->InnerException(), "Error during active check, ignoring.");
  if (isDisposed_) return;
  if (!periodicCheckRunning_ || !threadDispatcher_) {
    Log::Info("Exiting periodic check.");
    return;
  }
  const std::weak_ptr<NetStatusCommon> weak = weak_from_this();
  roundTimer_ = threadDispatcher_->StartTimer(settings_->PeriodicCheckDelayTimeSpan(), [weak] {
    if (const auto self = weak.lock()) self->RunCheckRound();
  });
}

void NetStatusCommon::NotifyRequestStarted(core::TimeSpan timeout) {
  if (!CheckNotDisposed()) return;
  Log::Trace("Network request started at {0}.", core::TimeUtil::CurrentDateTime());
  if (checkingRequest_) return;
  // With a fraction of 0.5 and a time-out of 10 seconds, a request started at 100 has its
  // threshold at 105. Requests that start while one is watched do not move it.
  lagTime_ = core::TimeUtil::CurrentTime() + settings_->LagSignalThresholdFraction() * Seconds(timeout);
  checkingRequest_ = true;
}

void NetStatusCommon::NotifyRequestSuccess() { NotifyRequestSuccess(WebRequestEventArgs{}); }

void NetStatusCommon::NotifyRequestSuccess(const WebRequestEventArgs& args) {
  if (!CheckNotDisposed()) return;
  Log::Info("Network request successful.");
  // A file URL says nothing about the network, so it leaves the online state alone but still ends
  // the lag watch.
  const bool local = args.Request != nullptr && args.Request->Url().rfind("file://", 0) == 0;
  if (!local) SetIsOnline(true);
  checkingRequest_ = false;
  // With the threshold at 105, an end at 103 clears lagging_ and one at 106 sets it.
  lagging_ = core::TimeUtil::CurrentTime() >= lagTime_;
}

void NetStatusCommon::NotifyRequestError() {
  if (!CheckNotDisposed()) return;
  Log::Info("Network request unsuccessful, going offline.");
  SetIsOnline(false);
  checkingRequest_ = false;
  lagging_ = false;
}

void NetStatusCommon::Dispose(bool disposing) {
  if (isDisposed_) return;
  // A check still under way finds this flag in OnCheckEnded() and starts no new timer.
  isDisposed_ = true;
  if (disposing) {
    Log::Info("Setting flag to STOP periodic check.");
    StopPeriodicCheck();
    if (roundTimer_) roundTimer_->Cancel();
  }
}

}  // namespace kavrik::net
