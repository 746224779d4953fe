// Loopback speed of the game socket road: request out, response frame in, decoded and handed to
// the listener on the main thread.
//
// BM_ReceiveTableResponses receives bursts of table responses (the snapshot and the seat, jackpot
// and ping messages of a round) with the socket service's log at Warn (the game's level: its
// ">>> "/"<<< " lines are Info) and, for comparison, at Info into a null appender, where each
// message is rendered to JSON for its line. BM_DecodeTableResponses decodes the same frame
// bodies alone: the floor that the Warn run should sit on.
#include <benchmark/benchmark.h>

#include <atomic>
#include <optional>
#include <thread>

#include <boost/asio.hpp>

#include "core/logging/appender.h"
#include "core/logging/config.h"
#include "core/threading/heart_beat.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "net/protocol/byte_serializer.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/session_messages.h"
#include "net/socket/socket_service.h"
#include "table_traffic.h"

namespace kavrik::net::socket {
namespace {

namespace asio = boost::asio;
using Bytes = std::vector<std::uint8_t>;

// A frame is a four-byte big-endian length followed by the body, and the length counts the body
// alone. A body of 300 bytes (0x012C) gets the prefix 0, 0, 1, 44 and makes a frame of 304 bytes.
Bytes ResponseFrame(const protocol::GameResponse& response) {
  const Bytes body = protocol::ByteSerializer::Instance().Serialize(&response);
  const auto n = static_cast<std::uint32_t>(body.size());
  Bytes frame{static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
              static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

class BenchDispatcher final : public core::threading::ManualThreadDispatcher {
 public:
  BenchDispatcher() : ManualThreadDispatcher(true) {}
  // Each call hands out the same heartbeat, so everything that asks this dispatcher for one shares
  // it.
  std::shared_ptr<core::threading::IHeartBeat> GenerateHeartBeat() override { return heartBeat_; }

 private:
  std::shared_ptr<core::threading::ManualHeartBeat> heartBeat_ =
      std::make_shared<core::threading::ManualHeartBeat>();
};

// Answers every `requestSize` bytes received with `reply` (a ping echo, or a burst of frames).
class ReplyServer {
 public:
  // Port 0 lets the system pick a free port, which Port() reads back. The acceptor is already
  // listening when this constructor returns, so a client may connect before the thread has reached
  // the accept.
  ReplyServer(std::size_t requestSize, Bytes reply)
      : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}),
        requestSize_(requestSize),
        reply_(std::move(reply)) {
    // The accept has to be queued before the thread starts, because run() returns at once when the
    // context has no work. It is not queued again, so a server takes one connection in its life.
    acceptor_.async_accept([this](const boost::system::error_code& error, asio::ip::tcp::socket socket) {
      if (error) return;
      socket_ = std::make_unique<asio::ip::tcp::socket>(std::move(socket));
      // Turns off Nagle's algorithm, which could otherwise hold back a small reply and add its
      // delay to the measured round trip.
      socket_->set_option(asio::ip::tcp::no_delay(true));
      Read();
    });
    thread_ = std::thread([this] { io_.run(); });
  }
  ~ReplyServer() {
    // The sockets belong to the io thread while it runs, so they are closed there and not from the
    // destroying thread. Closing cancels the outstanding accept or read; its handler sees an error
    // and queues nothing more, run() is left without work, and the join can finish.
    asio::post(io_, [this] {
      boost::system::error_code ignored;
      acceptor_.close(ignored);
      // Still null when no client ever connected.
      if (socket_) socket_->close(ignored);
    });
    thread_.join();
  }
  int Port() const { return acceptor_.local_endpoint().port(); }

 private:
  // Keeps one read outstanding at a time: the handler counts the bytes, answers, then calls Read()
  // again. An error ends the chain.
  void Read() {
    socket_->async_read_some(asio::buffer(buffer_),
                             [this](const boost::system::error_code& error, std::size_t n) {
                               if (error) return;
                               pending_ += n;
                               // TCP keeps no message boundaries, so bytes are counted and not
                               // looked at. With a request size of 20, a read of 50 bytes sends
                               // two replies and leaves 10 pending, and the next 10 bytes complete
                               // a third request. The size must be above zero or this loop would
                               // never end.
                               for (; pending_ >= requestSize_; pending_ -= requestSize_) {
                                 boost::system::error_code ignored;
                                 // A blocking write: the next read is queued only after the whole
                                 // burst has been handed over, so replies never overlap.
                                 asio::write(*socket_, asio::buffer(reply_), ignored);
                               }
                               Read();
                             });
  }

  // Declared first so that it is destroyed last, after the acceptor and socket that refer to it.
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::unique_ptr<asio::ip::tcp::socket> socket_;
  std::array<std::uint8_t, 65536> buffer_{};
  std::size_t requestSize_;
  std::size_t pending_ = 0;
  Bytes reply_;
  // Starts empty and is assigned in the constructor's body, once every other member exists for the
  // handlers to use.
  std::thread thread_;
};

// The counters are plain fields, without atomics, because the callbacks arrive on the same thread
// that polls them through Rig::WaitFor.
class CountingListener final : public IResponseListener {
 public:
  void OnResponseReceived(const std::shared_ptr<protocol::GameResponse>&) override { ++responses; }
  void OnServiceConnected() override { connected = true; }
  void OnServiceDisconnected() override { connected = false; }
  void OnServiceConnectionFailed() override {}
  void OnPingSent(core::DateTime) override {}
  std::int64_t responses = 0;
  bool connected = false;
};

// An appender that drops every line once it has been made.
class NullAppender final : public core::logging::AppenderBase {
 public:
  using AppenderBase::WriteMessage;
  void WriteMessage(core::logging::LogLevel, std::string_view, std::string_view message,
                    const std::exception_ptr&, std::string_view, core::DateTime) override {
    // The message has been built by the time it gets here; this keeps the compiler from treating
    // it as unused.
    benchmark::DoNotOptimize(message.data());
  }
};

// The log configuration: nothing at all, or every source from `level` up into a null appender.
void SetLogLevel(std::optional<core::logging::LogLevel> level) {
  // A static local, so the appender is registered once per process however often the level
  // changes.
  static const bool registered = [] {
    core::logging::Config::RegisterAppender("bench-null", std::make_shared<NullAppender>());
    return true;
  }();
  benchmark::DoNotOptimize(registered);
  std::vector<std::shared_ptr<core::logging::LogConfig>> rules;
  // With no level the rule list stays empty. The new configuration replaces the current one for
  // the whole process, not just for one rig.
  if (level) rules.push_back(core::logging::LogConfig::Create(true, *level, ".*", {"bench-null"}));
  core::logging::Config::SetCurrent(std::make_shared<core::logging::Config>(std::move(rules)));
}

// A connected socket service against a ReplyServer; the message log is switched off unless a
// level is given.
struct Rig {
  // The order matters: the log level is in force before the service exists, and the listener is
  // set before Connect() so that the connected callback is not missed. The constructor returns
  // only once that callback has come.
  Rig(std::size_t requestSize, Bytes reply, std::optional<core::logging::LogLevel> logLevel = std::nullopt)
      : server(requestSize, std::move(reply)) {
    SetLogLevel(logLevel);
    service = std::make_unique<SocketService>(
        dispatcher, std::make_shared<TransportSettings>(TransportSettings::StartUp()));
    service->SetResponseListener(&listener);
    service->UpdateAvailableServers({GameServer{"127.0.0.1", server.Port()}});
    service->Connect();
    WaitFor([&] { return listener.connected; });
  }
  // Runs queued work on the calling thread until the condition holds. The condition is tested
  // first, and the loop spins without sleeping, so no wake-up delay enters the timings.
  template <typename Done>
  void WaitFor(Done done) {
    while (!done()) dispatcher->ProcessQueue();
  }

