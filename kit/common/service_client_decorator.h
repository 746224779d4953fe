// ServiceClientDecorator: a service client that forwards every operation to an inner client,
// with settings of its own (when given) or the inner client's. The inner client's SessionIsSet,
// Ready, SessionExpired and AccountDeleted are raised again on the decorator, so listeners of
// either see them. Disposing the decorator disposes the inner client, once.
//
// Main thread only. Made with std::make_shared; shares the inner client.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/common/service_client_base.h"

namespace kavrik::kit {

class ServiceClientDecorator : public ServiceClientBase {
 public:
  explicit ServiceClientDecorator(std::shared_ptr<ServiceClientBase> inner, SettingsPtr settings = nullptr);
  ~ServiceClientDecorator() override;

  using ServiceClientBase::Dispose;

  platform::Task<bool> WaitForReady() override { return inner_->WaitForReady(); }
  void SetInternalAuth() override { inner_->SetInternalAuth(); }
  void SetSession(SessionPtr session) override { inner_->SetSession(std::move(session)); }
  void SetVtAppLoadId(std::optional<std::int64_t> id) override { inner_->SetVtAppLoadId(id); }
  bool HasUserAuth() const override { return inner_->HasUserAuth(); }
  bool HasInternalAuth() const override { return inner_->HasInternalAuth(); }
  SessionPtr Session() const override { return inner_->Session(); }
  SettingsPtr Settings() const override;
  bool IsDisposed() const override { return disposed_ || inner_->IsDisposed(); }
  const std::shared_ptr<ServiceClientBase>& Inner() const { return inner_; }

 protected:
  void Dispose(bool disposing) override;
  StringTask DoRequest(const std::string& uri, net::WebMethod method, const std::optional<std::string>& json,
                       SessionPtr overrideSession, SettingsPtr overrideSettings,
                       const std::optional<HeaderMap>& headers) override;
  StringTask DoSimpleRequest(const std::string& uri, net::WebMethod method,
                             const std::optional<std::string>& json, const std::optional<HeaderMap>& headers,
                             SettingsPtr overrideSettings) override;

 private:
  void Relay(ClientEvent& from, ClientEvent& to);

  std::shared_ptr<ServiceClientBase> inner_;
  SettingsPtr settings_;
  std::vector<std::pair<ClientEvent*, platform::SubscriptionToken>> relays_;
  bool disposed_ = false;
};

}  // namespace kavrik::kit
