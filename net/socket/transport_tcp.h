// TransportTcp: the TCP form of TransportBase over a TcpSocketHandler: connect, disconnect, send,
// the handling of the handler's notices, and the one-time switch to an IPv6-only socket when the
// dual-mode socket cannot reach the network (address family not supported, access denied or
// network unreachable): the same connect is then made again at once, in the same Connecting state.
//
// Every loss ends in one StateChanged(Disconnected), except that switch; each loss notice is also
// reported to the login-funnel tracker, from the main thread. Made by Create (the handler's events
// hold the transport weakly); owns the handler. Threads as in TransportBase.
#pragma once

#include <memory>
#include <string>

#include "net/socket/tcp_socket_handler.h"
#include "net/socket/transport_base.h"

namespace kavrik::net::socket {

class TransportTcp final : public TransportBase {
 public:
  static constexpr const char* ObjectIsDisposedPreconditionDetailsText =
      "TransportTcp object is disposed. {0}:\"{1}\"";

  static std::shared_ptr<TransportTcp> Create(
      const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
      std::shared_ptr<TcpSocketHandler> tcpSocketHandler);
  TransportTcp(const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
               std::shared_ptr<TcpSocketHandler> tcpSocketHandler);
  ~TransportTcp() override;

  bool Connect(const std::optional<ServerUri>& uri) override;
  void Disconnect() override;
  void Send(const SharedConstBytes& bytes) override;
  void BeginDisconnect() { CleanUp(); }

  bool ChangedToIpv6() const { return changedToIpv6_; }
  const std::shared_ptr<TcpSocketHandler>& SocketHandler() const { return tcpSocketHandler_; }

 protected:
  void Dispose(bool isDisposing) override;
  void CleanUp() override;
  bool SocketConnect();
  void SocketDisconnect() { tcpSocketHandler_->Disconnect(); }

 private:
  void Subscribe();
  void OnConnected();
  void OnDisconnected(const TcpSocketDisconnectedEvent& notice);
  void OnMessage(const TcpSocketMessageEvent& message) { InvokeMessageReceived(message.Data); }
  // True when the switch to the IPv6-only socket was made for this notice.
  bool TrySwitchToIpv6(int socketErrorCode);
  void LogToSumo(std::string result, std::string errorCode);
  std::string Host() const { return connectionUri_ ? connectionUri_->Host : std::string(); }
  int Port() const { return connectionUri_ ? connectionUri_->Port : 0; }

  std::shared_ptr<TcpSocketHandler> tcpSocketHandler_;
  std::atomic<bool> changedToIpv6_{false};
};

}  // namespace kavrik::net::socket
