/*
 * Keeps the context and its worker in a function-local static, so the first Get call builds them,
 * once even if threads race.
 */
#include "net/foundation/net_io_context.h"

#include <boost/asio/executor_work_guard.hpp>
#include <thread>

namespace kavrik::net::foundation {
namespace {

class IoThread {
 public:
  IoThread() : guard_(boost::asio::make_work_guard(context_)), thread_([this] { context_.run(); }) {}
  ~IoThread() {
    guard_.reset();
    // Makes run() return without waiting for pending operations, which would otherwise hold up the
    // join.
    context_.stop();
    thread_.join();
  }
  boost::asio::io_context& Context() { return context_; }

 private:
  // Must stay declared first: the guard and thread use it from their construction on.
  boost::asio::io_context context_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;
  std::thread thread_;
};

}  // namespace

boost::asio::io_context& NetIoContext::Get() {
  static IoThread ioThread;
  return ioThread.Context();
}

}  // namespace kavrik::net::foundation
