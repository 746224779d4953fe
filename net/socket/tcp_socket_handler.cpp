/*
 * Runs one TCP link at a time. Connect stores a new transport in socket_; once it is connected,
 * BeginReceive and ReceiveCallback call each other in a loop, with one read outstanding on one
 * shared buffer. Completions arrive on the network I/O thread, so socketLock_ guards socket_,
 * buffer_ and transportFactory_. They hold weak references and compare their transport with
 * socket_, which keeps a replaced link from disturbing its successor. Disconnect raises no event
 * itself, so the failure paths that report a loss call RaiseDisconnected first.
 */
#include "net/socket/tcp_socket_handler.h"

#include <stdexcept>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/util/exception.h"
#include "net/foundation/net_io_context.h"
#include "net/socket/transport_tcp.h"

namespace kavrik::net::socket {
namespace {

using Log = core::Log<TcpSocketHandler>;

std::exception_ptr Error(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }

// Completions on the network I/O thread log through these loggers. Making them before that
// thread starts means they are destroyed after it has been stopped and joined at exit.
void StartIoThreadAfterItsLoggers() {
  static const bool started = [] {
    // The order counts: statics are destroyed in reverse order of construction, so a logger first
    // made after Get() would be gone before the I/O thread ends.
    core::Log<TcpSocketHandler>::Instance();
    core::Log<TransportTcp>::Instance();
    core::Log<TransportBase>::Instance();
    core::Log<core::PreconditionsFail>::Instance();
    foundation::NetIoContext::Get();
    return true;
  }();
  (void)started;
}

}  // namespace

TcpSocketHandler::TcpSocketHandler(std::shared_ptr<foundation::TransportFactoryBase> transportFactory,
                                   int bufferSize)
    : transportFactory_(std::move(transportFactory)),
      bufferSize_(bufferSize),
      buffer_(std::make_shared<Bytes>(static_cast<std::size_t>(bufferSize))) {
  StartIoThreadAfterItsLoggers();
}

TcpSocketHandler::Transport TcpSocketHandler::CurrentSocket() const {
  // The returned copy keeps the transport alive for the caller after the lock is released, even if
  // another thread replaces socket_.
  std::lock_guard lock(socketLock_);
  return socket_;
}

bool TcpSocketHandler::IsCurrent(const Transport& transport) const {
  const Transport current = CurrentSocket();
  // An empty socket_ passes too, so a connect cut short by Disconnect still reports its outcome;
  // one replaced by a newer transport does not.
  return current == nullptr || current == transport;
}

void TcpSocketHandler::Connect(const std::string& host, int port) {
  Transport transport = TransportFactory()->CreateTransport();
  Transport previous;
  {
    std::lock_guard lock(socketLock_);
    // The new transport is in place before the old one is disposed, so late results of the old one
    // fail IsCurrent. Dispose runs outside the lock, so a completion it sets off can take
    // socketLock_.
    previous = std::exchange(socket_, transport);
  }
  if (previous) previous->Dispose();
  Log::Info("[TcpSocketHandler]::Connect {0}:{1}", host, port);
  try {
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)transport->Connect(host, port)
        .ContinueWith([weak = weak_from_this(), weakTransport = std::weak_ptr(transport)](
                          const platform::Task<foundation::TransportResult>& done) {
          // A pending connect keeps neither the handler nor the transport alive; if either is
          // gone, the result is dropped.
          const auto self = weak.lock();
          const auto connecting = weakTransport.lock();
          if (self && connecting) self->OnConnectResult(connecting, done.Result());
        });
  } catch (...) {
    Log::Error(std::current_exception(), "[TcpSocketHandler]::Connect Failed to connect {0}",
               core::ExceptionToString(std::current_exception()));
    Disconnect();
  }
}

void TcpSocketHandler::OnConnectResult(const Transport& transport,
                                       const foundation::TransportResult& result) {
  if (!IsCurrent(transport)) return;
  if (!result.IsSuccessful()) {
    return RaiseDisconnected(result.Exception ? result.Exception : Error("Unknown Reason"));
  }
  // Raised before the first read starts, because ReceiveCallback accepts data only while the
  // owner's state is Connected.
  onConnected_.Raise({});
  BeginReceive(transport);
}

void TcpSocketHandler::BeginReceive(const Transport& transport) {
  std::shared_ptr<Bytes> buffer;
  {
    std::lock_guard lock(socketLock_);
    // This reference keeps the bytes alive for the read even if Dispose drops buffer_ meanwhile.
    buffer = buffer_;
  }
  if (!buffer) {
    Log::Error("[TcpSocketHandler]::BeginReceive failed because _buffer is null.");
    RaiseDisconnected(Error("Buffer is null"));
    return Disconnect();
  }
  if (CurrentSocket() != transport) return;
  try {
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)transport->Read(buffer, 0, bufferSize_)
        .ContinueWith([weak = weak_from_this(), weakTransport = std::weak_ptr(transport)](
                          const platform::Task<foundation::TransportReadResult>& done) {
          const auto self = weak.lock();
          const auto reading = weakTransport.lock();
          if (self && reading) self->ReceiveCallback(reading, done.Result());
        });
  } catch (...) {
    RaiseDisconnected(std::current_exception());
    Disconnect();
  }
}

