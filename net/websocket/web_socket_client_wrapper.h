// WebSocketClientWrapper: the device build's websocket, driving a WebSocketClient.
//
// Connect makes a new client for each connection (an earlier one is dropped without being closed)
// and subscribes to its events; the client's reports are raised as this websocket's events,
// synchronously on the client's I/O thread. Bad arguments fail a logged precondition and do
// nothing; failures thrown by the client's connect, send or close reach the caller.
// Dispose(true) closes the client, waiting for it, and forgets it; the destructor only drops the
// client, which then closes without anyone waiting (it may run under the caller's locks).
// Made by WebSocketFactory; held by std::shared_ptr; one transport drives it.
#pragma once

#include <memory>

#include "net/websocket/web_socket_base.h"
#include "net/websocket/web_socket_client.h"

namespace kavrik::net::websocket {

class WebSocketClientWrapper final : public WebSocketBase {
 public:
  using WebSocketBase::Dispose;
  void Connect(const std::optional<std::string>& url,
               const std::optional<std::vector<std::string>>& protocols) override;
  void Send(const std::optional<std::string>& data) override;
  void Send(const SharedConstBytes& data) override;
  void Close(std::uint16_t code, const std::optional<std::string>& reason) override;
  websocket::ReadyState ReadyState() const override;

 protected:
  void Dispose(bool disposing) override;

 private:
  void Subscribe(WebSocketClient& client);
  void OnOpenHandler(const WebSocketClient* sender);
  void OnMessageHandler(const WebSocketClient* sender, const WebSocketClient::MessageEvent& message);
  void OnCloseHandler(const WebSocketClient* sender, const WebSocketClient::CloseEvent& close);
  void OnErrorHandler(const WebSocketClient* sender, const WebSocketClient::ErrorEvent& error);

  std::shared_ptr<WebSocketClient> websocket_;
};

}  // namespace kavrik::net::websocket
