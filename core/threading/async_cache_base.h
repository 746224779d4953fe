// AsyncCacheBase<TKey, TValue>: a size-bounded, least-recently-used cache whose misses are filled
// by an asynchronous Fetch that a subclass supplies, with IsNewer(original, other) deciding whether
// a value replaces the one held.
//
// - Get(key): a hit completes at once and makes the key most recently used; a miss fetches and
//   stores what the fetch found (an older fetched value does not replace a newer held one) and
//   gives the value then held. A failed or cancelled fetch fails or cancels the returned task.
//   Get(keys) does the same for a set, fetching only the missing keys; keys nobody found are absent.
// - GetDirect never fetches. Update stores by the update rule: a held key is touched and replaced
//   only when IsNewer accepts; a new key evicts the least recently used one when the cache is full.
//   Update(map) first evicts enough to make room (everything when the map alone exceeds the
//   capacity, which then leaves the cache above it until later single updates evict) and gives the
//   keys it added or replaced.
// - Concurrent misses of one key are not merged; entries leave only by eviction.
//
// Thread-safe: one lock guards the entries. Fetch runs outside it, IsNewer inside it (keep it a
// pure comparison). Own the cache by std::shared_ptr if it may be released while a fetch runs: a
// fetch that ends after that is then not stored; otherwise the cache must outlive its fetches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/result/option.h"
#include "core/threading/v_task_extensions.h"
#include "platform/tasks/task.h"

namespace kavrik::core::threading {

template <typename TKey, typename TValue, typename Hash = std::hash<TKey>>
class AsyncCacheBase : public std::enable_shared_from_this<AsyncCacheBase<TKey, TValue, Hash>> {
 public:
  using KeySet = std::unordered_set<TKey, Hash>;
  using ValueMap = std::unordered_map<TKey, TValue, Hash>;

  static constexpr std::int32_t DefaultMax = 1024;

  AsyncCacheBase() : AsyncCacheBase(DefaultMax) {}
  explicit AsyncCacheBase(std::int32_t max) : max_(max) {}
  virtual ~AsyncCacheBase() = default;

  virtual std::int32_t Count() const {
    std::lock_guard lock(lockObject_);
    return static_cast<std::int32_t>(cache_.size());
  }

  virtual platform::Task<Option<TValue>> Get(const TKey& key) {
    if (auto hit = GetDirect(key); hit.IsSet()) return platform::Task<Option<TValue>>::FromResult(hit);
    return VTaskExtensions::CallbackOrForwardErrors(
        Fetch(key), [guard = Guard(), key](const platform::Task<Option<TValue>>& fetched) {
          const Option<TValue>& found = fetched.Result();
          AsyncCacheBase* self = guard.Lock();
          if (found.IsEmpty() || self == nullptr) return found;
          std::lock_guard lock(self->lockObject_);
          self->UpdateOne(key, found.Value());
          return Option<TValue>::Some(self->cache_.at(key).Value);
        });
  }

  virtual platform::Task<ValueMap> Get(const KeySet& keys) {
    ValueMap found = GetDirect(keys);
    if (found.size() == keys.size()) return platform::Task<ValueMap>::FromResult(std::move(found));
    KeySet missing;
    for (const TKey& key : keys) {
      if (!found.contains(key)) missing.insert(key);
    }
    return VTaskExtensions::CallbackOrForwardErrors(
        Fetch(missing),
        [guard = Guard(), found = std::move(found), missing](const platform::Task<ValueMap>& fetched) {
          ValueMap result = found;
          AsyncCacheBase* self = guard.Lock();
          if (self == nullptr) return result;
          std::lock_guard lock(self->lockObject_);
          self->UpdateMany(fetched.Result());
          for (const TKey& key : missing) {
            if (const auto it = self->cache_.find(key); it != self->cache_.end())
              result.emplace(key, it->second.Value);
          }
          return result;
        });
  }

  virtual Option<TValue> GetDirect(const TKey& key) {
    std::lock_guard lock(lockObject_);
    const auto it = cache_.find(key);
    if (it == cache_.end()) return Option<TValue>::None();
    Touch(it->second);
    return Option<TValue>::Some(it->second.Value);
  }

