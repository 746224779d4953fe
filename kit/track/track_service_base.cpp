#include "kit/track/track_service_base.h"

#include "kit/track/track_utils.h"

namespace kavrik::kit::track {

TrackServiceBase::ResultTask TrackServiceBase::LogWindowsAdTracking() {
  return ResultTask::FromResult(core::Result<>::Success());
}

#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_BASE_DEFINE(TrackServiceBase::ResultTask, TrackServiceBase, Name, Form, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION

TrackServiceBase::SendKeyTask TrackServiceBase::BuildSendKey(const OptString& channel,
                                                             const TaxonomyPtr& taxonomy,
                                                             OptInt externalSendId, OptClientId fromClientId,
                                                             OptClientId toClientId, OptInt toGameId,
                                                             OptSnid toSnid, const OptVid& toVid) {
  return BuildSendKey(channel, taxonomy, externalSendId, fromClientId, toClientId, toGameId, toSnid, toVid,
                      std::nullopt, std::nullopt, std::nullopt);
}

TrackServiceBase::SendKeyTask TrackServiceBase::RebuildSendKey(
    const OptString& sendKeyOld, const OptString& overrideChannel, const TaxonomyPtr& overrideTaxonomy,
    OptInt overrideExternalSendId, const OptString& overrideKey1, const OptString& overrideKey2,
    const OptString& overrideKey3, const OptString& overrideKey4, const OptString& overrideKey5,
    OptBool setNewSendTime, OptClientId overrideFromClientId, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptVid& overrideToVid) {
  return RebuildSendKey(sendKeyOld, overrideChannel, overrideTaxonomy, overrideExternalSendId, overrideKey1,
                        overrideKey2, overrideKey3, overrideKey4, overrideKey5, setNewSendTime,
                        overrideFromClientId, overrideToClientId, overrideToGameId, overrideToSnid,
                        overrideToVid, std::nullopt, std::nullopt, std::nullopt);
}

}  // namespace kavrik::kit::track
