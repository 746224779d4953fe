// The feedback outcome's popups are the shell's basic popup, made by the controller factory so
// that the controllers handler tracks each; without a controller factory there is none.
#include <gtest/gtest.h>

#include <memory>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "game/model/feedback/basic_popup.h"
#include "tests/app/app_test_fixture.h"
#include "tests/app/keeping_controllers_listener.h"

namespace kavrik::game::testing {
namespace {

class ShellBasicPopupsTest : public app::testing::AppTest {};

TEST_F(ShellBasicPopupsTest, EachPopupIsANewShellPopupTheFactorysListenerHearsOf) {
  app::testing::KeepingControllersListener listener;
  app::controllers::DefaultControllerFactory factory(&listener);
  const model::BasicPopupFactory popups = model::ShellBasicPopups();
  const auto first = popups();
  const auto second = popups();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(listener.CountOf<app::controllers::BasicPopupController>(), 2);
}

TEST_F(ShellBasicPopupsTest, WithoutAFactoryThereIsNoPopup) {
  app::controllers::ControllerFactory::SetInstance(nullptr);
  EXPECT_EQ(model::ShellBasicPopups()(), nullptr);
  EXPECT_TRUE(Logged("[ControllerFactory]::CreateBasicPopupController: no controller factory is set"));
}

}  // namespace
}  // namespace kavrik::game::testing
