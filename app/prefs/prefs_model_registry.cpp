/*
 * Keeps one process-wide table of schemas by class name, which record decoding consults before it
 * builds a registered class.
 */
#include "app/prefs/prefs_model_registry.h"

namespace kavrik::app::prefs {

PrefsModelRegistry& PrefsModelRegistry::Instance() {
  static PrefsModelRegistry registry;
  return registry;
}

const PrefsModelRegistry::Schema* PrefsModelRegistry::Find(std::string_view className) const {
  const auto found = schemas_.find(className);
  return found == schemas_.end() ? nullptr : &found->second;
}

void PrefsModelRegistry::Add(Schema schema) {
  // Copied first, as the next line moves from schema. Registering a class again replaces its
  // schema.
  const std::string name = schema.className;
  schemas_.insert_or_assign(name, std::move(schema));
}

}  // namespace kavrik::app::prefs
