// The single-call operations of TrackServiceJson: each writes its members with the track
// utilities and posts them through ServiceCall (or MessageCall for the message family).
#include "kit/track/track_service_json.h"

#include "core/result/preconditions.h"
#include "core/util/time_util.h"
#include "kit/common/service_session.h"
#include "kit/track/track_enums.h"
#include "kit/track/track_service_constants.h"
#include "kit/track/track_service_json_support.h"
#include "kit/track/track_utils.h"

namespace kavrik::kit::track {

using core::JsonFragment;
using core::Preconditions;
using K = TrackServiceConstants;
using Log = core::Log<TrackServiceJson>;
using namespace track_service_json;

// --- single calls ---

TrackServiceJson::ResultTask TrackServiceJson::LogCount(const OptString& counter, OptLong value,
                                                        const TaxonomyPtr& taxonomy,
                                                        const OptString& attribute, OptBool sampleByUser,
                                                        OptDouble sampleRate, OptTime overrideFromTime,
                                                        const OptString& overrideAppId) {
  return ServiceCall(
      TrackApi::LogCount, "/track/logCount", TraceText("LogCount called for counter {0}.", counter),
      [&](core::JsonFragment& request) {
        return TrackUtils::WriteCount(request, counter, value, taxonomy, attribute, sampleByUser, sampleRate,
                                      overrideFromTime, overrideAppId);
      });
}

TrackServiceJson::ResultTask TrackServiceJson::LogCountDetail(const StringList& stringValues,
                                                              const IntList& numberValues,
                                                              OptBool sampleByUser, OptDouble sampleRate,
                                                              OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogCountDetail, "/track/logCountDetail", "LogCountDetail called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteCountDetail(request, stringValues, numberValues, sampleByUser,
                                                           sampleRate, clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogPerf(PerfMetric metric, OptInt value,
                                                       const TaxonomyPtr& taxonomy, OptBool sampleByUser,
                                                       OptDouble sampleRate, OptTime clientDeviceTs) {
  return ServiceCall(
      TrackApi::LogPerf, "/track/logPerf",
      TraceText("LogPerf called with metric: {0}, value: {1}.", TrackEnums::StringValue(metric), value),
      [&](core::JsonFragment& request) {
        return TrackUtils::WritePerf(request, metric, value, taxonomy, sampleByUser, sampleRate,
                                     clientDeviceTs);
      });
}

TrackServiceJson::ResultTask TrackServiceJson::LogLanguage(const OptString& language, OptInt value1,
                                                           OptInt value2, const TaxonomyPtr& taxonomy,
                                                           OptBool isChanged, OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogLanguage, "/track/logLanguage",
                     TraceText("LogLanguage called with language {0}.", language),
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteLanguage(request, language, value1, value2, taxonomy,
                                                        isChanged, clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogNumFriends(NumFriendsMetric metric, std::int32_t numFriends,
                                                             const OptString& experimentName,
                                                             OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogNumFriends, "/track/logNumFriends",
                     TraceText("LogNumFriends called with metric {0}.", TrackEnums::StringValue(metric)),
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteNumFriends(request, metric, numFriends, experimentName,
                                                          clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogAppFriend(AppFriendAction action,
                                                            const TaxonomyPtr& taxonomy,
                                                            const VidList& friendVidList, OptInt friendGameId,
                                                            OptTime clientDeviceTs,
                                                            const PidList& friendPlayerIds) {
  return ServiceCall(TrackApi::LogAppFriend, "/track/logAppFriend",
                     TraceText("LogAppFriend called with action {0}.", TrackEnums::StringValue(action)),
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteAppFriend(request, action, taxonomy, friendVidList,
                                                         friendGameId, clientDeviceTs, friendPlayerIds);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogDemographic(
    std::int32_t age, const OptString& firstName, const OptString& lastName, const OptString& userName,
    Gender gender, const OptString& email, const OptString& locale, const OptString& timezone, OptInt ageMax,
    OptInt ageMin, OptTime birthdate, const OptString& city, const OptString& state, const OptString& country,
    const OptString& zip, const OptString& ip, const OptString& ipCountry, const OptString& phone,
    const OptString& pictureUrl, OptBool emailStatus, const OptString& education, OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogDemographic, "/track/logDemographic", "LogDemographic called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteDemographic(
                           request, age, firstName, lastName, userName, gender, email, locale, timezone,
                           ageMax, ageMin, birthdate, city, state, country, zip, ip, ipCountry, phone,
                           pictureUrl, emailStatus, education, clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogAuth(const OptString& authFlow, OptTime authTime,
                                                       const OptString& ip, OptBool ssoStatus,
                                                       const OptSnuid& connectedSnUid, OptSnid connectedSnid,
                                                       const OptVid& connectedVid, const OptString& sessionId,
                                                       OptTime clientDeviceTs) {
  if (!HasSession() || !Preconditions::NotNull(authFlow, "authFlow") ||
      !Preconditions::NotNull(sessionId, "sessionId"))
    return PreconditionFailedTask();
  return ServiceCall(
      TrackApi::LogAuth, "/track/logAuth", "LogAuth called.", [&](core::JsonFragment& request) {
        return TrackUtils::WriteAuth(request, authFlow, authTime, ip, ssoStatus, connectedSnUid,
                                     connectedSnid, connectedVid, sessionId, clientDeviceTs);
      });
}

TrackServiceJson::ResultTask TrackServiceJson::LogAssociate(const OptString& attribute,
                                                            const OptString& value1,
                                                            const TaxonomyPtr& taxonomy, OptLong value2,
                                                            OptLong value3, const OptString& value4,
                                                            OptTime clientDeviceTs, OptSnid overrideSnid,
                                                            const OptVid& vid) {
  return ServiceCall(TrackApi::LogAssociate, "/track/logAssociate", "LogAssociate called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteAssociate(request, attribute, value1, taxonomy, value2, value3,
                                                         value4, clientDeviceTs, overrideSnid, vid);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogEncryptAssociate(
    const StringList& encryptFields, const OptString& key, const OptString& value,
    const TaxonomyPtr& taxonomy, OptLong value3, const OptString& value4, OptTime clientDeviceTs,
    OptSnid overrideSnid, const OptVid& vid) {
  return ServiceCall(TrackApi::LogEncryptAssociate, "/track/logEncryptAssociate",
                     "LogEncryptAssociate called.", [&](core::JsonFragment& request) {
                       return TrackUtils::WriteEncryptAssociate(request, encryptFields, key, value, taxonomy,
                                                                value3, value4, clientDeviceTs, overrideSnid,
                                                                vid);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogVisit(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                        const OptString& channel, const OptVid& fromVid,
                                                        OptSnid fromSnid, OptTime fromTs,
                                                        OptInt externalSendId, OptTime clientDeviceTs) {
  return LogVisit(isActive, taxonomy, channel, fromVid, fromSnid, fromTs, externalSendId, clientDeviceTs,
                  std::nullopt);
}

TrackServiceJson::ResultTask TrackServiceJson::LogVisit(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                        const OptString& channel, const OptVid& fromVid,
                                                        OptSnid fromSnid, OptTime fromTs,
                                                        OptInt externalSendId, OptTime clientDeviceTs,
                                                        const OptPid& fromPlayerId) {
  return ServiceCall(TrackApi::LogVisit, "/track/logVisit", "LogVisit called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteVisit(request, isActive, taxonomy, channel, fromVid, fromSnid,
                                                     fromTs, externalSendId, clientDeviceTs, fromPlayerId);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogVisitSendKey(const OptString& sendKey, OptBool isActive,
                                                               const OptString& overrideAppId,
                                                               OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogVisitSendKey, "/track/logVisitSendKey", "LogVisitSendKey called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteVisitSendKey(request, sendKey, isActive, overrideAppId,
                                                            clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogSession(core::DateTime startTs, core::DateTime endTs,
                                                          OptTime activeTime, const TaxonomyPtr& taxonomy,
                                                          const OptString& attribute1,
                                                          OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogSession, "/track/logSession", "LogSession called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteSession(request, startTs, endTs, activeTime, taxonomy,
                                                       attribute1, clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogInstall(const OptString& channel, const OptString& sendKey,
                                                          const TaxonomyPtr& taxonomy,
                                                          OptInt externalSendId) {
  return LogInstall(channel, sendKey, taxonomy, externalSendId, std::nullopt, std::nullopt);
}

TrackServiceJson::ResultTask TrackServiceJson::LogInstall(const OptString& channel, const OptString& sendKey,
                                                          const TaxonomyPtr& taxonomy, OptInt externalSendId,
                                                          OptTime overrideFromTime,
                                                          const OptPid& fromPlayerId) {
  return ServiceCall(TrackApi::LogInstall, "/track/logInstall", "LogInstall called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteInstall(request, channel, sendKey, taxonomy, externalSendId,
                                                       overrideFromTime, fromPlayerId);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogInstallSendKey(const OptString& sendKey,
                                                                 OptInt externalSendId,
                                                                 OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogInstallSendKey, "/track/logInstallSendKey", "LogInstallSendKey called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteInstallSendKey(request, sendKey, externalSendId,
                                                              clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogPreInstall(const TaxonomyPtr& taxonomy,
                                                             OptTime clientDeviceTs) {
  return LogPreInstall(taxonomy, clientDeviceTs, std::nullopt);
}

TrackServiceJson::ResultTask TrackServiceJson::LogPreInstall(const TaxonomyPtr& taxonomy,
                                                             OptTime clientDeviceTs,
                                                             const OptPid& fromPlayerId) {
  return ServiceCall(TrackApi::LogPreInstall, "/track/logPreInstall", "LogPreInstall called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WritePreinstall(request, taxonomy, clientDeviceTs, fromPlayerId);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogPreinstallSendkey(const OptString& sendKey,
                                                                    OptInt externalSendId,
                                                                    OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogPreinstallSendkey, "/track/logPreinstallSendkey",
                     "LogPreInstallSendKey called.", [&](core::JsonFragment& request) {
                       return TrackUtils::WritePreinstallSendKey(request, sendKey, externalSendId,
                                                                 clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogUninstall(OptTime clientDeviceTs) {
  return ServiceCall(
      TrackApi::LogUninstall, "/track/logUninstall", "LogUninstall called.",
      [&](core::JsonFragment& request) { return TrackUtils::WriteUninstall(request, clientDeviceTs); });
}

TrackServiceJson::ResultTask TrackServiceJson::LogSocial(
    const OptString& action, const VidList& targetVidList, const TaxonomyPtr& taxonomy,
    const OptString& actionObject, OptInt amount, const OptString& attribute1, OptBool sampleByUser,
    OptDouble sampleRate, OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
    OptTime clientDeviceTs) {
  return LogSocial(action, targetVidList, taxonomy, actionObject, amount, attribute1, sampleByUser,
                   sampleRate, targetClientId, targetGameId, targetSnid, clientDeviceTs, std::nullopt);
}

TrackServiceJson::ResultTask TrackServiceJson::LogSocial(
    const OptString& action, const VidList& targetVidList, const TaxonomyPtr& taxonomy,
    const OptString& actionObject, OptInt amount, const OptString& attribute1, OptBool sampleByUser,
    OptDouble sampleRate, OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
    OptTime clientDeviceTs, const PidList& targetPlayerIds) {
  return ServiceCall(
      TrackApi::LogSocial, "/track/logSocial", "LogSocial called.", [&](core::JsonFragment& request) {
        return TrackUtils::WriteSocial(request, action, targetVidList, taxonomy, actionObject, amount,
                                       attribute1, sampleByUser, sampleRate, targetClientId, targetGameId,
                                       targetSnid, clientDeviceTs, targetPlayerIds);
      });
}

TrackServiceJson::ResultTask TrackServiceJson::LogSocialNetworkTransition(Snid priorSnid, const Vid& priorVid,
                                                                          OptTime clientDeviceTs) {
  if (!HasSession()) return PreconditionFailedTask();
  return ServiceCall(TrackApi::LogSocialNetworkTransition, "/track/logSocialNetworkTransition",
                     "LogSocialNetworkTransition called.", [&](core::JsonFragment& request) {
                       return TrackUtils::WriteSocialNetworkTransition(request, priorSnid, priorVid,
                                                                       clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogMilestone(const OptString& milestone,
                                                            const OptString& value, OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogMilestone, "/track/logMilestone",
                     TraceText("LogMilestone called with milestone: {0}, value: {1}", milestone, value),
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteMilestone(request, milestone, value, clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogLevel(std::int32_t level, OptTime clientDeviceTs) {
  return ServiceCall(
      TrackApi::LogLevel, "/track/logLevel", TraceText("LogLevel called with level: {0}", level),
      [&](core::JsonFragment& request) { return TrackUtils::WriteLevel(request, level, clientDeviceTs); });
}

TrackServiceJson::ResultTask TrackServiceJson::LogGoodsPurchase(
    const OptString& goodsName, GoodsType goodsType, GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy,
    OptDouble amount1, OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble value1,
    OptDouble value2, OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
    OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate, const OptString& itemCode,
    const OptString& imageUrl, OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogGoodsPurchase, "/track/logGoodsPurchase", "LogGoodsPurchase called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteGoodsPurchase(
                           request, goodsName, goodsType, goodsSubtype, taxonomy, amount1, totalAmount,
                           currency1, currency2, currency3, currency4, currencyFlow, value1, value2, value3,
                           value4, paidAmount, paidBalance, freeAmount, freeBalance, sampleRate, itemCode,
                           imageUrl, clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogGoodsUse(
    const OptString& goodsName, GoodsType goodsType, GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy,
    OptDouble amount1, OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble value1,
    OptDouble value2, OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
    OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate, const OptString& useType,
    OptTime clientDeviceTs) {
  return ServiceCall(
      TrackApi::LogGoodsUse, "/track/logGoodsUse", "LogGoodsUse called.", [&](core::JsonFragment& request) {
        return TrackUtils::WriteGoodsUse(
            request, goodsName, goodsType, goodsSubtype, taxonomy, amount1, totalAmount, currency1, currency2,
            currency3, currency4, currencyFlow, value1, value2, value3, value4, paidAmount, paidBalance,
            freeAmount, freeBalance, sampleRate, useType, clientDeviceTs);
      });
}

TrackServiceJson::ResultTask TrackServiceJson::LogEconomy(
    std::int32_t amount1, const OptString& currency1, const TaxonomyPtr& taxonomy, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptInt amount2,
    OptInt amount3, OptInt amount4, OptInt totalAmount, OptTime clientDeviceTs) {
  return LogEconomy(Widen(amount1), currency1, taxonomy, currency2, currency3, currency4, currencyFlow,
                    Widen(amount2), Widen(amount3), Widen(amount4), Widen(totalAmount), clientDeviceTs);
}

TrackServiceJson::ResultTask TrackServiceJson::LogEconomy(
    double amount1, const OptString& currency1, const TaxonomyPtr& taxonomy, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble amount2,
    OptDouble amount3, OptDouble amount4, OptDouble totalAmount, OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogEconomy, "/track/logEconomy", "LogEconomy called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteEconomy(request, amount1, currency1, taxonomy, currency2,
                                                       currency3, currency4, currencyFlow, amount2, amount3,
                                                       amount4, totalAmount, clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogPayment(std::int32_t amount1, const OptString& currency1,
                                                          Provider provider, const OptString& transId,
                                                          const OptString& status, const OptString& kingdom,
                                                          const OptString& phylum, OptInt amount2,
                                                          OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogPayment, "/track/logPayment", "LogPayment called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WritePayment(request, amount1, currency1, provider, transId, status,
                                                       kingdom, phylum, amount2, clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogUserAgent(const OptString& userAgent,
                                                            const OptString& browser,
                                                            const OptString& version, const OptString& os,
                                                            const OptString& locale, OptTime clientDeviceTs) {
  return ServiceCall(TrackApi::LogUserAgent, "/track/logUserAgent", "LogUserAgent called.",
                     [&](core::JsonFragment& request) {
                       return TrackUtils::WriteUserAgent(request, userAgent, browser, version, os, locale,
                                                         clientDeviceTs);
                     });
}

TrackServiceJson::ResultTask TrackServiceJson::LogMessage(
    const VidList& toVidList, const OptString& channel, const OptString& sendKey,
    const OptString& overrideKey1, const OptString& overrideKey2, const OptString& overrideKey3,
    const OptString& overrideKey4, const OptString& overrideKey5, OptTime overrideFromTime,
    OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status) {
  return LogMessage(toVidList, channel, sendKey, overrideKey1, overrideKey2, overrideKey3, overrideKey4,
                    overrideKey5, overrideFromTime, overrideExternalSendId, overrideTaxonomy,
                    overrideToClientId, overrideToGameId, overrideToSnid, status, std::nullopt, std::nullopt);
}

TrackServiceJson::ResultTask TrackServiceJson::LogMessageClick(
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

TrackServiceJson::ResultTask TrackServiceJson::LogMessageSendKey(const OptString& sendKey,
                                                                 const OptString& status,
                                                                 const VidList& toVidList,
                                                                 OptTime clientDeviceTs) {
  return LogMessageSendKey(sendKey, status, toVidList, clientDeviceTs, std::nullopt);
}

// --- the message family ---

OptPid TrackServiceJson::SessionPlayerId() const {
  const auto session = serviceClient_->Session();
  return session && session->HasPlayerId() ? OptPid(session->PlayerId()) : OptPid();
}

bool TrackServiceJson::WriteSessionMembers(JsonFragment& request,
                                           std::initializer_list<std::string_view> members,
                                           std::string_view prefix) {
  const auto session = serviceClient_->Session();
  if (session == nullptr) return false;
  for (std::string_view member : members) {
    if (member == K::Vid) {
      const std::string vid =
          session->HasPlayerId() ? session->PlayerId().ToString() : session->Vid().ToString();
      request.Put(K::Vid, std::string_view(vid));
    } else if (member == K::ClientId) {
      request.Put(K::ClientId, std::string_view(std::to_string(deviceInfo_->GetClientId())));
    } else if (member == K::OverrideSnid) {
      request.Put(K::OverrideSnid, std::string_view("18"));
    } else if (member == "PrimarySn") {
      request.Put(std::string(prefix) + "PrimarySn", static_cast<std::int32_t>(session->Snid()));
    } else if (member == "PrimaryVid") {
      request.Put(std::string(prefix) + "PrimaryVid", session->Vid().Value());
    }
  }
  return true;
}

TrackServiceJson::ResultTask TrackServiceJson::LogMessageSendKey(const OptString& sendKey,
                                                                 const OptString& status,
                                                                 const VidList& toVidList,
                                                                 OptTime clientDeviceTs,
                                                                 const PidList& toPidList) {
  return MessageCall(
      TrackApi::LogMessageSendKey, "/track/logMessageSendKey",
      [&](JsonFragment& r) {
        return TrackUtils::WriteMessageSendKey(r, sendKey, status, toVidList, clientDeviceTs, toPidList);
      },
      [&](JsonFragment& r) {
        return WriteSessionMembers(r, {K::ClientId, "PrimarySn", "PrimaryVid", K::OverrideSnid}, "from");
      });
}

TrackServiceJson::ResultTask TrackServiceJson::LogMessage(
    const VidList& toVidList, const OptString& channel, const OptString& sendKey,
    const OptString& overrideKey1, const OptString& overrideKey2, const OptString& overrideKey3,
    const OptString& overrideKey4, const OptString& overrideKey5, OptTime overrideFromTime,
    OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status, const OptPid& fromPlayerId,
    const PidList& targetPlayerIds) {
  return MessageCall(
      TrackApi::LogMessage, "/track/logMessage",
      [&](JsonFragment& r) {
        return TrackUtils::WriteMessage(r, toVidList, channel, sendKey, overrideKey1, overrideKey2,
                                        overrideKey3, overrideKey4, overrideKey5, overrideFromTime,
                                        overrideExternalSendId, overrideTaxonomy, overrideToClientId,
                                        overrideToGameId, overrideToSnid, status,
                                        fromPlayerId ? fromPlayerId : SessionPlayerId(), targetPlayerIds);
      },
      [&](JsonFragment& r) {
        return WriteSessionMembers(r, {K::Vid, K::ClientId, K::OverrideSnid, "PrimarySn", "PrimaryVid"},
                                   "from");
      });
}

TrackServiceJson::ResultTask TrackServiceJson::LogMessageClickSendKey(
    const OptString& sendKey, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, OptSnid sendPrimarySnid, const OptVid& sendPrimaryVid,
    OptTime clientDeviceTs) {
  return MessageCall(
      TrackApi::LogMessageClickSendKey, "/track/logMessageClickSendKey",
      [&](JsonFragment& r) {
        return TrackUtils::WriteMessageClickSendKey(r, sendKey, clickType1, clickType2, clickType3,
                                                    sendPrimarySnid, sendPrimaryVid, clientDeviceTs);
      },
      [&](JsonFragment& r) {
        return WriteStandardProps(r) && WriteSessionMembers(r, {"PrimarySn", "PrimaryVid"}, "target");
      });
}

TrackServiceJson::ResultTask TrackServiceJson::LogMessageClick(
    const OptString& sendKey, const OptString& overrideChannel, const OptString& overrideKey1,
    const OptString& overrideKey2, const OptString& overrideKey3, const OptString& overrideKey4,
    const OptString& overrideKey5, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
    OptSnid overrideFromSnid, const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
    const OptVid& sendPrimaryVid, OptTime clientDeviceTs, const OptPid& targetPlayerId,
    const OptPid& sendPlayerId) {
  return MessageCall(
      TrackApi::LogMessageClick, "/track/logMessageClick",
      [&](JsonFragment& r) {
        return TrackUtils::WriteMessageClick(
            r, sendKey, overrideChannel, overrideKey1, overrideKey2, overrideKey3, overrideKey4, overrideKey5,
            clickType1, clickType2, clickType3, overrideTaxonomy, overrideExternalSendId, overrideFromSnid,
            overrideFromVid, sendPrimarySnid, sendPrimaryVid, clientDeviceTs, targetPlayerId,
            sendPlayerId ? sendPlayerId : SessionPlayerId());
      },
      [&](JsonFragment& r) {
        return WriteSessionMembers(r, {K::OverrideSnid, K::Vid, K::ClientId, "PrimarySn", "PrimaryVid"},
                                   "target");
      });
}

}  // namespace kavrik::kit::track
