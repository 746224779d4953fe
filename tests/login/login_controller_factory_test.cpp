// The controller factory's operation for the sign-in's single-sign-on offer: each call builds a
// new offer that the factory's listener hears of, with the answers it was given; without a
// controller factory nothing is built and the operation is named in an Error line.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/controller_factory.h"
#include "login/controllers/login_controller_factory.h"
#include "tests/app/app_test_fixture.h"
#include "tests/app/keeping_controllers_listener.h"

namespace kavrik::login::testing {
namespace {

using app::controllers::Controller;

class LoginControllerFactoryTest : public app::testing::AppTest {};

TEST_F(LoginControllerFactoryTest, EachCallBuildsANewOfferTheListenerHearsOfWithItsAnswers) {
  app::testing::KeepingControllersListener listener;
  app::controllers::DefaultControllerFactory factory(&listener);
  std::vector<std::string> answered;
  const auto make = [&answered] {
    return LoginControllerFactory::CreateSsoPrePromptPopupController(
        [&answered] { answered.push_back("sso"); }, [&answered] { answered.push_back("closed"); },
        std::string("player@example.com"), nullptr);
  };
  const auto first = make();
  const auto second = make();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(listener.kept, (std::vector<std::shared_ptr<Controller>>{first, second}));
  first->OnLoginWithSsoPressed();
  second->OnClosePressed();
  EXPECT_EQ(answered, (std::vector<std::string>{"sso", "closed"}));
}

TEST_F(LoginControllerFactoryTest, WithoutAFactoryNoOfferIsBuilt) {
  app::controllers::ControllerFactory::SetInstance(nullptr);
  EXPECT_EQ(LoginControllerFactory::CreateSsoPrePromptPopupController({}, {}, std::nullopt, nullptr),
            nullptr);
  EXPECT_TRUE(Logged("[ControllerFactory]::CreateSsoPrePromptPopupController: no controller factory is set"));
}

}  // namespace
}  // namespace kavrik::login::testing
