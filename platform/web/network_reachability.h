// NetworkReachability: the platform's network reachability, as the phone engine reports it:
// 0 not reachable, 1 reachable through carrier data, 2 reachable through a local-area network.
//
// On this platform an interface that is up, running, not the loopback and holds an IPv4 or IPv6
// address counts as a local-area network (2); without one the network is not reachable (0). There
// is no carrier data here, so 1 is never reported.
//
// Stateless; any thread.
#pragma once

namespace kavrik::platform {

class NetworkReachability {
 public:
  static constexpr int kNotReachable = 0;
  static constexpr int kCarrierData = 1;
  static constexpr int kLocalAreaNetwork = 2;

  static int Current();

  // Whether one interface address with these flags (IFF_*) and address family (AF_*) makes the
  // network reachable by the rule above.
  static bool IsUsableInterface(unsigned flags, int family);
};

}  // namespace kavrik::platform
