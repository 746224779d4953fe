#include "kit/common/service_client_decorator.h"

#include <utility>

namespace kavrik::kit {

ServiceClientDecorator::ServiceClientDecorator(std::shared_ptr<ServiceClientBase> inner, SettingsPtr settings)
    : inner_(std::move(inner)), settings_(std::move(settings)) {
  Relay(inner_->SessionIsSet(), SessionIsSet());
  Relay(inner_->Ready(), Ready());
  Relay(inner_->SessionExpired(), SessionExpired());
  Relay(inner_->AccountDeleted(), AccountDeleted());
}

ServiceClientDecorator::~ServiceClientDecorator() { Dispose(true); }

void ServiceClientDecorator::Relay(ClientEvent& from, ClientEvent& to) {
  relays_.emplace_back(&from, from.Subscribe([this, &to](ServiceClientBase&) { to.Raise(*this); }));
}

ServiceClientBase::SettingsPtr ServiceClientDecorator::Settings() const {
  if (IsDisposed()) return nullptr;
  return settings_ ? settings_ : inner_->Settings();
}

void ServiceClientDecorator::Dispose(bool /*disposing*/) {
  if (disposed_) return;
  disposed_ = true;
  for (const auto& [event, token] : relays_) event->Unsubscribe(token);
  relays_.clear();
  inner_->Dispose();
}

ServiceClientBase::StringTask ServiceClientDecorator::DoRequest(const std::string& uri, net::WebMethod method,
                                                                const std::optional<std::string>& json,
                                                                SessionPtr overrideSession,
                                                                SettingsPtr overrideSettings,
                                                                const std::optional<HeaderMap>& headers) {
  return inner_->DoRequest(uri, method, json, std::move(overrideSession), SettingsOr(overrideSettings),
                           headers);
}

ServiceClientBase::StringTask ServiceClientDecorator::DoSimpleRequest(const std::string& uri,
                                                                      net::WebMethod method,
                                                                      const std::optional<std::string>& json,
                                                                      const std::optional<HeaderMap>& headers,
                                                                      SettingsPtr overrideSettings) {
  return inner_->DoSimpleRequest(uri, method, json, headers, SettingsOr(overrideSettings));
}

}  // namespace kavrik::kit
