// The interface rule of NetworkReachability: only an interface that is up, running and not the
// loopback, holding an IPv4 or IPv6 address, makes the network reachable.
#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string>

#include "platform/web/network_reachability.h"

namespace kavrik::platform {
namespace {

TEST(NetworkReachabilityTest, OnlyAnUpRunningNonLoopbackIpInterfaceCounts) {
  constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
  const struct {
    std::string name;
    unsigned flags;
    int family;
    bool usable;
  } cases[] = {
      {"ethernet IPv4", kLive | IFF_BROADCAST | IFF_MULTICAST, AF_INET, true},
      {"wireless IPv6", kLive | IFF_MULTICAST, AF_INET6, true},
      {"point-to-point tunnel", kLive | IFF_POINTOPOINT, AF_INET, true},
      {"loopback IPv4", kLive | IFF_LOOPBACK, AF_INET, false},
      {"loopback IPv6", kLive | IFF_LOOPBACK, AF_INET6, false},
      {"up but no carrier", IFF_UP, AF_INET, false},
      {"running but down", IFF_RUNNING, AF_INET6, false},
      {"no flags", 0u, AF_INET, false},
      {"link-layer entry of a live interface", kLive, AF_PACKET, false},
      {"unspecified family", kLive, AF_UNSPEC, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NetworkReachability::IsUsableInterface(c.flags, c.family), c.usable);
  }
}

}  // namespace
}  // namespace kavrik::platform
