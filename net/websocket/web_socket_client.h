// WebSocketClient: the device build's websocket client, over Boost.Beast on the network layer's
// one I/O thread (NetIoContext). Plain "ws://host[:port][/path]" addresses; a "wss" address is
// refused with an error event, as this build has no TLS for websockets.
//
// ConnectAsync, Send, CloseAsync return at once; the outcome comes as events, all raised on the
// I/O thread: open once the handshake is done; one message per received message; error (with a
// text) for a failure, followed by close; close exactly once per client, with the status the peer
// sent (1006 and not clean when the link failed or was dropped). A failed connect is error and then
// close(1006). Sends are queued and written in order. Send while not open throws
// std::logic_error. Close() closes without a status and returns when the client is closed (bounded
// wait); called on the I/O thread itself (from an event handler) it only starts the close.
//
// Destroying the client starts a close without waiting; the connection finishes on its own and
// no event reaches handlers that were removed meanwhile. Any thread; not copyable.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/event.h"

namespace kavrik::net::websocket {

class WebSocketClient {
 public:
  struct MessageEvent {
    bool IsBinary = false;
    std::string Text;
    std::shared_ptr<const std::vector<std::uint8_t>> RawData;
  };
  struct CloseEvent {
    std::uint16_t Code = 0;
    std::string Reason;
    bool WasClean = false;
  };
  struct ErrorEvent {
    std::string Message;
  };
  static constexpr std::uint16_t kAbnormalClosure = 1006;

  WebSocketClient(std::string url, std::vector<std::string> protocols);
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;
  ~WebSocketClient();

  core::Event<const WebSocketClient*>& OnOpen();
  core::Event<const WebSocketClient*, const MessageEvent&>& OnMessage();
  core::Event<const WebSocketClient*, const CloseEvent&>& OnClose();
  core::Event<const WebSocketClient*, const ErrorEvent&>& OnError();

  void ConnectAsync();
  void Send(std::string text);
  void Send(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
  void CloseAsync(std::uint16_t code, const std::string& reason);
  void Close();
  // Connecting 0 (also before ConnectAsync), Open 1, Closing 2, Closed 3.
  std::uint16_t ReadyState() const;

 private:
  class Session;
  std::shared_ptr<Session> session_;
};

}  // namespace kavrik::net::websocket
