// WebSocketBase: one websocket behind an abstract class, so that a socket transport works the same
// over the device build's websocket client (WebSocketClientWrapper) or the web page's own websocket
// (WebSocketJavascript). WebSocketFactoryBase makes one.
//
// The four events are called with (this websocket, the event record), in subscription order, on the
// thread on which the form learns of the event; nothing is handed to the main thread here.
// Subscribing and unsubscribing are lock-free from any thread (copy-on-write lists installed by
// compare-and-swap); a raise walks the list that was current when it began, and a handler that
// throws ends that raise. Each websocket is driven by one transport. Held by std::shared_ptr.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result/either.h"
#include "core/util/enum_names.h"
#include "core/util/event.h"

namespace kavrik::net::websocket {

using Bytes = std::vector<std::uint8_t>;
using SharedConstBytes = std::shared_ptr<const Bytes>;

enum class ReadyState : std::uint16_t { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };
inline constexpr auto kReadyStateNames =
    core::MakeEnumTable<ReadyState>({{ReadyState::Connecting, "Connecting"},
                                     {ReadyState::Open, "Open"},
                                     {ReadyState::Closing, "Closing"},
                                     {ReadyState::Closed, "Closed"}});
constexpr const auto& EnumNamesOf(ReadyState) { return kReadyStateNames; }
inline std::string_view ToString(ReadyState value) { return kReadyStateNames.Name(value); }

struct WebSocketOpenEvent {};

// Text on the left, bytes on the right.
struct WebSocketMessageEvent {
  core::Either<std::string, Bytes> Data;
};

struct WebSocketCloseEvent {
  std::uint16_t Code = 0;
  std::optional<std::string> Reason;
  bool WasClean = false;
};

// The error's description is only logged by the form, never passed on.
struct WebSocketErrorEvent {};

class WebSocketBase : public std::enable_shared_from_this<WebSocketBase> {
 public:
  template <typename Record>
  using WebSocketEvent = core::Event<WebSocketBase&, const Record&>;

  WebSocketBase() = default;
  WebSocketBase(const WebSocketBase&) = delete;
  WebSocketBase& operator=(const WebSocketBase&) = delete;
  virtual ~WebSocketBase() = default;

  WebSocketEvent<WebSocketOpenEvent>& OnOpen() { return onOpen_; }
  WebSocketEvent<WebSocketMessageEvent>& OnMessage() { return onMessage_; }
  WebSocketEvent<WebSocketCloseEvent>& OnClose() { return onClose_; }
  WebSocketEvent<WebSocketErrorEvent>& OnError() { return onError_; }

  virtual void Dispose() { Dispose(true); }
  // `url` is an absolute address; starts the connect and returns at once.
  virtual void Connect(const std::optional<std::string>& url,
                       const std::optional<std::vector<std::string>>& protocols) = 0;
  virtual void Send(const std::optional<std::string>& data) = 0;
  virtual void Send(const SharedConstBytes& data) = 0;
  // Returns at once; the close event follows.
  virtual void Close(std::uint16_t code, const std::optional<std::string>& reason) = 0;
  virtual websocket::ReadyState ReadyState() const = 0;

 protected:
  virtual void Dispose(bool /*disposing*/) {}

  void FireOnOpen(const WebSocketOpenEvent& record) { onOpen_.Raise(*this, record); }
  void FireOnMessage(const WebSocketMessageEvent& record) { onMessage_.Raise(*this, record); }
  void FireOnClose(const WebSocketCloseEvent& record) { onClose_.Raise(*this, record); }
  void FireOnError(const WebSocketErrorEvent& record) { onError_.Raise(*this, record); }

 private:
  WebSocketEvent<WebSocketOpenEvent> onOpen_;
  WebSocketEvent<WebSocketMessageEvent> onMessage_;
  WebSocketEvent<WebSocketCloseEvent> onClose_;
  WebSocketEvent<WebSocketErrorEvent> onError_;
};

// Makes websockets; any thread.
class WebSocketFactoryBase {
 public:
  virtual ~WebSocketFactoryBase() = default;
  virtual std::shared_ptr<WebSocketBase> New() = 0;
};

// Every New gives a new, unconnected WebSocketClientWrapper.
class WebSocketFactory final : public WebSocketFactoryBase {
 public:
  std::shared_ptr<WebSocketBase> New() override;
};

struct PackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Core.WebSocket";
  static constexpr std::string_view PackageVersion = "1.0.8";
};

}  // namespace kavrik::net::websocket
