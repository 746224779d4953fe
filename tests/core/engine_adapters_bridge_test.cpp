// PluginCallbackBridge through the engine's native messages: ids, one-shot and kept callbacks,
// bad payloads, the registration limit, and callbacks that re-enter the bridge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/plugin_callback_bridge.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "tests/core/log_capture.h"

namespace kavrik::core {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The engine and its console are singletons, so each test starts from a reset engine. The tests
// rely on callback ids counting from 1 again after that reset.
class PluginCallbackBridgeTest : public testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    // SetOutput hands back the stream it replaces, which TearDown needs to restore.
    previousConsole_ = platform::Console::Instance().SetOutput(&console_);
    platform::Engine::Instance().ResetForTests();
  }
  void TearDown() override {
    platform::Engine::Instance().ResetForTests();
    // The console outlives the fixture, so it must stop pointing at console_ before that member is
    // destroyed.
    platform::Console::Instance().SetOutput(previousConsole_);
    LogCaptureTest::TearDown();
  }
  // Takes the route of a native message: the engine is given an object name, a method name and one
  // string. The name must match the bridge's scene object, so tests touch Instance() before
  // sending.
  static void Send(const std::string& payload) {
    platform::Engine::Instance().SendMessage("PluginCallbackBridge", "InvokeCallback", payload);
  }
  // The callback captures the fixture and stores the result's JSON text, so one comparison covers
  // the id, the data, the error and their order. results_ has no lock, so these callbacks must run
  // on the test's thread.
  std::function<void(const PluginCallbackResult&)> Record() {
    return [this](const PluginCallbackResult& r) { results_.push_back(r.AsJsonString()); };
  }

  std::ostringstream console_;
  std::ostream* previousConsole_ = nullptr;
  std::vector<std::string> results_;
};

