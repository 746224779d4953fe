// The controller factory's lobby and meta-game operations: each call builds a new controller of
// its kind that the factory's listener hears of; a run without a factory gets nullptr and one
// Error line. The sign-in's lobby builders and the lobby's own parts are those operations.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "login/controllers/lobby_contracts.h"
#include "meta/controllers/meta_controller_factory.h"
#include "meta/daily_bonus/daily_bonus_controller.h"
#include "meta/free_spin/free_spin_controller.h"
#include "meta/lobby/lobby_registration.h"
#include "meta/settings/settings_registration.h"
#include "meta/store/store_controller.h"
#include "meta/views/settings_ui_view.h"
#include "meta/welcome_event/welcome_event_controller.h"
#include "tests/app/keeping_controllers_listener.h"
#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {
namespace {

using app::controllers::Controller;

// Tests the object's real type, not the pointer's. A null controller is of no kind and gives
// false.
template <typename T>
bool Is(const std::shared_ptr<Controller>& controller) {
  return std::dynamic_pointer_cast<T>(controller) != nullptr;
}

template <typename T>
std::shared_ptr<Controller> AsController(const std::shared_ptr<T>& made) {
  return std::dynamic_pointer_cast<Controller>(made);
}

// One factory operation. Its name must be spelled as the factory logs it, because the error line
// is put together from it.
struct OperationCase {
  std::string operation;
  std::function<std::shared_ptr<Controller>()> create;
  std::function<bool(const std::shared_ptr<Controller>&)> isItsKind;
};

// The table that the success test and the no-factory test share, so a new operation added here is
// covered by both. The lambdas only build when called, so the factory set at that moment decides
// the outcome, not the one set when the table is made.
std::vector<OperationCase> Operations() {
  using F = MetaControllerFactory;
  return {
      {"CreateLobbyController",
       [] { return AsController(F::CreateLobbyController(nullptr, nullptr, nullptr, nullptr, nullptr)); },
       Is<LobbyController>},
      {"CreateSettingsController", [] { return AsController(F::CreateSettingsController(nullptr)); },
       Is<SettingsController>},
      {"CreateStoreController", [] { return AsController(F::CreateStoreController()); }, Is<StoreController>},
      {"CreateSelectTableController", [] { return AsController(F::CreateSelectTableController()); },
       Is<SelectTableController>},
      {"CreateTableFaqController", [] { return AsController(F::CreateTableFaqController()); },
       Is<TableFaqController>},
      {"CreateJackpotFaqController", [] { return AsController(F::CreateJackpotFaqController()); },
       Is<JackpotFaqController>},
      {"CreateRewardCenterController", [] { return AsController(F::CreateRewardCenterController()); },
       Is<RewardCenterController>},
      {"CreateRewardPopUpController", [] { return AsController(F::CreateRewardPopUpController()); },
       Is<RewardPopUpController>},
      {"CreateFreeSpinController", [] { return AsController(F::CreateFreeSpinController()); },
       Is<FreeSpinController>},
      {"CreateDailyBonusController", [] { return AsController(F::CreateDailyBonusController()); },
       Is<DailyBonusController>},
      {"CreateWelcomeEventController", [] { return AsController(F::CreateWelcomeEventController()); },
       Is<WelcomeEventController>},
  };
}

// Clears the static registrations these tests change, so that none of them reaches the next test.
class MetaControllerFactoryTest : public LobbyTest {
 protected:
  void TearDown() override {
    login::LobbyControllerBuilders::ResetForTests();
    MetaControllerFactory::ResetForTests();
    SettingsUiView::SetPrivacyStatusSource({});
    // Some tests replace the current factory, with null or with a local one that is gone by now.
    // The fixture's own is put back before the base class tears down.
    app::controllers::ControllerFactory::SetInstance(&controllerFactory_);
    LobbyTest::TearDown();
  }
};

TEST_F(MetaControllerFactoryTest, EachCallBuildsANewControllerOfItsKindTheListenerHearsOf) {
  for (const auto& c : Operations()) {
    SCOPED_TRACE(c.operation);
    // A new listener per case, so a controller kept for one operation cannot pass for another's.
    // It is declared before the factory that holds a pointer to it and is therefore destroyed
    // after it.
    app::testing::KeepingControllersListener listener;
    // Never handed to the calls below: creating it is enough to make it the factory they use.
    app::controllers::DefaultControllerFactory factory(&listener);
    const auto first = c.create();
    const auto second = c.create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both controllers are still held here, so different addresses prove two objects and rule out
    // one that is cached and returned twice.
    EXPECT_NE(first, second);
    EXPECT_TRUE(c.isItsKind(first));
    EXPECT_TRUE(listener.Kept(first));
    EXPECT_TRUE(listener.Kept(second));
  }
}

TEST_F(MetaControllerFactoryTest, WithoutAFactoryEveryOperationLogsAndBuildsNothing) {
  app::controllers::ControllerFactory::SetInstance(nullptr);
  for (const auto& c : Operations()) {
    SCOPED_TRACE(c.operation);
    // A missing factory is reported through the null result and a log line naming the operation,
    // so callers must be ready for null.
    EXPECT_EQ(c.create(), nullptr);
    EXPECT_TRUE(Logged("[ControllerFactory]::" + c.operation + ": no controller factory is set"));
  }
}

TEST_F(MetaControllerFactoryTest, TheSettingsScreenIsBuiltOverTheServicesItsRegistrationLeft) {
  int asked = 0;
  // Builds a new controller on each call, so each one works over the services registered at that
  // moment. The assertion inside leaves only the lambda, not the test.
  const auto askForTheDataRequestPage = [] {
    const auto settings = MetaControllerFactory::CreateSettingsController(nullptr);
    ASSERT_NE(settings, nullptr);
    settings->OnDataRequestPressedAsync();
  };
  askForTheDataRequestPage();  // over no services: nothing to ask
  SettingsServices services;
  // Counts the request and returns no service, so the controller must also cope with a null one.
  services.LegalUrls = [&asked]() -> std::shared_ptr<login::ILegalUrlService> {
    ++asked;
    return nullptr;
  };
  RegisterSettingsScreens(std::move(services));
  askForTheDataRequestPage();
  // One request after two calls: the first, made before the registration, did not count.
  EXPECT_EQ(asked, 1);
  // The reset drops the registered services, so the third call asks nobody and the count stays at
  // 1.
  MetaControllerFactory::ResetForTests();
  askForTheDataRequestPage();
  EXPECT_EQ(asked, 1);
}

TEST_F(MetaControllerFactoryTest, TheSignInsLobbyBuildersAreTheFactorysOperations) {
  app::testing::KeepingControllersListener listener;
  app::controllers::DefaultControllerFactory factory(&listener);
  // Emptied first, so that the builders found below can only come from RegisterLobby().
  login::LobbyControllerBuilders::ResetForTests();
  RegisterLobby();
  const auto& builders = login::LobbyControllerBuilders::Registered();
  // Calling an empty std::function throws, so all five builders are checked before the first one
  // is used.
  ASSERT_TRUE(builders.settings && builders.freeSpin && builders.dailyBonus && builders.welcomeEvent &&
              builders.lobby);
  const auto settings = builders.settings(nullptr);
  const auto freeSpin = builders.freeSpin();
  const auto dailyBonus = builders.dailyBonus();
  const auto welcomeEvent = builders.welcomeEvent();
  // The lobby comes last because it takes the four controllers made above.
  const auto lobby = builders.lobby(settings, freeSpin, dailyBonus, welcomeEvent, nullptr);
  // Being kept shows that the controller came through the factory; the type check shows that the
  // builder is tied to the right operation.
  EXPECT_TRUE(listener.Kept(AsController(settings)) && Is<SettingsController>(AsController(settings)));
  EXPECT_TRUE(listener.Kept(AsController(freeSpin)) && Is<FreeSpinController>(AsController(freeSpin)));
  EXPECT_TRUE(listener.Kept(AsController(dailyBonus)) && Is<DailyBonusController>(AsController(dailyBonus)));
  EXPECT_TRUE(listener.Kept(AsController(welcomeEvent)) &&
              Is<WelcomeEventController>(AsController(welcomeEvent)));
  EXPECT_TRUE(listener.Kept(AsController(lobby)) && Is<LobbyController>(AsController(lobby)));
}

// The lobby's store, table selection (with its two information screens) and reward center come
// from the factory, so the controllers handler hears of each; only a test's fake replaces one.
TEST_F(MetaControllerFactoryTest, TheLobbyBuildsItsPartsThroughTheFactory) {
  // Drops any registered parts, so the lobby falls back on the ones that the factory builds.
  LobbyParts::ResetForTests();
  app::testing::KeepingControllersListener listener;
  app::controllers::DefaultControllerFactory factory(&listener);
  const auto lobby =
      MetaControllerFactory::CreateLobbyController(nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(lobby, nullptr);
  // Exactly one of each: zero would mean a part made behind the factory's back, two a part built
  // twice.
  EXPECT_EQ(listener.CountOf<StoreController>(), 1);
  EXPECT_EQ(listener.CountOf<SelectTableController>(), 1);
  EXPECT_EQ(listener.CountOf<TableFaqController>(), 1);
  EXPECT_EQ(listener.CountOf<JackpotFaqController>(), 1);
  EXPECT_EQ(listener.CountOf<RewardCenterController>(), 1);
}

TEST_F(MetaControllerFactoryTest, WithoutAFactoryTheLobbysPartsAreStandIns) {
  LobbyParts::ResetForTests();
  // Must come before the parts are made, since they ask the current factory when they are built.
  app::controllers::ControllerFactory::SetInstance(nullptr);
  const LobbyParts& parts = LobbyParts::Registered();
  const auto selectTable = parts.MakeSelectTable(nullptr);
  const auto store = parts.MakeStore(nullptr);
  const auto rewardCenter = parts.MakeRewardCenter(nullptr);
  ASSERT_NE(selectTable, nullptr);
  ASSERT_NE(store, nullptr);
  ASSERT_NE(rewardCenter, nullptr);
  EXPECT_EQ(AsController(selectTable), nullptr);
  // Each part can be opened without a real controller behind it. Table selection and reward center
  // log a line of their own, while for the store the factory's error line is the one expected.
  selectTable->CompositeOpen();
  store->Open(app::controllers::DirectoryPage::Lobby, app::controllers::DirectoryPage::Lobby,
              app::controllers::NavigationType::Unknown, false, {});
  rewardCenter->CompositeOpen();
  EXPECT_TRUE(Logged("[LobbyParts]::SelectTable: there is no table selection to open."));
  EXPECT_TRUE(Logged("[LobbyParts]::RewardCenter: there is no reward center to open."));
  EXPECT_TRUE(Logged("[ControllerFactory]::CreateStoreController: no controller factory is set"));
}

}  // namespace
}  // namespace kavrik::meta::testing
