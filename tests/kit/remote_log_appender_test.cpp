/*
 * Feeds log lines to the appender and checks what it hands to the log service: which lines leave,
 * and with which fields. Each test writes through a shared fixture with one fixed timestamp, then
 * reads the entries back from an in-memory service. Without a dispatcher the entries are there as
 * soon as the write returns; with one, the queue has to be processed first. The tests also cover
 * exceptions, cut stack traces, masked secrets and an appender that has no service.
 */
#include "kit/remotelog/log_service_appender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/threading/manual_thread_dispatcher.h"
#include "core/util/exception.h"
#include "platform/tasks/task_exceptions.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::remotelog {
namespace {

using core::logging::LogLevel;

// Entries are stored before the refused result is returned, so a test can inspect what was sent
// whatever the appender makes of the answer.
class RecordingLogService final : public ILogService {
 public:
  bool IsDisposed() const override { return disposed; }
  platform::Task<LogBatchResult> Log(const std::vector<LogEntry>& entries,
                                     const core::JsonObject& batchModifiers) override {
    for (const auto& entry : entries) sent.push_back(entry);
    // Replaced by each batch, so it holds the fields of the latest call, while `sent` keeps
    // growing.
    lastBatchFields = batchModifiers;
    return platform::Task<LogBatchResult>::FromResult(LogBatchResult(std::string("refused")));
  }
  // The appender only ever sends batches.
  platform::Task<core::Result<>> Log(const LogEntry&) override { return RefusedOne(); }
  platform::Task<core::Result<>> LogPerformance(const PerformanceMetricPtr&) override { return RefusedOne(); }
  platform::Task<LogBatchResult> LogPerformance(const std::vector<PerformanceMetricPtr>&) override {
    return Refused();
  }
  static platform::Task<core::Result<>> RefusedOne() {
    return platform::Task<core::Result<>>::FromResult(core::Result<>::Error(core::AnyValue()));
  }
  static platform::Task<LogBatchResult> Refused() {
    return platform::Task<LogBatchResult>::FromResult(LogBatchResult(std::string("refused")));
  }

  // Set directly by a test. Log does not look at it and would still record, so an empty `sent`
  // shows that the appender itself held the line back.
  bool disposed = false;
  std::vector<LogEntry> sent;
  core::JsonObject lastBatchFields;
};

// Overrides just the platform and the model. The OS version is left to the base class, and the
// first test expects no such field in the batch.
class FixedDevice final : public core::DeviceInfoBase {
 public:
  core::Platform Platform() override { return core::Platform::Android; }
  core::DeviceText DeviceModel() override { return std::string("Pixel"); }
};

class AError : public std::runtime_error {
  using runtime_error::runtime_error;
};
class BError : public std::runtime_error {
  using runtime_error::runtime_error;
};
// Derives from core::Exception, unlike the two above. The nesting test relies on this: with this
// type innermost the entry gets a stack trace, while a plain runtime_error gives "null".
class CError : public core::Exception {
  using Exception::Exception;
};

// A missing key and a value that is not a string both read as "<absent>", so callers can compare
// text without handling null.
std::string Field(const LogEntry& entry, std::string_view key) {
  const core::JsonValue* value = entry.Entry().Find(key);
  const auto* text = value ? value->GetIf<std::string>() : nullptr;
  return text ? *text : std::string("<absent>");
}

class RemoteLogAppenderTest : public testing::KitLogTest {
 protected:
  // Leaving the dispatcher null makes the appender deliver during the write, which lets most tests
  // read `sent` straight away.
  std::shared_ptr<LogServiceAppender> Make(
      std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher = nullptr) {
    return std::make_shared<LogServiceAppender>(nullptr, service_, std::make_shared<FixedDevice>(),
                                                LogServiceAppender::Modifiers{}, std::move(dispatcher));
  }
  // The time is fixed so that occurredAtTime can be compared as exact text: 2024, 3, 5, 7, 8, 9
  // becomes "2024-03-05 07:08:09+00:00".
  void Write(LogServiceAppender& appender, LogLevel level, std::string_view name, std::string_view message,
             const std::exception_ptr& exception = nullptr, std::string_view stack = {}) {
    appender.WriteMessage(level, name, message, exception, stack, core::MakeDateTime(2024, 3, 5, 7, 8, 9));
  }

