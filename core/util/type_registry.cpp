/*
 * Stores type-erased functions in one map, keyed by type name and member name, under one mutex.
 */
#include "core/util/type_registry.h"

namespace kavrik::core {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Put(EntryKey key, std::any value) {
  std::lock_guard lock(mutex_);
  entries_[std::move(key)] = std::move(value);
}

// Returns a copy, so the caller can run the function after the lock is released, even if the entry
// is replaced or removed meanwhile.
std::any TypeRegistry::Find(std::string_view typeName, std::string_view member) const {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(Key(std::string(typeName), std::string(member)));
  return it == entries_.end() ? std::any() : it->second;
}

void TypeRegistry::Unregister(std::string_view typeName) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->first.first == typeName ? entries_.erase(it) : std::next(it);
  }
}

bool TypeRegistry::TryResolveType(std::string_view typeName) const {
  std::lock_guard lock(mutex_);
  // An empty member name sorts first, so this lands on the type's first entry, be it a factory or
  // a member.
  const auto it = entries_.lower_bound(Key(std::string(typeName), {}));
  return it != entries_.end() && it->first.first == typeName;
}

}  // namespace kavrik::core
