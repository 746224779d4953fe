/*
 * Stands between the game's client code and the single transport: it checks each request against
 * the disposed flag and the transport's state, then passes it on. The constructor builds the
 * transport and subscribes to its two events, which come back through OnStateChanged and
 * OnMessageReceived to the derived class. A server list has to be set before Connect can succeed.
 * Teardown unsubscribes first and disposes the transport second, so the closing of the socket is
 * not reported to the derived class.
 */
#include "net/socket/transport_client_base.h"

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "net/socket/transport_tcp.h"

namespace kavrik::net::socket {
namespace {

using Log = core::Log<TransportClientBase>;

// Two codes exist, so anything other than ClientDisposed is printed as TransportStateIncorrect; a
// new ErrorCode needs its own case here.
std::string_view CodeName(ErrorCode code) {
  return code == ErrorCode::ClientDisposed ? "ClientDisposed" : "TransportStateIncorrect";
}

}  // namespace

const TransportErrorEventArgs TransportClientBase::ClientDisposed{ErrorCode::ClientDisposed,
                                                                  "The transport client has been disposed"};
const TransportErrorEventArgs TransportClientBase::TransportStateIncorrect{ErrorCode::TransportStateIncorrect,
                                                                           "Invalid transport state"};

// For the ClientDisposed constant this gives "Code: ClientDisposed, Message: The transport client
// has been disposed".
std::string TransportErrorEventArgs::ToString() const {
  return core::Format("{0}: {1}, {2}: {3}", "Code", CodeName(Code), "Message", Message);
}

TransportClientBase::TransportClientBase(
    const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
    std::shared_ptr<const TransportSettings> settings,
    std::shared_ptr<foundation::TransportFactoryBase> transportFactory) {
  const bool dispatcherOk = static_cast<bool>(core::Preconditions::NotNull(
      threadDispatcher, ObjectNullPreconditionDetailsText, "threadDispatcher", "TransportClientBase"));
  const bool settingsOk = static_cast<bool>(core::Preconditions::NotNull(
      settings, ObjectNullPreconditionDetailsText, "settings", "TransportClientBase"));
  // Both checks run before this test, so two null arguments give two reports. Returning here
  // leaves Transport null, which TransportState answers with Disconnected and Unsubscribe skips.
  if (!dispatcherOk || !settingsOk) return;
  settings_ = std::move(settings);
  CreateTransport(threadDispatcher, std::move(transportFactory));
  // The handlers capture a plain this, so they must be removed before the object goes; Unsubscribe
  // does that with the two tokens kept here.
  stateToken_ = Transport->StateChanged().Subscribe(
      [this](const StateChangedEventArgs& args) { OnStateChanged(args); });
  messageToken_ = Transport->MessageReceived().Subscribe(
      [this](const MessageEventArgs& args) { OnMessageReceived(args); });
}

TransportClientBase::~TransportClientBase() {
  // Disposing the transport can raise Disconnected at once on this thread. By now the derived part
  // is already destroyed and OnStateChangedDisconnected is pure virtual here, so the handlers have
  // to be gone first. For the same reason CleanUp is called from Dispose and not from the
  // destructor.
  Unsubscribe();
  if (Transport) Transport->Dispose();
}

void TransportClientBase::CreateTransport(
    const std::shared_ptr<core::threading::ThreadDispatcherBase>& dispatcher,
    std::shared_ptr<foundation::TransportFactoryBase> transportFactory) {
  if (!transportFactory) transportFactory = std::make_shared<foundation::TcpTransportFactory>();
  auto handler =
      std::make_shared<TcpSocketHandler>(std::move(transportFactory), settings_->TransportBufferSize);
  Transport = TransportTcp::Create(dispatcher, std::move(handler));
}

void TransportClientBase::SetAvailableServers(std::optional<AvailableServers> availableServers) {
  // An empty argument is refused and the list set earlier stays in use.
  if (!core::Preconditions::NotNullStruct(availableServers, "AvailableServers are null {0}:\"{1}\"", "Method",
                                          "SetAvailableServers")) {
    return;
  }
  availableServers_ = std::move(availableServers);
}

bool TransportClientBase::Connect() {
  // The conditions are tested in order and stop at the first failure. Next is reached only when
  // all hold, so a refused call does not use up a turn in the server rotation.
  if (!core::Preconditions::NotNullStruct(availableServers_, ObjectNullPreconditionDetailsText,
                                          "availableServers", "TransportClientBase") ||
      !core::Preconditions::False(isDisposed_, ObjectIsDisposedPreconditionDetailsText, "Method",
                                  "Connect") ||
      !core::Preconditions::True(TransportState() == ConnectionState::Disconnected,
                                 IncorrectTransportStatePreconditionDetailsText, ToString(TransportState()),
                                 ToString(ConnectionState::Disconnected))) {
    return false;
  }
  return Transport->Connect(availableServers_->Next());
}

void TransportClientBase::Disconnect() {
  Log::Info("[TransportClientBase] Disconnect state = " + std::string(ToString(TransportState())));
  if (!core::Preconditions::False(isDisposed_, ObjectIsDisposedPreconditionDetailsText, "Method",
                                  "Disconnect")) {
    return;
  }
  const std::string stateLine = "[TransportClientBase] state = " + std::string(ToString(TransportState()));
  Log::Info(stateLine);
  const ConnectionState state = TransportState();
  // Nothing is left to end in these two states. A connect still in progress does pass this test,
  // so Disconnect also cancels Connecting.
  if (state == ConnectionState::Disconnected || state == ConnectionState::Disconnecting) return;
  Log::Info(stateLine);
  Transport->Disconnect();
}

std::optional<TransportErrorEventArgs> TransportClientBase::SendRequest(const SharedConstBytes& bytes) {
  // A disposed client is answered through the return value alone, without a precondition report; a
  // wrong state gives both.
  if (isDisposed_)
    return TransportErrorEventArgs{ErrorCode::ClientDisposed, "TransportClientBase is disposed"};
  const ConnectionState state = TransportState();
  if (!core::Preconditions::True(state == ConnectionState::Connected,
                                 IncorrectTransportStatePreconditionDetailsText, ToString(state),
                                 ToString(ConnectionState::Connected))) {
    return TransportErrorEventArgs{ErrorCode::TransportStateIncorrect,
                                   core::Format(IncorrectTransportStatePreconditionDetailsText,
                                                ToString(state), ToString(ConnectionState::Connected))};
  }
  Transport->Send(bytes);
  // An empty result means the bytes were handed over, not that they were sent: the transport
  // checks its socket again and may drop them with a warning, or disconnect if the send throws.
  return std::nullopt;
}

bool TransportClientBase::IsConnected() const {
  return core::Preconditions::False(isDisposed_, ObjectIsDisposedPreconditionDetailsText, "Property",
                                    "IsConnected") &&
         TransportState() == ConnectionState::Connected;
}

void TransportClientBase::OnStateChanged(const StateChangedEventArgs& args) {
  Log::Warn("[TransportClientBase]::OnStateChanged - {0}", ToString(args.State));
  // Connecting and Disconnecting are only logged; the derived class hears of the two settled
  // states.
  if (args.State == ConnectionState::Disconnected) OnStateChangedDisconnected();
  if (args.State == ConnectionState::Connected) OnStateChangedConnected();
}

void TransportClientBase::Unsubscribe() {
  if (!Transport) return;
  Transport->StateChanged().Unsubscribe(stateToken_);
  Transport->MessageReceived().Unsubscribe(messageToken_);
}

void TransportClientBase::Dispose(bool disposing) {
  if (!disposing || isDisposed_) return;
  // The flag is set before the teardown, so a nested call to Dispose returns at the check above
  // and CleanUp runs once.
  isDisposed_ = true;
  Unsubscribe();
  if (Transport) Transport->Dispose();
  CleanUp();
}

}  // namespace kavrik::net::socket
