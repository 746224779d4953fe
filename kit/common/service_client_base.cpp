#include "kit/common/service_client_base.h"

#include <exception>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/threading/v_task_extensions.h"

namespace kavrik::kit {

using core::threading::VTaskExtensions;

namespace {

bool UsableUri(const ServiceClientBase& client, const ServiceClientBase::OptionalUri& uri) {
  return static_cast<bool>(core::Preconditions::False(client.IsDisposed(), "disposed")) &&
         static_cast<bool>(core::Preconditions::NotNullStruct(uri, "uri"));
}

}  // namespace

ServiceClientStringResult ServiceClientBase::PreconditionFailure(std::string_view message) {
  return ServiceClientStringResult::Error(TransportError::PreconditionFailed, nullptr, nullptr,
                                          std::string(message), nullptr, false);
}

ServiceClientJsonResult ServiceClientBase::ToJsonResult(const ServiceClientStringResult& result) {
  if (!result.PeekSuccessful()) return ServiceClientJsonResult::ErrorFrom(result);
  core::JsonValue parsed = core::Json::Deserialize(result.ResponseValue());
  if (core::JsonObject* object = parsed.GetIf<core::JsonObject>()) {
    return ServiceClientJsonResult::Success(std::move(*object), result.Request(), result.Response());
  }
  core::Log<ServiceClientBase>::Error("Response is not a JSON object.");
  return ServiceClientJsonResult::Error(TransportError::CouldNotDeserializeResponse, result.Request(),
                                        result.Response(), "Response is not a JSON object.", nullptr, false);
}

ServiceClientBase::JsonTask ServiceClientBase::AsJson(const StringTask& task) {
  return VTaskExtensions::CallbackOrForwardErrors(
      task, [](const StringTask& done) { return ToJsonResult(done.Result()); });
}

ServiceClientBase::StringTask ServiceClientBase::SerializedRequest(
    const OptionalUri& uri, net::WebMethod method, const core::JsonObject& params, SessionPtr overrideSession,
    const std::optional<HeaderMap>& headers, SettingsPtr overrideSettings) {
  if (!UsableUri(*this, uri)) return StringTask::FromResult(PreconditionFailure(kDisposedOrNullUri));
  std::string json;
  try {
    json = core::Json::Serialize(params);
  } catch (...) {
    core::Log<ServiceClientBase>::Error(std::current_exception(), "Request param serialization error");
    return StringTask::FromResult(ServiceClientStringResult::Error(
        TransportError::CouldNotSerializeRequest, nullptr, nullptr, "Request param serialization error",
        nullptr, false, std::current_exception()));
  }
  return DoRequest(*uri, method, json, std::move(overrideSession), std::move(overrideSettings), headers);
}

ServiceClientBase::JsonTask ServiceClientBase::RequestJson(const OptionalUri& uri, net::WebMethod method) {
  return AsJson(RequestString(uri, method));
}

ServiceClientBase::JsonTask ServiceClientBase::RequestJson(const OptionalUri& uri, net::WebMethod method,
                                                           const core::JsonObject& requestParams,
                                                           SessionPtr overrideSession,
                                                           const std::optional<HeaderMap>& headers,
                                                           SettingsPtr overrideSettings) {
  return AsJson(RequestString(uri, method, requestParams, std::move(overrideSession), headers,
                              std::move(overrideSettings)));
}

ServiceClientBase::JsonTask ServiceClientBase::RequestJsonWithString(const OptionalUri& uri,
                                                                     net::WebMethod method,
                                                                     const std::string& json,
                                                                     SettingsPtr overrideSettings) {
  if (IsDisposed()) return JsonTask::FromResult(ToJsonResult(PreconditionFailure(kDisposed)));
  return AsJson(RequestString(uri, method, json, nullptr, std::nullopt, std::move(overrideSettings)));
}

ServiceClientBase::StringTask ServiceClientBase::RequestString(const OptionalUri& uri,
                                                               net::WebMethod method) {
  if (!UsableUri(*this, uri)) return StringTask::FromResult(PreconditionFailure(kDisposedOrNullUri));
  return DoRequest(*uri, method, std::nullopt, nullptr, nullptr, std::nullopt);
}

ServiceClientBase::StringTask ServiceClientBase::RequestString(const OptionalUri& uri, net::WebMethod method,
                                                               const core::JsonObject& requestParams,
                                                               SessionPtr overrideSession,
                                                               const std::optional<HeaderMap>& headers,
                                                               SettingsPtr overrideSettings) {
  return SerializedRequest(uri, method, requestParams, std::move(overrideSession), headers,
                           std::move(overrideSettings));
}

ServiceClientBase::StringTask ServiceClientBase::RequestString(const OptionalUri& uri, net::WebMethod method,
                                                               const std::string& json,
                                                               SessionPtr overrideSession,
                                                               const std::optional<HeaderMap>& headers,
                                                               SettingsPtr overrideSettings) {
  if (!UsableUri(*this, uri)) return StringTask::FromResult(PreconditionFailure(kDisposedOrNullUri));
  return DoRequest(*uri, method, json, std::move(overrideSession), std::move(overrideSettings), headers);
}

ServiceClientBase::StringTask ServiceClientBase::SimpleRequestString(const OptionalUri& uri,
                                                                     net::WebMethod method,
                                                                     const std::optional<std::string>& json,
                                                                     const std::optional<HeaderMap>& headers,
                                                                     SettingsPtr overrideSettings) {
  if (!UsableUri(*this, uri)) return StringTask::FromResult(PreconditionFailure(kDisposedOrNullUri));
  return DoSimpleRequest(*uri, method, json, headers, std::move(overrideSettings));
}

ServiceClientBase::JsonTask ServiceClientBase::SimpleRequestJson(const OptionalUri& uri,
                                                                 net::WebMethod method,
                                                                 const std::optional<std::string>& json,
                                                                 const std::optional<HeaderMap>& headers,
                                                                 SettingsPtr overrideSettings) {
  if (IsDisposed()) return JsonTask::FromResult(ToJsonResult(PreconditionFailure(kDisposed)));
  return AsJson(SimpleRequestString(uri, method, json, headers, std::move(overrideSettings)));
}

platform::Task<bool> ServiceClientBase::WaitForReady() { return platform::Task<bool>::FromResult(false); }

// The base bodies of the virtual operations: their signatures are the interface's, which an
// implementation that keeps the session or the settings needs by value.
// NOLINTBEGIN(performance-unnecessary-value-param)
void ServiceClientBase::SetSession(SessionPtr /*session*/) {}

void ServiceClientBase::SetVtAppLoadId(std::optional<std::int64_t> /*id*/) {}

bool ServiceClientBase::HasInternalAuth() const {
  core::Log<ServiceClientBase>::Warn("Override HasInternalAuth in implementation");
  return false;
}

ServiceClientBase::StringTask ServiceClientBase::DoRequest(
    const std::string& /*uri*/, net::WebMethod /*method*/, const std::optional<std::string>& /*json*/,
    SessionPtr overrideSession, SettingsPtr /*settings*/, const std::optional<HeaderMap>& /*headers*/) {
  const std::string_view message = overrideSession ? kOverrideSessionUnimplemented : kUnimplemented;
  return StringTask::FromResult(ServiceClientStringResult::Error(TransportError::Unknown, nullptr, nullptr,
                                                                 std::string(message), nullptr, false));
}

ServiceClientBase::StringTask ServiceClientBase::DoSimpleRequest(const std::string& /*uri*/,
                                                                 net::WebMethod /*method*/,
                                                                 const std::optional<std::string>& /*json*/,
                                                                 const std::optional<HeaderMap>& /*headers*/,
                                                                 SettingsPtr /*settings*/) {
  return StringTask::FromResult(ServiceClientStringResult::Error(
      TransportError::Unknown, nullptr, nullptr, std::string(kUnimplemented), nullptr, false));
}
// NOLINTEND(performance-unnecessary-value-param)

}  // namespace kavrik::kit
