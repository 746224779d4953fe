// Frame-rate sampling for performance reports.
//
// FpsLoggerBehaviour (scene component, IFpsLogger): every frame it takes the current rate (the
// integer part of 1 / unscaled frame time) and keeps the highest and lowest; every snapRate
// seconds of unscaled time it adds a snapshot of the current rate to the total and shows
// "{0} FPS" in its text widget. StartFpsSnapsWithInterval brings the widget to the front, sets the
// interval, resets the counters and takes a snapshot at once. LogFpsAverage(tag) logs
// "Fps info for {0}:\nAverage: {1}\nHighest:{2}\nLowest:{3}" at Info and resets; with no snapshot
// taken the average is 0.
//
// FpsLogger: the process-wide holder of one IFpsLogger; both operations do nothing while none is
// set. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/ui/text_label.h"

namespace kavrik::app::reporting {

class IFpsLogger {
 public:
  virtual ~IFpsLogger() = default;
  virtual void StartFpsSnapsWithInterval(float seconds) = 0;
  virtual void LogFpsAverage(std::string_view tag) = 0;
};

class FpsLogger {
 public:
  static FpsLogger& Instance();

  // The logger is not owned (a scene component); pass nullptr before it goes.
  void SetLogger(IFpsLogger* logger) { logger_ = logger; }
  void StartFpsSnapsWithInterval(float seconds) {
    if (logger_) logger_->StartFpsSnapsWithInterval(seconds);
  }
  void LogFpsAverage(std::string_view tag) {
    if (logger_) logger_->LogFpsAverage(tag);
  }

 private:
  FpsLogger() = default;
  IFpsLogger* logger_ = nullptr;
};

class FpsLoggerBehaviour : public platform::Component, public IFpsLogger {
 public:
  float snapRate = 5.0f;
  platform::TextLabel* fpsText = nullptr;

  void StartFpsSnapsWithInterval(float seconds) override;
  void LogFpsAverage(std::string_view tag) override;
  void ResetFpsSnaps();

  float CurrentFps() const { return currentFps_; }

 protected:
  void Update() override;

 private:
  void TakeSnapshot();

  float currentFps_ = 0.0f;
  float highestFps_ = 0.0f;
  float lowestFps_ = 0.0f;
  float fpsSnapsTotal_ = 0.0f;
  int fpsSnapCounter_ = 0;
  double timer_ = 0.0;
};

}  // namespace kavrik::app::reporting
