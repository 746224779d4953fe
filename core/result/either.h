// Either<L, R>: one of two values, chosen at construction.
//
// Equal when both hold the same side and equal values; hashing uses the held value. Text:
// "Either(Left(<value>))" or "Either(Right(<value>))". Match calls one of two functions (or
// actions) with the held value.
//
// A value type; as thread-safe as L and R.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/text/format.h"

namespace kavrik::core {

template <typename L, typename R>
class Either {
 public:
  static Either Left(L value) { return Either(std::move(value), R{}, true); }
  static Either Right(R value) { return Either(L{}, std::move(value), false); }

  // Implicit conversions from either side's type (none when both sides have one type).
  template <typename U>
  requires(!std::is_same_v<L, R> && !std::is_same_v<std::decay_t<U>, Either> && std::is_convertible_v<U, L>)
      Either(U&& value)  // NOLINT: converts like the platform's implicit conversions
      : Either(L(std::forward<U>(value)), R{}, true) {}
  template <typename U>
  requires(!std::is_same_v<L, R> && !std::is_same_v<std::decay_t<U>, Either> &&
           !std::is_convertible_v<U, L> && std::is_convertible_v<U, R>) Either(U&& value)  // NOLINT
      : Either(L{}, R(std::forward<U>(value)), false) {}

  bool IsLeft() const { return isLeft_; }

  template <typename FL, typename FR>
  auto Match(FL left, FR right) const {
    if (isLeft_) return left(left_);
    return right(right_);
  }

  std::string ToString() const {
    return Match([](const L& v) { return Format("Either(Left({0}))", v); },
                 [](const R& v) { return Format("Either(Right({0}))", v); });
  }

  friend bool operator==(const Either& a, const Either& b) {
    if (a.isLeft_ != b.isLeft_) return false;
    return a.isLeft_ ? a.left_ == b.left_ : a.right_ == b.right_;
  }

  std::size_t Hash() const { return isLeft_ ? std::hash<L>{}(left_) : std::hash<R>{}(right_); }

 private:
  Either(L left, R right, bool isLeft) : left_(std::move(left)), right_(std::move(right)), isLeft_(isLeft) {}

  L left_;
  R right_;
  bool isLeft_;
};

}  // namespace kavrik::core

template <typename L, typename R>
struct std::hash<kavrik::core::Either<L, R>> {
  std::size_t operator()(const kavrik::core::Either<L, R>& either) const { return either.Hash(); }
};
