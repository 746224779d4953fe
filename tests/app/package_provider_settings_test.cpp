// The package provider's settings: the per-environment table, the build settings file (a real file
// in a temporary folder, a missing one, bad ones, the packaged one), the lazily built attribution
// and Facebook settings, the attribution facade lookup, and the support text of GetUserData.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/reporting/build_info.h"
#include "app/startup/package_provider.h"
#include "app/util/performance_system.h"
#include "core/logging/secret_masker.h"
#include "platform/assets/resources.h"
#include "platform/engine/engine.h"
#include "platform/ui/screen.h"
#include "tests/core/log_capture.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app {
namespace {

using core::logging::LogLevel;

// Settings unlike the built-in ones, so that a test sees where each value came from.
ProviderSettings FileSettings() {
  ProviderSettings settings;
  settings.DevAppId = "1000001";
  settings.ProductionAppId = "2000002";
  settings.ClientSecretIapKeyDev = std::string(128, 'd');
  settings.ClientSecretIapKeyProd = std::string(128, 'e');
  settings.AppsFlyerDevKey = "ZyXwVuTsRqPoNmLkJiHgFe";
  settings.GooglePublicRsaKey = std::string(390, 'Q') + "==";
  settings.FacebookAppId = "123456789012345";
  return settings;
}

std::string JsonOf(const ProviderSettings& s) {
  return R"({"DevAppId":")" + s.DevAppId + R"(","ProductionAppId":")" + s.ProductionAppId +
         R"(","ClientSecretIapKeyDev":")" + s.ClientSecretIapKeyDev + R"(","ClientSecretIapKeyProd":")" +
         s.ClientSecretIapKeyProd + R"(","AppsFlyerDevKey":")" + s.AppsFlyerDevKey +
         R"(","GooglePublicRsaKey":")" + s.GooglePublicRsaKey + R"(","FacebookAppId":")" + s.FacebookAppId +
         R"("})";
}

void ExpectSame(const ProviderSettings& actual, const ProviderSettings& expected) {
  EXPECT_EQ(actual.DevAppId, expected.DevAppId);
  EXPECT_EQ(actual.ProductionAppId, expected.ProductionAppId);
  EXPECT_EQ(actual.ClientSecretIapKeyDev, expected.ClientSecretIapKeyDev);
  EXPECT_EQ(actual.ClientSecretIapKeyProd, expected.ClientSecretIapKeyProd);
  EXPECT_EQ(actual.AppsFlyerDevKey, expected.AppsFlyerDevKey);
  EXPECT_EQ(actual.GooglePublicRsaKey, expected.GooglePublicRsaKey);
  EXPECT_EQ(actual.FacebookAppId, expected.FacebookAppId);
}

class ProviderSettingsTest : public core::testing::LogCaptureTest {
 protected:
  std::filesystem::path Write(const std::string& text) {
    std::filesystem::path file = folder_.Path() / ProviderSettings::FileName;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& entry : capture_->Entries()) {
      if (entry.level == LogLevel::Error && entry.name == "kavrik::app::ProviderSettings")
        errors.push_back(entry.message);
    }
    return errors;
  }
  void ExpectNoSecretLogged() const {
    const ProviderSettings defaults = ProviderSettings::Defaults();
    const ProviderSettings file = FileSettings();
    for (const std::string& text : capture_->Messages()) {
      SCOPED_TRACE(text);
      for (const std::string* secret :
           {&defaults.ClientSecretIapKeyDev, &defaults.ClientSecretIapKeyProd, &defaults.AppsFlyerDevKey,
            &file.ClientSecretIapKeyDev, &file.ClientSecretIapKeyProd, &file.AppsFlyerDevKey}) {
        EXPECT_EQ(text.find(*secret), std::string::npos);
      }
    }
  }

  core::testing::TempFolder folder_;
};

TEST_F(ProviderSettingsTest, AFileOfGoodSettingsReplacesEveryDefaultSilently) {
  ExpectSame(ProviderSettings::Load(Write(JsonOf(FileSettings()))), FileSettings());
  EXPECT_TRUE(Errors().empty());
  ExpectNoSecretLogged();
}

