#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/logging/config.h"
#include "core/logging/console_appender.h"
#include "core/logging/engine_console_appender.h"
#include "core/logging/logger.h"
#include "core/util/type_registry.h"
#include "log_capture.h"
#include "platform/engine/console.h"

namespace kavrik::core::logging {
namespace {

using testing::CaptureAppender;

std::shared_ptr<Config> ConfigOf(std::vector<std::shared_ptr<LogConfig>> rules) {
  return std::make_shared<Config>(std::move(rules));
}

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::ClearAppenders();
    Config::SetPlayerId(std::nullopt);
    Config::SetCurrent(ConfigOf({}));
    token_ = Config::OnConfigChanged().Subscribe([this] { ++changes_; });
    changes_ = 0;
  }
  void TearDown() override {
    Config::OnConfigChanged().Unsubscribe(token_);
    Config::ClearAppenders();
    RegisterEngineConsoleAppenderType();
  }

  platform::SubscriptionToken token_ = 0;
  int changes_ = 0;
};

TEST_F(ConfigTest, KeysAreTrimmedAndLowerCased) {
  auto first = std::make_shared<CaptureAppender>();
  auto second = std::make_shared<CaptureAppender>();
  Config::ClearAppenders();  // SetCurrent registered the default appender
  changes_ = 0;
  EXPECT_TRUE(Config::RegisterAppender("Remote ", first));
  EXPECT_TRUE(Config::RegisterAppender("remote", second));
  EXPECT_EQ(Config::GetAppender(0), second);
  EXPECT_EQ(Config::GetAppender(1), nullptr);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(Config::GetAppender(-1), nullptr);
  EXPECT_EQ(Config::GetAppender(31), nullptr);
}

TEST_F(ConfigTest, UnregisteringMovesLaterSlotsDown) {
  Config::ClearAppenders();
  auto a = std::make_shared<CaptureAppender>(), b = std::make_shared<CaptureAppender>(),
       c = std::make_shared<CaptureAppender>();
  Config::RegisterAppender("a", a);
  Config::RegisterAppender("b", b);
  Config::RegisterAppender("c", c);
  EXPECT_TRUE(Config::UnRegisterAppender("A"));
  EXPECT_EQ(Config::GetAppender(0), b);
  EXPECT_EQ(Config::GetAppender(1), c);
  EXPECT_EQ(Config::GetAppender(2), nullptr);
  EXPECT_FALSE(Config::UnRegisterAppender("a"));
}

TEST_F(ConfigTest, AThirtySecondAppenderIsRefused) {
  Config::ClearAppenders();
  for (int i = 0; i < Config::MaxAppenders; ++i) {
    ASSERT_TRUE(Config::RegisterAppender("a" + std::to_string(i), std::make_shared<CaptureAppender>()));
  }
  EXPECT_FALSE(Config::RegisterAppender("one-too-many", std::make_shared<CaptureAppender>()));
  EXPECT_EQ(Config::GetAppender(30) != nullptr, true);
}

