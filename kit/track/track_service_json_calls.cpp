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

// The operations the table posts: the members of their writer, the identity, "appLoadId".
#define TRACK_OPERATION(Name, Factory, Writer, Trace, Json, Path, JsonTrace, Made, Base, Fields) \
  TRACK_JSON_DEFINE_##Json(Name, Writer, Path, JsonTrace, Fields)
#define TRACK_JSON_DEFINE_Posted(Name, Writer, Path, JsonTrace, Fields)                    \
  TrackServiceJson::ResultTask TrackServiceJson::Name(TRACK_PARAMS(Fields)) {              \
    return ServiceCall(TrackApi::Name, Path, JsonTrace, [&](core::JsonFragment& request) { \
      return TrackUtils::Writer(request, TRACK_ARGS(Fields));                              \
    });                                                                                    \
  }
#define TRACK_JSON_DEFINE_Own(Name, Writer, Path, JsonTrace, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION

// --- single calls ---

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

TrackServiceJson::ResultTask TrackServiceJson::LogVisit(OptBool isActive, const TaxonomyPtr& taxonomy,
                                                        const OptString& channel, const OptVid& fromVid,
                                                        OptSnid fromSnid, OptTime fromTs,
                                                        OptInt externalSendId, OptTime clientDeviceTs) {
  return LogVisit(isActive, taxonomy, channel, fromVid, fromSnid, fromTs, externalSendId, clientDeviceTs,
                  std::nullopt);
}

TrackServiceJson::ResultTask TrackServiceJson::LogInstall(const OptString& channel, const OptString& sendKey,
                                                          const TaxonomyPtr& taxonomy,
                                                          OptInt externalSendId) {
  return LogInstall(channel, sendKey, taxonomy, externalSendId, std::nullopt, std::nullopt);
}

TrackServiceJson::ResultTask TrackServiceJson::LogPreInstall(const TaxonomyPtr& taxonomy,
                                                             OptTime clientDeviceTs) {
  return LogPreInstall(taxonomy, clientDeviceTs, std::nullopt);
}

TrackServiceJson::ResultTask TrackServiceJson::LogSocial(
    const OptString& action, const VidList& targetVidList, const TaxonomyPtr& taxonomy,
    const OptString& actionObject, OptInt amount, const OptString& attribute1, OptBool sampleByUser,
    OptDouble sampleRate, OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
    OptTime clientDeviceTs) {
  return LogSocial(action, targetVidList, taxonomy, actionObject, amount, attribute1, sampleByUser,
                   sampleRate, targetClientId, targetGameId, targetSnid, clientDeviceTs, std::nullopt);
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
