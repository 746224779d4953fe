// CollectionOps: the sequence helpers of CollectionsUtil, over any std range. CollectionsUtil
// inherits them; call them through it (CollectionsUtil::SequenceEqual, ...).
//
// Each takes the range by reference, or by pointer where the caller holds a collection that may be
// absent: a null pointer is ArgumentNullException("source"), an empty comparison
// ArgumentNullException("comparison"). Only results that are new collections (GetRange,
// ToArrayNoLinq) allocate.
//
// ReadOnlyMap<M> (AsReadOnly): a view of a map that sees its later changes and cannot make any; it
// refers to the map, which must outlive it.
//
// Stateless; any thread (the ranges themselves are not synchronised).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/util/exception.h"

namespace kavrik::core {

template <typename R>
concept ConstRange = std::ranges::input_range<const R>;

template <typename M>
class ReadOnlyMap {
 public:
  explicit ReadOnlyMap(const M& map) : map_(&map) {}

  auto begin() const { return std::ranges::cbegin(*map_); }
  auto end() const { return std::ranges::cend(*map_); }
  std::size_t size() const { return static_cast<std::size_t>(std::ranges::distance(*map_)); }
  bool empty() const { return begin() == end(); }

  // The value under `key`, or nullptr.
  template <typename K>
  const auto* TryGetValue(const K& key) const {
    if constexpr (requires { map_->Find(key); }) {
      return map_->Find(key);
    } else {
      const auto it = map_->find(key);
      return it == map_->end() ? nullptr : &it->second;
    }
  }
  template <typename K>
  bool ContainsKey(const K& key) const {
    return TryGetValue(key) != nullptr;
  }
  // KeyNotFoundException "The given key was not present in the dictionary." for a missing key.
  template <typename K>
  const auto& operator[](const K& key) const {
    const auto* value = TryGetValue(key);
    if (value == nullptr) throw KeyNotFoundException("The given key was not present in the dictionary.");
    return *value;
  }

 private:
  const M* map_;
};

class CollectionOps {
 public:
  template <typename R>
  using Value = std::ranges::range_value_t<const R>;

  // Equal lengths and each pair equal in order (by `equal`, else ==).
  template <ConstRange A, ConstRange B, typename Equal = std::ranges::equal_to>
  static bool SequenceEqual(const A& a, const B& b, Equal equal = {}) {
    return std::ranges::equal(a, b, std::move(equal));
  }
  template <typename A, typename B, typename Equal = std::ranges::equal_to>
  static bool SequenceEqual(const A* a, const B* b, Equal equal = {}) {
    return SequenceEqual(Source(a), Source(b), std::move(equal));
  }

  static bool IsEmpty(std::string_view text) { return text.empty(); }
  static bool IsEmpty(const char* text) { return Source(text) == '\0'; }
  template <ConstRange R>
  requires(!std::is_convertible_v<const R&, std::string_view>) static bool IsEmpty(const R& source) {
    return std::ranges::begin(source) == std::ranges::end(source);
  }
  template <typename R>
  static bool IsEmpty(const R* source) {
    return IsEmpty(Source(source));
  }

  template <ConstRange R>
  static std::size_t CountElements(const R& source) {
    return static_cast<std::size_t>(std::ranges::distance(source));
  }
  template <typename R>
  static std::size_t CountElements(const R* source) {
    return CountElements(Source(source));
  }

  // Elements [index, index + count); a range reaching past the end is an ArgumentException.
  template <ConstRange R>
  static std::vector<Value<R>> GetRange(const R& source, std::size_t index, std::size_t count) {
    const std::size_t size = CountElements(source);
    if (index > size || count > size - index) {
      throw ArgumentException(
          "Offset and length were out of bounds for the array or count is greater than the number of "
          "elements from index to the end of the source collection.");
    }
    std::vector<Value<R>> range;
    range.reserve(count);
    auto it = std::ranges::next(std::ranges::begin(source),
                                static_cast<std::ranges::range_difference_t<const R>>(index));
    for (std::size_t i = 0; i < count; ++i, ++it) range.push_back(*it);
    return range;
  }
  template <typename R>
  static std::vector<Value<R>> GetRange(const R* source, std::size_t index, std::size_t count) {
    return GetRange(Source(source), index, count);
  }

  // The elements in enumeration order.
  template <ConstRange R>
  static std::vector<Value<R>> ToArrayNoLinq(const R& source) {
    std::vector<Value<R>> array;
    if constexpr (std::ranges::sized_range<const R>) array.reserve(std::ranges::size(source));
    std::ranges::copy(source, std::back_inserter(array));
    return array;
  }
  template <typename R>
  static std::vector<Value<R>> ToArrayNoLinq(const R* source) {
    return ToArrayNoLinq(Source(source));
  }

  // The first element that no later one compares strictly below (comparison < 0); nullopt when
  // empty.
  template <ConstRange R>
  static std::optional<Value<R>> MinNoLinq(
      const R& source, const std::function<int(const Value<R>&, const Value<R>&)>& comparison) {
    if (!comparison) throw ArgumentNullException("comparison");
    std::optional<Value<R>> min;
    for (const auto& element : source) {
      if (!min || comparison(element, *min) < 0) min.emplace(element);
    }
    return min;
  }
  template <typename R>
  static std::optional<Value<R>> MinNoLinq(
      const R* source, const std::function<int(const Value<R>&, const Value<R>&)>& comparison) {
    return MinNoLinq(Source(source), comparison);
  }

  // One value as a sequence of one element.
  template <typename T>
  static std::array<std::decay_t<T>, 1> Yield(T&& value) {
    return {std::forward<T>(value)};
  }

  template <typename M>
  static ReadOnlyMap<M> AsReadOnly(const M& map) {
    return ReadOnlyMap<M>(map);
  }
  template <typename M>
  static ReadOnlyMap<M> AsReadOnly(const M* map) {
    return ReadOnlyMap<M>(Source(map));
  }
  template <typename M>
  static void AsReadOnly(const M&& map) = delete;  // the view would outlive its map

 protected:
  template <typename T>
  static const T& Source(const T* source) {
    if (source == nullptr) throw ArgumentNullException("source");
    return *source;
  }
};

}  // namespace kavrik::core
