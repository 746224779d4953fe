// Release info: the version of the kit and of each of its packages, collected at run time from
// the PackageInfo constants of the loaded kit modules, for crash reports, log files and an
// analytics event.
//
// VdkReleaseInfo::GetInfo walks the loaded modules (DefaultTypeLocator::LoadedModules):
// 1. modules whose name starts with a PackageDataManager::AssemblyPrefixFilter prefix are
//    ignored; of the rest, "Varlo.CSharp.<key>.Source" are kit modules, the others other modules;
// 2. a kit module contributes the class "Varlo.<key>.PackageInfo" when it exports it, else the
//    class PackageDataManager names for the key when it exports that;
// 3. classes of the package table not found so far are looked for in the other modules;
// 4. each contributed class adds its ReleaseVersion to the kit versions when it is a dotted
//    version, and its PackageVersion, when dotted, as a package with the table's id (empty when
//    the table has none); VdkVersion is the highest kit version, else CurrentVdkVersion (2022.6.1).
// A constant is read by name from the TypeRegistry properties of the class; an absent or
// non-dotted text gives no version, so release labels such as "VDK-2022-R6-CS" never count.
//
// ReleaseInfo::VersionStatString is "major-minor-build" of VdkVersion (empty while it has none);
// PackageStatString sorts the packages by id and joins "id-version" with ";".
//
// ReleaseInfo is a plain value for one thread; GetInfo may run on any thread.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/version.h"

namespace kavrik::core {

class PackageVersionIdentifier {
 public:
  PackageVersionIdentifier(core::Version version, std::string id) : version_(version), id_(std::move(id)) {}

  const core::Version& Version() const { return version_; }
  void SetVersion(core::Version version) { version_ = version; }
  const std::string& Id() const { return id_; }
  void SetId(std::string id) { id_ = std::move(id); }

 private:
  core::Version version_;
  std::string id_;
};

class ReleaseInfo {
 public:
  ReleaseInfo() = default;

  void AddPackage(PackageVersionIdentifier package) { packages_.push_back(std::move(package)); }
  const std::vector<PackageVersionIdentifier>& Packages() const { return packages_; }

  const std::optional<Version>& VdkVersion() const { return vdkVersion_; }
  void SetVdkVersion(std::optional<Version> version) { vdkVersion_ = version; }

  std::string VersionStatString() const;
  // Sorts the package list by id (in place), then lists "id-version" joined by ";".
  std::string PackageStatString();

 private:
  std::optional<Version> vdkVersion_;
  std::vector<PackageVersionIdentifier> packages_;
};

class VdkReleaseInfo {
 public:
  static inline const Version CurrentVdkVersion{2022, 6, 1};
  static constexpr std::string_view VdkAssemblyPrefix = "Varlo.CSharp.";
  static constexpr std::string_view VdkAssemblySuffix = ".Source";

  static ReleaseInfo GetInfo();
};

}  // namespace kavrik::core
