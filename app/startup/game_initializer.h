// GameInitializer: starts the client and forwards the engine's life events to its services.
//
// Initialize builds, in order: the package provider (through the given maker; it becomes
// PackageProvider::Instance), the game log facade, the provider's start, the preferences in the
// device's data folder, the network services (through IStartUpNetwork, which the executable
// fills with the REST and socket services), the controller handler, the provider's ad service,
// and the first-install flag. Steps whose services are not in this build are skipped with a log
// line. A step that throws ends the sequence, is logged at Error, and leaves the client
// uninitialised, so frames, pauses and quit do nothing.
//
// Background time-out: a resume after at least the network's BgTimeoutDuration seconds in the
// background (180 s, 60 s at a table) disconnects the game service. The clock is the engine's real
// time since start-up, replaceable in tests.
//
// Main thread only. Owns the provider it built until Dispose; Dispose runs the provider's
// shutdown at most once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/prefs/prefs.h"
#include "app/startup/package_provider.h"
#include "core/logging/log_level.h"

namespace kavrik::app {

// The network side of start-up, given by the executable (the shell library cannot see net/).
class IStartUpNetwork {
 public:
  virtual ~IStartUpNetwork() = default;
  // Builds the REST and socket services over the provider's dispatcher, hands them to the game and
  // web service singletons, and starts the network-status check.
  virtual void Start(const PackageProvider& provider) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  // Seconds in the background after which the game-server connection is dropped.
  virtual float BgTimeoutDuration() const = 0;
  virtual void Disconnect() = 0;
};

struct GameInitializerOptions {
  std::function<std::shared_ptr<PackageProvider>()> makeProvider;
  std::shared_ptr<IStartUpNetwork> network;  // none: the network steps are skipped with a log line
  std::function<double()> realtimeSinceStartup;
  // Receives every game log line once the log facade is up (the console, in the executable).
  std::function<void(core::logging::LogLevel, const std::string&)> logSink;
};

class GameInitializer {
 public:
  static constexpr std::string_view kTutorialShowedKey = "TutorialShowed";

  explicit GameInitializer(GameInitializerOptions options);
  ~GameInitializer();
  GameInitializer(const GameInitializer&) = delete;
  GameInitializer& operator=(const GameInitializer&) = delete;

  // Runs the start-up sequence; true when every step ran.
  bool Initialize();
  void Update(float deltaTimeSeconds);
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  void OnApplicationQuit();
  void Dispose();

  bool IsAppInitialized() const { return isAppInitialized_; }
  bool IsFirstInstall() const { return isFirstInstall_; }
  double TimeInBackground() const { return timeInBackground_; }

 private:
  void RunSteps();
  void SetPackageProvider();
  void SetPreferences();
  void StartNetwork();
  void CheckBackgroundTimeout(bool paused);

  GameInitializerOptions options_;
  std::shared_ptr<PackageProvider> packageProvider_;
  std::shared_ptr<core::DeviceInfoBase> device_;
  std::unique_ptr<prefs::Prefs> prefs_;
  bool isAppInitialized_ = false;
  bool isFirstInstall_ = false;
  double timeInBackground_ = 0.0;
};

}  // namespace kavrik::app
