// The version constants of the kit's packages built in this library, and their registration as
// a loaded kit module (the stand-in for the platform's reflection over loaded assemblies).
//
// Each package has a constants class "Varlo.<package>.PackageInfo" with the texts PackageName,
// PackageVersion (a dotted version) and ReleaseVersion (the kit release label).
// RegisterPackageModules adds (unless already there) one module per package named
// "Varlo.CSharp.<package>.Source" that exports its PackageInfo class, whose three texts are
// registered as properties in the TypeRegistry. VdkReleaseInfo::GetInfo reads them from there.
//
// Constants; RegisterPackageModules is thread-safe and idempotent.
#pragma once

#include <string_view>

namespace kavrik::core {

struct PackageInfo {
  static constexpr std::string_view ClassName = "Varlo.Core.PackageInfo";
  static constexpr std::string_view PackageName = "Varlo.Core";
  static constexpr std::string_view PackageVersion = "1.1.2";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6.1-CS";
};

// The preconditions and results package (core/result).
struct ErrorHandlingPackageInfo {
  static constexpr std::string_view ClassName = "Varlo.Core.ErrorHandling.PackageInfo";
  static constexpr std::string_view PackageName = "Varlo.Core.ErrorHandling";
  static constexpr std::string_view PackageVersion = "1.0.3";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R5-CS";
};

// The device-information package (core/device).
struct PlatformPackageInfo {
  static constexpr std::string_view ClassName = "Varlo.Core.Platform.PackageInfo";
  static constexpr std::string_view PackageName = "Varlo.Core.Platform";
  static constexpr std::string_view PackageVersion = "0.14.1";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};

void RegisterPackageModules();

}  // namespace kavrik::core
