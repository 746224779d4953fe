#include "platform/web/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace kavrik::platform {

int NetworkReachability::Current() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return kNotReachable;
  int reachability = kNotReachable;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    const bool usable = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    if (usable && (family == AF_INET || family == AF_INET6)) {
      reachability = kLocalAreaNetwork;
      break;
    }
  }
  freeifaddrs(list);
  return reachability;
}

}  // namespace kavrik::platform
