// Time: the engine's frame clock, in seconds (double).
//
// The Engine advances it once per frame: DeltaTime = step x TimeScale, UnscaledDeltaTime = step;
// ElapsedTime and UnscaledElapsedTime add them up; FrameCount counts frames. RealtimeSinceStartup
// is the real time since start-up: it advances with every frame step and also, through
// AdvanceRealtime, while no frame runs (the app in the background), so a test can let time pass
// without stepping.
//
// Main thread only. Reset with the Engine.
#pragma once

#include <cstdint>

namespace kavrik::platform {

class Time {
 public:
  static Time& Instance();

  double DeltaTime() const { return deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double ElapsedTime() const { return elapsedTime_; }
  double UnscaledElapsedTime() const { return unscaledElapsedTime_; }
  double RealtimeSinceStartup() const { return realtimeSinceStartup_; }
  std::uint64_t FrameCount() const { return frameCount_; }

  double TimeScale() const { return timeScale_; }
  // A negative or non-finite scale is refused with a console error; 0 freezes scaled time.
  void SetTimeScale(double scale);

  // Lets real time pass without a frame. A negative or non-finite amount is refused (console error).
  void AdvanceRealtime(double seconds);

 private:
  friend class Engine;
  Time() = default;

  void BeginFrame(double stepSeconds);
  void Reset() { *this = Time(); }

  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double elapsedTime_ = 0.0;
  double unscaledElapsedTime_ = 0.0;
  double realtimeSinceStartup_ = 0.0;
  double timeScale_ = 1.0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace kavrik::platform
