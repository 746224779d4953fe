// DataObject: the equality and hashing helpers shared by the kit's data records. Stateless; any
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <type_traits>

namespace kavrik::kit {

class DataObject {
 public:
  // 32-bit left rotation, `count` taken modulo 32; for combining hash codes.
  static constexpr std::uint32_t RotateBits(std::uint32_t value, int count) {
    const unsigned shift = static_cast<unsigned>(count) & 31u;
    return shift == 0 ? value : (value << shift) | (value >> (32u - shift));
  }

  // Equal counts, then pairwise `compare` (plain equality when it is empty) in step.
  template <typename A, typename B,
            typename C = std::function<bool(const typename A::value_type&, const typename B::value_type&)>>
  static bool SequenceEqual(const A& a, const B& b, const C& compare = {}) {
    if (std::size(a) != std::size(b)) return false;
    auto right = std::begin(b);
    for (auto left = std::begin(a); left != std::end(a); ++left, ++right) {
      const bool equal = HasFunction(compare) ? compare(*left, *right) : *left == *right;
      if (!equal) return false;
    }
    return true;
  }

  // Same object, or equal counts and every key of `a` present in `b` with an equal value. An
  // absent map (nullptr) equals only another absent one.
  template <typename M>
  static bool DictionaryEqual(const M* a, const M* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr || a->size() != b->size()) return false;
    for (const auto& [key, value] : *a) {
      const auto it = b->find(key);
      if (it == b->end() || !(it->second == value)) return false;
    }
    return true;
  }

 private:
  template <typename C>
  struct IsStdFunction : std::false_type {};
  template <typename S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  template <typename C>
  static bool HasFunction(const C& compare) {
    if constexpr (std::is_pointer_v<C> || IsStdFunction<C>::value) {
      return compare != nullptr;
    } else {
      return true;
    }
  }
};

}  // namespace kavrik::kit
