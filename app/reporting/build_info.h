// BuildInfo: the build's version texts, read once from the packaged text resource "BuildConfig"
// (a JSON object with the members "BuildVersion" and "BuildNumber"). Unless the resource is
// registered already, the first read registers it from the packaged file "BuildConfig.json"
// (PackagedResources).
//
// The first read of Version, BuildNumber or FormattedVersionNumber loads the resource; a missing
// resource or text that is not such an object logs "Failed to read Build Data! {0}" at Error once
// and leaves both values empty. The values then stay fixed for the run (ResetForTests forgets
// them). One class serves every caller, including those that want "version-number".
//
// Thread-safe (the load runs once under a lock).
#pragma once

#include <string>
#include <string_view>

namespace kavrik::app::reporting {

struct BuildData {
  static constexpr std::string_view ResourceName = "BuildConfig";
  static constexpr std::string_view FileName = "BuildConfig.json";
  std::string BuildVersion;
  std::string BuildNumber;
};

class BuildInfo {
 public:
  static const std::string& Version() { return Data().BuildVersion; }
  static const std::string& BuildNumber() { return Data().BuildNumber; }
  // Version + "-" + build number.
  static std::string FormattedVersionNumber() { return Version() + "-" + BuildNumber(); }

  static void ResetForTests();

 private:
  static const BuildData& Data();
};

}  // namespace kavrik::app::reporting
