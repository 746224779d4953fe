// WebClientBase: makes WebRequestBase objects and raises its own OnRequestStarted, OnError and
// OnSuccess once for each request it made (each forwarder removes itself after its one use).
//
// CreateRequest(method, url, payload) gives an unsent request, or nullptr (a failed precondition)
// when the client is disposed or the URL is absent. CreateRequest(url, parameters) is a form post:
// a Post request whose body is the parameters in form encoding ("+" for a space) with the form's
// Content-Type header. Main thread only; shared by std::shared_ptr (made with std::make_shared).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/foundation/web_request_base.h"

namespace kavrik::net {

class WebClientBase : public std::enable_shared_from_this<WebClientBase> {
 public:
  using RewriteHookFunction = std::function<void(WebRequestBase&)>;
  using RequestEvent = WebRequestBase::RequestEvent;

  WebClientBase() = default;
  WebClientBase(const WebClientBase&) = delete;
  WebClientBase& operator=(const WebClientBase&) = delete;
  virtual ~WebClientBase() = default;

  void Dispose() { Dispose(true); }
  virtual const RewriteHookFunction& RewriteHook() const { return rewriteHook_; }
  virtual void SetRewriteHook(RewriteHookFunction hook) { rewriteHook_ = std::move(hook); }
  RequestEvent& OnRequestStarted() { return onRequestStarted_; }
  RequestEvent& OnError() { return onError_; }
  RequestEvent& OnSuccess() { return onSuccess_; }
  virtual bool HoldCompletion() const { return holdCompletion_; }
  virtual void SetHoldCompletion(bool hold) { holdCompletion_ = hold; }

  std::shared_ptr<WebRequestBase> CreateRequest(
      const std::optional<std::string>& url, const std::optional<WebRequestBase::ParameterList>& parameters);
  virtual std::shared_ptr<WebRequestBase> CreateRequest(WebMethod method,
                                                        const std::optional<std::string>& url,
                                                        std::optional<WebRequestBase::Bytes> payload) = 0;
  bool IsDisposed() const { return disposed_; }

 protected:
  virtual void Dispose(bool disposing);
  // Subscribes the three self-removing forwarders of `request` to this client's events.
  void ForwardEvents(WebRequestBase& request);

  bool disposed_ = false;

 private:
  RewriteHookFunction rewriteHook_;
  bool holdCompletion_ = false;
  RequestEvent onRequestStarted_;
  RequestEvent onError_;
  RequestEvent onSuccess_;
};

}  // namespace kavrik::net
