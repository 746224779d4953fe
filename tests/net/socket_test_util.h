// Test support for the game socket path: a main-thread dispatcher whose heartbeat and timers move
// only when the test says so, a loopback TCP server the test starts and stops, scripted byte-stream
// transports, a frozen clock, and bounded pumping.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio.hpp>

#include "core/threading/heart_beat.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/threading/mock_timer.h"
#include "core/util/time_util.h"
#include "net/foundation/tcp_transport.h"
#include "net/protocol/byte_serializer.h"
#include "platform/tasks/task_completion_source.h"
#include "tests/core/log_capture.h"

namespace kavrik::net::socket::testing {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Timers that run only when AdvanceTimers is called.
class MockTimerFactory final : public core::threading::ITimerFactory {
 public:
  std::shared_ptr<core::threading::TimerBase> CreateTimerBase(core::TimeSpan delay,
                                                              core::threading::Action action) override {
    auto timer = std::make_shared<core::threading::MockTimer>(delay, std::move(action));
    // Held weakly, so the factory does not keep a timer alive after its owner has let go of it.
    timers_.push_back(timer);
    return timer;
  }
  void Advance(core::TimeSpan elapsed) {
    // Works on a copy, because the action of a timer may create another one, and growing timers_
    // during the loop would break the iteration. A timer made that way does not get this elapsed
    // time.
    const auto timers = timers_;
    for (const auto& weak : timers) {
      if (const auto timer = weak.lock()) timer->FakeUpdateDelay(elapsed);
    }
  }

 private:
  std::vector<std::weak_ptr<core::threading::MockTimer>> timers_;
};

// Posts from the test thread run at once; posts from other threads wait for Pump. The heartbeat
// ticks only on Tick.
class TestDispatcher final : public core::threading::ManualThreadDispatcher {
 public:
  // The base class is initialised before the members, so it gets its copy of the pointer before
  // timers_ takes the rest by move.
  explicit TestDispatcher(std::shared_ptr<MockTimerFactory> timers = std::make_shared<MockTimerFactory>())
      : ManualThreadDispatcher(true, timers, nullptr), timers_(std::move(timers)) {}
  // Every caller gets the same heartbeat, so one Tick reaches all of them.
  std::shared_ptr<core::threading::IHeartBeat> GenerateHeartBeat() override { return heartBeat_; }
  void Tick() { heartBeat_->Pump(); }
  MockTimerFactory& Timers() { return *timers_; }

 private:
  std::shared_ptr<MockTimerFactory> timers_;
  std::shared_ptr<core::threading::ManualHeartBeat> heartBeat_ =
      std::make_shared<core::threading::ManualHeartBeat>();
};

// Runs posted work until `done` holds or `timeout` passes; true when it held.
inline bool PumpUntil(TestDispatcher& dispatcher, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = 5000ms) {
  // Uses the steady clock, which TestClock does not touch, so time runs out even while the UTC
  // clock is frozen.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The queue runs and the condition is tested before the deadline is looked at, so even a zero
    // or negative timeout gets one full turn.
    dispatcher.ProcessQueue();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
}

// Waits (without a dispatcher) until the server has accepted a connection.
inline bool PumpUntilAccepted(const class TestServer& server, std::chrono::milliseconds timeout = 5000ms);

// Runs posted work for a short while, for checks that something does not happen.
inline void PumpFor(TestDispatcher& dispatcher, std::chrono::milliseconds duration) {
  // The condition never holds, so this lasts the whole duration; the false it returns means
  // nothing here.
  PumpUntil(
      dispatcher, [] { return false; }, duration);
}

// A frozen UTC clock moved by hand.
class TestClock {
 public:
  // The override is process-wide, so only one clock should live at a time. The destructor gives
  // real time back to later tests.
  TestClock() { core::TimeUtil::SetOverrideDateTimeUtc(now_); }
  ~TestClock() { core::TimeUtil::ClearOverrideDateTimeUtc(); }
  void Advance(core::TimeSpan span) {
    now_ += span;
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
  }
  core::DateTime Now() const { return now_; }
  core::DateTime Start() const { return start_; }

