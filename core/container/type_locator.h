// Type locators: where VdkBuilder::RegisterAll finds candidate registration classes.
//
// A LocatedType is any type a locator yields, by name; it carries a DependencyType when the type
// is a concrete registration class (derives from Vdk::Dependency, has a constructor without
// arguments), and RegisterAll registers exactly those, in the locator's order.
//
// DefaultTypeLocator stands in for the platform's listing of loaded code modules: code modules
// add themselves with AddModule (a name and a function listing their exported types), and the
// locator yields each module's types in order of addition. LoadedModules lists them for other
// by-module lookups (the release info). A module whose listing throws is
// skipped with the warning "Unable to get exported types from {0}" (the module's name).
//
// AddModule, LoadedModules and GetTypes may be called from any thread (one lock guards the module list; the
// listing functions run outside it).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/container/dependency.h"

namespace kavrik::core {

struct LocatedType {
  template <typename T>
  static LocatedType Of() {
    LocatedType located{std::string(TypeName<T>()), std::nullopt};
    if constexpr (std::is_base_of_v<VdkDependency<>, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
      located.dependency = DependencyType::Of<T>();
    }
    return located;
  }

  std::string name;
  std::optional<DependencyType> dependency;
};

class ITypeLocator {
 public:
  virtual ~ITypeLocator() = default;
  virtual std::vector<LocatedType> GetTypes() const = 0;
};

class DefaultTypeLocator final : public ITypeLocator {
 public:
  using ExportedTypes = std::function<std::vector<LocatedType>()>;
  struct Module {
    std::string name;
    ExportedTypes exportedTypes;
  };

  static void AddModule(std::string moduleName, ExportedTypes exportedTypes);
  // The modules added so far, in order of addition.
  static std::vector<Module> LoadedModules();
  // For tests: forgets every module.
  static void ClearModules();

  std::vector<LocatedType> GetTypes() const override;
};

}  // namespace kavrik::core