TEST_F(PluginCallbackBridgeTest, IdsCountFromOneAndOneShotCallbacksRunOnce) {
  PluginCallbackBridge& bridge = PluginCallbackBridge::Instance();
  EXPECT_EQ(platform::Engine::Instance().Find("PluginCallbackBridge"), &bridge.GetSceneObject());
  EXPECT_EQ(bridge.RegisterPluginCallback(Record(), false), "1");
  EXPECT_EQ(bridge.RegisterPluginCallback(Record(), true), "2");

  // Object data reaches the callback as a string holding JSON, so the expected text has escaped
  // quotes, while a null error stays null.
  Send(R"({"callbackId":"1","data":{"sku":"chips"},"error":null})");
  // The first message used up id 1, so this one reaches no callback and only leaves a log entry
  // that quotes its data and error.
  Send(R"({"callbackId":"1","data":"again","error":"late"})");
  EXPECT_THAT(results_, ElementsAre(R"({"callbackId":"1","data":"{\"sku\":\"chips\"}","error":null})"));
  EXPECT_THAT(
      capture_->Messages(),
      Contains("Callback with ID 1 cannot be found. This may have been unregistered purposely, but notifying "
               "just in case not. Called with data: again, error: late"));

  // One result is left from the one-shot callback, and three more calls make four.
  for (int i = 0; i < 3; ++i) Send(R"({"callbackId":"2","data":[1,2]})");
  EXPECT_EQ(results_.size(), 4u) << "a kept callback runs on every invocation";
  EXPECT_TRUE(bridge.UnregisterCallback("2"));
  EXPECT_FALSE(bridge.UnregisterCallback("2"));
  EXPECT_THAT(capture_->Messages(),
              Contains("The callback identified by 2 was not found. Did not remove anything."));
}

TEST_F(PluginCallbackBridgeTest, BadPayloadsCallNothing) {
  struct Case {
    const char* name;
    const char* payload;
    const char* error;
  };
  // The first three rows share an error: a valid array or number is refused just like broken text,
  // because the payload must be an object. The last row parses but names no callback.
  for (const Case& c : {Case{"array", "[1,2,3]", "Could not deserialize to JSON."},
                        Case{"number", "42", "Could not deserialize to JSON."},
                        Case{"not json", "{oops", "Could not deserialize to JSON."},
                        Case{"no id", R"({"data":"x"})", "CallbackId was null."}}) {
    SCOPED_TRACE(c.name);
    // Without this, a message logged for an earlier row would satisfy the check for the next one.
    capture_->Clear();
    PluginCallbackBridge::Instance().RegisterPluginCallback(Record(), true);
    Send(c.payload);
    EXPECT_TRUE(results_.empty());
    EXPECT_THAT(capture_->Messages(), Contains(c.error));
  }
}

TEST_F(PluginCallbackBridgeTest, RegistrationStopsAtTheLimitAndUsesTheIdUp) {
  PluginCallbackBridge& bridge = PluginCallbackBridge::Instance();
  // Takes ids 1 to 1024 with kept callbacks, so no place is freed along the way.
  for (int i = 0; i < 1024; ++i) ASSERT_TRUE(bridge.RegisterPluginCallback(Record(), true));
  EXPECT_EQ(bridge.RegisterPluginCallback(Record(), true), std::nullopt);
  EXPECT_THAT(capture_->Messages(),
              Contains("Plugin callback with id: 1025 was not registered because maximum number "
                       "of registered callbacks was reached."));
  // Removing id 1 frees a place but not its number. The refused attempt had already used 1025, so
  // the next id is 1026.
  bridge.UnregisterCallback("1");
  EXPECT_EQ(bridge.RegisterPluginCallback(Record(), true), "1026");
}

TEST_F(PluginCallbackBridgeTest, CallbackMayRegisterAndWaitForAnotherThreadThatRegisters) {
  PluginCallbackBridge& bridge = PluginCallbackBridge::Instance();
  std::optional<std::string> fromThread;
  // The callback waits for a thread that itself registers. If the bridge held a lock on its
  // callbacks while running one, that thread could not finish and join would hang the test.
  bridge.RegisterCallback(
      [&](const PluginCallbackData& data) {
        EXPECT_EQ(data.DataAsString(), "go");
        std::thread other([&] { fromThread = bridge.RegisterPluginCallback(Record(), false); });
        other.join();
      },
      false);
  Send(R"({"callbackId":"1","data":"go"})");
  EXPECT_EQ(fromThread, "2");
}

TEST_F(PluginCallbackBridgeTest, SecondBridgeRemovesItself) {
  PluginCallbackBridge& first = PluginCallbackBridge::Instance();
  platform::SceneObject& other = platform::Engine::Instance().CreateSceneObject("Other");
  other.AddComponent<PluginCallbackBridge>();
  // The duplicate takes its whole scene object with it, so the reference to it must not be used
  // after this step.
  platform::Engine::Instance().Step(0.1);
  EXPECT_EQ(&PluginCallbackBridge::Instance(), &first);
  EXPECT_EQ(platform::Engine::Instance().Find("Other"), nullptr);
  EXPECT_THAT(capture_->Messages(),
              Contains("There should only be one instance of PluginCallbackBridge. Removing this one."));
}

TEST(PluginCallbackResultTest, Views) {
  // A list as data and a dictionary as error: a view of the wrong kind gives null or nullopt
  // instead of converting, and AsJsonString writes both values as strings of JSON.
  PluginCallbackResult result("7", JsonValue(JsonValue::List{1, 2}), JsonValue(JsonObject{{"code", 3}}));
  EXPECT_NE(result.DataAsList(), nullptr);
  EXPECT_EQ(result.DataAsDictionary(), nullptr);
  EXPECT_EQ(result.DataAsString(), std::nullopt);
  EXPECT_TRUE(result.HasError());
  EXPECT_NE(result.ErrorAsDictionary(), nullptr);
  EXPECT_EQ(result.AsJsonString(), R"({"callbackId":"7","data":"[1,2]","error":"{\"code\":3}"})");
  EXPECT_FALSE(PluginCallbackResult("8", JsonValue(), JsonValue()).HasError());
}

}  // namespace
}  // namespace kavrik::core
