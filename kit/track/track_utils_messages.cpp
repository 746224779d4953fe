// The writers of the message family of the track utilities: messages, clicks and send keys.
#include "kit/track/track_service_constants.h"
#include "kit/track/track_utils.h"
#include "kit/track/track_utils_support.h"

namespace kavrik::kit::track {

using core::JsonFragment;
using core::Preconditions;
using K = TrackServiceConstants;
using namespace track_utils_support;

bool TrackUtils::WriteMessage(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogMessage)) {
  if (!CheckSameLengths(toVidList, targetPlayerIds,
                        "Length of toVidList and targetPlayerIds arrays should be the same")) {
    return false;
  }
  PutText(request, K::Channel, channel);
  WriteClientDeviceTs(request, overrideFromTime);
  PutIfSet(request, K::SendKey, sendKey);
  const OptString* keys[] = {&overrideKey1, &overrideKey2, &overrideKey3, &overrideKey4, &overrideKey5};
  for (std::size_t i = 0; i < 5; ++i) PutIfSet(request, K::OverrideKeyNames()[i], *keys[i]);
  PutIfSet(request, K::OverrideExternalSendId, overrideExternalSendId);
  PutIfSet(request, K::OverrideToClientId, overrideToClientId);
  PutIfSet(request, K::OverrideToGameId, overrideToGameId);
  PutIfSet(request, K::OverrideToSnid, overrideToSnid);
  PutIfSet(request, K::Status, status);
  PutIfSet(request, K::FromPlayerId, fromPlayerId);
  PutIfSet(request, K::TargetPlayerIds, targetPlayerIds);
  PutIfSet(request, K::ToVIDList, toVidList);
  WriteOverrideTaxonomy(request, overrideTaxonomy);
  return true;
}

bool TrackUtils::WriteMessageClickSendKey(JsonFragment& request,
                                          TRACK_PARAMS(TRACK_FIELDS_LogMessageClickSendKey)) {
  if (!NotEmpty(sendKey, "!string.IsNullOrEmpty(sendKey)")) return false;
  PutText(request, K::SendKey, sendKey);
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::ClickType1, clickType1);
  PutIfSet(request, K::ClickType2, clickType2);
  PutIfSet(request, K::ClickType3, clickType3);
  PutIfSet(request, K::SendPrimarySn, sendPrimarySnid);
  PutIfSet(request, K::SendPrimaryVid, sendPrimaryVid);
  return true;
}

bool TrackUtils::WriteMessageClick(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogMessageClick)) {
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::SendKey, sendKey);
  PutIfSet(request, K::OverrideChannel, overrideChannel);
  const OptString* keys[] = {&overrideKey1, &overrideKey2, &overrideKey3, &overrideKey4, &overrideKey5};
  for (std::size_t i = 0; i < 5; ++i) PutIfSet(request, K::OverrideKeyNames()[i], *keys[i]);
  PutIfSet(request, K::ClickType1, clickType1);
  PutIfSet(request, K::ClickType2, clickType2);
  PutIfSet(request, K::ClickType3, clickType3);
  PutIfSet(request, K::OverrideExternalSendId, overrideExternalSendId);
  PutIfSet(request, K::OverrideFromSnid, overrideFromSnid);
  PutIfSet(request, K::OverrideFromVid, overrideFromVid);
  PutIfSet(request, K::SendPrimarySn, sendPrimarySnid);
  PutIfSet(request, K::SendPrimaryVid, sendPrimaryVid);
  PutIfSet(request, K::TargetPlayerId, targetPlayerId);
  PutIfSet(request, K::SendPlayerId, sendPlayerId);
  WriteOverrideTaxonomy(request, overrideTaxonomy);
  return true;
}

bool TrackUtils::WriteMessageSendKey(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogMessageSendKey)) {
  if (!NotEmpty(sendKey, "NotNullOrEmpty(sendKey)") ||
      !CheckSameLengths(toVidList, toPidList, "Length of Pid and Vid arrays should be the same")) {
    return false;
  }
  PutText(request, K::SendKey, sendKey);
  PutText(request, K::Status, status);
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::ToVIDList, toVidList);
  PutIfSet(request, K::TargetPlayerIds, toPidList);
  return true;
}

bool TrackUtils::WriteBuildSendKey(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_BuildSendKey)) {
  PutText(request, K::Channel, channel);
  WriteTaxonomy(request, taxonomy);
  PutIfSet(request, K::ExternalSendId, externalSendId);
  PutIfSet(request, K::FromClientId, fromClientId);
  PutIfSet(request, K::ToClientId, toClientId);
  PutIfSet(request, K::ToGameId, toGameId);
  PutIfSet(request, K::ToSnid, toSnid);
  PutIfSet(request, K::ToVid, toVid);
  PutIfSet(request, K::FromPlayerId, fromPlayerId);
  PutIfSet(request, K::TargetPlayerId, targetPlayerId);
  PutIfSet(request, K::SendPlayerId, sendPlayerId);
  return true;
}

bool TrackUtils::WriteRebuildSendKey(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_RebuildSendKey)) {
  if (!NotEmpty(sendKeyOld, "!string.IsNullOrEmpty(sendKeyOld)")) return false;
  PutText(request, K::OverrideSendKey, sendKeyOld);
  WriteOverrideTaxonomy(request, overrideTaxonomy);
  PutIfSet(request, K::OverrideChannel, overrideChannel);
  PutIfSet(request, K::OverrideExternalSendId, overrideExternalSendId);
  PutIfSet(request, K::SetNewSendTime, setNewSendTime);
  const OptString* keys[] = {&overrideKey1, &overrideKey2, &overrideKey3, &overrideKey4, &overrideKey5};
  for (std::size_t i = 0; i < 5; ++i) PutIfSet(request, K::OverrideKeyNames()[i], *keys[i]);
  PutIfSet(request, K::OverrideFromClientId, overrideFromClientId);
  PutIfSet(request, K::OverrideToClientId, overrideToClientId);
  PutIfSet(request, K::OverrideToGameId, overrideToGameId);
  PutIfSet(request, K::OverrideToSnid, overrideToSnid);
  PutIfSet(request, K::OverrideToVid, overrideToVid);
  PutIfSet(request, K::OverrideFromPlayerId, overrideFromPlayerId);
  PutIfSet(request, K::OverrideTargetPlayerId, overrideTargetPlayerId);
  PutIfSet(request, K::OverrideSendPlayerId, overrideSendPlayerId);
  return true;
}

}  // namespace kavrik::kit::track
