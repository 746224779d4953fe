// The controller factory's lobby and meta-game operations: each call builds a new controller that
// the factory's listener hears of; a kind without its builder, or a run without a factory, gets
// nullptr and one Error line.
#include <gtest/gtest.h>

#include <memory>

#include "meta/controllers/meta_controller_factory.h"
#include "meta/settings/settings_registration.h"
#include "meta/views/settings_ui_view.h"
#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {
namespace {

class CountingListener final : public app::controllers::IControllerListener {
 public:
  void OnControllerCreated(app::controllers::Controller&) override { ++created; }
  void OnControllerCleared(app::controllers::Controller&) override {}
  void OnControllerOpened(app::controllers::Controller&) override {}
  void OnControllerClosed(app::controllers::Controller&) override {}
  void OnControllerOpenedAsSub(app::controllers::Controller&, app::controllers::Controller&) override {}
  void OnLogout(bool) override {}
  void OnLoginWithNewAccount(bool) override {}
  int created = 0;
};

class MetaControllerFactoryTest : public LobbyTest {
 protected:
  void TearDown() override {
    login::LobbyControllerBuilders::ResetForTests();
    LobbyTest::TearDown();
  }
};

TEST_F(MetaControllerFactoryTest, EachCallBuildsANewControllerTheListenerHearsOf) {
  CountingListener listener;
  app::controllers::DefaultControllerFactory factory(&listener);
  const auto first = MetaControllerFactory::CreateTableFaqController();
  const auto second = MetaControllerFactory::CreateTableFaqController();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(MetaControllerFactory::CreateJackpotFaqController(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<LobbyController>(
                MetaControllerFactory::CreateLobbyController(nullptr, nullptr, nullptr, nullptr, nullptr)),
            nullptr);
  EXPECT_EQ(listener.created, 4);
  EXPECT_EQ(MetaControllerFactory::CreateStoreController(), store_);  // the lobby's registered store
  EXPECT_NE(MetaControllerFactory::CreateSelectTableController(), nullptr);
  EXPECT_NE(MetaControllerFactory::CreateRewardCenterController(), nullptr);
}

TEST_F(MetaControllerFactoryTest, TheSettingsScreenComesFromItsRegistration) {
  EXPECT_EQ(MetaControllerFactory::CreateSettingsController(nullptr), nullptr);
  EXPECT_TRUE(Logged("[MetaControllerFactory]::CreateSettingsController: no builder is registered"));
  RegisterSettingsScreens({});
  EXPECT_NE(std::dynamic_pointer_cast<SettingsController>(MetaControllerFactory::CreateSettingsController(nullptr)),
            nullptr);
  EXPECT_EQ(MetaControllerFactory::CreateFreeSpinController(), nullptr);
  EXPECT_EQ(MetaControllerFactory::CreateDailyBonusController(), nullptr);
  EXPECT_EQ(MetaControllerFactory::CreateWelcomeEventController(), nullptr);
  SettingsUiView::SetPrivacyStatusSource({});
}

TEST_F(MetaControllerFactoryTest, WithoutAFactoryNothingIsBuilt) {
  app::controllers::ControllerFactory::SetInstance(nullptr);
  EXPECT_EQ(MetaControllerFactory::CreateTableFaqController(), nullptr);
  EXPECT_EQ(MetaControllerFactory::CreateLobbyController(nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(Logged("[ControllerFactory]::CreateLobbyController: no controller factory is set"));
  app::controllers::ControllerFactory::SetInstance(&controllerFactory_);
}

}  // namespace
}  // namespace kavrik::meta::testing
