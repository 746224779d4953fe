// The process-wide game service on a real socket service, connected to a loopback game server the
// test runs, for tests that check the frames a model or controller puts on the wire.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "net/protocol/byte_serializer.h"
#include "net/socket/game_service.h"
#include "net/socket/socket_service.h"
#include "tests/net/socket_test_util.h"

namespace kavrik::net::socket::testing {

// The responses as a game server writes them: each body behind its four-byte big-endian length.
inline Bytes ResponseFrames(const std::vector<std::shared_ptr<protocol::GameResponse>>& responses) {
  Bytes stream;
  for (const auto& response : responses) {
    const auto body = protocol::ByteSerializer::Instance().Serialize(response.get());
    const auto n = static_cast<std::uint32_t>(body.size());
    for (int shift : {24, 16, 8, 0}) stream.push_back(static_cast<std::uint8_t>(n >> shift));
    stream.insert(stream.end(), body.begin(), body.end());
  }
  return stream;
}

// The requests in what a game server read: each body behind its four-byte big-endian length; an
// incomplete last frame is left out.
inline std::vector<std::shared_ptr<protocol::GameRequest>> RequestsIn(const Bytes& bytes) {
  std::vector<std::shared_ptr<protocol::GameRequest>> requests;
  std::size_t at = 0;
  while (at + 4 <= bytes.size()) {
    const std::size_t n = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                          (std::size_t{bytes[at + 2]} << 8) | std::size_t{bytes[at + 3]};
    if (at + 4 + n > bytes.size()) break;
    requests.push_back(protocol::ByteSerializer::Instance().DeserializeRequest(
        std::span<const std::uint8_t>(bytes.data() + at + 4, n)));
    at += 4 + n;
  }
  return requests;
}

// The requests of type T in what a game server read.
template <typename T>
std::vector<std::shared_ptr<T>> RequestsOf(const Bytes& bytes) {
  std::vector<std::shared_ptr<T>> found;
  for (const auto& request : RequestsIn(bytes))
    if (auto typed = std::dynamic_pointer_cast<T>(request)) found.push_back(typed);
  return found;
}

// A request frame as the game service writes one: behind the four-byte length, the array of the
// request code's text (four characters) and the fields, `fields` being the fields' array as
// message pack.
inline Bytes RequestFrame(std::string_view code, const Bytes& fields) {
  Bytes body{0x92, static_cast<std::uint8_t>(0xA0 | code.size())};
  body.insert(body.end(), code.begin(), code.end());
  body.insert(body.end(), fields.begin(), fields.end());
  Bytes frame;
  const auto n = static_cast<std::uint32_t>(body.size());
  for (int shift : {24, 16, 8, 0}) frame.push_back(static_cast<std::uint8_t>(n >> shift));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

// Resets the game service, connects it to `server` and lets the connection settle; the caller
// keeps the returned socket service as long as the game service uses it.
inline std::shared_ptr<SocketService> ConnectGameService(const TestServer& server,
                                                         const std::shared_ptr<TestDispatcher>& dispatcher) {
  GameService::ResetInstance();
  auto socket = std::make_shared<SocketService>(
      dispatcher, std::make_shared<TransportSettings>(TransportSettings::StartUp()));
  auto& service = GameService::Instance();
  service.SetSocketService(socket, dispatcher);
  service.SetAvailableServers({GameServer{"127.0.0.1", server.Port()}});
  service.Connect();
  EXPECT_TRUE(PumpUntil(*dispatcher, [&server] { return server.Accepted() > 0; }));
  PumpFor(*dispatcher, std::chrono::milliseconds(50));
  return socket;
}

// What `server` has read since the last call, after waiting for `expected` bytes (none: no wait)
// and letting the socket settle; the next call sees only what comes after.
inline Bytes TakeReceived(TestServer& server, TestDispatcher& dispatcher, std::size_t expected = 0) {
  if (expected > 0) server.WaitForReceived(expected);
  PumpFor(dispatcher, std::chrono::milliseconds(50));
  Bytes bytes = server.Received();
  server.ClearReceived();
  return bytes;
}

}  // namespace kavrik::net::socket::testing
