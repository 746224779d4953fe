// PackageDataManager: the kit's table of its own packages — the two-letter id of each package's
// PackageInfo class, the class of the kit modules whose names do not follow the naming rule, and
// the module-name prefixes of modules that are not the kit's.
//
// The kit module rule: a module named VdkAssemblyPrefix + key + VdkAssemblySuffix defines the
// class "Varlo." + key + ".PackageInfo"; AssemblyKeyToClassName lists the exceptions.
//
// Constant tables; any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrik::core {

class PackageDataManager {
 public:
  static constexpr std::string_view VdkAssemblyPrefix = "Varlo.CSharp.";
  static constexpr std::string_view VdkAssemblySuffix = ".Source";

  // The package's id for a PackageInfo class name, or nullopt when the table has no row.
  static std::optional<std::string> GetPackageId(std::string_view className);
  // The PackageInfo class of a module key that does not follow the naming rule, or nullopt.
  static std::optional<std::string> GetClassNameForAssemblyKey(std::string_view key);
  // (class name, id) of every row, in table order.
  static std::vector<std::pair<std::string, std::string>> GetPackageNamesAndIds();
  // Prefixes of module names that are never the kit's (the engine's, the system's, vendors').
  static std::span<const std::string_view> AssemblyPrefixFilter();
};

}  // namespace kavrik::core
