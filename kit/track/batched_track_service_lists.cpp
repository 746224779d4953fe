// The list operations of the batched track service: each entry of the list is added as a
// single one would be, and the answer lists the verdicts in order.
#include <exception>

#include "core/logging/log.h"
#include "kit/track/batched_track_service.h"

namespace kavrik::kit::track {

namespace {

using Log = core::Log<BatchedTrackService>;

}  // namespace

BatchedTrackService::MultiTask BatchedTrackService::LogMulti(const CallList& trackCalls) {
  if (disposed_) {
    return MultiTask::FromResult(
        TrackMultiResult(CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposed), false));
  }
  if (!trackCalls) {
    return MultiTask::FromResult(
        TrackMultiResult(CauseInfo(TrackCallDroppedCause::PreconditionFailed, kPreconditionFailed), false));
  }
  try {
    std::vector<bool> results;
    results.reserve(trackCalls->size());
    for (const TrackCallPtr& call : *trackCalls) {
      const bool valid = call && call->IsValid();
      if (valid) AddTrackCall(call, true);
      results.push_back(valid);
    }
    Log::Trace("LogMulti called with {0} calls.", trackCalls->size());
    return MultiTask::FromResult(TrackMultiResult(std::move(results)));
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return MultiTask::FromResult(
        TrackMultiResult(MessageInfo(ExceptionDescriptionText, std::current_exception()), false));
  }
}

BatchedTrackService::MultiTask BatchedTrackService::LogMultiCount(const CallList& trackCalls) {
  return LogMulti(trackCalls);
}

BatchedTrackService::BatchTask BatchedTrackService::LogBatch(const CallList& trackCalls) {
  const auto failed = [](std::string_view message, Info inner, std::exception_ptr e = nullptr) {
    return BatchTask::FromResult(
        LogBatchOutcome::Error(LogBatchError(false), std::string(message), std::move(inner), std::move(e)));
  };
  if (disposed_) {
    return failed(kServiceDisposedShort,
                  CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposedShort));
  }
  if (!trackCalls) {
    return failed(kPreconditionFailed,
                  CauseInfo(TrackCallDroppedCause::PreconditionFailed, kPreconditionFailed));
  }
  try {
    std::vector<core::Result<LogBatchCallError>> results;
    results.reserve(trackCalls->size());
    for (const TrackCallPtr& call : *trackCalls) {
      if (call && call->IsValid()) {
        AddTrackCall(call, true);
        results.push_back(core::Result<LogBatchCallError>::Success());
      } else {
        results.push_back(core::Result<LogBatchCallError>::Error(LogBatchCallError::Unknown));
      }
    }
    Log::Trace("LogBatch called with {0} calls.", trackCalls->size());
    return BatchTask::FromResult(LogBatchOutcome::Success(LogBatchResult::Success(std::move(results))));
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return failed(ExceptionDescriptionText, nullptr, std::current_exception());
  }
}

BatchedTrackService::EventTask BatchedTrackService::LogEvent(const TrackEventPtr& trackEvent) {
  if (disposed_) {
    return EventTask::FromResult(core::Result<TrackEventError>::Error(
        TrackEventError::UnknownTrackEventError(), std::string(kServiceDisposedShort),
        CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposedShort)));
  }
  try {
    Log::Trace("LogEvent called with eventName: {0}, eventVersion: {1}",
               trackEvent ? trackEvent->EventName() : std::string(),
               trackEvent ? trackEvent->EventVersion() : std::string());
    AddTrackEvent(trackEvent, true);
    return EventTask::FromResult(core::Result<TrackEventError>::Success());
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return EventTask::FromResult(core::Result<TrackEventError>::Error(
        TrackEventError::UnknownTrackEventError(), std::string(ExceptionDescriptionText), nullptr,
        std::current_exception()));
  }
}

BatchedTrackService::EventsTask BatchedTrackService::LogEvents(const EventList& trackEvents) {
  const auto failed = [](std::string_view message, Info inner, std::exception_ptr e = nullptr) {
    return EventsTask::FromResult(
        LogEventsOutcome::Error(LogEventsError(false), std::string(message), std::move(inner), std::move(e)));
  };
  if (disposed_) {
    return failed(kServiceDisposedShort,
                  CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposedShort));
  }
  if (!trackEvents) {
    return failed(kPreconditionFailed,
                  CauseInfo(TrackCallDroppedCause::PreconditionFailed, kPreconditionFailed));
  }
  try {
    std::vector<core::Result<TrackEventError>> results;
    results.reserve(trackEvents->size());
    for (const TrackEventPtr& entry : *trackEvents) {
      AddTrackEvent(entry, true);
      results.push_back(core::Result<TrackEventError>::Success());
    }
    Log::Trace("LogEvents called with {0} calls.", trackEvents->size());
    return EventsTask::FromResult(LogEventsOutcome::Success(LogEventsResult::Success(std::move(results))));
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return failed(ExceptionDescriptionText, nullptr, std::current_exception());
  }
}

}  // namespace kavrik::kit::track
