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
// the row's Named fields in its bad-call line.
#define TRACK_OPERATION(Name, Factory, Writer, TraceArgs, Json, Path, JsonTrace, Made, Base, Fields) \
  BatchedTrackService::ResultTask BatchedTrackService::Name(TRACK_PARAMS(Fields)) {            \
    return SingleCall(                                                                         \
        #Name, [&] { Log::Trace TraceArgs; },                                                  \
        [&](TrackCallFactoryBase& factory) { return factory.Factory(TRACK_ARGS(Fields)); },    \
        [&] { return BadArgs({TRACK_BAD_ARGS(Fields)}); });                                    \
  }
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION

BatchedTrackService::ResultTask BatchedTrackService::LogVisit(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                              const OptString& channel, const OptVid& fromVid,
                                                              OptSnid fromSnid, OptTime fromTs,
                                                              OptInt externalSendId, OptTime clientDeviceTs) {
  return LogVisit(isActive, taxonomy, channel, fromVid, fromSnid, fromTs, externalSendId, clientDeviceTs,
                  std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogInstall(const OptString& channel,
                                                                const OptString& sendKey,
                                                                const TaxonomyPtr& taxonomy,
                                                                OptInt externalSendId) {
  return LogInstall(channel, sendKey, taxonomy, externalSendId, std::nullopt, std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogPreInstall(const TaxonomyPtr& taxonomy,
                                                                   OptTime clientDeviceTs) {
  return LogPreInstall(taxonomy, clientDeviceTs, std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogSocial(
    const OptString& action, const VidList& targetVidList, const TaxonomyPtr& taxonomy,
    const OptString& actionObject, OptInt amount, const OptString& attribute1, OptBool sampleByUser,
    OptDouble sampleRate, OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
    OptTime clientDeviceTs) {
  return LogSocial(action, targetVidList, taxonomy, actionObject, amount, attribute1, sampleByUser,
                   sampleRate, targetClientId, targetGameId, targetSnid, clientDeviceTs, std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogMessage(
    const VidList& toVidList, const OptString& channel, const OptString& sendKey,
    const OptString& overrideKey1, const OptString& overrideKey2, const OptString& overrideKey3,
    const OptString& overrideKey4, const OptString& overrideKey5, OptTime overrideFromTime,
    OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status) {
  return LogMessage(toVidList, channel, sendKey, overrideKey1, overrideKey2, overrideKey3, overrideKey4,
                    overrideKey5, overrideFromTime, overrideExternalSendId, overrideTaxonomy,
                    overrideToClientId, overrideToGameId, overrideToSnid, status, std::nullopt, std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogMessage(
    const VidList& toVidList, const OptString& channel, const OptString& sendKey,
    const OptString& overrideKey1, const OptString& overrideKey2, const OptString& overrideKey3,
    const OptString& overrideKey4, const OptString& overrideKey5, OptTime overrideFromTime,
    OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status, const OptPid& fromPlayerId,
    const PidList& targetPlayerIds) {
  return MessageCall(
      "LogMessage", [&] { Log::Trace("LogMessage called."); }, fromPlayerId,
      [=](TrackCallFactoryBase& factory, const OptPid& fromPlayerId_) {
        return factory.CreateMessageTrack(
            toVidList, channel, sendKey, overrideKey1, overrideKey2, overrideKey3, overrideKey4, overrideKey5,
            overrideFromTime, overrideExternalSendId, overrideTaxonomy, overrideToClientId, overrideToGameId,
            overrideToSnid, status, fromPlayerId_, targetPlayerIds);
      },
      [=](const OptPid& fromPlayerId_) {
        return BadArgs(
            {BadArg("toVidList", toVidList), BadArg("channel", channel), BadArg("sendKey", sendKey),
             BadArg("overrideKey1", overrideKey1), BadArg("overrideKey2", overrideKey2),
             BadArg("overrideKey3", overrideKey3), BadArg("overrideKey4", overrideKey4),
             BadArg("overrideKey5", overrideKey5), BadArg("overrideFromTime", overrideFromTime),
             BadArg("overrideExternalSendId", overrideExternalSendId),
             BadArg("overrideTaxonomy", overrideTaxonomy), BadArg("overrideToClientId", overrideToClientId),
             BadArg("overrideToGameId", overrideToGameId), BadArg("overrideToSnid", overrideToSnid),
             BadArg("status", status), BadArg("fromPlayerId", fromPlayerId_),
             BadArg("targetPlayerIds", targetPlayerIds)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogMessageClick(
    const OptString& sendKey, const OptString& overrideChannel, const OptString& overrideKey1,
    const OptString& overrideKey2, const OptString& overrideKey3, const OptString& overrideKey4,
    const OptString& overrideKey5, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
    OptSnid overrideFromSnid, const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
    const OptVid& sendPrimaryVid, OptTime clientDeviceTs) {
  return LogMessageClick(sendKey, overrideChannel, overrideKey1, overrideKey2, overrideKey3, overrideKey4,
                         overrideKey5, clickType1, clickType2, clickType3, overrideTaxonomy,
                         overrideExternalSendId, overrideFromSnid, overrideFromVid, sendPrimarySnid,
                         sendPrimaryVid, clientDeviceTs, std::nullopt, std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogMessageClick(
    const OptString& sendKey, const OptString& overrideChannel, const OptString& overrideKey1,
    const OptString& overrideKey2, const OptString& overrideKey3, const OptString& overrideKey4,
    const OptString& overrideKey5, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
    OptSnid overrideFromSnid, const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
    const OptVid& sendPrimaryVid, OptTime clientDeviceTs, const OptPid& targetPlayerId,
    const OptPid& sendPlayerId) {
  return MessageCall(
      "LogMessageClick", [&] { Log::Trace("LogMessageClick called."); }, targetPlayerId,
      [=](TrackCallFactoryBase& factory, const OptPid& targetPlayerId_) {
        return factory.CreateMessageClickTrack(
            sendKey, overrideChannel, overrideKey1, overrideKey2, overrideKey3, overrideKey4, overrideKey5,
            clickType1, clickType2, clickType3, overrideTaxonomy, overrideExternalSendId, overrideFromSnid,
            overrideFromVid, sendPrimarySnid, sendPrimaryVid, clientDeviceTs, targetPlayerId_, sendPlayerId);
      },
      [=](const OptPid& targetPlayerId_) {
        return BadArgs({BadArg("sendKey", sendKey), BadArg("overrideChannel", overrideChannel),
                        BadArg("overrideKey1", overrideKey1), BadArg("overrideKey2", overrideKey2),
                        BadArg("overrideKey3", overrideKey3), BadArg("overrideKey4", overrideKey4),
                        BadArg("overrideKey5", overrideKey5), BadArg("clickType1", clickType1),
                        BadArg("clickType2", clickType2), BadArg("clickType3", clickType3),
                        BadArg("overrideTaxonomy", overrideTaxonomy),
                        BadArg("overrideExternalSendId", overrideExternalSendId),
                        BadArg("overrideFromSnid", overrideFromSnid),
                        BadArg("overrideFromVid", overrideFromVid),
                        BadArg("sendPrimarySnid", sendPrimarySnid), BadArg("sendPrimaryVid", sendPrimaryVid),
                        BadArg("clientDeviceTs", clientDeviceTs), BadArg("targetPlayerId", targetPlayerId_),
                        BadArg("sendPlayerId", sendPlayerId)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogMessageSendKey(const OptString& sendKey,
                                                                       const OptString& status,
                                                                       const VidList& toVidList,
                                                                       OptTime clientDeviceTs) {
  return LogMessageSendKey(sendKey, status, toVidList, clientDeviceTs, std::nullopt);
}

}  // namespace kavrik::kit::track
