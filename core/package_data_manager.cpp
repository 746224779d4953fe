/*
 * Answers lookups by scanning small constant tables from the front. The result of one table can be
 * the key of the other: "Ads.Engine" gives "Varlo.Ads.VADE.PackageInfo", which gives "AD".
 */
#include "core/package_data_manager.h"

#include <array>

namespace kavrik::core {

namespace {

// A key and its value; the views point at string literals, which live as long as the program.
struct Row {
  std::string_view first;
  std::string_view second;
};

// The row order is visible to callers through GetPackageNamesAndIds. Keep class names unique,
// because a lookup stops at the first match while the full list would return both rows.
constexpr Row kPackageClassNameToAnalyticsId[] = {
    {"Varlo.Core.PackageInfo", "CO"},
    {"Varlo.Core.ErrorHandling.PackageInfo", "EH"},
    {"Varlo.Core.Platform.PackageInfo", "PL"},
    {"Varlo.Core.Json.PackageInfo", "JS"},
    {"Varlo.Core.Logging.PackageInfo", "LG"},
    {"Varlo.Core.Batcher.PackageInfo", "BA"},
    {"Varlo.Vtr.PackageInfo", "VT"},
    {"Varlo.ServicesCommon.PackageInfo", "SC"},
    {"Varlo.Identity.PackageInfo", "ID"},
    {"Varlo.Authentication.PackageInfo", "AU"},
    {"Varlo.RemoteLog.PackageInfo", "RL"},
    {"Varlo.Performance.PackageInfo", "PM"},
    {"Varlo.Messaging.PackageInfo", "MS"},
    {"Varlo.Vexp.PackageInfo", "VX"},
    {"Varlo.Compliance.PackageInfo", "CP"},
    {"Varlo.SocialGraph.PackageInfo", "SG"},
    {"Varlo.Kit.PackageInfo", "KT"},
    {"Varlo.VTrack.PackageInfo", "TR"},
    {"Varlo.Analytics.PackageInfo", "AN"},
    {"Varlo.UserAcquisition.PackageInfo", "UA"},
    {"Varlo.Payments.PackageInfo", "PY"},
    {"Varlo.Payments.GooglePlay.PackageInfo", "GP"},
    {"Varlo.Payments.Amazon.PackageInfo", "AZ"},
    {"Varlo.Payments.Apple.PackageInfo", "AP"},
    {"Varlo.Ads.VADE.PackageInfo", "AD"},
};

// The key is what remains of a module name without its prefix and suffix. "Services.Common" would
// give "Varlo.Services.Common.PackageInfo" by the rule, but the class is
// "Varlo.ServicesCommon.PackageInfo", so it needs a row.
constexpr Row kAssemblyKeyToClassName[] = {
    {"Core.Util.Logging", "Varlo.Core.Logging.PackageInfo"},
    {"Core.Util.Batching", "Varlo.Core.Batcher.PackageInfo"},
    {"Tracking.VTrack", "Varlo.VTrack.PackageInfo"},
    {"Services.Common", "Varlo.ServicesCommon.PackageInfo"},
    {"Ads.Engine", "Varlo.Ads.VADE.PackageInfo"},
    {"Payments.Store.GooglePlay", "Varlo.Payments.GooglePlay.PackageInfo"},
};

// The trailing dots matter to a starts-with test: "System.Text" matches, "SystemKit" does not.
// Keep the array size equal to the number of entries, since a spare slot would be an empty prefix,
// which every name starts with.
constexpr std::array<std::string_view, 6> kAssemblyPrefixFilter = {"Engine.", "Platform.", "System.",
                                                                   "std.",    "Vendor.",   "ThirdParty."};

// Matches the whole key, case included, and returns an owned copy of the value.
template <std::size_t N>
std::optional<std::string> Find(const Row (&rows)[N], std::string_view key) {
  for (const Row& row : rows) {
    if (row.first == key) return std::string(row.second);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PackageDataManager::GetPackageId(std::string_view className) {
  return Find(kPackageClassNameToAnalyticsId, className);
}

std::optional<std::string> PackageDataManager::GetClassNameForAssemblyKey(std::string_view key) {
  return Find(kAssemblyKeyToClassName, key);
}

std::vector<std::pair<std::string, std::string>> PackageDataManager::GetPackageNamesAndIds() {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const Row& row : kPackageClassNameToAnalyticsId) rows.emplace_back(row.first, row.second);
  return rows;
}

std::span<const std::string_view> PackageDataManager::AssemblyPrefixFilter() { return kAssemblyPrefixFilter; }

}  // namespace kavrik::core
