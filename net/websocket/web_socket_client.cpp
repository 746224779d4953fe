/*
 * Runs a websocket connection as a chain of asynchronous steps on one strand: resolve, TCP
 * connect, handshake, then a read loop beside a write queue. The public handle forwards to a
 * shared Session, whose state_ is atomic so that calling threads can test it before they post work
 * to the strand. Pending operations hold the Session through captured pointers, and the steps give
 * up once closeRaised_ is set. Whatever ends the connection goes through Finish, which raises the
 * close event once.
 */
#include "net/websocket/web_socket_client.h"

#include <atomic>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "net/foundation/net_io_context.h"

namespace kavrik::net::websocket {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ws = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Bounds the TCP connect over all resolved endpoints together; the handshake has Beast's own
// timeout.
constexpr auto kConnectTimeout = std::chrono::seconds(30);
constexpr auto kCloseWait = std::chrono::seconds(5);
enum : std::uint16_t { kConnecting = 0, kOpen = 1, kClosing = 2, kClosed = 3 };

struct Address {
  std::string host;
  std::string port;
  std::string target;
};

// "ws://host[:port][/path]"; nullopt for any other form.
std::optional<Address> ParseAddress(const std::string& url) {
  constexpr std::string_view scheme = "ws://";
  if (url.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
  const std::string rest = url.substr(scheme.size());
  const auto slash = rest.find_first_of("/?");
  const std::string authority = rest.substr(0, slash);
  Address address{authority, "80", slash == std::string::npos ? "/" : rest.substr(slash)};
  if (address.target.front() == '?') address.target.insert(0, "/");
  const auto bracket = authority.rfind(']');
  const auto colon = authority.rfind(':');
  // A colon inside brackets belongs to an IPv6 address: "[::1]" keeps port 80, while "[::1]:9000"
  // splits at its last colon.
  if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
    address.host = authority.substr(0, colon);
    address.port = authority.substr(colon + 1);
  }
  if (address.host.size() > 1 && address.host.front() == '[') {
    address.host = address.host.substr(1, address.host.size() - 2);
  }
  if (address.host.empty() || address.port.empty()) return std::nullopt;
  return address;
}

struct Outgoing {
  bool binary;
  std::string text;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  // The buffer refers to this object's own storage, so it must be taken from the queued element
  // and not from a copy about to go away.
  asio::const_buffer Buffer() const { return binary ? asio::buffer(*bytes) : asio::buffer(text); }
};

}  // namespace

