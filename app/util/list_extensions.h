// ListExtensions: order-free comparison, moves, replacement and seat swaps on vectors.
//
// Replace and Swap state preconditions (a match must exist; both table positions must be
// present) and throw std::invalid_argument when they do not hold. Element types: AreEquals and
// Move need ==; Swap takes pointer-like elements of objects placed at a table (TablePosition() and
// SetTablePosition(int)). Not thread-safe, like the vector.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace kavrik::app {

class ListExtensions {
 public:
  // True when both are given, the counts match and every element of compared is in source.
  template <typename T>
  static bool AreEquals(const std::vector<T>* source, const std::vector<T>* compared) {
    if (source == nullptr || compared == nullptr || source->size() != compared->size()) return false;
    return std::all_of(compared->begin(), compared->end(), [&](const T& item) {
      return std::find(source->begin(), source->end(), item) != source->end();
    });
  }

  // Reinserts the item so that it ends where newIndex pointed before the removal; nothing when
  // the item is absent.
  template <typename T>
  static void Move(std::vector<T>& list, const T& item, std::size_t newIndex) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return;
    Move(list, static_cast<std::size_t>(found - list.begin()), newIndex);
  }

  template <typename T>
  static void Move(std::vector<T>& list, std::size_t oldIndex, std::size_t newIndex) {
    if (oldIndex >= list.size()) return;
    T moved = std::move(list[oldIndex]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(oldIndex));
    if (oldIndex < newIndex) --newIndex;
    newIndex = std::min(newIndex, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(newIndex), std::move(moved));
  }

  template <typename T, typename Selector>
  static void Replace(std::vector<T>& list, Selector oldItemSelector, T newItem) {
    const auto found = std::find_if(list.begin(), list.end(), oldItemSelector);
    if (found == list.end()) throw std::invalid_argument("ListExtensions::Replace: no element matches");
    *found = std::move(newItem);
  }

  // Exchanges the table positions of the first objects at indexA and indexB; the list order stays.
  template <typename P>
  static void Swap(const std::vector<P>& list, int indexA, int indexB) {
    auto at = [&](int position) {
      const auto found = std::find_if(
          list.begin(), list.end(), [&](const P& item) { return item && item->TablePosition() == position; });
      if (found == list.end())
        throw std::invalid_argument("ListExtensions::Swap: no object at that position");
      return *found;
    };
    const P a = at(indexA);
    const P b = at(indexB);
    a->SetTablePosition(indexB);
    b->SetTablePosition(indexA);
  }
};

}  // namespace kavrik::app
