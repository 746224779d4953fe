// WebTestServer: a small HTTP/1.1 server on 127.0.0.1 for the web tests (Boost.Beast, blocking,
// one thread per connection, one request per connection).
//
// Every request is recorded (method, target, headers, body) and answered by the handler, which may
// also ask for a delay before the answer or for the connection to be dropped without one. Stop()
// (and the destructor, which calls it) closes the listener and joins every thread; delays are
// bounded by the test. A handler that reaches into its fixture needs the server stopped before
// those parts go: a fixture whose members are destroyed before the server (members declared after
// it, or a derived fixture's) stops it in its TearDown. The recorded requests stay readable.
#pragma once

#include <sys/socket.h>
#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kavrik::tests {

struct RecordedRequest {
  std::string method;
  std::string target;
  std::map<std::string, std::string> headers;  // lower-case names
  std::string body;
  bool Has(const std::string& name) const { return headers.contains(name); }
};

struct TestReply {
  int status = 200;
  std::string body;
  std::map<std::string, std::string> headers;
  std::chrono::milliseconds delay{0};
  bool drop = false;  // close the connection without an answer
};

// The one reply a fixture answers every request with. The test thread replaces or edits it while
// the server's threads copy it, so both sides go through the lock (the socket between the client
// and the server is no ordering that the race detector, or the memory model, can see).
class SharedReply {
 public:
  explicit SharedReply(TestReply reply = {}) : reply_(std::move(reply)) {}
  SharedReply& operator=(TestReply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
    return *this;
  }
  void SetBody(std::string body) {
    std::lock_guard lock(mutex_);
    reply_.body = std::move(body);
  }
  void SetHeader(const std::string& name, std::string value) {
    std::lock_guard lock(mutex_);
    reply_.headers[name] = std::move(value);
  }
  void SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    reply_.delay = delay;
  }
  void SetDrop(bool drop) {
    std::lock_guard lock(mutex_);
    reply_.drop = drop;
  }
  TestReply Get() const {
    std::lock_guard lock(mutex_);
    return reply_;
  }

 private:
  mutable std::mutex mutex_;
  TestReply reply_;
};

class WebTestServer {
 public:
  using Handler = std::function<TestReply(const RecordedRequest&)>;

  explicit WebTestServer(Handler handler = nullptr)
      : handler_(handler ? std::move(handler) : [](const RecordedRequest&) { return TestReply{}; }),
        acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}),
        port_(acceptor_.local_endpoint().port()) {
    AcceptNext();
    acceptThread_ = std::thread([this] { io_.run(); });
  }

  ~WebTestServer() { Stop(); }

  // Ends serving: once it returns no handler runs, and new connections are refused. Test thread
  // only; a second call does nothing.
  void Stop() {
    if (!acceptThread_.joinable()) return;
    boost::asio::post(io_, [this] {
      boost::system::error_code ignored;
      acceptor_.close(ignored);
    });
    acceptThread_.join();
    {
      // A client that opened a connection and never sent (or finished) its request would keep its
      // serving thread in a read for ever; cutting the open connections lets every thread end.
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (const int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    // The accept thread has ended, so no serving thread is added any more.
    for (auto& t : connections_) t.join();
    connections_.clear();
  }

  void SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }
  unsigned short Port() const { return port_; }
  std::vector<RecordedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::size_t RequestCount() const { return Requests().size(); }
  void ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }

 private:
  void AcceptNext() {
    acceptor_.async_accept([this](boost::system::error_code error, boost::asio::ip::tcp::socket socket) {
      if (error) return;
      {
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, s = std::move(socket)]() mutable { Serve(std::move(s)); });
      }
      AcceptNext();
    });
  }

  void Serve(boost::asio::ip::tcp::socket socket) {
    namespace http = boost::beast::http;
    boost::beast::flat_buffer buffer;
    http::request<http::string_body> request;
    boost::system::error_code error;
    const int fd = socket.native_handle();
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      open_.insert(fd);
    }
    struct Unregister {
      WebTestServer* server;
      int fd;
      ~Unregister() {
        std::lock_guard lock(server->mutex_);
        server->open_.erase(fd);
      }
    } unregister{this, fd};
    http::read(socket, buffer, request, error);
    if (error) return;
    RecordedRequest recorded{
        std::string(request.method_string()), std::string(request.target()), {}, request.body()};
    for (const auto& field : request) {
      std::string name(field.name_string());
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      recorded.headers[name] = std::string(field.value());
    }
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(recorded);
      handler = handler_;
    }
    const TestReply reply = handler(recorded);
    std::this_thread::sleep_for(reply.delay);
    if (reply.drop) return;
    http::response<http::string_body> response{static_cast<http::status>(reply.status), 11};
    for (const auto& [name, value] : reply.headers) response.set(name, value);
    response.body() = reply.body;
    response.keep_alive(false);
    response.prepare_payload();
    http::write(socket, response, error);
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, error);
  }

  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<RecordedRequest> requests_;
  std::set<int> open_;  // sockets being served, under mutex_
  bool stopping_ = false;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  unsigned short port_;  // kept: the closed acceptor no longer tells it
  std::thread acceptThread_;
  std::vector<std::thread> connections_;
};

}  // namespace kavrik::tests
