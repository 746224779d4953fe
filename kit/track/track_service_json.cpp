#include "kit/track/track_service_json.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <typeinfo>

#include "core/device/device_info.h"
#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/util/time_util.h"
#include "kit/common/service_session.h"
#include "kit/common/service_utils.h"
#include "kit/track/track_service_constants.h"
#include "kit/track/track_utils.h"

namespace kavrik::kit::track {

using core::JsonFragment;
using core::JsonObject;
using core::JsonValue;
using core::Preconditions;
using K = TrackServiceConstants;
using Info = std::shared_ptr<core::ErrorInfo<>>;
using Log = core::Log<TrackServiceJson>;

namespace {

// A call's trace line, formatted only when Trace is on (it is off in the running game).
template <typename... A>
std::string TraceText(std::string_view format, const A&... args) {
  if (!Log::Instance().IsEnabled(core::logging::LogLevel::Trace)) return {};
  return core::Format(format, args...);
}

// An answer the reader cannot use; its message names what was wrong.
class TrackParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Info MakeInfo(std::string_view message, Info inner = nullptr, std::exception_ptr exception = nullptr) {
  return std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::string(message), std::move(inner),
                                             std::move(exception));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return core::EnumTable<int, 1>::EqualsIgnoreCase(a, b);
}

bool ParsesAsTrue(const JsonValue& value) {
  if (const bool* flag = value.GetIf<bool>()) return *flag;
  if (const std::string* text = value.GetIf<std::string>()) return EqualsIgnoreCase(*text, "true");
  return false;
}

bool IsBooleanText(const std::string& text) {
  return EqualsIgnoreCase(text, "true") || EqualsIgnoreCase(text, "false");
}

std::int64_t IntOr(const JsonObject& object, std::string_view key, std::int64_t fallback, bool required,
                   const std::string& missing) {
  const JsonValue* value = object.Find(key);
  if (value == nullptr) {
    if (required) throw TrackParseError(missing);
    return fallback;
  }
  if (const std::int64_t* number = value->GetIf<std::int64_t>()) return *number;
  throw TrackParseError(missing);
}

std::string StringOr(const JsonObject& object, std::string_view key, bool required,
                     const std::string& missing) {
  const JsonValue* value = object.Find(key);
  if (value == nullptr) {
    if (required) throw TrackParseError(missing);
    return {};
  }
  if (const std::string* text = value->GetIf<std::string>()) return *text;
  throw TrackParseError(missing);
}

struct RecordAnswer {
  std::int32_t errorCode = 0;
  std::string errorMsg;
  std::int32_t httpCode = 0;
};

struct BatchAnswer {
  std::int32_t httpCode = 0;
  std::int32_t errorCode = 0;
  std::string errorMsg;
  std::map<std::int64_t, RecordAnswer> records;
};

// The texts of a batch answer's parse failures; the events answer names itself apart.
struct BatchTexts {
  std::string top;
  std::string topList;
  std::string batch;
  std::string batchList;
  std::string record;
};

const BatchTexts kLogBatchTexts{
    "Unable to parse logBatch response json. Null content",
    "Unable to parse logBatch response json. Parsing 'batchResults[]' key failed. ",
    "Unable to parse logBatch batch response json. Null content",
    "Unable to parse logBatch batch response json. Parsing 'records[]' key failed. ",
    "Unable to parse logBatch batch record response json. Null content"};
const BatchTexts kLogEventsTexts{
    "Unable to parse logEvents response json. Null content",
    "Unable to parse logEvents response json. Parsing 'batchResults[]' key failed. ",
    "Unable to parse logBatch/logEvents batch response json. Null content",
    "Unable to parse logEvents batch response json. Parsing 'records[]' key failed. ",
    "Unable to parse logEvents batch record response json. Null content"};

std::int32_t ToInt32(std::int64_t value) { return static_cast<std::int32_t>(value); }

RecordAnswer ParseRecord(const JsonValue& value, const BatchTexts& texts, bool events, std::int64_t& index) {
  const JsonObject* object = value.GetIf<JsonObject>();
  if (object == nullptr) throw TrackParseError(texts.record);
  index = IntOr(*object, K::Index, 0, true, texts.record);
  RecordAnswer record;
  record.errorCode = ToInt32(IntOr(*object, K::ErrorCode, 0, false, texts.record));
  record.errorMsg = StringOr(*object, K::ErrorMsg, false, texts.record);
  if (events) record.httpCode = ToInt32(IntOr(*object, K::HttpCode, 0, false, texts.record));
  return record;
}

std::pair<std::string, BatchAnswer> ParseBatch(const JsonValue& value, const BatchTexts& texts, bool events) {
  const JsonObject* object = value.GetIf<JsonObject>();
  if (object == nullptr) throw TrackParseError(texts.batch);
  BatchAnswer batch;
  const std::string uuid = StringOr(*object, K::BatchUuid, true, texts.batch);
  batch.httpCode = ToInt32(IntOr(*object, K::HttpCode, 0, false, texts.batch));
  batch.errorCode = ToInt32(IntOr(*object, K::ErrorCode, 0, false, texts.batch));
  batch.errorMsg = StringOr(*object, K::ErrorMsg, false, texts.batch);
  // Records are required at 200; an events answer below 400 may also carry them.
  const JsonValue* records = object->Find(K::Records);
  const bool read = batch.httpCode == 200 || (events && batch.httpCode < 400 && records != nullptr);
  if (!read) return {uuid, std::move(batch)};
  try {
    const auto* list = records != nullptr ? records->GetIf<JsonValue::List>() : nullptr;
    if (list == nullptr) throw TrackParseError(texts.record);
    for (const JsonValue& item : *list) {
      std::int64_t index = 0;
      RecordAnswer record = ParseRecord(item, texts, events, index);
      if (!batch.records.emplace(index, std::move(record)).second) {
        throw TrackParseError("An item with the same key has already been added. Key: " +
                              std::to_string(index));
      }
    }
  } catch (const TrackParseError& e) {
    throw TrackParseError(texts.batchList + e.what());
  }
  return {uuid, std::move(batch)};
}

std::map<std::string, BatchAnswer> ParseBatches(const std::string& text, const BatchTexts& texts,
                                                bool events) {
  const JsonValue parsed = core::Json::Deserialize(text);
  const JsonObject* object = parsed.GetIf<JsonObject>();
  if (object == nullptr) throw TrackParseError(texts.top);
  IntOr(*object, K::Batches, 0, true, texts.top);
  std::map<std::string, BatchAnswer> batches;
  const JsonValue* results = object->Find(K::BatchResults);
  if (results == nullptr) return batches;
  try {
    const auto* list = results->GetIf<JsonValue::List>();
    if (list == nullptr) throw TrackParseError(texts.batch);
    for (const JsonValue& item : *list) {
      auto [uuid, batch] = ParseBatch(item, texts, events);
      if (!batches.emplace(uuid, std::move(batch)).second) {
        throw TrackParseError("An item with the same key has already been added. Key: " + uuid);
      }
    }
  } catch (const TrackParseError& e) {
    throw TrackParseError(texts.topList + e.what());
  }
  return batches;
}

// Opens an object in `body` for one sent record: the members, then "vtrackEvent" and the rest.
void WriteRecordStart(JsonFragment& body, const std::string& members) {
  body.ObjectBegin(0);
  if (!members.empty()) body.WriteSerialized(members);
}

using BatchGroups = std::vector<std::pair<std::string, std::vector<std::string>>>;

void AddRecord(BatchGroups& groups, const std::string& uuid, std::string record) {
  auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == uuid; });
  if (group == groups.end()) group = groups.insert(groups.end(), {uuid, {}});
  group->second.push_back(std::move(record));
}

