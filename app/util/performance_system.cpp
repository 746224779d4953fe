/*
 * Runs a feedback loop on the frame rate: the lifecycle source calls Update, which measures the
 * rate over an interval, and Calibrate turns a run of agreeing intervals into a tier change. Tier
 * 0 is the best quality, so raising the index lowers the quality. Construction subscribes the
 * handler, sets the resolution once, applies tier 0 and turns calibration on. Disable returns to
 * tier 0 and stops the measuring, but the handler stays subscribed until Dispose or destruction.
 */
#include "app/util/performance_system.h"

#include <algorithm>

#include "app/reporting/logger.h"
#include "core/text/format.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_time.h"
#include "platform/ui/screen.h"

namespace kavrik::app::util {

namespace {

// ApplyTier picks a tier by its position here, so the order must stay best to worst and match each
// TierIndex. From index 5 the target is 30, which also moves the calibration bounds to 26.4 and
// 28.2 frames per second.
std::vector<TierData> BuildTiers() {
  using T = EPerformanceTier;
  return {{0, 60, 1.0f, true, T::Highest},     {1, 60, 0.9f, true, T::High},
          {2, 60, 0.85f, true, T::MediumHigh}, {3, 60, 0.8f, false, T::Medium},
          {4, 60, 0.78f, false, T::LowMedium}, {5, 30, 0.75f, false, T::Low},
          {6, 30, 0.72f, false, T::Lowest}};
}

}  // namespace

std::string TierData::ToString() const {
  return core::Format("Idx: {0}, {1}: {2}, FPS: {3}, {4}: {5}, Shadows: {6}", TierIndex, "Tier",
                      util::ToString(Tier), TargetFrameRate, "RenderScale", RenderScale, AllowShadows);
}

PerformanceSystem::PerformanceSystem(
    std::shared_ptr<core::threading::IApplicationLifecycleConsumer> lifecycle)
    : lifecycle_(std::move(lifecycle)) {
  // The handler captures a raw this, so it must be removed before the object dies. The pointer is
  // kept as a member because removal is given the same handler.
  updateHandler_ = std::make_shared<const core::threading::UpdateHandler>(
      core::threading::UpdateHandler{"PerformanceSystem.Update", [this](float) { Update(); }});
  if (lifecycle_) lifecycle_->AddUpdateHandler(updateHandler_);
  Initialize();
}

PerformanceSystem::~PerformanceSystem() {
  if (lifecycle_) lifecycle_->RemoveUpdateHandler(updateHandler_);
}

void PerformanceSystem::Initialize() {
  // Enable calls this again; without the guard it would reset the tier and scale a screen size
  // that had already been lowered.
  if (initialized_) return;
  initialized_ = true;
  const platform::Screen& screen = platform::Screen::Instance();
  initialDpi_ = screen.Dpi();
  currentDpi_ = initialDpi_;
  screenWidth_ = screen.Width();
  screenHeight_ = screen.Height();
  if (screenHeight_ >= kMinScreenHeightForScaling) InitDesiredResolution();
  tiers_ = BuildTiers();
  ApplyTier(0);
  calibrationDisabled_ = false;
}

void PerformanceSystem::InitDesiredResolution() {
  // The cap of 1 keeps a low-density screen from being enlarged. At 640 DPI the scale is 0.5, so
  // 1440 by 3040 becomes 720 by 1520.
  const float scale = std::min(kMaxScreenDpi / initialDpi_, 1.0f);
  currentDpi_ = initialDpi_ * scale;
  const int width = static_cast<int>(scale * static_cast<float>(screenWidth_));
  const int height = static_cast<int>(scale * static_cast<float>(screenHeight_));
  reporting::Logger::Info(
      "[PerformanceSystem]::InitDesiredResolution Setting DPI from {0} to {1} with scaler {2}\nResolution: "
      "{3}/{4}",
      initialDpi_, currentDpi_, scale, width, height);
  platform::Screen& screen = platform::Screen::Instance();
  screen.SetResolution(width, height, screen.FullScreen());
}

void PerformanceSystem::ApplyTier(int index) {
  if (tiers_.empty()) return;
  // Clamping lets the quality steps go past either end: raising from tier 0 asks for -1 and
  // applies tier 0 again.
  currentTier_ = std::clamp(index, 0, static_cast<int>(tiers_.size()) - 1);
  const TierData& tier = tiers_[static_cast<std::size_t>(currentTier_)];
  targetFrameRate_ = tier.TargetFrameRate;
  // The engine's fixed step is 1 / frame rate; this platform steps physics-free frames only, so
  // the frame rate and the render scale are the tier's whole effect.
  platform::Application::Instance().SetTargetFrameRate(tier.TargetFrameRate);
  platform::Screen::Instance().SetRenderScale(tier.RenderScale);
}

void PerformanceSystem::Enable() {
  Initialize();
  calibrationDisabled_ = false;
}

void PerformanceSystem::Disable() {
  calibrationDisabled_ = true;
  ApplyTier(0);
}

void PerformanceSystem::Dispose() {
  const bool held = lifecycle_ != nullptr;
  if (held) lifecycle_->RemoveUpdateHandler(updateHandler_);
  // Dropping the source makes a second Dispose and the destructor skip the removal.
  lifecycle_.reset();
  reporting::Logger::Info("[PerformanceSystem]::Dispose:RemoveUpdateHandler={0}", held);
}

std::string PerformanceSystem::CurrentTierName() const {
  if (currentTier_ < 0) return "";
  return std::string(util::ToString(tiers_[static_cast<std::size_t>(currentTier_)].Tier));
}

std::string PerformanceSystem::InitialDpi() const { return core::Format("{0}", initialDpi_); }

void PerformanceSystem::Update() {
  // Frames seen while calibration is off add neither time nor count, so an unfinished interval
  // resumes where it stopped.
  if (calibrationDisabled_) return;
  currentFrameTime_ = platform::Time::Instance().UnscaledDeltaTime();
  accumulatedFrameTime_ += currentFrameTime_;
  ++frameCount_;
  const double elapsed = accumulatedFrameTime_ - lastCalibrationTime_;
  if (elapsed < kCalibrationIntervalSeconds) return;
  // Frames and seconds are both counted since the last calibration: 270 frames in 5 seconds give a
  // rate of 54.
  Calibrate(static_cast<double>(frameCount_ - lastCalibrationFrames_) / elapsed);
  lastCalibrationTime_ = accumulatedFrameTime_;
  lastCalibrationFrames_ = frameCount_;
}

void PerformanceSystem::Calibrate(double rate) {
  const double target = targetFrameRate_;
  // With a target of 60, a rate below 52.8 is poor and one above 56.4 is good; 54 lies between and
  // clears the trend. A change of direction restarts the count at 1.
  if (rate < kPoorRateFactor * target) {
    trendCount_ = trendFalling_ ? trendCount_ + 1 : 1;
    trendFalling_ = true;
  } else if (rate > kGoodRateFactor * target) {
    trendCount_ = trendFalling_ ? 1 : trendCount_ + 1;
    trendFalling_ = false;
  } else {
    trendFalling_ = false;
    trendCount_ = 0;
    return;
  }
  // The count must exceed 3, so the fourth agreeing interval acts, after at least 20 seconds.
  if (trendCount_ <= PerfTierChangeTrendLength) return;
  if (trendFalling_) {
    DecreaseQuality();
  } else {
    IncreaseQuality();
  }
  // Starting again from zero gives the new tier a full run of intervals before the next change.
  trendCount_ = 0;
}

}  // namespace kavrik::app::util
