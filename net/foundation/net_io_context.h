// NetIoContext: the one Boost.Asio I/O context of the network layer, run by one worker thread
// for the whole run. Every socket operation of the TCP wrappers starts and completes on that
// thread, so a socket and its write queue are touched by one thread only; results leave it
// through task completions, and callers post them to the main thread themselves.
//
// Get() starts the thread on first use; it is stopped and joined at process exit.
#pragma once

#include <boost/asio/io_context.hpp>

namespace kavrik::net::foundation {

class NetIoContext {
 public:
  static boost::asio::io_context& Get();
};

}  // namespace kavrik::net::foundation
