// PackageProvider: the process-wide locator that owns the service kit for the whole run. Start-up
// makes the one provider, sets it as Instance, and forwards start, frame ticks, pause and quit to
// it; at quit it is shut down, disposed and Instance is cleared.
//
// The base holds the build settings (ProviderSettings), the source of the current server
// environment (read anew whenever a per-environment value is asked for) and the settings it
// builds from them: the common kit settings (BuildSettings, built on each call) and the lazily
// built attribution and Facebook settings (built on the first read, then the same object).
// GetUserData is the support and crash text "version:tier:initialDpi:currentDpi".
//
// KavrikPackageProvider builds the kit's container (Vdk) for the chosen server environment from
// the packages that exist in this client: the core utilities (dispatcher, preferences, application
// lifecycle), the platform device facts, the performance system, the crash reporter it is given,
// the settings above (and the build settings themselves, for the packages that read them), and the
// kit packages that the composition root hands it, registered in the kit's order. At OnAppStarted
// (the first call after the game log is up) each kit package is named as started, in that order,
// and one line names the kit packages of that order that this build does not carry; every step
// that needs one of those is skipped with a log line.
//
// StartGame runs over the kit's service client through IProviderSession: the session-expired and
// account-deleted handlers (each runs at most once per run), then the readiness wait, then
// AuthenticationAcquiredSession whatever the wait's outcome.
//
// Main thread only. The provider owns its container; Instance shares the provider.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ads/ad_manager.h"
#include "app/experiments/experiment_manager.h"
#include "app/notifications/local_notification_service.h"
#include "app/notifications/remote_notification_service.h"
#include "app/reporting/crash_reporter.h"
#include "app/startup/kavrik_apps_flyer_service.h"
#include "app/startup/provider_environment.h"
#include "app/startup/provider_kit_settings.h"
#include "app/startup/provider_settings.h"
#include "app/util/kavrik_device_info.h"
#include "core/container/vdk.h"
#include "core/device/device_info_base.h"
#include "core/threading/application_lifecycle.h"
#include "core/threading/thread_dispatcher_base.h"
#include "core/util/exception.h"

namespace kavrik::app {

namespace util {
class PerformanceSystem;
}

class PackageProvider {
 public:
  using EnvironmentSource = std::function<ProviderEnvironment()>;

  virtual ~PackageProvider() = default;
  PackageProvider(const PackageProvider&) = delete;
  PackageProvider& operator=(const PackageProvider&) = delete;

  static std::shared_ptr<PackageProvider> Instance();
  static void SetInstance(std::shared_ptr<PackageProvider> provider);

  virtual std::string AppId() const = 0;
  virtual std::shared_ptr<core::DeviceInfoBase> Device() const = 0;
  virtual std::shared_ptr<core::threading::ThreadDispatcherBase> ThreadDispatcher() const = 0;
  virtual std::shared_ptr<reporting::ICrashReporter> CrashReporter() const = 0;
  virtual std::shared_ptr<core::threading::IApplicationLifecycleConsumer> ApplicationLifecycleConsumer()
      const = 0;
  // Nothing where the provider has none.
  virtual std::shared_ptr<util::PerformanceSystem> PerformanceSystem() const { return nullptr; }
  // The game's attribution facade; nothing while the game's attribution wrapper is not there.
  // Callers must accept the absent answer.
  virtual std::shared_ptr<IKavrikAppsFlyerService> KavrikAppsFlyerService() const { return nullptr; }
  // The game's notification services and experiment manager; nothing in a build without them.
  virtual std::shared_ptr<notifications::ILocalNotificationService> LocalNotificationService() const {
    return nullptr;
  }
  virtual std::shared_ptr<notifications::IRemoteNotificationService> RemoteNotificationService() const {
    return nullptr;
  }
  virtual std::shared_ptr<experiments::IVexpExperimentManager> ExperimentManager() const { return nullptr; }

  virtual void OnAppStarted() = 0;
  virtual void Update(float deltaTimeSeconds) = 0;
  virtual void Pause(bool paused) = 0;
  virtual void OnAppShutdown() = 0;
  virtual void InitAdService() = 0;

  void Dispose() { Dispose(true); }

  ProviderEnvironment Environment() const;
  const ProviderSettings& Settings() const { return settings_; }
  // The per-environment values of the current environment.
  EnvironmentValues CurrentEnvironmentValues() const;