 private:
  // Must stay above now_, which is initialised from it.
  core::DateTime start_ = core::MakeDateTime(2026, 1, 1, 12);
  core::DateTime now_ = start_;
};

// A loopback server on 127.0.0.1 (port 0) with its own I/O thread. Accepts connections one after
// another; keeps what the newest one sent.
class TestServer {
 public:
  // Port 0 lets the system choose a free port. The acceptor is already listening when the
  // constructor ends, so a client may connect at once. The guard keeps run() from returning while
  // there is nothing to do.
  TestServer() : acceptor_(io_, {boost::asio::ip::address_v4::loopback(), 0}), guard_(io_.get_executor()) {
    Accept();
    // Started last, when all members exist and the first accept is queued.
    thread_ = std::thread([this] { io_.run(); });
  }
  ~TestServer() { Stop(); }

  int Port() const { return acceptor_.local_endpoint().port(); }
  int Accepted() const { return accepted_.load(); }

  // The write is posted because socket_ belongs to the I/O thread. It blocks there until all bytes
  // are written, so several calls go out whole and in call order. Without an accepted client the
  // bytes are dropped.
  void Send(Bytes bytes) {
    boost::asio::post(io_, [this, bytes = std::move(bytes)] {
      boost::system::error_code ignored;
      if (socket_) boost::asio::write(*socket_, boost::asio::buffer(bytes), ignored);
    });
  }
  // Sends `bytes` in pieces of the given sizes, taken in turn.
  void SendSegmented(const Bytes& bytes, const std::vector<std::size_t>& sizes) {
    std::size_t at = 0;
    for (std::size_t i = 0; at < bytes.size(); ++i) {
      // With sizes {7}, a stream of 20 bytes goes out as 7, 7 and 6. The list must not be empty,
      // and needs a size above zero for the loop to move on.
      const std::size_t n = std::min(sizes[i % sizes.size()], bytes.size() - at);
      Send(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + n)));
      at += n;
    }
  }
  void CloseClient() {
    // Queued behind earlier Send calls, so their bytes are written before the connection ends.
    boost::asio::post(io_, [this] {
      boost::system::error_code ignored;
      if (socket_) socket_->shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
      if (socket_) socket_->close(ignored);
    });
  }
  Bytes Received() const {
    // The I/O thread appends to received_, so callers get a copy made under the lock.
    std::lock_guard lock(mutex_);
    return received_;
  }
  void ClearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
  }
  bool WaitForReceived(std::size_t count, std::chrono::milliseconds timeout = 5000ms) const {
    std::unique_lock lock(mutex_);
    // True as soon as at least count bytes are there. More may have come, so tests compare the
    // full content afterwards.
    return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
  }
  void Stop() {
    // Makes a second call harmless, as when a test stops the server and the destructor does so
    // again.
    if (!thread_.joinable()) return;
    boost::asio::post(io_, [this] {
      boost::system::error_code ignored;
      acceptor_.close(ignored);
      if (socket_) socket_->close(ignored);
    });
    guard_.reset();
    io_.stop();
    // The handlers use this object, so the thread must have ended before the members are
    // destroyed.
    thread_.join();
  }

 private:
  void Accept() {
    acceptor_.async_accept(
        [this](const boost::system::error_code& error, boost::asio::ip::tcp::socket socket) {
          // Closing the acceptor ends up here too, and no further accept is started.
          if (error) return;
          socket_ = std::make_shared<boost::asio::ip::tcp::socket>(std::move(socket));
          socket_->set_option(boost::asio::ip::tcp::no_delay(true));
          {
            std::lock_guard lock(mutex_);
            // Done before accepted_ goes up and before the first read, so a test that waits for
            // the count cannot lose bytes of the new connection.
            received_.clear();
          }
          // Raised only after socket_ is set, so a test that has seen the count may call Send
          // right away.
          ++accepted_;
          Read(socket_);
          // One async_accept takes one connection, so the next has to be asked for.
          Accept();
        });
  }
  void Read(const std::shared_ptr<boost::asio::ip::tcp::socket>& socket) {
    // The handler holds its own reference, which keeps the socket alive during the read even when
    // a newer client has replaced socket_.
    socket->async_read_some(boost::asio::buffer(buffer_),
                            [this, socket](const boost::system::error_code& error, std::size_t count) {
                              // The end of the stream counts as an error as well; what was
                              // received until then stays readable.
                              if (error) return;
                              {
                                std::lock_guard lock(mutex_);
                                received_.insert(received_.end(), buffer_.begin(),
                                                 buffer_.begin() + static_cast<std::ptrdiff_t>(count));
                              }
                              changed_.notify_all();
                              // The next read starts only after the bytes were copied out, because
                              // it writes into the same buffer.
                              Read(socket);
                            });
  }

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;
  std::thread thread_;
  std::shared_ptr<boost::asio::ip::tcp::socket> socket_;
  std::array<std::uint8_t, 65536> buffer_{};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  Bytes received_;
  std::atomic<int> accepted_{0};
};

