// The free spin's shared state: what the server last said (FreeSpinInfo), the lobby button's
// countdown (FreeSpinTimerData) and how the last opening began (SpinInitType).
//
// FreeSpinData is a handle: copies share the one info and the one timer, so the lobby button that
// counts down and the controller that reads the time left on the next lobby load see the same
// seconds, and the button's "available" at 0 is what the controller reads next. The controller
// writes a new answer into the shared info in place (FreeSpinData::Store); the info is absent
// until the first answer.
//
// FreeSpinTimerData stamps the moment the countdown stopped on the system's one UTC clock
// (core::TimeUtil), not on local wall time, so a change of zone or of the device clock's zone
// cannot stretch or shorten the countdown; a clock set back reads as no time away (0 s).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/tracking/tracking_enums.h"
#include "core/text/date_time.h"
#include "net/rest/rest_models.h"

namespace kavrik::meta {

using app::tracking::SpinInitType;

class FreeSpinTimerData {
 public:
  // The moment the lobby's countdown stopped; kMinDateTime stands for no stamp.
  core::DateTime TimerClosedTimeStamp = core::kMinDateTime;
  // Seconds left until the next spin; 0 means not yet taken from the server.
  std::int32_t TotalRemainingTime = 0;

  // Stamps now.
  void OnTimerClosed();
  // Whole seconds from the stamp to now, truncated; 0 without a stamp or when now lies before it.
  std::int64_t GetTimerOfflineTime() const;
  // True when the time away is strictly longer than the time that was left.
  bool IsTimerEnd(std::int64_t timerOfflineTime) const;
  void Reset();
};

enum class ViewState : std::int32_t { Opened = 0, Closed = 1, Spinning = 2, Opening = 3, Collectable = 4 };

constexpr std::string_view ToString(ViewState state) {
  switch (state) {
    case ViewState::Opened: return "Opened";
    case ViewState::Closed: return "Closed";
    case ViewState::Spinning: return "Spinning";
    case ViewState::Opening: return "Opening";
    case ViewState::Collectable: return "Collectable";
  }
  return "Unknown";
}

struct FreeSpinData {
  std::shared_ptr<net::rest::FreeSpinInfo> FreeSpinInfo;
  std::shared_ptr<meta::FreeSpinTimerData> FreeSpinTimerData = std::make_shared<meta::FreeSpinTimerData>();
  app::tracking::SpinInitType SpinInitType = app::tracking::SpinInitType::IdleSpin;

  // Writes `info` into the shared info (made on the first call).
  void Store(const net::rest::FreeSpinInfo& info);
};

}  // namespace kavrik::meta
