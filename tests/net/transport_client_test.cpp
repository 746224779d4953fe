/*
 * Drives the transport client through connecting, pinging, losing its link and reconnecting,
 * against a loopback server or a scripted transport factory. A test makes the client, gives it a
 * server list and connects; from then on heartbeat timing follows the test clock, while real
 * socket traffic needs the dispatcher pumped. The subscriptions write what the client raises into
 * the fixture's lists, which the tests compare in order. Time limits are thus checked to the
 * millisecond without waiting for them.
 */
#include <gtest/gtest.h>

#include "net/protocol/message_formatter.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_transport_client.h"
#include "socket_test_util.h"

namespace kavrik::net::socket {
namespace {

using namespace testing;
namespace asio = boost::asio;

class TransportClientTest : public core::testing::LogCaptureTest {
 protected:
  // The client goes first, while the log capture and the lists its handlers write to still exist.
  // Left to the destructor, it would outlive the lists, since members die in reverse order of
  // declaration.
  void TearDown() override {
    client_.reset();
    LogCaptureTest::TearDown();
  }
  // Builds a client and subscribes before a connect can happen, so the first event is not missed.
  // A null factory leaves the choice of transport to the client; tests that need a fixed outcome
  // pass a scripted one.
  void Make(TransportSettings settings = TransportSettings::StartUp(),
            std::shared_ptr<foundation::TransportFactoryBase> factory = nullptr) {
    client_ = std::make_unique<GameTransportClient>(
        dispatcher_, std::make_shared<TransportSettings>(settings), pingFrame_, std::move(factory));
    client_->Connected().Subscribe([this] { events_.push_back("Connected"); });
    // Reasons for a loss share one list with "Connected", so a test sees the order of both kinds.
    // The time of the loss is kept as an offset from the clock's start.
    client_->Disconnected().Subscribe([this](const DisconnectedEventArgs& args) {
      events_.push_back(std::string(ToString(args.Reason)));
      lossTimes_.push_back(clock_.Now() - clock_.Start());
    });
    client_->PingSent().Subscribe([this](core::DateTime date) { pings_.push_back(date - clock_.Start()); });
    client_->MessageReceived().Subscribe(
        [this](const protocol::SocketMessageEventArgs& args) { frames_.push_back(args.Bytes); });
  }
  void UseServers(std::initializer_list<std::pair<std::string, int>> servers) {
    AvailableServers list;
    for (const auto& [host, port] : servers) list.Add(host, port, "http", "");
    client_->SetAvailableServers(list);
  }
  // Moves the clock to `offset` after the start and runs one heartbeat check.
  void TickAt(core::TimeSpan offset) {
    // Turns an absolute offset into a step: at 10s, an offset of 14s advances the clock by 4s.
    // Offsets count from the clock's start, not from the connect. A large jump still runs a single
    // check.
    clock_.Advance(clock_.Start() + offset - clock_.Now());
    dispatcher_->Tick();
  }
  // Needs an empty event list, since it expects "Connected" to be the one entry. It waits for the
  // server's accept too, because the client can see the link first and a test may send right
  // after. The clock stands still, so a connect at the start makes later offsets equal the link's
  // age.
  void ConnectTo(TestServer& server) {
    UseServers({{"127.0.0.1", server.Port()}});
    ASSERT_TRUE(client_->Connect());
    ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return !events_.empty() && server.Accepted() > 0; }));
    ASSERT_EQ(events_, std::vector<std::string>{"Connected"});
  }

  TestClock clock_;
  std::shared_ptr<TestDispatcher> dispatcher_ = std::make_shared<TestDispatcher>();
  protocol::MessageFormatter formatter_;
  // Built with formatter_, which must therefore be declared above it: members are initialised in
  // order of declaration.
  SharedConstBytes pingFrame_ =
      std::make_shared<const Bytes>(formatter_.FormatRequest(protocol::PingRequest()));
  std::unique_ptr<GameTransportClient> client_;
  std::vector<std::string> events_;
  std::vector<core::TimeSpan> pings_;
  std::vector<core::TimeSpan> lossTimes_;
  std::vector<Bytes> frames_;
};

