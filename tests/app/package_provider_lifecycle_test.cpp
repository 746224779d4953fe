// The package provider: the container it builds, the per-environment values, and the order of its
// life calls (start, frame ticks, pause and resume, shutdown, dispose) as the crash breadcrumbs and
// the application lifecycle see them.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/reporting/build_info.h"
#include "app/startup/package_provider.h"
#include "tests/app/game_log_probe.h"

namespace kavrik::app {
namespace {

using testing::GameLogProbe;
using testing::LogLevel;

// Records the breadcrumbs and the Init call, in order, as "Init" or "method[,paused]".
class RecordingCrashReporter final : public reporting::ICrashReporter {
 public:
  void Init(std::shared_ptr<core::DeviceInfoBase> deviceInfo) override {
    calls.push_back(deviceInfo ? "Init" : "Init(null)");
  }
  void SetUserData(const reporting::UserData&) override {}
  void Trace(std::string_view identifier, const reporting::MetaData& data) override {
    std::string call(identifier);
    for (const auto& [key, value] : data) call.append(" ").append(key).append("=").append(value);
    calls.push_back(call);
  }
  void Trace(core::LogLevel, std::string_view) override {}
  void LogException(const std::exception&) override {}
  void Notify(std::string_view, std::optional<std::string_view>) override {}

  std::vector<std::string> calls;
};

class PackageProviderTest : public ::testing::Test {
 protected:
  // The provider reads the build info; later tests must find it unread.
  void TearDown() override { reporting::BuildInfo::ResetForTests(); }

  GameLogProbe log_;
  std::shared_ptr<RecordingCrashReporter> reporter_ = std::make_shared<RecordingCrashReporter>();
};

TEST_F(PackageProviderTest, EnvironmentValues) {
  struct Case {
    const char* name;
    ProviderEnvironment environment;
    int servicesEnvironment;
  };
  const Case cases[] = {{"Dev", ProviderEnvironment::Dev, 1},
                        {"Test", ProviderEnvironment::Test, 1},
                        {"Production", ProviderEnvironment::Production, 0}};
  std::vector<std::string> appIds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KavrikPackageProvider provider(c.environment, reporter_);
    EXPECT_EQ(provider.VarloServicesEnvironment(), c.servicesEnvironment);
    EXPECT_EQ(provider.AppId().size(), 7u);
    appIds.push_back(provider.AppId());
  }
  EXPECT_EQ(appIds[0], appIds[1]);
  EXPECT_NE(appIds[1], appIds[2]);
}

TEST_F(PackageProviderTest, BuildsTheServicesThatExist) {
  KavrikPackageProvider provider(ProviderEnvironment::Dev, reporter_);
  EXPECT_NE(provider.Device(), nullptr);
  EXPECT_NE(provider.ThreadDispatcher(), nullptr);
  EXPECT_NE(provider.ApplicationLifecycleConsumer(), nullptr);
  EXPECT_EQ(provider.CrashReporter(), reporter_);
  // The absent packages are named at the start, once the game log runs, never while being built.
  EXPECT_FALSE(log_.Has(LogLevel::Info, "packages not in this build, their steps are skipped"));
  provider.OnAppStarted();
  EXPECT_TRUE(log_.Has(LogLevel::Info, "packages not in this build, their steps are skipped"));
}

// A build without a crash reporter still starts, pauses and stops; there is simply no breadcrumb.
TEST_F(PackageProviderTest, LifeCallsWithoutACrashReporter) {
  auto provider = std::make_shared<KavrikPackageProvider>(ProviderEnvironment::Dev, nullptr);
  std::vector<std::string> events;
  auto consumer = provider->ApplicationLifecycleConsumer();
  consumer->Started().Subscribe([&] { events.push_back("started"); });
  consumer->Stopped().Subscribe([&] { events.push_back("stopped"); });
  EXPECT_EQ(provider->CrashReporter(), nullptr);
  provider->OnAppStarted();
  provider->Pause(true);
  provider->Pause(false);
  provider->OnAppShutdown();
  provider->Dispose();
  EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
}

TEST_F(PackageProviderTest, LifeCallsReachLifecycleAndBreadcrumbsInOrder) {
  auto provider = std::make_shared<KavrikPackageProvider>(ProviderEnvironment::Production, reporter_);
  std::vector<std::string> events;
  auto consumer = provider->ApplicationLifecycleConsumer();
  consumer->Started().Subscribe([&] { events.push_back("started"); });
  consumer->Updated().Subscribe([&](float delta) { events.push_back("update " + std::to_string(delta)); });
  consumer->Paused().Subscribe([&](bool p) { events.push_back(p ? "paused" : "resumed"); });
  consumer->Stopped().Subscribe([&] { events.push_back("stopped"); });

  PackageProvider::SetInstance(provider);
  ASSERT_EQ(PackageProvider::Instance(), provider);
  provider->OnAppStarted();
  provider->Update(0.5f);
  provider->Pause(true);
  provider->Pause(false);
  provider->InitAdService();
  provider->OnAppShutdown();
  provider->Dispose();
  provider->Dispose();  // a second dispose finds nothing left
  PackageProvider::SetInstance(nullptr);

  EXPECT_EQ(events, (std::vector<std::string>{"started", "update " + std::to_string(0.5f), "paused",
                                              "resumed", "stopped"}));
  EXPECT_EQ(reporter_->calls, (std::vector<std::string>{"Init", "PackageProviderVdk method=OnAppStarted",
                                                        "PackageProviderVdk method=PauseGame paused=True",
                                                        "PackageProviderVdk method=PauseGame paused=False",
                                                        "PackageProviderVdk method=OnAppShutdown",
                                                        "PackageProviderVdk method=Dispose"}));
  EXPECT_TRUE(log_.Has(LogLevel::Info, "[KavrikPackageProvider]::OnAppStarted VDK "));
  EXPECT_TRUE(log_.Has(LogLevel::Info, "initialized with App ID: 4718596"));
  EXPECT_TRUE(log_.Has(LogLevel::Info, "[PackageProvider]::StartGame skipped"));
  EXPECT_TRUE(log_.Has(LogLevel::Info, "[PackageProvider]::InitAdService skipped"));
  EXPECT_EQ(PackageProvider::Instance(), nullptr);
}

}  // namespace
}  // namespace kavrik::app

