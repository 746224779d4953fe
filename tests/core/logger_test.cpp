/*
 * Sends log calls through level checks, argument formatting and routing, then reads back the
 * entries that reach an appender. The fixture delivers to one capturing appender, and some tests
 * swap in appenders that log again or throw, or a config with no routes. Appenders, config and
 * logger factory are process-wide: the fixture resets the first two, while the test that replaces
 * the factory puts the old one back itself. The closing tests check sampling and value printing
 * without a logger.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "core/logging/log.h"
#include "core/logging/log_sampler.h"
#include "core/logging/logger.h"
#include "core/logging/logger_factory.h"
#include "core/logging/print_util.h"
#include "core/util/exception.h"
#include "log_capture.h"

namespace kavrik::core::logging {
namespace {

using testing::CaptureAppender;
using testing::LogCaptureTest;

class LoggerTag {};

std::exception_ptr MakeError(const std::string& message) {
  return std::make_exception_ptr(InvalidOperationException(message));
}

class LoggerTest : public LogCaptureTest {
 protected:
  // Built before SetUp registers the appender, so these tests also rely on a logger following
  // config changes made after its construction.
  Logger logger_{"test.Logger"};
};

TEST_F(LoggerTest, EmptyMessageYieldsNoEntry) {
  logger_.Info("", 1, 2);
  logger_.Info(std::string_view());
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(LoggerTest, FormatsArgumentsAsTheirText) {
  std::vector<int> list{1, 2};
  logger_.Info("{0} {1} {2} {3}", 5, "text", list, static_cast<const char*>(nullptr));
  EXPECT_EQ(capture_->Messages(), std::vector<std::string>{"5 text [ { 1 } { 2 } ] (null)"});
}

TEST_F(LoggerTest, ExceptionArgumentRules) {
  const auto argument = MakeError("boom");
  const auto attached = MakeError("first");
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;
    std::exception_ptr exception;
  };
  const std::string text = ExceptionToString(argument);
  // An exception that a placeholder uses is just text. One that no placeholder uses becomes the
  // exception of the entry, unless the call already carries one, in which case its text is added
  // to the message. Doubled braces are literal, so "{{0}}" prints {0} and uses no argument.
  const Case cases[] = {
      {"placeholder uses it", [&] { logger_.Error("Failed: {0}", argument); }, "Failed: " + text, nullptr},
      {"no placeholder: becomes the exception", [&] { logger_.Error("Failed", argument); }, "Failed",
       argument},
      {"doubled braces do not count", [&] { logger_.Error("Failed {{0}}", argument); }, "Failed {0}",
       argument},
      {"call already has one: noted", [&] { logger_.Error(attached, "Failed", argument); },
       "Failed\nDetected exception in incorrectly formatted log:\n" + text, attached},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    c.call();
    const auto entries = capture_->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, c.message);
    // Exception pointers are equal when they refer to the same exception object, so this checks
    // identity and not wording.
    EXPECT_EQ(entries[0].exception, c.exception);
  }
}

TEST_F(LoggerTest, MorePlaceholdersThanArgumentsKeepsTheTemplate) {
  logger_.Warn("{0} and {1}", 1);
  // A template that cannot be filled is delivered unformatted; the call neither throws nor loses
  // the entry.
  EXPECT_EQ(capture_->Messages(), std::vector<std::string>{"{0} and {1}"});
}

TEST_F(LoggerTest, TextProviderIsCalledOnlyWhenEnabled) {
  int calls = 0;
  auto provider = [&] {
    ++calls;
    return std::string("lazy");
  };
  logger_.Debug("value {0}", provider);
  EXPECT_EQ(capture_->Messages(), std::vector<std::string>{"value lazy"});
  // A config without entries disables the level. The provider must then not run, so the count
  // stays at 1 from the first call.
  Config::SetCurrent(std::make_shared<Config>(std::vector<std::shared_ptr<LogConfig>>{}));
  EXPECT_FALSE(logger_.IsEnabled(LogLevel::Debug));
  logger_.Debug("value {0}", provider);
  EXPECT_EQ(calls, 1);
}

TEST_F(LoggerTest, ParamsFormsOverwriteTheCallersArray) {
  int number = 3;
  LogArg args[] = {number, std::string("x")};
  logger_.InfoParams("{0}-{1}", args);
  EXPECT_EQ(capture_->Messages(), std::vector<std::string>{"3-x"});
  // The call replaced the number by its text in the caller's own array, so an array passed to a
  // Params form does not keep its original values.
  EXPECT_EQ(args[0].Text(), "3");
}

class ReentrantAppender : public CaptureAppender {
 public:
  explicit ReentrantAppender(LoggerBase& logger) : logger_(logger) {}
  using CaptureAppender::WriteMessage;
  void WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                    const std::exception_ptr& e, std::string_view stack, DateTime time) override {
    // Logs before recording anything. If this inner call were delivered, it would come back here
    // without end.
    logger_.Error("from inside the appender");
    CaptureAppender::WriteMessage(level, name, message, e, stack, time);
  }

 private:
  // Not owned. The fixture's logger outlives the registration, which TearDown removes before the
  // fixture's members are destroyed.
  LoggerBase& logger_;
};

TEST_F(LoggerTest, LoggingFromInsideAnAppenderIsDropped) {
  auto reentrant = std::make_shared<ReentrantAppender>(logger_);
  Config::ClearAppenders();
  // Registered under the old name because the fixture's config routes to "capture".
  Config::RegisterAppender("capture", reentrant);
  logger_.Info("outer");
  EXPECT_EQ(reentrant->Messages(), std::vector<std::string>{"outer"});
}

class ThrowingAppender : public IAppender {
 public:
  void WriteMessage(LogLevel, std::string_view, std::string_view, const std::exception_ptr&) override {
    throw std::runtime_error("appender failed");
  }
};

TEST_F(LoggerTest, AFailingAppenderDoesNotStopTheOthers) {
  Config::ClearAppenders();
  Config::RegisterAppender("broken", std::make_shared<ThrowingAppender>());
  Config::RegisterAppender("capture", capture_);
  // The fixture's config names just "capture", so this entry is needed to bring in the broken
  // appender, listed first. Both entries lead to "capture", yet the message is expected once.
  Config::Current()->AddLogConfig(LogConfig::Create(true, LogLevel::Trace, ".*", {"broken", "capture"}));
  logger_.Info("still delivered");
  EXPECT_EQ(capture_->Messages(), std::vector<std::string>{"still delivered"});
}

TEST_F(LoggerTest, UndefinedLevels) {
  EXPECT_FALSE(logger_.IsEnabled(static_cast<LogLevel>(5)));
  // A result of 0 means that no appender takes the level.
  EXPECT_EQ(logger_.GetAppenders(static_cast<LogLevel>(5)), 0u);
  EXPECT_NE(logger_.GetAppenders(LogLevel::Info), 0u);
}

TEST_F(LoggerTest, StackTextOnlyForLevelsThatAskForIt) {
  capture_->SetStackFrom(LogLevel::Error);
  // Called after the threshold change so that the existing logger takes up the appender's new
  // stack setting.
  logger_.ConfigureAppenders();
  logger_.Warn("no stack");
  logger_.Error("with stack");
  const auto entries = capture_->Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].stackTrace.empty());
  EXPECT_NE(entries[1].stackTrace.find("   at "), std::string::npos);
}

TEST_F(LoggerTest, FacadeNamesTheLoggerByType) {
  Log<LoggerTag>::Info("hello {0}", 1);
  const auto entries = capture_->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, TypeName<LoggerTag>());
  // LoggerTag sits in an unnamed namespace, which compilers spell differently, so just the two
  // ends of the name are compared.
  EXPECT_TRUE(entries[0].name.starts_with("kavrik::core::logging::")) << entries[0].name;
  EXPECT_TRUE(entries[0].name.ends_with("::LoggerTag")) << entries[0].name;
}

class CountingFactory : public LoggerFactoryVLogger {};

TEST_F(LoggerTest, ReplacingTheFactoryIsReportedTwice) {
  auto original = LoggerFactory::Instance();
  auto replacement = std::make_shared<CountingFactory>();
  LoggerFactory::SetInstance(replacement);
  EXPECT_EQ(LoggerFactory::Instance(), replacement);
  const auto messages = capture_->Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Attempting to set new LoggerFactory.Instance while one already exists");
  EXPECT_EQ(messages[1], messages[0]);
  EXPECT_EQ(capture_->Entries()[0].name, "kavrik::core::logging::LoggerFactory");
  // Putting the original back is a replacement too, so it comes after the messages have been read
  // and counted.
  LoggerFactory::SetInstance(original);
}

TEST(LogSamplerTest, DecisionIsFixedPerUser) {
  LogSampler everyone(1.0, true);
  EXPECT_TRUE(everyone.IsSampled("u1"));
  LogSampler nobody(0.0, true);
  EXPECT_FALSE(nobody.IsSampled("u1"));
  LogSampler half(0.5, true);
  const bool first = half.IsSampled("player-7");
  // Which way a ratio of 0.5 falls is not asserted, just that repeated calls agree. The call
  // without a user then returns the decision already made.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(half.IsSampled("player-7"), first);
  EXPECT_EQ(half.IsSampled(std::nullopt), first);
  LogSampler calls(1.0, false);
  // With false as second argument a decision needs no user.
  EXPECT_TRUE(calls.IsSampled(std::nullopt));
}

TEST(PrintUtilTest, CollectionForms) {
  std::map<std::string, std::vector<int>> nested{{"a", {1}}, {"b", {}}};
  EXPECT_EQ(PrintUtil::ConvertToString(nested), "[ { a=[ { 1 } ] }, { b=[ ] } ]");
  // An empty map prints two spaces between its brackets, while the empty vector inside the nested
  // map above prints one.
  EXPECT_EQ(PrintUtil::ConvertToString(std::map<int, int>{}), "[  ]");
  EXPECT_EQ(PrintUtil::ConvertToString(std::shared_ptr<int>()), "(null)");
  EXPECT_EQ(PrintUtil::CollectionToString(std::vector<std::string>{"x", "y"}), "[ { x } { y } ]");
  struct Throwing {
    std::string ToString() const { throw std::runtime_error("no"); }
  };
  // An exception from ToString is replaced by a fixed text, so printing a value does not throw.
  EXPECT_EQ(PrintUtil::ConvertToString(Throwing{}), "(exceptionThrown)");
}

}  // namespace
}  // namespace kavrik::core::logging