TEST_F(ProviderSettingsTest, AnUnusableFileGivesTheDefaultsAndOneErrorNamingIt) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // absent: no file
    const char* problem;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "cannot be read"},
      {"truncated JSON", JsonOf(FileSettings()).substr(0, 200), "is not a JSON object"},
      {"a JSON list", "[\"" + FileSettings().AppsFlyerDevKey + "\"]", "is not a JSON object"},
      {"empty", "", "is not a JSON object"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = Errors().size();
    const std::filesystem::path file =
        c.content ? Write(*c.content) : folder_.Path() / "absent" / ProviderSettings::FileName;
    ExpectSame(ProviderSettings::Load(file), ProviderSettings::Defaults());
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_NE(errors.back().find("\"" + file.string() + "\" " + c.problem), std::string::npos)
        << errors.back();
  }
  ExpectNoSecretLogged();
}

TEST_F(ProviderSettingsTest, MalformedMembersKeepTheirDefaultsAndAreNamedByKeyOnly) {
  ProviderSettings bad = FileSettings();
  bad.ClientSecretIapKeyDev = std::string(127, 'd');       // one short
  bad.ClientSecretIapKeyProd = std::string(128, 'E');      // upper case
  bad.AppsFlyerDevKey = "ZyXwVuTsRqPoNmLkJiHg-e";          // not alphanumeric
  bad.GooglePublicRsaKey = std::string(389, 'Q') + "===";  // three padding characters
  std::string text = JsonOf(bad);
  text.replace(text.find("\"1000001\""), 9, "1000001");                   // a number, not a text
  text.replace(text.find("\"FacebookAppId\""), 15, "\"FacebookAppID\"");  // absent

  const ProviderSettings loaded = ProviderSettings::Load(Write(text));
  const ProviderSettings defaults = ProviderSettings::Defaults();
  ProviderSettings expected = defaults;
  expected.ProductionAppId = FileSettings().ProductionAppId;
  ExpectSame(loaded, expected);

  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("has missing or malformed settings: DevAppId, ClientSecretIapKeyDev, "
                           "ClientSecretIapKeyProd, AppsFlyerDevKey, GooglePublicRsaKey, FacebookAppId"),
            std::string::npos);
  for (const std::string* value :
       {&bad.ClientSecretIapKeyDev, &bad.ClientSecretIapKeyProd, &bad.AppsFlyerDevKey}) {
    EXPECT_EQ(errors[0].find(*value), std::string::npos);
  }
  ExpectNoSecretLogged();
}

TEST_F(ProviderSettingsTest, TheFacebookClientTokenIsOptionalCheckedAndNeverLogged) {
  struct Case {
    std::string name;
    std::optional<std::string> member;  // the JSON text of the member's value, absent when none
    std::string expected;
    bool error;
  };
  const std::string token = "a1B2c3D4e5F6a7B8c9D0";
  const Case cases[] = {
      {"absent", std::nullopt, "", false},   {"well formed", "\"" + token + "\"", token, false},
      {"too short", "\"abc12\"", "", true},  {"not alphanumeric", "\"abc-123-def\"", "", true},
      {"not a text", "123456789", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = JsonOf(FileSettings());
    if (c.member) text.insert(text.size() - 1, R"(,"FacebookClientToken":)" + *c.member);
    const std::size_t before = Errors().size();
    const ProviderSettings loaded = ProviderSettings::Load(Write(text));
    EXPECT_EQ(loaded.FacebookClientToken, c.expected);
    ExpectSame(loaded, FileSettings());
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), before + (c.error ? 1 : 0));
    if (c.error) {
      EXPECT_NE(errors.back().find("malformed settings: FacebookClientToken"), std::string::npos);
    }
  }
  for (const std::string& line : capture_->Messages()) EXPECT_EQ(line.find(token), std::string::npos) << line;
  EXPECT_EQ(core::logging::SecretMasker::Mask("token " + token), "token ***")
      << "the token is masked once read";
}

