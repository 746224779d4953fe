// The debug log controller opening and closing its view through the real view factory.
#include <gtest/gtest.h>

#include "app/reporting/debug_logger_controller.h"
#include "tests/app/app_test_fixture.h"

namespace kavrik::app::testing {
namespace {

class DebugLoggerView : public TestView, public reporting::IDebugLoggerUiView {};

class DebugLoggerControllerTest : public AppTest {
 protected:
  // The prefab is registered under the key of the DebugLogger view name, so the view factory finds
  // it when the controller opens; the callback then puts the test view on its root.
  void SetUp() override {
    AppTest::SetUp();
    platform::AssetLoader::Instance().RegisterPrefab(
        ViewKey(views::UiViewName::DebugLogger),
        [](platform::SceneObject& root) { root.AddComponent<DebugLoggerView>(); });
  }
  void TearDown() override {
    // The controller is a process-wide instance, so it is dropped here, before the base fixture is
    // torn down, and the next test gets a fresh one.
    reporting::DebugLoggerController::ResetForTests();
    AppTest::TearDown();
  }
};

TEST_F(DebugLoggerControllerTest, OneInstanceShowsTheDebugViewAndForgetsItOnClose) {
  const auto controller = reporting::DebugLoggerController::Instance();
  EXPECT_EQ(reporting::DebugLoggerController::Instance(), controller);
  bool opened = false;
  controller->Open([&] { opened = true; });
  // Opening and closing finish over later steps, so the view and the callback are checked after
  // stepping.
  Step(3);
  ASSERT_NE(controller->View(), nullptr);
  auto* view = dynamic_cast<DebugLoggerView*>(controller->View());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->shows, 1);
  EXPECT_TRUE(opened);
  controller->TriggerLog("shown nowhere");
  bool closed = false;
  controller->Close([&] { closed = true; });
  Step(3);
  EXPECT_TRUE(closed);
  EXPECT_EQ(controller->View(), nullptr);
}

}  // namespace
}  // namespace kavrik::app::testing
