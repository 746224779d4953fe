// Application notices, native messages, time and the application's settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "engine_test_fixture.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_time.h"
#include "platform/tasks/timer_service.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Covers who gets a notice and in which order: components first, then the event handlers. A
// disabled component still hears it, while a component on an inactive object hears nothing, not
// even at quit.
TEST_F(EngineTest, PauseFocusAndQuitNoticesReachComponentsThenEvents) {
  journal.clear();
  Application& application = Application::Instance();
  engine().CreateSceneObject("A").AddComponent<Probe>(journal, "A");
  engine().CreateSceneObject("Disabled").AddComponent<Probe>(journal, "Disabled")->SetEnabled(false);
  SceneObject& inactive = engine().CreateSceneObject("Inactive");
  inactive.SetActive(false);
  inactive.AddComponent<Probe>(journal, "Inactive");
  application.PauseChanged().Subscribe(
      [&](bool paused) { journal.push_back(paused ? "event:Pause" : "event:Resume"); });
  application.FocusChanged().Subscribe(
      [&](bool focused) { journal.push_back(focused ? "event:Focus" : "event:Blur"); });
  application.WantsToQuit().Subscribe([&] { journal.push_back("event:WantsToQuit"); });
  application.Quitting().Subscribe([&] { journal.push_back("event:Quitting"); });
  // Drops the entries from building the scene, so the lists below hold only what the notices
  // cause.
  journal.clear();

  engine().NotifyApplicationPause(true);
  engine().NotifyApplicationFocus(false);
  engine().NotifyApplicationPause(false);
  engine().NotifyApplicationFocus(true);
  EXPECT_THAT(journal, ElementsAre("A:Pause", "Disabled:Pause", "event:Pause", "A:Blur", "Disabled:Blur",
                                   "event:Blur", "A:Resume", "Disabled:Resume", "event:Resume", "A:Focus",
                                   "Disabled:Focus", "event:Focus"));

  journal.clear();
  EXPECT_TRUE(application.IsPlaying());
  engine().NotifyApplicationQuit();
  // WantsToQuit is the one event raised before the components get Quit; Quitting follows them, and
  // only then is the scene torn down. "Disabled" has no OnDisable here because SetEnabled(false)
  // already switched it off.
  EXPECT_THAT(journal, ElementsAre("event:WantsToQuit", "A:Quit", "Disabled:Quit", "event:Quitting",
                                   "A:OnDisable", "A:OnDestroy", "Disabled:OnDestroy"));
  EXPECT_FALSE(application.IsPlaying());
  EXPECT_EQ(engine().SceneObjectCount(), 0u);
}

// Once the quitting application's scene is gone, nothing it left pending may fire into it.
TEST_F(EngineTest, TheQuitEndsTheTimersTheApplicationLeftPending) {
  // Due in an hour, so it cannot fire during the test. Change returning false is the sign that the
  // quit has ended the timer.
  Timer pending = DefaultTimerService()->CreateTimer([] {}, std::chrono::hours(1));
  engine().NotifyApplicationQuit();
  EXPECT_FALSE(pending.Change(std::chrono::hours(1))) << "a timer outlived the application's quit";
}

TEST_F(EngineTest, AThrowingEventHandlerIsLoggedAndTheOthersStillRun) {
  int calls = 0;
  // Subscribed before the counting handler, so a count of 1 shows that the exception did not cut
  // off the handlers after it.
  Application::Instance().PauseChanged().Subscribe([](bool) { throw std::runtime_error("handler broke"); });
  Application::Instance().PauseChanged().Subscribe([&](bool) { ++calls; });
  engine().NotifyApplicationPause(true);
  EXPECT_EQ(calls, 1);
  // The log entry has the exception's text on its first line and the place it came from on the
  // next.
  EXPECT_THAT(ConsoleText(), HasSubstr("Exception: handler broke\nhandler of Application::PauseChanged"));
}

// Records each native message with the thread it arrived on.
class Receiver : public Component {
 public:
  Journal received;
  std::thread::id thread;

