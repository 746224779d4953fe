#include <gtest/gtest.h>

#include "net/websocket/transport_web_socket.h"
#include "net/websocket/web_socket_client_wrapper.h"
#include "socket_test_util.h"
#include "websocket_test_server.h"

namespace kavrik::net::websocket {
namespace {

using socket::ConnectionState;
using socket::testing::HasLog;
using socket::testing::PumpFor;
using socket::testing::PumpUntil;
using socket::testing::TestDispatcher;
using testing::ServerMessage;
using testing::WaitFor;
using testing::WebSocketTestServer;
using namespace std::chrono_literals;

int UnusedPort() {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::address_v4::loopback(), 0});
  return acceptor.local_endpoint().port();
}

socket::ServerUri Local(int port) { return socket::ServerUri{"ws", "127.0.0.1", port, ""}; }

class TransportWebSocketTest : public core::testing::LogCaptureTest {
 protected:
  void Make(socket::WebSocketMode mode) {
    transport_ =
        std::make_shared<TransportWebSocket>(std::make_shared<WebSocketFactory>(), dispatcher_, mode);
    transport_->StateChanged().Subscribe([this](const socket::StateChangedEventArgs& args) {
      states_.push_back(args.State);
      onMainThread_ = onMainThread_ && std::this_thread::get_id() == mainThread_;
    });
    transport_->MessageReceived().Subscribe([this](const socket::MessageEventArgs& args) {
      received_.push_back(args.Bytes);
      onMainThread_ = onMainThread_ && std::this_thread::get_id() == mainThread_;
    });
  }
  void TearDown() override {
    transport_.reset();
    LogCaptureTest::TearDown();
  }
  bool PumpUntilState(ConnectionState state) {
    return PumpUntil(*dispatcher_, [&] { return !states_.empty() && states_.back() == state; });
  }
  bool ConnectTo(const WebSocketTestServer& server) {
    return transport_->Connect(Local(server.Port())) && PumpUntilState(ConnectionState::Connected) &&
           WaitFor([&] { return server.Connected(); });
  }
  void Send(const std::string& bytes) {
    transport_->Send(std::make_shared<const Bytes>(bytes.begin(), bytes.end()));
  }

  std::shared_ptr<TestDispatcher> dispatcher_ = std::make_shared<TestDispatcher>();
  std::shared_ptr<TransportWebSocket> transport_;
  std::vector<ConnectionState> states_;
  std::vector<Bytes> received_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool onMainThread_ = true;
};

TEST_F(TransportWebSocketTest, ByteModeSendsFramesUnchangedDeliversOnMainThreadAndClosesWith1000) {
  WebSocketTestServer server;
  Make(socket::WebSocketMode::Byte);
  ASSERT_TRUE(ConnectTo(server));
  const std::string frame("\x00\x00\x00\x03\x93\xff\xc0", 7);
  Send(frame);
  ASSERT_TRUE(WaitFor([&] { return server.Messages().size() == 1; }));
  EXPECT_TRUE(server.Messages()[0].binary);
  EXPECT_EQ(server.Messages()[0].data, frame);

  server.Send(true, std::string("\x01\x00\x02", 3));
  server.Send(false, "h\xc3\xa9");
  ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return received_.size() == 2; }));
  EXPECT_EQ(received_[0], (Bytes{1, 0, 2}));
  EXPECT_EQ(received_[1], (Bytes{'h', 0xc3, 0xa9}));

  transport_->Disconnect();
  ASSERT_TRUE(PumpUntilState(ConnectionState::Disconnected));
  ASSERT_TRUE(WaitFor([&] { return server.CloseCode() == 1000; }));
  EXPECT_EQ(states_, (std::vector{ConnectionState::Connecting, ConnectionState::Connected,
                                  ConnectionState::Disconnecting, ConnectionState::Disconnected}));
  EXPECT_TRUE(onMainThread_);
  EXPECT_TRUE(HasLog(*capture_, "OnCloseHandler, transition state: Disconnecting, socket state: Closed "));
}

TEST_F(TransportWebSocketTest, StringModeSendsTheFrameAsUtf8Text) {
  WebSocketTestServer server;
  Make(socket::WebSocketMode::String);
  ASSERT_TRUE(ConnectTo(server));
  Send("{\"a\":\"\xc3\xa9\"}");
  Send("x\xffy");
  ASSERT_TRUE(WaitFor([&] { return server.Messages().size() == 2; }));
  const auto messages = server.Messages();
  EXPECT_FALSE(messages[0].binary);
  EXPECT_EQ(messages[0].data, "{\"a\":\"\xc3\xa9\"}");
  EXPECT_FALSE(messages[1].binary);
  EXPECT_EQ(messages[1].data, "x\xef\xbf\xbdy");
}