namespace kavrik::app {
namespace {

// An experiment manager that notes every pause it hears.
class PauseNotingExperiments final : public experiments::IVexpExperimentManager {
 public:
  bool ExperimentsReady() const override { return false; }
  const experiments::ICcpaExperiment& CcpaExperiment() const override { throw std::logic_error("unused"); }
  const experiments::IFtueFunnelExperiment& FtueFunnelExperiment() const override {
    throw std::logic_error("unused");
  }
  const experiments::IRegionalAgeGateExperiment& RegionalAgeGateExperiment() const override {
    throw std::logic_error("unused");
  }
  const experiments::IGameConfigExperiment& GameConfigExperiment() const override {
    throw std::logic_error("unused");
  }
  void FetchExperiments() override {}
  void SetCCPATrigger() override {}
  void OnAppPause(bool paused) override { pauses.push_back(paused); }
  std::vector<bool> pauses;
};

class ExperimentsUnit final : public core::Vdk::Dependency<> {
 public:
  static std::shared_ptr<PauseNotingExperiments>& Made() {
    static std::shared_ptr<PauseNotingExperiments> made;
    return made;
  }
  void Init(core::VdkBuilder& builder) override {
    builder.SetFactory<experiments::IVexpExperimentManager>([](core::VdkInitializer&) {
      Made() = std::make_shared<PauseNotingExperiments>();
      return Made();
    });
  }
};

TEST_F(PackageProviderTest, PausesReachTheExperimentManagerAndAbsentGameServicesAnswerNothing) {
  KavrikPackageProvider bare(ProviderEnvironment::Dev, reporter_);
  EXPECT_EQ(bare.ExperimentManager(), nullptr);
  EXPECT_EQ(bare.LocalNotificationService(), nullptr);
  EXPECT_EQ(bare.RemoteNotificationService(), nullptr);
  bare.Pause(true);  // nothing to forward to, and no failure

  KavrikPackageProvider provider(ProviderEnvironment::Dev, reporter_,
                                 {core::DependencyType::Of<ExperimentsUnit>()});
  ASSERT_EQ(provider.ExperimentManager(), ExperimentsUnit::Made());
  provider.Pause(true);
  provider.Pause(false);
  EXPECT_EQ(ExperimentsUnit::Made()->pauses, (std::vector<bool>{true, false}));
  ExperimentsUnit::Made().reset();
}

}  // namespace
}  // namespace kavrik::app