bool IsHeartbeat(const TrackCallBase* call) {
  return call != nullptr && HasFlag(call->Tag(), TrackCallTag::HeartbeatStat);
}

}  // namespace

TrackServiceJson::TrackServiceJson(std::shared_ptr<ServiceClientBase> serviceClient,
                                   std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
                                   std::shared_ptr<TrackHooks> trackHooks,
                                   std::shared_ptr<core::DeviceInfoBase> deviceInfo,
                                   std::shared_ptr<StandardPropsStrategyBase> standardPropsStrategy,
                                   std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
                                   std::shared_ptr<core::IGuidSource> guidSource)
    : guidSource_(guidSource ? std::move(guidSource) : core::IGuidSource::Default()) {
  if (!Preconditions::NotNull(serviceClient, "serviceClient") ||
      !Preconditions::NotNull(appLoadIdProvider, "appLoadIdProvider") ||
      !Preconditions::NotNull(trackHooks, "trackHooks") ||
      !Preconditions::NotNull(deviceInfo, "deviceInfo")) {
    return;
  }
  Log::Trace("Constructing TrackServiceJson with {0}", typeid(*serviceClient).name());
  serviceClient_ = std::move(serviceClient);
  trackCallFactory_ = std::make_shared<JsonTrackCallFactory>();
  standardPropsStrategy_ = standardPropsStrategy
                               ? std::move(standardPropsStrategy)
                               : std::make_shared<Draft5StandardPropsStrategy>(serviceClient_, deviceInfo);
  isThisDraft4Strategy_ = typeid(*standardPropsStrategy_) == typeid(Draft4StandardPropsStrategy);
  appLoadIdProvider_ = std::move(appLoadIdProvider);
  appTransparencyProvider_ = std::move(appTransparencyProvider);
  trackHooks_ = std::move(trackHooks);
  deviceInfo_ = std::move(deviceInfo);
}

