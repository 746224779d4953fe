#include "kit/track/track_hooks.h"

#include <exception>

#include "core/logging/log.h"
#include "core/result/preconditions.h"

namespace kavrik::kit::track {

template <typename E, typename A>
void TrackHooks::Raise(const E& event, const A& args, const char* operation, const char* failure) {
  if (!core::Preconditions::False(disposed_.load(), "TrackHooks was already disposed when calling {0}",
                                  operation)) {
    return;
  }
  // A failing handler ends that raise, as one delegate call would; the raiser never sees it.
  try {
    event.Raise(*this, args);
  } catch (...) {
    core::Log<TrackHooks>::Error(std::current_exception(), failure);
  }
}

void TrackHooks::RaiseAppLoadIdInitialized(std::int64_t appLoadId) {
  Raise(appLoadIdInitialized_, AppLoadIdInitializedEventArgs(appLoadId), "RaiseAppLoadIdInitialized()",
        "AppLoadIdInitialized() failed");
}

void TrackHooks::RaiseAppLoadIdRefreshed(std::int64_t appLoadId) {
  Raise(appLoadIdRefreshed_, AppLoadIdRefreshedEventArgs(appLoadId), "RaiseAppLoadIdRefreshed()",
        "AppLoadIdRefreshed() failed");
}

void TrackHooks::RaiseTrackCallsGenerated(const std::string& trackType, std::int32_t count) {
  Raise(trackCallsGenerated_, TrackCallsGeneratedEventArgs(trackType, count), "RaiseTrackCallsGenerated()",
        "TrackCallsGenerated() failed");
}

void TrackHooks::Dispose(bool /*disposing*/) { disposed_ = true; }

}  // namespace kavrik::kit::track
