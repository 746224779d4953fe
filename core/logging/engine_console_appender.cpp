/*
 * Renders entries as engine console text and carries them from other threads to the engine thread.
 * WriteMessage fetches the current queue and compares its recorded thread with the caller's: on a
 * match WriteEntry runs directly, otherwise the entry waits in writeQueue until a drain moves it
 * to readQueue_ and writes it. A process-wide slot links appenders and component: CreateDispatcher
 * fills it and OnDestroy empties it.
 */
#include "core/logging/engine_console_appender.h"

#include <algorithm>
#include <iterator>

#include "core/logging/config.h"
#include "core/logging/secret_masker.h"
#include "core/text/format.h"
#include "core/text/string_util.h"
#include "core/text/utf16.h"
#include "core/util/exception.h"
#include "core/util/type_registry.h"
#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::core::logging {

namespace {

// The live dispatcher. `queue` may be read on any thread; `script` only on the main thread.
struct DispatcherSlot {
  // Guards both members below. It is not held together with a queue's lockObj, so the two locks
  // have no order to respect.
  std::mutex lock;
  std::shared_ptr<VLoggerDispatcherScript::Queue> queue;
  platform::ObjectRef<VLoggerDispatcherScript> script;
};

// Never destroyed: worker and I/O threads may still log while the process's statics are torn
// down at exit, and must find the slot alive.
DispatcherSlot& Slot() {
  static DispatcherSlot* const slot = new DispatcherSlot();
  return *slot;
}

// Returns a shared copy, which keeps the queue alive for the caller after OnDestroy has reset the
// slot.
std::shared_ptr<VLoggerDispatcherScript::Queue> CurrentQueue() {
  std::lock_guard lock(Slot().lock);
  return Slot().queue;
}

bool IsEngineThread(const VLoggerDispatcherScript::Queue& queue) {
  return std::this_thread::get_id() == queue.engineThread;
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
  platform::Console::Instance().Write(platform::LogType::Exception,
                                      SecretMasker::Mask(details.typeName + ": " + details.message),
                                      SecretMasker::Mask(details.stackTrace));
}

// Splits at "\r\n", "\r" and "\n", keeping empty lines.
std::vector<std::string_view> MessageLines(std::string_view message) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] != '\r' && message[i] != '\n') continue;
    lines.push_back(message.substr(start, i - start));
    // Skips the second half of "\r\n" so the pair counts as one break: "a\r\n\nb" gives "a", an
    // empty line and "b".
    if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Runs for an empty message too, so there is at least one line, and WriteEntry has a last line
  // to carry the exception part.
  lines.push_back(message.substr(start));
  return lines;
}

}  // namespace

VLoggerDispatcherScript::VLoggerDispatcherScript() : queue_(std::make_shared<Queue>()) {
  queue_->engineThread = std::this_thread::get_id();
}

void VLoggerDispatcherScript::ProcessLoggedMessages() {
  {
    std::lock_guard lock(queue_->lockObj);
    if (readQueue_.empty()) {
      std::swap(queue_->writeQueue, readQueue_);
    } else {  // a drain nested in the writing of an entry: keep the order
      std::move(queue_->writeQueue.begin(), queue_->writeQueue.end(), std::back_inserter(readQueue_));
      queue_->writeQueue.clear();
    }
  }
  // Each entry leaves the queue before it is written, so a nested drain continues with the next
  // one and this loop then finds the queue empty. If writing throws, the remaining entries stay in
  // readQueue_ and go out first in the next drain.
  while (!readQueue_.empty()) {
    const LogMessage message = std::move(readQueue_.front());
    readQueue_.pop_front();
    WriteEntry(message);
  }
}

