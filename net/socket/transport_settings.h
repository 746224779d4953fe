// The game socket's enumerations and its fixed link settings.
//
// TransportSettings is created once at start-up and shared by reference (std::shared_ptr); a new
// object holds the defaults below, and StartUp() the values the client runs with: 15 s silence
// limit, pings after 5 s of silence and at most every 5 s, automatic reconnection off.
// Plain values; not synchronised (read only after start-up).
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/text/date_time.h"
#include "core/util/enum_names.h"

namespace kavrik::net::socket {

enum class ConnectionState : std::int32_t {
  Disconnected = 0,
  Disconnecting = 1,
  Connecting = 2,
  Connected = 3
};
inline constexpr auto kConnectionStateNames =
    core::MakeEnumTable<ConnectionState>({{ConnectionState::Disconnected, "Disconnected"},
                                          {ConnectionState::Disconnecting, "Disconnecting"},
                                          {ConnectionState::Connecting, "Connecting"},
                                          {ConnectionState::Connected, "Connected"}});
constexpr const auto& EnumNamesOf(ConnectionState) { return kConnectionStateNames; }
inline std::string_view ToString(ConnectionState value) { return kConnectionStateNames.Name(value); }

enum class WebSocketMode : std::int32_t { Byte = 0, String = 1 };

enum class ReconnectionStrategy : std::int32_t { Constant = 0, Arithmetic = 1, Exponential = 2 };

enum class DisconnectReason : std::int32_t {
  Manual = 0,
  ServerClose = 1,
  ConnectingTimeout = 2,
  MaxReconnectionAttempts = 3
};
inline constexpr auto kDisconnectReasonNames = core::MakeEnumTable<DisconnectReason>(
    {{DisconnectReason::Manual, "Manual"},
     {DisconnectReason::ServerClose, "ServerClose"},
     {DisconnectReason::ConnectingTimeout, "ConnectingTimeout"},
     {DisconnectReason::MaxReconnectionAttempts, "MaxReconnectionAttempts"}});
constexpr const auto& EnumNamesOf(DisconnectReason) { return kDisconnectReasonNames; }
inline std::string_view ToString(DisconnectReason value) { return kDisconnectReasonNames.Name(value); }

// The outcome of one heartbeat check; None is never produced.
enum class NetworkStatusResult : std::int32_t {
  None = 0,
  Ok = 1,
  ReconnectWanted = 2,
  Reconnecting = 3,
  ForceDisconnect = 4
};

struct TransportSettings {
  core::TimeSpan ServiceTimeout = core::TimeSpan::zero();
  core::TimeSpan PingTimeout = core::TimeSpan::zero();
  core::TimeSpan PingInterval = core::TimeSpan::zero();
  socket::ReconnectionStrategy ReconnectionStrategy = ReconnectionStrategy::Constant;
  core::TimeSpan ReconnectionInterval = core::TimeSpan::zero();
  std::int32_t MaxReconnectionAttempts = 0;
  std::int32_t TransportBufferSize = 65536;
  socket::WebSocketMode WebSocketMode = WebSocketMode::Byte;

  // The settings given at start-up.
  static TransportSettings StartUp() {
    TransportSettings settings;
    settings.ServiceTimeout = std::chrono::seconds(15);
    settings.PingTimeout = std::chrono::seconds(5);
    settings.PingInterval = std::chrono::seconds(5);
    settings.ReconnectionStrategy = ReconnectionStrategy::Arithmetic;
    settings.ReconnectionInterval = std::chrono::seconds(3);
    settings.MaxReconnectionAttempts = 0;
    return settings;
  }
};

}  // namespace kavrik::net::socket
