/*
 * Follows log entries from a logger or appender to the engine console. An entry written on the
 * engine thread appears at once, while one from another thread waits in a dispatcher that all
 * appenders share, held by a hidden scene object. The queue empties on the next frame, on a flush
 * from the engine thread, or when that object is destroyed. The fixture listens to the console and
 * records each text with its type and thread, so tests can check order and timing. Engine, console
 * and logging configuration are process-wide, so each test sets them up and puts them back.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/config.h"
#include "core/logging/engine_console_appender.h"
#include "core/logging/logger.h"
#include "core/text/format.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"
#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::core::logging {
namespace {

using platform::Engine;
using platform::LogType;

constexpr double kFrame = 1.0 / 60;

struct ConsoleText {
  LogType type;
  std::string text;
  std::thread::id thread;
};

// A fresh engine, every logger's Warn and above sent to one engine console appender as "console",
// and the console's texts recorded with the thread that wrote them.
class EngineConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting before subscribing keeps anything written while old objects go away out of this
    // test's record.
    Engine::Instance().ResetForTests();
    previous_ = platform::Console::Instance().SetOutput(nullptr);
    token_ = platform::Console::Instance().LogMessageReceived().Subscribe(
        [this](const std::string& text, const std::string&, LogType type) {
          // The handler may run on a worker thread, hence the lock, and the thread id has to be
          // taken here, inside the call.
          std::lock_guard lock(mutex_);
          texts_.push_back({type, text, std::this_thread::get_id()});
        });
  }
  void TearDown() override {
    Config::ClearAppenders();
    // An empty configuration replaces the test's rule, so loggers used by later tests no longer
    // reach this appender.
    Config::SetCurrent(std::make_shared<Config>(std::vector<std::shared_ptr<LogConfig>>{}));
    Engine::Instance().ResetForTests();
    // The handler captures the fixture, so it must be gone before the fixture is destroyed.
    platform::Console::Instance().LogMessageReceived().Unsubscribe(token_);
    platform::Console::Instance().SetOutput(previous_);
  }

  // Call this on the test's main thread: constructing the appender creates the dispatcher, which
  // takes that thread as the engine thread. The rule finds the appender by the name "console", so
  // both strings must match.
  void RouteLoggersToTheEngineConsole() {
    Config::ClearAppenders();
    Config::RegisterAppender("console", std::make_shared<EngineConsoleAppender>());
    Config::SetCurrent(std::make_shared<Config>(
        std::vector<std::shared_ptr<LogConfig>>{LogConfig::Create(true, LogLevel::Warn, ".*", {"console"})}));
  }

  // Returns a copy made under the lock; call it again to see texts written later.
  std::vector<ConsoleText> Texts() {
    std::lock_guard lock(mutex_);
    return texts_;
  }
  void ClearTexts() {
    std::lock_guard lock(mutex_);
    texts_.clear();
  }

  // Joins before returning, so whatever the body logged has already been queued or written when
  // the test checks. The body must not let an exception escape, since that would end the process.
  static void OnWorker(const std::function<void()>& body) { std::thread(body).join(); }

  // Find returns a single object and would hide a duplicate, so the root objects are counted by
  // name.
  static std::size_t DispatcherObjectCount() {
    std::size_t count = 0;
    for (const platform::SceneObject* root : Engine::Instance().RootObjects()) {
      if (root->Name() == VLoggerDispatcherScript::kObjectName) ++count;
    }
    return count;
  }

  std::ostream* previous_ = nullptr;
  platform::SubscriptionToken token_ = 0;
  std::mutex mutex_;
  std::vector<ConsoleText> texts_;
};

TEST_F(EngineConsoleTest, OneHiddenDispatcherSurvivesSceneChanges) {
  EngineConsoleAppender first;
  EngineConsoleAppender second;
  ASSERT_EQ(DispatcherObjectCount(), 1u);
  platform::SceneObject* object = Engine::Instance().Find(VLoggerDispatcherScript::kObjectName);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetHideFlags(), platform::HideFlags::HideAndDontSave);
  EXPECT_TRUE(object->SurvivesSceneChange());
  EXPECT_EQ(object->GetComponent<VLoggerDispatcherScript>(), EngineConsoleAppender::Dispatcher());
  EXPECT_EQ(EngineConsoleAppender::Dispatcher()->EngineThread(), std::this_thread::get_id());

  // An ordinary object goes along to prove that the scene change really removes things.
  Engine::Instance().CreateSceneObject("Lobby");
  Engine::Instance().ChangeScene();
  EXPECT_EQ(Engine::Instance().Find(VLoggerDispatcherScript::kObjectName), object);
  EXPECT_EQ(Engine::Instance().Find("Lobby"), nullptr);

  // Once the application has stopped playing, a new dispatcher is not kept across scene changes.
  Engine::Instance().NotifyApplicationQuit();
  EngineConsoleAppender afterQuit;
  ASSERT_NE(EngineConsoleAppender::Dispatcher(), nullptr);
  EXPECT_FALSE(EngineConsoleAppender::Dispatcher()->GetSceneObject().SurvivesSceneChange());
}

TEST_F(EngineConsoleTest, WorkerEntriesArriveInOrderOnTheNextFrameOnTheMainThread) {
  RouteLoggersToTheEngineConsole();
  Logger logger("test.Worker");
  const std::thread::id mainThread = std::this_thread::get_id();
  // Info is below the rule's Warn level, so only two of these three entries are queued.
  OnWorker([&] {
    logger.Warn("first");
    logger.Error("second");
    logger.Info("below the rule");
  });
  // The worker has finished, yet nothing has been written: its entries wait for a frame.
  EXPECT_TRUE(Texts().empty());

  Engine::Instance().Step(kFrame);
  auto texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].type, LogType::Warning);
  // Only the end is compared, because the text starts with a timestamp.
  EXPECT_TRUE(texts[0].text.ends_with("[WARN] test.Worker: first")) << texts[0].text;
  EXPECT_EQ(texts[1].type, LogType::Error);
  EXPECT_TRUE(texts[1].text.ends_with("[ERROR] test.Worker: second")) << texts[1].text;
  for (const auto& text : texts) EXPECT_EQ(text.thread, mainThread);

  // On the main thread, outside a frame, an entry is written at once.
  ClearTexts();
  logger.Warn("main {0}", 1);
  texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].text.ends_with("[WARN] test.Worker: main 1")) << texts[0].text;
  Engine::Instance().Step(kFrame);
  EXPECT_EQ(Texts().size(), 1u);  // nothing was queued twice
}

TEST_F(EngineConsoleTest, ProcessLoggedMessagesDrainsOnlyOnTheEngineThread) {
  RouteLoggersToTheEngineConsole();
  Logger logger("test.Flush");
  OnWorker([&] {
    logger.Warn("queued");
    // Flushing from the worker leaves the entry queued. The same call on the engine thread then
    // writes it without a frame step.
    Logger::ProcessLoggedMessages();
  });
  EXPECT_TRUE(Texts().empty());
  Logger::ProcessLoggedMessages();
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].text.ends_with("[WARN] test.Flush: queued"));
}

TEST_F(EngineConsoleTest, DestroyingTheObjectDropsTheDispatcherUntilTheNextAppender) {
  EngineConsoleAppender appender;
  // Queued from a worker, so the dispatcher still holds an entry when its object is destroyed.
  OnWorker([&] { appender.WriteMessage(LogLevel::Warn, "n", "handed over", nullptr); });
  Engine::Instance().DestroyImmediate(*Engine::Instance().Find(VLoggerDispatcherScript::kObjectName));
  ASSERT_EQ(Texts().size(), 1u);  // written as the object went
  EXPECT_EQ(EngineConsoleAppender::Dispatcher(), nullptr);
  EXPECT_EQ(DispatcherObjectCount(), 0u);

  ClearTexts();
  // With no dispatcher, entries from either thread are dropped and not kept for later: the next
  // appender does not bring them back.
  appender.WriteMessage(LogLevel::Warn, "n", "main, no object", nullptr);
  OnWorker([&] { appender.WriteMessage(LogLevel::Warn, "n", "worker, no object", nullptr); });
  Engine::Instance().Step(kFrame);
  EXPECT_TRUE(Texts().empty());

  EngineConsoleAppender next;
  EXPECT_EQ(DispatcherObjectCount(), 1u);
  // The old appender works again because the dispatcher is shared by all appenders, not owned by
  // the one that created it.
  appender.WriteMessage(LogLevel::Warn, "n", "again", nullptr);
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].text.ends_with("[WARN] n: again"));
}

TEST_F(EngineConsoleTest, AFirstAppenderOffTheMainThreadReportsAndWritesNothing) {
  // No dispatcher exists yet, and one cannot be created off the main thread. The constructor
  // reports this as an error text followed by the exception, and the later write adds nothing, so
  // the count stays at two.
  OnWorker([] {
    EngineConsoleAppender appender;
    appender.WriteMessage(LogLevel::Error, "n", "lost", nullptr);
  });
  EXPECT_EQ(DispatcherObjectCount(), 0u);
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].type, LogType::Error);
  EXPECT_EQ(texts[0].text, EngineConsoleAppender::kCreateFailedMessage);
  EXPECT_EQ(texts[1].type, LogType::Exception);
  EXPECT_TRUE(texts[1].text.starts_with("kavrik::core::InvalidOperationException: ")) << texts[1].text;
}

TEST_F(EngineConsoleTest, LongEntriesAreChunked) {
  EngineConsoleAppender appender;
  const DateTime time = TimeUtil::Epoch;
  // Rebuilds the prefix the appender puts before the message. The fixed time makes its length
  // predictable, and local time is used because the zone offset is part of the text.
  const std::string header = Format("{0:yyyy-MM-dd HH:mm:ss.fffffffzzz} ", ToLocalTime(time)) + "[INFO] n: ";
  // Header and message together make exactly 1000 characters, which the appender splits into
  // pieces of 900 and 100.
  const std::string message(1000 - header.size(), 'm');
  appender.WriteMessage(LogLevel::Info, "n", message, nullptr, {}, time);
  auto texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text.size(), 900u);
  EXPECT_EQ(texts[1].text.size(), 100u);
  EXPECT_EQ(texts[0].type, LogType::Log);

  const auto error = std::make_exception_ptr(InvalidOperationException("x"));
  // A short entry with an exception still gives two console texts: the message ending in the
  // exception's type name, then the exception under its own log type. The newline inside the
  // message does not split it.
  appender.WriteMessage(LogLevel::Error, "n", "short\nlines", error, {}, time);
  texts = Texts();
  // The record was not cleared, so the two chunks from before come first and the new texts are at
  // 2 and 3.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2].type, LogType::Error);
  EXPECT_TRUE(texts[2].text.ends_with(
      "[ERROR] n: short\nlines - with exception kavrik::core::InvalidOperationException:"))
      << texts[2].text;
  EXPECT_EQ(texts[3].type, LogType::Exception);
}

}  // namespace
}  // namespace kavrik::core::logging
