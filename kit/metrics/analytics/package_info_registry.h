// The packages whose versions the analytics service reports once per application version: every
// PackageInfo record of the code this client is built from, listed here once (there is no
// reflection over loaded code to find them). An entry's namespace tells a kit package ("Varlo.")
// from a third-party one.
#pragma once

#include <string_view>
#include <vector>

namespace kavrik::kit::analytics {

struct PackageInfoEntry {
  std::string_view Namespace;
  std::string_view PackageName;
  std::string_view PackageVersion;
};

// In a fixed order; built on first use. Any thread.
const std::vector<PackageInfoEntry>& RegisteredPackageInfos();

}  // namespace kavrik::kit::analytics
