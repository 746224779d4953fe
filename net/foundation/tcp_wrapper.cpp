#include "net/foundation/tcp_wrapper.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "net/foundation/net_io_context.h"

namespace kavrik::net::foundation {
namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// An IPv4 address as the IPv6 socket reaches it; IPv6 addresses stay as they are.
std::vector<tcp::endpoint> AsIpv6Endpoints(const tcp::resolver::results_type& results) {
  std::vector<tcp::endpoint> endpoints;
  for (const auto& entry : results) {
    const tcp::endpoint& endpoint = entry.endpoint();
    if (endpoint.address().is_v4()) {
      endpoints.emplace_back(asio::ip::make_address_v6(asio::ip::v4_mapped, endpoint.address().to_v4()),
                             endpoint.port());
    } else {
      endpoints.push_back(endpoint);
    }
  }
  return endpoints;
}

}  // namespace

TcpWrapper::TcpWrapper(bool dualMode)
    : dualMode_(dualMode), socket_(NetIoContext::Get()), resolver_(NetIoContext::Get()) {}

void TcpWrapper::BeginConnect(const std::string& host, int port, ConnectCallback callback) {
  asio::post(socket_.get_executor(), [self = shared_from_this(), host, port, callback = std::move(callback)] {
    if (self->closed_) return callback(asio::error::operation_aborted);
    self->resolver_.async_resolve(
        host, std::to_string(port),
        [self, callback](const boost::system::error_code& error, const tcp::resolver::results_type& results) {
          if (error || self->closed_) return callback(error ? error : asio::error::operation_aborted);
          self->ConnectTo(results, callback);
        });
  });
}

void TcpWrapper::ConnectTo(const tcp::resolver::results_type& results, const ConnectCallback& callback) {
  boost::system::error_code error;
  socket_.open(tcp::v6(), error);
  if (!error) socket_.set_option(asio::ip::v6_only(!dualMode_), error);
  if (error) return callback(error);
  asio::async_connect(
      socket_, AsIpv6Endpoints(results),
      [self = shared_from_this(), callback](const boost::system::error_code& failure, const tcp::endpoint&) {
        self->connected_.store(!failure && !self->closed_);
        callback(failure);
      });
}

void TcpWrapper::BeginRead(SharedBytes buffer, std::size_t offset, std::size_t size, IoCallback callback) {
  asio::post(socket_.get_executor(), [self = shared_from_this(), buffer, offset, size,
                                      callback = std::move(callback)] {
    if (self->closed_) return callback(asio::error::operation_aborted, 0);
    self->socket_.async_read_some(asio::buffer(buffer->data() + offset, size),
                                  [self, buffer, callback](const boost::system::error_code& error,
                                                           std::size_t count) { callback(error, count); });
  });
}

void TcpWrapper::BeginWrite(SharedConstBytes bytes, std::size_t offset, std::size_t size,
                            IoCallback callback) {
  asio::post(
      socket_.get_executor(),
      [self = shared_from_this(), write = PendingWrite{std::move(bytes), offset, size, std::move(callback)}] {
        if (self->closed_) return write.callback(asio::error::operation_aborted, 0);
        self->writes_.push_back(write);
        if (self->writes_.size() == 1) self->WriteNext();
      });
}

void TcpWrapper::WriteNext() {
  const PendingWrite& next = writes_.front();
  asio::async_write(socket_, asio::buffer(next.bytes->data() + next.offset, next.size),
                    [self = shared_from_this()](const boost::system::error_code& error, std::size_t count) {
                      PendingWrite done = std::move(self->writes_.front());
                      self->writes_.pop_front();
                      done.callback(error, count);
                      if (!self->writes_.empty()) self->WriteNext();
                    });
}

void TcpWrapper::Close() {
  connected_.store(false);
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    self->closed_ = true;
    boost::system::error_code ignored;
    self->resolver_.cancel();
    self->socket_.shutdown(tcp::socket::shutdown_both, ignored);
    self->socket_.close(ignored);
  });
}

}  // namespace kavrik::net::foundation