  // The common kit settings of the current environment.
  CommonSettings BuildSettings() const;
  // Built on the first read: the developer key of the settings, no app id, debug off, a queue of
  // 500, ad-network attribution disabled, the game id AppId() and the build number; the deep-link
  // handler stays settable on the returned object.
  std::shared_ptr<app::AppsFlyerSettings> AppsFlyerSettings();

  // "{0}:{1}:{2}:{3}": formatted version, current tier name, initial DPI, current DPI; the last
  // three are empty without a performance system.
  std::string GetUserData() const;

 protected:
  // The built-in settings and the Production environment.
  PackageProvider();
  // An empty source reads as Production.
  PackageProvider(ProviderSettings settings, EnvironmentSource environment);

  virtual void Dispose(bool /*disposing*/) {}

 private:
  ProviderSettings settings_;
  EnvironmentSource environment_;
  std::shared_ptr<app::AppsFlyerSettings> appsFlyerSettings_;
};

// The kit's service client and account flow as the provider's session handling uses them; given by
// the composition root, which knows the kit. Every callback runs on the main thread, never inside
// the call that registers it, and at most once per call.
class IProviderSession {
 public:
  // Empty on success, else the failure's text.
  using Outcome = std::optional<std::string>;

  virtual ~IProviderSession() = default;
  // The service client's SessionExpired and AccountDeleted events; a second Subscribe replaces the
  // handler, Unsubscribe drops it.
  virtual void SubscribeSessionExpired(std::function<void()> handler) = 0;
  virtual void UnsubscribeSessionExpired() = 0;
  virtual void SubscribeAccountDeleted(std::function<void()> handler) = 0;
  virtual void UnsubscribeAccountDeleted() = 0;
  // The client's readiness wait; "cancelled" or the failure's text when it did not succeed.
  virtual void WaitForReady(std::function<void(Outcome)> done) = 0;
  // The account flow's LoginExisting and Logout.
  virtual void LoginExisting(std::function<void(Outcome)> done) = 0;
  virtual void Logout(std::function<void()> done) = 0;
};

// One kit package as the composition root hands it: its name in the kit's order and its
// registration.
struct KitPackage {
  std::string name;
  core::DependencyType registration;
};

// The game's attribution facade looked up in a built container; may throw when the lookup fails.
using AttributionServiceLookup = std::function<std::shared_ptr<IKavrikAppsFlyerService>(const core::Vdk&)>;

struct KavrikPackageProviderOptions {
  PackageProvider::EnvironmentSource environment;
  std::shared_ptr<reporting::ICrashReporter> crashReporter;
  // Further kit registrations from layers above the shell (networking, attribution), registered
  // after the shell's own, so they may replace them.
  std::vector<core::DependencyType> packages;
  // Absent: the packaged settings file (ProviderSettings::LoadPackaged).
  std::optional<ProviderSettings> settings;
  // Absent: the provider has no attribution facade.
  AttributionServiceLookup attributionService;
  // The kit packages of this build, registered in the kit's order (KitPackageOrder) after the
  // shell's own and before `packages`.
  std::vector<KitPackage> kitPackages;
  // Absent: StartGame is skipped with a log line.
  std::shared_ptr<IProviderSession> session;
  // The composition root's start work over the built container, run at OnAppStarted once the
  // game log is up and before StartGame.
  std::function<void(const core::Vdk&)> onAppStarted;
  // Steps of AuthenticationAcquiredSession that the composition root carries out over the built
  // container, by step name ("StartListeningCatalogUpdates", ...); a step without one is logged as
  // skipped.
  std::map<std::string, std::function<void(const core::Vdk&)>, std::less<>> sessionSteps;
  // The last used account's player id (decimal) and identity token, for InitAdService; absent or
  // answering nothing: the ad manager waits for the login's session step.
  std::function<std::optional<std::pair<std::string, std::string>>(const core::Vdk&)> lastUsedAccount;
};

class KavrikPackageProvider final : public PackageProvider {
 public:
  static constexpr std::string_view kTraceId = "PackageProviderVdk";

  // The kit's packages in the order the kit registers and starts them.
  static const std::vector<std::string_view>& KitPackageOrder();
  // The names of KitPackageOrder that this provider does not carry, in that order.
  std::vector<std::string> AbsentKitPackages() const;
  const std::vector<std::string>& KitPackages() const { return kitPackageNames_; }