TEST_F(TransportClientTest, SilentServerGetsPingsAtFiveAndTenSecondsAndLosesTheLinkAtFifteen) {
  TestServer server;
  Make();
  ConnectTo(server);
  // With a ping interval of 5s, the checks at 5s and 10s are due and those at 1s, 4s, 9s and 14s
  // are not.
  for (auto at : {1s, 4s, 5s, 9s, 10s, 14s}) TickAt(at);
  EXPECT_EQ(pings_, (std::vector<core::TimeSpan>{5s, 10s}));
  ASSERT_TRUE(server.WaitForReceived(2 * pingFrame_->size()));
  EXPECT_EQ(server.Received(), Concat({*pingFrame_, *pingFrame_}));
  EXPECT_EQ(events_.size(), 1u);
  TickAt(15s);
  PumpFor(*dispatcher_, 50ms);
  // The start-up settings allow 0 reconnections, so the first loss is already the final one and
  // carries this reason.
  EXPECT_EQ(events_, (std::vector<std::string>{"Connected", "MaxReconnectionAttempts"}));
  EXPECT_EQ(lossTimes_, std::vector<core::TimeSpan>{15s});
  // Nothing is watched after the loss.
  TickAt(40s);
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(TransportClientTest, AnsweredPingsKeepTheLinkUp) {
  TestServer server;
  Make();
  ConnectTo(server);
  const Bytes answer = ResponseFrame(protocol::PingResponse());
  for (int second = 1; second <= 30; ++second) {
    TickAt(std::chrono::seconds(second));
    // True once a new ping has gone out. The answer must arrive before the clock moves on, so that
    // the silence count restarts at the second of the ping. Then 15s passes without a loss and
    // pings go on every 5s.
    if (pings_.size() > frames_.size()) {
      server.Send(answer);
      ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return frames_.size() == pings_.size(); }));
    }
  }
  EXPECT_EQ(pings_, (std::vector<core::TimeSpan>{5s, 10s, 15s, 20s, 25s, 30s}));
  EXPECT_EQ(events_, std::vector<std::string>{"Connected"});
}

TEST_F(TransportClientTest, ConnectThatNeverCompletesEndsAfterTheSilenceLimit) {
  Make(TransportSettings::StartUp(), std::make_shared<ScriptedTransportFactory>(std::nullopt));
  UseServers({{"10.255.255.1", 9}});
  ASSERT_TRUE(client_->Connect());
  // The silence limit holds for a connect in progress too: at 14.9s it is still pending, and at
  // 15s it is given up.
  TickAt(14900ms);
  EXPECT_EQ(client_->TransportState(), ConnectionState::Connecting);
  TickAt(15s);
  EXPECT_EQ(events_, std::vector<std::string>{"MaxReconnectionAttempts"});
  EXPECT_EQ(client_->TransportState(), ConnectionState::Disconnected);
}

