// ServiceClient: the kit's one request layer over a web client (see ServiceClientBase for the
// front operations).
//
// Each request carries "app-id", the session's "Authorization" ("token " + token) and
// "network-id" unless internal auth is on (then "auth-type": "app"), "client-id" and, when set,
// "Vt-App-Load-Id". Bodies of at least the settings' minimum compression length are gzipped when
// that makes them shorter. The settings' time limit runs on the settings' dispatcher; a request
// that outlives it is answered Timeout and its later completion is ignored. Answers are logged
// with the "Authorization" value and secret body members masked.
//
// Session: SetSession stores the session and follows its TokenSet; whenever the client has user
// auth it completes WaitForReady and raises Ready, which marks the session valid from the current
// request id on. A 403 whose "ERROR-CATEGORY" is "pbr.auth.Expired" or
// "pbr.auth.NetworkTokenInvalid" raises SessionExpired, and "pbr.auth.Exception" with
// "ERROR-MESSAGE" "vis.account.accountNotFound" raises AccountDeleted — once per valid session,
// and only for requests sent after the session became ready.
//
// Main thread only. Made with std::make_shared; shares the web client, settings and device
// information it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/device/device_info_base.h"
#include "kit/common/service_client_base.h"
#include "net/foundation/web_client_base.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::kit {

class ServiceClient : public ServiceClientBase {
 public:
  ServiceClient(std::shared_ptr<net::WebClientBase> webClient,
                std::shared_ptr<const ServicesSettings> settings,
                std::shared_ptr<core::DeviceInfoBase> deviceInfo);
  ~ServiceClient() override;

  using ServiceClientBase::Dispose;

  platform::Task<bool> WaitForReady() override;
  void SetInternalAuth() override;
  void SetSession(SessionPtr session) override;
  void SetVtAppLoadId(std::optional<std::int64_t> id) override { vtAppLoadId_ = id; }
  bool HasUserAuth() const override;
  bool HasInternalAuth() const override { return isInternalAuth_; }
  SessionPtr Session() const override { return disposed_ ? nullptr : session_; }
  SettingsPtr Settings() const override { return disposed_ ? nullptr : settings_; }
  bool IsDisposed() const override { return disposed_; }
  std::optional<std::int64_t> VtAppLoadId() const { return vtAppLoadId_; }

 protected:
  void Dispose(bool disposing) override;
  StringTask DoRequest(const std::string& uri, net::WebMethod method, const std::optional<std::string>& json,
                       SessionPtr overrideSession, SettingsPtr overrideSettings,
                       const std::optional<HeaderMap>& headers) override;
  StringTask DoSimpleRequest(const std::string& uri, net::WebMethod method,
                             const std::optional<std::string>& json, const std::optional<HeaderMap>& headers,
                             SettingsPtr overrideSettings) override;

 private:
  struct Outgoing;

  void CheckReady();
  void OnReady();
  void WatchSession(const SessionPtr& session);
  void InspectSessionState(std::int64_t requestId, const ServiceClientStringResult& result);
  Outgoing Prepare(const std::string& uri, net::WebMethod method, const std::optional<std::string>& json,
                   const std::optional<HeaderMap>& headers, const ServicesSettings& settings);
  void SetHeaders(net::WebRequestBase& request, const std::optional<HeaderMap>& headers, bool hasBody,
                  bool compressed, const ServicesSettings& settings);
  std::string CurlLine(net::WebRequestBase& request, const std::optional<std::string>& json) const;
  ServiceClientStringResult Complete(const net::WebResult& web,
                                     const std::shared_ptr<net::WebRequestBase>& request) const;
  StringTask Send(const std::string& uri, std::int64_t requestId,
                  const std::shared_ptr<net::WebRequestBase>& request, const ServicesSettings& settings);

  std::shared_ptr<net::WebClientBase> webClient_;
  std::shared_ptr<const ServicesSettings> settings_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  SessionPtr session_;
  platform::SubscriptionToken sessionToken_ = 0;
  platform::SubscriptionToken readyToken_ = 0;
  std::optional<platform::TaskCompletionSource<bool>> readySource_;
  bool isInternalAuth_ = false;
  std::optional<std::int64_t> vtAppLoadId_;
  std::int64_t currentRequestId_ = 0;
  std::int64_t sessionRestoredRequestId_ = -1;
  bool isSessionValid_ = false;
  bool disposed_ = false;
};

}  // namespace kavrik::kit