// The connection; every member below `state_` is touched on the strand only. Kept alive by its
// pending operations, so it outlives the handle while a close is finishing.
class WebSocketClient::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(const WebSocketClient* owner, std::string url, std::vector<std::string> protocols)
      : owner_(owner), url_(std::move(url)), protocols_(std::move(protocols)) {}

  // The sender passed to handlers is the owning client, or null once that client has been
  // destroyed.
  core::Event<const WebSocketClient*> onOpen;
  core::Event<const WebSocketClient*, const MessageEvent&> onMessage;
  core::Event<const WebSocketClient*, const CloseEvent&> onClose;
  core::Event<const WebSocketClient*, const ErrorEvent&> onError;

  std::uint16_t State() const { return state_.load(); }
  void Forget() { owner_.store(nullptr); }

  void Connect() {
    asio::post(strand_, [self = shared_from_this()] { self->Resolve(); });
  }

  void Send(Outgoing message) {
    // Checked on the caller's thread so that the exception reaches the caller; the connection may
    // still close before the posted part runs.
    if (state_.load() != kOpen) throw std::logic_error("The current state of the connection is not Open.");
    asio::post(strand_, [self = shared_from_this(), message = std::move(message)]() mutable {
      self->queue_.push_back(std::move(message));
      // A size of one means that no write was in progress. With A, B and C queued, A starts here,
      // and the completion of A's write starts B, since Beast permits one write at a time.
      if (self->queue_.size() == 1) self->WriteNext();
    });
  }

  // Open: a close handshake with `reason`; Connecting: the connect is abandoned; else nothing.
  void StartClose(const ws::close_reason& reason) {
    std::uint16_t expected = kOpen;
    // The exchange lets one of several closing threads start the handshake. When it fails,
    // expected holds the actual state, which the next branch tests.
    if (state_.compare_exchange_strong(expected, kClosing)) {
      asio::post(strand_, [self = shared_from_this(), reason] { self->DoClose(reason); });
    } else if (expected == kConnecting) {
      // The empty message makes Fail skip the error event, so an abandoned connect reports just
      // close 1006.
      asio::post(strand_, [self = shared_from_this()] { self->Fail({}); });
    }
  }

  void WaitClosed() {
    // Waiting on the strand would block the very thread that has to run Finish.
    if (strand_.running_in_this_thread()) return;
    std::unique_lock lock(closedMutex_);
    if (closedChanged_.wait_for(lock, kCloseWait, [this] { return closed_; })) return;
    lock.unlock();
    // The peer did not finish the close in time, so the connection is dropped with 1006. This is
    // posted, and the caller returns without waiting for it.
    asio::post(strand_, [self = shared_from_this()] { self->Finish(kAbnormalClosure, "", false); });
  }

 private:
  void Resolve() {
    // A close may have been handled before the connect was posted. The later steps repeat this
    // test because a completion can already be queued when Finish cancels its operation.
    if (closeRaised_) return;
    const auto address = ParseAddress(url_);
    if (!address) return Fail("Unsupported websocket address; only ws://host:port/path is supported");
    address_ = *address;
    resolver_.async_resolve(
        address_.host, address_.port,
        [self = shared_from_this()](error_code ec, const tcp::resolver::results_type& results) {
          if (ec) return self->Fail(ec.message());
          self->ConnectTo(results);
        });
  }

  void ConnectTo(const tcp::resolver::results_type& results) {
    if (closeRaised_) return;
    beast::get_lowest_layer(stream_).expires_after(kConnectTimeout);
    beast::get_lowest_layer(stream_).async_connect(
        results, [self = shared_from_this()](error_code ec, const tcp::endpoint&) {
          if (ec) return self->Fail(ec.message());
          self->Handshake();
        });
  }

  void Handshake() {
    if (closeRaised_) return;
    // The TCP timer is switched off because the websocket stream's own timeouts take over from
    // here, and the two must not run together.
    beast::get_lowest_layer(stream_).expires_never();
    stream_.set_option(ws::stream_base::timeout::suggested(beast::role_type::client));
    std::string joined;
    // Protocols "a" and "b" become "a, b"; with an empty list the header is left out.
    for (const auto& protocol : protocols_) joined += (joined.empty() ? "" : ", ") + protocol;
    stream_.set_option(ws::stream_base::decorator([joined](ws::request_type& request) {
      if (!joined.empty()) request.set(beast::http::field::sec_websocket_protocol, joined);
    }));
    stream_.async_handshake(address_.host + ":" + address_.port, address_.target,
                            [self = shared_from_this()](error_code ec) {
                              if (ec) return self->Fail(ec.message());
                              self->Opened();
                            });
  }

  void Opened() {
    std::uint16_t expected = kConnecting;
    // The state turns Open before the event is raised, so a handler may call Send at once. Reading
    // starts after the handlers return, so no message comes before open.
    if (closeRaised_ || !state_.compare_exchange_strong(expected, kOpen)) return;
    onOpen.Raise(owner_.load());
    Read();
  }

  void Read() {
    // A read has to stay pending even when no messages are expected, as Beast processes pings and
    // close frames inside it.
    stream_.async_read(buffer_,
                       [self = shared_from_this()](error_code ec, std::size_t) { self->OnRead(ec); });
  }

  void OnRead(error_code ec) {
    if (closeRaised_) return;
    if (ec == ws::error::closed) {
      return Finish(static_cast<std::uint16_t>(stream_.reason().code),
                    std::string(stream_.reason().reason.data(), stream_.reason().reason.size()), true);
    }
    if (ec) {
      // While Closing, a read error is expected, and the completion in DoClose reports the outcome
      // instead.
      if (state_.load() != kClosing) Fail(ec.message());
      return;
    }
    // A flat_buffer keeps its content in one contiguous block, so a single pointer and size cover
    // the whole message.
    const auto data = buffer_.cdata();
    const auto* begin = static_cast<const std::uint8_t*>(data.data());
    MessageEvent message{stream_.got_binary(), std::string(begin, begin + data.size()),
                         std::make_shared<const std::vector<std::uint8_t>>(begin, begin + data.size())};
    // Without this the next message would be appended: "ab" and then "c" would arrive as "abc".
    // The event already has its own copies.
    buffer_.consume(buffer_.size());
    onMessage.Raise(owner_.load(), message);
    if (!closeRaised_) Read();
  }

  void WriteNext() {
    if (closeRaised_ || queue_.empty()) return;
    // Sets the frame type for the write that follows, so it has to be set again for every queued
    // message.
    stream_.binary(queue_.front().binary);
    stream_.async_write(queue_.front().Buffer(), [self = shared_from_this()](error_code ec, std::size_t) {
      if (ec) {
        if (self->state_.load() == kOpen) self->Fail(ec.message());
        return;
      }
      self->queue_.pop_front();
      self->WriteNext();
    });
  }

  void DoClose(const ws::close_reason& reason) {
    if (closeRaised_) return;
    stream_.async_close(reason, [self = shared_from_this(), reason](error_code ec) {
      const ws::close_reason& peer = self->stream_.reason();
      // The peer's status is preferred; if it sent none, the status passed to the close is
      // reported.
      const bool peerSent = peer.code != ws::close_code::none;
      const ws::close_reason& reported = peerSent ? peer : reason;
      self->Finish(static_cast<std::uint16_t>(reported.code),
                   std::string(reported.reason.data(), reported.reason.size()), !ec);
    });
  }

  // An empty message is an abandoned connect: no error event.
  void Fail(const std::string& message) {
    if (closeRaised_) return;
    if (!message.empty()) onError.Raise(owner_.load(), ErrorEvent{message});
    Finish(kAbnormalClosure, "", false);
  }

  void Finish(std::uint16_t code, std::string reason, bool wasClean) {
    if (closeRaised_) return;
    // Set before anything is cancelled, so completions of the cancelled operations find it and do
    // not raise a second close.
    closeRaised_ = true;
    state_.store(kClosed);
    error_code ignored;
    resolver_.cancel();
    beast::get_lowest_layer(stream_).socket().close(ignored);
    queue_.clear();
    {
      // The flag changes under the mutex so that WaitClosed cannot miss the notification between
      // testing it and going to sleep.
      std::lock_guard lock(closedMutex_);
      closed_ = true;
    }
    closedChanged_.notify_all();
    // Raised after waiters are woken, so Close can return before the close handlers have run.
    onClose.Raise(owner_.load(), CloseEvent{code, std::move(reason), wasClean});
  }

  // Atomic because the client's destructor clears it from its own thread while the strand reads
  // it.
  std::atomic<const WebSocketClient*> owner_;
  std::atomic<std::uint16_t> state_{kConnecting};
  std::string url_;
  std::vector<std::string> protocols_;
  // Must be declared before resolver_ and stream_, which are constructed from it.
  asio::strand<asio::io_context::executor_type> strand_ =
      asio::make_strand(foundation::NetIoContext::Get().get_executor());
  tcp::resolver resolver_{strand_};
  ws::stream<beast::tcp_stream> stream_{strand_};
  beast::flat_buffer buffer_;
  std::deque<Outgoing> queue_;
  Address address_;
  bool closeRaised_ = false;
  std::mutex closedMutex_;
  std::condition_variable closedChanged_;
  // Guarded by closedMutex_ for waiting threads, whereas closeRaised_ belongs to the strand.
  bool closed_ = false;
};

