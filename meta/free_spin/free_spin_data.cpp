/*
 * Measures the time away from the free spin countdown between a stamped moment and now, and keeps
 * the server's latest answer in one shared object.
 */
#include "meta/free_spin/free_spin_data.h"

#include "core/logging/log.h"
#include "core/util/time_util.h"

namespace kavrik::meta {

namespace {

using Log = core::Log<FreeSpinTimerData>;

std::string Text(core::DateTime instant) {
  if (instant == core::kMinDateTime) return "none";
  return core::FormatDateTime(instant, "O").value_or("?");
}

}  // namespace

void FreeSpinTimerData::OnTimerClosed() {
  TimerClosedTimeStamp = core::TimeUtil::CurrentDateTime();
  Log::Debug("[FreeSpinTimerData]::OnTimerClosed: TimerClosedTimeStamp={0}", Text(TimerClosedTimeStamp));
}

std::int64_t FreeSpinTimerData::GetTimerOfflineTime() const {
  if (TimerClosedTimeStamp == core::kMinDateTime) return 0;
  const core::DateTime now = core::TimeUtil::CurrentDateTime();
  // The cast cuts fractions off: 59.9 seconds away count as 59.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - TimerClosedTimeStamp).count();
  const std::int64_t offlineTime = seconds < 0 ? 0 : seconds;
  Log::Debug(
      "[FreeSpinTimerData]::GetTimerOfflineTime: offlineTime={0} DateTime.Now={1} TimerClosedTimeStamp={2}",
      offlineTime, Text(now), Text(TimerClosedTimeStamp));
  return offlineTime;
}

bool FreeSpinTimerData::IsTimerEnd(std::int64_t timerOfflineTime) const {
  // Strict comparison: with 60 seconds left, 60 away is not yet the end, 61 is.
  const bool end = TotalRemainingTime < timerOfflineTime;
  Log::Debug("[FreeSpinTimerData]::IsTimerEnd[{0}]: TimerOfflineTime={1} TotalRemainingTime={2}",
             end ? "True" : "False", timerOfflineTime, TotalRemainingTime);
  return end;
}

void FreeSpinTimerData::Reset() {
  TotalRemainingTime = 0;
  TimerClosedTimeStamp = core::kMinDateTime;
}

void FreeSpinData::Store(const net::rest::FreeSpinInfo& info) {
  // Writing through the existing pointer keeps all copies of the handle on the same info. A copy
  // taken before the first call holds null and does not receive the object made here.
  if (FreeSpinInfo == nullptr) {
    FreeSpinInfo = std::make_shared<net::rest::FreeSpinInfo>(info);
  } else {
    *FreeSpinInfo = info;
  }
}

}  // namespace kavrik::meta
