/*
 * Checks the shared Console through Console::Instance(): the text it writes to a stream and the
 * event it raises for its messages. The fixture points the console at a string stream and keeps
 * the tokens of handlers added through Subscribe. Because the console outlives a test, teardown
 * must undo both. The tests then cover prefixes, a null output, handlers that log or throw, and
 * writers on several threads.
 */
#include "platform/engine/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace kavrik::platform {
namespace {

using Message = std::tuple<std::string, std::string, LogType>;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { previousOutput_ = Console::Instance().SetOutput(&output_); }

  void TearDown() override {
    // The handlers capture locals of a test body by reference, and those are gone by now, so a
    // handler left subscribed would write through dangling references on the next message.
    for (const SubscriptionToken token : tokens_) Console::Instance().LogMessageReceived().Unsubscribe(token);
    Console::Instance().SetOutput(previousOutput_);
  }

  void Subscribe(Console::LogMessageEvent::Handler handler) {
    tokens_.push_back(Console::Instance().LogMessageReceived().Subscribe(std::move(handler)));
  }

  std::ostringstream output_;
  std::ostream* previousOutput_ = nullptr;
  std::vector<SubscriptionToken> tokens_;
};

TEST_F(ConsoleTest, WritesEachMessageWithItsTypeAsPrefix) {
  struct Case {
    std::string name;
    std::function<void(Console&)> write;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"log", [](Console& c) { c.Log("plain"); }, "plain\n"},
      {"warning", [](Console& c) { c.LogWarning("careful"); }, "Warning: careful\n"},
      {"error", [](Console& c) { c.LogError("broken"); }, "Error: broken\n"},
      {"exception", [](Console& c) { c.LogException(std::runtime_error("boom")); }, "Exception: boom\n"},
      {"assert with a stack trace", [](Console& c) { c.Write(LogType::Assert, "failed", "at f()\nat g()"); },
       "Assert: failed\nat f()\nat g()\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the stream so that the comparison sees only the text of this case.
    output_.str("");
    c.write(Console::Instance());
    EXPECT_EQ(output_.str(), c.expected);
  }
}

TEST_F(ConsoleTest, RaisesEveryMessageEvenWithoutTextOutput) {
  std::vector<Message> seen;
  Subscribe([&](const std::string& condition, const std::string& stack, LogType type) {
    seen.emplace_back(condition, stack, type);
  });
  Console& console = Console::Instance();
  console.Log("one");
  // "two" is sent while there is no stream, so it has to appear in seen but not in output_.
  console.SetOutput(nullptr);
  console.Write(LogType::Warning, "two", "trace");
  console.SetOutput(&output_);
  console.LogException(std::logic_error("three"));
  EXPECT_EQ(output_.str(), "one\nException: three\n");
  EXPECT_EQ(seen, (std::vector<Message>{{"one", "", LogType::Log},
                                        {"two", "trace", LogType::Warning},
                                        {"three", "", LogType::Exception}}));
}

TEST_F(ConsoleTest, AHandlerThatLogsOrThrowsIsNotRaisedAgainAndLaterMessagesStillAre) {
  int calls = 0;
  Subscribe([&](const std::string& condition, const std::string&, LogType) {
    ++calls;
    // Logging from inside the handler writes its text but does not raise the event for it;
    // otherwise this handler would call itself without end.
    Console::Instance().Log("forwarded " + condition);
  });
  Subscribe([](const std::string&, const std::string&, LogType) { throw std::runtime_error("listener"); });
  Console::Instance().LogError("first");
  EXPECT_EQ(calls, 1);
  Console::Instance().Log("second");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(output_.str(), "Error: first\nforwarded first\nsecond\nforwarded second\n");
}

TEST_F(ConsoleTest, MessagesFromManyThreadsStayWholeLines) {
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  {
    // A jthread joins in its destructor, so the closing brace of this block waits for the writers
    // before output_ is read.
    std::vector<std::jthread> writers;
    writers.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
      writers.emplace_back([t] {
        for (int i = 0; i < kLines; ++i) Console::Instance().LogWarning("thread " + std::to_string(t));
      });
    }
  }
  std::istringstream lines(output_.str());
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    ASSERT_TRUE(line.starts_with("Warning: thread ")) << line;
    // Thread numbers 0 to 3 have one digit, so a whole line has exactly 17 characters; two mixed
    // lines would break the prefix, the length or the total of 800.
    ASSERT_EQ(line.size(), std::string("Warning: thread 0").size()) << line;
  }
  EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
}  // namespace kavrik::platform
