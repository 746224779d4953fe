/*
 * Turns each log message into a JSON entry and hands it to the log service. WriteMessage samples
 * the message and moves the work to the dispatcher when there is one; WriteMessageInternal then
 * splits aggregate exceptions, and Send filters, masks and builds the entry, runs the modifiers
 * over it and queues it. The service, modifiers and device fields live in a state object filled by
 * the constructor, which a pending write carries with it. Outcomes of the service call are
 * swallowed, since the code that logged has no use for them.
 */
#include "kit/remotelog/log_service_appender.h"

#include <utility>

#include "core/device/device_enums.h"
#include "core/device/device_info.h"
#include "core/logging/config.h"
#include "core/logging/secret_masker.h"
#include "core/package_info.h"
#include "core/result/preconditions.h"
#include "core/text/date_time.h"
#include "core/text/utf16.h"
#include "core/util/enum_names.h"
#include "core/util/exception.h"
#include "kit/graph/graph_package.h"
#include "kit/identity/identity_records.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::kit::remotelog {

namespace {

using core::logging::LogLevel;

// Holds views, so the text behind them must last as long as the table below.
struct KnownPackage {
  std::string_view nameSpace;
  std::string_view name;
  std::string_view version;
};

constexpr KnownPackage kKnownPackages[] = {
    {"kavrik::core", core::PackageInfo::PackageName, core::PackageInfo::PackageVersion},
    {"kavrik::kit::identity", identity::PackageInfo::PackageName, identity::PackageInfo::PackageVersion},
    {"kavrik::kit::graph", graph::PackageInfo::PackageName, graph::PackageInfo::PackageVersion},
};

// Shortens a trace to at most StackTraceMaxLength, measured by Utf16Cut rather than in bytes.
std::string Cut(std::string_view text) {
  return std::string(core::Utf16Cut(text, LogServiceAppender::StackTraceMaxLength));
}

// The exception and its nested causes, outermost first.
std::vector<std::exception_ptr> Chain(const std::exception_ptr& exception) {
  // An exception_ptr can be inspected only by rethrowing it, so each turn throws the last link and
  // looks for a nested cause. If A was thrown with B nested in it, the result is {A, B}. The
  // exception must not be null, and the nested_ptr check keeps a null cause from being rethrown on
  // the next turn.
  std::vector<std::exception_ptr> chain{exception};
  for (;;) {
    try {
      std::rethrow_exception(chain.back());
    } catch (const std::nested_exception& nested) {
      if (!nested.nested_ptr()) return chain;
      chain.push_back(nested.nested_ptr());
    } catch (...) {
      return chain;
    }
  }
}

// Flattens recursively and keeps the order: an aggregate of A and another aggregate of B and C
// gives {A, B, C}. An exception that is no aggregate comes back alone, which ends the recursion.
std::vector<std::exception_ptr> InnerOfAggregate(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const platform::AggregateException& aggregate) {
    std::vector<std::exception_ptr> flat;
    for (const auto& inner : aggregate.InnerExceptions()) {
      const auto nested = InnerOfAggregate(inner);
      flat.insert(flat.end(), nested.begin(), nested.end());
    }
    return flat;
  } catch (...) {
    return {exception};
  }
}