 protected:
  void Awake() override {
    RegisterMethod("OnNative", [this](const std::string& text) {
      received.push_back(text);
      // Kept so that a test can compare it with its own thread and prove where the handler ran.
      thread = std::this_thread::get_id();
    });
    RegisterMethod("Fail", [](const std::string&) { throw std::runtime_error("native handler broke"); });
  }
  void Update() override {
    // Sends once, in the first Update; the flag stops later frames from adding more messages. As a
    // frame is running, the message is held back for the next one even though this is the main
    // thread.
    if (!sentFromUpdate_) Engine::Instance().SendMessage("Bridge", "OnNative", "from Update");
    sentFromUpdate_ = true;
  }

 private:
  bool sentFromUpdate_ = false;
};

TEST_F(EngineTest, SendMessageFromAnotherThreadArrivesNextFrameOnTheMainThread) {
  SceneObject& bridge = engine().CreateSceneObject("Bridge");
  bridge.AddComponent<Host>();
  Receiver* receiver = bridge.AddComponent<Receiver>();
  std::thread worker([] {
    Engine::Instance().SendMessage("Bridge", "OnNative", "one");
    Engine::Instance().SendMessage("Bridge", "OnNative", "two");
  });
  // Joining first means both messages were sent before the frame starts, so the empty list shows
  // that they are waiting and not merely late.
  worker.join();
  EXPECT_TRUE(receiver->received.empty());

  // The queued messages arrive before this frame's Update can add to the list. That Update then
  // sends "from Update", which stays queued until the second Step.
  engine().Step(0.1);
  EXPECT_THAT(receiver->received, ElementsAre("one", "two"));  // the one sent from Update waits
  EXPECT_EQ(receiver->thread, std::this_thread::get_id());
  EXPECT_TRUE(Application::Instance().IsMainThread());

  engine().Step(0.1);
  EXPECT_THAT(receiver->received, ElementsAre("one", "two", "from Update"));

  engine().SendMessage("Bridge", "OnNative", "between frames");  // main thread, no frame running: at once
  EXPECT_EQ(receiver->received.back(), "between frames");
}

TEST_F(EngineTest, SendMessageToAnUnknownTargetWarnsAndAFailingMethodIsLogged) {
  SceneObject& bridge = engine().CreateSceneObject("Bridge");
  bridge.AddComponent<Receiver>();
  // The object exists under this name but is inactive, and the lookup treats it just like a name
  // nobody has.
  engine().CreateSceneObject("Hidden").SetActive(false);
  struct Case {
    const char* object;
    const char* method;
    const char* expected;
  };
  // The first three rows fail to find a target and give warnings; the last finds its method, which
  // throws, so it is logged as an exception with the method's name on the second line.
  const Case cases[] = {
      {"Nobody", "OnNative",
       "Warning: SendMessage: no active scene object is named \"Nobody\" (method \"OnNative\")"},
      {"Hidden", "OnNative", "Warning: SendMessage: no active scene object is named \"Hidden\""},
      {"Bridge", "Missing", "Warning: SendMessage: scene object \"Bridge\" has no method \"Missing\""},
      {"Bridge", "Fail", "Exception: native handler broke\nFail of "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    engine().SendMessage(c.object, c.method, "x");
    EXPECT_THAT(ConsoleText(), HasSubstr(c.expected));
  }
}

TEST_F(EngineTest, TimeScalesDeltaButNotRealTime) {
  Time& time = Time::Instance();
  struct Case {
    double scale;
    double delta;
    double expectedDelta;
  };
  // Scaled time adds up to 0.25 + 0.125 + 0 + 0.5 = 0.875, unscaled time to 1.0. A scale of 0
  // stops scaled time, yet the frame still counts.
  const Case cases[] = {{1.0, 0.25, 0.25}, {0.5, 0.25, 0.125}, {0.0, 0.25, 0.0}, {2.0, 0.25, 0.5}};
  double elapsed = 0.0;
  double unscaled = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    time.SetTimeScale(c.scale);
    engine().Step(c.delta);
    elapsed += c.expectedDelta;
    unscaled += c.delta;
    EXPECT_DOUBLE_EQ(time.DeltaTime(), c.expectedDelta);
    EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), c.delta);
    EXPECT_DOUBLE_EQ(time.ElapsedTime(), elapsed);
    EXPECT_DOUBLE_EQ(time.UnscaledElapsedTime(), unscaled);
  }
  EXPECT_EQ(time.FrameCount(), 4u);

  // A refused scale leaves the former one in force, here the 2.0 of the last case.
  time.SetTimeScale(-1.0);
  EXPECT_DOUBLE_EQ(time.TimeScale(), 2.0);
  // Only the real-time clock moves, from 1.0 to 181.0; the frame count stays at 4.
  time.AdvanceRealtime(180.0);  // the app in the background: no frame runs
  EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), unscaled + 180.0);
  EXPECT_EQ(time.FrameCount(), 4u);
  EXPECT_THAT(ConsoleText(), HasSubstr("Error: Time scale must be a finite value of 0 or more, not -1"));
}

