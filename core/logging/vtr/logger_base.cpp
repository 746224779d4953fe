#include "core/logging/vtr/logger_base.h"

#include <utility>

#include "core/logging/secret_masker.h"
#include "core/text/format.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"
#include "platform/engine/console.h"

namespace kavrik::core::logging::vtr {

namespace {

constexpr std::string_view kLineTimeFormat = "yyyyMMdd HH:mm:ss.fff";

thread_local bool writingOwnConsoleLine = false;

}  // namespace

LoggerBase::LoggerBase(std::shared_ptr<const LoggerConfig> config) : config_(std::move(config)) {}

std::string LoggerBase::FormatLine(std::string_view message, LogLevel level, DateTime time) {
  std::string line;
  line.reserve(message.size() + 32);
  AppendDateTime(line, LocalDateTime{time}, true, kLineTimeFormat);
  line += " | ";
  line += LevelIndicator(level);
  line += " | ";
  line += message;
  return line;
}

std::string LoggerBase::FormatLine(LogLevel level, std::string_view name, std::string_view message,
                                   const std::exception_ptr& exception, DateTime timeOccurred) {
  const std::string_view indicator = LevelIndicator(level);
  if (!exception)
    return Format("{0:yyyyMMdd HH:mm:ss.fff} | {1} | [{2}]: {3}", timeOccurred, indicator, name, message);
  // The facade masked the message; an exception's text may quote a secret too.
  return Format("{0:yyyyMMdd HH:mm:ss.fff} | {1} | [{2}]: {3} - with exception: {4}", timeOccurred, indicator,
                name, message, SecretMasker::Mask(ExceptionToString(exception)));
}

void LoggerBase::Log(std::string_view message, LogLevel level) {
  // Lines written straight to the file logger bypass the facade's masking.
  std::string line = FormatLine(message, level, TimeUtil::CurrentDateTime());
  SecretMasker::MaskInPlace(line);
  const LogMessage entry(std::move(line), level);
  WriteToConsole(entry);
  WriteMessage(entry);
}

void LoggerBase::Log(LogLevel level, std::string_view name, std::string_view message,
                     const std::exception_ptr& exception, DateTime timeOccurred) {
  const LogMessage entry(FormatLine(level, name, message, exception, timeOccurred), level);
  WriteToConsole(entry);
  WriteMessage(entry);
}

void LoggerBase::ConsoleLog(LogLevel level, std::string_view name, std::string_view message,
                            const std::exception_ptr& exception, DateTime timeOccurred) {
  if (!config_->EnableConsoleLogs()) return;
  WriteToConsole(LogMessage(FormatLine(level, name, message, exception, timeOccurred), level));
}

void LoggerBase::WriteToConsole(const LogMessage& message) const {
  if (!config_->EnableConsoleLogs()) return;
  const std::string text = message.FormattedMessage() + "\n";
  auto& console = platform::Console::Instance();
  writingOwnConsoleLine = true;
  switch (message.Level()) {
    case LogLevel::Warn: console.LogWarning(text); break;
    case LogLevel::Error: console.LogError(text); break;
    default: console.Log(text); break;
  }
  writingOwnConsoleLine = false;
}

bool LoggerBase::IsWritingOwnConsoleLine() { return writingOwnConsoleLine; }

void LoggerBase::InvokeMessage(const LogMessage& message) {
  listeners_.SafeRaise(
      [](const std::exception_ptr& error) {
        platform::Console::Instance().LogError(ExceptionToString(error));
      },
      message.Level(), message.FormattedMessage());
}

}  // namespace kavrik::core::logging::vtr
