// The remote log service as the analytics see it: load times, frame-time statistics, crashes and
// telemetry statistics leave through a LogServiceBase when the settings carry one, instead of
// through the track service.
//
// The builders are plain records the caller fills (the shared state fills the common fields) and
// may reuse between calls. LogServiceBase's events announce each call of the remote log service
// behind the facade as it starts; the telemetry listens there to measure those calls. Adding and
// removing listeners is safe from any thread; everything else runs on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/device/device_enums.h"
#include "kit/remotelog/log_service.h"

namespace kavrik::kit::analytics {

struct LogBuilderBase {
  std::string Category;
  std::string GamePhase;
  std::string AppVersion;
  double MemoryUsageMB = 0.0;
  std::string SessionId;
  std::optional<std::string> DeviceModel;
  std::optional<core::ClientId> ClientId;
  std::optional<double> DeviceMemoryMB;
  std::optional<std::string> CarrierName;
};

struct LogPerformanceBuilder : LogBuilderBase {
  double FrameTime = 0.0;
  std::int32_t NumberOfSamples = 0;
};

struct LogLoadTimeBuilder : LogBuilderBase {
  double LoadTime = 0.0;
};

struct LogCrashBuilder : LogBuilderBase {
  std::string CrashInfo;
  double SessionDuration = 0.0;
};

class LogServiceBase {
 public:
  using BeginLogEvent = remotelog::LogServiceBase::BeginLogEvent;
  using BeginLogBatchEvent = remotelog::LogServiceBase::BeginLogBatchEvent;

  virtual ~LogServiceBase() = default;

  // Stops announcing the remote service's calls through this facade.
  virtual void ClearTelemetryEvents() {}
  virtual void LogPerformance(const LogPerformanceBuilder& builder) = 0;
  virtual void LogLoadTime(const LogLoadTimeBuilder& builder) = 0;
  virtual void LogCrash(const LogCrashBuilder& builder) = 0;
  // Between the two, metrics are held and leave together at the end.
  virtual void StartBatch() = 0;
  virtual void EndBatch() = 0;

  BeginLogEvent& BeginLog() { return beginLog_; }
  BeginLogBatchEvent& BeginLogBatch() { return beginLogBatch_; }

  // Calls the listeners with the given sender and arguments; nothing without listeners.
  void RaiseBeginLog(const remotelog::ILogService& sender,
                     const remotelog::LogEventArgs<core::Result<>>& arguments) const {
    if (beginLog_.HasHandlers()) beginLog_.Raise(sender, arguments);
  }
  void RaiseBeginLogBatch(const remotelog::ILogService& sender,
                          const remotelog::LogEventArgs<remotelog::LogBatchResult>& arguments) const {
    if (beginLogBatch_.HasHandlers()) beginLogBatch_.Raise(sender, arguments);
  }

 private:
  BeginLogEvent beginLog_;
  BeginLogBatchEvent beginLogBatch_;
};

}  // namespace kavrik::kit::analytics