TEST_F(ProviderSettingsTest, ServiceAddressesTakePlainHttpOnlyTowardALoopbackHost) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://api.example.com", true},
      {"https://api.example.com:8443/v2", true},
      {"http://127.0.0.1:8080", true},
      {"http://localhost:9000/api", true},
      {"http://[::1]:7000", true},
      {"http://api.example.com", false},
      {"http://127.0.0.2:8080", false},
      {"ftp://127.0.0.1", false},
      {"https://api.example.com/a?b=c", false},
      {"https://user@api.example.com", false},
      {"https://:8080", false},
      {"https://host:port", false},
  };
  for (const char* key : {"RestBaseUrl", "ServicesUrl"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(key) + " " + c.url);
      std::string text = JsonOf(FileSettings());
      text.insert(text.size() - 1, ",\"" + std::string(key) + "\":\"" + c.url + "\"");
      const std::size_t before = Errors().size();
      const ProviderSettings loaded = ProviderSettings::Load(Write(text));
      const std::string& value = std::string(key) == "RestBaseUrl" ? loaded.RestBaseUrl : loaded.ServicesUrl;
      EXPECT_EQ(value, c.accepted ? c.url : "");
      EXPECT_EQ(Errors().size(), before + (c.accepted ? 0 : 1));
    }
  }
}

TEST_F(ProviderSettingsTest, TheLoginHashConstantIsASaltShapedSecret) {
  const std::string salt = "$2a$10$ZyXwVuTsRqPoNmLkJiHgFe";
  const struct {
    std::string value;
    std::string expected;
  } cases[] = {{salt, salt},
               {"$2b$10$ZyXwVuTsRqPoNmLkJiHgFe", ProviderSettings::Defaults().LoginHashSalt},
               {"$2a$10$ZyXwVuTsRqPoNmLkJiHgF", ProviderSettings::Defaults().LoginHashSalt},
               {"$2a$10$ZyXwVuTsRqPoNmLkJiHg/e", ProviderSettings::Defaults().LoginHashSalt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string text = JsonOf(FileSettings());
    text.insert(text.size() - 1, R"(,"LoginHashSalt":")" + c.value + "\"");
    EXPECT_EQ(ProviderSettings::Load(Write(text)).LoginHashSalt, c.expected);
  }
  EXPECT_EQ(ProviderSettings::Defaults().LoginHashSalt.size(), 29U);
  for (const std::string& line : capture_->Messages()) EXPECT_EQ(line.find(salt), std::string::npos) << line;
  EXPECT_EQ(core::logging::SecretMasker::Mask("salt " + salt), "salt ***");
}

TEST_F(ProviderSettingsTest, ThePackagedFileIsFoundFromTheBuildTreeAndHoldsTheBuiltInValues) {
  const std::optional<std::filesystem::path> file = ProviderSettings::FindFile();
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->filename(), ProviderSettings::FileName);
  EXPECT_EQ(file->parent_path().filename(), ProviderSettings::ResourceFolder);
  ExpectSame(ProviderSettings::Load(*file), ProviderSettings::Defaults());
  EXPECT_TRUE(Errors().empty());
}

class ProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine::Instance().ResetForTests();
    platform::Screen::Instance().ResetForTests();
    platform::Resources::Instance().RegisterText("BuildConfig",
                                                 R"({"BuildVersion":"2.4.1","BuildNumber":"318"})");
    reporting::BuildInfo::ResetForTests();
  }
  // The provider reads the build info and the performance system sets the engine and screen: later
  // tests must find all of them untouched.
  void TearDown() override {
    reporting::BuildInfo::ResetForTests();
    platform::Resources::Instance().ResetForTests();
    platform::Screen::Instance().ResetForTests();
    platform::Engine::Instance().ResetForTests();
  }

  KavrikPackageProviderOptions Options(AttributionServiceLookup lookup = nullptr,
                                       std::vector<core::DependencyType> packages = {}) {
    return {[this] { return environment_; },
            nullptr,
            std::move(packages),
            FileSettings(),
            std::move(lookup),
            {},
            nullptr,
            nullptr,
            {},
            nullptr};
  }

  ProviderEnvironment environment_ = ProviderEnvironment::Dev;
};

