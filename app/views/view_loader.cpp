/*
 * Builds the log prefix and finds the asset reference for GetMonoView; a name listed twice
 * resolves to its first entry.
 */
#include "app/views/view_loader.h"

#include <fmt/format.h>

namespace kavrik::app::views {

std::string ViewLoader::Where(ObjectName name) {
  return fmt::format("[ViewLoader]::GetMonoView {0}", ToString(name));
}

const platform::AssetReference* ViewLoader::Find(ObjectName name) const {
  for (const ObjectRefPair& pair : objectRefPairs_) {
    if (pair.name == name) return &pair.reference;
  }
  return nullptr;
}

}  // namespace kavrik::app::views
