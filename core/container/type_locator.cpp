/*
 * Keeps one process-wide list of modules behind a lock and turns it into a flat list of types on
 * request. GetTypes works on the copy that LoadedModules returns, so a listing function runs
 * unlocked and may itself call AddModule without deadlock.
 */
#include "core/container/type_locator.h"

#include <mutex>
#include <utility>

#include "core/container/vdk.h"
#include "core/logging/log.h"

namespace kavrik::core {

namespace {

struct ModuleList {
  std::mutex mutex;
  std::vector<DefaultTypeLocator::Module> modules;
};

ModuleList& Modules() {
  // Built on first use, so a module may add itself during static initialisation of another source
  // file.
  static ModuleList list;
  return list;
}

}  // namespace

void DefaultTypeLocator::AddModule(std::string moduleName, ExportedTypes exportedTypes) {
  ModuleList& list = Modules();
  std::lock_guard lock(list.mutex);
  list.modules.push_back({std::move(moduleName), std::move(exportedTypes)});
}

void DefaultTypeLocator::ClearModules() {
  ModuleList& list = Modules();
  std::lock_guard lock(list.mutex);
  list.modules.clear();
}

std::vector<DefaultTypeLocator::Module> DefaultTypeLocator::LoadedModules() {
  ModuleList& list = Modules();
  std::lock_guard lock(list.mutex);
  return list.modules;
}

std::vector<LocatedType> DefaultTypeLocator::GetTypes() const {
  std::vector<LocatedType> types;
  for (const Module& module : LoadedModules()) {
    try {
      // An empty listing function counts as a module without types.
      std::vector<LocatedType> exported =
          module.exportedTypes ? module.exportedTypes() : std::vector<LocatedType>{};
      for (LocatedType& type : exported) types.push_back(std::move(type));
    } catch (...) {
      Log<Vdk>::Warn(std::current_exception(), "Unable to get exported types from {0}", module.name);
    }
  }
  return types;
}

}  // namespace kavrik::core
