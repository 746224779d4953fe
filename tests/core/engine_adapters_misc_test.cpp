// ScreenInfo, SceneObjectUtil, LogCallbackForwarder and WebGLSyncFileWrapper.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/engine/log_callback_forwarder.h"
#include "core/engine/scene_object_util.h"
#include "core/engine/screen_info.h"
#include "core/engine/webgl_sync_file_wrapper.h"
#include "platform/engine/component.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/screen.h"
#include "tests/core/log_capture.h"

namespace kavrik::core {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Resets the screen as well as the engine on both sides of each test, since a simulated device
// would otherwise carry over into the next one.
class EngineAdaptersTest : public testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    previousConsole_ = platform::Console::Instance().SetOutput(&console_);
    platform::Engine::Instance().ResetForTests();
    platform::Screen::Instance().ResetForTests();
  }
  void TearDown() override {
    platform::Engine::Instance().ResetForTests();
    platform::Screen::Instance().ResetForTests();
    platform::Console::Instance().SetOutput(previousConsole_);
    LogCaptureTest::TearDown();
  }

  std::ostringstream console_;
  std::ostream* previousConsole_ = nullptr;
};

TEST_F(EngineAdaptersTest, ScreenInfoReadsTheScreenAndAFailingReadGivesZero) {
  platform::Screen::Instance().SimulateDevice(1080, 2340, 420.0f, {0, 0, 1080, 2340});
  EXPECT_EQ(ScreenInfo::Width(), 1080);
  EXPECT_EQ(ScreenInfo::Height(), 2340);
  EXPECT_FLOAT_EQ(ScreenInfo::Dpi(), 420.0f);
  // ReadOrZero catches what the reader throws, logs the given text and returns zero. The lambda
  // needs its explicit int return type, because a body that only throws would be deduced as void.
  const int value = ScreenInfo::ReadOrZero<int>("ScreenInfo.Width threw an exception.",
                                                []() -> int { throw std::runtime_error("no display"); });
  EXPECT_EQ(value, 0);
  EXPECT_THAT(capture_->Messages(), Contains("ScreenInfo.Width threw an exception."));
}

// A component type of the test's own, so a search by type can find only the instances added here.
class Marker : public platform::Component {};

TEST_F(EngineAdaptersTest, SceneObjectUtilWalksDepthFirstParentBeforeChildren) {
  auto& engine = platform::Engine::Instance();
  auto& root = engine.CreateSceneObject("root");
  auto& a = engine.CreateSceneObject("a");
  auto& a1 = engine.CreateSceneObject("a1");
  auto& b = engine.CreateSceneObject("b");
  // The tree is root with children a and b, and a1 below a. A breadth-first walk would give root,
  // a, b, a1, so the expected order tells the two apart.
  a.GetTransform().SetParent(&root.GetTransform());
  a1.GetTransform().SetParent(&a.GetTransform());
  b.GetTransform().SetParent(&root.GetTransform());
  std::vector<std::string> names;
  SceneObjectUtil::RecurseSceneObjects(root, [&](platform::SceneObject& o) { names.push_back(o.Name()); });
  EXPECT_THAT(names, ElementsAre("root", "a", "a1", "b"));

  // Marked on b first and a1 second, the reverse of the expected result, which shows that the
  // order comes from the walk and not from when components were added.
  Marker* onB = b.AddComponent<Marker>();
  Marker* onA1 = a1.AddComponent<Marker>();
  std::vector<Marker*> found;
  SceneObjectUtil::GetComponentsInChildren(root.GetTransform(), found);
  EXPECT_THAT(found, ElementsAre(onA1, onB));
}

TEST_F(EngineAdaptersTest, LogCallbackForwarderKeepsTheEngineLevel) {
  LogCallbackForwarder forwarder("EngineLog", true);
  // The forwarder does not subscribe itself here; the lambda passes each console message on to it.
  auto token = platform::Console::Instance().LogMessageReceived().Subscribe(
      [&](const std::string& condition, const std::string& stack, platform::LogType type) {
        forwarder.Handler(condition, stack, type);
      });
  // Warning maps to Warn and Exception to Error, with condition and stack joined by a newline, as
  // in "boom\nat Game.Update".
  platform::Console::Instance().Write(platform::LogType::Warning, "condition", "stack trace");
  platform::Console::Instance().Write(platform::LogType::Exception, "boom", "at Game.Update");
  // A stack that names ConsoleAppender marks text that logging itself wrote. Forwarding it could
  // send the same entry round between log and console, so it is missing from the expected list.
  platform::Console::Instance().Write(platform::LogType::Log, "loop", "at ConsoleAppender.Write");
  // The lambda refers to the local forwarder, so it must be removed before the test returns; the
  // console lives on.
  platform::Console::Instance().LogMessageReceived().Unsubscribe(token);

  std::vector<std::pair<logging::LogLevel, std::string>> forwarded;
  for (const auto& entry : capture_->Entries()) {
    // The capture can also hold entries from other loggers, so only those under the forwarder's
    // name are compared.
    if (entry.name == "EngineLog") forwarded.emplace_back(entry.level, entry.message);
  }
  EXPECT_THAT(forwarded,
              ElementsAre(std::pair{logging::LogLevel::Warn, std::string("condition\nstack trace")},
                          std::pair{logging::LogLevel::Error, std::string("boom\nat Game.Update")}));
}

TEST_F(EngineAdaptersTest, WebGLSyncAnswersInvalidPlatformAtOnce) {
  // Off WebGL the returned task is already complete, so Result can be read without waiting. The
  // refusal is an ordinary result string and not an exception, and the explanation goes to the
  // console.
  auto task = WebGLSyncFileWrapper::SyncFilesWithDb();
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), "Invalid Platform");
  EXPECT_NE(
      console_.str().find("This method should only be called on WebGL platform, and not on Engine Editor."),
      std::string::npos);
}

}  // namespace
}  // namespace kavrik::core
