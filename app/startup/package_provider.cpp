/*
 * Builds the game's service container and carries the app's life events into it. The
 * KavrikPackageProvider constructor registers the core, shell and kit services on a builder and
 * builds the container, and the accessors then look services up in it. OnAppStarted starts the
 * lifecycle producer and waits for the services session, whose ready answer runs the session
 * steps; Update, Pause and OnAppShutdown pass later events on. Dispose drops the session and then
 * the container, after which the lookups that do not test the container must not be called.
 */
#include "app/startup/package_provider.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/reporting/build_info.h"
#include "app/reporting/logger.h"
#include "app/util/kavrik_device_info.h"
#include "app/util/performance_system.h"
#include "app/util/util.h"
#include "core/core_registrations.h"
#include "core/logging/secret_masker.h"
#include "core/release_info.h"
#include "core/text/format.h"

namespace kavrik::app {

namespace {

using reporting::Logger;

// A static inside a function exists from its first use, whatever the order in which other static
// objects are set up. The reference is strong: the slot keeps the provider alive until SetInstance
// replaces it.
std::shared_ptr<PackageProvider>& InstanceSlot() {
  static std::shared_ptr<PackageProvider> instance;
  return instance;
}

// The registration trees of the kit, flattened: services, metrics, authentication, then the
// game's own services (notifications, ads) and the payments library.
const std::vector<std::string_view> kKitPackageOrder = {
    "services common", "identity",           "track",    "vexp",
    "compliance",      "messaging",          "graph",    "remote log",
    "analytics",       "user acquisition",   "vtrack",   "authentication",
    "facebook",        "sign in with apple", "payments", "ads",
    "notifications"};

// An empty list gives an empty text; "track" and "ads" give "track, ads".
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

constexpr int kAttributionEventQueueSize = 500;

// Registers the crash reporter the provider was given as the container's ICrashReporter.
class KavrikDependencyCrashReportServices final : public core::Vdk::Dependency<> {
 public:
  // Carries the reporter from RegisterShellServices to Init, since the registration is named by
  // type and takes no arguments. The slot is filled just before Register and emptied right after
  // it, so Init has to run within that call. The pointer may be null in a build without a
  // reporter.
  static std::shared_ptr<reporting::ICrashReporter>& Pending() {
    static std::shared_ptr<reporting::ICrashReporter> pending;
    return pending;
  }
  void Init(core::VdkBuilder& builder) override { builder.Set<reporting::ICrashReporter>(Pending()); }
};

// The performance system, driven by the container's application lifecycle.
class KavrikDependencyPerformanceSystem final : public core::Vdk::Dependency<> {
 public:
  void Init(core::VdkBuilder& builder) override {
    // The lifecycle consumer is looked up when the factory runs, not at registration, when the
    // container is not built yet.
    builder.SetFactory<util::PerformanceSystem>([](core::VdkInitializer& initializer) {
      return std::make_shared<util::PerformanceSystem>(
          initializer.Get<core::threading::IApplicationLifecycleConsumer>());
    });
  }
};

// The game's device information over the provider the core registered (or the default one).
class KavrikDependencyDataServices final : public core::Vdk::Dependency<> {
 public:
  void Init(core::VdkBuilder& builder) override {
    builder.SetFactory<util::KavrikDeviceInfo>([](core::VdkInitializer& initializer) {
      return std::make_shared<util::KavrikDeviceInfo>(initializer);
    });
  }
};

// The game's own services, in the order the kit expects them.
class KavrikDependency final
    : public core::Vdk::Dependency<KavrikDependencyDataServices, KavrikDependencyPerformanceSystem,
                                   KavrikDependencyCrashReportServices> {
 public:
  // Registers nothing itself: the class serves for its base's dependency list, which brings in the
  // three registrations above.
  void Init(core::VdkBuilder&) override {}
};

}  // namespace

std::shared_ptr<PackageProvider> PackageProvider::Instance() { return InstanceSlot(); }

// Null empties the slot. The former provider is destroyed here, and so disposed, when nothing else
// holds it.
void PackageProvider::SetInstance(std::shared_ptr<PackageProvider> provider) {
  InstanceSlot() = std::move(provider);
}

PackageProvider::PackageProvider() : PackageProvider(ProviderSettings::Defaults(), nullptr) {}

PackageProvider::PackageProvider(ProviderSettings settings, EnvironmentSource environment)
    : settings_(std::move(settings)), environment_(std::move(environment)) {}

// The source is asked again on each call and nothing is cached, so two calls can differ if the
// stored choice changes between them. Without a source the answer is Production.
ProviderEnvironment PackageProvider::Environment() const {
  return environment_ ? environment_() : ProviderEnvironment::Production;
}

EnvironmentValues PackageProvider::CurrentEnvironmentValues() const {
  return ProviderEnvironmentTable::Of(Environment(), settings_);
}

// Only the two environment fields vary; the others are the same for every environment. Each call
// builds a fresh object from the environment of that moment.
CommonSettings PackageProvider::BuildSettings() const {
  const EnvironmentValues values = CurrentEnvironmentValues();
  CommonSettings settings;
  settings.ConsoleLoggingMatchPattern.reset();
  settings.UseReachabilityNetStatus = false;
  settings.ForwardEngineLogMessages = true;
  settings.VarloServicesEnvironment = values.VarloServicesEnvironment;
  settings.IdentityServiceEnvironment = values.IdentityServiceEnvironment;
  return settings;
}

std::shared_ptr<app::AppsFlyerSettings> PackageProvider::AppsFlyerSettings() {
  // Built once and then shared, so the game id and build number stay those of the first call, even
  // if the environment changes later. The constructor makes that first call through
  // RegisterShellServices.
  if (appsFlyerSettings_) return appsFlyerSettings_;
  auto settings = std::make_shared<app::AppsFlyerSettings>();
  settings->DevKey = settings_.AppsFlyerDevKey;
  // The developer key is a secret of the build: any line that might carry it shows the mask.
  core::logging::SecretMasker::AddSecret(settings->DevKey);
  settings->AppId = std::string();
  settings->IsDebug = false;
  settings->MaxEventQueueSize = kAttributionEventQueueSize;
  settings->DisableAppsFlyerSkAdNetwork = true;
  settings->VarloGameId = AppId();
  settings->GameBundleVersion = reporting::BuildInfo::BuildNumber();
  appsFlyerSettings_ = std::move(settings);
  return appsFlyerSettings_;
}

// The text has four fields in either case, so a reader can split it by position: without a
// performance system, version 1.2 gives "1.2:::".
std::string PackageProvider::GetUserData() const {
  const std::string version = reporting::BuildInfo::FormattedVersionNumber();
  const std::shared_ptr<util::PerformanceSystem> performance = PerformanceSystem();
  if (!performance) return core::Format("{0}:{1}:{2}:{3}", version, "", "", "");
  return core::Format("{0}:{1}:{2}:{3}", version, performance->CurrentTierName(), performance->InitialDpi(),
                      performance->CurrentDpi());
}

// Settings that are not given are loaded from the package. The base is complete before the body
// runs, so AppId can already read the settings and the environment. The services are registered in
// the order shell, kit, extra packages, and Build comes last because it turns the finished builder
// into the container.
KavrikPackageProvider::KavrikPackageProvider(KavrikPackageProviderOptions options)
    : PackageProvider(options.settings ? std::move(*options.settings) : ProviderSettings::LoadPackaged(),
                      std::move(options.environment)),
      attributionService_(std::move(options.attributionService)),
      session_(std::move(options.session)),
      onAppStarted_(std::move(options.onAppStarted)),
      sessionSteps_(std::move(options.sessionSteps)),
      lastUsedAccount_(std::move(options.lastUsedAccount)) {
  core::VdkBuilder builder(
      std::make_shared<core::VdkSettings>(AppId(), reporting::BuildInfo::FormattedVersionNumber()));
  RegisterShellServices(builder, std::move(options.crashReporter));
  RegisterKitPackages(builder, std::move(options.kitPackages));
  for (const core::DependencyType& package : options.packages) builder.Register(package);
  vdk_ = builder.Build(true);
}

// The options are filled by position, in the order the struct declares its fields, so a field
// added there needs its place here too. The environment is captured by value and stays fixed. With
// no session, attribution lookup or session steps, StartGame and KavrikAppsFlyerService take their
// "not in this build" paths.
KavrikPackageProvider::KavrikPackageProvider(ProviderEnvironment environment,
                                             std::shared_ptr<reporting::ICrashReporter> crashReporter,
                                             const std::vector<core::DependencyType>& packages)
    : KavrikPackageProvider(KavrikPackageProviderOptions{[environment] { return environment; },
                                                         std::move(crashReporter),
                                                         packages,
                                                         std::nullopt,
                                                         nullptr,
                                                         {},
                                                         nullptr,
                                                         nullptr,
                                                         {},
                                                         nullptr}) {}

const std::vector<std::string_view>& KavrikPackageProvider::KitPackageOrder() { return kKitPackageOrder; }

// Registered in the kit's order whatever order they were handed in; a name outside it goes last.
void KavrikPackageProvider::RegisterKitPackages(core::VdkBuilder& builder, std::vector<KitPackage> packages) {
  // The rank is the position in the kit's list: "services common" is 0 and "ads" is 15. For an
  // unknown name the search stops at the end, which gives 17, one past the last known position.
  auto rank = [](const KitPackage& package) {
    const auto found = std::find(kKitPackageOrder.begin(), kKitPackageOrder.end(), package.name);
    return static_cast<std::size_t>(found - kKitPackageOrder.begin());
  };
  // The sort must be stable: registrations under one name keep the order they were handed in, and
  // so do unknown names among themselves. It also brings equal known names together, which the
  // check against the last stored name below relies on.
  std::stable_sort(packages.begin(), packages.end(),
                   [&rank](const KitPackage& a, const KitPackage& b) { return rank(a) < rank(b); });
  for (KitPackage& package : packages) {
    builder.Register(package.registration);
    // A package of several registrations is named once.
    if (kitPackageNames_.empty() || kitPackageNames_.back() != package.name)
      kitPackageNames_.push_back(std::move(package.name));
  }
}

// The answer follows the kit's order. A registered package whose name is outside that list has no
// effect on it.
std::vector<std::string> KavrikPackageProvider::AbsentKitPackages() const {
  std::vector<std::string> absent;
  for (std::string_view name : kKitPackageOrder) {
    if (std::find(kitPackageNames_.begin(), kitPackageNames_.end(), name) == kitPackageNames_.end())
      absent.emplace_back(name);
  }
  return absent;
}

// Does nothing more when Dispose was already called, since the container is gone by then.
KavrikPackageProvider::~KavrikPackageProvider() { Dispose(true); }

void KavrikPackageProvider::RegisterShellServices(core::VdkBuilder& builder,
                                                  std::shared_ptr<reporting::ICrashReporter> reporter) {
  builder.Register<core::VdkDependencyCoreUtil>();
  builder.Register<core::VdkDependencyCoreTasks>();
  builder.Register<core::VdkDependencyCoreUtilEngine>();
  builder.Register<core::VdkDependencyCorePlatform>();
  // The registration class is stateless by contract, so the instance reaches it through a slot
  // that lives only for this registration.
  KavrikDependencyCrashReportServices::Pending() = std::move(reporter);
  builder.Register<KavrikDependency>();
  KavrikDependencyCrashReportServices::Pending().reset();
  // This factory and the one for EnvironmentValues capture the provider and read the environment
  // when the container runs them, not now. The provider must therefore stay at its address and
  // outlive the container.
  builder.SetFactory<CommonSettings>(
      [this](core::VdkInitializer&) { return std::make_shared<CommonSettings>(BuildSettings()); });
  // A copy taken at this moment, unlike the two factories around it.
  builder.Set<ProviderSettings>(std::make_shared<ProviderSettings>(Settings()));
  builder.SetFactory<EnvironmentValues>([this](core::VdkInitializer&) {
    return std::make_shared<EnvironmentValues>(CurrentEnvironmentValues());
  });
  // The container gets the same object that AppsFlyerSettings returns. Building it here also gives
  // the developer key to the secret masker during construction, before OnAppStarted writes its
  // lines.
  builder.Set<app::AppsFlyerSettings>(AppsFlyerSettings());
}

// Follows the environment at each call, whereas the container's own settings keep the id read at
// construction.
std::string KavrikPackageProvider::AppId() const { return CurrentEnvironmentValues().AppId; }

int KavrikPackageProvider::VarloServicesEnvironment() const {
  return static_cast<int>(BuildSettings().VarloServicesEnvironment);
}

std::shared_ptr<core::DeviceInfoBase> KavrikPackageProvider::Device() const { return KavrikDevice(); }

// Needs a live container. After Dispose the pointer is null, and this lookup, like the others here
// that do not test it, must not be made.
std::shared_ptr<util::KavrikDeviceInfo> KavrikPackageProvider::KavrikDevice() const {
  return vdk_->Get<util::KavrikDeviceInfo>();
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

// Null after Dispose, which GetUserData answers with empty tier and dpi fields.
std::shared_ptr<util::PerformanceSystem> KavrikPackageProvider::PerformanceSystem() const {
  return vdk_ ? vdk_->Get<util::PerformanceSystem>() : nullptr;
}

std::shared_ptr<IKavrikAppsFlyerService> KavrikPackageProvider::KavrikAppsFlyerService() const {
  // Either one missing means no facade: a build without the wrapper gives no lookup function, and
  // after Dispose there is no container to search.
  if (!attributionService_ || !vdk_) return nullptr;
  try {
    return attributionService_(*vdk_);
  } catch (const std::exception&) {
    // The facade is optional for every caller: a failed lookup is the same as no wrapper.
    return nullptr;
  }
}

std::shared_ptr<core::threading::IApplicationLifecycleProducer> KavrikPackageProvider::Producer() const {
  return vdk_->Get<core::threading::IApplicationLifecycleProducer>();
}

void KavrikPackageProvider::OnAppStarted() {
  const auto release = core::VdkReleaseInfo::GetInfo();
  const std::string version = release.VdkVersion() ? release.VdkVersion()->ToString() : std::string();
  Logger::Info("[KavrikPackageProvider]::OnAppStarted VDK {0} initialized with App ID: {1}", version,
               AppId());
  // Written here, not at construction: the provider is built before the game log starts, and a
  // line written then would reach no file and no listener.
  for (const std::string& name : kitPackageNames_)
    Logger::Info("[KavrikPackageProvider]::OnAppStarted package started: {0}", name);
  const std::vector<std::string> absent = AbsentKitPackages();
  // A missing attribution wrapper is enough for this line, even with every kit package present;
  // the list of names is then empty and only the suffix shows.
  if (!absent.empty() || !attributionService_) {
    Logger::Info("[KavrikPackageProvider]:: packages not in this build, their steps are skipped: {0}{1}",
                 Joined(absent), attributionService_ ? "" : "; no attribution wrapper");
  }
  ConfigureProfilePictures();
  // A build may come without a crash reporter; the provider then simply reports nothing.
  if (auto reporter = CrashReporter()) {
    // The reporter is initialised before its first trace, and with the device information, so the
    // container must already be built.
    reporter->Init(Device());
    reporter->Trace(kTraceId, {{"method", "OnAppStarted"}});
  }
  Producer()->Start();
  // The hook receives the container with the lifecycle producer started and before StartGame
  // registers its session callbacks.
  if (onAppStarted_) onAppStarted_(*vdk_);
  StartGame();
}

void KavrikPackageProvider::StartGame() {
  if (!session_) {
    Logger::Info("[PackageProvider]::StartGame skipped: the services client is not in this build");
    return;
  }
  // The session outlives nothing of the provider: a late answer after Dispose finds no session.
  std::weak_ptr<IProviderSession> session = session_;
  // The session stores these callbacks, so capturing it strongly would make it keep itself alive.
  // The weak pointer also guards the raw provider pointer, which is used only after the lock
  // succeeds. That works because Dispose resets the session, and it needs the provider to hold the
  // only lasting reference.
  session_->SubscribeSessionExpired([this, session] {
    if (session.lock()) HandleSessionExpired();
  });
  session_->SubscribeAccountDeleted([this, session] {
    if (session.lock()) HandleAccountDeleted();
  });
  // An outcome that holds a value is a failure. It is logged, and the session steps run in both
  // cases.
  session_->WaitForReady([this, session](const IProviderSession::Outcome& failure) {
    if (!session.lock()) return;
    Logger::Info("[PackageProvider]::StartGame ServicesCommon.Client READY");
    if (failure) Logger::Error("[PackageProvider]::StartGame {0} Failed to login", *failure);
    AuthenticationAcquiredSession();
  });
}

void KavrikPackageProvider::HandleSessionExpired() {
  Logger::Info("Session expired. Restoring session");
  // Unsubscribing first keeps a second expiry notice from starting another login while this one is
  // under way. The answer's callback captures nothing of the provider, so it may arrive after
  // Dispose.
  session_->UnsubscribeSessionExpired();
  session_->LoginExisting([](const IProviderSession::Outcome& failure) {
    if (!failure) {
      Logger::Info("Session restored");
    } else {
      Logger::Error("Failed to restore session. Reloading. {0}", *failure);
    }
  });
}

void KavrikPackageProvider::HandleAccountDeleted() {
  Logger::Info("Account not found. Moving to the title screen.");
  // Unsubscribed before the logout, so a repeated notice cannot start a second one.
  session_->UnsubscribeAccountDeleted();
  // The access-revoked and login screens are hooks that change nothing here.
  session_->Logout([] {});
}

void KavrikPackageProvider::AuthenticationAcquiredSession() {
  // Each step with the kit package it needs; a later package fills its own step in.
  static constexpr std::pair<std::string_view, std::string_view> kSteps[] = {
      {"StartListeningCatalogUpdates", "payments"},
      {"SetGamePhase", "analytics"},
      {"SessionInteractive", "analytics"},
      {"VTrack SessionInteractive", "vtrack"},
      {"FetchExperiments", "vexp"},
      {"InitAdManager", "ads"}};
  // Steps run in the order of this table, whatever order they were given in. A step needs an entry
  // under exactly this name, a function that is set, and a live container; otherwise it leaves one
  // log line. With "InitAdManager" alone given, five lines are written and one function is called.
  for (const auto& [step, package] : kSteps) {
    if (const auto found = sessionSteps_.find(step); found != sessionSteps_.end() && found->second && vdk_) {
      found->second(*vdk_);
      continue;
    }
    Logger::Info("[PackageProvider]::AuthenticationAcquiredSession {0} skipped: {1} is not in this build",
                 step, package);
  }
}

void KavrikPackageProvider::ConfigureProfilePictures() const {
  // The client token alone decides. When it is empty, Util is not called and its picture settings
  // stay as they were; the app id is passed on without a check.
  if (Settings().FacebookClientToken.empty()) {
    Logger::Info(
        "[KavrikPackageProvider]:: no Facebook client token in the build settings: profile pictures come "
        "from the avatar atlas");
    return;
  }
  ProfilePictureSettings pictures;
  pictures.FacebookAppId = Settings().FacebookAppId;
  pictures.FacebookClientToken = Settings().FacebookClientToken;
  Util::ConfigureProfilePictures(std::move(pictures));
}

void KavrikPackageProvider::Update(float deltaTimeSeconds) { Producer()->Update(deltaTimeSeconds); }

void KavrikPackageProvider::Pause(bool paused) {
  if (auto reporter = CrashReporter()) {
    reporter->Trace(kTraceId, {{"method", "PauseGame"}, {"paused", paused ? "True" : "False"}});
  }
  // The lifecycle hears of the change first, then the experiments, which are told of both pause
  // and resume. The ad manager is told of a resume only.
  Producer()->Pause(paused);
  if (const auto experiments = ExperimentManager()) experiments->OnAppPause(paused);
  if (!paused) {
    if (const auto ads = AdManager()) ads->OnAppResumed();
  }
}

void KavrikPackageProvider::OnAppShutdown() {
  if (auto reporter = CrashReporter()) reporter->Trace(kTraceId, {{"method", "OnAppShutdown"}});
  // The ads hear of the shutdown while the lifecycle producer is still running. The container and
  // the session stay in place until Dispose.
  if (const auto ads = AdManager()) ads->OnAppShutdown();
  Producer()->Stop();
}

// Null is a normal answer, and the callers here test for it before use.
std::shared_ptr<ads::IAdManager> KavrikPackageProvider::AdManager() const { return Find<ads::IAdManager>(); }

std::shared_ptr<notifications::ILocalNotificationService> KavrikPackageProvider::LocalNotificationService()
    const {
  return Find<notifications::ILocalNotificationService>();
}

std::shared_ptr<notifications::IRemoteNotificationService> KavrikPackageProvider::RemoteNotificationService()
    const {
  return Find<notifications::IRemoteNotificationService>();
}

std::shared_ptr<experiments::IVexpExperimentManager> KavrikPackageProvider::ExperimentManager() const {
  return Find<experiments::IVexpExperimentManager>();
}

// There are three outcomes: no ad manager writes a log line, an ad manager without a stored
// account does nothing, and with both the ads are initialised from the account's two values. A
// missing account lookup counts as no account.
void KavrikPackageProvider::InitAdService() {
  const auto ads = AdManager();
  if (!ads) {
    Logger::Info("[PackageProvider]::InitAdService skipped: the ad manager is not in this build");
    return;
  }
  // Without a stored account the login's session step starts the ads.
  const auto account = lastUsedAccount_ ? lastUsedAccount_(*vdk_) : std::nullopt;
  if (account) ads->Initialize(account->first, account->second);
}

void KavrikPackageProvider::Dispose(bool disposing) {
  // The null container marks the work as done, so a second call, such as the destructor's, returns
  // at once.
  if (!vdk_) return;
  if (auto reporter = CrashReporter()) reporter->Trace(kTraceId, {{"method", "Dispose"}});
  if (session_) {
    session_->UnsubscribeSessionExpired();
    session_->UnsubscribeAccountDeleted();
  }
  // The session goes before the container, so a late session answer fails its lock and does not
  // reach services that are being disposed. The trace above comes first for a similar reason: the
  // crash reporter is looked up in the container.
  session_.reset();
  // With false, the container is only released by this provider and its Dispose is not called.
  if (disposing) vdk_->Dispose();
  vdk_.reset();
}

}  // namespace kavrik::app
