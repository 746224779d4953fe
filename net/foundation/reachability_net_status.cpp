#include "net/foundation/reachability_net_status.h"

#include "core/logging/log.h"
#include "core/result/preconditions.h"

namespace kavrik::net {

namespace {
using Log = core::Log<ReachabilityNetStatus>;
}  // namespace

ReachabilityNetStatus::ReachabilityNetStatus(
    ReachabilitySource internetReachabilityFunc, std::shared_ptr<const NetSettings> settings,
    std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher)
    : NetStatusCommon(std::move(settings), std::move(threadDispatcher)) {
  if (!core::Preconditions::NotNull(internetReachabilityFunc, "internetReachabilityFunc")) return;
  source_ = std::move(internetReachabilityFunc);
}

void ReachabilityNetStatus::SetReachability(int value) {
  Log::Trace("Set reachability: {0}", value);
  const int old = reachability_;
  reachability_ = value;
  SetIsOnline(value != 0);
  if (old == value) return;
  if (old != 0 && value == 0) {
    Fire(lostReachability_, "Lost reachability");
  } else if ((old == 0 || old == 1) && value == 2) {
    Fire(gainedLocalAreaNet_, "Gained local area net");
  } else if ((old == 0 || old == 2) && value == 1) {
    Fire(gainedCarrierDataNet_, "Gained carrier data net");
  }
}

void ReachabilityNetStatus::Fire(StatusEvent& event, const char* name) {
  if (!event.HasHandlers()) return;
  Log::Info("Firing event=({0})", name);
  event.Raise();
}

platform::Task<void> ReachabilityNetStatus::ActiveCheck() {
  if (source_) SetReachability(source_());
  return platform::Task<void>::CompletedTask();
}

void ReachabilityNetStatus::StartPeriodicCheck() {
  if (IsDisposed() || monitoring_) return;
  monitoring_ = true;
  NetStatusCommon::StartPeriodicCheck();
}

void ReachabilityNetStatus::StopPeriodicCheck() {
  if (!monitoring_) return;
  monitoring_ = false;
  SetPeriodicCheckRunning(false);
}

bool ReachabilityNetStatus::GetLatestOnlineStatus() {
  if (IsDisposed()) return false;
  if (!monitoring_ && source_) SetIsOnline(source_() != 0);
  return IsOnline();
}

}  // namespace kavrik::net