bool IsAggregate(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const platform::AggregateException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// Drops the last "::" part of the log name and looks for the package whose namespace encloses the
// rest; the longest match wins. "kavrik::kit::graph::Loader" is looked up as "kavrik::kit::graph"
// and finds the graph package. A name without "::" has an empty namespace and finds none.
std::optional<EntryModifierPackageInfo::Package> EntryModifierPackageInfo::FindPackage(
    std::string_view logName) {
  const std::size_t last = logName.rfind("::");
  const std::string_view nameSpace =
      last == std::string_view::npos ? std::string_view() : logName.substr(0, last);
  const KnownPackage* best = nullptr;
  for (const auto& known : kKnownPackages) {
    // The "::" after the prefix is required so that "kavrik::core2" does not count as inside
    // "kavrik::core". The starts_with test must come first, as substr throws when the start lies
    // past the end.
    const bool inside =
        nameSpace == known.nameSpace || (nameSpace.starts_with(known.nameSpace) &&
                                         nameSpace.substr(known.nameSpace.size()).starts_with("::"));
    if (inside && (best == nullptr || known.nameSpace.size() > best->nameSpace.size())) best = &known;
  }
  if (best == nullptr) return std::nullopt;
  return Package{std::string(best->name), std::string(best->version)};
}

// Adds the package fields when the entry's logName is a string inside a known package; otherwise
// the entry stays unchanged.
void EntryModifierPackageInfo::Modify(core::JsonObject& entry) {
  const auto* logName = entry.Find("logName") ? entry.Find("logName")->GetIf<std::string>() : nullptr;
  if (logName == nullptr) return;
  std::optional<Package> package;
  {
    std::lock_guard guard(lock_);
    auto found = cache_.find(*logName);
    // Names without a package are cached too, as nullopt, so their search is not repeated. The
    // result is copied out, so the entry is changed after the lock is released.
    if (found == cache_.end()) found = cache_.emplace(*logName, FindPackage(*logName)).first;
    package = found->second;
  }
  if (!package) return;
  entry.Set("PackageName", package->name);
  entry.Set("PackageVersion", package->version);
}

LogServiceAppender::LogServiceAppender(std::shared_ptr<core::logging::LogSampler> logSampler,
                                       std::shared_ptr<ILogService> logService, Modifiers modifiers)
    : LogServiceAppender(std::move(logSampler), std::move(logService), core::DeviceInfo::Instance(),
                         std::move(modifiers)) {}

LogServiceAppender::LogServiceAppender(
    std::shared_ptr<core::logging::LogSampler> logSampler, std::shared_ptr<ILogService> logService,
    const std::shared_ptr<core::DeviceInfoBase>& deviceInfo, Modifiers modifiers,
    std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher) {
  // Without a service the state's logService stays null, and WriteMessage then returns at once.
  if (!core::Preconditions::NotNull(logService, "logService")) return;
  logSampler_ = std::move(logSampler);
  threadDispatcher_ = std::move(threadDispatcher);
  state_->logService = std::move(logService);
  state_->modifiers = std::move(modifiers);
  // Added last, so it sees the logName as the caller's modifiers left it.
  state_->modifiers.push_back(std::make_shared<EntryModifierPackageInfo>());
  // Read once here; later changes on the device do not reach entries sent by this appender.
  if (deviceInfo) state_->deviceInfoBatchModifiers = DeviceFields(*deviceInfo);
}

std::string_view LogServiceAppender::LogLevelToString(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return "trace";
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enum, which is reported as an error rather than lost.
  return "error";
}

// A text the device does not know is sent as an empty string, whereas an unknown system version
// leaves its field out.
core::JsonObject LogServiceAppender::DeviceFields(core::DeviceInfoBase& device) {
  core::JsonObject fields;
  const auto text = [](const core::DeviceText& value) { return core::JsonValue(value.value_or("")); };
  fields.Set("DeviceOS", text(device.OperatingSystem()));
  if (const auto version = device.OperatingSystemVersion())
    fields.Set("DeviceOSVersion", version->ToString());
  fields.Set("DeviceId", text(device.DeviceUniqueIdentifier()));
  fields.Set("DeviceCarrier", text(device.CarrierName()));
  fields.Set("DeviceLocale", text(device.LocaleCode()));
  fields.Set("DeviceTimeZone", text(device.TimeZone()));
  fields.Set("DeviceFormFactor", core::EnumName(device.FormFactor()));
  fields.Set("DeviceManufacturer", text(device.Manufacturer()));
  fields.Set("DeviceModel", text(device.DeviceModel()));
  fields.Set("DeviceClientId", core::EnumName(device.ClientId()));
  fields.Set("DevicePlatform", core::EnumName(device.Platform()));
  // The headless engine reports no version, so its field is left out.
  return fields;
}

void LogServiceAppender::WriteMessage(LogLevel level, std::string_view name, std::string_view message,
                                      const std::exception_ptr& exception, std::string_view stackTrace,
                                      core::DateTime timeOccurred) {
  if (!state_->logService) return;
  // Sampling is decided per player, on the calling thread, before any text is copied.
  if (logSampler_ && !logSampler_->IsSampled(core::logging::Config::PlayerId())) return;
  std::optional<std::string> stack;
  if (!stackTrace.empty()) stack = std::string(stackTrace);
  // The views may be gone when the dispatcher runs this, so the closure owns copies of the text.
  // It captures the state instead of the appender, which is why WriteMessageInternal needs no
  // instance.
  auto write = [state = state_, level, name = std::string(name), message = std::string(message), exception,
                stack, timeOccurred] {
    WriteMessageInternal(*state, level, name, message, exception, stack, timeOccurred);
  };
  if (threadDispatcher_) {
    threadDispatcher_->Invoke(std::move(write));
  } else {
    write();
  }
}

void LogServiceAppender::WriteMessageInternal(const State& state, LogLevel level, const std::string& name,
                                              const std::string& message, const std::exception_ptr& exception,
                                              const std::optional<std::string>& stackTrace,
                                              core::DateTime time) {
  // An aggregate becomes one entry per inner exception, all with the same message and time: three
  // failed tasks give three entries.
  if (exception && IsAggregate(exception)) {
    for (const auto& inner : InnerOfAggregate(exception))
      Send(state, level, name, message, inner, std::nullopt, time);
    return;
  }
  // With an exception its own trace is sent, not the caller's.
  Send(state, level, name, message, exception, exception ? std::nullopt : stackTrace, time);
}

void LogServiceAppender::Send(const State& state, LogLevel level, const std::string& name,
                              const std::string& message, const std::exception_ptr& exception,
                              const std::optional<std::string>& stackTrace, core::DateTime time) {
  // Messages about the service's own requests or dropped entries would create new entries about
  // themselves, so they stop here, as do those logged under the appender's namespace. The match is
  // on text anywhere in the message, so other messages containing it are skipped too. Disposal is
  // checked here because a dispatched write can run after it.
  if (state.logService->IsDisposed() || message.find("log/v1") != std::string::npos ||
      message.find("Dropping log messages") != std::string::npos ||
      name.find(LogServiceAppenderNameSpace) != std::string::npos) {
    return;
  }
  core::JsonObject entry;
  entry.Set("logName", name);
  entry.Set("logLevel", LogLevelToString(level));
  entry.Set("message", core::logging::SecretMasker::Mask(message));
  // Written with an offset of zero minutes, so the device's time zone does not shift it.
  entry.Set("occurredAtTime",
            core::FormatDateTime(core::LocalDateTime{time, std::chrono::minutes(0)}, "yyyy-MM-dd HH:mm:sszzz")
                .value_or(""));
  if (exception) {
    const auto chain = Chain(exception);
    std::string types;
    // Type names are joined from the outermost in, such as "LoadError-IoError", while the message
    // and trace below come from the innermost cause.
    for (const auto& link : chain)
      types += (types.empty() ? "" : "-") + core::DescribeException(link).typeName;
    const core::ExceptionDetails innermost = core::DescribeException(chain.back());
    entry.Set("exceptionType", types);
    entry.Set("exceptionMessage", core::logging::SecretMasker::Mask(innermost.message));
    // Masking comes before cutting, since a cut could split a secret and leave a piece the masker
    // no longer recognises. An empty trace is sent as the text "null".
    entry.Set("stackTrace", innermost.stackTrace.empty()
                                ? std::string("null")
                                : Cut(core::logging::SecretMasker::Mask(innermost.stackTrace)));
  } else if (stackTrace) {
    entry.Set("stackTrace", Cut(core::logging::SecretMasker::Mask(*stackTrace)));
  }
  // Run after the standard fields are set, so a modifier can read or replace them.
  for (const auto& modifier : state.modifiers) {
    if (modifier) modifier->Modify(entry);
  }
  try {
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)state.logService
        ->Log({LogEntry(std::string(LogLevelToString(level)), std::move(entry))},
              state.deviceInfoBatchModifiers)
        .ContinueWith([](const platform::Task<LogBatchResult>& done) {
          // Marks the failure as seen, so that it is not reported as an unobserved task exception.
          if (done.IsFaulted()) done.MarkExceptionObserved();
          // The result is touched only after success; this call keeps an error result that nobody
          // checks from being reported.
          if (done.IsCompletedSuccessfully()) done.Result().PreventUncheckedError();
        });
  } catch (const std::exception&) {
    // The service's failures are not the logging caller's: nothing may reach it.
  }
}

}  // namespace kavrik::kit::remotelog
