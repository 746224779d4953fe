// KeyValueList<K, V>: an ordered list of key/value pairs; Add appends, and a key may occur any
// number of times. Everything else is std::vector's.
//
// A value type; not synchronised.
#pragma once

#include <utility>
#include <vector>

namespace kavrik::core {

template <typename K, typename V>
class KeyValueList : public std::vector<std::pair<K, V>> {
 public:
  using std::vector<std::pair<K, V>>::vector;

  void Add(K key, V value) { this->emplace_back(std::move(key), std::move(value)); }
};

}  // namespace kavrik::core