void TcpSocketHandler::ReceiveCallback(const Transport& transport,
                                       const foundation::TransportReadResult& result) {
  // A transport that is replaced, disposed or closed leaves the read loop here without an event.
  if (CurrentSocket() != transport || transport->IsDisposed() || !transport->Connected()) return;
  try {
    if (result.IsSuccessful() && result.BytesRead > 0) {
      const auto owner = owner_.lock();
      if (!owner || owner->State() != ConnectionState::Connected) return;
      std::shared_ptr<Bytes> buffer;
      {
        std::lock_guard lock(socketLock_);
        buffer = buffer_;
      }
      // BeginReceive reports the missing buffer and disconnects.
      if (!buffer) return BeginReceive(transport);
      // Copied, because the next read overwrites the buffer from offset 0. With a buffer of 4096
      // bytes and BytesRead 10, the event carries the first 10 bytes; a chunk need not match a
      // frame.
      onMessage_.Raise(TcpSocketMessageEvent{Bytes(buffer->begin(), buffer->begin() + result.BytesRead)});
      return BeginReceive(transport);
    }
    // Reached by a failed read and by one of 0 bytes, which in TCP means that the peer closed its
    // side.
    Log::Error("[TcpSocketHandler]::ReceiveCallback bytes received < 1. Disconnecting");
    RaiseDisconnected(Error("Bytes received < 1"));
    Disconnect();
  } catch (...) {
    Log::Error("[TcpSocketHandler]::ReceiveCallback Failed to receive data {0}",
               core::ExceptionToString(std::current_exception()));
    RaiseDisconnected(std::current_exception());
    Disconnect();
  }
}

void TcpSocketHandler::Send(const SharedConstBytes& data) {
  const Transport transport = CurrentSocket();
  if (!transport) return;
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)transport->Write(data, 0, static_cast<std::int32_t>(data->size()))
      .ContinueWith([weak = weak_from_this(), weakTransport = std::weak_ptr(transport)](
                        const platform::Task<foundation::TransportResult>& done) {
        const auto self = weak.lock();
        const auto writing = weakTransport.lock();
        if (!self || !writing) return;
        try {
          self->OnSendResult(writing, done.Result());
        } catch (...) {
          const auto error = std::current_exception();
          Log::Error("[TcpSocketHandler]::OnSendResult Failed to send data. Disconnecting: {0} {1}",
                     core::DescribeException(error).message, core::ExceptionToString(error));
          self->RaiseDisconnected(error);
          self->Disconnect();
        }
      });
}

void TcpSocketHandler::OnSendResult(const Transport& transport, const foundation::TransportResult& result) {
  // A late write failure of a replaced transport must not end the current link.
  if (result.IsSuccessful() || CurrentSocket() != transport) return;
  Log::Error("[TcpSocketHandler]::OnSendResult Write Failed. Disconnecting: {0}", result.ErrorMessage);
  RaiseDisconnected(Error("Write failed"));
  Disconnect();
}

bool TcpSocketHandler::IsConnected() const {
  const Transport transport = CurrentSocket();
  return transport && transport->Connected();
}

void TcpSocketHandler::Disconnect() {
  Transport transport;
  {
    std::lock_guard lock(socketLock_);
    // Taken out under the lock, so of two concurrent calls one disposes the transport and the
    // other finds nothing to do.
    transport = std::move(socket_);
    socket_ = nullptr;
  }
  if (!transport) return;
  try {
    transport->Dispose();
  } catch (...) {
    Log::Error("[TcpSocketHandler]::Disconnect Error cleanup the socket {0}",
               core::ExceptionToString(std::current_exception()));
  }
}

std::shared_ptr<foundation::TransportFactoryBase> TcpSocketHandler::TransportFactory() const {
  std::lock_guard lock(socketLock_);
  return transportFactory_;
}

void TcpSocketHandler::CreateIpv6TransportFactory() {
  std::lock_guard lock(socketLock_);
  // Takes effect at the next Connect; a transport already made stays in use.
  transportFactory_ = std::make_shared<TcpInet6TransportFactory>(std::make_shared<TcpInet6WrapperFactory>());
}

void TcpSocketHandler::Dispose() {
  std::lock_guard lock(socketLock_);
  // Leaves the socket open. The next BeginReceive finds no buffer, raises the disconnected event
  // and closes the link.
  buffer_ = nullptr;
}

void TcpSocketHandler::FireOnDisconnected() { RaiseDisconnected(Error("FireOnDisconnected")); }

void TcpSocketHandler::RaiseDisconnected(std::exception_ptr cause) {
  // Handlers run on the calling thread, which may be the I/O thread, and without socketLock_ held,
  // so they may call back into this object.
  onDisconnected_.Raise(TcpSocketDisconnectedEvent{std::move(cause)});
}

}  // namespace kavrik::net::socket