TrackServiceJson::TrackServiceJson(std::shared_ptr<ServiceClientBase> serviceClient,
                                   std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
                                   std::shared_ptr<TrackHooks> trackHooks,
                                   std::shared_ptr<StandardPropsStrategyBase> standardPropsStrategy,
                                   std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
                                   std::shared_ptr<core::IGuidSource> guidSource)
    : TrackServiceJson(std::move(serviceClient), std::move(appLoadIdProvider), std::move(trackHooks),
                       core::DeviceInfo::Instance(), std::move(standardPropsStrategy),
                       std::move(appTransparencyProvider), std::move(guidSource)) {}

TrackServiceJson::ResultTask TrackServiceJson::PreconditionFailedTask() {
  static const ResultTask failed = ResultTask::FromResult(core::Result<>(MakeInfo(kPreconditionFailed)));
  return failed;
}

// --- plumbing ---

TrackServiceJson::StringTask TrackServiceJson::Post(std::string_view path, const std::string& body) const {
  return serviceClient_->RequestString(std::string(path), net::WebMethod::Post, body);
}

bool TrackServiceJson::HasSession() const { return serviceClient_ && serviceClient_->Session() != nullptr; }

void TrackServiceJson::WriteAppLoadId(JsonFragment& request) {
  if (const auto id = appLoadIdProvider_->CurrentAppLoadId(*this)) {
    request.Put(K::AppLoadId, std::string_view(std::to_string(*id)));
  }
}

void TrackServiceJson::RaiseGenerated(const TrackCallBase* call) {
  if (call == nullptr || HasFlag(call->Tag(), TrackCallTag::ProcessedThroughBatchedTrackService)) return;
  trackHooks_->RaiseTrackCallsGenerated(call->TrackType(), 1);
}

TrackServiceJson::ResultTask TrackServiceJson::ReadSingle(const StringTask& task) const {
  return task.ContinueWith([](const StringTask& done) {
    return ServiceUtils::ExtractResponse(
        done.Result(),
        [](const std::string& text) {
          if (text == "true") return core::Result<>::Success();
          return core::Result<>::Error(core::AnyValue::From(text), std::string(kUnrecognizedData));
        },
        [](Info error) { return core::Result<>(std::move(error)); });
  });
}

TrackServiceJson::ResultTask TrackServiceJson::ServiceCall(const TrackApi& api, std::string_view path,
                                                           std::string_view trace, const Writer& write,
                                                           const Writer& identity) {
  if (serviceClient_ == nullptr) return PreconditionFailedTask();
  try {
    Log::Trace(trace);
    trackHooks_->RaiseTrackCallsGenerated(api.TrackType(), 1);
    JsonFragment request;
    request.ObjectBegin(0);
    if (!write(request)) return PreconditionFailedTask();
    if (!(identity ? identity(request) : WriteStandardProps(request))) {
      return ResultTask::FromResult(core::Result<>(MakeInfo(kSessionMustBeSet)));
    }
    WriteAppLoadId(request);
    request.ObjectEnd();
    return ReadSingle(Post(path, request.ToString()));
  } catch (...) {
    Log::Error(std::current_exception(), kExceptionThrown);
    return ResultTask::FromResult(
        core::Result<>(MakeInfo(kExceptionThrown, nullptr, std::current_exception())));
  }
}

