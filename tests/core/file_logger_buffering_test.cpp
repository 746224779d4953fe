/*
 * Checks how log lines are formatted, buffered and written out by the file logger, then covers the
 * in-memory logger and the static VtrLogger calls. The file tests build a logger from the
 * fixture's Builder(), log at the frozen time now_ and compare the whole file text with lines made
 * by LineAtNow. A flush writes its lines, each ended by a newline, and then one blank line, so a
 * single entry ends in two newlines. Nothing waits on real time: a timed flush happens when the
 * test advances timers_.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "core/logging/vtr/colorize.h"
#include "core/logging/vtr/file_logger.h"
#include "core/logging/vtr/memory_logger.h"
#include "core/logging/vtr/vtr_logger.h"
#include "file_logger_test_support.h"

namespace kavrik::core::logging::vtr {
namespace {

using testing::FileLoggerFixture;
using testing::ReadFile;

using FileLoggerBufferTest = FileLoggerFixture;

// Ends each line with a newline, the last one too: {"a", "b"} gives "a\nb\n". One more newline
// then makes the text of a flushed block.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST(FileLoggerConfigTest, BuilderDefaultsAndResizedKey) {
  const auto defaults = LoggerConfig::Builder().Build();
  EXPECT_EQ(defaults->Path(), "/");
  EXPECT_EQ(defaults->LogPrefix(), "varlo-");
  EXPECT_EQ(defaults->RotationThreshold(), 0);
  EXPECT_EQ(defaults->MaxEntryCount(), 10);
  EXPECT_EQ(defaults->AutoSaveInterval(), std::chrono::seconds(10));
  EXPECT_EQ(defaults->MaxArchiveFiles(), 5);
  EXPECT_EQ(defaults->MaxFileSize(), 131'072);
  EXPECT_EQ(defaults->MaxTotalLogSize(), 1'572'864);
  EXPECT_TRUE(defaults->IsTestMode());
  EXPECT_FALSE(defaults->EncryptionPassword().has_value());
  EXPECT_EQ(defaults->EncryptionInitialVector(), Bytes(16, 0));
  EXPECT_EQ(LoggerConfig::Builder().SetPath("logs/").Build()->Path(), "logs/");

  // A key is brought to 32 bytes whatever its length: 16 bytes are padded at the end with zeros,
  // and 40 are cut to 32. The initial vector is cut to 16 in the same way.
  Bytes sixteen(16, 0xAB);
  Bytes expected = sixteen;
  expected.resize(32, 0);
  EXPECT_EQ(*LoggerConfig::Builder().SetEncryptionPassword(sixteen).Build()->EncryptionPassword(), expected);
  Bytes forty(40, 0x11);
  EXPECT_EQ(*LoggerConfig::Builder().SetEncryptionPassword(forty).Build()->EncryptionPassword(),
            Bytes(32, 0x11));
  EXPECT_EQ(
      LoggerConfig::Builder().SetEncryptionInitialVector(Bytes(20, 7)).Build()->EncryptionInitialVector(),
      Bytes(16, 7));
}

TEST(FileLoggerLineTest, FormatsBothLineShapes) {
  // The last argument counts 100 ns ticks, so 6'789'999 is 678.9999 ms. The expected .678 shows
  // that the fraction is cut, not rounded up to .679.
  const DateTime time = MakeDateTime(2024, 1, 2, 3, 4, 5, 6'789'999);
  EXPECT_EQ(LoggerBase::FormatLine("hello", LogLevel::Warn, time), "20240102 03:04:05.678 | WARN | hello");
  // A null exception pointer leaves out the "with exception" ending; the case below shows it with
  // the type name and the message.
  EXPECT_EQ(LoggerBase::FormatLine(LogLevel::Info, "Kit", "text", nullptr, time),
            "20240102 03:04:05.678 | INFO | [Kit]: text");
  const auto error = std::make_exception_ptr(std::runtime_error("boom"));
  EXPECT_EQ(LoggerBase::FormatLine(LogLevel::Error, "Kit", "text", error, time),
            "20240102 03:04:05.678 | ERROR | [Kit]: text - with exception: std::runtime_error: boom");
}

TEST(FileLoggerLineTest, ColorizeWrapsEveryLine) {
  // The text is split at newlines and each part gets its own tag pair, so no tag spans two lines.
  // A text without characters still counts as one line and gets one pair.
  EXPECT_EQ(Colorize::Yellow % "a\nb", "<color=#FFEB04>a</color>\n<color=#FFEB04>b</color>");
  EXPECT_EQ(Colorize::Orange % "x", "<color=#FFA500>x</color>");
  EXPECT_EQ(Colorize::Red % "", "<color=#FF0000></color>");
}

TEST_F(FileLoggerBufferTest, TenthEntryFlushesOnTheLoggingThreadAndFewerWaitForTheTimer) {
  // The entry limit is not set here, so the default of 10 applies.
  FileLogger logger(Builder().AutoSaveInterval(std::chrono::seconds(5)).Build());
  logger.Start();
  EXPECT_EQ(logger.LogFilePath(), folder_ + FileNameAt(now_));
  for (int i = 0; i < 9; ++i) logger.Log("line " + std::to_string(i), LogLevel::Info);
  EXPECT_EQ(CurrentFileText(logger), "");
  // The timers have not moved yet, so this tenth entry must have caused the write from inside Log
  // itself.
  logger.Log("line 9", LogLevel::Info);
  std::string block;
  for (int i = 0; i < 10; ++i) block += LineAtNow("line " + std::to_string(i)) + "\n";
  EXPECT_EQ(CurrentFileText(logger), block + "\n");

  logger.Log("later", LogLevel::Warn);
  // One millisecond short of the 5-second interval, the single new line must still be in the
  // buffer. Advancing timers_ leaves now_ alone, so LineAtNow still gives the time at which
  // "later" was logged.
  timers_->AdvanceBy(std::chrono::milliseconds(4'999));
  EXPECT_EQ(CurrentFileText(logger), block + "\n");
  timers_->AdvanceBy(std::chrono::milliseconds(1));
  EXPECT_EQ(CurrentFileText(logger), block + "\n" + LineAtNow("later", LogLevel::Warn) + "\n\n");
  logger.Terminate();
  // Terminate must cancel the repeating timer, or it would stay scheduled after the logger is
  // gone.
  EXPECT_EQ(timers_->ScheduledTimerCount(), 0u);
}

TEST_F(FileLoggerBufferTest, ZeroIntervalWritesEveryEntryAndStartsNoTimer) {
  // An interval of zero turns buffering off: an entry is written at once, though the limit of 10
  // is far away.
  FileLogger logger(Builder().AutoSaveInterval(std::chrono::milliseconds(0)).Build());
  logger.Start();
  EXPECT_EQ(timers_->ScheduledTimerCount(), 0u);
  logger.Log("one", LogLevel::Info);
  EXPECT_EQ(CurrentFileText(logger), LineAtNow("one") + "\n\n");
}

TEST_F(FileLoggerBufferTest, DebugInProductionReachesNeitherFileNorListeners) {
  FileLogger logger(Builder()
                        .AutoSaveInterval(std::chrono::milliseconds(0))
                        .SetProductionMode(true)
                        .SkipDebugLogsInProduction(true)
                        .Build());
  std::vector<std::string> heard;
  // Listeners get the formatted line without the newline that the file adds. The debug entry is
  // dropped before it reaches them, so heard holds one line.
  logger.Listeners().Subscribe([&](LogLevel, const std::string& line) { heard.push_back(line); });
  logger.Start();
  logger.Log("hidden", LogLevel::Debug);
  logger.Log("shown", LogLevel::Info);
  EXPECT_EQ(heard, std::vector<std::string>{LineAtNow("shown")});
  EXPECT_EQ(CurrentFileText(logger), LineAtNow("shown") + "\n\n");
}

TEST_F(FileLoggerBufferTest, TerminateWritesTheLinesStillBuffered) {
  FileLogger logger(Builder().AutoSaveInterval(std::chrono::seconds(5)).Build());
  logger.Start();
  // Two entries are below the limit and the timers never advance, so Terminate alone can have
  // written them. They share one block and therefore one blank line at its end.
  logger.Log("before quit 1", LogLevel::Info);
  logger.Log("before quit 2", LogLevel::Error);
  EXPECT_EQ(CurrentFileText(logger), "");
  logger.Terminate();
  EXPECT_EQ(CurrentFileText(logger),
            Lines({LineAtNow("before quit 1"), LineAtNow("before quit 2", LogLevel::Error)}) + "\n");
  EXPECT_FALSE(logger.IsRunning());
}

TEST_F(FileLoggerBufferTest, ListenerThatLogsDoesNotDeadlockAndItsLineIsDropped) {
  FileLogger logger(Builder().AutoSaveInterval(std::chrono::milliseconds(0)).Build());
  int calls = 0;
  // The nested Log call runs while "entry" is still being handled. It must return without waiting
  // on a lock that its own thread holds, and without calling the listeners again, or calls would
  // exceed 1 or never stop growing.
  logger.Listeners().Subscribe([&](LogLevel, const std::string&) {
    ++calls;
    logger.Log("from listener", LogLevel::Info);
  });
  // An exception from a listener must not escape Log or cost the entry its place in the file; it
  // ends up as one console error.
  logger.Listeners().Subscribe(
      [](LogLevel, const std::string&) { throw std::runtime_error("listener failed"); });
  logger.Log("entry", LogLevel::Info);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CurrentFileText(logger), LineAtNow("entry") + "\n\n");
  ASSERT_EQ(ConsoleErrors().size(), 1u);
  EXPECT_NE(ConsoleErrors()[0].find("listener failed"), std::string::npos);
}

TEST_F(FileLoggerBufferTest, EngineErrorsAndExceptionsAreCapturedWithTheirStack) {
  FileLogger logger(Builder().AutoSaveInterval(std::chrono::milliseconds(0)).EnableNativeLogs(true).Build());
  logger.Start();
  auto& console = platform::Console::Instance();
  // A stack, when there is one, is put on a new line after the message. Errors and exceptions are
  // both written at Error level, while warnings, asserts and plain messages are left out.
  console.Write(platform::LogType::Error, "engine error", "at Scene.Update");
  console.Write(platform::LogType::Exception, "engine exception");
  console.Write(platform::LogType::Warning, "engine warning");
  console.Write(platform::LogType::Assert, "engine assert");
  console.Write(platform::LogType::Log, "engine message");
  EXPECT_EQ(CurrentFileText(logger), LineAtNow("engine error\nat Scene.Update", LogLevel::Error) + "\n\n" +
                                         LineAtNow("engine exception", LogLevel::Error) + "\n\n");
  logger.Terminate();
  // After Terminate the logger no longer follows the console, so this error must not appear in its
  // file.
  console.LogError("after terminate");
  EXPECT_EQ(ReadFile(logger.LogFilePath()).find("after terminate"), std::string::npos);
}

TEST_F(FileLoggerBufferTest, LinesFromManyThreadsAllReachTheFile) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 250;
  FileLogger logger(Builder().AutoSaveInterval(std::chrono::seconds(5)).Build());
  logger.Start();
  std::vector<std::thread> threads;
  threads.reserve(kThreads);

  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&logger, t] {
      for (int i = 0; i < kPerThread; ++i)
        logger.Log(std::to_string(t) + ":" + std::to_string(i), LogLevel::Info);
    });
  }
  // The threads must finish before Terminate, so that all 1000 lines have been logged when the
  // rest of the buffer is written.
  for (auto& thread : threads) thread.join();
  logger.Terminate();
  const std::string text = ReadFile(logger.LogFilePath());
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPerThread; ++i) {
      // The newline belongs to the search text: without it "0:1" would also be found inside
      // "0:10".
      const std::string line = LineAtNow(std::to_string(t) + ":" + std::to_string(i)) + "\n";
      ASSERT_NE(text.find(line), std::string::npos) << line;
    }
  }
  // Each formatted line holds two bars, so 1000 lines give 2000. The search above shows that no
  // line is lost, and this count that none is written twice.
  EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 2 * kThreads * kPerThread);
}

TEST(MemoryLoggerTest, KeepsEveryLine) {
  MemoryLogger logger(LoggerConfig::Builder().Build());
  std::vector<LogLevel> levels;
  logger.Listeners().Subscribe([&](LogLevel level, const std::string&) { levels.push_back(level); });
  // The memory logger stores the text as given, with no time or level in front; the level reaches
  // the listeners separately.
  logger.WriteMessage(LogMessage("a", LogLevel::Info));
  logger.WriteMessage(LogMessage("b", LogLevel::Error));
  EXPECT_EQ(logger.GetLogs(), "a\nb\n");
  EXPECT_EQ(levels, (std::vector<LogLevel>{LogLevel::Info, LogLevel::Error}));
}

// VtrLogger is reached through static calls, so its logger would live on into the next test. It is
// stopped before the base class removes the folder and the frozen clock. Terminate must also cope
// with a logger that was never started or is already stopped, as the tests below leave both
// states.
class VtrLoggerTest : public FileLoggerFixture {
 protected:
  void TearDown() override {
    VtrLogger::Terminate();
    FileLoggerFixture::TearDown();
  }
};

TEST_F(VtrLoggerTest, DoesNothingBeforeInitialize) {
  VtrLogger::Debug("nobody hears");
  EXPECT_FALSE(VtrLogger::ReadLogs().has_value());
  EXPECT_FALSE(VtrLogger::GenerateLogsData("m", "1", "2", "n", "f", "m", "o").has_value());
  EXPECT_EQ(VtrLogger::GetVLoggerAppender(LogLevel::Warn), nullptr);
  // Without a logger there is nothing to subscribe to, and the returned token is 0.
  EXPECT_EQ(VtrLogger::Subscribe([](LogLevel, const std::string&) {}), 0u);
  EXPECT_TRUE(LogFileNames().empty());
}

TEST_F(VtrLoggerTest, LaunchLineBridgeAndSupportText) {
  VtrLogger::Initialize(Builder().AutoSaveInterval(std::chrono::milliseconds(0)).Build());
  // A second call adds another launch line but keeps the first configuration. Under its own
  // default interval the entries would share one block; the expected text has a blank line after
  // each.
  VtrLogger::Initialize(Builder().Build());
  std::vector<std::string> heard;
  VtrLogger::Subscribe([&](LogLevel, const std::string& line) { heard.push_back(line); });
  const auto appender = VtrLogger::GetVLoggerAppender(LogLevel::Warn);
  ASSERT_NE(appender, nullptr);
  appender->WriteMessage(LogLevel::Info, "Kit", "below the threshold", nullptr, "", now_);
  // The appender lets through entries from its threshold upwards. The stack text passed here does
  // not show up in the file.
  appender->WriteMessage(LogLevel::Warn, "Kit", "kit warning", nullptr, "stack", now_);
  VtrLogger::Info("game line");

  const std::string launch = LineAtNow("********* APP LAUNCH *********");
  const std::string logs = launch + "\n\n" + launch + "\n\n" +
                           LoggerBase::FormatLine(LogLevel::Warn, "Kit", "kit warning", nullptr, now_) +
                           "\n\n" + LineAtNow("game line") + "\n\n";
  EXPECT_EQ(VtrLogger::ReadLogs(), logs);
  // Both launch lines were written before Subscribe, so just the kit warning and the game line are
  // heard.
  EXPECT_EQ(heard.size(), 2u);
  const auto data =
      VtrLogger::GenerateLogsData("It froze", "1.2.3", "45", "Pixel", "Google", "P7", "Android 14");
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(std::string(data->begin(), data->end()),
            "\n\nDevice Name: Pixel - Google - P7\nSystem Version: Android 14\nApp Version: v1.2.3(45)\nIt "
            "froze\n\n\n" +
                logs);

  VtrLogger::Terminate();
  // The appender outlives the logger it was made from, and writing through it after Terminate must
  // do no harm.
  appender->WriteMessage(LogLevel::Error, "Kit", "after terminate", nullptr, "", now_);
  EXPECT_FALSE(VtrLogger::ReadLogs().has_value());
}

}  // namespace
}  // namespace kavrik::core::logging::vtr
