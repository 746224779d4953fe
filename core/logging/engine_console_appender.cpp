#include "core/logging/engine_console_appender.h"

#include "core/logging/config.h"
#include "core/text/format.h"
#include "core/text/string_util.h"
#include "core/text/utf16.h"
#include "core/util/type_registry.h"
#include "platform/engine/console.h"

namespace kavrik::core::logging {

namespace {

struct DispatcherHolder {
  std::mutex lock;
  std::shared_ptr<VLoggerDispatcherScript> script;
};

DispatcherHolder& Holder() {
  static DispatcherHolder holder;
  return holder;
}

void WriteText(LogLevel level, std::string_view text) {
  auto& console = platform::Console::Instance();
  if (level == LogLevel::Error)
    console.LogError(text);
  else if (level == LogLevel::Warn)
    console.LogWarning(text);
  else
    console.Log(text);
}

void WriteException(const std::exception_ptr& exception) {
  if (!exception) return;
  const ExceptionDetails details = DescribeException(exception);
  platform::Console::Instance().Write(platform::LogType::Exception, details.typeName + ": " + details.message,
                                      details.stackTrace);
}

// Splits at "\r\n", "\r" and "\n", keeping empty lines.
std::vector<std::string_view> MessageLines(std::string_view message) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] != '\r' && message[i] != '\n') continue;
    lines.push_back(message.substr(start, i - start));
    if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(message.substr(start));
  return lines;
}

}  // namespace

VLoggerDispatcherScript::VLoggerDispatcherScript() : engineThread_(std::this_thread::get_id()) {}

void VLoggerDispatcherScript::Enqueue(LogMessage message) {
  std::lock_guard lock(lockObj_);
  writeQueue_.push_back(std::move(message));
}

void VLoggerDispatcherScript::Update() {
  {
    std::lock_guard lock(lockObj_);
    if (!writeQueue_.empty()) std::swap(writeQueue_, readQueue_);
  }
  while (!readQueue_.empty()) {
    const LogMessage message = std::move(readQueue_.front());
    readQueue_.pop_front();
    WriteEntry(message);
  }
}

void VLoggerDispatcherScript::WriteEntry(const LogMessage& message) {
  const std::string header =
      Format("{0:yyyy-MM-dd HH:mm:ss.fffffffzzz} ", ToLocalTime(message.TimeOccurred())) +
      Format("[{0}] {1}: ", LevelIndicator(message.Level()), message.Name());
  const std::string exceptionPart =
      message.Exception() ? Format(" - with exception {0}:", DescribeException(message.Exception()).typeName)
                          : "";
  const std::string whole = header + message.Message() + exceptionPart;
  if (Utf16Length(whole) <= kSingleTextLimit) {
    WriteText(message.Level(), whole);
    WriteException(message.Exception());
    return;
  }
  const auto lines = MessageLines(message.Message());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string text = header + std::string(lines[i]) + (i + 1 == lines.size() ? exceptionPart : "");
    for (const std::string_view chunk : Utf16Chunks(text, kChunkSize)) WriteText(message.Level(), chunk);
  }
  WriteException(message.Exception());
}

EngineConsoleAppender::EngineConsoleAppender() {
  DispatcherHolder& holder = Holder();
  std::lock_guard lock(holder.lock);
  if (!holder.script) holder.script = std::make_shared<VLoggerDispatcherScript>();
  script_ = holder.script;
}

std::shared_ptr<VLoggerDispatcherScript> EngineConsoleAppender::Dispatcher() {
  std::lock_guard lock(Holder().lock);
  return Holder().script;
}

void EngineConsoleAppender::DestroyDispatcher() {
  std::lock_guard lock(Holder().lock);
  Holder().script.reset();
}

void EngineConsoleAppender::WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                                         const std::exception_ptr& exception, std::string_view /*stackTrace*/,
                                         DateTime timeOccurred) {
  const auto script = script_.lock();
  if (!script) return;
  LogMessage entry(level, std::string(name), std::string(message), exception, timeOccurred);
  if (script->IsEngineThread())
    VLoggerDispatcherScript::WriteEntry(entry);
  else
    script->Enqueue(std::move(entry));
}

void EngineConsoleAppender::ProcessLoggedMessages() {
  const auto script = script_.lock();
  if (script && script->IsEngineThread()) script->Update();
}

void RegisterEngineConsoleAppenderType() {
  TypeRegistry::Instance().RegisterFactory<IAppender>(
      std::string(kEngineConsoleAppenderTypeName),
      std::function<std::shared_ptr<IAppender>()>([] { return std::make_shared<EngineConsoleAppender>(); }));
}

}  // namespace kavrik::core::logging
