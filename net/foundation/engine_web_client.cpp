/*
 * Builds engine web requests that are wired to this client before the caller gets them. Each takes
 * the client's rewrite hook, settings and current hold flag, and has its events forwarded; sending
 * is left to the caller. A disposed client or an absent url yields null instead of a request.
 */
#include "net/foundation/engine_web_client.h"

#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/multi_preconditions.h"

namespace kavrik::net {

// Null settings are replaced by the builder's defaults.
EngineWebClient::EngineWebClient(std::shared_ptr<const NetSettings> settings,
                                 std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher)
    : settings_(settings ? std::move(settings) : NetSettings::Builder().Build()),
      threadDispatcher_(std::move(threadDispatcher)) {}

std::shared_ptr<WebRequestBase> EngineWebClient::CreateRequest(WebMethod method,
                                                               const std::optional<std::string>& url,
                                                               std::optional<WebRequestBase::Bytes> payload) {
  core::MultiPreconditions checks;
  checks.False(disposed_, "disposed");
  checks.NotNullStruct(url, "url");
  if (!checks.IsSuccessful()) return nullptr;
  // Must follow the checks, since it dereferences url; masking keeps secrets in the url out of the
  // log.
  core::Log<EngineWebClient>::Info("Creating request for url: {0}, method: {1}, payload size: {2}",
                                   core::logging::SecretMasker::Mask(*url), ToString(method),
                                   payload ? payload->size() : 0);
  auto request = std::make_shared<EngineWebRequest>(RewriteHook(), settings_);
  request->SetMethod(method);
  request->SetUrl(*url);
  request->SetBytes(std::move(payload));
  request->SetHoldCompletion(HoldCompletion());
  ForwardEvents(*request);
  return request;
}

}  // namespace kavrik::net
