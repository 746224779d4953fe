/*
 * Builds one fixed list of package names and versions from the PackageInfo records of the linked
 * packages. Each record type passes through the same small template, so a new package needs its
 * header and one more line in the list.
 */
#include "kit/metrics/analytics/package_info_registry.h"

#include <string>

#include "core/package_info.h"
#include "kit/graph/graph_package.h"
#include "kit/identity/identity_records.h"
#include "kit/messaging/messaging_package.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "kit/metrics/vtrack/vtrack_loggers.h"
#include "net/websocket/web_socket_base.h"

namespace kavrik::kit::analytics {
namespace {

// Each record lives in the namespace its package name spells.
template <typename Info>
PackageInfoEntry Entry() {
  // The entry holds views, not copies, so the record's strings must live as long as the list,
  // which is until the program ends.
  return {std::string_view(Info::PackageName), std::string_view(Info::PackageName),
          std::string_view(Info::PackageVersion)};
}

}  // namespace

const std::vector<PackageInfoEntry>& RegisteredPackageInfos() {
  // A local static is initialised once even when several threads make the first call, and it is
  // const afterwards, so readers need no lock.
  static const std::vector<PackageInfoEntry> entries = {
      Entry<core::PackageInfo>(),
      Entry<core::ErrorHandlingPackageInfo>(),
      Entry<core::PlatformPackageInfo>(),
      Entry<net::websocket::PackageInfo>(),
      Entry<identity::PackageInfo>(),
      Entry<graph::PackageInfo>(),
      Entry<messaging::PackageInfo>(),
      Entry<PackageInfo>(),
      Entry<ServicesLogPackageInfo>(),
      Entry<ServicesGraphPackageInfo>(),
      Entry<metrics::vtrack::PackageInfo>(),
  };
  return entries;
}

}  // namespace kavrik::kit::analytics
