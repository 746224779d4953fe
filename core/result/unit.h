// Unit: the value of "no value". Every Unit equals every other; it orders equal to itself.
// CompareTo with an untyped value is 1 for an absent one, 0 for a Unit, and throws
// ArgumentException("Argument other must be a Unit", "other") for anything else.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

#include "core/util/any_value.h"
#include "core/util/exception.h"

namespace kavrik::core {

struct Unit {
  friend constexpr bool operator==(Unit, Unit) { return true; }
  friend constexpr std::strong_ordering operator<=>(Unit, Unit) { return std::strong_ordering::equal; }

  constexpr int CompareTo(Unit) const { return 0; }
  int CompareTo(const AnyValue& other) const {
    if (!other.HasValue()) return 1;
    if (other.As<Unit>() != nullptr) return 0;
    throw ArgumentException("Argument other must be a Unit", "other");
  }
  std::string ToString() const { return "()"; }
};

}  // namespace kavrik::core

template <>
struct std::hash<kavrik::core::Unit> {
  std::size_t operator()(kavrik::core::Unit) const { return 0; }
};
