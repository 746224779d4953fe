// The Log* operations of the batched track service: each builds its call with the raw service's
// factory and adds it (see SingleCall); the forms without player ids pass them on as absent.
#include "kit/track/batched_track_service.h"

#include "core/logging/log.h"

namespace kavrik::kit::track {

using Log = core::Log<BatchedTrackService>;

template <typename Trace, typename Make, typename Bad>
BatchedTrackService::ResultTask BatchedTrackService::SingleCall(std::string_view operation,
                                                                const Trace& trace, const Make& make,
                                                                const Bad& badArgs) {
  if (!CheckNotDisposed()) return ServiceDisposedTask();
  try {
    trace();
    const auto factory = trackService_->GetTrackCallFactory();
    const TrackCallPtr call = factory ? make(*factory) : nullptr;
    if (call && call->IsValid()) {
      AddTrackCall(call, true);
      return SuccessTask();
    }
    if (call) LogBadCall(operation, badArgs);
    return PreconditionFailedTask();
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return ExceptionTask(std::current_exception());
  }
}

// The operations of the table: each builds its call with the factory entry of its row and names
// the row's Named and Extra fields in its bad-call line; a narrower form passes the missing
// arguments on as absent.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, TraceArgs, Posted, Path, JsonTrace, Fields) \
  TRACK_FORWARD(BatchedTrackService::ResultTask, BatchedTrackService, Name, TRACK_QUEUED_FORM_##Form,    \
                Fields)                                                                                  \
  BatchedTrackService::ResultTask BatchedTrackService::Name(TRACK_PARAMS(Fields)) {                      \
    TRACK_KIND(TRACK_QUEUED_##Queued, Name, Factory, TraceArgs, Fields)                                  \
  }
#define TRACK_QUEUED_Call TRACK_QUEUE_CALL, ()
#define TRACK_QUEUED_Sender(field) TRACK_QUEUE_SENDER, (field)
#define TRACK_QUEUE_CALL(with, Name, Factory, TraceArgs, Fields)                          \
  return SingleCall(                                                                      \
      #Name, [&] { Log::Trace TraceArgs; },                                               \
      [&](TrackCallFactoryBase& factory) { return factory.Factory(TRACK_ARGS(Fields)); }, \
      [&] { return BadArgs({TRACK_BAD_ARGS(Fields)}); });
// The sender is settled once the client is ready: the lambdas' parameter is named as the field it
// stands for, so that the row's arguments carry it.
#define TRACK_QUEUE_SENDER(with, Name, Factory, TraceArgs, Fields)         \
  return MessageCall(                                                      \
      #Name, [&] { Log::Trace TraceArgs; }, TRACK_FIRST with,              \
      [=](TrackCallFactoryBase& factory, const OptPid& TRACK_FIRST with) { \
        return factory.Factory(TRACK_ARGS(Fields));                        \
      },                                                                   \
      [=](const OptPid& TRACK_FIRST with) { return BadArgs({TRACK_BAD_ARGS(Fields)}); });
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION

}  // namespace kavrik::kit::track
