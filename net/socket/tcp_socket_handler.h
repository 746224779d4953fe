// TcpSocketHandler: the asynchronous connect, read loop and writes of the game socket over the
// byte-stream transport, one transport per connection made from the current factory.
//
// OnConnected, OnMessage (the bytes of one read, exactly as many as were read) and OnDisconnected
// (the cause of a loss) are raised on network worker threads; the owning TransportTcp posts what
// its owner must see to the main thread. Completions of a transport that a newer connect has
// replaced are ignored, so a late failure of an old socket never ends the current connection.
// Bytes are delivered only while the owning transport is Connected.
//
// Connect, Send and Disconnect may come from any thread; the current transport is guarded by its
// own small lock, never held while calling out. Owned by TransportTcp (std::shared_ptr).
#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include "core/util/event.h"
#include "net/foundation/tcp_transport.h"
#include "net/socket/transport_base.h"

namespace kavrik::net::socket {

struct TcpSocketConnectedEvent {};
struct TcpSocketDisconnectedEvent {
  // Never null: a notice without a cause carries an error "Unknown Reason".
  std::exception_ptr Exp;
};
struct TcpSocketMessageEvent {
  Bytes Data;
};

// Clients of the IPv6 family with dual mode off: the fallback when the dual-mode socket cannot
// reach the network.
class TcpInet6WrapperFactory final : public foundation::TcpWrapperFactoryBase {
 public:
  std::shared_ptr<foundation::TcpWrapperBase> CreateNewTcpClient() override {
    return std::make_shared<foundation::TcpWrapper>(false);
  }
};

class TcpInet6TransportFactory final : public foundation::TransportFactoryBase {
 public:
  explicit TcpInet6TransportFactory(std::shared_ptr<foundation::TcpWrapperFactoryBase> wrapperFactory)
      : wrapperFactory_(std::move(wrapperFactory)) {}
  std::shared_ptr<foundation::TransportBase> CreateTransport() override {
    return std::make_shared<foundation::TcpTransport>(*wrapperFactory_);
  }

 private:
  std::shared_ptr<foundation::TcpWrapperFactoryBase> wrapperFactory_;
};

class TcpSocketHandler : public std::enable_shared_from_this<TcpSocketHandler> {
 public:
  TcpSocketHandler(std::shared_ptr<foundation::TransportFactoryBase> transportFactory, int bufferSize);
  virtual ~TcpSocketHandler() = default;

  core::Event<const TcpSocketConnectedEvent&>& OnConnected() { return onConnected_; }
  core::Event<const TcpSocketMessageEvent&>& OnMessage() { return onMessage_; }
  core::Event<const TcpSocketDisconnectedEvent&>& OnDisconnected() { return onDisconnected_; }

  // The transport whose state gates delivery of received bytes.
  void SetOwner(std::weak_ptr<TransportBase> owner) { owner_ = std::move(owner); }

  virtual void Connect(const std::string& host, int port);
  virtual void Disconnect();
  virtual void Send(const SharedConstBytes& data);
  virtual bool IsConnected() const;
  virtual bool HasSocket() const { return CurrentSocket() != nullptr; }

  void CreateIpv6TransportFactory();
  std::shared_ptr<foundation::TransportFactoryBase> TransportFactory() const;
  void Dispose();

  void FireOnConnected() { onConnected_.Raise({}); }
  void FireOnDisconnected();
  void FireOnMessage(Bytes data) { onMessage_.Raise(TcpSocketMessageEvent{std::move(data)}); }

 private:
  using Transport = std::shared_ptr<foundation::TransportBase>;

  Transport CurrentSocket() const;
  bool IsCurrent(const Transport& transport) const;
  void OnConnectResult(const Transport& transport, const foundation::TransportResult& result);
  void BeginReceive(const Transport& transport);
  void ReceiveCallback(const Transport& transport, const foundation::TransportReadResult& result);
  void OnSendResult(const Transport& transport, const foundation::TransportResult& result);
  void RaiseDisconnected(std::exception_ptr cause);

  core::Event<const TcpSocketConnectedEvent&> onConnected_;
  core::Event<const TcpSocketMessageEvent&> onMessage_;
  core::Event<const TcpSocketDisconnectedEvent&> onDisconnected_;
  std::shared_ptr<foundation::TransportFactoryBase> transportFactory_;
  int bufferSize_;
  std::shared_ptr<Bytes> buffer_;
  std::weak_ptr<TransportBase> owner_;
  mutable std::mutex socketLock_;
  Transport socket_;
};

}  // namespace kavrik::net::socket
