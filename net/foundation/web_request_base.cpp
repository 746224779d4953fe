/*
 * Supplies the parts that concrete requests share: a text view of the body, built on the virtual
 * byte accessors, and the raising of events.
 */
#include "net/foundation/web_request_base.h"

#include "core/logging/secret_masker.h"

namespace kavrik::net {

// Copies the bytes without checking their encoding; an empty body gives an empty string, not
// nullopt.
std::optional<std::string> WebRequestBase::Text() const {
  const auto& bytes = GetBytes();
  if (!bytes.has_value()) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void WebRequestBase::SetText(std::optional<std::string> text) {
  if (!text.has_value()) {
    SetBytes(std::nullopt);
    return;
  }
  SetBytes(Bytes(text->begin(), text->end()));
}

std::string WebRequestBase::ToString() const {
  return std::string(UpperName(Method())) + " " + core::logging::SecretMasker::Mask(Url());
}

// shared_from_this() throws std::bad_weak_ptr unless a shared_ptr already owns the request.
void WebRequestBase::RaiseStarted() {
  onRequestStarted_.Raise(WebRequestEventArgs{shared_from_this(), std::nullopt});
}

void WebRequestBase::RaiseEnded(const WebResult& result) {
  const WebRequestEventArgs args{shared_from_this(), result};
  if (result.PeekSuccessful()) {
    onSuccess_.Raise(args);
  } else {
    onError_.Raise(args);
  }
}

}  // namespace kavrik::net
