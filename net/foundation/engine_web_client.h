// EngineWebClient: the web client that sends through the engine's HTTP facility (EngineWebRequest),
// with the time-outs and retry budget of its NetSettings. Every request it makes forwards its three
// events to the client's, once each.
//
// Main thread only; shared by std::shared_ptr (std::make_shared).
#pragma once

#include <memory>

#include "core/threading/thread_dispatcher_base.h"
#include "net/foundation/engine_web_request.h"
#include "net/foundation/net_settings.h"
#include "net/foundation/web_client_base.h"

namespace kavrik::net {

class EngineWebClient final : public WebClientBase {
 public:
  EngineWebClient(std::shared_ptr<const NetSettings> settings,
                  std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher);

  using WebClientBase::CreateRequest;
  std::shared_ptr<WebRequestBase> CreateRequest(WebMethod method, const std::optional<std::string>& url,
                                                std::optional<WebRequestBase::Bytes> payload) override;

 private:
  std::shared_ptr<const NetSettings> settings_;
  std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher_;
};

}  // namespace kavrik::net
