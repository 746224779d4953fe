// The byte-stream layer under the game socket: TransportBase connects to a host and port and reads
// and writes byte ranges as tasks; TcpTransport is its TCP form over a TcpWrapperBase.
//
// No operation throws: every failure is a completed task holding an error result whose message
// says what failed and whose exception is the SocketException that caused it. After Dispose every
// call completes at once with "TcpTransport is disposed"; a read pending at disposal completes
// with success and 0 bytes, a pending write with success.
//
// A transport is connected once; the game socket makes a new one through its factory for each
// connection. Tasks complete on the network I/O thread; callers post results onward themselves.
// One read and one write may be outstanding at once (further writes queue in the wrapper).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "net/foundation/tcp_wrapper.h"
#include "net/foundation/transport_result.h"
#include "platform/tasks/task.h"

namespace kavrik::net::foundation {

class TransportBase {
 public:
  virtual ~TransportBase() = default;
  void Dispose() { Dispose(true); }
  virtual bool Connected() const = 0;
  virtual bool IsDisposed() const = 0;
  virtual platform::Task<TransportResult> Connect(const std::string& host, std::int32_t port) = 0;
  virtual platform::Task<TransportReadResult> Read(SharedBytes readBuffer, std::int32_t offset,
                                                   std::int32_t size) = 0;
  virtual platform::Task<TransportResult> Write(SharedConstBytes bytes, std::int32_t offset,
                                                std::int32_t size) = 0;
  // The message's UTF-8 bytes, whole.
  platform::Task<TransportResult> Write(const std::string& message);

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class TcpTransport final : public TransportBase {
 public:
  static constexpr const char* kDisposedText = "TcpTransport is disposed";

  TcpTransport();
  explicit TcpTransport(TcpWrapperFactoryBase& factory);
  ~TcpTransport() override { Dispose(true); }

  using TransportBase::Dispose;
  using TransportBase::Write;
  bool Connected() const override { return !IsDisposed() && client_->Connected(); }
  bool IsDisposed() const override { return disposed_.load(); }
  platform::Task<TransportResult> Connect(const std::string& host, std::int32_t port) override;
  platform::Task<TransportReadResult> Read(SharedBytes readBuffer, std::int32_t offset,
                                           std::int32_t size) override;
  platform::Task<TransportResult> Write(SharedConstBytes bytes, std::int32_t offset,
                                        std::int32_t size) override;

 protected:
  void Dispose(bool disposing) override;

 private:
  std::shared_ptr<TcpWrapperBase> client_;
  std::atomic<bool> disposed_{false};
};

class TransportFactoryBase {
 public:
  virtual ~TransportFactoryBase() = default;
  virtual std::shared_ptr<TransportBase> CreateTransport() = 0;
};

class TcpTransportFactory : public TransportFactoryBase {
 public:
  std::shared_ptr<TransportBase> CreateTransport() override { return std::make_shared<TcpTransport>(); }
  std::shared_ptr<TransportBase> CreateTransport(TcpWrapperFactoryBase& factory) {
    return std::make_shared<TcpTransport>(factory);
  }
};

}  // namespace kavrik::net::foundation
