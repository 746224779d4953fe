// TransportClientBase: owns the one game-socket transport for the whole run, picks the server of
// each connect from the round-robin list, and refuses connect, disconnect and send in the wrong
// state, each refusal reported through the preconditions (logged as an error) and changing
// nothing. The transport's state changes and received bytes reach it already on the main thread.
//
// Main thread only. Not copyable; destroyed (or disposed) on the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/threading/thread_dispatcher_base.h"
#include "net/foundation/tcp_transport.h"
#include "net/socket/available_servers.h"
#include "net/socket/transport_base.h"
#include "net/socket/transport_settings.h"

namespace kavrik::net::socket {

enum class ErrorCode : std::int32_t { ClientDisposed = -1000, TransportStateIncorrect = -1001 };

struct TransportErrorEventArgs {
  socket::ErrorCode Code;
  std::string Message;
  // "Code: <name>, Message: <message>"
  std::string ToString() const;
};

class TransportClientBase {
 public:
  static constexpr const char* ObjectIsDisposedPreconditionDetailsText =
      "TransportClientBase object is disposed. {0}:\"{1}\"";
  static constexpr const char* ObjectNullPreconditionDetailsText = "Object:\"{0}\" in method:\"{1}\"";
  static constexpr const char* IncorrectTransportStatePreconditionDetailsText =
      "Transport's state was \"{0}\" but expected \"{1}\"";
  static const TransportErrorEventArgs ClientDisposed;
  static const TransportErrorEventArgs TransportStateIncorrect;

  // `transportFactory` makes the byte-stream transports; absent means the default TCP factory.
  TransportClientBase(const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                      std::shared_ptr<const TransportSettings> settings,
                      std::shared_ptr<foundation::TransportFactoryBase> transportFactory = nullptr);
  TransportClientBase(const TransportClientBase&) = delete;
  TransportClientBase& operator=(const TransportClientBase&) = delete;
  virtual ~TransportClientBase();

  void SetAvailableServers(std::optional<AvailableServers> availableServers);
  virtual bool Connect();
  virtual void Disconnect();
  // Empty on success; the bytes go to the transport only while it is Connected.
  std::optional<TransportErrorEventArgs> SendRequest(const SharedConstBytes& bytes);
  virtual void OnApplicationPause(bool pause) = 0;

  bool IsConnected() const;
  ConnectionState TransportState() const {
    return Transport ? Transport->State() : ConnectionState::Disconnected;
  }
  const std::shared_ptr<const TransportSettings>& Settings() const { return settings_; }
  bool IsDisposed() const { return isDisposed_; }
  const std::shared_ptr<TransportBase>& GetTransport() const { return Transport; }
  void Dispose() { Dispose(true); }

 protected:
  virtual void Dispose(bool disposing);
  virtual void OnStateChangedConnected() = 0;
  virtual void OnStateChangedDisconnected() = 0;
  virtual void OnMessageReceived(const MessageEventArgs& args) = 0;
  virtual void CleanUp() = 0;
  void OnStateChanged(const StateChangedEventArgs& args);

  std::shared_ptr<TransportBase> Transport;

 private:
  void CreateTransport(const std::shared_ptr<core::threading::ThreadDispatcherBase>& dispatcher,
                       std::shared_ptr<foundation::TransportFactoryBase> transportFactory);
  void Unsubscribe();

  std::shared_ptr<const TransportSettings> settings_;
  std::optional<AvailableServers> availableServers_;
  bool isDisposed_ = false;
  core::SubscriptionToken stateToken_ = 0;
  core::SubscriptionToken messageToken_ = 0;
};

}  // namespace kavrik::net::socket
