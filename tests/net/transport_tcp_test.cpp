/*
 * Tests the TCP layers from the bottom up: the raw transport and the resolver, then the state
 * machine that reports through a dispatcher, and last the socket handler when one socket replaces
 * another. Loopback servers give real traffic, scripted factories give a chosen error, and held
 * transports finish when the test says so. Results of background work reach the state machine's
 * listeners when the dispatcher is pumped, so tests with real sockets wait by pumping. Socket
 * errors go to a process-wide hook that the fixture sets and clears.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/foundation/dns_resolver.h"
#include "net/socket/neighbour_services.h"
#include "net/socket/transport_tcp.h"
#include "socket_test_util.h"

namespace kavrik::net::socket {
namespace {

using namespace testing;
namespace asio = boost::asio;

// A host name that no resolver can send: its 64-character label is over DNS's limit, so the
// look-up fails inside the process and no query leaves the machine.
const std::string kUnresolvableHost = std::string(64, 'x') + ".invalid";

// Keeps the reported errors in order of arrival, as pairs of result and description.
class RecordingTracker final {
 public:
  void OnSocketError(const std::string& result, const std::string& description) {
    calls.emplace_back(result, description);
  }
  std::vector<std::pair<std::string, std::string>> calls;
};

// Binding to port 0 lets the system pick a free port. The acceptor closes on return, which leaves
// the port without a listener, so a connect to it is refused.
int UnusedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  return acceptor.local_endpoint().port();
}

TEST(TcpTransportTest, ReadsWhatHasArrivedAndZeroOnClose) {
  TestServer server;
  foundation::TcpTransport transport;
  const auto connected = transport.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(connected.Wait(5s));
  ASSERT_TRUE(connected.Result().IsSuccessful()) << connected.Result().ErrorMessage;
  EXPECT_TRUE(transport.Connected());
  // The client can be connected before the server has accepted, and the server needs the accepted
  // socket to send on.
  ASSERT_TRUE(PumpUntilAccepted(server));
  server.Send(Bytes(10, 7));
  // Shared, because the read runs in the background and writes into the buffer after the call has
  // returned.
  auto buffer = std::make_shared<Bytes>(65536);
  const auto read = transport.Read(buffer, 0, 65536);
  ASSERT_TRUE(read.Wait(5s));
  // The read asks for 65536 bytes but finishes with the 10 that have arrived; it does not wait for
  // a full buffer.
  EXPECT_EQ(read.Result().BytesRead, 10);
  server.CloseClient();
  const auto closed = transport.Read(buffer, 0, 65536);
  ASSERT_TRUE(closed.Wait(5s));
  // A close by the other side counts as a successful read of 0 bytes and not as an error. Callers
  // have to look at the count to notice the end.
  EXPECT_TRUE(closed.Result().IsSuccessful());
  EXPECT_EQ(closed.Result().BytesRead, 0);
}

TEST(TcpTransportTest, RefusedPortNamesHostAndPort) {
  const int port = UnusedPort();
  foundation::TcpTransport transport;
  const auto connected = transport.Connect("127.0.0.1", port);
  ASSERT_TRUE(connected.Wait(5s));
  EXPECT_FALSE(connected.Result().IsSuccessful());
  // The message names the target, while the cause is kept apart in Exception.
  EXPECT_EQ(connected.Result().ErrorMessage, "Error connecting to 127.0.0.1:" + std::to_string(port));
  EXPECT_TRUE(connected.Result().Exception);
}

TEST(TcpTransportTest, EveryCallAfterDisposeFailsAtOnce) {
  foundation::TcpTransport transport;
  transport.Dispose();
  const auto connect = transport.Connect("127.0.0.1", 1);
  const auto read = transport.Read(std::make_shared<Bytes>(4), 0, 4);
  const auto write = transport.Write("ping");
  // The results are read without waiting, since calls after Dispose return finished tasks. The
  // cast gives the list a single pointer type, as the read result is a derived one. The pointers
  // hold because the tasks are named locals.
  for (const auto* result :
       {&connect.Result(), static_cast<const foundation::TransportResult*>(&read.Result()),
        &write.Result()}) {
    EXPECT_FALSE(result->IsSuccessful());
    EXPECT_EQ(result->ErrorMessage, "TcpTransport is disposed");
  }
  EXPECT_FALSE(transport.Connected());
}

TEST(DnsResolverTest, ResolvesOnAWorkerAndFaultsForAnUnknownName) {
  foundation::DnsResolver resolver;
  const auto local = resolver.GetHostAddressesAsync("127.0.0.1");
  ASSERT_TRUE(local.Wait(5s));
  ASSERT_TRUE(local.IsCompletedSuccessfully());
  // A numeric address needs no name server and gives exactly itself.
  ASSERT_EQ(local.Result().size(), 1u);
  EXPECT_EQ(local.Result()[0].to_string(), "127.0.0.1");
  const auto unknown = resolver.GetHostAddressesAsync(kUnresolvableHost);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Polls with a limit of 10s, so a look-up that hangs fails the check below instead of blocking
  // the run.
  while (!unknown.IsCompleted() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(unknown.IsFaulted());
  // Nothing here reads the exception, so the task is told that it has been dealt with.
  unknown.MarkExceptionObserved();
}

class TransportTcpTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    // The hook is process-wide. It holds its own share of the tracker instead of a pointer to the
    // fixture, so a late call still finds a live object.
    NeighbourServices::SocketError() = [tracker = tracker_](const std::string& result,
                                                            const std::string& description) {
      tracker->OnSocketError(result, description);
    };
  }
  void TearDown() override {
    // The transport goes first, while the hook and the log capture are still in place. The hook is
    // then reset so that the next test does not inherit it.
    transport_.reset();
    NeighbourServices::Reset();
    LogCaptureTest::TearDown();
  }
  void Make(std::shared_ptr<foundation::TransportFactoryBase> factory =
                std::make_shared<foundation::TcpTransportFactory>()) {
    transport_ =
        TransportTcp::Create(dispatcher_, std::make_shared<TcpSocketHandler>(std::move(factory), 65536));
    // Subscribed before a connect, so Connecting is recorded too. onMainThread_ cannot recover: a
    // single event on another thread leaves it false for the rest of the test.
    transport_->StateChanged().Subscribe([this](const StateChangedEventArgs& args) {
      states_.push_back(args.State);
      onMainThread_ = onMainThread_ && std::this_thread::get_id() == mainThread_;
    });
  }
  ServerUri Local(int port) const { return ServerUri{"http", "127.0.0.1", port, ""}; }
  // Looks at the latest state alone. If one pump brings Connected and then Disconnected, waiting
  // for Connected does not succeed.
  bool PumpUntilState(ConnectionState state) {
    return PumpUntil(*dispatcher_, [&] { return !states_.empty() && states_.back() == state; });
  }

  std::shared_ptr<TestDispatcher> dispatcher_ = std::make_shared<TestDispatcher>();
  std::shared_ptr<RecordingTracker> tracker_ = std::make_shared<RecordingTracker>();
  std::shared_ptr<TransportTcp> transport_;
  std::vector<ConnectionState> states_;
  // Taken while the fixture is being built, which happens on the thread that runs the test body
  // and pumps the dispatcher.
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool onMainThread_ = true;
};

TEST_F(TransportTcpTest, ConnectRaisesStatesInOrderOnTheMainThreadAndOneDisconnectedOnServerClose) {
  TestServer server;
  Make();
  ASSERT_TRUE(transport_->Connect(Local(server.Port())));
  ASSERT_TRUE(PumpUntilState(ConnectionState::Connected));
  // Refused while connected. It must not raise a state either, as the full list below would show.
  EXPECT_FALSE(transport_->Connect(Local(server.Port())));
  ASSERT_TRUE(PumpUntilAccepted(server));
  server.CloseClient();
  ASSERT_TRUE(PumpUntilState(ConnectionState::Disconnected));
  // Gives a second Disconnected the time to show up; the list below allows one.
  PumpFor(*dispatcher_, 100ms);
  EXPECT_EQ(states_, (std::vector{ConnectionState::Connecting, ConnectionState::Connected,
                                  ConnectionState::Disconnected}));
  EXPECT_TRUE(onMainThread_);
  // The server's close arrives as a read of 0 bytes, and that is what makes the handler
  // disconnect.
  EXPECT_TRUE(HasLog(*capture_, "[TcpSocketHandler]::ReceiveCallback bytes received < 1. Disconnecting"));
}

TEST_F(TransportTcpTest, GuardsRefuseAndLogTheirTexts) {
  Make(std::make_shared<ScriptedTransportFactory>(std::nullopt));
  struct Case {
    const char* name;
    std::function<bool()> call;
    const char* log;
  };
  // TransitionState takes the state expected now and the one to go to, and refuses if the two are
  // equal or the first is not the current one. Calls without a return value are wrapped to return
  // false, so that one check fits all the cases.
  const Case cases[] = {
      {"connect without address", [&] { return transport_->Connect(std::nullopt); },
       "Object:\"Method\" in method:\"Connect\""},
      {"transition to the current state",
       [&] {
         return transport_->TransitionState(ConnectionState::Disconnected, ConnectionState::Disconnected);
       },
       "Transition State from Disconnected to Disconnected"},
      {"transition from another state",
       [&] { return transport_->TransitionState(ConnectionState::Connected, ConnectionState::Disconnected); },
       "Attempted to transition from Connected to Disconnected with invalid existing state of Disconnected"},
      {"disconnect while disconnected",
       [&] {
         transport_->Disconnect();
         return false;
       },
       "Attempted to disconnect while already disconnected"},
      {"send while disconnected",
       [&] {
         transport_->Send(std::make_shared<const Bytes>(4, 0));
         return false;
       },
       "Attempting to send a message while disconnected."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a text logged by an earlier case could satisfy the check of a later one.
    capture_->Clear();
    EXPECT_FALSE(c.call());
    EXPECT_TRUE(HasLog(*capture_, c.log));
    EXPECT_EQ(transport_->State(), ConnectionState::Disconnected);
  }
  // The subscription has been active throughout, so an empty list shows that no refused call
  // raised an event.
  EXPECT_TRUE(states_.empty());
}

TEST_F(TransportTcpTest, DisconnectWhileConnectingForcesDisconnected) {
  Make(std::make_shared<ScriptedTransportFactory>(std::nullopt));
  ASSERT_TRUE(transport_->Connect(Local(1)));
  // A connect in progress blocks another one just as an open link does.
  EXPECT_FALSE(transport_->Connect(Local(1)));
  // The pending connect will not finish by itself, so the state is forced to Disconnected within
  // this call. Both states are there without pumping.
  transport_->Disconnect();
  EXPECT_TRUE(HasLog(*capture_, "Forcibly disconnecting from 127.0.0.1:1"));
  EXPECT_EQ(states_, (std::vector{ConnectionState::Connecting, ConnectionState::Disconnected}));
}

// A network-unreachable error makes the transport swap its factory for the IPv6-only one and
// connect again. ChangedToIpv6 records the swap, and the next loss is final.
TEST_F(TransportTcpTest, UnreachableNetworkSwitchesOnceToAnIpv6OnlySocket) {
  auto unreachable = std::make_shared<ScriptedTransportFactory>(
      asio::error::make_error_code(asio::error::network_unreachable));
  Make(unreachable);
  // The second attempt uses a real socket, so the port must be one without a listener.
  ASSERT_TRUE(transport_->Connect(Local(UnusedPort())));
  // The IPv6-only socket cannot reach the IPv4 loopback either: that second loss ends the connect.
  ASSERT_TRUE(PumpUntilState(ConnectionState::Disconnected));
  // One Connecting for both attempts: the switch left the state alone and raised nothing.
  EXPECT_EQ(states_, (std::vector{ConnectionState::Connecting, ConnectionState::Disconnected}));
  EXPECT_TRUE(transport_->ChangedToIpv6());
  EXPECT_NE(dynamic_cast<TcpInet6TransportFactory*>(transport_->SocketHandler()->TransportFactory().get()),
            nullptr);
  // Both losses are reported. The second report may come after the state change, so it is pumped
  // for separately.
  ASSERT_TRUE(PumpUntil(*dispatcher_, [&] { return tracker_->calls.size() == 2; }));
  EXPECT_EQ(tracker_->calls[0].first, "SocketException-NetworkUnreachable");
  // The scripted factory made one transport; the second came from the factory that took its place.
  EXPECT_EQ(unreachable->Created(), 1);
}

TEST_F(TransportTcpTest, OtherSocketErrorsEndTheConnectWithoutSwitching) {
  Make(std::make_shared<ScriptedTransportFactory>(
      asio::error::make_error_code(asio::error::connection_refused)));
  // The refusal arrives during the call, yet Connect returns true: that value says the attempt was
  // started, not that it succeeded.
  ASSERT_TRUE(transport_->Connect(Local(1)));
  EXPECT_FALSE(transport_->ChangedToIpv6());
  EXPECT_EQ(states_, (std::vector{ConnectionState::Connecting, ConnectionState::Disconnected}));
  ASSERT_EQ(tracker_->calls.size(), 1u);
  EXPECT_EQ(tracker_->calls[0].first, "SocketException-ConnectionRefused");
}

}  // namespace
}  // namespace kavrik::net::socket

namespace kavrik::net::socket {
namespace {

// Connects whose completion the test chooses.
class HeldConnectTransport final : public foundation::TransportBase {
 public:
  bool Connected() const override { return false; }
  bool IsDisposed() const override { return disposed; }
  // Hands out the task of the source below, which stays pending until the test sets a result.
  platform::Task<foundation::TransportResult> Connect(const std::string&, std::int32_t) override {
    return connect.Task();
  }
  // Finishes at once with 0 bytes, which the handler treats as a closed link.
  platform::Task<foundation::TransportReadResult> Read(foundation::SharedBytes, std::int32_t,
                                                       std::int32_t) override {
    return platform::Task<foundation::TransportReadResult>::FromResult(
        foundation::TransportReadResult::FromBytes(0));
  }
  platform::Task<foundation::TransportResult> Write(foundation::SharedConstBytes, std::int32_t,
                                                    std::int32_t) override {
    return platform::Task<foundation::TransportResult>::FromResult(foundation::TransportResult::Success());
  }
  platform::TaskCompletionSource<foundation::TransportResult> connect;
  bool disposed = false;

 protected:
  // Notes the call and leaves the connect pending, so that a disposed transport can still fail
  // later.
  void Dispose(bool) override { disposed = true; }
};

// Keeps a share of the transports it makes. A replaced one thus stays alive and can be completed
// after the handler has let go of it.
class HeldConnectFactory final : public foundation::TransportFactoryBase {
 public:
  std::shared_ptr<foundation::TransportBase> CreateTransport() override {
    made.push_back(std::make_shared<HeldConnectTransport>());
    return made.back();
  }
  std::vector<std::shared_ptr<HeldConnectTransport>> made;
};

// A late failure of a socket that a newer connect replaced must not end the newer connection.
TEST(TcpSocketHandlerTest, LateFailureOfAReplacedSocketIsIgnored) {
  auto factory = std::make_shared<HeldConnectFactory>();
  auto handler = std::make_shared<TcpSocketHandler>(factory, 1024);
  int losses = 0;
  handler->OnDisconnected().Subscribe([&](const TcpSocketDisconnectedEvent&) { ++losses; });
  handler->Connect("one", 1);
  // Connecting again disposes of the first socket and puts the second in its place, though the
  // first connect is still open.
  handler->Connect("two", 2);
  ASSERT_EQ(factory->made.size(), 2u);
  EXPECT_TRUE(factory->made[0]->disposed);
  factory->made[0]->connect.SetResult(foundation::TransportResult::Error("Error connecting to one:1"));
  EXPECT_EQ(losses, 0);
  // The handler must still hold the second socket; dropping it would end a connection that has not
  // failed.
  EXPECT_TRUE(handler->HasSocket());
  // The same kind of failure on the current socket does count, which shows that the handler
  // ignores the replaced socket and not failures in general.
  factory->made[1]->connect.SetResult(foundation::TransportResult::Error("Error connecting to two:2"));
  EXPECT_EQ(losses, 1);
}

}  // namespace
}  // namespace kavrik::net::socket
