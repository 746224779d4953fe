// ServiceClientBase: the one request layer of the maker's web services. Every service of the kit
// sends its requests through it; ServiceClient (service_client.h) is the implementation.
//
// Front operations (RequestJson, RequestJsonWithString, RequestString, SimpleRequestString,
// SimpleRequestJson) check the client and the uri, serialize the parameters and hand the request
// to DoRequest (with the session's headers) or DoSimpleRequest (only the headers given). Every
// request ends in exactly one completed task of a ServiceClientResult, never in an exception for
// service or transport errors; only a faulted web task faults it. Omitted settings mean the
// client's own; an omitted session the client's.
//
// Main thread only. Shared by std::shared_ptr; the client owns nothing it is given.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/json/json_value.h"
#include "kit/common/service_client_result.h"
#include "kit/common/service_session.h"
#include "kit/common/services_settings.h"
#include "net/foundation/web_types.h"
#include "platform/common/event.h"
#include "platform/tasks/task.h"

namespace kavrik::kit {

class ServiceClientBase : public std::enable_shared_from_this<ServiceClientBase> {
 public:
  using HeaderMap = std::map<std::string, std::string>;
  using OptionalUri = std::optional<std::string>;
  using SessionPtr = std::shared_ptr<ServiceSession>;
  using SettingsPtr = std::shared_ptr<const ServicesSettings>;
  using StringTask = platform::Task<ServiceClientStringResult>;
  using JsonTask = platform::Task<ServiceClientJsonResult>;
  using ClientEvent = platform::Event<ServiceClientBase&>;

  static constexpr std::string_view kDisposedOrNullUri = "Service Client is disposed or uri is null";
  static constexpr std::string_view kDisposed = "Service Client is disposed";
  static constexpr std::string_view kUnimplemented = "Calling an unimplemented virtual method.";
  static constexpr std::string_view kOverrideSessionUnimplemented =
      "RequestString with overrideSession, defined in the base class for backwards compatibility, is not "
      "truly implemented in the base class";

  ServiceClientBase() = default;
  ServiceClientBase(const ServiceClientBase&) = delete;
  ServiceClientBase& operator=(const ServiceClientBase&) = delete;
  virtual ~ServiceClientBase() = default;

  void Dispose() { Dispose(true); }

  JsonTask RequestJson(const OptionalUri& uri, net::WebMethod method);
  JsonTask RequestJson(const OptionalUri& uri, net::WebMethod method, const core::JsonObject& requestParams,
                       SessionPtr overrideSession = nullptr,
                       const std::optional<HeaderMap>& headers = std::nullopt,
                       SettingsPtr overrideSettings = nullptr);
  JsonTask RequestJsonWithString(const OptionalUri& uri, net::WebMethod method, const std::string& json,
                                 SettingsPtr overrideSettings = nullptr);

  StringTask RequestString(const OptionalUri& uri, net::WebMethod method);
  StringTask RequestString(const OptionalUri& uri, net::WebMethod method,
                           const core::JsonObject& requestParams, SessionPtr overrideSession = nullptr,
                           const std::optional<HeaderMap>& headers = std::nullopt,
                           SettingsPtr overrideSettings = nullptr);
  StringTask RequestString(const OptionalUri& uri, net::WebMethod method, const std::string& json,
                           SessionPtr overrideSession = nullptr,
                           const std::optional<HeaderMap>& headers = std::nullopt,
                           SettingsPtr overrideSettings = nullptr);

  StringTask SimpleRequestString(const OptionalUri& uri, net::WebMethod method,
                                 const std::optional<std::string>& json = std::nullopt,
                                 const std::optional<HeaderMap>& headers = std::nullopt,
                                 SettingsPtr overrideSettings = nullptr);
  JsonTask SimpleRequestJson(const OptionalUri& uri, net::WebMethod method,
                             const std::optional<std::string>& json = std::nullopt,
                             const std::optional<HeaderMap>& headers = std::nullopt,
                             SettingsPtr overrideSettings = nullptr);

  // Completes with true once the client has user authorisation.
  virtual platform::Task<bool> WaitForReady();
  // Switches to application authorisation; there is no way back.
  virtual void SetInternalAuth() {}
  virtual void SetSession(SessionPtr session);
  virtual void SetVtAppLoadId(std::optional<std::int64_t> id);
  virtual bool HasUserAuth() const { return false; }
  virtual bool HasInternalAuth() const;
  virtual SessionPtr Session() const { return nullptr; }
  virtual SettingsPtr Settings() const { return nullptr; }
  virtual bool IsDisposed() const { return false; }

  ClientEvent& SessionIsSet() { return sessionIsSet_; }
  ClientEvent& Ready() { return ready_; }
  ClientEvent& SessionExpired() { return sessionExpired_; }
  ClientEvent& AccountDeleted() { return accountDeleted_; }

  // Parses a finished text result as a JSON object; a non-object answer is
  // CouldNotDeserializeResponse, a failure passes through with its retryable flag.
  static ServiceClientJsonResult ToJsonResult(const ServiceClientStringResult& result);
  static ServiceClientStringResult PreconditionFailure(std::string_view message);

 protected:
  friend class ServiceClientDecorator;

  virtual void Dispose(bool /*disposing*/) {}
  virtual StringTask DoRequest(const std::string& uri, net::WebMethod method,
                               const std::optional<std::string>& json, SessionPtr overrideSession,
                               SettingsPtr overrideSettings, const std::optional<HeaderMap>& headers);
  virtual StringTask DoSimpleRequest(const std::string& uri, net::WebMethod method,
                                     const std::optional<std::string>& json,
                                     const std::optional<HeaderMap>& headers, SettingsPtr overrideSettings);

  SettingsPtr SettingsOr(const SettingsPtr& overrideSettings) const {
    return overrideSettings ? overrideSettings : Settings();
  }

 private:
  StringTask SerializedRequest(const OptionalUri& uri, net::WebMethod method, const core::JsonObject& params,
                               SessionPtr overrideSession, const std::optional<HeaderMap>& headers,
                               SettingsPtr overrideSettings);
  static JsonTask AsJson(const StringTask& task);

  ClientEvent sessionIsSet_;
  ClientEvent ready_;
  ClientEvent sessionExpired_;
  ClientEvent accountDeleted_;
};

}  // namespace kavrik::kit