TrackServiceJson::ResultTask TrackServiceJson::MessageCall(const TrackApi& api, std::string_view path,
                                                           const Writer& write, const Writer& identity) {
  if (serviceClient_ == nullptr || !serviceClient_->HasUserAuth()) return PreconditionFailedTask();
  const std::string name = std::string(path.substr(path.rfind('/') + 1));
  return ServiceCall(api, path, TraceText("L{0} called.", std::string_view(name).substr(1)), write, identity);
}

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

// --- send keys ---

TrackServiceJson::SendKeyTask TrackServiceJson::SendKeyCall(std::string_view name, std::string_view path,
                                                            const Writer& write) {
  const auto failed = [](std::string_view message, std::exception_ptr e = nullptr) {
    return SendKeyTask::FromResult(SendKeyResult(MakeInfo(message, nullptr, std::move(e))));
  };
  if (!HasSession()) return failed(kPreconditionFailed);
  try {
    Log::Trace("{0} called.", name);
    JsonFragment request;
    request.ObjectBegin(0);
    if (!write(request)) return failed("Precondition failed when creating " + std::string(name));
    WriteSessionMembers(request, {K::Vid, K::ClientId}, "");
    WriteAppLoadId(request);
    request.ObjectEnd();
    return Post(path, request.ToString()).ContinueWith([](const StringTask& done) {
      return ServiceUtils::ExtractResponse(
          done.Result(),
          [](const std::string& text) {
            return IsBooleanText(text) ? SendKeyResult(std::nullopt) : SendKeyResult(OptString(text));
          },
          [](Info error) { return SendKeyResult(std::move(error)); });
    });
  } catch (...) {
    Log::Error(std::current_exception(), kExceptionThrown);
    return failed(kExceptionThrown, std::current_exception());
  }
}

TrackServiceJson::SendKeyTask TrackServiceJson::BuildSendKey(const OptString& channel,
                                                             const TaxonomyPtr& taxonomy,
                                                             OptInt externalSendId, OptClientId fromClientId,
                                                             OptClientId toClientId, OptInt toGameId,
                                                             OptSnid toSnid, const OptVid& toVid) {
  return BuildSendKey(channel, taxonomy, externalSendId, fromClientId, toClientId, toGameId, toSnid, toVid,
                      std::nullopt, std::nullopt, std::nullopt);
}

TrackServiceJson::SendKeyTask TrackServiceJson::BuildSendKey(
    const OptString& channel, const TaxonomyPtr& taxonomy, OptInt externalSendId, OptClientId fromClientId,
    OptClientId toClientId, OptInt toGameId, OptSnid toSnid, const OptVid& toVid, const OptPid& fromPlayerId,
    const OptPid& targetPlayerId, const OptPid& sendPlayerId) {
  return SendKeyCall("BuildSendKey", "/track/buildSendKey", [&](JsonFragment& r) {
    return TrackUtils::WriteBuildSendKey(r, channel, taxonomy, externalSendId, fromClientId, toClientId,
                                         toGameId, toSnid, toVid, fromPlayerId, targetPlayerId, sendPlayerId);
  });
}