TEST_F(TransportWebSocketTest, LossesEndInOneDisconnected) {
  struct Case {
    const char* name;
    bool refused;
    const char* log;
  };
  for (const Case& c :
       {Case{"refused connect", true,
             "OnErrorHandler, transition state: Connecting, socket state: Connecting "},
        Case{"server close", false, "OnCloseHandler, transition state: Connected, socket state: Closed "}}) {
    SCOPED_TRACE(c.name);
    states_.clear();
    capture_->Clear();
    WebSocketTestServer server;
    Make(socket::WebSocketMode::Byte);
    if (c.refused) {
      ASSERT_TRUE(transport_->Connect(Local(UnusedPort())));
    } else {
      ASSERT_TRUE(ConnectTo(server));
      server.Close(1001, "going away");
    }
    ASSERT_TRUE(PumpUntilState(ConnectionState::Disconnected));
    PumpFor(*dispatcher_, 50ms);
    EXPECT_EQ(std::count(states_.begin(), states_.end(), ConnectionState::Disconnected), 1);
    EXPECT_TRUE(HasLog(*capture_, c.log));
    EXPECT_EQ(transport_->State(), ConnectionState::Disconnected);
  }
}

TEST_F(TransportWebSocketTest, GuardsRefuseWithoutChange) {
  Make(socket::WebSocketMode::Byte);
  Send("x");
  EXPECT_TRUE(HasLog(*capture_, "Attempting to send a message while disconnected."));
  EXPECT_FALSE(transport_->Connect(std::nullopt));
  transport_->Disconnect();
  EXPECT_TRUE(HasLog(*capture_, "Attempted to disconnect while already disconnected"));
  ASSERT_TRUE(transport_->Connect(Local(UnusedPort())));
  EXPECT_FALSE(transport_->Connect(Local(UnusedPort())));
  transport_->Disconnect();
  EXPECT_EQ(transport_->State(), ConnectionState::Disconnected);
  transport_->Dispose();
  EXPECT_FALSE(transport_->Connect(Local(UnusedPort())));
  EXPECT_EQ(states_, (std::vector{ConnectionState::Connecting, ConnectionState::Disconnected}));
}

class WebSocketClientWrapperTest : public core::testing::LogCaptureTest {};

TEST_F(WebSocketClientWrapperTest, WithoutClientReportsClosedAndLogsEveryFailedCheck) {
  WebSocketFactory factory;
  const auto first = factory.New();
  EXPECT_NE(first, factory.New());
  EXPECT_EQ(first->ReadyState(), ReadyState::Closed);
  EXPECT_EQ(capture_->Messages().size(), 1u);
  capture_->Clear();
  first->Send(std::optional<std::string>());
  EXPECT_EQ(capture_->Messages().size(), 2u);
  first->OnClose().Subscribe([](WebSocketBase&, const WebSocketCloseEvent&) { FAIL(); });
  first->Dispose();
}

TEST_F(WebSocketClientWrapperTest, RaisesTextAsLeftBytesAsRightAndKeepsTheCloseReport) {
  WebSocketTestServer server;
  const auto socket = WebSocketFactory().New();
  std::mutex mutex;
  std::vector<WebSocketMessageEvent> messages;
  std::optional<WebSocketCloseEvent> closed;
  std::atomic<int> opened{0};
  socket->OnOpen().Subscribe([&](WebSocketBase&, const WebSocketOpenEvent&) { ++opened; });
  socket->OnMessage().Subscribe([&](WebSocketBase&, const WebSocketMessageEvent& e) {
    std::lock_guard lock(mutex);
    messages.push_back(e);
  });
  socket->OnClose().Subscribe([&](WebSocketBase&, const WebSocketCloseEvent& e) {
    std::lock_guard lock(mutex);
    closed = e;
  });
  socket->Connect("ws://127.0.0.1:" + std::to_string(server.Port()) + "/game?token=s3cret",
                  std::vector<std::string>());
  // The state turns Open just before the open event is raised on the I/O thread: wait for both.
  ASSERT_TRUE(WaitFor(
      [&] { return socket->ReadyState() == ReadyState::Open && server.Connected() && opened.load() > 0; }));
  EXPECT_EQ(opened.load(), 1);
  server.Send(false, "text");
  server.Send(true, "\x01\x02");
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard lock(mutex);
    return messages.size() == 2;
  }));
  server.Close(4001, "bye");
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard lock(mutex);
    return closed.has_value();
  }));
  std::lock_guard lock(mutex);
  EXPECT_EQ(messages[0].Data, (core::Either<std::string, Bytes>::Left("text")));
  EXPECT_EQ(messages[1].Data, (core::Either<std::string, Bytes>::Right(Bytes{1, 2})));
  EXPECT_EQ(closed->Code, 4001);
  EXPECT_EQ(closed->Reason, "bye");
  EXPECT_TRUE(closed->WasClean);
  EXPECT_EQ(socket->ReadyState(), ReadyState::Closed);
  for (const auto& message : capture_->Messages())
    EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
  EXPECT_TRUE(HasLog(*capture_, "OnCloseHandler - 4001, bye, True"));
}

TEST_F(WebSocketClientWrapperTest, DisposeClosesAndWaits) {
  WebSocketTestServer server;
  const auto socket = WebSocketFactory().New();
  socket->Connect("ws://127.0.0.1:" + std::to_string(server.Port()), std::vector<std::string>());
  ASSERT_TRUE(WaitFor([&] { return socket->ReadyState() == ReadyState::Open; }));
  socket->Dispose();
  // A close frame without a status.
  EXPECT_TRUE(WaitFor([&] { return server.CloseCode() != -1; }));
  EXPECT_EQ(server.CloseCode(), 0);
  EXPECT_EQ(socket->ReadyState(), ReadyState::Closed);
}

}  // namespace
}  // namespace kavrik::net::websocket
