// Updater: a scene component that reports each frame's delta time (seconds, scaled engine time)
// through OnUpdated, and adds the time the application spent paused to the first frame after it
// returns, so frame-driven countdowns catch up with a stay in the background at once.
//
// The pause length is measured on the one clock (core TimeUtil, milliseconds since 1970). A resume
// without a pause seen before in the run adds nothing. The added time is dropped after one frame
// whether or not anybody listened.
//
// Owned by the engine like every component. OnUpdated may be subscribed from any thread (its
// handler list is lock-free); it is raised on the main thread.
#pragma once

#include <cstdint>

#include "core/util/event.h"
#include "platform/engine/component.h"

namespace kavrik::app::util {

class Updater final : public platform::Component {
 public:
  core::Event<float>& OnUpdated() { return onUpdated_; }

 protected:
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  core::Event<float> onUpdated_;
  std::int64_t pausedTime_ = 0;
  std::int64_t resumedTime_ = 0;
  float diffTimeS_ = 0;
};

}  // namespace kavrik::app::util
