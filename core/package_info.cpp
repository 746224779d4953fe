/*
 * Registers each package's constants as properties first and announces its module last, so a
 * reader that finds a module added here also finds its properties. The module's name doubles as
 * the mark that the package is already registered.
 */
#include "core/package_info.h"

#include <mutex>
#include <string>
#include <vector>

#include "core/container/type_locator.h"
#include "core/util/type_registry.h"

namespace kavrik::core {

namespace {

template <typename Info>
void RegisterPackage(const std::vector<DefaultTypeLocator::Module>& loaded) {
  // Dropping the six characters of "Varlo." turns "Varlo.Core.Platform" into
  // "Varlo.CSharp.Core.Platform.Source". A PackageName shorter than that would make substr throw.
  const std::string moduleName = "Varlo.CSharp." + std::string(Info::PackageName.substr(6)) + ".Source";
  for (const auto& module : loaded) {
    if (module.name == moduleName) return;
  }
  TypeRegistry& registry = TypeRegistry::Instance();
  const std::string className(Info::ClassName);
  registry.RegisterProperty<std::string>(className, "PackageName",
                                         [] { return std::string(Info::PackageName); });
  registry.RegisterProperty<std::string>(className, "PackageVersion",
                                         [] { return std::string(Info::PackageVersion); });
  registry.RegisterProperty<std::string>(className, "ReleaseVersion",
                                         [] { return std::string(Info::ReleaseVersion); });
  DefaultTypeLocator::AddModule(moduleName, [className] {
    return std::vector<LocatedType>{{className, std::nullopt}};
  });
}

}  // namespace

void RegisterPackageModules() {
  static std::mutex mutex;  // orders concurrent first registrations
  std::lock_guard lock(mutex);
  // One snapshot serves all the registrations below, because their module names differ and the
  // lock keeps out a second run of this function.
  const std::vector<DefaultTypeLocator::Module> loaded = DefaultTypeLocator::LoadedModules();
  RegisterPackage<PackageInfo>(loaded);
  RegisterPackage<ErrorHandlingPackageInfo>(loaded);
  RegisterPackage<PlatformPackageInfo>(loaded);
}

}  // namespace kavrik::core