  std::shared_ptr<BenchDispatcher> dispatcher = std::make_shared<BenchDispatcher>();
  ReplyServer server;
  CountingListener listener;
  // Declared last and so destroyed first, while the dispatcher, server and listener it uses are
  // still alive.
  std::unique_ptr<SocketService> service;
};

// Formats a real request to learn its size. ReplyServer counts bytes, so this must equal what
// Send() puts on the wire for a ping.
std::size_t PingFrameSize() {
  return protocol::MessageFormatter().FormatRequest(protocol::PingRequest()).size();
}

void BM_PingRoundTrip(benchmark::State& state) {
  Rig rig(PingFrameSize(), ResponseFrame(protocol::PingResponse()));
  const protocol::PingRequest ping;
  for (auto _ : state) {
    // Read before sending, so the wait ends on the reply to this ping. Only one ping is under way
    // at a time.
    const std::int64_t before = rig.listener.responses;
    rig.service->Send(ping);
    rig.WaitFor([&] { return rig.listener.responses > before; });
  }
  state.SetItemsProcessed(state.iterations());
}
// Wall time, since part of the round trip runs on other threads.
BENCHMARK(BM_PingRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ReceiveThroughput(benchmark::State& state) {
  const auto burst = static_cast<int>(state.range(0));
  Bytes reply;
  for (int i = 0; i < burst; ++i) {
    protocol::ServerRestartResponse response;
    response.Time = i;
    response.ServerRestartTime = "in 5 minutes";
    const Bytes frame = ResponseFrame(response);
    reply.insert(reply.end(), frame.begin(), frame.end());
  }
  Rig rig(PingFrameSize(), reply);
  const protocol::PingRequest ping;
  for (auto _ : state) {
    // One ping releases the whole burst. With 10,000 frames per burst and 20,000 responses already
    // counted, the wait ends at 30,000.
    const std::int64_t wanted = rig.listener.responses + burst;
    rig.service->Send(ping);
    rig.WaitFor([&] { return rig.listener.responses >= wanted; });
  }
  state.SetItemsProcessed(state.iterations() * burst);
  // Counts response bytes with their length prefixes; the small pings are left out.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
}
BENCHMARK(BM_ReceiveThroughput)->Arg(10'000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Table rounds as one burst of frames, and their bodies.
struct TableBurst {
  Bytes frames;
  std::vector<Bytes> bodies;
};

// Built on first use and then shared by both table benchmarks. One round is 32 responses, so 20
// rounds give 640 frames and as many bodies.
const TableBurst& TableRounds() {
  static const TableBurst burst = [] {
    TableBurst b;
    const auto responses = protocol::TypicalResponses();
    for (int round = 0; round < 20; ++round) {
      for (const auto& response : responses) {
        const Bytes frame = ResponseFrame(*response);
        b.frames.insert(b.frames.end(), frame.begin(), frame.end());
        // Skips the four-byte length, as FormatResponse() takes the body alone.
        b.bodies.emplace_back(frame.begin() + 4, frame.end());
      }
    }
    return b;
  }();
  return burst;
}

void BM_ReceiveTableResponses(benchmark::State& state) {
  const bool info = state.range(0) == 1;
  const TableBurst& burst = TableRounds();
  const auto count = static_cast<std::int64_t>(burst.bodies.size());
  Rig rig(PingFrameSize(), burst.frames,
          info ? core::logging::LogLevel::Info : core::logging::LogLevel::Warn);
  const protocol::PingRequest ping;
  for (auto _ : state) {
    const std::int64_t wanted = rig.listener.responses + count;
    rig.service->Send(ping);
    rig.WaitFor([&] { return rig.listener.responses >= wanted; });
  }
  state.SetLabel(info ? "log at Info" : "log at Warn");
  state.SetItemsProcessed(state.iterations() * count);
  // The configuration outlives the rig, so it is put back to silent for whatever runs next.
  SetLogLevel(std::nullopt);
}
BENCHMARK(BM_ReceiveTableResponses)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DecodeTableResponses(benchmark::State& state) {
  const TableBurst& burst = TableRounds();
  const protocol::MessageFormatter formatter;
  for (auto _ : state) {
    // Goes through the bodies one by one with no socket, dispatcher or listener involved, so the
    // time is decoding alone.
    for (const Bytes& body : burst.bodies) benchmark::DoNotOptimize(formatter.FormatResponse(body));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(burst.bodies.size()));
}
BENCHMARK(BM_DecodeTableResponses)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavrik::net::socket