TEST_F(ProviderTest, EachEnvironmentHasItsValues) {
  struct Case {
    ProviderEnvironment environment;
    const char* appId;
    char keyDigit;
    VexpEnvironment vexp;
    VarloServicesEnvironment services;
    IdentityServiceEnvironment identity;
  };
  const Case cases[] = {{ProviderEnvironment::Dev, "1000001", 'd', VexpEnvironment::Development,
                         VarloServicesEnvironment::Staging, IdentityServiceEnvironment::Staging},
                        {ProviderEnvironment::Test, "1000001", 'd', VexpEnvironment::Staging,
                         VarloServicesEnvironment::Staging, IdentityServiceEnvironment::Staging},
                        {ProviderEnvironment::Production, "2000002", 'e', VexpEnvironment::Production,
                         VarloServicesEnvironment::Production, IdentityServiceEnvironment::Production}};
  KavrikPackageProvider provider(Options());
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.environment));
    environment_ = c.environment;
    const EnvironmentValues values = provider.CurrentEnvironmentValues();
    EXPECT_EQ(values.AppId, c.appId);
    EXPECT_EQ(provider.AppId(), c.appId);  // read anew on each call
    EXPECT_EQ(values.IapEnvironment, IapEnvironment::Production);
    EXPECT_EQ(values.IapClientSecretKey, std::string(128, c.keyDigit));
    EXPECT_EQ(values.VexpEnvironment, c.vexp);
    const CommonSettings common = provider.BuildSettings();
    EXPECT_EQ(common.VarloServicesEnvironment, c.services);
    EXPECT_EQ(common.IdentityServiceEnvironment, c.identity);
    EXPECT_EQ(provider.VarloServicesEnvironment(), static_cast<int>(c.services));
    EXPECT_FALSE(common.ConsoleLoggingMatchPattern.has_value());
    EXPECT_FALSE(common.UseReachabilityNetStatus);
    EXPECT_TRUE(common.ForwardEngineLogMessages);
    // The container's common settings are built once, for the environment of the build.
    EXPECT_EQ(provider.Get<CommonSettings>()->VarloServicesEnvironment, VarloServicesEnvironment::Staging);
  }
}

TEST_F(ProviderTest, LazySettingsAreBuiltOnceAndAreTheContainersOwn) {
  KavrikPackageProvider provider(Options());
  environment_ = ProviderEnvironment::Production;

  const std::shared_ptr<AppsFlyerSettings> attribution = provider.AppsFlyerSettings();
  EXPECT_EQ(provider.AppsFlyerSettings(), attribution);
  EXPECT_EQ(provider.Get<AppsFlyerSettings>(), attribution);
  EXPECT_EQ(attribution->DevKey, FileSettings().AppsFlyerDevKey);
  EXPECT_EQ(attribution->AppId, "");
  EXPECT_FALSE(attribution->IsDebug);
  EXPECT_EQ(attribution->MaxEventQueueSize, 500);
  EXPECT_TRUE(attribution->DisableAppsFlyerSkAdNetwork);
  EXPECT_EQ(attribution->VarloGameId, "1000001");  // the environment of the first read
  EXPECT_EQ(attribution->GameBundleVersion, "318");
  EXPECT_FALSE(attribution->DeeplinkEventHandler);
  int deepLinks = 0;
  attribution->DeeplinkEventHandler = [&deepLinks](const void*, const std::any&) { ++deepLinks; };
  provider.Get<AppsFlyerSettings>()->DeeplinkEventHandler(nullptr, std::any());
  EXPECT_EQ(deepLinks, 1);

  // The provider's settings are in the container, for the login package's Facebook settings.
  EXPECT_EQ(provider.Get<ProviderSettings>()->FacebookAppId, FileSettings().FacebookAppId);
}

// The attribution wrappers as the layers above would register them: the game's own, which holds
// the facade, and another.
class AttributionWrapperBase {
 public:
  virtual ~AttributionWrapperBase() = default;
};
class GameAttributionWrapper final : public AttributionWrapperBase {
 public:
  static std::shared_ptr<app::KavrikAppsFlyerService>& Service() {
    static std::shared_ptr<app::KavrikAppsFlyerService> service;
    return service;
  }
  std::shared_ptr<app::KavrikAppsFlyerService> KavrikAppsFlyerService() const { return Service(); }
};
class ForeignAttributionWrapper final : public AttributionWrapperBase {};

template <typename Wrapper>
class AttributionPackage final : public core::Vdk::Dependency<> {
 public:
  void Init(core::VdkBuilder& builder) override {
    builder.SetFactory<AttributionWrapperBase>(
        [](core::VdkInitializer&) { return std::make_shared<Wrapper>(); });
  }
};

