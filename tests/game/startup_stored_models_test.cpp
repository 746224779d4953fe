// The hint rules' records across restarts of the client: start-up registers the stored model
// classes before the preferences file is first loaded, so a record written by one run is read by
// the next and kept by its saves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/prefs/binary_prefs.h"
#include "app/prefs/prefs_model_registry.h"
#include "app/startup/game_initializer.h"
#include "core/device/device_info_default.h"
#include "game/model/rule_checkers.h"
#include "game/model/rule_services.h"
#include "tests/core/temp_folder.h"

namespace kavrik::game::model {
namespace {

class DataFolderDevice final : public core::DeviceInfoDefault {
 public:
  explicit DataFolderDevice(std::string path) : path_(std::move(path)) {}
  core::DeviceText PersistentDataPath() override { return path_; }

 private:
  std::string path_;
};

// The provider of a client with no kit services: only its device and its data folder.
class DeviceOnlyProvider final : public app::PackageProvider {
 public:
  explicit DeviceOnlyProvider(std::string dataPath)
      : device_(std::make_shared<DataFolderDevice>(std::move(dataPath))) {}
  std::string AppId() const override { return "1234567"; }
  std::shared_ptr<core::DeviceInfoBase> Device() const override { return device_; }
  std::shared_ptr<core::threading::ThreadDispatcherBase> ThreadDispatcher() const override { return nullptr; }
  std::shared_ptr<app::reporting::ICrashReporter> CrashReporter() const override { return nullptr; }
  std::shared_ptr<core::threading::IApplicationLifecycleConsumer> ApplicationLifecycleConsumer()
      const override {
    return nullptr;
  }
  void OnAppStarted() override {}
  void Update(float) override {}
  void Pause(bool) override {}
  void OnAppShutdown() override {}
  void InitAdService() override {}

 protected:
  void Dispose(bool) override {}

 private:
  std::shared_ptr<DataFolderDevice> device_;
};

class FixedSession final : public IRuleSources {
 public:
  std::optional<std::string> CurrentRoundId() const override { return std::nullopt; }
  std::optional<std::string> CurrentTableId() const override { return std::nullopt; }
  std::string AnalyticsSessionId() const override { return "session-7"; }
};

class StoredModelsRestartTest : public ::testing::Test {
 protected:
  void SetUp() override { RuleServices::Instance().sources = std::make_shared<FixedSession>(); }
  void TearDown() override {
    client_.reset();
    RuleServices::Instance() = {};
  }

  // A new process: nothing registered yet, then the client's start-up over the data folder.
  app::prefs::Prefs& StartClient() {
    client_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    app::GameInitializerOptions options;
    options.makeProvider = [this] { return std::make_shared<DeviceOnlyProvider>(folder_.Path().string()); };
    options.realtimeSinceStartup = [] { return 1.0; };
    options.registerStoredModels = &RegisterStoredModels;
    client_ = std::make_unique<app::GameInitializer>(std::move(options));
    EXPECT_TRUE(client_->Initialize());
    return *app::prefs::Prefs::Instance();
  }

  core::testing::TempFolder folder_;
  std::unique_ptr<app::GameInitializer> client_;
};

TEST_F(StoredModelsRestartTest, AHintRuleRecordIsReadBackAfterARestartAndKeptByTheNextSave) {
  const std::string key(PlayNowAnimationRuleChecker::RulePrefKey);
  StartClient();
  PlayNowAnimationRuleChecker().GetStatus();
  const auto stored = app::prefs::Prefs::Instance()->GetData<PlayNowAnimationRuleModel>(key, {});
  ASSERT_EQ(stored.LastSessionId, "session-7");
  client_->OnApplicationPause(true);

  app::prefs::Prefs& second = StartClient();
  const auto reread = second.GetData<PlayNowAnimationRuleModel>(key, {});
  EXPECT_EQ(reread.LastSessionId, stored.LastSessionId);
  EXPECT_EQ(reread.ShowCount, stored.ShowCount);
  client_->OnApplicationPause(true);

  const auto third = StartClient().GetData<PlayNowAnimationRuleModel>(key, {});
  EXPECT_EQ(third.LastSessionId, stored.LastSessionId);
  EXPECT_EQ(third.ShowCount, stored.ShowCount);
}

// The preferences are loaded with every hint rule's class known, so a record is read by its
// model's schema (a field stored as null reads as the empty text) before any rule asks for it.
TEST_F(StoredModelsRestartTest, StartUpRegistersEveryHintRuleModel) {
  StartClient();
  const auto& registry = app::prefs::PrefsModelRegistry::Instance();
  for (const std::string_view name :
       {CheckOrFoldRuleModel::kPrefsClassName, TrumpAnimationRuleModel::kPrefsClassName,
        BuyInAtMaxRuleModel::kPrefsClassName, PlayNowAnimationRuleModel::kPrefsClassName,
        MiniGameHighLowOnClickButtonMessageRuleModel::kPrefsClassName}) {
    SCOPED_TRACE(name);
    EXPECT_NE(registry.Find(name), nullptr);
  }
}

}  // namespace
}  // namespace kavrik::game::model
