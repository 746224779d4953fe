// PerformanceSystem: keeps the game smooth on weak devices. At start it lowers the resolution of
// high-density screens (at most 320 DPI, for screens at least 750 pixels high), then, while
// calibration is on, measures the frame rate every 5 s of unscaled frame time and moves between
// seven quality tiers: four poor intervals in a row (below 0.88 of the target) lower the tier,
// four good ones (above 0.94) raise it; an interval in between clears the trend. A tier sets the
// engine's target frame rate and the render pipeline's render scale.
//
// Made by the service container with the application's lifecycle source, whose per-frame update
// drives it; Dispose unsubscribes. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/threading/application_lifecycle.h"
#include "core/util/enum_names.h"

namespace kavrik::app::util {

enum class EPerformanceTier {
  Lowest = 0,
  Low = 1,
  LowMedium = 2,
  Medium = 3,
  MediumHigh = 4,
  High = 5,
  Highest = 6
};
inline constexpr auto kPerformanceTierNames =
    core::MakeEnumTable<EPerformanceTier>({{EPerformanceTier::Lowest, "Lowest"},
                                           {EPerformanceTier::Low, "Low"},
                                           {EPerformanceTier::LowMedium, "LowMedium"},
                                           {EPerformanceTier::Medium, "Medium"},
                                           {EPerformanceTier::MediumHigh, "MediumHigh"},
                                           {EPerformanceTier::High, "High"},
                                           {EPerformanceTier::Highest, "Highest"}});
constexpr const auto& EnumNamesOf(EPerformanceTier) { return kPerformanceTierNames; }
inline std::string_view ToString(EPerformanceTier tier) { return kPerformanceTierNames.Name(tier); }

struct TierData {
  int TierIndex = 0;
  int TargetFrameRate = 60;
  float RenderScale = 1.0f;
  bool AllowShadows = true;
  EPerformanceTier Tier = EPerformanceTier::Highest;

  // "Idx: 0, Tier: Highest, FPS: 60, RenderScale: 1, Shadows: True"
  std::string ToString() const;
};

class PerformanceSystem {
 public:
  static constexpr float kMaxScreenDpi = 320.0f;
  static constexpr int kMinScreenHeightForScaling = 750;
  static constexpr double kCalibrationIntervalSeconds = 5.0;
  static constexpr double kGoodRateFactor = 0.94;
  static constexpr double kPoorRateFactor = 0.88;
  static constexpr int PerfTierChangeTrendLength = 3;

  explicit PerformanceSystem(std::shared_ptr<core::threading::IApplicationLifecycleConsumer> lifecycle);
  ~PerformanceSystem();
  PerformanceSystem(const PerformanceSystem&) = delete;
  PerformanceSystem& operator=(const PerformanceSystem&) = delete;

  void Enable();
  void Disable();
  void IncreaseQuality() { ApplyTier(currentTier_ - 1); }
  void DecreaseQuality() { ApplyTier(currentTier_ + 1); }
  void Dispose();

  bool IsCalibrationOn() const { return !calibrationDisabled_; }
  std::string CurrentTierName() const;
  float CurrentDpi() const { return currentDpi_; }
  std::string InitialDpi() const;
  int TargetFrameRate() const { return targetFrameRate_; }
  const std::vector<TierData>& Tiers() const { return tiers_; }

 private:
  void Initialize();
  void InitDesiredResolution();
  void ApplyTier(int index);
  void Update();
  void Calibrate(double rate);

  std::shared_ptr<core::threading::IApplicationLifecycleConsumer> lifecycle_;
  std::shared_ptr<const core::threading::UpdateHandler> updateHandler_;
  std::vector<TierData> tiers_;
  int currentTier_ = -1;
  int targetFrameRate_ = 60;
  float initialDpi_ = 0.0f;
  float currentDpi_ = 0.0f;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool trendFalling_ = false;
  int trendCount_ = 0;
  double currentFrameTime_ = 0.0;
  double accumulatedFrameTime_ = 0.0;
  long long frameCount_ = 0;
  double lastCalibrationTime_ = 0.0;
  long long lastCalibrationFrames_ = 0;
  bool calibrationDisabled_ = true;
  bool initialized_ = false;
};

}  // namespace kavrik::app::util