  virtual ValueMap GetDirect(const KeySet& keys) {
    ValueMap found;
    std::lock_guard lock(lockObject_);
    for (const TKey& key : keys) {
      if (const auto it = cache_.find(key); it != cache_.end()) {
        Touch(it->second);
        found.emplace(key, it->second.Value);
      }
    }
    return found;
  }

  virtual bool Update(const TKey& key, const TValue& updated) {
    std::lock_guard lock(lockObject_);
    return UpdateOne(key, updated);
  }

  virtual KeySet Update(const ValueMap& updates) {
    std::lock_guard lock(lockObject_);
    return UpdateMany(updates);
  }

  virtual void Evict(const TKey& key) {
    std::lock_guard lock(lockObject_);
    if (const auto it = cache_.find(key); it != cache_.end()) {
      list_.erase(it->second.ListNode);
      cache_.erase(it);
    }
  }

  virtual void EvictAll() {
    std::lock_guard lock(lockObject_);
    cache_.clear();
    list_.clear();
  }

 protected:
  virtual platform::Task<Option<TValue>> Fetch(const TKey& key) = 0;
  virtual platform::Task<ValueMap> Fetch(const KeySet& keys) = 0;
  // True when `other` should replace `original`. Called under the cache's lock.
  virtual bool IsNewer(const TValue& original, const TValue& other) = 0;

 private:
  struct CacheOptimization {
    typename std::list<TKey>::iterator ListNode;
    TValue Value;
  };

  // How a continuation reaches the cache: weakly when it is shared-owned, directly otherwise.
  class CacheGuard {
   public:
    CacheGuard(std::weak_ptr<AsyncCacheBase> weak, AsyncCacheBase* raw) : weak_(std::move(weak)), raw_(raw) {}
    AsyncCacheBase* Lock() const {
      if (raw_ != nullptr) return raw_;
      held_ = weak_.lock();
      return held_.get();
    }

   private:
    std::weak_ptr<AsyncCacheBase> weak_;
    AsyncCacheBase* raw_;
    mutable std::shared_ptr<AsyncCacheBase> held_;
  };

  CacheGuard Guard() {
    std::weak_ptr<AsyncCacheBase> weak = this->weak_from_this();
    return weak.expired() ? CacheGuard({}, this) : CacheGuard(std::move(weak), nullptr);
  }

  void Touch(CacheOptimization& entry) { list_.splice(list_.begin(), list_, entry.ListNode); }

  void EvictLeastRecentlyUsed() {
    cache_.erase(list_.back());
    list_.pop_back();
  }

  void Add(const TKey& key, const TValue& value) {
    list_.push_front(key);
    cache_.emplace(key, CacheOptimization{list_.begin(), value});
  }

  bool UpdateOne(const TKey& key, const TValue& updated) {
    if (const auto it = cache_.find(key); it != cache_.end()) {
      Touch(it->second);
      if (!IsNewer(it->second.Value, updated)) return false;
      it->second.Value = updated;
      return true;
    }
    if (!cache_.empty() && static_cast<std::int64_t>(cache_.size()) >= max_) EvictLeastRecentlyUsed();
    Add(key, updated);
    return true;
  }

  KeySet UpdateMany(const ValueMap& updates) {
    KeySet changed;
    if (updates.empty()) return changed;
    const auto incoming = static_cast<std::int64_t>(updates.size());
    if (incoming > max_) {
      cache_.clear();
      list_.clear();
    }
    while (!cache_.empty() && static_cast<std::int64_t>(cache_.size()) > max_ - incoming)
      EvictLeastRecentlyUsed();
    for (const auto& [key, value] : updates) {
      if (const auto it = cache_.find(key); it != cache_.end()) {
        Touch(it->second);
        if (!IsNewer(it->second.Value, value)) continue;
        it->second.Value = value;
      } else {
        Add(key, value);
      }
      changed.insert(key);
    }
    return changed;
  }

  std::int32_t max_;
  std::unordered_map<TKey, CacheOptimization, Hash> cache_;
  std::list<TKey> list_;
  mutable std::mutex lockObject_;
};

}  // namespace kavrik::core::threading
