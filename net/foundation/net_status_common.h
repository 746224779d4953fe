// NetStatusCommon: the state, events, waits and periodic check loop shared by the network
// statuses; ActiveCheck() is what a concrete status does to find out whether it is online.
//
// Check rounds never overlap: the next round starts PeriodicCheckDelayTimeSpan after the previous
// check ended (a timer of the thread dispatcher). Lag: while a request is watched, IsLagging turns
// true once LagSignalThresholdFraction of its time-out has passed (TimeUtil::CurrentTime).
// Main thread only; shared by std::shared_ptr (std::make_shared).
#pragma once

#include <memory>

#include "core/threading/thread_dispatcher_base.h"
#include "core/threading/timer.h"
#include "net/foundation/net_settings.h"
#include "net/foundation/net_status_base.h"

namespace kavrik::net {

class NetStatusCommon : public NetStatusBase, public std::enable_shared_from_this<NetStatusCommon> {
 public:
  NetStatusCommon(std::shared_ptr<const NetSettings> settings,
                  std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher);
  ~NetStatusCommon() override;

  StatusEvent& WentOnline() override { return wentOnline_; }
  StatusEvent& WentOffline() override { return wentOffline_; }
  StatusEvent& StatusChanged() override { return statusChanged_; }
  StatusEvent& ConnectionUpdated() override { return connectionUpdated_; }
  StatusEvent& FirstCheckPerformed() override { return firstCheckPerformedEvent_; }
  bool IsOnline() const override;
  void SetIsOnline(bool online) override;
  bool IsLagging() const override;
  platform::Task<bool> WaitUntilOnline() override;
  platform::Task<void> RunWhenOnline(OnlineAction action, core::TimeSpan timeout) override;
  platform::Task<bool> WaitForFirstCheck() override;
  void AfterFirstCheckPerformed(OnlineAction action) override;
  void StartPeriodicCheck() override;
  void StopPeriodicCheck() override;
  void NotifyRequestStarted(core::TimeSpan timeout) override;
  void NotifyRequestSuccess() override;
  void NotifyRequestSuccess(const WebRequestEventArgs& args) override;
  void NotifyRequestError() override;

  virtual platform::Task<void> ActiveCheck() = 0;
  bool IsDisposed() const { return isDisposed_; }

 protected:
  void Dispose(bool disposing) override;
  // False (with the failed precondition logged) once disposed.
  bool CheckNotDisposed() const;
  bool PeriodicCheckRunning() const { return periodicCheckRunning_; }
  void SetPeriodicCheckRunning(bool running) { periodicCheckRunning_ = running; }
  const std::shared_ptr<const NetSettings>& Settings() const { return settings_; }
  const std::shared_ptr<core::threading::ThreadDispatcherBase>& ThreadDispatcher() const {
    return threadDispatcher_;
  }

 private:
  platform::Task<bool> WaitForEvent(StatusEvent& event, bool alreadyDone);
  void RunCheckRound();
  void OnCheckEnded(const platform::Task<void>& check);

  std::shared_ptr<const NetSettings> settings_;
  std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher_;
  bool isDisposed_ = false;
  bool online_ = false;
  bool firstCheckPerformed_ = false;
  float lagTime_ = 0.0f;
  bool checkingRequest_ = false;
  bool lagging_ = false;
  bool periodicCheckRunning_ = false;
  std::shared_ptr<core::threading::ITimer> roundTimer_;
  StatusEvent wentOnline_, wentOffline_, statusChanged_, connectionUpdated_, firstCheckPerformedEvent_;
};

}  // namespace kavrik::net
