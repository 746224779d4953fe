// NetStatusBase: whether the device is online and whether requests lag, with events for changes.
//
// Events carry no data (handlers without arguments). Tasks of WaitUntilOnline, WaitForFirstCheck
// and RunWhenOnline complete on the main thread. Disposable: after Dispose every query reads
// false and every wait completes at once with false. Main thread only; shared by std::shared_ptr.
#pragma once

#include <functional>

#include "core/text/date_time.h"
#include "net/foundation/web_result.h"
#include "platform/common/event.h"
#include "platform/tasks/task.h"

namespace kavrik::net {

class NetStatusBase {
 public:
  using StatusEvent = platform::Event<>;
  using OnlineAction = std::function<void(bool)>;

  NetStatusBase() = default;
  NetStatusBase(const NetStatusBase&) = delete;
  NetStatusBase& operator=(const NetStatusBase&) = delete;
  virtual ~NetStatusBase() = default;

  void Dispose() { Dispose(true); }
  virtual StatusEvent& WentOnline() = 0;
  virtual StatusEvent& WentOffline() = 0;
  virtual StatusEvent& StatusChanged() = 0;
  virtual StatusEvent& ConnectionUpdated() = 0;
  virtual StatusEvent& FirstCheckPerformed() = 0;
  virtual bool IsOnline() const = 0;
  virtual void SetIsOnline(bool online) = 0;
  virtual bool IsLagging() const = 0;
  virtual platform::Task<bool> WaitUntilOnline() = 0;
  virtual platform::Task<void> RunWhenOnline(OnlineAction action, core::TimeSpan timeout) = 0;
  virtual platform::Task<bool> WaitForFirstCheck() = 0;
  virtual void AfterFirstCheckPerformed(OnlineAction action) = 0;
  virtual void StartPeriodicCheck() = 0;
  virtual void StopPeriodicCheck() = 0;
  virtual void NotifyRequestStarted(core::TimeSpan timeout) = 0;
  virtual void NotifyRequestSuccess() = 0;
  virtual void NotifyRequestSuccess(const WebRequestEventArgs& args) = 0;
  virtual void NotifyRequestError() = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

}  // namespace kavrik::net
