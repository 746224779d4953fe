// WeakReferenceMap<Owner>: finds the owner of a native object from a handle, keyed by the
// handle's hash, without keeping the owner alive. An owner that was dropped without Dispose is
// reclaimed all the same; its entry stays, and a lookup then finds nothing.
//
// Each ad class and the custom content loader keep one process-wide map. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ads/native/native_handle.h"
#include "platform/engine/console.h"

namespace kavrik::ads {

template <typename Owner>
class WeakReferenceMap {
 public:
  // Nothing for a handle without an object. A hash whose owner is still alive keeps it (two live
  // SDK objects should never share a hash code; the clash is logged). An entry whose owner is gone
  // is replaced: the SDK may hand out that hash again, and the new ad must get its callbacks.
  void Add(const NativeHandle& key, const std::shared_ptr<Owner>& owner) {
    if (key == NativeHandle::Zero) return;
    const auto [found, added] = entries_.emplace(key.GetHashCode(), owner);
    if (added) return;
    if (found->second.expired()) {
      found->second = owner;
      return;
    }
    platform::Console::Instance().LogError("WeakReferenceMap.Add: a native object with hash code " +
                                           std::to_string(key.GetHashCode()) + " is already registered.");
  }

  // The live owner, or nullptr when the key is absent or its owner is gone (the entry stays).
  std::shared_ptr<Owner> Get(const NativeHandle& key) const {
    const auto found = entries_.find(key.GetHashCode());
    return found == entries_.end() ? nullptr : found->second.lock();
  }

  void Remove(const NativeHandle& key) { entries_.erase(key.GetHashCode()); }
  // Presence, alive or not.
  bool ContainsKey(const NativeHandle& key) const { return entries_.contains(key.GetHashCode()); }

 private:
  std::unordered_map<std::int32_t, std::weak_ptr<Owner>> entries_;
};

}  // namespace kavrik::ads
