/*
 * Walks the system's interface addresses and stops at the first usable one; a failed listing
 * counts as not reachable.
 */
#include "platform/web/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace kavrik::platform {

bool NetworkReachability::IsUsableInterface(unsigned flags, int family) {
  const bool usable = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
  return usable && (family == AF_INET || family == AF_INET6);
}

int NetworkReachability::Current() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return kNotReachable;
  int reachability = kNotReachable;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // An interface can be listed without an address, so this comes before its family is read.
    if (entry->ifa_addr == nullptr) continue;
    if (IsUsableInterface(entry->ifa_flags, entry->ifa_addr->sa_family)) {
      reachability = kLocalAreaNetwork;
      // Leaves the loop, not the method, so that the list is still freed.
      break;
    }
  }
  freeifaddrs(list);
  return reachability;
}

}  // namespace kavrik::platform
