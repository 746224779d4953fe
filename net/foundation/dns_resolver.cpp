/*
 * Resolves a host name by running a blocking look-up on a pool worker, with an io_context that
 * lives only for that one call.
 */
#include "net/foundation/dns_resolver.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "net/foundation/transport_result.h"
#include "platform/tasks/worker_pool.h"

namespace kavrik::net::foundation {

platform::Task<std::vector<IpAddress>> DnsResolver::GetHostAddressesAsync(const std::string& host) {
  // The host is captured by value because the look-up may run after the caller's string is gone.
  return platform::RunOnPool([host] {
    boost::asio::io_context context;
    boost::asio::ip::tcp::resolver resolver(context);
    boost::system::error_code error;
    const auto results = resolver.resolve(host, "", error);
    if (error) throw SocketException(error);
    std::vector<IpAddress> addresses;
    for (const auto& entry : results) addresses.push_back(entry.endpoint().address());
    return addresses;
  });
}

}  // namespace kavrik::net::foundation
