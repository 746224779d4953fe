// Version: a dotted version number "major.minor[.build[.revision]]" — the platform's version type,
// used for kit and package versions and the operating-system version.
//
// Build and Revision are -1 when the text did not give them. TryParse accepts two to four parts,
// each a decimal number in the 32-bit range (no signs or blanks); anything else gives nullopt.
// ToString writes the parts that were given. Versions order by their parts, a missing part
// before 0.
//
// A value type; any thread.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrik::core {

class Version {
 public:
  Version() = default;
  Version(std::int32_t major, std::int32_t minor, std::int32_t build = -1, std::int32_t revision = -1)
      : major_(major), minor_(minor), build_(build), revision_(revision) {}

  static std::optional<Version> TryParse(std::string_view text);

  std::int32_t Major() const { return major_; }
  std::int32_t Minor() const { return minor_; }
  std::int32_t Build() const { return build_; }
  std::int32_t Revision() const { return revision_; }

  std::string ToString() const;

  // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads a defaulted comparison
  friend auto operator<=>(const Version&, const Version&) = default;

 private:
  std::int32_t major_ = 0;
  std::int32_t minor_ = 0;
  std::int32_t build_ = -1;
  std::int32_t revision_ = -1;
};

}  // namespace kavrik::core
