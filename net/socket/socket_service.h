// SocketService: the facade between the game service and the transport client. Formats every
// outgoing request into a frame and every incoming frame body into a response, logs every message
// both ways as ">>> " / "<<< " and its JSON (the login token masked), and forwards connection
// events and responses to its one listener.
//
// A request sent while the client is not connected is logged as an error and dropped; nothing is
// queued. The ping frame is built once and reused by the heartbeat.
//
// Main thread only (the client raises its events there). Created once at start-up.
#pragma once

#include <memory>
#include <string>

#include "core/threading/thread_dispatcher_base.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_transport_client.h"
#include "net/socket/i_socket_service.h"

namespace kavrik::net::socket {

class SocketService final : public ISocketService {
 public:
  // `transportFactory` makes the byte-stream transports; absent means the default TCP factory.
  // `reportException` receives the MessageFormatException of every frame that cannot be decoded
  // (the crash reporter's LogException, in the client); absent, such a frame is only logged.
  SocketService(const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                std::shared_ptr<const TransportSettings> transportSettings,
                std::shared_ptr<foundation::TransportFactoryBase> transportFactory = nullptr,
                protocol::MessageFormatter::ExceptionReporter reportException = {});

  void SetResponseListener(IResponseListener* listener) override { responseListener_ = listener; }
  void Send(const protocol::GameRequest& gameRequest) override;
  void UpdateAvailableServers(const std::vector<GameServer>& gameServers) override;
  void Connect() override;
  void Disconnect() override { transportClient_->Disconnect(); }
  void ForceDisconnect() override;
  void OnApplicationPause(bool isPaused) override;

  GameTransportClient& TransportClient() { return *transportClient_; }

 private:
  void Subscribe();
  void OnMessageReceived(const protocol::SocketMessageEventArgs& args);
  void OnPingSent(core::DateTime date);
  void LogRequest(const protocol::GameRequest& request);
  void LogResponse(const protocol::GameResponse& response);

  std::unique_ptr<GameTransportClient> transportClient_;
  protocol::MessageFormatter messageFormatter_;
  IResponseListener* responseListener_ = nullptr;
  std::string strBuilder_;
  protocol::PingRequest pingRequest_;
};

}  // namespace kavrik::net::socket
