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
#include "kit/track/track_service_json_support.h"
#include "kit/track/track_utils.h"

namespace kavrik::kit::track {

// The names the parts share (track_service_json_support.h).
using namespace track_service_json;

TrackServiceJson::TrackServiceJson(std::shared_ptr<ServiceClientBase> serviceClient,
                                   std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
                                   std::shared_ptr<TrackHooks> trackHooks,
                                   std::shared_ptr<core::DeviceInfoBase> deviceInfo,
                                   std::shared_ptr<StandardPropsStrategyBase> standardPropsStrategy,
                                   std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
                                   const std::shared_ptr<core::IGuidSource>& guidSource)
    : guidSource_(guidSource ? guidSource : core::IGuidSource::Default()) {
  if (!Preconditions::NotNull(serviceClient, "serviceClient") ||
      !Preconditions::NotNull(appLoadIdProvider, "appLoadIdProvider") ||
      !Preconditions::NotNull(trackHooks, "trackHooks") ||
      !Preconditions::NotNull(deviceInfo, "deviceInfo")) {
    return;
  }
  const ServiceClientBase& client = *serviceClient;
  Log::Trace("Constructing TrackServiceJson with {0}", typeid(client).name());
  serviceClient_ = std::move(serviceClient);
  trackCallFactory_ = std::make_shared<JsonTrackCallFactory>();
  standardPropsStrategy_ = standardPropsStrategy
                               ? std::move(standardPropsStrategy)
                               : std::make_shared<Draft5StandardPropsStrategy>(serviceClient_, deviceInfo);
  const auto& strategy = *standardPropsStrategy_;
  isThisDraft4Strategy_ = typeid(strategy) == typeid(Draft4StandardPropsStrategy);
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
                                   const std::shared_ptr<core::IGuidSource>& guidSource)
    : TrackServiceJson(std::move(serviceClient), std::move(appLoadIdProvider), std::move(trackHooks),
                       core::DeviceInfo::Instance(), std::move(standardPropsStrategy),
                       std::move(appTransparencyProvider), guidSource) {}

std::shared_ptr<TrackCallFactoryBase> TrackServiceJson::GetTrackCallFactory() { return trackCallFactory_; }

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
                                                           std::string_view trace, const Writer& write,
                                                           const Writer& identity) {
  if (serviceClient_ == nullptr || !serviceClient_->HasUserAuth()) return PreconditionFailedTask();
  return ServiceCall(api, path, trace, write, identity);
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

TrackServiceJson::SendKeyTask TrackServiceJson::BuildSendKey(TRACK_PARAMS(TRACK_FIELDS_BuildSendKey)) {
  return SendKeyCall("BuildSendKey", "/track/buildSendKey", [&](JsonFragment& request) {
    return TrackUtils::WriteBuildSendKey(request, TRACK_ARGS(TRACK_FIELDS_BuildSendKey));
  });
}

TrackServiceJson::SendKeyTask TrackServiceJson::RebuildSendKey(TRACK_PARAMS(TRACK_FIELDS_RebuildSendKey)) {
  return SendKeyCall("RebuildSendKey", "/track/rebuildSendKey", [&](JsonFragment& request) {
    return TrackUtils::WriteRebuildSendKey(request, TRACK_ARGS(TRACK_FIELDS_RebuildSendKey));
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
