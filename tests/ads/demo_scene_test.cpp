// The ads demo scene: the client id by device class, the start it makes, its disposal and the
// version label, run from its registered scene on the headless engine.
#include <gmock/gmock.h>

#include "ads/debugmenu/test_demo.h"
#include "ads/debugmenu/vade_ui_version_label.h"
#include "debug_menu_fixture.h"

namespace kavrik::ads::debugmenu {
namespace {

// Starts from an engine without the base fixture's menu and facade, because the scene under test
// creates its own.
class DemoSceneTest : public DebugMenuTest {
 protected:
  void SetUp() override {
    DebugMenuTest::SetUp();
    // The demo scene brings its own facade, and its start makes the SDK's receiving object anew.
    Reset();
  }
  // Clears the engine's objects first and then the static state of the facade and the native
  // interface. The client id test repeats it before each case, so that every scene starts with a
  // fresh facade.
  static void Reset() {
    platform::Engine::Instance().ResetForTests();
    VADEManager::ResetForTests();
    NativeInterface::ResetForTests();
  }
  platform::SceneObject& BuildScene() {
    return *platform::Resources::Instance().LoadPrefab(kDemoScenePrefab)->Instantiate();
  }
};

// The diagonal in inches picks the id, and the limit of 7 still counts as small. 420 by 560 pixels
// is a diagonal of 700: 7.0 inches at 100 dpi gives 3, but 7.29 inches at the fallback of 96 dpi
// gives 13. The tablet measures about 3019 pixels, or 9.4 inches at 320 dpi.
TEST_F(DemoSceneTest, TheClientIdFollowsTheScreenDiagonal) {
  const struct {
    const char* name;
    int width, height;
    float dpi;
    std::int32_t clientId;
  } cases[] = {
      {"exactly 7 inches", 420, 560, 100.0f, 3},
      {"a tablet", 1600, 2560, 320.0f, 13},
      {"no density reported: 96 dpi, 7.29 inches", 420, 560, 0.0f, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Sdk().ClearCalls();
    // The screen is set before the scene is built, since the start made within the next frame
    // reads it.
    platform::Screen::Instance().SimulateDevice(c.width, c.height, c.dpi);
    BuildScene();
    Frames(1);
    const auto starts = Sdk().CallsOf("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(VADEManager::Instance()->ClientID(), c.clientId);
    EXPECT_EQ(VADEManager::Instance()->AppID(), std::string(kDemoAppId));
  }
}

TEST_F(DemoSceneTest, TheDemoExercisesTheFacadeAndDisposesItOnce) {
  // Stored before the scene exists, because the demo applies the stored settings ahead of its
  // start.
  platform::KeyValueStore::Instance().SetString("VADE.Mediator", "helium");
  auto& scene = BuildScene();
  Frames(1);
  EXPECT_TRUE(Logged("Testing: VADEManager.Instance.Pause."));
  EXPECT_TRUE(Logged("Testing: VADEManager.Instance.Resume."));
  EXPECT_TRUE(Sdk().CallsOf("pause").empty());  // not started yet when the demo pauses
  auto* facade = VADEManager::Instance();
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(facade->DefaultMediator(), Mediator::helium);  // stored settings applied before the start
  // Takes the last call, so an earlier one with another mediator would not matter.
  EXPECT_EQ(Sdk().CallsOf("setDefaultMediator").back().args.at(0),
            platform::JavaValue(std::string("helium")));
  const auto attributes = Sdk().CallsOf("addAttribute");
  ASSERT_GE(attributes.size(), 3u);
  EXPECT_EQ(attributes[0].args.at(0), platform::JavaValue(std::string("name")));
  EXPECT_EQ(attributes[0].args.at(1), platform::JavaValue(std::string("VADE_DEMO")));

  // The text before the colon is the mediator and the text after it the message, as the log line
  // below shows.
  HeadlessAdsSdk::SendCallback("OnMediatorSdkInitializationFinished", "helium:ready");
  EXPECT_TRUE(Logged("helium Initialized. Message: ready and IsInitialized: True"));

  scene.GetComponentInChildren<VADEUIManager>(true)->ShowMenu();
  Frames(1);
  auto* version = scene.GetComponentInChildren<VADEUIVersionLabel>(true);
  ASSERT_NE(version, nullptr);
  const std::string text = "VADE 11.0.2 Built with Mirel Kavrik headless engine 1.0";
  EXPECT_EQ(version->GetSceneObject().GetComponent<platform::TextLabel>()->Text(), text);
  EXPECT_TRUE(Logged(text));

  auto* demo = scene.GetComponentInChildren<TestDemo>(true);
  // Drops the earlier lines, so the counts cover just the two calls that follow.
  lines_.clear();
  demo->Dispose();
  demo->Dispose();
  // The demo logs both of its calls but passes only the first one on to the facade.
  EXPECT_EQ(std::count_if(lines_.begin(), lines_.end(),
                          [](const auto& line) { return line.first == "VADEManager::Dispose()"; }),
            1);
  EXPECT_EQ(std::count_if(lines_.begin(), lines_.end(),
                          [](const auto& line) { return line.first == "TestDemo::Dispose()"; }),
            2);
  EXPECT_FALSE(facade->IsStarted());
}

}  // namespace
}  // namespace kavrik::ads::debugmenu
