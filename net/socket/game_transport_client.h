// GameTransportClient: the game's transport client: heartbeat, ping, silence limit, forced
// disconnects, the automatic reconnection schedule, and the cutting of the received byte stream
// into frames (one MessageReceived per frame body, in stream order).
//
// The heartbeat check runs once per tick of the dispatcher's heartbeat (once per frame) on the
// main thread and reads time from TimeUtil (replaceable in tests): pings start after PingTimeout
// of silence and go at most every PingInterval; ServiceTimeout of silence (also of a connect that
// has not completed) ends the link. Every loss raises exactly one Disconnected with its reason.
// A received length prefix that the frame cutter refuses (top bit set, or above the frame length
// limit) ends the link at once, as a loss not asked for.
//
// Main thread only; lives as long as its owner (the socket service).
#pragma once

#include <memory>

#include "core/text/date_time.h"
#include "core/threading/timer.h"
#include "core/util/event.h"
#include "net/protocol/msg_pack_parser.h"
#include "net/socket/transport_client_base.h"

namespace kavrik::net::socket {

struct HeartBeatData {
  core::DateTime LastMessageReceived{};
  core::DateTime LastPingSent{};
  bool Monitor = false;
  std::int32_t ReconnectionAttempts = 0;
  bool DisconnectionWanted = false;
  bool ForceDisconnectWanted = false;
  bool ReconnectWanted = false;
  core::DateTime NextReconnectionTime{};
};

struct DisconnectedEventArgs {
  DisconnectReason Reason;
};

class GameTransportClient final : public TransportClientBase {
 public:
  static constexpr const char* ObjectIsDisposedPreconditionDetailsText =
      "GameTransportClient object is disposed. {0}:\"{1}\"";

  GameTransportClient(const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                      std::shared_ptr<const TransportSettings> settings, SharedConstBytes pingRequest,
                      std::shared_ptr<foundation::TransportFactoryBase> transportFactory = nullptr);
  ~GameTransportClient() override;

  core::Event<>& Connected() { return connected_; }
  core::Event<>& ConnectionFailed() { return connectionFailed_; }
  core::Event<const DisconnectedEventArgs&>& Disconnected() { return disconnected_; }
  core::Event<const protocol::SocketMessageEventArgs&>& MessageReceived() { return messageReceived_; }
  core::Event<core::DateTime>& PingSent() { return pingSent_; }

  bool Connect() override;
  void Disconnect() override;
  void ForceDisconnect();
  void ForceReconnect();
  void PauseHeartBeat() { heartBeatData_.Monitor = false; }
  void ResumeHeartBeat();
  void OnApplicationPause(bool pause) override;

  // One heartbeat check at `time` (now when absent).
  NetworkStatusResult CheckMonitorTime(HeartBeatData& data,
                                       std::optional<core::DateTime> time = std::nullopt);
  HeartBeatData& GetHeartBeatData() { return heartBeatData_; }

 protected:
  void OnStateChangedConnected() override;
  void OnStateChangedDisconnected() override;
  void OnMessageReceived(const MessageEventArgs& args) override;
  void CleanUp() override;

 private:
  void SendPing();
  void MonitorNetworkStatus() { CheckMonitorTime(heartBeatData_); }
  core::TimeSpan ReconnectionDelay(std::int32_t attempts) const;

  core::Event<> connected_;
  core::Event<> connectionFailed_;
  core::Event<const DisconnectedEventArgs&> disconnected_;
  core::Event<const protocol::SocketMessageEventArgs&> messageReceived_;
  core::Event<core::DateTime> pingSent_;
  SharedConstBytes pingRequest_;
  std::shared_ptr<core::threading::IHeartBeat> heartBeat_;
  core::SubscriptionToken heartBeatToken_ = 0;
  HeartBeatData heartBeatData_;
  protocol::MsgPackParser msgParser_;
};

}  // namespace kavrik::net::socket
