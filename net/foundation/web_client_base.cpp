#include "net/foundation/web_client_base.h"

#include "core/result/preconditions.h"
#include "platform/web/web_form.h"

namespace kavrik::net {

namespace {

// Raises `target` once with the first event of `source`, then unsubscribes itself.
void ForwardOnce(WebRequestBase::RequestEvent& source, std::weak_ptr<WebClientBase> client,
                 WebRequestBase::RequestEvent& (WebClientBase::*target)()) {
  auto token = std::make_shared<platform::SubscriptionToken>(0);
  *token =
      source.Subscribe([&source, client = std::move(client), target, token](const WebRequestEventArgs& args) {
        source.Unsubscribe(*token);
        if (const auto locked = client.lock()) ((*locked).*target)().Raise(args);
      });
}

}  // namespace

std::shared_ptr<WebRequestBase> WebClientBase::CreateRequest(
    const std::optional<std::string>& url, const std::optional<WebRequestBase::ParameterList>& parameters) {
  auto request = CreateRequest(WebMethod::Post, url, std::nullopt);
  if (request == nullptr || !parameters.has_value()) return request;
  request->SetParameters(*parameters);
  const std::string form = platform::WebForm::Encode(*parameters);
  request->SetBytes(WebRequestBase::Bytes(form.begin(), form.end()));
  request->Headers()["Content-Type"] = std::string(platform::WebForm::kContentType);
  return request;
}

void WebClientBase::Dispose(bool /*disposing*/) { disposed_ = true; }

void WebClientBase::ForwardEvents(WebRequestBase& request) {
  ForwardOnce(request.OnError(), weak_from_this(), &WebClientBase::OnError);
  ForwardOnce(request.OnSuccess(), weak_from_this(), &WebClientBase::OnSuccess);
  ForwardOnce(request.OnRequestStarted(), weak_from_this(), &WebClientBase::OnRequestStarted);
}

}  // namespace kavrik::net
