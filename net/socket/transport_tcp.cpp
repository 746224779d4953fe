/*
 * Drives one TcpSocketHandler through the connection states. Connect claims the Connecting state
 * and starts the socket; the handler's notices then arrive on worker threads, where OnConnected
 * completes the move to Connected and OnDisconnected either retries once over IPv6 or ends the
 * connection. Failures end in CleanUp, which closes the socket and sets Disconnected under
 * StateLock. Objects have to be made through Create, because the handler's events are connected
 * only after construction.
 */
#include "net/socket/transport_tcp.h"

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"
#include "core/util/weak_self.h"
#include "net/foundation/transport_result.h"
#include "net/socket/neighbour_services.h"

namespace kavrik::net::socket {
namespace {

using Log = core::Log<TransportTcp>;
using foundation::SocketError;
using foundation::SocketException;

// The unqualified class name of the exception.
std::string ShortTypeName(const std::exception_ptr& error) {
  // For "net::SocketException" the last "::" is at index 3, so the text from index 5,
  // "SocketException", is returned; a name without a namespace is returned whole.
  const std::string name = core::DescribeException(error).typeName;
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The socket error a cause carries, when it is a SocketException.
std::optional<SocketError> AsSocketError(const std::exception_ptr& error) {
  // An exception_ptr can be inspected only by rethrowing it. A null cause or another exception
  // type falls through to the empty result.
  try {
    if (error) std::rethrow_exception(error);
  } catch (const SocketException& socketError) {
    return socketError.SocketErrorCode();
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<TransportTcp> TransportTcp::Create(
    const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
    std::shared_ptr<TcpSocketHandler> tcpSocketHandler) {
  auto transport = std::make_shared<TransportTcp>(threadDispatcher, std::move(tcpSocketHandler));
  // Subscribe needs weak_from_this, which yields nothing until a shared_ptr owns the object, so
  // this step cannot move into the constructor.
  transport->Subscribe();
  return transport;
}

TransportTcp::TransportTcp(const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                           std::shared_ptr<TcpSocketHandler> tcpSocketHandler)
    : TransportBase(threadDispatcher), tcpSocketHandler_(std::move(tcpSocketHandler)) {
  core::Preconditions::NotNull(threadDispatcher, ObjectNullPreconditionDetailsText, "threadDispatcher",
                               "TransportTcp");
}

TransportTcp::~TransportTcp() { Dispose(true); }

void TransportTcp::Subscribe() {
  if (!ThreadDispatcher || !tcpSocketHandler_) return;
  tcpSocketHandler_->SetOwner(weak_from_this());
  // The transport owns the handler and the handler keeps these callbacks, so a strong capture
  // would form a cycle and neither would be freed.
  const std::weak_ptr<TransportTcp> weak = core::SharedSelf(*this);
  tcpSocketHandler_->OnConnected().Subscribe([weak](const TcpSocketConnectedEvent&) {
    if (const auto self = weak.lock()) self->OnConnected();
  });
  tcpSocketHandler_->OnDisconnected().Subscribe([weak](const TcpSocketDisconnectedEvent& notice) {
    if (const auto self = weak.lock()) self->OnDisconnected(notice);
  });
  tcpSocketHandler_->OnMessage().Subscribe([weak](const TcpSocketMessageEvent& message) {
    if (const auto self = weak.lock()) self->OnMessage(message);
  });
}

bool TransportTcp::Connect(const std::optional<ServerUri>& uri) {
  if (!core::Preconditions::False(IsDisposed(), ObjectIsDisposedPreconditionDetailsText, "Method",
                                  "Connect") ||
      !core::Preconditions::NotNullStruct(uri, ObjectNullPreconditionDetailsText, "Method", "Connect")) {
    return false;
  }
  // Claiming Connecting comes first, so a second call made during an attempt is refused before it
  // can overwrite the address and start time. On the main thread the Connecting notice runs inside
  // this call, while ConnectionUri still holds the previous server.
  if (!TransitionState(ConnectionState::Disconnected, ConnectionState::Connecting)) return false;
  connectionUri_ = uri;
  ConnectionStart = core::TimeUtil::CurrentDateTime();
  return SocketConnect();
}

bool TransportTcp::SocketConnect() {
  try {
    tcpSocketHandler_->Connect(Host(), Port());
    return true;
  } catch (...) {
    Log::Error(std::current_exception(), "Failed to connect");
    // The state is already Connecting here; without this call it would stay there and later
    // connects would be refused.
    Disconnect();
    return false;
  }
}

void TransportTcp::OnConnected() {
  try {
    if (!tcpSocketHandler_->HasSocket()) {
      // With no socket there is nothing to close, so only the state is put back.
      TransitionState(ConnectionState::Connecting, ConnectionState::Disconnected);
    } else if (!tcpSocketHandler_->IsConnected()) {
      Log::Info("Connection to {0}:{1} failed", Host(), Port());
      CleanUp();
    } else if (TransitionState(ConnectionState::Connecting, ConnectionState::Connected)) {
      const auto elapsed = core::TimeUtil::CurrentDateTime() - ConnectionStart;
      Log::Debug("Connected to {0}:{1} in {2}ms", Host(), Port(),
                 std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    } else {
      // Reached when the attempt was given up before the socket finished, for example by a
      // Disconnect during Connecting: the state is then Disconnected, the transition fails, and
      // the late socket is closed.
      Log::Debug("Aborting connection due to invalid state transition");
      CleanUp();
    }
  } catch (...) {
    Log::Error(std::current_exception(), "OnBeginConnect exception");
    Disconnect();
  }
}

void TransportTcp::OnDisconnected(const TcpSocketDisconnectedEvent& notice) {
  const std::optional<SocketError> socketError = AsSocketError(notice.Exp);
  const std::string message = core::DescribeException(notice.Exp).message;
  core::Log<TcpSocketHandler>::Info(
      "[TransportTcp]::OnDisconnected ErrorCode: {0} Exception: {1}",
      socketError ? std::to_string(static_cast<int>(*socketError)) : std::string(),
      core::ExceptionToString(notice.Exp));
  if (socketError) {
    LogToSumo(ShortTypeName(notice.Exp) + "-" + foundation::ToString(*socketError), message);
    // True means a new attempt has taken over, so Disconnect is skipped and the owner is not told
    // of this failure. The error has been logged by then either way.
    if (TrySwitchToIpv6(static_cast<int>(*socketError))) return;
  } else {
    LogToSumo(ShortTypeName(notice.Exp), message);
  }
  Disconnect();
}

bool TransportTcp::TrySwitchToIpv6(int socketErrorCode) {
  const bool triggers = socketErrorCode == static_cast<int>(SocketError::AddressFamilyNotSupported) ||
                        socketErrorCode == static_cast<int>(SocketError::AccessDenied) ||
                        socketErrorCode == static_cast<int>(SocketError::NetworkUnreachable);
  // The flag is touched only for a triggering error, so other failures do not use up the single
  // switch. It is not reset here, so a second NetworkUnreachable returns false and leads to
  // Disconnect.
  if (!triggers || changedToIpv6_.exchange(true)) return false;
  tcpSocketHandler_->CreateIpv6TransportFactory();
  // Calling SocketConnect rather than Connect keeps the Connecting state, which Connect would
  // refuse, along with the same address and start time; the logged connect time therefore includes
  // the failed first attempt. If this attempt throws, SocketConnect has already disconnected, so
  // true is still the right answer.
  SocketConnect();
  return true;
}

void TransportTcp::Disconnect() {
  if (IsDisposed()) return;
  const ConnectionState state = State();
  if (state == ConnectionState::Connected && tcpSocketHandler_->IsConnected()) {
    Log::Debug("Gracefully disconnecting from {0}:{1}", Host(), Port());
  } else if (state == ConnectionState::Disconnected) {
    Log::Info("Attempted to disconnect while already disconnected");
    // The graceful and forced branches differ only in their log line; both go on to CleanUp. This
    // one returns early.
    return;
  } else {
    Log::Warn("Forcibly disconnecting from {0}:{1}", Host(), Port());
  }
  CleanUp();
}

void TransportTcp::CleanUp() {
  // Held across both steps, so another thread cannot change the state between them;
  // SetStateAndNotify locks again, which the recursive mutex allows.
  std::lock_guard lock(StateLock);
  // The socket goes before the notice because a Disconnected handler on the main thread may
  // connect again at once, and closing afterwards would hit the new connection.
  SocketDisconnect();
  SetStateAndNotify(ConnectionState::Disconnected);
}

void TransportTcp::Send(const SharedConstBytes& bytes) {
  if (!core::Preconditions::False(IsDisposed(), ObjectIsDisposedPreconditionDetailsText, "Method", "Send") ||
      !core::Preconditions::NotNull(bytes, ObjectNullPreconditionDetailsText, "Method", "Send")) {
    return;
  }
  if (State() != ConnectionState::Connected || !tcpSocketHandler_->IsConnected()) {
    Log::Warn("Attempting to send a message while disconnected.");
    return;
  }
  try {
    tcpSocketHandler_->Send(bytes);
  } catch (...) {
    Log::Error(std::current_exception(), "Failed to begin send");
    Disconnect();
  }
}

void TransportTcp::Dispose(bool isDisposing) {
  if (!isDisposing || !MarkDisposed()) return;
  // MarkDisposed has already run, so Disconnect would return at its disposed check; CleanUp is
  // called directly instead. When this comes from the destructor, the weak pointer in the posted
  // notice has expired and the notice is dropped.
  CleanUp();
  tcpSocketHandler_->Dispose();
}

void TransportTcp::LogToSumo(std::string result, std::string errorCode) {
  if (!ThreadDispatcher) return;
  // Only the two strings are captured, so the report still goes out if the transport is destroyed
  // first. The sink is looked up when the job runs, and without one the report is dropped.
  ThreadDispatcher->Invoke([result = std::move(result), errorCode = std::move(errorCode)] {
    if (const auto& sink = NeighbourServices::SocketError()) sink(result, errorCode);
  });
}

}  // namespace kavrik::net::socket