WebSocketClient::WebSocketClient(std::string url, std::vector<std::string> protocols)
    : session_(std::make_shared<Session>(this, std::move(url), std::move(protocols))) {}

WebSocketClient::~WebSocketClient() {
  // Clearing the owner first means that events raised during the remaining close carry null
  // instead of a pointer to a destroyed client.
  session_->Forget();
  session_->StartClose(ws::close_reason());
}

core::Event<const WebSocketClient*>& WebSocketClient::OnOpen() { return session_->onOpen; }
core::Event<const WebSocketClient*, const WebSocketClient::MessageEvent&>& WebSocketClient::OnMessage() {
  return session_->onMessage;
}
core::Event<const WebSocketClient*, const WebSocketClient::CloseEvent&>& WebSocketClient::OnClose() {
  return session_->onClose;
}
core::Event<const WebSocketClient*, const WebSocketClient::ErrorEvent&>& WebSocketClient::OnError() {
  return session_->onError;
}

void WebSocketClient::ConnectAsync() { session_->Connect(); }
void WebSocketClient::Send(std::string text) { session_->Send(Outgoing{false, std::move(text), nullptr}); }
void WebSocketClient::Send(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
  // Rejected here, in the caller, because Outgoing::Buffer dereferences the pointer later on the
  // strand.
  if (!bytes) throw std::invalid_argument("bytes");
  session_->Send(Outgoing{true, {}, std::move(bytes)});
}
void WebSocketClient::CloseAsync(std::uint16_t code, const std::string& reason) {
  session_->StartClose(ws::close_reason(static_cast<ws::close_code>(code), reason));
}
void WebSocketClient::Close() {
  session_->StartClose(ws::close_reason());
  session_->WaitClosed();
}
std::uint16_t WebSocketClient::ReadyState() const { return session_->State(); }

}  // namespace kavrik::net::websocket
