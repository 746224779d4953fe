// Application: facts and settings of the running program, and its lifecycle events.
//
// - IsPlaying: true while the program runs (the headless player is always in play mode); false
//   once the quit notice has been delivered, until the Engine is reset.
// - Platform(): "Linux"; Version(): the engine's version text. PersistentDataPath: the directory for files
// that outlive a run, set by
//   the executable (or a test) before the first frame.
// - The main thread is the thread that runs frames; IsMainThread() tells whether the caller is it.
// - Display and input options, plain settings read by whoever needs them: TargetFrameRate (-1,
//   the default, lets Engine::Run use 60), SleepTimeout (kNeverSleep / kSystemSetting) and
//   MultiTouchEnabled.
// - Quit() asks the running frame loop to end after the current frame; the Engine then delivers
//   the quit notice.
// - Events raised by the Engine on the main thread, after the component hooks of the same notice:
//   PauseChanged(paused), FocusChanged(focused); and for quit: WantsToQuit before the components'
//   OnApplicationQuit, Quitting after it.
//
// Thread affinity: IsMainThread, IsPlaying, PersistentDataPath, Quit and IsQuitRequested may be
// called from any thread; the rest on the main thread. Reset with the Engine.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/common/event.h"

namespace kavrik::platform {

class Application {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  static Application& Instance();

  bool IsPlaying() const { return playing_.load(); }
  std::string_view Platform() const { return "Linux"; }
  // The game engine's version text, as native SDKs and version labels report it.
  static constexpr std::string_view kVersion = "Kavrik headless engine 1.0";
  std::string_view Version() const { return kVersion; }

  std::filesystem::path PersistentDataPath() const;
  void SetPersistentDataPath(std::filesystem::path path);

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_.load(); }
  std::thread::id MainThreadId() const { return mainThread_.load(); }

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int SleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
  bool MultiTouchEnabled() const { return multiTouchEnabled_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

  void Quit() { quitRequested_.store(true); }
  bool IsQuitRequested() const { return quitRequested_.load(); }

  Event<bool>& PauseChanged() { return pauseChanged_; }
  Event<bool>& FocusChanged() { return focusChanged_; }
  Event<>& WantsToQuit() { return wantsToQuit_; }
  Event<>& Quitting() { return quitting_; }

 private:
  friend class Engine;
  Application();

  void SetMainThread(std::thread::id id) { mainThread_.store(id); }
  void SetPlaying(bool playing) { playing_.store(playing); }
  void Reset();

  std::atomic<bool> playing_{true};
  std::atomic<bool> quitRequested_{false};
  std::atomic<std::thread::id> mainThread_;
  mutable std::mutex pathMutex_;
  std::filesystem::path persistentDataPath_;
  int targetFrameRate_ = -1;
  int sleepTimeout_ = kSystemSetting;
  bool multiTouchEnabled_ = true;
  Event<bool> pauseChanged_;
  Event<bool> focusChanged_;
  Event<> wantsToQuit_;
  Event<> quitting_;
};

}  // namespace kavrik::platform
