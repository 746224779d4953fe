#include "app/startup/package_provider.h"

#include <array>
#include <utility>

#include "app/reporting/build_info.h"
#include "app/reporting/logger.h"
#include "core/core_registrations.h"
#include "core/release_info.h"

namespace kavrik::app {

namespace {

using reporting::Logger;

std::shared_ptr<PackageProvider>& InstanceSlot() {
  static std::shared_ptr<PackageProvider> instance;
  return instance;
}

// The maker's app id of each environment; Dev and Test share the development id.
constexpr std::array<std::string_view, 3> kAppIds = {"4718203", "4718203", "4718596"};

// The kit packages this client does not carry yet; the provider's steps that need them are skipped.
constexpr std::string_view kAbsentPackages =
    "identity, track, vexp, compliance, analytics, user acquisition, vtrack, authentication, payments, ads, "
    "notifications";

// Registers the crash reporter the provider was given as the container's ICrashReporter.
class KavrikDependencyCrashReportServices final : public core::Vdk::Dependency<> {
 public:
  static std::shared_ptr<reporting::ICrashReporter>& Pending() {
    static std::shared_ptr<reporting::ICrashReporter> pending;
    return pending;
  }
  void Init(core::VdkBuilder& builder) override { builder.Set<reporting::ICrashReporter>(Pending()); }
};

}  // namespace

std::shared_ptr<PackageProvider> PackageProvider::Instance() { return InstanceSlot(); }

void PackageProvider::SetInstance(std::shared_ptr<PackageProvider> provider) {
  InstanceSlot() = std::move(provider);
}

KavrikPackageProvider::KavrikPackageProvider(ProviderEnvironment environment,
                                             std::shared_ptr<reporting::ICrashReporter> crashReporter,
                                             const std::vector<core::DependencyType>& packages)
    : environment_(environment) {
  core::VdkBuilder builder(
      std::make_shared<core::VdkSettings>(AppId(), reporting::BuildInfo::FormattedVersionNumber()));
  builder.Register<core::VdkDependencyCoreUtil>();
  builder.Register<core::VdkDependencyCoreTasks>();
  builder.Register<core::VdkDependencyCoreUtilEngine>();
  builder.Register<core::VdkDependencyCorePlatform>();
  // The registration class is stateless by contract, so the instance reaches it through a slot
  // that lives only for this registration.
  KavrikDependencyCrashReportServices::Pending() = std::move(crashReporter);
  builder.Register<KavrikDependencyCrashReportServices>();
  for (const core::DependencyType& package : packages) builder.Register(package);
  KavrikDependencyCrashReportServices::Pending().reset();
  vdk_ = builder.Build(true);
  Logger::Info("[KavrikPackageProvider]:: packages not in this build, their steps are skipped: {0}",
               kAbsentPackages);
}

KavrikPackageProvider::~KavrikPackageProvider() { Dispose(true); }

std::string KavrikPackageProvider::AppId() const {
  return std::string(kAppIds[static_cast<std::size_t>(environment_)]);
}

int KavrikPackageProvider::VarloServicesEnvironment() const {
  return environment_ == ProviderEnvironment::Production ? 0 : 1;
}

std::shared_ptr<core::DeviceInfoBase> KavrikPackageProvider::Device() const {
  return vdk_->Get<core::DeviceInfoBase>();
}

std::shared_ptr<core::threading::ThreadDispatcherBase> KavrikPackageProvider::ThreadDispatcher() const {
  return vdk_->Get<core::threading::ThreadDispatcherBase>();
}

std::shared_ptr<reporting::ICrashReporter> KavrikPackageProvider::CrashReporter() const {
  return vdk_->Get<reporting::ICrashReporter>();
}

std::shared_ptr<core::threading::IApplicationLifecycleConsumer>
KavrikPackageProvider::ApplicationLifecycleConsumer() const {
  return vdk_->Get<core::threading::IApplicationLifecycleConsumer>();
}

std::shared_ptr<core::threading::IApplicationLifecycleProducer> KavrikPackageProvider::Producer() const {
  return vdk_->Get<core::threading::IApplicationLifecycleProducer>();
}

void KavrikPackageProvider::OnAppStarted() {
  const auto release = core::VdkReleaseInfo::GetInfo();
  const std::string version = release.VdkVersion() ? release.VdkVersion()->ToString() : std::string();
  Logger::Info("[KavrikPackageProvider]::OnAppStarted VDK {0} initialized with App ID: {1}", version,
               AppId());
  CrashReporter()->Init(Device());
  CrashReporter()->Trace(kTraceId, {{"method", "OnAppStarted"}});
  Producer()->Start();
  Logger::Info("[PackageProvider]::StartGame skipped: the services client is not in this build");
}

void KavrikPackageProvider::Update(float deltaTimeSeconds) { Producer()->Update(deltaTimeSeconds); }

void KavrikPackageProvider::Pause(bool paused) {
  CrashReporter()->Trace(kTraceId, {{"method", "PauseGame"}, {"paused", paused ? "True" : "False"}});
  Producer()->Pause(paused);
}

void KavrikPackageProvider::OnAppShutdown() {
  CrashReporter()->Trace(kTraceId, {{"method", "OnAppShutdown"}});
  Producer()->Stop();
}

void KavrikPackageProvider::InitAdService() {
  Logger::Info("[PackageProvider]::InitAdService skipped: the ad manager is not in this build");
}

void KavrikPackageProvider::Dispose(bool disposing) {
  if (!vdk_) return;
  if (auto reporter = CrashReporter()) reporter->Trace(kTraceId, {{"method", "Dispose"}});
  if (disposing) vdk_->Dispose();
  vdk_.reset();
}

}  // namespace kavrik::app
