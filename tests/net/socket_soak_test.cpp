// A bounded soak of the whole receive road: a loopback server streams 100,000 responses of mixed
// kinds in random segments while the client sends pings; every response must reach its callback
// once, in order, and the memory in use must not grow with the count.
#include <gtest/gtest.h>

#include <malloc.h>

#include <random>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAVRIK_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KAVRIK_SOAK_ASAN 1
#endif
#ifdef KAVRIK_SOAK_ASAN
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime's own name
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "core/logging/config.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_service.h"
#include "net/socket/socket_service.h"
#include "socket_test_util.h"

namespace kavrik::net::socket {
namespace {

using namespace testing;

std::size_t AllocatedBytes() {
#ifdef KAVRIK_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The response of sequence number `n`, of one of four kinds.
std::shared_ptr<protocol::GameResponse> Nth(std::int64_t n) {
  std::shared_ptr<protocol::GameResponse> response;
  switch (n % 4) {
    case 0: response = std::make_shared<protocol::PingResponse>(); break;
    case 1: response = std::make_shared<protocol::SignTosResponse>(); break;
    case 2: response = std::make_shared<protocol::SignPpResponse>(); break;
    default: {
      auto restart = std::make_shared<protocol::ServerRestartResponse>();
      restart->ServerRestartTime = "in " + std::to_string(n % 97) + " minutes";
      response = restart;
    }
  }
  response->Time = n;
  return response;
}

class SocketSoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Message log lines are not kept: a soak must not measure the log.
    core::logging::Config::SetCurrent(
        std::make_shared<core::logging::Config>(std::vector<std::shared_ptr<core::logging::LogConfig>>{}));
    GameService::ResetInstance();
    socket_ = std::make_shared<SocketService>(
        dispatcher_, std::make_shared<TransportSettings>(TransportSettings::StartUp()));
    GameService::Instance().SetSocketService(socket_, dispatcher_);
  }
  void TearDown() override {
    GameService::ResetInstance();
    socket_.reset();
  }

  TestClock clock_;
  std::shared_ptr<TestDispatcher> dispatcher_ = std::make_shared<TestDispatcher>();
  std::shared_ptr<SocketService> socket_;
};

TEST_F(SocketSoakTest, HundredThousandMixedResponsesInRandomSegmentsArriveWholeAndInOrder) {
  constexpr std::int64_t kCount = 100'000;
  std::vector<std::int64_t> seen;
  seen.reserve(kCount);
  auto record = [&seen](const auto& response) { seen.push_back(response->Time); };
  GameService& service = GameService::Instance();
  service.RegisterForResponse<protocol::PingResponse>(
      std::function<void(const std::shared_ptr<protocol::PingResponse>&)>(record));
  service.RegisterForResponse<protocol::SignTosResponse>(
      std::function<void(const std::shared_ptr<protocol::SignTosResponse>&)>(record));
  service.RegisterForResponse<protocol::SignPpResponse>(
      std::function<void(const std::shared_ptr<protocol::SignPpResponse>&)>(record));
  service.RegisterForResponse<protocol::ServerRestartResponse>(
      std::function<void(const std::shared_ptr<protocol::ServerRestartResponse>&)>(record));

  TestServer server;
  service.SetAvailableServers({GameServer{"127.0.0.1", server.Port()}});
  bool connected = false;
  service.OnConnected().Subscribe([&] { connected = true; });
  service.Connect();
  ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return connected && server.Accepted() == 1; }));

  std::mt19937 random(20261230);
  constexpr std::int64_t kBatches = 20;
  int pings = 0;
  std::size_t allocatedAfterFirstBatch = 0;
  // A generous bound: a loaded CI machine runs this under the sanitizers beside every other test.
  const auto deadline = std::chrono::steady_clock::now() + 150s;
  for (std::int64_t batch = 0; batch < kBatches; ++batch) {
    Bytes stream;
    for (std::int64_t n = batch * kCount / kBatches; n < (batch + 1) * kCount / kBatches; ++n) {
      const Bytes frame = ResponseFrame(*Nth(n));
      stream.insert(stream.end(), frame.begin(), frame.end());
    }
    std::vector<std::size_t> sizes(64);
    for (auto& size : sizes) size = std::uniform_int_distribution<std::size_t>(1, 3000)(random);
    server.SendSegmented(stream, sizes);
    // While the batch is on its way: one ping from game code, one from the heartbeat.
    service.SendRequest(protocol::PingRequest());
    clock_.Advance(5s);
    dispatcher_->Tick();
    pings += 2;
    const auto wanted = static_cast<std::size_t>((batch + 1) * kCount / kBatches);
    ASSERT_TRUE(PumpUntil(
        *dispatcher_, [&] { return seen.size() >= wanted; },
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())));
    if (batch == 0) allocatedAfterFirstBatch = AllocatedBytes();
  }
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCount));
  for (std::int64_t n = 0; n < kCount; ++n) {
    ASSERT_EQ(seen[static_cast<std::size_t>(n)], n) << "at " << n;
  }
  EXPECT_LT(AllocatedBytes(), allocatedAfterFirstBatch + std::size_t{4} * 1024 * 1024)
      << "memory in use grew with the count";

  const Bytes ping = protocol::MessageFormatter().FormatRequest(protocol::PingRequest());
  ASSERT_TRUE(server.WaitForReceived(ping.size() * static_cast<std::size_t>(pings)));
  Bytes expected;
  for (int i = 0; i < pings; ++i) expected.insert(expected.end(), ping.begin(), ping.end());
  EXPECT_EQ(server.Received(), expected);
  EXPECT_TRUE(socket_->TransportClient().IsConnected());
}

}  // namespace
}  // namespace kavrik::net::socket
