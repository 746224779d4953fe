/*
 * Raises the frame's delta time and adds the length of the last pause to the first frame after a
 * resume.
 */
#include "app/util/updater.h"

#include "core/logging/log.h"
#include "core/util/time_util.h"
#include "platform/engine/engine_time.h"

namespace kavrik::app::util {
namespace {

std::int64_t NowMilliseconds() {
  return static_cast<std::int64_t>(
      core::TimeUtil::DateTimeToMillisecondsTimestamp(core::TimeUtil::CurrentDateTime()));
}

}  // namespace

void Updater::Update() {
  if (onUpdated_.HasHandlers()) {
    // A pause from 10000 to 12500 ms gives 2.5 s, so a frame of 0.02 s reports 2.52.
    onUpdated_.Raise(static_cast<float>(platform::Time::Instance().DeltaTime()) + diffTimeS_);
  }
  // Cleared outside the condition, so a later subscriber does not receive an old pause.
  diffTimeS_ = 0;
}

void Updater::OnApplicationPause(bool paused) {
  if (paused) {
    pausedTime_ = NowMilliseconds();
    core::Log<Updater>::Debug("[Updater]::OnApplicationPause: PausedTime={0}", pausedTime_);
    return;
  }
  resumedTime_ = NowMilliseconds();
  // With no pause seen yet there is nothing to catch up with.
  diffTimeS_ = pausedTime_ == 0 ? 0.0f : static_cast<float>(resumedTime_ - pausedTime_) / 1000.0f;
  core::Log<Updater>::Debug("[Updater]::OnApplicationPause: ResumeTime={0} DiffTime={1}s", resumedTime_,
                            diffTimeS_);
}

}  // namespace kavrik::app::util
