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

TrackCallPtr JsonTrackCallFactory::CreateCountTrack(const OptString& counter, OptLong value,
                                                    const TaxonomyPtr& taxonomy, const OptString& attribute,
                                                    OptBool sampleByUser, OptDouble sampleRate,
                                                    OptTime overrideFromTime,
                                                    const OptString& overrideAppId) {
  return Make(TrackApi::LogCount, [&](core::JsonFragment& request) {
    return TrackUtils::WriteCount(request, counter, value, taxonomy, attribute, sampleByUser, sampleRate,
                                  overrideFromTime, overrideAppId);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateCountDetailTrack(const StringList& stringValues,
                                                          const IntList& numberValues, OptBool sampleByUser,
                                                          OptDouble sampleRate, OptTime clientDeviceTs) {
  return Make(TrackApi::LogCountDetail, [&](core::JsonFragment& request) {
    return TrackUtils::WriteCountDetail(request, stringValues, numberValues, sampleByUser, sampleRate,
                                        clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreatePerfTrack(PerfMetric metric, OptInt value,
                                                   const TaxonomyPtr& taxonomy, OptBool sampleByUser,
                                                   OptDouble sampleRate, OptTime clientDeviceTs) {
  return Make(TrackApi::LogPerf, [&](core::JsonFragment& request) {
    return TrackUtils::WritePerf(request, metric, value, taxonomy, sampleByUser, sampleRate, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateLanguageTrack(const OptString& language, OptInt value1,
                                                       OptInt value2, const TaxonomyPtr& taxonomy,
                                                       OptBool isChanged, OptTime clientDeviceTs) {
  return Make(TrackApi::LogLanguage, [&](core::JsonFragment& request) {
    return TrackUtils::WriteLanguage(request, language, value1, value2, taxonomy, isChanged, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateNumFriendsTrack(NumFriendsMetric metric, std::int32_t numFriends,
                                                         const OptString& experimentName,
                                                         OptTime clientDeviceTs) {
  return Make(TrackApi::LogNumFriends, [&](core::JsonFragment& request) {
    return TrackUtils::WriteNumFriends(request, metric, numFriends, experimentName, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateAppFriendTrack(AppFriendAction action, const TaxonomyPtr& taxonomy,
                                                        const VidList& friendVidList, OptInt friendGameId,
                                                        OptTime clientDeviceTs,
                                                        const PidList& friendPlayerIds) {
  return Make(TrackApi::LogAppFriend, [&](core::JsonFragment& request) {
    return TrackUtils::WriteAppFriend(request, action, taxonomy, friendVidList, friendGameId, clientDeviceTs,
                                      friendPlayerIds);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateDemographicTrack(
    std::int32_t age, const OptString& firstName, const OptString& lastName, const OptString& userName,
    Gender gender, const OptString& email, const OptString& locale, const OptString& timezone, OptInt ageMax,
    OptInt ageMin, OptTime birthdate, const OptString& city, const OptString& state, const OptString& country,
    const OptString& zip, const OptString& ip, const OptString& ipCountry, const OptString& phone,
    const OptString& pictureUrl, OptBool emailStatus, const OptString& education, OptTime clientDeviceTs) {
  return Make(TrackApi::LogDemographic, [&](core::JsonFragment& request) {
    return TrackUtils::WriteDemographic(request, age, firstName, lastName, userName, gender, email, locale,
                                        timezone, ageMax, ageMin, birthdate, city, state, country, zip, ip,
                                        ipCountry, phone, pictureUrl, emailStatus, education, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateAuthTrack(const OptString& authFlow, OptTime authTime,
                                                   const OptString& ip, OptBool ssoStatus,
                                                   const OptSnuid& connectedSnUid, OptSnid connectedSnid,
                                                   const OptVid& connectedVid, const OptString& sessionId,
                                                   OptTime clientDeviceTs) {
  return Make(TrackApi::LogAuth, [&](core::JsonFragment& request) {
    return TrackUtils::WriteAuth(request, authFlow, authTime, ip, ssoStatus, connectedSnUid, connectedSnid,
                                 connectedVid, sessionId, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateAssociateTrack(const OptString& attribute, const OptString& value1,
                                                        const TaxonomyPtr& taxonomy, OptLong value2,
                                                        OptLong value3, const OptString& value4,
                                                        OptTime clientDeviceTs, OptSnid overrideSnid,
                                                        const OptVid& vid) {
  return Make(TrackApi::LogAssociate, [&](core::JsonFragment& request) {
    return TrackUtils::WriteAssociate(request, attribute, value1, taxonomy, value2, value3, value4,
                                      clientDeviceTs, overrideSnid, vid);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateEncryptAssociateTrack(const StringList& encryptFields,
                                                               const OptString& key, const OptString& value,
                                                               const TaxonomyPtr& taxonomy, OptLong value3,
                                                               const OptString& value4,
                                                               OptTime clientDeviceTs, OptSnid overrideSnid,
                                                               const OptVid& vid) {
  return Make(TrackApi::LogEncryptAssociate, [&](core::JsonFragment& request) {
    return TrackUtils::WriteEncryptAssociate(request, encryptFields, key, value, taxonomy, value3, value4,
                                             clientDeviceTs, overrideSnid, vid);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateVisitTrack(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                    const OptString& channel, const OptVid& fromVid,
                                                    OptSnid fromSnid, OptTime fromTs, OptInt externalSendId,
                                                    OptTime clientDeviceTs) {
  return CreateVisitTrack(isActive, taxonomy, channel, fromVid, fromSnid, fromTs, externalSendId,
                          clientDeviceTs, std::nullopt);
}

TrackCallPtr JsonTrackCallFactory::CreateVisitTrack(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                    const OptString& channel, const OptVid& fromVid,
                                                    OptSnid fromSnid, OptTime fromTs, OptInt externalSendId,
                                                    OptTime clientDeviceTs, const OptPid& fromPlayerId) {
  return Make(TrackApi::LogVisit, [&](core::JsonFragment& request) {
    return TrackUtils::WriteVisit(request, isActive, taxonomy, channel, fromVid, fromSnid, fromTs,
                                  externalSendId, clientDeviceTs, fromPlayerId);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateVisitSendKeyTrack(const OptString& sendKey, OptBool isActive,
                                                           const OptString& overrideAppId,
                                                           OptTime clientDeviceTs) {
  return Make(TrackApi::LogVisitSendKey, [&](core::JsonFragment& request) {
    return TrackUtils::WriteVisitSendKey(request, sendKey, isActive, overrideAppId, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateSessionTrack(core::DateTime startTs, core::DateTime endTs,
                                                      OptTime activeTime, const TaxonomyPtr& taxonomy,
                                                      const OptString& attribute1, OptTime clientDeviceTs) {
  return Make(TrackApi::LogSession, [&](core::JsonFragment& request) {
    return TrackUtils::WriteSession(request, startTs, endTs, activeTime, taxonomy, attribute1,
                                    clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateInstallTrack(const OptString& channel, const OptString& sendKey,
                                                      const TaxonomyPtr& taxonomy, OptInt externalSendId) {
  return CreateInstallTrack(channel, sendKey, taxonomy, externalSendId, std::nullopt, std::nullopt);
}

TrackCallPtr JsonTrackCallFactory::CreateInstallTrack(const OptString& channel, const OptString& sendKey,
                                                      const TaxonomyPtr& taxonomy, OptInt externalSendId,
                                                      OptTime overrideFromTime, const OptPid& fromPlayerId) {
  return Make(TrackApi::LogInstall, [&](core::JsonFragment& request) {
    return TrackUtils::WriteInstall(request, channel, sendKey, taxonomy, externalSendId, overrideFromTime,
                                    fromPlayerId);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateInstallSendKeyTrack(const OptString& sendKey, OptInt externalSendId,
                                                             OptTime clientDeviceTs) {
  return Make(TrackApi::LogInstallSendKey, [&](core::JsonFragment& request) {
    return TrackUtils::WriteInstallSendKey(request, sendKey, externalSendId, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreatePreInstallTrack(const TaxonomyPtr& taxonomy,
                                                         OptTime clientDeviceTs) {
  return CreatePreInstallTrack(taxonomy, clientDeviceTs, std::nullopt);
}

TrackCallPtr JsonTrackCallFactory::CreatePreInstallTrack(const TaxonomyPtr& taxonomy, OptTime clientDeviceTs,
                                                         const OptPid& fromPlayerId) {
  return Make(TrackApi::LogPreInstall, [&](core::JsonFragment& request) {
    return TrackUtils::WritePreinstall(request, taxonomy, clientDeviceTs, fromPlayerId);
  });
}

TrackCallPtr JsonTrackCallFactory::CreatePreinstallSendkeyTrack(const OptString& sendKey,
                                                                OptInt externalSendId,
                                                                OptTime clientDeviceTs) {
  return Make(TrackApi::LogPreinstallSendkey, [&](core::JsonFragment& request) {
    return TrackUtils::WritePreinstallSendKey(request, sendKey, externalSendId, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateUninstallTrack(OptTime clientDeviceTs) {
  return Make(TrackApi::LogUninstall, [&](core::JsonFragment& request) {
    return TrackUtils::WriteUninstall(request, clientDeviceTs);
  });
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

TrackCallPtr JsonTrackCallFactory::CreateSocialTrack(const OptString& action, const VidList& targetVidList,
                                                     const TaxonomyPtr& taxonomy,
                                                     const OptString& actionObject, OptInt amount,
                                                     const OptString& attribute1, OptBool sampleByUser,
                                                     OptDouble sampleRate, OptClientId targetClientId,
                                                     OptInt targetGameId, OptSnid targetSnid,
                                                     OptTime clientDeviceTs, const PidList& targetPlayerIds) {
  return Make(TrackApi::LogSocial, [&](core::JsonFragment& request) {
    return TrackUtils::WriteSocial(request, action, targetVidList, taxonomy, actionObject, amount, attribute1,
                                   sampleByUser, sampleRate, targetClientId, targetGameId, targetSnid,
                                   clientDeviceTs, targetPlayerIds);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateSocialNetworkTransitionTrack(Snid priorSnid, const Vid& priorVid,
                                                                      OptTime clientDeviceTs) {
  return Make(TrackApi::LogSocialNetworkTransition, [&](core::JsonFragment& request) {
    return TrackUtils::WriteSocialNetworkTransition(request, priorSnid, priorVid, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateMilestoneTrack(const OptString& milestone, const OptString& value,
                                                        OptTime clientDeviceTs) {
  return Make(TrackApi::LogMilestone, [&](core::JsonFragment& request) {
    return TrackUtils::WriteMilestone(request, milestone, value, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateLevelTrack(std::int32_t level, OptTime clientDeviceTs) {
  return Make(TrackApi::LogLevel, [&](core::JsonFragment& request) {
    return TrackUtils::WriteLevel(request, level, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateGoodsPurchaseTrack(
    const OptString& goodsName, GoodsType goodsType, GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy,
    OptDouble amount1, OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble value1,
    OptDouble value2, OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
    OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate, const OptString& itemCode,
    const OptString& imageUrl, OptTime clientDeviceTs) {
  return Make(TrackApi::LogGoodsPurchase, [&](core::JsonFragment& request) {
    return TrackUtils::WriteGoodsPurchase(
        request, goodsName, goodsType, goodsSubtype, taxonomy, amount1, totalAmount, currency1, currency2,
        currency3, currency4, currencyFlow, value1, value2, value3, value4, paidAmount, paidBalance,
        freeAmount, freeBalance, sampleRate, itemCode, imageUrl, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateGoodsUseTrack(
    const OptString& goodsName, GoodsType goodsType, GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy,
    OptDouble amount1, OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble value1,
    OptDouble value2, OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
    OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate, const OptString& useType,
    OptTime clientDeviceTs) {
  return Make(TrackApi::LogGoodsUse, [&](core::JsonFragment& request) {
    return TrackUtils::WriteGoodsUse(request, goodsName, goodsType, goodsSubtype, taxonomy, amount1,
                                     totalAmount, currency1, currency2, currency3, currency4, currencyFlow,
                                     value1, value2, value3, value4, paidAmount, paidBalance, freeAmount,
                                     freeBalance, sampleRate, useType, clientDeviceTs);
  });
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

TrackCallPtr JsonTrackCallFactory::CreatePaymentTrack(std::int32_t amount1, const OptString& currency1,
                                                      Provider provider, const OptString& transId,
                                                      const OptString& status, const OptString& kingdom,
                                                      const OptString& phylum, OptInt amount2,
                                                      OptTime clientDeviceTs) {
  return Make(TrackApi::LogPayment, [&](core::JsonFragment& request) {
    return TrackUtils::WritePayment(request, amount1, currency1, provider, transId, status, kingdom, phylum,
                                    amount2, clientDeviceTs);
  });
}

TrackCallPtr JsonTrackCallFactory::CreateUserAgentTrack(const OptString& userAgent, const OptString& browser,
                                                        const OptString& version, const OptString& os,
                                                        const OptString& locale, OptTime clientDeviceTs) {
  return Make(TrackApi::LogUserAgent, [&](core::JsonFragment& request) {
    return TrackUtils::WriteUserAgent(request, userAgent, browser, version, os, locale, clientDeviceTs);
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

TrackCallPtr JsonTrackCallFactory::CreateMessageClickSendKeyTrack(
    const OptString& sendKey, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, OptSnid sendPrimarySnid, const OptVid& sendPrimaryVid,
    OptTime clientDeviceTs) {
  return Make(TrackApi::LogMessageClickSendKey, [&](core::JsonFragment& request) {
    return TrackUtils::WriteMessageClickSendKey(request, sendKey, clickType1, clickType2, clickType3,
                                                sendPrimarySnid, sendPrimaryVid, clientDeviceTs);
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

TrackCallPtr JsonTrackCallFactory::CreateMessageSendKeyTrack(const OptString& sendKey,
                                                             const OptString& status,
                                                             const VidList& toVidList, OptTime clientDeviceTs,
                                                             const PidList& toPidList) {
  return Make(TrackApi::LogMessageSendKey, [&](core::JsonFragment& request) {
    return TrackUtils::WriteMessageSendKey(request, sendKey, status, toVidList, clientDeviceTs, toPidList);
  });
}

}  // namespace kavrik::kit::track