TEST_F(EngineTest, ResetRestoresTimeAndApplicationSettings) {
  Application& application = Application::Instance();
  // Moves the settings away from their defaults, and the Step below makes the frame count nonzero,
  // so that the reset has something to undo.
  application.SetTargetFrameRate(30);
  application.SetSleepTimeout(Application::kNeverSleep);
  application.SetMultiTouchEnabled(false);
  application.SetPersistentDataPath("/tmp/somewhere");
  application.Quit();
  Time::Instance().SetTimeScale(0.5);
  engine().Step(0.1);

  engine().ResetForTests();
  EXPECT_EQ(application.TargetFrameRate(), -1);
  EXPECT_EQ(application.SleepTimeout(), Application::kSystemSetting);
  EXPECT_TRUE(application.MultiTouchEnabled());
  EXPECT_TRUE(application.PersistentDataPath().empty());
  EXPECT_FALSE(application.IsQuitRequested());
  EXPECT_EQ(application.Platform(), "Linux");
  EXPECT_EQ(Time::Instance().FrameCount(), 0u);
  EXPECT_DOUBLE_EQ(Time::Instance().TimeScale(), 1.0);
}

TEST_F(EngineTest, RunStopsAtTheFrameLimitOrOnQuitAndDeliversTheQuitNotice) {
  Application::Instance().SetTargetFrameRate(1000);  // keeps the real-time loop short
  journal.clear();
  engine().CreateSceneObject("A").AddComponent<Probe>(journal, "A");
  Engine::RunOptions limited;
  limited.maxFrames = 3;
  EXPECT_EQ(engine().Run(limited), 3u);
  // Reaching the frame limit also runs the quit, which is why the last entry is the destruction of
  // the component.
  EXPECT_EQ(journal.back(), "A:OnDestroy");
  EXPECT_GT(Time::Instance().DeltaTime(), 0.0);

  engine().ResetForTests();
  // The reset puts the target frame rate back to -1, so it has to be set again before each run.
  Application::Instance().SetTargetFrameRate(1000);
  class Quitter : public Component {
   protected:
    void Update() override { Application::Instance().Quit(); }
  };
  engine().CreateSceneObject("Q").AddComponent<Quitter>();
  // A quit requested during Update lets that frame finish, so Run reports one frame and not zero.
  EXPECT_EQ(engine().Run({}), 1u);

  engine().ResetForTests();
  Application::Instance().SetTargetFrameRate(1000);
  int polls = 0;
  Engine::RunOptions stopped;
  // Asked once ahead of each frame: the first two polls return false and let two frames run, the
  // third returns true and ends the loop before a third frame.
  stopped.stopRequested = [&] { return ++polls > 2; };
  EXPECT_EQ(engine().Run(stopped), 2u);
}

}  // namespace
}  // namespace kavrik::platform
