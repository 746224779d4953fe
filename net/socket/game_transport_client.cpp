/*
 * Keeps one game connection alive through a single HeartBeatData record that the heartbeat tick
 * and the transport callbacks both write. Connect arms the record; the tick runs CheckMonitorTime,
 * which reconnects, pings or ends the link; the state callbacks reset the record or schedule the
 * next attempt. ForceDisconnect and ForceReconnect merely set flags, which take effect at a later
 * check. Received bytes go through msgParser_, which has to be cleared for each new link.
 */
#include "net/socket/game_transport_client.h"

#include <algorithm>

#include "core/logging/log.h"
#include "core/util/time_util.h"

namespace kavrik::net::socket {
namespace {

using Log = core::Log<GameTransportClient>;

core::DateTime Now() { return core::TimeUtil::CurrentDateTime(); }

}  // namespace

GameTransportClient::GameTransportClient(
    const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
    std::shared_ptr<const TransportSettings> settings, SharedConstBytes pingRequest,
    std::shared_ptr<foundation::TransportFactoryBase> transportFactory)
    : TransportClientBase(threadDispatcher, std::move(settings), std::move(transportFactory)),
      pingRequest_(std::move(pingRequest)) {
  if (!threadDispatcher) return;
  heartBeat_ = threadDispatcher->GenerateHeartBeat();
  if (heartBeat_) heartBeatToken_ = heartBeat_->HeartBeat().Subscribe([this] { MonitorNetworkStatus(); });
}

GameTransportClient::~GameTransportClient() { CleanUp(); }

bool GameTransportClient::Connect() {
  heartBeatData_.ReconnectWanted = false;
  heartBeatData_.Monitor = true;
  heartBeatData_.DisconnectionWanted = false;
  // A forced disconnect asked for while no link was watched belongs to that earlier link; acting
  // on it now would end this fresh connect at its first check.
  heartBeatData_.ForceDisconnectWanted = false;
  heartBeatData_.LastMessageReceived = Now();
  return TransportClientBase::Connect();
}

void GameTransportClient::Disconnect() {
  // Set before the base call, so a state change reported during it already reads as Manual and
  // schedules no reconnect.
  heartBeatData_.DisconnectionWanted = true;
  TransportClientBase::Disconnect();
  heartBeatData_.Monitor = false;
}

void GameTransportClient::ForceDisconnect() {
  heartBeatData_.ReconnectWanted = false;
  heartBeatData_.DisconnectionWanted = true;
  heartBeatData_.ForceDisconnectWanted = true;
}

void GameTransportClient::ForceReconnect() {
  // DisconnectionWanted stays as it is: while it is false, the loss counts as not asked for and
  // OnStateChangedDisconnected schedules a new attempt.
  if (!IsDisposed()) heartBeatData_.ForceDisconnectWanted = true;
}

void GameTransportClient::ResumeHeartBeat() {
  if (!heartBeat_) return;
  // Time spent paused must not count as silence, or the first check could ping or drop a working
  // link.
  heartBeatData_.LastMessageReceived = Now();
  heartBeatData_.LastPingSent = Now();
  heartBeatData_.Monitor = true;
}

void GameTransportClient::OnApplicationPause(bool pause) {
  if (IsDisposed()) return;
  Log::Info(std::string("[GameTransportClient]::OnApplicationPause Heartbeat ") +
            (pause ? "paused" : "resumed") + ".");
  if (!pause && IsConnected()) {
    ResumeHeartBeat();
  } else {
    heartBeatData_.Monitor = false;
  }
}

void GameTransportClient::CleanUp() {
  if (heartBeat_) {
    heartBeat_->HeartBeat().Unsubscribe(heartBeatToken_);
    heartBeat_->Dispose();
    heartBeat_ = nullptr;
  }
  heartBeatData_.Monitor = false;
}

void GameTransportClient::SendPing() {
  SendRequest(pingRequest_);
  pingSent_.Raise(heartBeatData_.LastPingSent);
}

NetworkStatusResult GameTransportClient::CheckMonitorTime(HeartBeatData& data,
                                                          std::optional<core::DateTime> time) {
  const core::DateTime t = time.value_or(Now());
  // A pending reconnect is served even with Monitor off, since a forced disconnect turns Monitor
  // off just before the loss schedules one.
  if (!data.Monitor && !data.ReconnectWanted) return NetworkStatusResult::Ok;
  NetworkStatusResult result = NetworkStatusResult::Ok;
  if (data.ReconnectWanted) {
    result = NetworkStatusResult::ReconnectWanted;
    if (t >= data.NextReconnectionTime) {
      Log::Info("[GameTransportClient]::CheckMonitorTime Reconnecting");
      data.ReconnectWanted = false;
      ++data.ReconnectionAttempts;
      Connect();
      result = NetworkStatusResult::Reconnecting;
    }
  }
  const ConnectionState state = TransportState();
  const core::TimeSpan silence = t - data.LastMessageReceived;
  // With PingTimeout 5 s and PingInterval 2 s, an idle link pings at 5, 7 and 9 s of silence.
  if (state == ConnectionState::Connected && silence >= Settings()->PingTimeout &&
      t - data.LastPingSent >= Settings()->PingInterval) {
    data.LastPingSent = t;
    SendPing();
  }
  if (silence >= Settings()->ServiceTimeout) data.ForceDisconnectWanted = true;
  if (!data.ForceDisconnectWanted) return result;
  // With no link to end, the flag stays set until Connect clears it.
  if (state != ConnectionState::Connecting && state != ConnectionState::Connected) return result;
  data.Monitor = false;
  // Goes to the transport and not through Disconnect(), which would set DisconnectionWanted and so
  // rule out the reconnect.
  Transport->Disconnect();
  data.ForceDisconnectWanted = false;
  return NetworkStatusResult::ForceDisconnect;
}

// attempts must be at least 1, because a shift count may not be negative. With a 2 s interval,
// attempts = 3 gives 8 s for Exponential (2 s * 4), 6 s for Arithmetic and 2 s for Constant. The
// cap of 30 bounds the shift.
core::TimeSpan GameTransportClient::ReconnectionDelay(std::int32_t attempts) const {
  const core::TimeSpan interval = Settings()->ReconnectionInterval;
  switch (Settings()->ReconnectionStrategy) {
    case ReconnectionStrategy::Exponential: return interval * (std::int64_t{1} << std::min(attempts - 1, 30));
    case ReconnectionStrategy::Arithmetic: return interval * attempts;
    case ReconnectionStrategy::Constant: break;
  }
  return interval;
}

void GameTransportClient::OnStateChangedDisconnected() {
  HeartBeatData& data = heartBeatData_;
  DisconnectReason reason = DisconnectReason::Manual;
  if (!data.DisconnectionWanted) {
    const std::int32_t attempts = data.ReconnectionAttempts;
    // With a maximum of 3, losses at counts 0, 1 and 2 schedule an attempt and the loss at 3 gives
    // up. Count 0 retries at the next check, without a delay.
    if (attempts < Settings()->MaxReconnectionAttempts) {
      Log::Info("[GameTransportClient]::OnStateChangedDisconnected Reconnecting Attempt: {0}", attempts);
      data.ReconnectWanted = true;
      data.NextReconnectionTime = Now();
      reason = DisconnectReason::ServerClose;
      if (attempts >= 1) {
        data.NextReconnectionTime = Now() + ReconnectionDelay(attempts);
        reason = DisconnectReason::ConnectingTimeout;
      }
    } else {
      Log::Info(
          "[GameTransportClient]::OnStateChangedDisconnected Cannot establish connection with server in {0} "
          "attempts.",
          attempts);
      data.ReconnectionAttempts = 0;
      data.Monitor = false;
      reason = DisconnectReason::MaxReconnectionAttempts;
    }
  }
  // Raised last, so a handler that calls Connect replaces a finished schedule.
  disconnected_.Raise(DisconnectedEventArgs{reason});
}

void GameTransportClient::OnStateChangedConnected() {
  // Part of a frame left from the old link would be joined to the first bytes of the new one.
  msgParser_.ClearBuffer();
  heartBeatData_.LastPingSent = Now();
  heartBeatData_.ReconnectionAttempts = 0;
  connected_.Raise();
}

void GameTransportClient::OnMessageReceived(const MessageEventArgs& args) {
  heartBeatData_.LastMessageReceived = Now();
  for (const auto& frame : msgParser_.ParseMessage(args.Bytes)) messageReceived_.Raise(frame);
  // A stream that lost its framing would stay up, dead, its silence count reset by every chunk.
  if (!msgParser_.IsFramingLost()) return;
  Log::Error("[GameTransportClient]::OnMessageReceived Invalid frame length. Disconnecting");
  if (TransportState() == ConnectionState::Connected) Transport->Disconnect();
}

}  // namespace kavrik::net::socket
