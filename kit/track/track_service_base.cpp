#include "kit/track/track_service_base.h"

#include "kit/track/track_utils.h"

namespace kavrik::kit::track {

std::int32_t TrackServiceBase::ToInt32Truncated(double value) { return TrackUtils::ToInt32Truncated(value); }

OptInt TrackServiceBase::ToInt32Truncated(OptDouble value) { return TrackUtils::ToInt32Truncated(value); }

TrackServiceBase::ResultTask TrackServiceBase::LogWindowsAdTracking() {
  return ResultTask::FromResult(core::Result<>::Success());
}

TrackServiceBase::ResultTask TrackServiceBase::LogVisit(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                        const OptString& channel, const OptVid& fromVid,
                                                        OptSnid fromSnid, OptTime fromTs,
                                                        OptInt externalSendId, OptTime clientDeviceTs,
                                                        const OptPid& /*fromPlayerId*/) {
  return LogVisit(isActive, taxonomy, channel, fromVid, fromSnid, fromTs, externalSendId, clientDeviceTs);
}

TrackServiceBase::ResultTask TrackServiceBase::LogInstall(const OptString& channel, const OptString& sendKey,
                                                          const TaxonomyPtr& taxonomy, OptInt externalSendId,
                                                          OptTime /*overrideFromTime*/,
                                                          const OptPid& /*fromPlayerId*/) {
  return LogInstall(channel, sendKey, taxonomy, externalSendId);
}

TrackServiceBase::ResultTask TrackServiceBase::LogPreInstall(const TaxonomyPtr& taxonomy,
                                                             OptTime clientDeviceTs,
                                                             const OptPid& /*fromPlayerId*/) {
  return LogPreInstall(taxonomy, clientDeviceTs);
}

TrackServiceBase::ResultTask TrackServiceBase::LogSocial(
    const OptString& action, const VidList& targetVidList, const TaxonomyPtr& taxonomy,
    const OptString& actionObject, OptInt amount, const OptString& attribute1, OptBool sampleByUser,
    OptDouble sampleRate, OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
    OptTime clientDeviceTs, const PidList& /*targetPlayerIds*/) {
  return LogSocial(action, targetVidList, taxonomy, actionObject, amount, attribute1, sampleByUser,
                   sampleRate, targetClientId, targetGameId, targetSnid, clientDeviceTs);
}

TrackServiceBase::ResultTask TrackServiceBase::LogEconomy(
    double amount1, const OptString& currency1, const TaxonomyPtr& taxonomy, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble amount2,
    OptDouble amount3, OptDouble amount4, OptDouble totalAmount, OptTime clientDeviceTs) {
  return LogEconomy(ToInt32Truncated(amount1), currency1, taxonomy, currency2, currency3, currency4,
                    currencyFlow, ToInt32Truncated(amount2), ToInt32Truncated(amount3),
                    ToInt32Truncated(amount4), ToInt32Truncated(totalAmount), clientDeviceTs);
}

TrackServiceBase::ResultTask TrackServiceBase::LogMessage(
    const VidList& toVidList, const OptString& channel, const OptString& sendKey,
    const OptString& overrideKey1, const OptString& overrideKey2, const OptString& overrideKey3,
    const OptString& overrideKey4, const OptString& overrideKey5, OptTime overrideFromTime,
    OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status, const OptPid& /*fromPlayerId*/,
    const PidList& /*targetPlayerIds*/) {
  return LogMessage(toVidList, channel, sendKey, overrideKey1, overrideKey2, overrideKey3, overrideKey4,
                    overrideKey5, overrideFromTime, overrideExternalSendId, overrideTaxonomy,
                    overrideToClientId, overrideToGameId, overrideToSnid, status);
}

TrackServiceBase::ResultTask TrackServiceBase::LogMessageClick(
    const OptString& sendKey, const OptString& overrideChannel, const OptString& overrideKey1,
    const OptString& overrideKey2, const OptString& overrideKey3, const OptString& overrideKey4,
    const OptString& overrideKey5, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
    OptSnid overrideFromSnid, const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
    const OptVid& sendPrimaryVid, OptTime clientDeviceTs, const OptPid& /*targetPlayerId*/,
    const OptPid& /*sendPlayerId*/) {
  return LogMessageClick(sendKey, overrideChannel, overrideKey1, overrideKey2, overrideKey3, overrideKey4,
                         overrideKey5, clickType1, clickType2, clickType3, overrideTaxonomy,
                         overrideExternalSendId, overrideFromSnid, overrideFromVid, sendPrimarySnid,
                         sendPrimaryVid, clientDeviceTs);
}

TrackServiceBase::ResultTask TrackServiceBase::LogMessageSendKey(const OptString& sendKey,
                                                                 const OptString& status,
                                                                 const VidList& toVidList,
                                                                 OptTime clientDeviceTs,
                                                                 const PidList& /*toPidList*/) {
  return LogMessageSendKey(sendKey, status, toVidList, clientDeviceTs);
}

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