TEST_F(TransportClientTest, ReconnectionFollowsTheScheduleAndTheServerList) {
  struct Case {
    const char* name;
    ReconnectionStrategy strategy;
    std::vector<core::TimeSpan> waits;
  };
  // With a base of 3s, the arithmetic waits grow by 3s a step and the exponential ones double, so
  // the two part at the third wait: 9s against 12s.
  const Case cases[] = {{"arithmetic", ReconnectionStrategy::Arithmetic, {3s, 6s, 9s}},
                        {"exponential", ReconnectionStrategy::Exponential, {3s, 6s, 12s}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    TransportSettings settings = TransportSettings::StartUp();
    // Four reconnections: one at once and three after the waits listed above. With the first
    // connect that makes five transports.
    settings.MaxReconnectionAttempts = 4;
    settings.ReconnectionStrategy = c.strategy;
    // Fails a connect at once, so no pumping is needed, and its count of created transports shows
    // how many attempts were made.
    auto refused = std::make_shared<ScriptedTransportFactory>(
        asio::error::make_error_code(asio::error::connection_refused));
    Make(settings, refused);
    UseServers({{"a.example", 1}, {"b.example", 2}, {"c.example", 3}});
    ASSERT_TRUE(client_->Connect());
    // The refusal comes back inside Connect itself, so the loss is listed before a check has run.
    EXPECT_EQ(events_, std::vector<std::string>{"ServerClose"});
    TickAt(clock_.Now() - clock_.Start());  // the first reconnection is due at once
    EXPECT_EQ(refused->Created(), 2);
    for (std::size_t i = 0; i < c.waits.size(); ++i) {
      // The wait runs from the latest failure, which happened within the tick just done, so the
      // present time is its start.
      const core::TimeSpan lost = clock_.Now() - clock_.Start();
      // One millisecond early nothing may be created. For the first wait the count is 2 here and 3
      // once the wait is over.
      TickAt(lost + c.waits[i] - 1ms);
      EXPECT_EQ(refused->Created(), static_cast<int>(i) + 2) << "attempt " << i + 2 << " early";
      TickAt(lost + c.waits[i]);
      EXPECT_EQ(refused->Created(), static_cast<int>(i) + 3) << "attempt " << i + 2 << " late";
    }
    // Five failed connects give five losses: the first is reported as a server close, the next
    // three as connecting timeouts, and the one that uses up the attempts ends the series.
    EXPECT_EQ(events_, (std::vector<std::string>{"ServerClose", "ConnectingTimeout", "ConnectingTimeout",
                                                 "ConnectingTimeout", "MaxReconnectionAttempts"}));
    EXPECT_TRUE(HasLog(*capture_,
                       "[GameTransportClient]::OnStateChangedDisconnected Cannot establish connection "
                       "with server in 4 attempts."));
    // Each attempt took the next server: 1, 2, 3, 1, 2.
    const auto& uri = client_->GetTransport()->ConnectionUri();
    ASSERT_TRUE(uri.has_value());
    EXPECT_EQ(uri->Host, "b.example");
    client_.reset();
  }
}

TEST_F(TransportClientTest, ServerListIsTakenInTurnAndANewListStartsAtItsFirst) {
  Make(TransportSettings::StartUp(), std::make_shared<ScriptedTransportFactory>(std::nullopt));
  UseServers({{"one", 1}, {"two", 2}, {"three", 3}});
  std::vector<std::string> hosts;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(client_->Connect());
    hosts.push_back(client_->GetTransport()->ConnectionUri()->Host);
    // Needed between the rounds, because Connect is refused while an earlier one is pending.
    client_->Disconnect();
  }
  // The old list stood at its second place by now. Had that place been kept, the next host would
  // be "other" and not "fresh".
  UseServers({{"fresh", 4}, {"other", 5}});
  ASSERT_TRUE(client_->Connect());
  hosts.push_back(client_->GetTransport()->ConnectionUri()->Host);
  EXPECT_EQ(hosts, (std::vector<std::string>{"one", "two", "three", "one", "fresh"}));
  EXPECT_EQ(events_, (std::vector<std::string>(4, "Manual")));
}

TEST_F(TransportClientTest, ForcedDisconnectEndsTheLinkAtTheNextCheck) {
  TestServer server;
  Make();
  ConnectTo(server);
  // Leaves a request that the next heartbeat check carries out, so the event list is unchanged
  // until the tick at 1s.
  client_->ForceDisconnect();
  EXPECT_EQ(events_.size(), 1u);
  TickAt(1s);
  EXPECT_EQ(events_, (std::vector<std::string>{"Connected", "Manual"}));
  // Well past the ping interval: a link that has ended gets no more pings.
  TickAt(20s);
  EXPECT_TRUE(pings_.empty());
}

// A forced disconnect asked for while nothing was watched must not end the next fresh connect.
TEST_F(TransportClientTest, StaleForcedDisconnectDoesNotEndTheNextConnection) {
  TestServer server;
  Make();
  client_->ForceDisconnect();
  ConnectTo(server);
  TickAt(1s);
  TickAt(2s);
  EXPECT_EQ(events_, std::vector<std::string>{"Connected"});
  EXPECT_TRUE(client_->IsConnected());
}

// A refused length prefix (top bit set, or over the frame limit) would leave a dead link whose
// silence count every chunk resets: the link ends within the read that carried it, once.
TEST_F(TransportClientTest, RefusedLengthPrefixEndsTheLinkAtOnce) {
  const struct {
    const char* name;
    // The prefix has four bytes, highest first. 0x80000001 has its top bit set, and 0x00100001 is
    // 1048577.
    Bytes prefix;
  } cases[] = {{"top bit set", Bytes{0x80, 0, 0, 1}}, {"over the limit", Bytes{0x00, 0x10, 0x00, 0x01}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's lists, and ConnectTo expects to find no earlier events.
    events_.clear();
    frames_.clear();
    capture_->Clear();
    TestServer server;
    Make();
    ConnectTo(server);
    const Bytes good = ResponseFrame(protocol::PingResponse());
    // One send holds a good frame, the refused prefix, a stray byte and another good frame. The
    // first frame must still be delivered and the last one must not.
    server.Send(Concat({good, c.prefix, Bytes{0x90}, good}));
    ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return events_.size() == 2; }));
    EXPECT_EQ(events_, (std::vector<std::string>{"Connected", "MaxReconnectionAttempts"}));
    ASSERT_EQ(frames_.size(), 1u) << "nothing after the refused prefix is taken as a frame";
    // Frames are handed on without their four-byte length prefix.
    EXPECT_EQ(frames_[0], Bytes(good.begin() + 4, good.end()));
    EXPECT_TRUE(
        HasLog(*capture_, "[GameTransportClient]::OnMessageReceived Invalid frame length. Disconnecting"));
    // Leaves time for a second loss event, which must not come.
    PumpFor(*dispatcher_, 50ms);
    EXPECT_EQ(events_.size(), 2u);
  }
}

