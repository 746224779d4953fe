#include "kit/track/track_call_factory.h"

#include "kit/track/track_utils.h"

namespace kavrik::kit::track {

std::int32_t TrackCallFactoryBase::ToInt32Truncated(double value) {
  return TrackUtils::ToInt32Truncated(value);
}

OptInt TrackCallFactoryBase::ToInt32Truncated(OptDouble value) { return TrackUtils::ToInt32Truncated(value); }

TrackCallPtr TrackCallFactoryBase::CreateVisitTrack(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                    const OptString& channel, const OptVid& fromVid,
                                                    OptSnid fromSnid, OptTime fromTs, OptInt externalSendId,
                                                    OptTime clientDeviceTs, const OptPid& /*fromPlayerId*/) {
  return CreateVisitTrack(isActive, taxonomy, channel, fromVid, fromSnid, fromTs, externalSendId,
                          clientDeviceTs);
}

TrackCallPtr TrackCallFactoryBase::CreateInstallTrack(const OptString& channel, const OptString& sendKey,
                                                      const TaxonomyPtr& taxonomy, OptInt externalSendId,
                                                      OptTime /*overrideFromTime*/,
                                                      const OptPid& /*fromPlayerId*/) {
  return CreateInstallTrack(channel, sendKey, taxonomy, externalSendId);
}

TrackCallPtr TrackCallFactoryBase::CreatePreInstallTrack(const TaxonomyPtr& taxonomy, OptTime clientDeviceTs,
                                                         const OptPid& /*fromPlayerId*/) {
  return CreatePreInstallTrack(taxonomy, clientDeviceTs);
}

TrackCallPtr TrackCallFactoryBase::CreateSocialTrack(
    const OptString& action, const VidList& targetVidList, const TaxonomyPtr& taxonomy,
    const OptString& actionObject, OptInt amount, const OptString& attribute1, OptBool sampleByUser,
    OptDouble sampleRate, OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
    OptTime clientDeviceTs, const PidList& /*targetPlayerIds*/) {
  return CreateSocialTrack(action, targetVidList, taxonomy, actionObject, amount, attribute1, sampleByUser,
                           sampleRate, targetClientId, targetGameId, targetSnid, clientDeviceTs);
}

TrackCallPtr TrackCallFactoryBase::CreateEconomyTrack(double amount1, const OptString& currency1,
                                                      const TaxonomyPtr& taxonomy, const OptString& currency2,
                                                      const OptString& currency3, const OptString& currency4,
                                                      const OptString& currencyFlow, OptDouble amount2,
                                                      OptDouble amount3, OptDouble amount4,
                                                      OptDouble totalAmount, OptTime clientDeviceTs) {
  return CreateEconomyTrack(ToInt32Truncated(amount1), currency1, taxonomy, currency2, currency3, currency4,
                            currencyFlow, ToInt32Truncated(amount2), ToInt32Truncated(amount3),
                            ToInt32Truncated(amount4), ToInt32Truncated(totalAmount), clientDeviceTs);
}

TrackCallPtr TrackCallFactoryBase::CreateMessageTrack(
    const VidList& toVidList, const OptString& channel, const OptString& sendKey,
    const OptString& overrideKey1, const OptString& overrideKey2, const OptString& overrideKey3,
    const OptString& overrideKey4, const OptString& overrideKey5, OptTime overrideFromTime,
    OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status, const OptPid& /*fromPlayerId*/,
    const PidList& /*targetPlayerIds*/) {
  return CreateMessageTrack(toVidList, channel, sendKey, overrideKey1, overrideKey2, overrideKey3,
                            overrideKey4, overrideKey5, overrideFromTime, overrideExternalSendId,
                            overrideTaxonomy, overrideToClientId, overrideToGameId, overrideToSnid, status);
}

TrackCallPtr TrackCallFactoryBase::CreateMessageClickTrack(
    const OptString& sendKey, const OptString& overrideChannel, const OptString& overrideKey1,
    const OptString& overrideKey2, const OptString& overrideKey3, const OptString& overrideKey4,
    const OptString& overrideKey5, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
    OptSnid overrideFromSnid, const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
    const OptVid& sendPrimaryVid, OptTime clientDeviceTs, const OptPid& /*targetPlayerId*/,
    const OptPid& /*sendPlayerId*/) {
  return CreateMessageClickTrack(sendKey, overrideChannel, overrideKey1, overrideKey2, overrideKey3,
                                 overrideKey4, overrideKey5, clickType1, clickType2, clickType3,
                                 overrideTaxonomy, overrideExternalSendId, overrideFromSnid, overrideFromVid,
                                 sendPrimarySnid, sendPrimaryVid, clientDeviceTs);
}

TrackCallPtr TrackCallFactoryBase::CreateMessageSendKeyTrack(const OptString& sendKey,
                                                             const OptString& status,
                                                             const VidList& toVidList, OptTime clientDeviceTs,
                                                             const PidList& /*toPidList*/) {
  return CreateMessageSendKeyTrack(sendKey, status, toVidList, clientDeviceTs);
}

TrackCallPtr JsonTrackCallFactory::FromString(const std::string& source, const std::string& type,
                                              TrackCallTag tag) {
  auto json = std::make_shared<core::JsonFragment>(false);
  json->WriteSerialized(source);
  return std::make_shared<JsonTrackCall>(std::move(json), type, tag);
}

TrackCallPtr JsonTrackCallFactory::FromString(const std::string& source, const std::string& type,
                                              const std::optional<std::string>& batchUuid,
                                              std::int32_t batchIndex, TrackCallTag tag) {
  auto json = std::make_shared<core::JsonFragment>(false);
  json->WriteSerialized(source);
  return std::make_shared<JsonTrackCall>(std::move(json), type, batchUuid, batchIndex, tag);
}

template <typename Write>
TrackCallPtr JsonTrackCallFactory::Make(const TrackApi& api, const Write& write) {
  auto json = std::make_shared<core::JsonFragment>(false);
  if (!write(*json)) return nullptr;
  return std::make_shared<JsonTrackCall>(std::move(json), api.TrackType(), TrackCallTag::None);
}

// The entries the table builds with their writer alone.
#define TRACK_OPERATION(Name, Factory, Writer, Trace, Json, Path, JsonTrace, Made, Base, Fields) \
  TRACK_FACTORY_DEFINE_##Made(Name, Factory, Writer, Fields)
#define TRACK_FACTORY_DEFINE_Written(Name, Factory, Writer, Fields)  \
  TrackCallPtr JsonTrackCallFactory::Factory(TRACK_PARAMS(Fields)) { \
    return Make(TrackApi::Name, [&](core::JsonFragment& request) {   \
      return TrackUtils::Writer(request, TRACK_ARGS(Fields));        \
    });                                                              \
  }
#define TRACK_FACTORY_DEFINE_Own(Name, Factory, Writer, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION

TrackCallPtr JsonTrackCallFactory::CreateVisitTrack(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                    const OptString& channel, const OptVid& fromVid,
                                                    OptSnid fromSnid, OptTime fromTs, OptInt externalSendId,
                                                    OptTime clientDeviceTs) {
  return CreateVisitTrack(isActive, taxonomy, channel, fromVid, fromSnid, fromTs, externalSendId,
                          clientDeviceTs, std::nullopt);
}

TrackCallPtr JsonTrackCallFactory::CreateInstallTrack(const OptString& channel, const OptString& sendKey,
                                                      const TaxonomyPtr& taxonomy, OptInt externalSendId) {
  return CreateInstallTrack(channel, sendKey, taxonomy, externalSendId, std::nullopt, std::nullopt);
}

TrackCallPtr JsonTrackCallFactory::CreatePreInstallTrack(const TaxonomyPtr& taxonomy,
                                                         OptTime clientDeviceTs) {
  return CreatePreInstallTrack(taxonomy, clientDeviceTs, std::nullopt);
}

TrackCallPtr JsonTrackCallFactory::CreateSocialTrack(const OptString& action, const VidList& targetVidList,
                                                     const TaxonomyPtr& taxonomy,
                                                     const OptString& actionObject, OptInt amount,
                                                     const OptString& attribute1, OptBool sampleByUser,
                                                     OptDouble sampleRate, OptClientId targetClientId,
                                                     OptInt targetGameId, OptSnid targetSnid,
                                                     OptTime clientDeviceTs) {
  return CreateSocialTrack(action, targetVidList, taxonomy, actionObject, amount, attribute1, sampleByUser,
                           sampleRate, targetClientId, targetGameId, targetSnid, clientDeviceTs,
                           std::nullopt);
}

TrackCallPtr JsonTrackCallFactory::CreateEconomyTrack(std::int32_t amount1, const OptString& currency1,
                                                      const TaxonomyPtr& taxonomy, const OptString& currency2,
                                                      const OptString& currency3, const OptString& currency4,
                                                      const OptString& currencyFlow, OptInt amount2,
                                                      OptInt amount3, OptInt amount4, OptInt totalAmount,
                                                      OptTime clientDeviceTs) {
  return CreateEconomyTrack(Widen(amount1), currency1, taxonomy, currency2, currency3, currency4,
                            currencyFlow, Widen(amount2), Widen(amount3), Widen(amount4), Widen(totalAmount),
                            clientDeviceTs);
}

TrackCallPtr JsonTrackCallFactory::CreateEconomyTrack(double amount1, const OptString& currency1,
                                                      const TaxonomyPtr& taxonomy, const OptString& currency2,
                                                      const OptString& currency3, const OptString& currency4,
                                                      const OptString& currencyFlow, OptDouble amount2,
                                                      OptDouble amount3, OptDouble amount4,
                                                      OptDouble totalAmount, OptTime clientDeviceTs) {
  return Make(TrackApi::LogEconomy, [&](core::JsonFragment& request) {
    return TrackUtils::WriteEconomy(request, amount1, currency1, taxonomy, currency2, currency3, currency4,
                                    currencyFlow, amount2, amount3, amount4, totalAmount, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateMessageTrack(
    const VidList& toVidList, const OptString& channel, const OptString& sendKey,
    const OptString& overrideKey1, const OptString& overrideKey2, const OptString& overrideKey3,
    const OptString& overrideKey4, const OptString& overrideKey5, OptTime overrideFromTime,
    OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status) {
  return CreateMessageTrack(toVidList, channel, sendKey, overrideKey1, overrideKey2, overrideKey3,
                            overrideKey4, overrideKey5, overrideFromTime, overrideExternalSendId,
                            overrideTaxonomy, overrideToClientId, overrideToGameId, overrideToSnid, status,
                            std::nullopt, std::nullopt);
}

TrackCallPtr JsonTrackCallFactory::CreateMessageTrack(
    const VidList& toVidList, const OptString& channel, const OptString& sendKey,
    const OptString& overrideKey1, const OptString& overrideKey2, const OptString& overrideKey3,
    const OptString& overrideKey4, const OptString& overrideKey5, OptTime overrideFromTime,
    OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status, const OptPid& fromPlayerId,
    const PidList& targetPlayerIds) {
  return Make(TrackApi::LogMessage, [&](core::JsonFragment& request) {
    return TrackUtils::WriteMessage(request, toVidList, channel, sendKey, overrideKey1, overrideKey2,
                                    overrideKey3, overrideKey4, overrideKey5, overrideFromTime,
                                    overrideExternalSendId, overrideTaxonomy, overrideToClientId,
                                    overrideToGameId, overrideToSnid, status, fromPlayerId, targetPlayerIds);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateMessageClickTrack(
    const OptString& sendKey, const OptString& overrideChannel, const OptString& overrideKey1,
    const OptString& overrideKey2, const OptString& overrideKey3, const OptString& overrideKey4,
    const OptString& overrideKey5, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
    OptSnid overrideFromSnid, const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
    const OptVid& sendPrimaryVid, OptTime clientDeviceTs) {
  return CreateMessageClickTrack(sendKey, overrideChannel, overrideKey1, overrideKey2, overrideKey3,
                                 overrideKey4, overrideKey5, clickType1, clickType2, clickType3,
                                 overrideTaxonomy, overrideExternalSendId, overrideFromSnid, overrideFromVid,
                                 sendPrimarySnid, sendPrimaryVid, clientDeviceTs, std::nullopt, std::nullopt);
}

TrackCallPtr JsonTrackCallFactory::CreateMessageClickTrack(
    const OptString& sendKey, const OptString& overrideChannel, const OptString& overrideKey1,
    const OptString& overrideKey2, const OptString& overrideKey3, const OptString& overrideKey4,
    const OptString& overrideKey5, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
    OptSnid overrideFromSnid, const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
    const OptVid& sendPrimaryVid, OptTime clientDeviceTs, const OptPid& targetPlayerId,
    const OptPid& sendPlayerId) {
  return Make(TrackApi::LogMessageClick, [&](core::JsonFragment& request) {
    return TrackUtils::WriteMessageClick(request, sendKey, overrideChannel, overrideKey1, overrideKey2,
                                         overrideKey3, overrideKey4, overrideKey5, clickType1, clickType2,
                                         clickType3, overrideTaxonomy, overrideExternalSendId,
                                         overrideFromSnid, overrideFromVid, sendPrimarySnid, sendPrimaryVid,
                                         clientDeviceTs, targetPlayerId, sendPlayerId);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateMessageSendKeyTrack(const OptString& sendKey,
                                                             const OptString& status,
                                                             const VidList& toVidList,
                                                             OptTime clientDeviceTs) {
  return CreateMessageSendKeyTrack(sendKey, status, toVidList, clientDeviceTs, std::nullopt);
}

}  // namespace kavrik::kit::track
