// PackageProvider: the process-wide locator that owns the service kit for the whole run. Start-up
// makes the one provider, sets it as Instance, and forwards start, frame ticks, pause and quit to
// it; at quit it is shut down, disposed and Instance is cleared.
//
// KavrikPackageProvider builds the kit's container (Vdk) for the chosen server environment from
// the packages that exist in this client: the core utilities (dispatcher, preferences, application
// lifecycle), the platform device facts and the crash reporter it is given. Packages not present
// in this build (identity, tracking, experiments, payments, ads, notifications) are named in one
// log line at construction and every step that needs them is skipped with a log line.
//
// Main thread only. The provider owns its container; Instance shares the provider.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/reporting/crash_reporter.h"
#include "core/container/vdk.h"
#include "core/device/device_info_base.h"
#include "core/threading/application_lifecycle.h"
#include "core/threading/thread_dispatcher_base.h"

namespace kavrik::app {

// Server environments, numbered as the application environment stores them.
enum class ProviderEnvironment { Dev = 0, Test = 1, Production = 2 };

class PackageProvider {
 public:
  virtual ~PackageProvider() = default;

  static std::shared_ptr<PackageProvider> Instance();
  static void SetInstance(std::shared_ptr<PackageProvider> provider);

  virtual std::string AppId() const = 0;
  virtual std::shared_ptr<core::DeviceInfoBase> Device() const = 0;
  virtual std::shared_ptr<core::threading::ThreadDispatcherBase> ThreadDispatcher() const = 0;
  virtual std::shared_ptr<reporting::ICrashReporter> CrashReporter() const = 0;
  virtual std::shared_ptr<core::threading::IApplicationLifecycleConsumer> ApplicationLifecycleConsumer()
      const = 0;

  virtual void OnAppStarted() = 0;
  virtual void Update(float deltaTimeSeconds) = 0;
  virtual void Pause(bool paused) = 0;
  virtual void OnAppShutdown() = 0;
  virtual void InitAdService() = 0;

  void Dispose() { Dispose(true); }

 protected:
  virtual void Dispose(bool /*disposing*/) {}
};

class KavrikPackageProvider final : public PackageProvider {
 public:
  static constexpr std::string_view kTraceId = "PackageProviderVdk";

  // `packages` are further kit registrations from layers above the shell (networking, for one),
  // registered after the core ones.
  KavrikPackageProvider(ProviderEnvironment environment,
                        std::shared_ptr<reporting::ICrashReporter> crashReporter,
                        const std::vector<core::DependencyType>& packages = {});
  ~KavrikPackageProvider() override;

  using PackageProvider::Dispose;

  std::string AppId() const override;
  std::shared_ptr<core::DeviceInfoBase> Device() const override;
  std::shared_ptr<core::threading::ThreadDispatcherBase> ThreadDispatcher() const override;
  std::shared_ptr<reporting::ICrashReporter> CrashReporter() const override;
  std::shared_ptr<core::threading::IApplicationLifecycleConsumer> ApplicationLifecycleConsumer()
      const override;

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

  // The kit services environment (Production = 0, Staging = 1) of the current environment.
  int VarloServicesEnvironment() const;

 protected:
  void Dispose(bool disposing) override;

 private:
  std::shared_ptr<core::threading::IApplicationLifecycleProducer> Producer() const;

  ProviderEnvironment environment_;
  std::unique_ptr<core::Vdk> vdk_;
};

}  // namespace kavrik::app
