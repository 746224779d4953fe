/*
 * Drives one websocket per connection through the transport's states and turns its events into
 * state changes and received frames. SocketConnect installs a fresh Subscription, the websocket
 * with its four handler tokens, and the handlers then ask CurrentSocket whether the event came
 * from the websocket still installed. Failures and closes end in CleanUp, which empties socket_
 * before it sets Disconnected. StateLock guards socket_ and has to be re-entrant, because
 * Disconnect calls CleanUp while holding it.
 */
#include "net/websocket/transport_web_socket.h"

#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/preconditions.h"
#include "core/text/utf16.h"
#include "core/util/time_util.h"
#include "core/util/weak_self.h"

namespace kavrik::net::websocket {
namespace {

using Log = core::Log<TransportWebSocket>;
using core::Preconditions;
using socket::ConnectionState;

// The bytes read as UTF-8: valid text unchanged, each malformed byte as U+FFFD (a text message
// must be valid UTF-8).
std::string AsUtf8Text(const Bytes& bytes) {
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string text;
  // This is a first estimate: a replaced byte grows to three, so 41 FF 42 (three bytes) becomes 41
  // EF BF BD 42 (five).
  text.reserve(raw.size());
  for (std::size_t at = 0; at < raw.size();) {
    const std::size_t length = core::Utf8SequenceLength(raw, at);
    const char32_t codePoint = core::CodePointAt(raw, at);
    // U+FFFD can also stand in the input as a genuine character, encoded EF BF BD; comparing the
    // raw bytes tells it from a decoding failure, so it is copied like other valid text.
    if (codePoint == U'\uFFFD' && raw.substr(at, length) != "\xEF\xBF\xBD") {
      core::AppendUtf8(text, codePoint);
    } else {
      text.append(raw.substr(at, length));
    }
    at += length;
  }
  return text;
}

// Text is copied byte for byte without decoding, so both message kinds reach the receiver in the
// same form.
Bytes AsBytes(const core::Either<std::string, Bytes>& data) {
  return data.Match([](const std::string& text) { return Bytes(text.begin(), text.end()); },
                    [](const Bytes& bytes) { return bytes; });
}

}  // namespace

TransportWebSocket::TransportWebSocket(
    std::shared_ptr<WebSocketFactoryBase> webSocketFactory,
    const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
    socket::WebSocketMode mode)
    : TransportBase(threadDispatcher) {
  // When a check returns false, webSocketFactory_ stays null and the object still exists;
  // SocketConnect tests for that and turns it into a failed connect.
  if (Preconditions::NotNull(threadDispatcher, ObjectNullPreconditionDetailsText, "threadDispatcher",
                             "TransportWebSocket") &&
      Preconditions::NotNull(webSocketFactory, ObjectNullPreconditionDetailsText, "webSocketFactory",
                             "TransportWebSocket")) {
    webSocketFactory_ = std::move(webSocketFactory);
    webSocketMode_ = mode;
  }
}

TransportWebSocket::~TransportWebSocket() { Dispose(true); }

bool TransportWebSocket::Connect(const std::optional<socket::ServerUri>& uri) {
  if (!Preconditions::False(IsDisposed(), ObjectIsDisposedPreconditionDetailsText, "Method", "Connect") ||
      !Preconditions::NotNullStruct(uri, ObjectNullPreconditionDetailsText, "Method", "Connect")) {
    return false;
  }
  // The transition comes before connectionUri_ is written, so a Connect refused because another is
  // in progress leaves the current address untouched.
  if (!TransitionState(ConnectionState::Disconnected, ConnectionState::Connecting)) return false;
  connectionUri_ = uri;
  Log::Debug("Connecting to {0}", UriText());
  ConnectionStart = core::TimeUtil::CurrentDateTime();
  return SocketConnect();
}

bool TransportWebSocket::SocketConnect() {
  try {
    if (!webSocketFactory_) throw std::logic_error("no websocket factory");
    // Held until the connect has been started, so a handler on the I/O thread waits in
    // CurrentSocket until socket_ and its tokens are complete. The lock is released before the
    // catch block runs.
    std::lock_guard lock(StateLock);
    socket_ = Subscription{webSocketFactory_->New()};
    // Subscribing comes before Connect so that an early open or error event finds its handler.
    Subscribe(socket_);
    socket_.socket->Connect(connectionUri_->ToString(), std::vector<std::string>());
    return true;
  } catch (...) {
    Log::Error(std::current_exception(), "Failed to connect");
    // The state is normally still Connecting here, so Disconnect takes its forced branch and the
    // transport returns to Disconnected, ready for another Connect.
    Disconnect();
    return false;
  }
}

void TransportWebSocket::Subscribe(Subscription& subscription) {
  // The handlers hold the transport weakly, since a strong pointer would form a cycle: transport,
  // websocket, handler, transport.
  const auto weak = core::WeakSelf(*this);
  WebSocketBase& socket = *subscription.socket;
  subscription.open = socket.OnOpen().Subscribe([weak](WebSocketBase& sender, const WebSocketOpenEvent&) {
    if (const auto transport = weak.lock()) transport->OnOpenHandler(sender);
  });
  subscription.message =
      socket.OnMessage().Subscribe([weak](WebSocketBase& sender, const WebSocketMessageEvent& message) {
        if (const auto transport = weak.lock()) transport->OnMessageHandler(sender, message);
      });
  subscription.close = socket.OnClose().Subscribe([weak](WebSocketBase& sender, const WebSocketCloseEvent&) {
    if (const auto transport = weak.lock()) transport->OnEndHandler(sender, "OnCloseHandler");
  });
  subscription.error = socket.OnError().Subscribe([weak](WebSocketBase& sender, const WebSocketErrorEvent&) {
    if (const auto transport = weak.lock()) transport->OnEndHandler(sender, "OnErrorHandler");
  });
}

// A null sender asks for whichever websocket is current. The returned shared pointer keeps that
// websocket alive after the lock is released, even if CleanUp replaces socket_ meanwhile.
std::shared_ptr<WebSocketBase> TransportWebSocket::CurrentSocket(const WebSocketBase* sender) const {
  std::lock_guard lock(StateLock);
  return sender == nullptr || sender == socket_.socket.get() ? socket_.socket : nullptr;
}

bool TransportWebSocket::IsOpen(const std::shared_ptr<WebSocketBase>& socket) const {
  return socket && socket->ReadyState() == ReadyState::Open;
}

std::string TransportWebSocket::UriText() const {
  return connectionUri_ ? core::logging::SecretMasker::Mask(connectionUri_->ToString()) : std::string();
}

void TransportWebSocket::OnOpenHandler(WebSocketBase& sender) {
  try {
    Log::Debug("OnOpenHandler");
    const auto socket = CurrentSocket(&sender);
    if (!socket) return;
    // The websocket may have closed between raising the event and this check, so its own state is
    // asked before Connected is announced.
    if (!IsOpen(socket)) {
      Log::Info("Connection to {0} failed, current state: {1}", UriText(), ToString(socket->ReadyState()));
      CleanUp();
    } else if (TransitionState(ConnectionState::Connecting, ConnectionState::Connected)) {
      const auto elapsed = core::TimeUtil::CurrentDateTime() - ConnectionStart;
      Log::Debug("Connected to {0} in {1}ms", UriText(),
                 std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    } else {
      // Something else, such as a Disconnect, has already moved the state away from Connecting;
      // the late websocket is dropped instead of being brought into use.
      Log::Debug("Aborting connection due to invalid state transition");
      CleanUp();
    }
  } catch (...) {
    Log::Error(std::current_exception(), "OnOpenHandler exception");
    Disconnect();
  }
}

void TransportWebSocket::OnMessageHandler(WebSocketBase& sender, const WebSocketMessageEvent& message) {
  try {
    Log::Trace("OnMessageHandler");
    const auto socket = CurrentSocket(&sender);
    if (!socket) return;
    if (!IsOpen(socket)) {
      Log::Info("client disconnected while reading data, current state: {0}", ToString(socket->ReadyState()));
      return;
    }
    // Messages that arrive while a graceful close is under way (Disconnecting) are dropped.
    if (State() == ConnectionState::Connected) InvokeMessageReceived(AsBytes(message.Data));
  } catch (...) {
    Log::Error(std::current_exception(), "Failed to receive data");
    Disconnect();
  }
}

// Serves both error and close. When an error is followed by a close, the first call empties
// socket_, so the second finds a stale sender and returns. It also completes a graceful
// disconnect, whose close event arrives here.
void TransportWebSocket::OnEndHandler(WebSocketBase& sender, const char* text) {
  const auto socket = CurrentSocket(&sender);
  if (!socket) return;
  Log::Debug(std::string(text) + ", transition state: {0}, socket state: {1} ", ToString(State()),
             ToString(socket->ReadyState()));
  CleanUp();
}

void TransportWebSocket::Send(const socket::SharedConstBytes& bytes) {
  if (!Preconditions::False(IsDisposed(), ObjectIsDisposedPreconditionDetailsText, "Method", "Send") ||
      !Preconditions::NotNull(bytes, ObjectNullPreconditionDetailsText, "Method", "Send")) {
    return;
  }
  try {
    const auto socket = CurrentSocket(nullptr);
    // Both states are checked because they change separately: the websocket can be closed already
    // while the transport still says Connected.
    if (!socket || State() != ConnectionState::Connected || !IsOpen(socket)) {
      Log::Warn("Attempting to send a message while disconnected.");
    } else if (webSocketMode_ == socket::WebSocketMode::String) {
      socket->Send(std::optional<std::string>(AsUtf8Text(*bytes)));
    } else {
      // Byte mode hands over the shared frame itself; String mode above builds a new string.
      socket->Send(bytes);
    }
  } catch (...) {
    Log::Error(std::current_exception(), "Failed to begin send");
    Disconnect();
  }
}

void TransportWebSocket::Disconnect() {
  if (IsDisposed()) return;
  std::lock_guard lock(StateLock);
  const ConnectionState state = State();
  // Only an open, connected websocket gets the graceful path. A second Disconnect during
  // Disconnecting falls to the last branch and cleans up at once instead of waiting for the close
  // event.
  if (state == ConnectionState::Connected && IsOpen(socket_.socket)) {
    Log::Debug("Gracefully disconnecting from {0}", UriText());
    if (TransitionState(ConnectionState::Connected, ConnectionState::Disconnecting)) {
      SocketClose();
    } else {
      CleanUp();
    }
  } else if (state == ConnectionState::Disconnected) {
    Log::Info("Attempted to disconnect while already disconnected");
  } else {
    Log::Warn("Forcibly disconnecting from {0} in state {1}", UriText(), ToString(state));
    CleanUp();
  }
}

// Leaves the handlers subscribed, unlike SocketDisconnect, because the close event is what later
// runs CleanUp.
void TransportWebSocket::SocketClose() {
  if (socket_.socket) socket_.socket->Close(kNormalClosure, std::nullopt);
}

void TransportWebSocket::CleanUp() {
  std::lock_guard lock(StateLock);
  // The old websocket is detached before Disconnected is announced, so a reconnect made in
  // response starts with an empty socket_.
  SocketDisconnect();
  SetStateAndNotify(ConnectionState::Disconnected);
}

void TransportWebSocket::SocketDisconnect() {
  // Emptying socket_ first makes events raised during the Close below stale, while old keeps the
  // websocket alive to the end of this method. The caller holds StateLock.
  Subscription old = std::exchange(socket_, Subscription{});
  if (!old.socket) return;
  try {
    if (IsOpen(old.socket)) old.socket->Close(kNormalClosure, std::nullopt);
    old.socket->OnOpen().Unsubscribe(old.open);
    old.socket->OnMessage().Unsubscribe(old.message);
    old.socket->OnClose().Unsubscribe(old.close);
    old.socket->OnError().Unsubscribe(old.error);
  } catch (...) {
    // A throw skips the remaining steps, but the state change in CleanUp still follows;
    // CurrentSocket turns away handlers left subscribed.
    Log::Error(std::current_exception(), "Error cleanup the socket");
  }
}

}  // namespace kavrik::net::websocket
