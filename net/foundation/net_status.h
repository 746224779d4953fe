// NetStatus: the network status that probes "https://<ACTIVE CHECK HOST>/" through a web client
// and also reads the outcome of every request of that client: a reached server counts as online,
// a failure that says the network is gone (SslError, ProgressTimeout, Timeout, NoDns, NoInternet,
// or UnknownError naming a failed connection) as offline.
//
// Main thread only; shared by std::shared_ptr (std::make_shared).
#pragma once

#include <memory>
#include <string>

#include "net/foundation/net_status_common.h"
#include "net/foundation/web_client_base.h"

namespace kavrik::net {

class NetStatus final : public NetStatusCommon {
 public:
  using NetStatusBase::Dispose;
  NetStatus(std::shared_ptr<WebClientBase> webClient,
            const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
            const std::shared_ptr<const NetSettings>& settings);
  ~NetStatus() override;

  bool ForceFailPeriodicCheck() const { return forceFailPeriodicCheck_; }
  void SetForceFailPeriodicCheck(bool force) { forceFailPeriodicCheck_ = force; }
  const std::string& TestConnectUrl() const { return testConnectUrl_; }

  platform::Task<void> ActiveCheck() override;

 protected:
  void Dispose(bool disposing) override;

 private:
  void OnRequestFailed(const WebRequestEventArgs& args);
  void FinishCheck(bool online);
  void Unsubscribe();

  std::shared_ptr<WebClientBase> webClient_;
  bool forceFailPeriodicCheck_ = false;
  std::string testConnectUrl_;
  platform::SubscriptionToken errorToken_ = 0, successToken_ = 0, startedToken_ = 0;
};

}  // namespace kavrik::net