inline bool PumpUntilAccepted(const TestServer& server, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Polls the counter with a sleep, for tests that have no dispatcher to pump.
  while (server.Accepted() == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A byte-stream transport whose connect fails with a chosen socket error, or never completes.
class ScriptedTransport final : public foundation::TransportBase {
 public:
  explicit ScriptedTransport(std::optional<boost::system::error_code> failure) : failure_(failure) {}
  bool Connected() const override { return false; }
  bool IsDisposed() const override { return disposed_; }
  platform::Task<foundation::TransportResult> Connect(const std::string& host, std::int32_t port) override {
    // Without a failure code the task stays open for good, because nothing completes pending_.
    // With one, the task is already complete and holds an error result; the exception travels
    // inside it and is not thrown.
    if (!failure_) return pending_.Task();
    return platform::Task<foundation::TransportResult>::FromResult(
        foundation::TransportResult::Error("Error connecting to " + host + ":" + std::to_string(port),
                                           std::make_exception_ptr(foundation::SocketException(*failure_))));
  }
  platform::Task<foundation::TransportReadResult> Read(foundation::SharedBytes, std::int32_t,
                                                       std::int32_t) override {
    // A read ends at once with zero bytes.
    return platform::Task<foundation::TransportReadResult>::FromResult(
        foundation::TransportReadResult::FromBytes(0));
  }
  platform::Task<foundation::TransportResult> Write(foundation::SharedConstBytes, std::int32_t,
                                                    std::int32_t) override {
    // Reports success and drops the data.
    return platform::Task<foundation::TransportResult>::FromResult(foundation::TransportResult::Success());
  }

 protected:
  // Only sets the flag; a connect that is still open stays open.
  void Dispose(bool) override { disposed_ = true; }

 private:
  std::optional<boost::system::error_code> failure_;
  platform::TaskCompletionSource<foundation::TransportResult> pending_;
  bool disposed_ = false;
};

// Makes ScriptedTransports with one behaviour and counts them.
class ScriptedTransportFactory final : public foundation::TransportFactoryBase {
 public:
  explicit ScriptedTransportFactory(std::optional<boost::system::error_code> failure) : failure_(failure) {}
  std::shared_ptr<foundation::TransportBase> CreateTransport() override {
    ++created_;
    return std::make_shared<ScriptedTransport>(failure_);
  }
  int Created() const { return created_; }

 private:
  std::optional<boost::system::error_code> failure_;
  int created_ = 0;
};

// The frame of a response, as the server sends it.
inline Bytes ResponseFrame(const protocol::GameResponse& response) {
  const Bytes body = protocol::ByteSerializer::Instance().Serialize(&response);
  // The frame starts with the length of the body alone, in four bytes with the highest first: a
  // body of 300 bytes gives 0, 0, 1, 44.
  const auto n = static_cast<std::uint32_t>(body.size());
  Bytes frame{static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
              static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// True when some captured log entry holds `text`.
inline bool HasLog(const core::testing::CaptureAppender& capture, const std::string& text) {
  for (const auto& message : capture.Messages()) {
    // A plain search for part of a message, so upper and lower case count and no character is
    // special.
    if (message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kavrik::net::socket::testing