  explicit KavrikPackageProvider(KavrikPackageProviderOptions options);
  // A fixed environment and the packaged settings file.
  KavrikPackageProvider(ProviderEnvironment environment,
                        std::shared_ptr<reporting::ICrashReporter> crashReporter,
                        const std::vector<core::DependencyType>& packages = {});
  ~KavrikPackageProvider() override;

  using PackageProvider::Dispose;

  // The app id of the current environment, read anew on each call.
  std::string AppId() const override;
  // The game's device information registered in the container (KavrikDeviceInfo).
  std::shared_ptr<core::DeviceInfoBase> Device() const override;
  std::shared_ptr<util::KavrikDeviceInfo> KavrikDevice() const;
  std::shared_ptr<core::threading::ThreadDispatcherBase> ThreadDispatcher() const override;
  std::shared_ptr<reporting::ICrashReporter> CrashReporter() const override;
  std::shared_ptr<core::threading::IApplicationLifecycleConsumer> ApplicationLifecycleConsumer()
      const override;
  std::shared_ptr<util::PerformanceSystem> PerformanceSystem() const override;
  // Nothing (never a throw) when the lookup fails or finds no game wrapper.
  std::shared_ptr<IKavrikAppsFlyerService> KavrikAppsFlyerService() const override;
  std::shared_ptr<notifications::ILocalNotificationService> LocalNotificationService() const override;
  std::shared_ptr<notifications::IRemoteNotificationService> RemoteNotificationService() const override;
  std::shared_ptr<experiments::IVexpExperimentManager> ExperimentManager() const override;

  void OnAppStarted() override;
  void Update(float deltaTimeSeconds) override;
  void Pause(bool paused) override;
  void OnAppShutdown() override;
  void InitAdService() override;

  // A service of the container, for the layers that registered it; throws when it is not registered.
  template <typename T>
  std::shared_ptr<T> Get() const {
    return vdk_->Get<T>();
  }
  // The same, or none when it is not registered or the container is gone (the container's Find).
  template <typename T>
  std::shared_ptr<T> Find() const {
    return vdk_ ? vdk_->Find<T>() : nullptr;
  }

  // The kit services environment (Production = 0, Staging = 1) of the current environment.
  int VarloServicesEnvironment() const;

  // The lookup through the container's attribution wrapper: the wrapper registered as
  // WrapperBase, when it is a GameWrapper, answers its KavrikAppsFlyerService(); any other
  // wrapper, or none, answers nothing.
  template <typename WrapperBase, typename GameWrapper>
  static AttributionServiceLookup AttributionServiceOf() {
    return [](const core::Vdk& vdk) -> std::shared_ptr<IKavrikAppsFlyerService> {
      const auto wrapper = std::dynamic_pointer_cast<GameWrapper>(vdk.Find<WrapperBase>());
      if (!wrapper) return nullptr;
      return wrapper->KavrikAppsFlyerService();
    };
  }

 protected:
  void Dispose(bool disposing) override;

 private:
  // Profile pictures need the Facebook client token; without it the avatar atlas serves them.
  void ConfigureProfilePictures() const;
  void RegisterShellServices(core::VdkBuilder& builder, std::shared_ptr<reporting::ICrashReporter> reporter);
  void RegisterKitPackages(core::VdkBuilder& builder, std::vector<KitPackage> packages);
  void StartGame();
  void HandleSessionExpired();
  void HandleAccountDeleted();
  void AuthenticationAcquiredSession();
  std::shared_ptr<ads::IAdManager> AdManager() const;
  std::shared_ptr<core::threading::IApplicationLifecycleProducer> Producer() const;

  AttributionServiceLookup attributionService_;
  std::shared_ptr<IProviderSession> session_;
  std::function<void(const core::Vdk&)> onAppStarted_;
  std::map<std::string, std::function<void(const core::Vdk&)>, std::less<>> sessionSteps_;
  std::function<std::optional<std::pair<std::string, std::string>>(const core::Vdk&)> lastUsedAccount_;
  std::vector<std::string> kitPackageNames_;
  std::unique_ptr<core::Vdk> vdk_;
};

}  // namespace kavrik::app
