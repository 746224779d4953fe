/*
 * Forwards websocket calls to a WebSocketClient held in websocket_, and passes that client's
 * events back out through the base class's FireOn methods. Connect has to come first: until it has
 * stored a client, Send and Close stop at a precondition and ReadyState answers Closed. Incoming
 * events take the path client, subscribed lambda, On...Handler, FireOn..., with the payload
 * repacked into this layer's event types on the way. Dispose(true) returns the object to the state
 * it had before Connect.
 */
#include "net/websocket/web_socket_client_wrapper.h"

#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/preconditions.h"
#include "core/text/utf16.h"
#include "core/util/weak_self.h"

namespace kavrik::net::websocket {
namespace {
using Log = core::Log<WebSocketClientWrapper>;
using core::Preconditions;
}  // namespace

std::shared_ptr<WebSocketBase> WebSocketFactory::New() { return std::make_shared<WebSocketClientWrapper>(); }

void WebSocketClientWrapper::Connect(const std::optional<std::string>& url,
                                     const std::optional<std::vector<std::string>>& protocols) {
  // The checks refuse an absent value, not an empty one, so an empty protocol list still connects.
  // They also make the dereferences below valid.
  if (!Preconditions::NotNullStruct(url, "url") || !Preconditions::NotNullStruct(protocols, "protocols"))
    return;
  Log::Trace("Connect url {0}", core::logging::SecretMasker::Mask(*url));
  websocket_ = std::make_shared<WebSocketClient>(*url, *protocols);
  // Handlers are attached before the connection starts; the other way round, an open or error
  // event raised early could find no subscriber.
  Subscribe(*websocket_);
  websocket_->ConnectAsync();
}

void WebSocketClientWrapper::Subscribe(WebSocketClient& client) {
  // The lambdas hold a weak reference because this object owns the client and the client holds the
  // lambdas; a strong one would form a cycle that keeps both alive. A successful lock also keeps
  // the wrapper alive until its handler returns, and an event arriving after the wrapper is gone
  // is dropped.
  const auto weak = core::WeakSelf(*this);
  client.OnOpen().Subscribe([weak](const WebSocketClient* sender) {
    if (const auto wrapper = weak.lock()) wrapper->OnOpenHandler(sender);
  });
  client.OnMessage().Subscribe([weak](const WebSocketClient* sender, const WebSocketClient::MessageEvent& e) {
    if (const auto wrapper = weak.lock()) wrapper->OnMessageHandler(sender, e);
  });
  client.OnClose().Subscribe([weak](const WebSocketClient* sender, const WebSocketClient::CloseEvent& e) {
    if (const auto wrapper = weak.lock()) wrapper->OnCloseHandler(sender, e);
  });
  client.OnError().Subscribe([weak](const WebSocketClient* sender, const WebSocketClient::ErrorEvent& e) {
    if (const auto wrapper = weak.lock()) wrapper->OnErrorHandler(sender, e);
  });
}

void WebSocketClientWrapper::Send(const std::optional<std::string>& data) {
  // Both checks run before the return, so a call with neither a socket nor data reports both
  // problems instead of stopping at the first.
  const bool hasSocket = static_cast<bool>(Preconditions::NotNull(websocket_, "websocket"));
  const bool hasData = static_cast<bool>(Preconditions::NotNullStruct(data, "data"));
  if (!hasSocket || !hasData) return;
  // The logged length counts UTF-16 units, not the bytes of the string: one emoji stored as 4
  // UTF-8 bytes counts as 2.
  Log::Trace("Send string length {0}", core::Utf16Length(*data));
  websocket_->Send(*data);
}

void WebSocketClientWrapper::Send(const SharedConstBytes& data) {
  const bool hasSocket = static_cast<bool>(Preconditions::NotNull(websocket_, "websocket"));
  const bool hasData = static_cast<bool>(Preconditions::NotNull(data, "data"));
  if (!hasSocket || !hasData) return;
  Log::Trace("Sending byte[] length {0}", data->size());
  websocket_->Send(data);
}

void WebSocketClientWrapper::Close(std::uint16_t code, const std::optional<std::string>& reason) {
  if (!Preconditions::NotNull(websocket_, "websocket")) return;
  Log::Trace("Close {0}, {1}", code, reason.value_or(""));
  // The client is kept after the close is requested, so ReadyState can still be asked and the
  // close event still has a route back through OnCloseHandler.
  websocket_->CloseAsync(code, reason.value_or(""));
}

websocket::ReadyState WebSocketClientWrapper::ReadyState() const {
  if (!Preconditions::NotNull(websocket_, "websocket")) return websocket::ReadyState::Closed;
  return static_cast<websocket::ReadyState>(websocket_->ReadyState());
}

void WebSocketClientWrapper::Dispose(bool disposing) {
  Log::Trace("Dispose");
  if (!disposing || !websocket_) return;
  websocket_->Close();
  // Once the pointer is cleared, a second Dispose returns early.
  websocket_.reset();
}

void WebSocketClientWrapper::OnOpenHandler(const WebSocketClient* sender) {
  if (!Preconditions::NotNull(sender, "sender")) return;
  Log::Trace("OnOpen");
  FireOnOpen(WebSocketOpenEvent{});
}

void WebSocketClientWrapper::OnMessageHandler(const WebSocketClient* sender,
                                              const WebSocketClient::MessageEvent& message) {
  if (!Preconditions::NotNull(sender, "sender")) return;
  if (message.IsBinary) {
    Log::Trace("OnMessageHandler {0} length {1}", "byte[]", message.RawData ? message.RawData->size() : 0);
    // The bytes are copied out of the shared buffer, so the event owns its payload. A binary
    // message without a buffer is still raised, with zero bytes.
    FireOnMessage(WebSocketMessageEvent{Bytes(message.RawData ? *message.RawData : Bytes())});
  } else {
    Log::Trace("OnMessageHandler {0} length {1}", "string", core::Utf16Length(message.Text));
    FireOnMessage(WebSocketMessageEvent{message.Text});
  }
}

void WebSocketClientWrapper::OnCloseHandler(const WebSocketClient* sender,
                                            const WebSocketClient::CloseEvent& close) {
  if (!Preconditions::NotNull(sender, "sender")) return;
  Log::Trace("OnCloseHandler - {0}, {1}, {2}", close.Code, close.Reason, close.WasClean);
  FireOnClose(WebSocketCloseEvent{close.Code, close.Reason, close.WasClean});
}

void WebSocketClientWrapper::OnErrorHandler(const WebSocketClient* sender,
                                            const WebSocketClient::ErrorEvent& error) {
  if (!Preconditions::NotNull(sender, "sender")) return;
  Log::Trace("OnErrorHandler - {0}", error.Message);
  // The error text goes to the log alone; listeners get an event without details.
  FireOnError(WebSocketErrorEvent{});
}

}  // namespace kavrik::net::websocket
