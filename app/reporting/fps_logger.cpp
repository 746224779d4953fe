/*
 * Turns frame times into a rate, its extremes and a periodic sample. Update refreshes the rate and
 * extremes first and then samples when the timer is due, so a sample holds the newest rate;
 * LogFpsAverage divides the sampled sum by its count.
 */
#include "app/reporting/fps_logger.h"

#include <cmath>

#include "app/reporting/logger.h"
#include "core/text/format.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace kavrik::app::reporting {

FpsLogger& FpsLogger::Instance() {
  static FpsLogger instance;
  return instance;
}

void FpsLoggerBehaviour::Update() {
  const double frameTime = platform::Time::Instance().UnscaledDeltaTime();
  // A frame of no time has no rate; it would overflow the integer part.
  if (frameTime > 0.0) currentFps_ = static_cast<float>(std::min(std::floor(1.0 / frameTime), 1.0e6));
  if (currentFps_ > highestFps_) highestFps_ = currentFps_;
  // Zero stands for no value yet, so after a reset the next frame's rate becomes the lowest, even
  // 144 after an earlier 30.
  if (lowestFps_ == 0.0f || currentFps_ < lowestFps_) lowestFps_ = currentFps_;
  if (platform::Time::Instance().UnscaledElapsedTime() > timer_) TakeSnapshot();
}

void FpsLoggerBehaviour::TakeSnapshot() {
  fpsSnapsTotal_ += currentFps_;
  ++fpsSnapCounter_;
  if (fpsText != nullptr) fpsText->SetText(core::Format("{0} FPS", currentFps_));
  // Counted from now, not from the last due time: with snapRate 5, a sample at 12.3 s makes the
  // next one due after 17.3 s.
  timer_ = platform::Time::Instance().UnscaledElapsedTime() + snapRate;
}

void FpsLoggerBehaviour::StartFpsSnapsWithInterval(float seconds) {
  if (fpsText != nullptr) {
    platform::Transform& transform = fpsText->GetSceneObject().GetTransform();
    if (transform.Parent() != nullptr) transform.SetSiblingIndex(transform.Parent()->ChildCount() - 1);
  }
  snapRate = seconds;
  // Comes before the sample, which it would otherwise wipe out.
  ResetFpsSnaps();
  TakeSnapshot();
}

void FpsLoggerBehaviour::ResetFpsSnaps() {
  fpsSnapsTotal_ = 0.0f;
  fpsSnapCounter_ = 0;
  highestFps_ = 0.0f;
  lowestFps_ = 0.0f;
}

void FpsLoggerBehaviour::LogFpsAverage(std::string_view tag) {
  const float average = fpsSnapCounter_ == 0 ? 0.0f : fpsSnapsTotal_ / static_cast<float>(fpsSnapCounter_);
  Logger::Info("Fps info for {0}:\nAverage: {1}\nHighest:{2}\nLowest:{3}", tag, average, highestFps_,
               lowestFps_);
  ResetFpsSnaps();
}

}  // namespace kavrik::app::reporting
