// WebSocketJavascript: the browser build's websocket, the web page's own, reached through five
// page-side operations and the plugin callback bridge. Connect registers a kept callback whose id
// (`reference`) also names the page's socket, then asks the page to create and connect it; the
// page reports each event as {"callbackId", "data": event map, "error"}, and the report is raised
// here synchronously inside the bridge's delivery. A report that is in error, has no map, an unknown
// event type or does not parse is logged and raises nothing.
//
// Outside the browser build the page operations are stubs that log one error line each and do
// nothing (the state reads 0). Connect on the main thread (the bridge is made there); one
// transport drives each instance. Held by std::shared_ptr.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/engine/plugin_callback_result.h"
#include "net/websocket/web_socket_base.h"

namespace kavrik::net::websocket {

class WebSocketJavascript final : public WebSocketBase {
 public:
  using WebSocketBase::Dispose;
  enum class EventType : std::int32_t { Unknown = 0, Open = 1, Message = 2, Close = 3, Error = 4 };

  ~WebSocketJavascript() override;

  void Connect(const std::optional<std::string>& url,
               const std::optional<std::vector<std::string>>& protocols) override;
  void Send(const std::optional<std::string>& data) override;
  void Send(const SharedConstBytes& data) override;
  void Close(std::uint16_t code, const std::optional<std::string>& reason) override;
  websocket::ReadyState ReadyState() const override;
  const std::optional<std::string>& Reference() const { return reference_; }

  // The bridge's delivery of one page report.
  void PluginCallback(const core::PluginCallbackResult* pluginCallbackResult);

  // The page-side operations; stubs in this build.
  static void SocketCreate(const std::optional<std::string>& reference, const std::string& url);
  static void SocketSendString(const std::optional<std::string>& reference, const std::string& data);
  static void SocketSendBytes(const std::optional<std::string>& reference, const Bytes& bytes,
                              std::size_t length);
  static void SocketClose(const std::optional<std::string>& reference, std::uint16_t code,
                          const std::optional<std::string>& reason);
  static std::uint16_t SocketState(const std::optional<std::string>& reference);

 protected:
  void Dispose(bool disposing) override;

 private:
  void HandleEventTypeOpen(const core::JsonObject& map);
  void HandleEventTypeMessage(const core::JsonObject& map);
  void HandleEventTypeClose(const core::JsonObject& map);
  void HandleEventTypeError(const core::JsonObject& map);

  std::optional<std::string> reference_;
};

}  // namespace kavrik::net::websocket
