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

BatchedTrackService::ResultTask BatchedTrackService::LogCount(
    const OptString& counter, OptLong value, const TaxonomyPtr& taxonomy, const OptString& attribute,
    OptBool sampleByUser, OptDouble sampleRate, OptTime overrideFromTime, const OptString& overrideAppId) {
  return SingleCall(
      "LogCount", [&] { Log::Trace("LogCount called for counter {0}.", counter); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateCountTrack(counter, value, taxonomy, attribute, sampleByUser, sampleRate,
                                        overrideFromTime, overrideAppId);
      },
      [&] {
        return BadArgs({BadArg("value", value), BadArg("taxonomy", taxonomy), BadArg("attribute", attribute),
                        BadArg("sampleByUser", sampleByUser), BadArg("sampleRate", sampleRate),
                        BadArg("overrideFromTime", overrideFromTime),
                        BadArg("overrideAppId", overrideAppId)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogCountDetail(const StringList& stringValues,
                                                                    const IntList& numberValues,
                                                                    OptBool sampleByUser,
                                                                    OptDouble sampleRate,
                                                                    OptTime clientDeviceTs) {
  return SingleCall(
      "LogCountDetail", [&] { Log::Trace("LogCountDetail called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateCountDetailTrack(stringValues, numberValues, sampleByUser, sampleRate,
                                              clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("stringValues", stringValues), BadArg("numberValues", numberValues),
                        BadArg("sampleByUser", sampleByUser), BadArg("sampleRate", sampleRate),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogPerf(PerfMetric metric, OptInt value,
                                                             const TaxonomyPtr& taxonomy,
                                                             OptBool sampleByUser, OptDouble sampleRate,
                                                             OptTime clientDeviceTs) {
  return SingleCall(
      "LogPerf", [&] { Log::Trace("LogPerf called with metric: {0}, value: {1}.", metric, value); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreatePerfTrack(metric, value, taxonomy, sampleByUser, sampleRate, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("metric", metric), BadArg("value", value), BadArg("taxonomy", taxonomy),
                        BadArg("sampleByUser", sampleByUser), BadArg("sampleRate", sampleRate),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogLanguage(const OptString& language, OptInt value1,
                                                                 OptInt value2, const TaxonomyPtr& taxonomy,
                                                                 OptBool isChanged, OptTime clientDeviceTs) {
  return SingleCall(
      "LogLanguage", [&] { Log::Trace("LogLanguage called with language {0}.", language); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateLanguageTrack(language, value1, value2, taxonomy, isChanged, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("language", language), BadArg("value1", value1), BadArg("value2", value2),
                        BadArg("taxonomy", taxonomy), BadArg("isChanged", isChanged),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogNumFriends(NumFriendsMetric metric,
                                                                   std::int32_t numFriends,
                                                                   const OptString& experimentName,
                                                                   OptTime clientDeviceTs) {
  return SingleCall(
      "LogNumFriends",
      [&] { Log::Trace("LogNumFriends called with metric {0}, numFriends {1}.", metric, numFriends); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateNumFriendsTrack(metric, numFriends, experimentName, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("metric", metric), BadArg("numFriends", numFriends),
                        BadArg("experimentName", experimentName), BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogAppFriend(AppFriendAction action,
                                                                  const TaxonomyPtr& taxonomy,
                                                                  const VidList& friendVidList,
                                                                  OptInt friendGameId, OptTime clientDeviceTs,
                                                                  const PidList& friendPlayerIds) {
  return SingleCall(
      "LogAppFriend", [&] { Log::Trace("LogAppFriend called with action {0}.", action); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateAppFriendTrack(action, taxonomy, friendVidList, friendGameId, clientDeviceTs,
                                            friendPlayerIds);
      },
      [&] {
        return BadArgs({BadArg("action", action), BadArg("taxonomy", taxonomy),
                        BadArg("friendVidList", friendVidList), BadArg("friendGameId", friendGameId),
                        BadArg("clientDeviceTs", clientDeviceTs),
                        BadArg("friendPlayerIds", friendPlayerIds)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogDemographic(
    std::int32_t age, const OptString& firstName, const OptString& lastName, const OptString& userName,
    Gender gender, const OptString& email, const OptString& locale, const OptString& timezone, OptInt ageMax,
    OptInt ageMin, OptTime birthdate, const OptString& city, const OptString& state, const OptString& country,
    const OptString& zip, const OptString& ip, const OptString& ipCountry, const OptString& phone,
    const OptString& pictureUrl, OptBool emailStatus, const OptString& education, OptTime clientDeviceTs) {
  return SingleCall(
      "LogDemographic", [&] { Log::Trace("LogDemographic called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateDemographicTrack(age, firstName, lastName, userName, gender, email, locale,
                                              timezone, ageMax, ageMin, birthdate, city, state, country, zip,
                                              ip, ipCountry, phone, pictureUrl, emailStatus, education,
                                              clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("age", age),
                        BadArg("firstName", firstName),
                        BadArg("lastName", lastName),
                        BadArg("userName", userName),
                        BadArg("gender", gender),
                        BadArg("email", email),
                        BadArg("locale", locale),
                        BadArg("timezone", timezone),
                        BadArg("ageMax", ageMax),
                        BadArg("ageMin", ageMin),
                        BadArg("birthdate", birthdate),
                        BadArg("city", city),
                        BadArg("state", state),
                        BadArg("country", country),
                        BadArg("zip", zip),
                        BadArg("ip", ip),
                        BadArg("ipCountry", ipCountry),
                        BadArg("phone", phone),
                        BadArg("pictureUrl", pictureUrl),
                        BadArg("emailStatus", emailStatus),
                        BadArg("education", education),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogAuth(
    const OptString& authFlow, OptTime authTime, const OptString& ip, OptBool ssoStatus,
    const OptSnuid& connectedSnUid, OptSnid connectedSnid, const OptVid& connectedVid,
    const OptString& sessionId, OptTime clientDeviceTs) {
  return SingleCall(
      "LogAuth", [&] { Log::Trace("LogAuth called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateAuthTrack(authFlow, authTime, ip, ssoStatus, connectedSnUid, connectedSnid,
                                       connectedVid, sessionId, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("authFlow", authFlow), BadArg("authTime", authTime), BadArg("ip", ip),
                        BadArg("ssoStatus", ssoStatus), BadArg("connectedSnUid", connectedSnUid),
                        BadArg("connectedSnid", connectedSnid), BadArg("connectedVid", connectedVid),
                        BadArg("sessionId", sessionId), BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogAssociate(const OptString& attribute,
                                                                  const OptString& value1,
                                                                  const TaxonomyPtr& taxonomy, OptLong value2,
                                                                  OptLong value3, const OptString& value4,
                                                                  OptTime clientDeviceTs,
                                                                  OptSnid overrideSnid, const OptVid& vid) {
  return SingleCall(
      "LogAssociate", [&] { Log::Trace("LogAssociate called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateAssociateTrack(attribute, value1, taxonomy, value2, value3, value4,
                                            clientDeviceTs, overrideSnid, vid);
      },
      [&] {
        return BadArgs({BadArg("attribute", attribute), BadArg("value1", value1),
                        BadArg("taxonomy", taxonomy), BadArg("value2", value2), BadArg("value3", value3),
                        BadArg("value4", value4), BadArg("clientDeviceTs", clientDeviceTs),
                        BadArg("overrideSnid", overrideSnid), BadArg("vid", vid)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogEncryptAssociate(
    const StringList& encryptFields, const OptString& key, const OptString& value,
    const TaxonomyPtr& taxonomy, OptLong value3, const OptString& value4, OptTime clientDeviceTs,
    OptSnid overrideSnid, const OptVid& vid) {
  return SingleCall(
      "LogEncryptAssociate", [&] { Log::Trace("LogEncryptAssociate called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateEncryptAssociateTrack(encryptFields, key, value, taxonomy, value3, value4,
                                                   clientDeviceTs, overrideSnid, vid);
      },
      [&] {
        return BadArgs({BadArg("encryptFields", encryptFields), BadArg("key", key), BadArg("value", value),
                        BadArg("taxonomy", taxonomy), BadArg("value3", value3), BadArg("value4", value4),
                        BadArg("clientDeviceTs", clientDeviceTs), BadArg("overrideSnid", overrideSnid),
                        BadArg("vid", vid)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogVisit(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                              const OptString& channel, const OptVid& fromVid,
                                                              OptSnid fromSnid, OptTime fromTs,
                                                              OptInt externalSendId, OptTime clientDeviceTs) {
  return LogVisit(isActive, taxonomy, channel, fromVid, fromSnid, fromTs, externalSendId, clientDeviceTs,
                  std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogVisit(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                              const OptString& channel, const OptVid& fromVid,
                                                              OptSnid fromSnid, OptTime fromTs,
                                                              OptInt externalSendId, OptTime clientDeviceTs,
                                                              const OptPid& fromPlayerId) {
  return SingleCall(
      "LogVisit", [&] { Log::Trace("LogVisit called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateVisitTrack(isActive, taxonomy, channel, fromVid, fromSnid, fromTs,
                                        externalSendId, clientDeviceTs, fromPlayerId);
      },
      [&] {
        return BadArgs({BadArg("isActive", isActive), BadArg("taxonomy", taxonomy),
                        BadArg("channel", channel), BadArg("fromVid", fromVid), BadArg("fromSnid", fromSnid),
                        BadArg("fromTs", fromTs), BadArg("externalSendId", externalSendId),
                        BadArg("clientDeviceTs", clientDeviceTs), BadArg("fromPlayerId", fromPlayerId)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogVisitSendKey(const OptString& sendKey,
                                                                     OptBool isActive,
                                                                     const OptString& overrideAppId,
                                                                     OptTime clientDeviceTs) {
  return SingleCall(
      "LogVisitSendKey", [&] { Log::Trace("LogVisitSendKey called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateVisitSendKeyTrack(sendKey, isActive, overrideAppId, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("sendKey", sendKey), BadArg("isActive", isActive),
                        BadArg("overrideAppId", overrideAppId), BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogSession(core::DateTime startTs, core::DateTime endTs,
                                                                OptTime activeTime,
                                                                const TaxonomyPtr& taxonomy,
                                                                const OptString& attribute1,
                                                                OptTime clientDeviceTs) {
  return SingleCall(
      "LogSession", [&] { Log::Trace("LogSession called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateSessionTrack(startTs, endTs, activeTime, taxonomy, attribute1, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("startTs", startTs), BadArg("endTs", endTs), BadArg("activeTime", activeTime),
                        BadArg("taxonomy", taxonomy), BadArg("attribute1", attribute1),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogInstall(const OptString& channel,
                                                                const OptString& sendKey,
                                                                const TaxonomyPtr& taxonomy,
                                                                OptInt externalSendId) {
  return LogInstall(channel, sendKey, taxonomy, externalSendId, std::nullopt, std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogInstall(
    const OptString& channel, const OptString& sendKey, const TaxonomyPtr& taxonomy, OptInt externalSendId,
    OptTime overrideFromTime, const OptPid& fromPlayerId) {
  return SingleCall(
      "LogInstall", [&] { Log::Trace("LogInstall called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateInstallTrack(channel, sendKey, taxonomy, externalSendId, overrideFromTime,
                                          fromPlayerId);
      },
      [&] {
        return BadArgs({BadArg("channel", channel), BadArg("sendKey", sendKey), BadArg("taxonomy", taxonomy),
                        BadArg("externalSendId", externalSendId),
                        BadArg("overrideFromTime", overrideFromTime), BadArg("fromPlayerId", fromPlayerId)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogInstallSendKey(const OptString& sendKey,
                                                                       OptInt externalSendId,
                                                                       OptTime clientDeviceTs) {
  return SingleCall(
      "LogInstallSendKey", [&] { Log::Trace("LogInstallSendKey called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateInstallSendKeyTrack(sendKey, externalSendId, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("sendKey", sendKey), BadArg("externalSendId", externalSendId),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogPreInstall(const TaxonomyPtr& taxonomy,
                                                                   OptTime clientDeviceTs) {
  return LogPreInstall(taxonomy, clientDeviceTs, std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogPreInstall(const TaxonomyPtr& taxonomy,
                                                                   OptTime clientDeviceTs,
                                                                   const OptPid& fromPlayerId) {
  return SingleCall(
      "LogPreInstall", [&] { Log::Trace("LogPreInstall called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreatePreInstallTrack(taxonomy, clientDeviceTs, fromPlayerId);
      },
      [&] {
        return BadArgs({BadArg("taxonomy", taxonomy), BadArg("clientDeviceTs", clientDeviceTs),
                        BadArg("fromPlayerId", fromPlayerId)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogPreinstallSendkey(const OptString& sendKey,
                                                                          OptInt externalSendId,
                                                                          OptTime clientDeviceTs) {
  return SingleCall(
      "LogPreinstallSendkey", [&] { Log::Trace("LogPreInstallSendkey called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreatePreinstallSendkeyTrack(sendKey, externalSendId, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("sendKey", sendKey), BadArg("externalSendId", externalSendId),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogUninstall(OptTime clientDeviceTs) {
  return SingleCall(
      "LogUninstall", [&] { Log::Trace("LogUninstall called."); },
      [&](TrackCallFactoryBase& factory) { return factory.CreateUninstallTrack(clientDeviceTs); },
      [&] { return BadArgs({BadArg("clientDeviceTs", clientDeviceTs)}); });
}

BatchedTrackService::ResultTask BatchedTrackService::LogSocial(
    const OptString& action, const VidList& targetVidList, const TaxonomyPtr& taxonomy,
    const OptString& actionObject, OptInt amount, const OptString& attribute1, OptBool sampleByUser,
    OptDouble sampleRate, OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
    OptTime clientDeviceTs) {
  return LogSocial(action, targetVidList, taxonomy, actionObject, amount, attribute1, sampleByUser,
                   sampleRate, targetClientId, targetGameId, targetSnid, clientDeviceTs, std::nullopt);
}

BatchedTrackService::ResultTask BatchedTrackService::LogSocial(
    const OptString& action, const VidList& targetVidList, const TaxonomyPtr& taxonomy,
    const OptString& actionObject, OptInt amount, const OptString& attribute1, OptBool sampleByUser,
    OptDouble sampleRate, OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
    OptTime clientDeviceTs, const PidList& targetPlayerIds) {
  return SingleCall(
      "LogSocial", [&] { Log::Trace("LogSocial called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateSocialTrack(action, targetVidList, taxonomy, actionObject, amount, attribute1,
                                         sampleByUser, sampleRate, targetClientId, targetGameId, targetSnid,
                                         clientDeviceTs, targetPlayerIds);
      },
      [&] {
        return BadArgs({BadArg("action", action), BadArg("targetVidList", targetVidList),
                        BadArg("taxonomy", taxonomy), BadArg("actionObject", actionObject),
                        BadArg("amount", amount), BadArg("attribute1", attribute1),
                        BadArg("sampleByUser", sampleByUser), BadArg("sampleRate", sampleRate),
                        BadArg("targetClientId", targetClientId), BadArg("targetGameId", targetGameId),
                        BadArg("targetSnid", targetSnid), BadArg("clientDeviceTs", clientDeviceTs),
                        BadArg("targetPlayerIds", targetPlayerIds)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogSocialNetworkTransition(Snid priorSnid,
                                                                                const Vid& priorVid,
                                                                                OptTime clientDeviceTs) {
  return SingleCall(
      "LogSocialNetworkTransition", [&] { Log::Trace("LogSocialNetworkTransition called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateSocialNetworkTransitionTrack(priorSnid, priorVid, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("priorSnid", priorSnid), BadArg("priorVid", priorVid),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogMilestone(const OptString& milestone,
                                                                  const OptString& value,
                                                                  OptTime clientDeviceTs) {
  return SingleCall(
      "LogMilestone",
      [&] { Log::Trace("LogMilestone called with milestone: {0}, value: {1}", milestone, value); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateMilestoneTrack(milestone, value, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("milestone", milestone), BadArg("value", value),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogLevel(std::int32_t level, OptTime clientDeviceTs) {
  return SingleCall(
      "LogLevel", [&] { Log::Trace("LogLevel called with level: {0}", level); },
      [&](TrackCallFactoryBase& factory) { return factory.CreateLevelTrack(level, clientDeviceTs); },
      [&] {
        return BadArgs({BadArg("level", level), BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogGoodsPurchase(
    const OptString& goodsName, GoodsType goodsType, GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy,
    OptDouble amount1, OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble value1,
    OptDouble value2, OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
    OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate, const OptString& itemCode,
    const OptString& imageUrl, OptTime clientDeviceTs) {
  return SingleCall(
      "LogGoodsPurchase", [&] { Log::Trace("LogGoodsPurchase called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateGoodsPurchaseTrack(
            goodsName, goodsType, goodsSubtype, taxonomy, amount1, totalAmount, currency1, currency2,
            currency3, currency4, currencyFlow, value1, value2, value3, value4, paidAmount, paidBalance,
            freeAmount, freeBalance, sampleRate, itemCode, imageUrl, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("goodsName", goodsName),
                        BadArg("goodsType", goodsType),
                        BadArg("goodsSubtype", goodsSubtype),
                        BadArg("taxonomy", taxonomy),
                        BadArg("amount1", amount1),
                        BadArg("totalAmount", totalAmount),
                        BadArg("currency1", currency1),
                        BadArg("currency2", currency2),
                        BadArg("currency3", currency3),
                        BadArg("currency4", currency4),
                        BadArg("currencyFlow", currencyFlow),
                        BadArg("value1", value1),
                        BadArg("value2", value2),
                        BadArg("value3", value3),
                        BadArg("value4", value4),
                        BadArg("paidAmount", paidAmount),
                        BadArg("paidBalance", paidBalance),
                        BadArg("freeAmount", freeAmount),
                        BadArg("freeBalance", freeBalance),
                        BadArg("sampleRate", sampleRate),
                        BadArg("itemCode", itemCode),
                        BadArg("imageUrl", imageUrl),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogGoodsUse(
    const OptString& goodsName, GoodsType goodsType, GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy,
    OptDouble amount1, OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble value1,
    OptDouble value2, OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
    OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate, const OptString& useType,
    OptTime clientDeviceTs) {
  return SingleCall(
      "LogGoodsUse", [&] { Log::Trace("LogGoodsUse called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateGoodsUseTrack(goodsName, goodsType, goodsSubtype, taxonomy, amount1, totalAmount,
                                           currency1, currency2, currency3, currency4, currencyFlow, value1,
                                           value2, value3, value4, paidAmount, paidBalance, freeAmount,
                                           freeBalance, sampleRate, useType, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("goodsName", goodsName),
                        BadArg("goodsType", goodsType),
                        BadArg("goodsSubtype", goodsSubtype),
                        BadArg("taxonomy", taxonomy),
                        BadArg("amount1", amount1),
                        BadArg("totalAmount", totalAmount),
                        BadArg("currency1", currency1),
                        BadArg("currency2", currency2),
                        BadArg("currency3", currency3),
                        BadArg("currency4", currency4),
                        BadArg("currencyFlow", currencyFlow),
                        BadArg("value1", value1),
                        BadArg("value2", value2),
                        BadArg("value3", value3),
                        BadArg("value4", value4),
                        BadArg("paidAmount", paidAmount),
                        BadArg("paidBalance", paidBalance),
                        BadArg("freeAmount", freeAmount),
                        BadArg("freeBalance", freeBalance),
                        BadArg("sampleRate", sampleRate),
                        BadArg("useType", useType),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogEconomy(
    std::int32_t amount1, const OptString& currency1, const TaxonomyPtr& taxonomy, const OptString& currency2,
    const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptInt amount2,
    OptInt amount3, OptInt amount4, OptInt totalAmount, OptTime clientDeviceTs) {
  return SingleCall(
      "LogEconomy", [&] { Log::Trace("LogEconomy called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateEconomyTrack(amount1, currency1, taxonomy, currency2, currency3, currency4,
                                          currencyFlow, amount2, amount3, amount4, totalAmount,
                                          clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("amount1", amount1), BadArg("currency1", currency1),
                        BadArg("taxonomy", taxonomy), BadArg("currency2", currency2),
                        BadArg("currency3", currency3), BadArg("currency4", currency4),
                        BadArg("currencyFlow", currencyFlow), BadArg("amount2", amount2),
                        BadArg("amount3", amount3), BadArg("amount4", amount4),
                        BadArg("totalAmount", totalAmount), BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogPayment(
    std::int32_t amount1, const OptString& currency1, Provider provider, const OptString& transId,
    const OptString& status, const OptString& kingdom, const OptString& phylum, OptInt amount2,
    OptTime clientDeviceTs) {
  return SingleCall(
      "LogPayment", [&] { Log::Trace("LogPayment called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreatePaymentTrack(amount1, currency1, provider, transId, status, kingdom, phylum,
                                          amount2, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("amount1", amount1), BadArg("currency1", currency1),
                        BadArg("provider", provider), BadArg("transId", transId), BadArg("status", status),
                        BadArg("kingdom", kingdom), BadArg("phylum", phylum), BadArg("amount2", amount2),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}

BatchedTrackService::ResultTask BatchedTrackService::LogUserAgent(
    const OptString& userAgent, const OptString& browser, const OptString& version, const OptString& os,
    const OptString& locale, OptTime clientDeviceTs) {
  return SingleCall(
      "LogUserAgent", [&] { Log::Trace("LogUserAgent called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateUserAgentTrack(userAgent, browser, version, os, locale, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("userAgent", userAgent), BadArg("browser", browser),
                        BadArg("version", version), BadArg("os", os), BadArg("locale", locale),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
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

BatchedTrackService::ResultTask BatchedTrackService::LogMessageClickSendKey(
    const OptString& sendKey, const OptString& clickType1, const OptString& clickType2,
    const OptString& clickType3, OptSnid sendPrimarySnid, const OptVid& sendPrimaryVid,
    OptTime clientDeviceTs) {
  return SingleCall(
      "LogMessageClickSendKey", [&] { Log::Trace("LogMessageClickSendKey called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateMessageClickSendKeyTrack(sendKey, clickType1, clickType2, clickType3,
                                                      sendPrimarySnid, sendPrimaryVid, clientDeviceTs);
      },
      [&] {
        return BadArgs({BadArg("sendKey", sendKey), BadArg("clickType1", clickType1),
                        BadArg("clickType2", clickType2), BadArg("clickType3", clickType3),
                        BadArg("sendPrimarySnid", sendPrimarySnid), BadArg("sendPrimaryVid", sendPrimaryVid),
                        BadArg("clientDeviceTs", clientDeviceTs)});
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

BatchedTrackService::ResultTask BatchedTrackService::LogMessageSendKey(const OptString& sendKey,
                                                                       const OptString& status,
                                                                       const VidList& toVidList,
                                                                       OptTime clientDeviceTs,
                                                                       const PidList& toPidList) {
  return SingleCall(
      "LogMessageSendKey", [&] { Log::Trace("LogMessageSendKey called."); },
      [&](TrackCallFactoryBase& factory) {
        return factory.CreateMessageSendKeyTrack(sendKey, status, toVidList, clientDeviceTs, toPidList);
      },
      [&] {
        return BadArgs({BadArg("sendKey", sendKey), BadArg("status", status), BadArg("toVidList", toVidList),
                        BadArg("clientDeviceTs", clientDeviceTs)});
      });
}
}  // namespace kavrik::kit::track