void VLoggerDispatcherScript::OnDestroy() {
  {
    std::lock_guard lock(Slot().lock);
    // A component that is not the registered one leaves the live dispatcher in place. Emptying the
    // slot before the final drain keeps later WriteMessage calls from finding this queue.
    if (Slot().queue == queue_) {
      Slot().queue.reset();
      Slot().script = {};
    }
  }
  ProcessLoggedMessages();  // entries handed over before the object went are still written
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
  // With a 60-unit header, lines of 1000 and 20 units and no exception, the first text has 1060
  // units and goes out as 900 and 160, the second as 80. The header is not repeated on the second
  // chunk.
  const auto lines = MessageLines(message.Message());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string text = header + std::string(lines[i]) + (i + 1 == lines.size() ? exceptionPart : "");
    for (const std::string_view chunk : Utf16Chunks(text, kChunkSize)) WriteText(message.Level(), chunk);
  }
  WriteException(message.Exception());
}

EngineConsoleAppender::EngineConsoleAppender() { EnsureDispatcher(); }

void EngineConsoleAppender::EnsureDispatcher() {
  // An existing dispatcher is shared by further appenders. A failure is reported but not thrown,
  // so construction still succeeds; the slot stays empty and the next appender constructed tries
  // again.
  if (CurrentQueue()) return;
  try {
    CreateDispatcher();
  } catch (...) {
    platform::Console::Instance().LogError(kCreateFailedMessage);
    WriteException(std::current_exception());
  }
}

void EngineConsoleAppender::CreateDispatcher() {
  platform::Application& application = platform::Application::Instance();
  if (!application.IsMainThread()) {
    throw InvalidOperationException("Scene objects can only be created on the engine's main thread.");
  }
  platform::Engine& engine = platform::Engine::Instance();
  platform::SceneObject& object = engine.CreateSceneObject(std::string(VLoggerDispatcherScript::kObjectName));
  if (application.IsPlaying()) object.SetSurvivesSceneChange(true);
  object.SetHideFlags(platform::HideFlags::HideAndDontSave);
  auto* script = object.AddComponent<VLoggerDispatcherScript>();
  // Removes the object again, so a failed attempt leaves no hidden object without its component.
  if (script == nullptr) {
    engine.DestroyImmediate(object);
    throw InvalidOperationException("The dispatcher component could not be added.");
  }
  // Published last, when the engine thread is already recorded in the queue, so other threads do
  // not see a half-built dispatcher.
  std::lock_guard lock(Slot().lock);
  Slot().queue = script->queue_;
  Slot().script = script;
}

VLoggerDispatcherScript* EngineConsoleAppender::Dispatcher() {
  std::lock_guard lock(Slot().lock);
  return Slot().script.Get();
}

void EngineConsoleAppender::WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                                         const std::exception_ptr& exception, std::string_view /*stackTrace*/,
                                         DateTime timeOccurred) {
  const auto queue = CurrentQueue();
  if (!queue) return;
  // Copies name and message, because the caller's views may be gone by the time a queued entry is
  // written.
  LogMessage entry(level, std::string(name), std::string(message), exception, timeOccurred);
  // A direct write does not drain the queue first, so an older entry from another thread can
  // appear after this one.
  if (IsEngineThread(*queue)) {
    VLoggerDispatcherScript::WriteEntry(entry);
    return;
  }
  std::lock_guard lock(queue->lockObj);
  queue->writeQueue.push_back(std::move(entry));
}

void EngineConsoleAppender::ProcessLoggedMessages() {
  const auto queue = CurrentQueue();
  // On any other thread this does nothing; the entries wait for the component's next Update.
  if (!queue || !IsEngineThread(*queue)) return;
  if (VLoggerDispatcherScript* script = Dispatcher()) script->ProcessLoggedMessages();
}

void RegisterEngineConsoleAppenderType() {
  // Each resolve constructs a new appender, and with it another attempt to make the dispatcher if
  // none is live.
  TypeRegistry::Instance().RegisterFactory<IAppender>(
      std::string(kEngineConsoleAppenderTypeName),
      std::function<std::shared_ptr<IAppender>()>([] { return std::make_shared<EngineConsoleAppender>(); }));
}

}  // namespace kavrik::core::logging
