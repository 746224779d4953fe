// LogServiceAppender: the logging library's appender that feeds the remote log service. Every
// message that reaches it becomes one remote log entry (named fields: "logName", "logLevel",
// "message", "occurredAtTime" and, with an exception, "exceptionType", "exceptionMessage",
// "stackTrace") handed to ILogService together with the batch-wide device fields.
//
// Messages of the log service itself (text naming "log/v1" or "Dropping log messages", or a
// logger inside this namespace) are dropped, so the service never logs itself in a loop; so is
// everything once the service is disposed, and what the optional sampler does not sample.
// Credentials never leave the device: the message, the exception message and the stack trace
// pass through core's one secret masking rule before they are sent.
//
// Entry modifiers run in order on every entry (the package-info modifier, which names the
// package of the logger, always last); the list is filled at construction, AddEntryModifier
// appends before logging starts. A missing service is a logged failed check and leaves the
// appender inert. Nothing is thrown to the logging caller; the service's failures are ignored.
//
// WriteMessage may be called from any thread; with a dispatcher the entry is built and handed
// over on the dispatcher's thread, else on the calling one.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/device/device_info_base.h"
#include "core/json/json_value.h"
#include "core/logging/appender.h"
#include "core/logging/log_sampler.h"
#include "core/threading/thread_dispatcher_base.h"
#include "kit/remotelog/log_service.h"

namespace kavrik::kit::remotelog {

class IEntryModifier {
 public:
  virtual ~IEntryModifier() = default;
  virtual void Modify(core::JsonObject& entry) = 0;
};

// Adds "PackageName" and "PackageVersion" of the package that the entry's "logName" belongs to
// (the longest known namespace prefix); a logger outside every known package gets neither.
// Thread-safe (one lock around the cache).
class EntryModifierPackageInfo final : public IEntryModifier {
 public:
  struct Package {
    std::string name;
    std::string version;
  };
  void Modify(core::JsonObject& entry) override;
  static std::optional<Package> FindPackage(std::string_view logName);

 private:
  std::mutex lock_;
  std::map<std::string, std::optional<Package>, std::less<>> cache_;
};

class LogServiceAppender final : public core::logging::AppenderBase {
 public:
  using Modifiers = std::vector<std::shared_ptr<IEntryModifier>>;

  static constexpr std::string_view LogServiceAppenderNameSpace = "kavrik::kit::remotelog";
  static constexpr std::size_t StackTraceMaxLength = 5000;

  // The process-wide device information.
  LogServiceAppender(std::shared_ptr<core::logging::LogSampler> logSampler,
                     std::shared_ptr<ILogService> logService, Modifiers modifiers = {});
  LogServiceAppender(std::shared_ptr<core::logging::LogSampler> logSampler,
                     std::shared_ptr<ILogService> logService,
                     const std::shared_ptr<core::DeviceInfoBase>& deviceInfo, Modifiers modifiers,
                     std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher = nullptr);

  void AddEntryModifier(std::shared_ptr<IEntryModifier> modifier) {
    state_->modifiers.push_back(std::move(modifier));
  }
  const core::JsonObject& DeviceInfoBatchModifiers() const { return state_->deviceInfoBatchModifiers; }

  using AppenderBase::WriteMessage;
  bool UsesStackTrace() const override { return true; }
  // Stacks cost time: only errors carry them.
  bool UsesStackTraceForLevel(core::logging::LogLevel level) const override {
    return level == core::logging::LogLevel::Error;
  }
  void WriteMessage(core::logging::LogLevel level, std::string_view name, std::string_view message,
                    const std::exception_ptr& exception, std::string_view stackTrace,
                    core::DateTime timeOccurred) override;

  static std::string_view LogLevelToString(core::logging::LogLevel level);

 private:
  // What posted work needs; shared with it, so work that runs after the appender is gone is safe.
  struct State {
    std::shared_ptr<ILogService> logService;
    Modifiers modifiers;
    core::JsonObject deviceInfoBatchModifiers;
  };

  static void WriteMessageInternal(const State& state, core::logging::LogLevel level, const std::string& name,
                                   const std::string& message, const std::exception_ptr& exception,
                                   const std::optional<std::string>& stackTrace, core::DateTime time);
  static void Send(const State& state, core::logging::LogLevel level, const std::string& name,
                   const std::string& message, const std::exception_ptr& exception,
                   const std::optional<std::string>& stackTrace, core::DateTime time);
  static core::JsonObject DeviceFields(core::DeviceInfoBase& device);

  std::shared_ptr<core::logging::LogSampler> logSampler_;
  std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace kavrik::kit::remotelog