TEST_F(TransportClientTest, HalfFrameCutOffByALossIsDroppedAtTheNextConnect) {
  TestServer server;
  Make();
  ConnectTo(server);
  const Bytes frame = ResponseFrame(protocol::PingResponse());
  // Three bytes do not even fill the four-byte prefix. If they were kept, the next link's first
  // byte would complete it and the frames after it would be read out of step.
  server.Send(Bytes(frame.begin(), frame.begin() + 3));
  // Lets the client take in the three bytes before the link closes.
  PumpFor(*dispatcher_, 50ms);
  server.CloseClient();
  ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return events_.size() == 2; }));
  ASSERT_TRUE(client_->Connect());
  ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return events_.size() == 3 && server.Accepted() == 2; }));
  server.Send(frame);
  ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return frames_.size() == 1; }));
  EXPECT_EQ(frames_[0], Bytes(frame.begin() + 4, frame.end()));
}

TEST_F(TransportClientTest, ResumeRestartsTheSilenceAndPingCounts) {
  TestServer server;
  Make();
  ConnectTo(server);
  client_->OnApplicationPause(true);
  // While paused, 60s of silence brings neither a ping nor a loss, though it is four times the 15s
  // limit.
  TickAt(60s);
  EXPECT_TRUE(pings_.empty());
  client_->OnApplicationPause(false);
  TickAt(64s);
  EXPECT_TRUE(pings_.empty());
  // The counts start anew at the resume, so the ping is due at 60s + 5s, with nothing yet at 64s.
  TickAt(65s);
  EXPECT_EQ(pings_, std::vector<core::TimeSpan>{65s});
  EXPECT_TRUE(HasLog(*capture_, "[GameTransportClient]::OnApplicationPause Heartbeat resumed."));
}

TEST_F(TransportClientTest, RefusedCallsReportTheirChecks) {
  Make(TransportSettings::StartUp(), std::make_shared<ScriptedTransportFactory>(std::nullopt));
  // No server list has been set, so there is nothing to connect to and the call returns false.
  EXPECT_FALSE(client_->Connect());
  EXPECT_TRUE(HasLog(*capture_, "Object:\"availableServers\" in method:\"TransportClientBase\""));
  const auto refused = client_->SendRequest(pingFrame_);
  // A value here is an error: SendRequest returns one when it refuses the request.
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->Code, ErrorCode::TransportStateIncorrect);
  EXPECT_EQ(refused->ToString(),
            "Code: TransportStateIncorrect, Message: Transport's state was \"Disconnected\" but expected "
            "\"Connected\"");
  UseServers({{"one", 1}});
  // The scripted connect does not complete, so the state stays at Connecting and the second call
  // is refused.
  ASSERT_TRUE(client_->Connect());
  EXPECT_FALSE(client_->Connect());
  EXPECT_TRUE(HasLog(*capture_, "Transport's state was \"Connecting\" but expected \"Disconnected\""));
}

// The timing tests above run with these values: pings at 5s and 10s and the loss at 15s follow
// from them. Changing a setting here means working out those expectations again.
TEST(TransportSettingsTest, StartUpSettingsAreTheFixedOnesTheClientRunsWith) {
  const TransportSettings settings = TransportSettings::StartUp();
  EXPECT_EQ(settings.MaxReconnectionAttempts, 0);
  EXPECT_EQ(settings.TransportBufferSize, 65536);
  EXPECT_EQ(settings.PingInterval, std::chrono::seconds(5));
  EXPECT_EQ(settings.PingTimeout, std::chrono::seconds(5));
  EXPECT_EQ(settings.ReconnectionInterval, std::chrono::seconds(3));
  EXPECT_EQ(settings.ReconnectionStrategy, ReconnectionStrategy::Arithmetic);
  EXPECT_EQ(settings.ServiceTimeout, std::chrono::seconds(15));
  EXPECT_EQ(settings.WebSocketMode, WebSocketMode::Byte);
}

}  // namespace
}  // namespace kavrik::net::socket
