// Test support: a loopback websocket server (Boost.Beast) on 127.0.0.1, port 0, with its own I/O
// thread. Accepts one connection after another; keeps every message the newest one sent and the
// close status it received; sends and closes on request.
#pragma once

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kavrik::net::websocket::testing {

struct ServerMessage {
  bool binary;
  std::string data;
};

class WebSocketTestServer {
 public:
  using Stream = boost::beast::websocket::stream<boost::asio::ip::tcp::socket>;

  WebSocketTestServer() : acceptor_(io_, {boost::asio::ip::address_v4::loopback(), 0}) {
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~WebSocketTestServer() {
    io_.stop();
    thread_.join();
  }

  int Port() const { return acceptor_.local_endpoint().port(); }
  int CloseCode() const { return closeCode_.load(); }
  bool Connected() const { return connected_.load(); }
  std::vector<ServerMessage> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

  void Send(bool binary, std::string data) {
    boost::asio::post(io_, [this, binary, data = std::move(data)] {
      if (!stream_) return;
      boost::system::error_code ignored;
      stream_->binary(binary);
      stream_->write(boost::asio::buffer(data), ignored);
    });
  }
  void Close(std::uint16_t code, std::string reason) {
    boost::asio::post(io_, [this, code, reason = std::move(reason)] {
      boost::system::error_code ignored;
      if (stream_)
        stream_->close(boost::beast::websocket::close_reason(
                           static_cast<boost::beast::websocket::close_code>(code), reason),
                       ignored);
    });
  }

 private:
  void Accept() {
    acceptor_.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
      if (ec) return;
      stream_ = std::make_shared<Stream>(std::move(socket));
      boost::system::error_code handshake;
      stream_->accept(handshake);
      connected_ = !handshake;
      if (!handshake) Read(stream_);
      Accept();
    });
  }
  void Read(const std::shared_ptr<Stream>& stream) {
    auto buffer = std::make_shared<boost::beast::flat_buffer>();
    stream->async_read(*buffer, [this, stream, buffer](boost::system::error_code ec, std::size_t) {
      if (ec) {
        if (ec == boost::beast::websocket::error::closed) closeCode_ = stream->reason().code;
        connected_ = false;
        return;
      }
      {
        std::lock_guard lock(mutex_);
        messages_.push_back({stream->got_binary(), boost::beast::buffers_to_string(buffer->data())});
      }
      Read(stream);
    });
  }

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
  std::shared_ptr<Stream> stream_;
  std::atomic<int> closeCode_{-1};
  std::atomic<bool> connected_{false};
  mutable std::mutex mutex_;
  std::vector<ServerMessage> messages_;
};

// Polls `done` until it holds or `timeout` passes.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace kavrik::net::websocket::testing
