// TcpWrapperBase: the replaceable TCP client under TcpTransport; TcpWrapper is the Boost.Asio
// client, over an IPv6 socket in dual mode (IPv4 hosts are reached through mapped addresses) or,
// for the IPv6-only fallback, with dual mode off.
//
// BeginConnect resolves the host and connects; BeginRead reads what has arrived (at most `size`);
// BeginWrite writes a whole range. Writes are queued and go out one after another, so the bytes
// of two frames never interleave on the stream. Every callback runs on the network I/O thread,
// exactly once; after Close, pending operations complete with operation_aborted. The wrapper
// keeps the buffers it is given alive until their operation has completed.
//
// Any thread may call in: every call is carried out on the I/O thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>

namespace kavrik::net::foundation {

using Bytes = std::vector<std::uint8_t>;
using SharedBytes = std::shared_ptr<Bytes>;
using SharedConstBytes = std::shared_ptr<const Bytes>;

class TcpWrapperBase {
 public:
  using ConnectCallback = std::function<void(const boost::system::error_code&)>;
  using IoCallback = std::function<void(const boost::system::error_code&, std::size_t)>;

  virtual ~TcpWrapperBase() = default;
  virtual bool Connected() const = 0;
  virtual void BeginConnect(const std::string& host, int port, ConnectCallback callback) = 0;
  virtual void BeginRead(SharedBytes buffer, std::size_t offset, std::size_t size, IoCallback callback) = 0;
  virtual void BeginWrite(SharedConstBytes bytes, std::size_t offset, std::size_t size,
                          IoCallback callback) = 0;
  virtual void Close() = 0;
};

class TcpWrapper final : public TcpWrapperBase, public std::enable_shared_from_this<TcpWrapper> {
 public:
  explicit TcpWrapper(bool dualMode);

  bool Connected() const override { return connected_.load(); }
  void BeginConnect(const std::string& host, int port, ConnectCallback callback) override;
  void BeginRead(SharedBytes buffer, std::size_t offset, std::size_t size, IoCallback callback) override;
  void BeginWrite(SharedConstBytes bytes, std::size_t offset, std::size_t size, IoCallback callback) override;
  void Close() override;

 private:
  struct PendingWrite {
    SharedConstBytes bytes;
    std::size_t offset;
    std::size_t size;
    IoCallback callback;
  };
  void ConnectTo(const boost::asio::ip::tcp::resolver::results_type& results,
                 const ConnectCallback& callback);
  void WriteNext();

  bool dualMode_;
  boost::asio::ip::tcp::socket socket_;
  boost::asio::ip::tcp::resolver resolver_;
  std::atomic<bool> connected_{false};
  bool closed_ = false;  // I/O thread only, like the queue
  std::deque<PendingWrite> writes_;
};

class TcpWrapperFactoryBase {
 public:
  virtual ~TcpWrapperFactoryBase() = default;
  void Dispose() { Dispose(true); }
  virtual void Dispose(bool /*disposing*/) {}
  virtual std::shared_ptr<TcpWrapperBase> CreateNewTcpClient() = 0;
};

// Clients of the IPv6 family with dual mode on.
class TcpWrapperFactory final : public TcpWrapperFactoryBase {
 public:
  std::shared_ptr<TcpWrapperBase> CreateNewTcpClient() override { return std::make_shared<TcpWrapper>(true); }
};

}  // namespace kavrik::net::foundation