TEST_F(ConfigTest, RulesOverrideEarlierRulesBitByBit) {
  Config::ClearAppenders();
  Config::RegisterAppender("console", std::make_shared<CaptureAppender>());
  Config::RegisterAppender("file", std::make_shared<CaptureAppender>());
  const Config config({LogConfig::Create(true, LogLevel::Trace, ".*", {"console", "file"}),
                       LogConfig::Create(false, LogLevel::Debug, "Noisy", {"file"})});
  struct Case {
    const char* name;
    std::string logger;
    LogLevel level;
    std::uint32_t mask;
  };
  const Case cases[] = {
      {"other logger", "Quiet", LogLevel::Trace, 0b11},
      {"disabled at Trace", "a.Noisy.b", LogLevel::Trace, 0b01},
      {"disabled at Debug", "a.Noisy.b", LogLevel::Debug, 0b01},
      {"Info unaffected", "a.Noisy.b", LogLevel::Info, 0b11},
      {"empty name", "", LogLevel::Error, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(config.GetAppenders(c.logger, c.level), c.mask);
  }
}

TEST_F(ConfigTest, PlayerRulesApplyOnlyToTheirPlayers) {
  Config::ClearAppenders();
  Config::RegisterAppender("console", std::make_shared<CaptureAppender>());
  const Config config({LogConfig::Create(true, LogLevel::Info, ".*", {"console"}, {"p1"})});
  EXPECT_EQ(config.GetAppenders("x", LogLevel::Error), 0u);
  Config::SetPlayerId("p2");
  EXPECT_EQ(config.GetAppenders("x", LogLevel::Error), 0u);
  Config::SetPlayerId("p1");
  EXPECT_EQ(config.GetAppenders("x", LogLevel::Error), 1u);
}

TEST_F(ConfigTest, RuleFileLines) {
  const std::vector<std::string> lines = {"|enable|Info|.*|console", "x", "|enable|Info",
                                          "#disable#warn#^Game\\.#console, File #a , b#ignored"};
  const auto result = Config::Load(lines);
  ASSERT_TRUE(result.IsSuccessful);
  EXPECT_EQ(result.Error, VLoggerLoadError::None);
  const auto rules = result.Config->LogConfigs();
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_TRUE(rules[0]->Enable());
  EXPECT_EQ(rules[0]->Level(), LogLevel::Info);
  EXPECT_FALSE(rules[1]->Enable());
  EXPECT_EQ(rules[1]->Level(), LogLevel::Warn);
  EXPECT_TRUE(rules[1]->HasAppender("FILE"));
  EXPECT_EQ(rules[1]->PlayerIds(), (std::set<std::string>{"a", "b"}));
  EXPECT_TRUE(rules[1]->Pattern()->IsMatch("Game.Table"));
  EXPECT_FALSE(rules[1]->Pattern()->IsMatch("MyGame.Table"));
}

TEST_F(ConfigTest, RuleFileErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const Case cases[] = {{"unknown level", {"|enable|Loud|.*|console"}},
                        {"bad pattern", {"|enable|Info|(|console"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Config::Load(c.lines);
    EXPECT_FALSE(result.IsSuccessful);
    EXPECT_EQ(result.Error, VLoggerLoadError::InvalidFormat);
  }
  const auto numeric = Config::Load(std::vector<std::string>{"|enable|3|.*|console"});
  ASSERT_TRUE(numeric.IsSuccessful);
  EXPECT_EQ(numeric.Config->LogConfigs()[0]->Level(), LogLevel::Warn);
}

// A rule whose pattern backtracks without end is cut off by the match limit: the search gives up
// as no match (even though "X" would match later in the name) instead of stalling the log call.
TEST_F(ConfigTest, ACatastrophicPatternEndsAsNoMatch) {
  const auto result = Config::Load(std::vector<std::string>{"#enable#Info#(a+)+$|X#console"});
  ASSERT_TRUE(result.IsSuccessful);
  const auto& pattern = result.Config->LogConfigs()[0]->Pattern();
  EXPECT_TRUE(pattern->IsMatch("aaaa"));
  EXPECT_TRUE(pattern->IsMatch("aaaabX"));  // little backtracking: the limit is not reached
  EXPECT_FALSE(pattern->IsMatch(std::string(40, 'a') + "bX"));
}

TEST_F(ConfigTest, LoadFromFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("kavrik-config-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = (dir / "log.rules").string();
  EXPECT_EQ(Config::LoadFromFile(path).Error, VLoggerLoadError::NotFound);
  EXPECT_EQ(Config::LoadFromFile(dir.string()).Error, VLoggerLoadError::NotFound);
  std::ofstream(path) << "|enable|Debug|.*|console\r\n|enable|bogus|.*|console\r\n";
  EXPECT_EQ(Config::LoadFromFile(path).Error, VLoggerLoadError::InvalidFormat);
  std::ofstream(path) << "|enable|Debug|.*|console\r\n";
  std::string reported;
  TypeRegistry::Instance().RegisterProperty<bool>(std::string(kStorageProfilerTypeName), "IsEnabled",
                                                  [] { return true; });
  TypeRegistry::Instance().RegisterStaticMethod<void(const std::string&, std::uint64_t)>(
      std::string(kStorageProfilerTypeName), "RegisterStorageInputTransfer",
      [&](const std::string& file, std::uint64_t length) { reported = file + ":" + std::to_string(length); });
  const auto result = Config::LoadFromFile(path);
  TypeRegistry::Instance().Unregister(kStorageProfilerTypeName);
  EXPECT_TRUE(result.IsSuccessful);
  EXPECT_EQ(result.Config->LogConfigs().size(), 1u);
  EXPECT_EQ(reported, path + ":26");
  std::filesystem::remove_all(dir);
}

TEST_F(ConfigTest, SafeModeBuildsTheEmptyRule) {
  std::vector<std::string> errors;
  const auto token = platform::Console::Instance().LogMessageReceived().Subscribe(
      [&](const std::string& text, const std::string&, platform::LogType type) {
        if (type == platform::LogType::Error) errors.push_back(text);
      });
  auto* previous = platform::Console::Instance().SetOutput(nullptr);
  const LogConfig rule(true, LogLevel::Info, "(", {"console"}, {}, true);
  platform::Console::Instance().SetOutput(previous);
  platform::Console::Instance().LogMessageReceived().Unsubscribe(token);
  EXPECT_FALSE(rule.Enable());
  EXPECT_EQ(rule.Level(), LogLevel::Trace);
  EXPECT_TRUE(rule.Appenders().empty());
  EXPECT_FALSE(rule.Pattern()->IsMatch("anything"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Error while creating LogConfig instance: ")) << errors[0];
  EXPECT_TRUE(errors[0].ends_with(" Default empty log config was created.")) << errors[0];
}

TEST_F(ConfigTest, LoggersFollowConfigurationChanges) {
  Config::ClearAppenders();
  auto capture = std::make_shared<CaptureAppender>();
  Config::RegisterAppender("capture", capture);
  Logger logger("Game.Table");
  EXPECT_FALSE(logger.IsEnabled(LogLevel::Info));
  auto rule = LogConfig::Create(true, LogLevel::Info, "Game", {"capture"});
  EXPECT_TRUE(Config::Current()->AddLogConfig(rule));
  EXPECT_FALSE(Config::Current()->AddLogConfig(rule));
  EXPECT_TRUE(logger.IsEnabled(LogLevel::Info));
  EXPECT_FALSE(logger.IsEnabled(LogLevel::Debug));
  EXPECT_TRUE(Config::Current()->RemoveLogConfig(rule));
  EXPECT_FALSE(logger.IsEnabled(LogLevel::Info));
}

TEST_F(ConfigTest, ConsoleAppenderIsSwappedForTheEngineConsole) {
  std::vector<std::string> warnings;
  const auto token = platform::Console::Instance().LogMessageReceived().Subscribe(
      [&](const std::string& text, const std::string&, platform::LogType type) {
        if (type == platform::LogType::Warning) warnings.push_back(text);
      });
  auto* previous = platform::Console::Instance().SetOutput(nullptr);
  Config::ClearAppenders();
  Config::RegisterAppender("stdout", std::make_shared<ConsoleAppender>());
  platform::Console::Instance().SetOutput(previous);
  platform::Console::Instance().LogMessageReceived().Unsubscribe(token);
  EXPECT_NE(std::dynamic_pointer_cast<EngineConsoleAppender>(Config::GetAppender(0)), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("[WARN] kavrik::core::logging::Config: NO LONGER SUPPORTED: RegisterAppender()"),
            std::string::npos)
      << warnings[0];

  // Without an engine console appender the console appender stays, and is the default.
  TypeRegistry::Instance().Unregister(kEngineConsoleAppenderTypeName);
  Config::ClearAppenders();
  Config::RegisterAppender("stdout", std::make_shared<ConsoleAppender>());
  EXPECT_NE(std::dynamic_pointer_cast<ConsoleAppender>(Config::GetAppender(0)), nullptr);
  Config::ClearAppenders();
  Config::SetCurrent(ConfigOf({}));
  EXPECT_NE(std::dynamic_pointer_cast<ConsoleAppender>(Config::GetAppender(0)), nullptr);
}

TEST(ConsoleAppenderTest, LineFormat) {
  const DateTime time = MakeDateTime(2024, 1, 2, 3, 4, 5);
  EXPECT_EQ(ConsoleAppender::FormatLine(LogLevel::Warn, "Game.Table", "seat {0} taken", nullptr, time),
            "2024-01-02 03:04:05+00:00 [WARN] Game.Table: seat {0} taken");
  const auto error = std::make_exception_ptr(InvalidOperationException("bad state"));
  const std::string line = ConsoleAppender::FormatLine(LogLevel::Error, "n", "m", error, time);
  EXPECT_TRUE(
      line.starts_with("2024-01-02 03:04:05+00:00 [ERROR] n: m\n  Exception: "
                       "kavrik::core::InvalidOperationException: bad state\n"))
      << line;
  std::ostringstream out;
  ConsoleAppender appender(out);
  appender.WriteMessage(LogLevel::Info, "n", "m", nullptr, "ignored stack", time);
  EXPECT_EQ(out.str(), "2024-01-02 03:04:05+00:00 [INFO] n: m\n");
}

}  // namespace
}  // namespace kavrik::core::logging
