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

TRACK_FORWARD_Wider(TrackServiceBase::SendKeyTask, TrackServiceBase, BuildSendKey, TRACK_FIELDS_BuildSendKey)
    TRACK_FORWARD_Wider(TrackServiceBase::SendKeyTask, TrackServiceBase, RebuildSendKey,
                        TRACK_FIELDS_RebuildSendKey)

}  // namespace kavrik::kit::track