  std::shared_ptr<RecordingLogService> service_ = std::make_shared<RecordingLogService>();
};

TEST_F(RemoteLogAppenderTest, EntryCarriesItsFieldsAndTheDeviceFields) {
  auto appender = Make();
  Write(*appender, LogLevel::Warn, "kavrik::kit::graph::GraphService", "slow reply");
  // Fatal on purpose: indexing sent[0] on an empty vector would be undefined behaviour.
  ASSERT_EQ(service_->sent.size(), 1u);
  const LogEntry& entry = service_->sent[0];
  EXPECT_EQ(entry.Level(), "warn");
  EXPECT_EQ(Field(entry, "logName"), "kavrik::kit::graph::GraphService");
  EXPECT_EQ(Field(entry, "logLevel"), "warn");
  EXPECT_EQ(Field(entry, "message"), "slow reply");
  EXPECT_EQ(Field(entry, "occurredAtTime"), "2024-03-05 07:08:09+00:00");
  EXPECT_EQ(Field(entry, "stackTrace"), "<absent>");
  EXPECT_EQ(Field(entry, "PackageName"), "Varlo.Vdk.Services.Graph");
  EXPECT_EQ(Field(entry, "PackageVersion"), "3.0.5");
  // Device fields travel in the batch modifiers, once per batch, not inside each entry.
  const auto* platform = service_->lastBatchFields.Find("DevicePlatform");
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(*platform->GetIf<std::string>(), "Android");
  EXPECT_EQ(*service_->lastBatchFields.Find("DeviceModel")->GetIf<std::string>(), "Pixel");
  EXPECT_EQ(service_->lastBatchFields.Find("DeviceOSVersion"), nullptr);
}

TEST_F(RemoteLogAppenderTest, TheLogServicesOwnLinesStayLocal) {
  auto appender = Make();
  struct Case {
    const char* name;
    const char* logger;
    const char* message;
  };
  // Each case is caught by a different trait: the service's URL path in the message, the dropping
  // text in the message, or the logger's namespace. If such lines were sent, a failed or dropped
  // send would produce more lines to send.
  const Case cases[] = {
      {"path of the service", "kavrik::kit::graph::GraphService", "POST log/v1/app/x/levels failed"},
      {"dropping notice", "kavrik::core::Batcher", "Dropping log messages: queue full"},
      {"own namespace", "kavrik::kit::remotelog::BatchedLogService", "anything"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(*appender, LogLevel::Warn, c.logger, c.message);
  }
  EXPECT_TRUE(service_->sent.empty());
  service_->disposed = true;
  Write(*appender, LogLevel::Error, "kavrik::core::X", "after dispose");
  EXPECT_TRUE(service_->sent.empty());
}

TEST_F(RemoteLogAppenderTest, NestedExceptionsNameEveryTypeAndTheInnermostDetails) {
  std::exception_ptr error;
  try {
    try {
      try {
        throw CError("innermost");
      } catch (...) {
        // throw_with_nested captures the exception being handled, so it must run inside the catch
        // block. The result is AError holding BError holding CError.
        std::throw_with_nested(BError("middle"));
      }
    } catch (...) {
      std::throw_with_nested(AError("outer"));
    }
  } catch (...) {
    error = std::current_exception();
  }
  auto appender = Make();
  Write(*appender, LogLevel::Error, "kavrik::core::X", "failed", error, "caller stack");
  ASSERT_EQ(service_->sent.size(), 1u);
  const std::string types = Field(service_->sent[0], "exceptionType");
  const auto a = types.find("AError");
  const auto b = types.find("BError");
  const auto c = types.find("CError");
  ASSERT_TRUE(a != std::string::npos && b != std::string::npos && c != std::string::npos) << types;
  // Types are listed from the outermost to the innermost. Three names are joined by two dashes,
  // hence the count of 2 below, while the message comes from the innermost error alone.
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(std::count(types.begin(), types.end(), '-'), 2);
  EXPECT_EQ(Field(service_->sent[0], "exceptionMessage"), "innermost");
  const std::string stack = Field(service_->sent[0], "stackTrace");
  EXPECT_NE(stack, "caller stack");
  EXPECT_NE(stack, "null");

  // No stack is passed and the exception brings none, so the field holds the text "null" and is
  // not left out.
  Write(*appender, LogLevel::Error, "kavrik::core::X", "plain",
        std::make_exception_ptr(std::runtime_error("r")));
  EXPECT_EQ(Field(service_->sent[1], "stackTrace"), "null");
}

TEST_F(RemoteLogAppenderTest, StackTracesAreCutAndOnlySentWhenGiven) {
  auto appender = Make();
  // 12000 characters go in and 5000 come out. The info line, written with neither exception nor
  // stack, gets no stackTrace field at all.
  Write(*appender, LogLevel::Error, "kavrik::core::X", "long", nullptr, std::string(12000, 's'));
  Write(*appender, LogLevel::Info, "kavrik::core::X", "info");
  ASSERT_EQ(service_->sent.size(), 2u);
  EXPECT_EQ(Field(service_->sent[0], "stackTrace").size(), 5000u);
  EXPECT_EQ(Field(service_->sent[1], "stackTrace"), "<absent>");
  EXPECT_TRUE(appender->UsesStackTraceForLevel(LogLevel::Error));
  EXPECT_FALSE(appender->UsesStackTraceForLevel(LogLevel::Warn));
}

TEST_F(RemoteLogAppenderTest, AggregateExceptionsSendOneEntryPerInnerError) {
  auto appender = Make();
  // Two inner errors give two entries, in the order they were added; the aggregate itself gets
  // none.
  const auto aggregate = std::make_exception_ptr(platform::AggregateException(
      {std::make_exception_ptr(AError("one")), std::make_exception_ptr(BError("two"))}));
  Write(*appender, LogLevel::Error, "kavrik::core::X", "both", aggregate, "ignored");
  ASSERT_EQ(service_->sent.size(), 2u);
  EXPECT_EQ(Field(service_->sent[0], "exceptionMessage"), "one");
  EXPECT_EQ(Field(service_->sent[1], "exceptionMessage"), "two");
}

TEST_F(RemoteLogAppenderTest, SecretsAreMaskedBeforeTheyLeave) {
  auto appender = Make();
  Write(*appender, LogLevel::Error, "kavrik::core::X", R"({"user":"ann","password":"hunter2"})", nullptr,
        R"({"token":"abc"})");
  ASSERT_EQ(service_->sent.size(), 1u);
  // Masking removes the secret's value but keeps the rest of the message, so "ann" must survive.
  // The stack text is masked too.
  EXPECT_EQ(Field(service_->sent[0], "message").find("hunter2"), std::string::npos);
  EXPECT_NE(Field(service_->sent[0], "message").find("ann"), std::string::npos);
  EXPECT_EQ(Field(service_->sent[0], "stackTrace").find("abc"), std::string::npos);
}

TEST_F(RemoteLogAppenderTest, DispatcherDefersAndMissingServiceIsInert) {
  auto dispatcher = std::make_shared<core::threading::ManualThreadDispatcher>(false);
  auto appender = Make(dispatcher);
  Write(*appender, LogLevel::Warn, "kavrik::core::X", "later");
  EXPECT_TRUE(service_->sent.empty());
  // The posted work must not depend on the appender staying alive: the entry still has to arrive
  // once the queue is processed.
  appender.reset();  // work already posted still runs safely
  dispatcher->ProcessQueue();
  EXPECT_EQ(service_->sent.size(), 1u);
  dispatcher->Dispose();

  // With no service the write must not crash; what remains is a single local log line that
  // mentions logService.
  LogServiceAppender inert(nullptr, nullptr, std::make_shared<FixedDevice>(), {});
  Write(inert, LogLevel::Error, "kavrik::core::X", "nowhere");
  EXPECT_EQ(CountLogs("logService"), 1u);
}

}  // namespace
}  // namespace kavrik::kit::remotelog
