/*
 * Advances scaled, unscaled and real time together once per frame, and leaves the stored values
 * untouched when a scale or an amount is refused.
 */
#include "platform/engine/engine_time.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

Time& Time::Instance() {
  static Time time;
  return time;
}

void Time::SetTimeScale(double scale) {
  if (!std::isfinite(scale) || scale < 0.0) {
    Console::Instance().LogError(
        fmt::format("Time scale must be a finite value of 0 or more, not {0}", scale));
    return;
  }
  timeScale_ = scale;
}

void Time::AdvanceRealtime(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) {
    Console::Instance().LogError(fmt::format("Real time cannot advance by {0} s", seconds));
    return;
  }
  realtimeSinceStartup_ += seconds;
}

// Relies on Engine::Step to have checked the step. With a step of 0.02 and a scale of 0.5, scaled
// time gains 0.01 while unscaled and real time gain 0.02.
void Time::BeginFrame(double stepSeconds) {
  ++frameCount_;
  unscaledDeltaTime_ = stepSeconds;
  deltaTime_ = stepSeconds * timeScale_;
  unscaledElapsedTime_ += unscaledDeltaTime_;
  elapsedTime_ += deltaTime_;
  realtimeSinceStartup_ += stepSeconds;
}

}  // namespace kavrik::platform
