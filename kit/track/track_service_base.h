// TrackServiceBase: the abstract track service every logger and consumer of the tracking kit
// talks to. TrackServiceJson sends each operation at once; the batched service turns operations
// into queued calls and events and sends them in batches.
//
// No operation throws to its caller: rejected input and failures come back as failed results in
// already completed tasks. Log operations may be called from any thread. The rows with a body
// here are defaults; each drops only the arguments its comment names, so an implementation that
// needs those arguments overrides the default too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result/result.h"
#include "kit/track/track_call.h"
#include "kit/track/track_call_factory.h"
#include "kit/track/track_event.h"
#include "kit/track/track_results.h"
#include "kit/track/track_types.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::track {

// The operations of TrackServiceBase beside the table's that every implementation gives, as
// X(Result, Name, (parameters)). AppLoadId is the cold app load id, drawn once per process start,
// CurrentAppLoadId the one current for the service; CurrentVid and CurrentPlayerId are the
// session's Vid and player id in decimal, absent without a session.
#define TRACK_SERVICE_OPERATIONS(X)                                                   \
  X(SendKeyTask, BuildSendKey, (TRACK_PARAMS(TRACK_FIELDS_BuildSendKey)))             \
  X(SendKeyTask, RebuildSendKey, (TRACK_PARAMS(TRACK_FIELDS_RebuildSendKey)))         \
  X(ResultTask, LogConversionValue, (std::int32_t value))                             \
  X(ResultTask, LogIosAppTrackingTransparencyConsent,                                 \
    (const OptString& attAuthStatus, const OptString& attSurface))                    \
  X(ResultTask, LogIosAppTrackingTransparencyConsent, (const OptString& attSurface))  \
  X(ResultTask, LogIosAdNetworkAttributionRegistration, ())                           \
  X(AnalyticsFlowTask, GetAnalyticsFlow, (const OptString& appId))                    \
  X(AnalyticsFlowTask, GetSandboxAndAnalyticsFlow, (const OptString& appId))          \
  X(MultiTask, LogMulti, (const CallList& trackCalls))                                \
  X(BatchTask, LogBatch, (const CallList& trackCalls))                                \
  X(EventTask, LogEvent, (const TrackEventPtr& trackEvent))                           \
  X(EventsTask, LogEvents, (const EventList& trackEvents))                            \
  X(MultiTask, LogMultiCount, (const CallList& trackCalls))                           \
  X(std::shared_ptr<TrackCallFactoryBase>, GetTrackCallFactory, ())                   \
  X(OptLong, AppLoadId, ())                                                           \
  X(OptLong, CurrentAppLoadId, ())                                                    \
  X(OptString, CurrentVid, ())                                                        \
  X(OptString, CurrentPlayerId, ())                                                   \
  X(OptLong, InitializeAppLoadId, ())                                                 \
  X(OptLong, InitializeAppLoadId, (const OptString& action, bool analyticsTriggered)) \
  X(OptLong, RefreshAppLoadId, ())                                                    \
  X(OptLong, RefreshAppLoadId, (const OptString& action, bool analyticsTriggered))
#define TRACK_SERVICE_PURE(Result, Name, Params) virtual Result Name Params = 0;
#define TRACK_SERVICE_OVERRIDE(Result, Name, Params) Result Name Params override;

class TrackServiceBase {
 public:
  using ResultTask = platform::Task<core::Result<>>;
  using SendKeyTask = platform::Task<SendKeyResult>;
  using AnalyticsFlowTask = platform::Task<AnalyticsFlowResult>;
  using MultiTask = platform::Task<TrackMultiResult>;
  using BatchTask = platform::Task<LogBatchOutcome>;
  using EventTask = platform::Task<core::Result<TrackEventError>>;
  using EventsTask = platform::Task<LogEventsOutcome>;
  using CallList = std::optional<std::vector<TrackCallPtr>>;
  using EventList = std::optional<std::vector<TrackEventPtr>>;

  virtual ~TrackServiceBase() = default;

  // Asks the implementation to send what it holds.
  virtual void SendImmediately() = 0;
  // The operations of the table (track_operations.inc) in every form it gives them; a wider form
  // has a body here that drops the arguments its narrower form lacks, a double form one that
  // truncates every amount to a 32-bit integer (toward zero) and calls the integer form.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_BASE_DECLARE(ResultTask, Name, Form, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION
  // The narrower send-key forms pass the player ids on as absent.
  virtual SendKeyTask BuildSendKey(TRACK_NARROW_PARAMS(TRACK_FIELDS_BuildSendKey));
  virtual SendKeyTask RebuildSendKey(TRACK_NARROW_PARAMS(TRACK_FIELDS_RebuildSendKey));
  // The rest of the interface.
  TRACK_SERVICE_OPERATIONS(TRACK_SERVICE_PURE)
  // An already completed success.
  virtual ResultTask LogWindowsAdTracking();

  // Set by an implementation whose identity scheme is the Draft4 one.
  bool IsThisDraft4Strategy() const { return isThisDraft4Strategy_; }

 protected:
  TrackServiceBase() = default;

  bool isThisDraft4Strategy_ = false;
};

}  // namespace kavrik::kit::track