TEST_F(ProviderTest, TheAttributionFacadeIsOnlyTheGameWrappersOwn) {
  const auto service = std::make_shared<app::KavrikAppsFlyerService>();
  GameAttributionWrapper::Service() = service;
  const AttributionServiceLookup lookup =
      KavrikPackageProvider::AttributionServiceOf<AttributionWrapperBase, GameAttributionWrapper>();
  struct Case {
    const char* name;
    AttributionServiceLookup lookup;
    std::vector<core::DependencyType> packages;
    std::shared_ptr<IKavrikAppsFlyerService> expected;
  };
  const Case cases[] = {{"no lookup",
                         nullptr,
                         {core::DependencyType::Of<AttributionPackage<GameAttributionWrapper>>()},
                         nullptr},
                        {"no wrapper registered", lookup, {}, nullptr},
                        {"a foreign wrapper",
                         lookup,
                         {core::DependencyType::Of<AttributionPackage<ForeignAttributionWrapper>>()},
                         nullptr},
                        {"the game's wrapper",
                         lookup,
                         {core::DependencyType::Of<AttributionPackage<GameAttributionWrapper>>()},
                         service}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KavrikPackageProvider provider(Options(c.lookup, c.packages));
    EXPECT_EQ(provider.KavrikAppsFlyerService(), c.expected);
  }
  GameAttributionWrapper::Service().reset();
}

class RecordingAdManager final : public ads::IAdManager {
 public:
  static std::shared_ptr<RecordingAdManager>& Instance() {
    static std::shared_ptr<RecordingAdManager> instance;
    return instance;
  }
  bool IsInitialized() const override { return !calls.empty(); }
  void Initialize(const std::string& vid, const std::string& vToken) override {
    calls.push_back("Initialize " + vid + " " + vToken);
  }
  void OnAppResumed() override { calls.push_back("OnAppResumed"); }
  void OnAppShutdown() override { calls.push_back("OnAppShutdown"); }
  platform::Task<ads::RewardedAdResult> ShowRewardedAd(tracking::DirectoryPage) override {
    return platform::Task<ads::RewardedAdResult>::FromResult(ads::RewardedAdResult::NotLoaded);
  }
  bool IsRewardedAdReady() const override { return false; }
  platform::Task<ads::InterstitialAdShowResult> ShowXPromoAd() override {
    return platform::Task<ads::InterstitialAdShowResult>::FromResult(
        ads::InterstitialAdShowResult::NotLoaded);
  }
  bool IsXPromoAdReady() const override { return false; }
  std::vector<std::string> calls;
};

class AdPackage final : public core::Vdk::Dependency<> {
 public:
  void Init(core::VdkBuilder& builder) override {
    builder.SetFactory<ads::IAdManager>([](core::VdkInitializer&) -> std::shared_ptr<ads::IAdManager> {
      return RecordingAdManager::Instance();
    });
  }
};

TEST_F(ProviderTest, TheAdManagerStartsWithTheStoredAccountAndHearsResumesAndTheShutdown) {
  struct Case {
    const char* name;
    bool withAccount;
    std::vector<std::string> expected;
  } cases[] = {{"a stored account", true, {"Initialize 42 tok-1", "OnAppResumed", "OnAppShutdown"}},
               {"no stored account", false, {"OnAppResumed", "OnAppShutdown"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingAdManager::Instance() = std::make_shared<RecordingAdManager>();
    KavrikPackageProviderOptions options = Options(nullptr, {core::DependencyType::Of<AdPackage>()});
    const bool withAccount = c.withAccount;
    options.lastUsedAccount =
        [withAccount](const core::Vdk&) -> std::optional<std::pair<std::string, std::string>> {
      if (!withAccount) return std::nullopt;
      return std::make_pair(std::string("42"), std::string("tok-1"));
    };
    KavrikPackageProvider provider(std::move(options));
    provider.InitAdService();
    provider.Pause(true);
    provider.Pause(false);
    provider.OnAppShutdown();
    EXPECT_EQ(RecordingAdManager::Instance()->calls, c.expected);
  }
  RecordingAdManager::Instance().reset();
}

TEST_F(ProviderTest, UserDataJoinsVersionTierAndBothDensities) {
  platform::Screen::Instance().SimulateDevice(1080, 2340, 440.0f);
  KavrikPackageProvider provider(Options());
  ASSERT_NE(provider.PerformanceSystem(), nullptr);
  EXPECT_EQ(provider.GetUserData(), "2.4.1-318:Highest:440:320");
}

}  // namespace
}  // namespace kavrik::app
