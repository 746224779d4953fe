#include "app/startup/game_initializer.h"

#include <exception>
#include <utility>

#include "app/prefs/binary_prefs.h"
#include "app/reporting/empty_file_system_syncer.h"
#include "app/reporting/logger.h"
#include "core/device/device_info_wrapper.h"
#include "platform/engine/application.h"

namespace kavrik::app {

namespace {
using reporting::Logger;

// The provider's device, except that a device reporting no data folder (the desktop build) reports
// the engine's, so that the log files and the preferences never land in the working directory.
class DataPathDeviceInfo final : public core::DeviceInfoWrapper {
 public:
  using DeviceInfoWrapper::DeviceInfoWrapper;
  core::DeviceText PersistentDataPath() override {
    const auto path = wrapped_->PersistentDataPath();
    if (path && !path->empty()) return path;
    return platform::Application::Instance().PersistentDataPath().string();
  }
};
}  // namespace

GameInitializer::GameInitializer(GameInitializerOptions options) : options_(std::move(options)) {}

GameInitializer::~GameInitializer() {
  Dispose();
  Logger::Terminate();
}

bool GameInitializer::Initialize() {
  try {
    RunSteps();
  } catch (const std::exception& error) {
    Logger::Error("[GameInitializer]::Initialize failed: {0}", error.what());
    return false;
  }
  return isAppInitialized_;
}

void GameInitializer::RunSteps() {
  SetPackageProvider();
  device_ = std::make_shared<DataPathDeviceInfo>(packageProvider_->Device());
  Logger::SetDeviceInfo(device_);
  Logger::Init();
  if (options_.logSink) Logger::Subscribe(options_.logSink);
  std::weak_ptr<reporting::ICrashReporter> reporter = packageProvider_->CrashReporter();
  Logger::Subscribe([reporter](core::logging::LogLevel level, const std::string& line) {
    if (auto live = reporter.lock()) live->Trace(level, line);
  });
  packageProvider_->OnAppStarted();
  SetPreferences();
  StartNetwork();
  Logger::Info("[GameInitializer]::InitializeControllerHandler skipped: no login controller exists yet");
  packageProvider_->InitAdService();
  isAppInitialized_ = true;
  isFirstInstall_ = !prefs_->GetBool(std::string(kTutorialShowedKey), false);
  Logger::Info("[GameInitializer]::Initialize done, first install: {0}", isFirstInstall_ ? "True" : "False");
}

void GameInitializer::SetPackageProvider() {
  packageProvider_ = options_.makeProvider();
  PackageProvider::SetInstance(packageProvider_);
}

void GameInitializer::SetPreferences() {
  prefs_ = std::make_unique<prefs::BinaryPrefs>(device_->PersistentDataPath().value_or(std::string()),
                                                std::make_shared<reporting::EmptyFileSystemSyncer>(),
                                                packageProvider_->CrashReporter());
  prefs::Prefs::SetInstance(prefs_.get());
}

void GameInitializer::StartNetwork() {
  if (!options_.network) {
    Logger::Info("[GameInitializer]::StartNetwork skipped: no network services in this build");
    return;
  }
  options_.network->Start(*packageProvider_);
}

void GameInitializer::Update(float deltaTimeSeconds) {
  if (isAppInitialized_) packageProvider_->Update(deltaTimeSeconds);
}

void GameInitializer::OnApplicationPause(bool paused) {
  Logger::Info("[GameInitializer]::OnApplicationPause: {0}", paused ? "True" : "False");
  if (!isAppInitialized_) return;
  if (paused) prefs_->Save();
  if (options_.network) options_.network->OnApplicationPause(paused);
  CheckBackgroundTimeout(paused);
  packageProvider_->Pause(paused);
}

void GameInitializer::CheckBackgroundTimeout(bool paused) {
  const double now = options_.realtimeSinceStartup();
  if (paused) {
    timeInBackground_ = now;
    return;
  }
  timeInBackground_ = now - timeInBackground_;
  Logger::Info("[GameInitializer]::CheckBackgroundTimeout Time in background: {0}", timeInBackground_);
  if (!options_.network || timeInBackground_ < options_.network->BgTimeoutDuration()) return;
  Logger::Info("[GameInitializer]::CheckBackgroundTimeout - Disconnecting");
  options_.network->Disconnect();
}

void GameInitializer::OnApplicationFocus(bool focused) {
  Logger::Info("[GameInitializer]::OnApplicationFocus: {0}", focused ? "True" : "False");
}

void GameInitializer::OnApplicationQuit() {
  Logger::Info("[GameInitializer]::OnApplicationQuit");
  if (isAppInitialized_) Dispose();
}

void GameInitializer::Dispose() {
  if (packageProvider_) {
    packageProvider_->OnAppShutdown();
    packageProvider_->Dispose();
  }
  if (prefs::Prefs::Instance() == prefs_.get()) prefs::Prefs::SetInstance(nullptr);
  PackageProvider::SetInstance(nullptr);
  packageProvider_.reset();
  Logger::SetDeviceInfo(nullptr);
  device_.reset();
}

}  // namespace kavrik::app
