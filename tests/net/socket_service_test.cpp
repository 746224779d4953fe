/*
 * Drives a SocketService against a loopback server and checks the bytes it sends, the responses
 * and events its listener gets, and what it logs. The fixture joins the service to a test
 * dispatcher, so work posted from other threads runs only while a test pumps. Most tests call
 * ConnectTo first, act through the service or the server, pump until the result is there and then
 * compare. Where something must not happen, they pump a little longer before they look.
 */
#include <gtest/gtest.h>

#include <random>

#include "net/protocol/composite.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/message_json.h"
#include "net/protocol/session_messages.h"
#include "net/socket/socket_service.h"
#include "socket_test_util.h"

namespace kavrik::net::socket {
namespace {

using namespace testing;

// Records what the socket service reports, in order.
class RecordingListener final : public IResponseListener {
 public:
  void OnResponseReceived(const std::shared_ptr<protocol::GameResponse>& response) override {
    responses.push_back(response);
  }
  void OnServiceConnected() override { events.push_back("Connected"); }
  void OnServiceDisconnected() override { events.push_back("Disconnected"); }
  void OnServiceConnectionFailed() override { events.push_back("ConnectionFailed"); }
  // A ping adds an event too, so the exact event lists below also show that none went out. No test
  // here ticks the heartbeat.
  void OnPingSent(core::DateTime) override { events.push_back("PingSent"); }

  std::vector<std::shared_ptr<protocol::GameResponse>> responses;
  std::vector<std::string> events;
};

class SocketServiceTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    service_ = std::make_unique<SocketService>(
        dispatcher_, std::make_shared<TransportSettings>(TransportSettings::StartUp()));
    service_->SetResponseListener(&listener_);
  }
  void TearDown() override {
    // The service holds a plain pointer to listener_, so it goes first, and while the log capture
    // is still in place.
    service_.reset();
    LogCaptureTest::TearDown();
  }
  void ConnectTo(TestServer& server) {
    service_->UpdateAvailableServers({GameServer{"127.0.0.1", server.Port()}});
    service_->Connect();
    // Waits for both ends, which may finish in either order: the event comes through the
    // dispatcher, the count from the server's thread. The server drops what it is told to send
    // before it has accepted a client.
    ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return !listener_.events.empty() && server.Accepted() > 0; }));
    ASSERT_EQ(listener_.events, std::vector<std::string>{"Connected"});
  }
  static protocol::AuthenticateRequest Authenticate() {
    protocol::AuthenticateRequest request;
    // The log checks search for exactly this text.
    request.Token = "game-token-secret-123";
    request.DeviceType = "Android";
    request.BuildNumber = 412;
    request.ClientId = 7;
    return request;
  }

  TestClock clock_;
  std::shared_ptr<TestDispatcher> dispatcher_ = std::make_shared<TestDispatcher>();
  RecordingListener listener_;
  std::unique_ptr<SocketService> service_;
};

TEST_F(SocketServiceTest, AuthenticateRequestArrivesByteExactAndItsTokenIsNeverLogged) {
  TestServer server;
  ConnectTo(server);
  const auto request = Authenticate();
  service_->Send(request);
  const Bytes expected = protocol::MessageFormatter().FormatRequest(request);
  ASSERT_TRUE(server.WaitForReceived(expected.size()));
  EXPECT_EQ(server.Received(), expected);
  // Shows that the request was logged at all; otherwise the search for the token would prove
  // nothing.
  EXPECT_TRUE(HasLog(*capture_, ">>> {"));
  for (const auto& message : capture_->Messages())
    EXPECT_EQ(message.find("game-token-secret-123"), std::string::npos);
}

TEST_F(SocketServiceTest, SendWhileNotConnectedLogsTheMaskedRequestAndNeverSendsIt) {
  TestServer server;
  service_->Send(Authenticate());
  EXPECT_TRUE(HasLog(*capture_, "[SocketService]::Send Cannot send request: {"));
  // If the service had kept the refused request, it would go out on this connection.
  ConnectTo(server);
  PumpFor(*dispatcher_, 50ms);
  EXPECT_TRUE(server.Received().empty());
  for (const auto& message : capture_->Messages())
    EXPECT_EQ(message.find("game-token-secret-123"), std::string::npos);
}

