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

template <typename Result, typename Error, typename Entry, typename Add>
platform::Task<core::Result<Result, Error>> BatchedTrackService::AddAll(
    const std::optional<std::vector<Entry>>& entries, std::string_view trace, const Add& add) {
  using Outcome = core::Result<Result, Error>;
  const auto failed = [](std::string_view message, Info inner, std::exception_ptr e = nullptr) {
    return platform::Task<Outcome>::FromResult(
        Outcome::Error(Error(false), std::string(message), std::move(inner), std::move(e)));
  };
  if (disposed_) {
    return failed(kServiceDisposedShort,
                  CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposedShort));
  }
  if (!entries) {
    return failed(kPreconditionFailed,
                  CauseInfo(TrackCallDroppedCause::PreconditionFailed, kPreconditionFailed));
  }
  try {
    std::vector<decltype(add(entries->front()))> results;
    results.reserve(entries->size());
    for (const Entry& entry : *entries) results.push_back(add(entry));
    Log::Trace(trace, entries->size());
    return platform::Task<Outcome>::FromResult(Outcome::Success(Result::Success(std::move(results))));
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return failed(ExceptionDescriptionText, nullptr, std::current_exception());
  }
}

// Valid calls are queued; an invalid one is refused with Unknown and the others still go.
BatchedTrackService::BatchTask BatchedTrackService::LogBatch(const CallList& trackCalls) {
  return AddAll<LogBatchResult, LogBatchError>(
      trackCalls, "LogBatch called with {0} calls.", [this](const TrackCallPtr& call) {
        if (!call || !call->IsValid())
          return core::Result<LogBatchCallError>::Error(LogBatchCallError::Unknown);
        AddTrackCall(call, true);
        return core::Result<LogBatchCallError>::Success();
      });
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

// Every event is queued here; the queue itself refuses what it cannot take.
BatchedTrackService::EventsTask BatchedTrackService::LogEvents(const EventList& trackEvents) {
  return AddAll<LogEventsResult, LogEventsError>(trackEvents, "LogEvents called with {0} calls.",
                                                 [this](const TrackEventPtr& entry) {
                                                   AddTrackEvent(entry, true);
                                                   return core::Result<TrackEventError>::Success();
                                                 });
}

}  // namespace kavrik::kit::track
