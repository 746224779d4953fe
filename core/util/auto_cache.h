// AutoCache<K, V>: a map filled lazily by a load function, up to a capacity.
//
// GetOrCache returns a cached entry as it is; on a miss it runs the load function and stores the
// result while fewer than Capacity entries have been stored; beyond that it loads on every miss
// and stores nothing. A load failure propagates to the caller and stores nothing.
//
// Thread-safe: one lock per cache, held while the load function runs.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace kavrik::core {

template <typename K, typename V>
class AutoCache {
 public:
  AutoCache(std::function<V(const K&)> load, std::size_t capacity)
      : load_(std::move(load)), capacity_(capacity) {}

  V GetOrCache(const K& key) {
    std::lock_guard lock(lock_);
    if (const auto it = map_.find(key); it != map_.end()) return it->second;
    V value = load_(key);
    if (count_ < capacity_) {
      map_.emplace(key, value);
      ++count_;
    }
    return value;
  }
  V operator[](const K& key) { return GetOrCache(key); }

  std::size_t Capacity() const { return capacity_; }
  std::vector<K> Keys() const {
    std::lock_guard lock(lock_);
    std::vector<K> keys;
    for (const auto& entry : map_) keys.push_back(entry.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::lock_guard lock(lock_);
    std::vector<V> values;
    for (const auto& entry : map_) values.push_back(entry.second);
    return values;
  }
  void Flush() {
    std::lock_guard lock(lock_);
    map_.clear();
    count_ = 0;
  }

 private:
  std::function<V(const K&)> load_;
  std::size_t capacity_;
  std::size_t count_ = 0;
  std::map<K, V> map_;
  mutable std::mutex lock_;
};

}  // namespace kavrik::core
