// JSON text of game-server messages, for log lines only.
//
// ToJson renders a message from its field table as one JSON object on one line: a request as
// {"Code":..., fields...}, a response as {"Type":..., "Code":..., "Time":..., "ErrorCode":...,
// fields...}; absent values are null and a Secret field (the login token) shows "***".
// MessagePackToJson renders the first MessagePack value of raw bytes (a frame body), whatever
// message it holds: integers and strings as themselves, binary data as base64 text, extension
// values as [type, base64], map keys that are not strings as their JSON text. It decodes within
// DecodeLimits and throws, like the decoder, on bytes it cannot read.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"

namespace kavrik::net::protocol {

std::string ToJson(const GameRequest& request);
std::string ToJson(const GameResponse& response);

std::string MessagePackToJson(std::span<const std::uint8_t> bytes);

}  // namespace kavrik::net::protocol
