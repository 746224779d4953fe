// ReachabilityNetStatus: the network status that asks the platform for its reachability (0 not
// reachable, 1 carrier data, 2 local-area network): online is any value but 0. Each active check
// reads the source; a change of value fires LostReachability, GainedLocalAreaNet or
// GainedCarrierDataNet.
//
// Main thread only; shared by std::shared_ptr (std::make_shared).
#pragma once

#include <functional>
#include <memory>

#include "net/foundation/net_status_common.h"

namespace kavrik::net {

class ReachabilityNetStatus final : public NetStatusCommon {
 public:
  using NetStatusBase::Dispose;
  using ReachabilitySource = std::function<int()>;

  ReachabilityNetStatus(ReachabilitySource internetReachabilityFunc,
                        std::shared_ptr<const NetSettings> settings,
                        std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher);

  StatusEvent& LostReachability() { return lostReachability_; }
  StatusEvent& GainedCarrierDataNet() { return gainedCarrierDataNet_; }
  StatusEvent& GainedLocalAreaNet() { return gainedLocalAreaNet_; }
  int Reachability() const { return reachability_; }
  void SetReachability(int value);

  platform::Task<void> ActiveCheck() override;
  void StartPeriodicCheck() override;
  void StopPeriodicCheck() override;
  bool GetLatestOnlineStatus();

 private:
  void Fire(StatusEvent& event, const char* name);

  ReachabilitySource source_;
  int reachability_ = 0;
  bool monitoring_ = false;
  StatusEvent lostReachability_, gainedCarrierDataNet_, gainedLocalAreaNet_;
};

}  // namespace kavrik::net
