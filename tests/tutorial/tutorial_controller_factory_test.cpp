// The controller factory's tutorial operations: each call builds a new controller of its kind
// that the factory's listener hears of; without a controller factory nothing is built and the
// operation is named in an Error line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/controller_factory.h"
#include "tests/app/app_test_fixture.h"
#include "tests/app/keeping_controllers_listener.h"
#include "tutorial/controllers/tutorial_controller.h"
#include "tutorial/controllers/tutorial_controller_factory.h"

namespace kavrik::tutorial::testing {
namespace {

using app::controllers::Controller;

// One factory operation under test. `operation` also serves as the name expected in the Error
// line, so it must match the operation's spelling there.
struct TutorialOperationCase {
  std::string operation;
  std::function<std::shared_ptr<controllers::ITutorialController>()> create;
  std::function<bool(const std::shared_ptr<Controller>&)> isItsKind;
};

std::vector<TutorialOperationCase> TutorialOperations() {
  using controllers::TutorialControllerFactory;
  // A null holder is enough, since the controllers are built but never opened.
  return {
      {"CreateBasicTutorialController",
       [] { return TutorialControllerFactory::CreateBasicTutorialController(nullptr); },
       [](const std::shared_ptr<Controller>& c) {
         return std::dynamic_pointer_cast<controllers::BasicTutorialController>(c) != nullptr;
       }},
      {"CreateVariantTutorialController",
       [] { return TutorialControllerFactory::CreateVariantTutorialController(nullptr); },
       [](const std::shared_ptr<Controller>& c) {
         return std::dynamic_pointer_cast<controllers::VariantTutorialController>(c) != nullptr;
       }},
  };
}

class TutorialControllerFactoryTest : public app::testing::AppTest {};

TEST_F(TutorialControllerFactoryTest, EachCallBuildsANewControllerOfItsKindTheListenerHearsOf) {
  for (const auto& c : TutorialOperations()) {
    SCOPED_TRACE(c.operation);
    // Made anew for each case so `kept` starts empty, and declared before the factory, which holds
    // a pointer to it, so that it outlives the factory.
    app::testing::KeepingControllersListener listener;
    app::controllers::DefaultControllerFactory factory(&listener);
    // The operation returns the tutorial interface while the listener keeps Controller pointers,
    // so the result is cast before the two are compared.
    const auto first = std::dynamic_pointer_cast<Controller>(c.create());
    const auto second = std::dynamic_pointer_cast<Controller>(c.create());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // `first` is still held here, so the second controller cannot have reused its address and
    // differing pointers do mean two objects.
    EXPECT_NE(first, second);
    EXPECT_TRUE(c.isItsKind(first));
    // Comparing the whole list checks order and count together: one notice per call, first then
    // second.
    EXPECT_EQ(listener.kept, (std::vector<std::shared_ptr<Controller>>{first, second}));
  }
}

TEST_F(TutorialControllerFactoryTest, WithoutAFactoryNothingIsBuilt) {
  // Clears the shared instance that the static operations go through, so each must return null and
  // not fail on the missing factory.
  app::controllers::ControllerFactory::SetInstance(nullptr);
  for (const auto& c : TutorialOperations()) {
    SCOPED_TRACE(c.operation);
    EXPECT_EQ(c.create(), nullptr);
    EXPECT_TRUE(Logged("[ControllerFactory]::" + c.operation + ": no controller factory is set"));
  }
}

}  // namespace
}  // namespace kavrik::tutorial::testing