TrackServiceJson::SendKeyTask TrackServiceJson::RebuildSendKey(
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

TrackServiceJson::SendKeyTask TrackServiceJson::RebuildSendKey(
    const OptString& sendKeyOld, const OptString& overrideChannel, const TaxonomyPtr& overrideTaxonomy,
    OptInt overrideExternalSendId, const OptString& overrideKey1, const OptString& overrideKey2,
    const OptString& overrideKey3, const OptString& overrideKey4, const OptString& overrideKey5,
    OptBool setNewSendTime, OptClientId overrideFromClientId, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptVid& overrideToVid,
    const OptPid& overrideFromPlayerId, const OptPid& overrideTargetPlayerId,
    const OptPid& overrideSendPlayerId) {
  return SendKeyCall("RebuildSendKey", "/track/rebuildSendKey", [&](JsonFragment& r) {
    return TrackUtils::WriteRebuildSendKey(
        r, sendKeyOld, overrideChannel, overrideTaxonomy, overrideExternalSendId, overrideKey1, overrideKey2,
        overrideKey3, overrideKey4, overrideKey5, setNewSendTime, overrideFromClientId, overrideToClientId,
        overrideToGameId, overrideToSnid, overrideToVid, overrideFromPlayerId, overrideTargetPlayerId,
        overrideSendPlayerId);
  });
}

// --- calls that send nothing ---

TrackServiceJson::ResultTask TrackServiceJson::LogConversionValue(std::int32_t /*value*/) {
  Log::Trace("LogConversionValue called");
  return ResultTask::FromResult(core::Result<>::Success());
}

TrackServiceJson::ResultTask TrackServiceJson::LogIosAppTrackingTransparencyConsent(
    const OptString& /*attAuthStatus*/, const OptString& /*attSurface*/) {
  Log::Trace("LogIosAppTrackingTransparencyConsent called");
  return ResultTask::FromResult(core::Result<>::Success());
}

TrackServiceJson::ResultTask TrackServiceJson::LogIosAppTrackingTransparencyConsent(
    const OptString& /*attSurface*/) {
  Log::Trace("LogIosAppTrackingTransparencyConsent called");
  return ResultTask::FromResult(core::Result<>::Success());
}

TrackServiceJson::ResultTask TrackServiceJson::LogIosAdNetworkAttributionRegistration() {
  Log::Trace("LogIosAdNetworkAttributionRegistration called");
  return ResultTask::FromResult(core::Result<>::Success());
}

TrackServiceJson::ResultTask TrackServiceJson::LogWindowsAdTracking() {
  return ResultTask::FromResult(core::Result<>::Success());
}

// --- analytics flow ---

TrackServiceJson::AnalyticsFlowTask TrackServiceJson::AnalyticsFlowCall(std::string_view name,
                                                                        std::string_view path,
                                                                        const OptString& appId) {
  const auto failed = [](std::string_view message, std::exception_ptr e = nullptr) {
    return AnalyticsFlowTask::FromResult(AnalyticsFlowResult(MakeInfo(message, nullptr, std::move(e))));
  };
  try {
    Log::Trace("{0} called.", name);
    if (!HasSession()) return failed(kPreconditionFailed);
    JsonObject body;
    body.Set(std::string(K::AppId), appId ? JsonValue(*appId) : JsonValue(nullptr));
    return serviceClient_->RequestString(std::string(path), net::WebMethod::Post, body)
        .ContinueWith([](const StringTask& done) {
          return ServiceUtils::ExtractResponse(
              done.Result(),
              [](const std::string& text) {
                const JsonValue parsed = core::Json::Deserialize(text);
                const JsonObject* object = parsed.GetIf<JsonObject>();
                const JsonValue* data = object != nullptr ? object->Find(K::Data) : nullptr;
                const JsonObject* members = data != nullptr ? data->GetIf<JsonObject>() : nullptr;
                if (members == nullptr) throw TrackParseError("Unexpected response.");
                OptString flow;
                if (const JsonValue* value = members->Find(K::AnalyticsFlow);
                    value != nullptr && !value->IsNull()) {
                  const std::string* text = value->GetIf<std::string>();
                  flow = text != nullptr ? *text : core::Json::Serialize(*value);
                }
                const JsonValue* sandbox = members->Find(K::IsSandbox);
                const bool isSandbox =
                    sandbox != nullptr && sandbox->GetIf<bool>() != nullptr && *sandbox->GetIf<bool>();
                return AnalyticsFlowResult(flow, isSandbox);
              },
              [](Info error) { return AnalyticsFlowResult(std::move(error)); });
        });
  } catch (...) {
    Log::Error(std::current_exception(), kExceptionThrown);
    return failed(kExceptionThrown, std::current_exception());
  }
}

TrackServiceJson::AnalyticsFlowTask TrackServiceJson::GetAnalyticsFlow(const OptString& appId) {
  return AnalyticsFlowCall("GetAnalyticsFlow", "/track/getAnalyticsFlow", appId);
}

TrackServiceJson::AnalyticsFlowTask TrackServiceJson::GetSandboxAndAnalyticsFlow(const OptString& appId) {
  return AnalyticsFlowCall("GetSandboxAndAnalyticsFlow", "/track/getSandboxAndAnalyticsFlow", appId);
}

// --- lists of calls ---

TrackServiceJson::MultiTask TrackServiceJson::MultiCall(const CallList& trackCalls, bool countOnly) {
  const auto failed = [](std::string_view message, std::exception_ptr e = nullptr) {
    return MultiTask::FromResult(TrackMultiResult(MakeInfo(message, nullptr, std::move(e)), false));
  };
  if (!trackCalls || serviceClient_ == nullptr) return failed(kPreconditionFailed);
  try {
    JsonFragment request;
    request.ObjectBegin(0);
    request.ObjectKey(countOnly ? K::Logs : K::Data);
    request.ArrayBegin(0);
    for (const TrackCallPtr& call : *trackCalls) {
      const auto* json = dynamic_cast<const JsonTrackCall*>(call.get());
      if (json == nullptr || !json->IsValid())
        throw std::invalid_argument("Only valid JsonTrackCall can be sent.");
      if (!countOnly) RaiseGenerated(json);
      WriteRecordStart(request, json->SerializeData());
      if (!countOnly) {
        request.Put(K::VtrackEvent, std::string_view(json->TrackType()));
        if (IsHeartbeat(json)) request.Put(K::Phylum, core::TimeUtil::CurrentTimestamp());
      }
      request.ObjectEnd();
    }
    request.ArrayEnd();
    const auto count = static_cast<std::int32_t>(trackCalls->size());
    if (countOnly) {
      trackHooks_->RaiseTrackCallsGenerated(TrackApi::LogCount.TrackType(), count);
      Log::Trace("LogMultiCount called with {0} calls.", count);
    } else {
      Log::Trace("LogMulti called with {0} calls.", count);
    }
    if (!WriteStandardProps(request)) return failed(kSessionMustBeSet);
    WriteAppLoadId(request);
    request.ObjectEnd();
    return Post(countOnly ? "/track/logMultiCount" : "/track/logMulti", request.ToString())
        .ContinueWith([](const StringTask& done) {
          return ServiceUtils::ExtractResponse(
              done.Result(),
              [](const std::string& text) {
                const JsonValue parsed = core::Json::Deserialize(text);
                const auto* list = parsed.GetIf<JsonValue::List>();
                if (list == nullptr) throw TrackParseError("Unexpected response.");
                std::vector<bool> results;
                for (const JsonValue& item : *list) results.push_back(ParsesAsTrue(item));
                return TrackMultiResult(std::move(results));
              },
              [](Info error, bool retryable) { return TrackMultiResult(std::move(error), retryable); });
        });
  } catch (...) {
    Log::Error(std::current_exception(), kExceptionThrown);
    return failed(kExceptionThrown, std::current_exception());
  }
}

TrackServiceJson::MultiTask TrackServiceJson::LogMulti(const CallList& trackCalls) {
  return MultiCall(trackCalls, false);
}

TrackServiceJson::MultiTask TrackServiceJson::LogMultiCount(const CallList& trackCalls) {
  return MultiCall(trackCalls, true);
}

TrackServiceJson::BatchTask TrackServiceJson::LogBatch(const CallList& trackCalls) {
  const auto failed = [](bool retryable, std::string_view message, Info inner = nullptr,
                         std::exception_ptr e = nullptr) {
    return BatchTask::FromResult(LogBatchOutcome::Error(LogBatchError(retryable), std::string(message),
                                                        std::move(inner), std::move(e)));
  };
  if (!trackCalls || serviceClient_ == nullptr) return failed(false, kPreconditionFailed);
  try {
    const std::string uuid = guidSource_->NewGuid();
    std::int32_t nextIndex = 0;
    // Groups in order of first appearance; each holds the record texts of its calls.
    BatchGroups groups;
    for (const TrackCallPtr& call : *trackCalls) {
      const auto* json = dynamic_cast<const JsonTrackCall*>(call.get());
      if (json == nullptr || !json->IsValid())
        throw std::invalid_argument("Only valid JsonTrackCall can be sent.");
      RaiseGenerated(call.get());
      if (!call->BatchUuid() || call->BatchUuid()->empty()) {
        call->SetBatchUuid(uuid);
        call->SetBatchIndex(nextIndex++);
      }
      JsonFragment record;
      WriteRecordStart(record, call->SerializeData());
      record.Put(K::VtrackEvent, std::string_view(call->TrackType()));
      record.Put(K::Index, call->BatchIndex());
      if (IsHeartbeat(call.get())) record.Put(K::Phylum, core::TimeUtil::CurrentTimestamp());
      record.ObjectEnd();
      AddRecord(groups, *call->BatchUuid(), record.ToString());
    }
    const auto body = BatchBody(groups);
    if (!body) return failed(false, "Failed to write standard properties to service request");
    Log::Trace("LogBatch called with {0} batches.", trackCalls->size());
    const auto calls = *trackCalls;
    return Post("/track/logBatch", *body).ContinueWith([calls](const StringTask& done) {
      return ServiceUtils::ExtractResponse(
          done.Result(),
          [&calls](const std::string& text) {
            const auto batches = ParseBatches(text, kLogBatchTexts, false);
            std::vector<core::Result<LogBatchCallError>> results;
            for (const TrackCallPtr& call : calls) {
              const auto batch = batches.find(call->BatchUuid().value_or(std::string()));
              if (batch == batches.end()) {
                results.push_back(core::Result<LogBatchCallError>::Success());
              } else if (batch->second.httpCode != 200) {
                results.push_back(core::Result<LogBatchCallError>::Error(
                    static_cast<LogBatchCallError>(batch->second.errorCode), batch->second.errorMsg));
              } else if (const auto record = batch->second.records.find(call->BatchIndex());
                         record != batch->second.records.end()) {
                results.push_back(core::Result<LogBatchCallError>::Error(
                    static_cast<LogBatchCallError>(record->second.errorCode), record->second.errorMsg));
              } else {
                results.push_back(core::Result<LogBatchCallError>::Success());
              }
            }
            return LogBatchOutcome::Success(LogBatchResult::Success(std::move(results)));
          },
          [](Info error, bool retryable) {
            // An unreadable answer comes here as not retryable.
            return LogBatchOutcome::Error(LogBatchError(retryable), "Failed to extract response",
                                          std::move(error));
          });
    });
  } catch (...) {
    Log::Error(std::current_exception(), kExceptionThrown);
    return failed(false, kExceptionThrown, nullptr, std::current_exception());
  }
}

TrackServiceJson::EventsTask TrackServiceJson::LogEvents(const EventList& trackEvents) {
  const auto failed = [](bool retryable, std::string_view message, Info inner = nullptr,
                         std::exception_ptr e = nullptr) {
    return EventsTask::FromResult(LogEventsOutcome::Error(LogEventsError(retryable), std::string(message),
                                                          std::move(inner), std::move(e)));
  };
  if (!trackEvents || serviceClient_ == nullptr) return failed(false, kPreconditionFailed);
  try {
    const std::string uuid = guidSource_->NewGuid();
    std::int32_t nextIndex = 0;
    BatchGroups groups;
    for (const TrackEventPtr& entry : *trackEvents) {
      auto* event = dynamic_cast<TrackEvent*>(entry.get());
      if (event == nullptr) return failed(false, kPreconditionFailed);
      if (event->TrackCall() != nullptr) RaiseGenerated(event->TrackCall().get());
      if (event->BatchUuid().empty() || event->BatchIndex() < 0) event->BatchUuidAndIndex(uuid, nextIndex++);
      JsonFragment record;
      WriteRecordStart(record, event->SerializeData());
      const std::string name = event->EventVersion().empty()
                                   ? event->EventName()
                                   : event->EventName() + "." + event->EventVersion();
      record.Put(K::VtrackEvent, std::string_view(name));
      record.Put(K::Index, event->BatchIndex());
      if (IsHeartbeat(event->TrackCall().get())) record.Put(K::Phylum, core::TimeUtil::CurrentTimestamp());
      record.ObjectEnd();
      AddRecord(groups, event->BatchUuid(), record.ToString());
    }
    const auto body = BatchBody(groups);
    if (!body) return failed(false, "Failed to write standard properties to service request");
    Log::Trace("LogEvents called with {0} batches.", trackEvents->size());
    const auto events = *trackEvents;
    return Post("/track/events", *body).ContinueWith([events](const StringTask& done) {
      return ServiceUtils::ExtractResponse(
          done.Result(),
          [&events](const std::string& text) {
            const auto batches = ParseBatches(text, kLogEventsTexts, true);
            std::vector<core::Result<TrackEventError>> results;
            for (const TrackEventPtr& event : events) {
              const auto batch = batches.find(event->BatchUuid());
              if (batch == batches.end()) {
                results.push_back(core::Result<TrackEventError>::Success());
              } else if (batch->second.httpCode >= 400) {
                results.push_back(core::Result<TrackEventError>::Error(
                    TrackEventError(batch->second.errorCode, batch->second.errorMsg, false)));
              } else if (const auto record = batch->second.records.find(event->BatchIndex());
                         record != batch->second.records.end()) {
                results.push_back(core::Result<TrackEventError>::Error(TrackEventError(
                    record->second.errorCode, record->second.errorMsg, record->second.httpCode < 400)));
              } else {
                results.push_back(core::Result<TrackEventError>::Success());
              }
            }
            return LogEventsOutcome::Success(LogEventsResult::Success(std::move(results)));
          },
          [](Info error, bool retryable) {
            // An unreadable answer comes here as not retryable.
            return LogEventsOutcome::Error(LogEventsError(retryable), "Failed to extract response",
                                           std::move(error));
          });
    });
  } catch (...) {
    Log::Error(std::current_exception(), kExceptionThrown);
    return failed(false, kExceptionThrown, nullptr, std::current_exception());
  }
}

TrackServiceJson::EventTask TrackServiceJson::LogEvent(const TrackEventPtr& trackEvent) {
  const auto unknown = [](std::optional<std::string> message, std::exception_ptr e) {
    return core::Result<TrackEventError>::Error(TrackEventError::UnknownTrackEventError(), std::move(message),
                                                nullptr, std::move(e));
  };
  try {
    if (trackEvent != nullptr) {
      Log::Trace("LogEvent called with eventName: {0}, eventVersion: {1}", trackEvent->EventName(),
                 trackEvent->EventVersion());
    }
    return LogEvents(std::vector<TrackEventPtr>{trackEvent}).ContinueWith([unknown](const EventsTask& done) {
      const LogEventsOutcome outcome = done.Result();
      if (outcome.IsSuccessful() && !outcome.SuccessValue().EventResults().empty()) {
        return outcome.SuccessValue().EventResults().front();
      }
      const auto info = outcome.IsSuccessful() ? nullptr : outcome.ErrorInfo();
      const bool threw = info && info->Exception() != nullptr;
      return threw ? unknown(std::string(kExceptionThrown), info->Exception())
                   : unknown(std::nullopt, nullptr);
    });
  } catch (...) {
    Log::Error(std::current_exception(), kExceptionThrown);
    return EventTask::FromResult(unknown(std::string(kExceptionThrown), std::current_exception()));
  }
}

std::optional<std::string> TrackServiceJson::BatchBody(const BatchGroups& groups) {
  JsonFragment request;
  request.ObjectBegin(0);
  request.ObjectKey(K::Batches);
  request.ArrayBegin(0);
  for (const auto& [id, records] : groups) {
    request.ObjectBegin(0);
    request.Put(K::BatchUuid, std::string_view(id));
    request.ObjectKey(K::Records);
    request.ArrayBegin(0);
    for (const auto& record : records) request.WriteSerialized(record);
    request.ArrayEnd();
    request.ObjectEnd();
  }
  request.ArrayEnd();
  if (!WriteStandardProps(request)) return std::nullopt;
  WriteAppLoadId(request);
  request.ObjectEnd();
  return request.ToString();
}

// --- app load ids and session ids ---

OptLong TrackServiceJson::AppLoadId() {
  return appLoadIdProvider_ ? appLoadIdProvider_->ColdAppLoadId(*this) : OptLong();
}

OptLong TrackServiceJson::CurrentAppLoadId() {
  return appLoadIdProvider_ ? appLoadIdProvider_->CurrentAppLoadId(*this) : OptLong();
}

OptString TrackServiceJson::CurrentVid() {
  const auto session = serviceClient_ ? serviceClient_->Session() : nullptr;
  return session ? OptString(session->Vid().ToString()) : OptString();
}

OptString TrackServiceJson::CurrentPlayerId() {
  const auto session = serviceClient_ ? serviceClient_->Session() : nullptr;
  return session ? OptString(session->PlayerId().ToString()) : OptString();
}

OptLong TrackServiceJson::InitializeAppLoadId() { return InitializeAppLoadId("DeprecatedAPI", false); }

OptLong TrackServiceJson::InitializeAppLoadId(const OptString& action, bool analyticsTriggered) {
  return appLoadIdProvider_ ? appLoadIdProvider_->InitializeAppLoadId(*this, action, analyticsTriggered)
                            : OptLong();
}

OptLong TrackServiceJson::RefreshAppLoadId() { return RefreshAppLoadId("DeprecatedAPI", false); }

OptLong TrackServiceJson::RefreshAppLoadId(const OptString& action, bool analyticsTriggered) {
  return appLoadIdProvider_ ? appLoadIdProvider_->RefreshAppLoadId(*this, action, analyticsTriggered)
                            : OptLong();
}

}  // namespace kavrik::kit::track
