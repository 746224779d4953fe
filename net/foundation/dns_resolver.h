// IDnsResolver: asynchronous host-name look-up. DnsResolver runs the platform's blocking look-up
// on a worker of the default pool; the task completes there, faulted with the look-up's error
// (a SocketException) when the name cannot be resolved.
//
// Thread-safe; keeps no state.
#pragma once

#include <string>
#include <vector>

#include <boost/asio/ip/address.hpp>

#include "platform/tasks/task.h"

namespace kavrik::net::foundation {

using IpAddress = boost::asio::ip::address;

class IDnsResolver {
 public:
  virtual ~IDnsResolver() = default;
  virtual platform::Task<std::vector<IpAddress>> GetHostAddressesAsync(const std::string& host) = 0;
};

class DnsResolver final : public IDnsResolver {
 public:
  platform::Task<std::vector<IpAddress>> GetHostAddressesAsync(const std::string& host) override;
};

}  // namespace kavrik::net::foundation
