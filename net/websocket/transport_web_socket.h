// TransportWebSocket: the websocket form of TransportBase. It carries the same byte frames over a
// websocket made by a WebSocketFactoryBase, one websocket per connection: in WebSocketMode::Byte
// each frame is one binary message, in WebSocketMode::String one text message (the frame read as
// UTF-8). Received messages reach MessageReceived as bytes (text as its UTF-8 bytes).
//
// A disconnect while Connected is graceful: Connected -> Disconnecting, a close with status 1000,
// and the websocket's close event then cleans up; every other loss (failed connect, error, close by
// the server) cleans up at once. Either way one StateChanged(Disconnected) follows. Events of a
// websocket that is no longer this transport's are ignored.
//
// Threads as in TransportBase: Connect, Send and Disconnect on the main thread; the websocket's
// events arrive on its I/O thread and reach the owner only through the dispatcher. Made by
// std::make_shared (the websocket's events hold the transport weakly).
#pragma once

#include <memory>

#include "net/socket/transport_base.h"
#include "net/websocket/web_socket_base.h"

namespace kavrik::net::websocket {

class TransportWebSocket final : public socket::TransportBase {
 public:
  static constexpr const char* ObjectIsDisposedPreconditionDetailsText =
      "TransportWebSocket object is disposed. {0}:\"{1}\"";
  static constexpr std::uint16_t kNormalClosure = 1000;

  TransportWebSocket(std::shared_ptr<WebSocketFactoryBase> webSocketFactory,
                     const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                     socket::WebSocketMode mode);
  ~TransportWebSocket() override;

  bool Connect(const std::optional<socket::ServerUri>& uri) override;
  void Disconnect() override;
  void Send(const socket::SharedConstBytes& bytes) override;

 protected:
  void CleanUp() override;
  bool SocketConnect();
  void SocketClose();
  void SocketDisconnect();

 private:
  struct Subscription {
    std::shared_ptr<WebSocketBase> socket;
    core::SubscriptionToken open = 0, message = 0, close = 0, error = 0;
  };

  void Subscribe(Subscription& subscription);
  // The current websocket when `sender` is it; nullptr for a stale sender.
  std::shared_ptr<WebSocketBase> CurrentSocket(const WebSocketBase* sender) const;
  bool IsOpen(const std::shared_ptr<WebSocketBase>& socket) const;
  std::string UriText() const;
  void OnOpenHandler(WebSocketBase& sender);
  void OnMessageHandler(WebSocketBase& sender, const WebSocketMessageEvent& message);
  void OnEndHandler(WebSocketBase& sender, const char* text);

  std::shared_ptr<WebSocketFactoryBase> webSocketFactory_;
  socket::WebSocketMode webSocketMode_ = socket::WebSocketMode::Byte;
  Subscription socket_;  // guarded by StateLock
};

}  // namespace kavrik::net::websocket