TEST_F(SocketServiceTest, ConnectWhileConnectedOnlyReportsTheCheck) {
  TestServer server;
  ConnectTo(server);
  // Drops the lines of the first connect, so the checks below see only the second call.
  capture_->Clear();
  service_->Connect();
  EXPECT_TRUE(HasLog(*capture_, "TransportClient already connected."));
  EXPECT_FALSE(HasLog(*capture_, "Connecting to Socket..."));
  EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(SocketServiceTest, EmptyServerListStartsNothing) {
  service_->UpdateAvailableServers({});
  service_->Connect();
  EXPECT_EQ(service_->TransportClient().TransportState(), ConnectionState::Disconnected);
  EXPECT_TRUE(listener_.events.empty());
}

TEST_F(SocketServiceTest, SegmentedFramesReachTheListenerWholeAndInOrder) {
  TestServer server;
  ConnectTo(server);
  struct Case {
    const char* name;
    // Turns the frame size into the piece sizes, which SendSegmented repeats until the stream is
    // used up.
    std::function<std::vector<std::size_t>(std::size_t frameSize)> sizes;
  };
  // The last case ends writes in the middle of a frame: frames of 40 bytes would go out 40 * 5 / 2
  // = 100 bytes at a time.
  const Case cases[] = {
      {"1-byte segments", [](std::size_t) { return std::vector<std::size_t>{1}; }},
      {"7-byte segments", [](std::size_t) { return std::vector<std::size_t>{7}; }},
      {"2.5 frames per write", [](std::size_t frame) { return std::vector<std::size_t>{frame * 5 / 2}; }},
  };
  // Runs on through all cases, so a response left over from an earlier case would show up by its
  // time.
  std::int64_t sequence = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    listener_.responses.clear();
    Bytes stream;
    std::size_t frameSize = 0;
    for (int i = 0; i < 10; ++i) {
      protocol::PingResponse response;
      response.Time = 1'000'000'000'000 + ++sequence;
      const Bytes frame = ResponseFrame(response);
      frameSize = frame.size();
      stream.insert(stream.end(), frame.begin(), frame.end());
    }
    server.SendSegmented(stream, c.sizes(frameSize));
    ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return listener_.responses.size() >= 10; }));
    // Gives a response delivered twice the time to appear before the exact count.
    PumpFor(*dispatcher_, 20ms);
    ASSERT_EQ(listener_.responses.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      // sequence is now the number of the last response. In the second case it is 20, so the first
      // response must carry 20 - 9 + 0 = 11.
      EXPECT_EQ(listener_.responses[i]->Time, 1'000'000'000'000 + sequence - 9 + i);
      EXPECT_NE(dynamic_cast<protocol::PingResponse*>(listener_.responses[i].get()), nullptr);
    }
  }
  EXPECT_EQ(listener_.events, std::vector<std::string>{"Connected"});
}

TEST_F(SocketServiceTest, CompositeIsLoggedAsOneLineWithEachPart) {
  TestServer server;
  ConnectTo(server);
  protocol::CompositeResponse composite;
  auto ping = std::make_shared<protocol::PingResponse>();
  ping->Time = 42;
  composite.Add(ping);
  composite.Add(std::make_shared<protocol::SignTosResponse>());
  server.Send(ResponseFrame(composite));
  ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return listener_.responses.size() == 1; }));
  // The composite's own JSON comes first, then that of each part in the order added, with nothing
  // in between.
  const std::string line = "<<< " + protocol::ToJson(*listener_.responses[0]) + protocol::ToJson(*ping) +
                           protocol::ToJson(protocol::SignTosResponse());
  EXPECT_TRUE(HasLog(*capture_, line));
}

// Large frames sent back to back must arrive one after another, never interleaved.
TEST_F(SocketServiceTest, BackToBackSendsNeverInterleave) {
  TestServer server;
  ConnectTo(server);
  Bytes expected;
  protocol::MessageFormatter formatter;
  for (int i = 0; i < 40; ++i) {
    protocol::AuthenticateRequest request = Authenticate();
    // Each body is over 200,000 bytes of one letter, from 'a' to 'z' and then 'a' again, so a
    // piece of another frame inside it would stand out.
    request.DeviceType = std::string(200'000 + i, static_cast<char>('a' + i % 26));
    service_->Send(request);
    const Bytes frame = formatter.FormatRequest(request);
    expected.insert(expected.end(), frame.begin(), frame.end());
  }
  ASSERT_TRUE(server.WaitForReceived(expected.size(), 20000ms));
  // A plain comparison, so a failure does not print megabytes of bytes.
  EXPECT_TRUE(server.Received() == expected);
}

TEST_F(SocketServiceTest, ServerCloseGivesOneDisconnected) {
  TestServer server;
  ConnectTo(server);
  server.CloseClient();
  ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return listener_.events.size() == 2; }));
  // A second Disconnected would arrive during this time.
  PumpFor(*dispatcher_, 50ms);
  EXPECT_EQ(listener_.events, (std::vector<std::string>{"Connected", "Disconnected"}));
}

}  // namespace
}  // namespace kavrik::net::socket
