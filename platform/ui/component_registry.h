// ComponentRegistry<T>: the live (enabled, on an active object) components of one kind, in the
// order they became live, so that cameras, canvases, sprite renderers and colliders can be found
// without walking the scene. A component adds itself in OnEnable and removes itself in OnDisable;
// the engine runs OnDisable before it destroys a component, so every pointer held here is alive.
// Each entry carries a sequence number that only grows: the tie-break of equal drawing order.
//
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kavrik::platform {

template <typename T>
class ComponentRegistry {
 public:
  struct Entry {
    T* component;
    std::uint64_t sequence;
  };

  void Add(T* component) {
    if (Contains(component)) return;
    entries_.push_back({component, nextSequence_++});
  }

  void Remove(T* component) {
    std::erase_if(entries_, [component](const Entry& e) { return e.component == component; });
  }

  bool Contains(const T* component) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [component](const Entry& e) { return e.component == component; });
  }

  // Oldest first. Copy it before calling code that may enable or disable components.
  const std::vector<Entry>& Entries() const { return entries_; }
  T* First() const { return entries_.empty() ? nullptr : entries_.front().component; }

 private:
  std::vector<Entry> entries_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace kavrik::platform
