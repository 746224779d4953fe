// Option<T>: a value that may be absent.
//
// Some(v) holds v (also a null pointer); None holds T{}; Create(v) is None for a null-like v.
// Equality compares the held values only — the set flag takes no part — so None<int> equals
// Some(0) and an empty option of a pointer type equals Some(nullptr); hashing follows the same
// rule. It iterates as zero or one element. Text: "Some(<value>)" or "None".
//
// A plain value type; as thread-safe as T.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

#include "core/text/format.h"

namespace kavrik::core {

template <typename T>
class Option {
 public:
  using value_type = T;

  Option() = default;
  Option(bool isSet, T value) : isSet_(isSet), value_(std::move(value)) {}

  static Option Some(T value) { return Option(true, std::move(value)); }
  static Option None() { return Option(); }
  static Option Create(T value) {
    if (IsNull(value)) return None();
    return Some(std::move(value));
  }

  bool IsSet() const { return isSet_; }
  bool IsEmpty() const { return !isSet_; }
  // The stored value, also when not set (then T{}).
  const T& Value() const { return value_; }

  T ValueOrDefault() const { return isSet_ ? value_ : T{}; }
  T ValueOrElse(T fallback) const { return isSet_ ? value_ : std::move(fallback); }

  template <typename F, typename U = std::decay_t<std::invoke_result_t<F&, const T&>>>
  Option<U> Map(F mapper) const {
    return isSet_ ? Option<U>::Some(mapper(value_)) : Option<U>::None();
  }
  template <typename F, typename R = std::decay_t<std::invoke_result_t<F&, const T&>>>
  R FlatMap(F mapper) const {
    return isSet_ ? mapper(value_) : R::None();
  }
  // The entry for the held value in `map` (which may be null).
  template <typename Map,
            typename V = std::decay_t<decltype(std::declval<const Map&>().find(std::declval<T>())->second)>>
  Option<V> FlatLookup(const Map* map) const {
    if (!isSet_ || map == nullptr) return Option<V>::None();
    const auto it = map->find(value_);
    return it == map->end() ? Option<V>::None() : Option<V>::Some(it->second);
  }
  template <typename P>
  Option Filter(P predicate) const {
    return isSet_ && predicate(value_) ? *this : None();
  }
  template <typename P>
  bool Exists(P predicate) const {
    return isSet_ && predicate(value_);
  }
  template <typename P>
  requires std::is_invocable_r_v<bool, P&, const T&>
  bool Contains(P predicate) const { return isSet_ && predicate(value_); }
  bool Contains(const T& expected) const { return isSet_ && value_ == expected; }

  const T* begin() const { return isSet_ ? &value_ : &value_ + 1; }
  const T* end() const { return &value_ + 1; }

  std::string ToString() const { return isSet_ ? Format("Some({0})", value_) : std::string("None"); }

  friend bool operator==(const Option& a, const Option& b) { return a.value_ == b.value_; }

  struct ValueEqualityComparer {
    bool operator()(const Option& a, const Option& b) const { return a == b; }
  };
  static ValueEqualityComparer ValueComparer() { return {}; }

 private:
  bool isSet_ = false;
  T value_{};
};

namespace detail {

// A lazy view of the elements of `range` that hold a set option, each given as `Extract` makes it.
template <typename Range, typename Extract>
class SetOptionsView {
 public:
  using Inner = decltype(std::ranges::begin(std::declval<const Range&>()));

  class Iterator {
   public:
    using value_type = std::decay_t<std::invoke_result_t<Extract, decltype(*std::declval<Inner>())>>;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(Inner it, Inner end) : it_(it), end_(end) { Skip(); }
    value_type operator*() const { return Extract{}(*it_); }
    Iterator& operator++() {
      ++it_;
      Skip();
      return *this;
    }
    Iterator operator++(int) {
      Iterator copy = *this;
      ++*this;
      return copy;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.it_ == b.it_; }

   private:
    void Skip() {
      while (it_ != end_ && !Extract::IsSet(*it_)) ++it_;
    }
    Inner it_{};
    Inner end_{};
  };

  explicit SetOptionsView(const Range& range) : range_(&range) {}
  Iterator begin() const { return Iterator(std::ranges::begin(*range_), std::ranges::end(*range_)); }
  Iterator end() const { return Iterator(std::ranges::end(*range_), std::ranges::end(*range_)); }

 private:
  const Range* range_;
};

struct OptionValue {
  template <typename O>
  static bool IsSet(const O& option) {
    return option.IsSet();
  }
  template <typename O>
  auto operator()(const O& option) const {
    return option.Value();
  }
};

struct PairOptionValue {
  template <typename P>
  static bool IsSet(const P& pair) {
    return pair.second.IsSet();
  }
  template <typename P>
  auto operator()(const P& pair) const {
    return std::pair(pair.first, pair.second.Value());
  }
};

}  // namespace detail

// Sequences of options. The lazy views refer to the sequence, which must outlive them.
class OptionExtensions {
 public:
  // The values of the set options, in order.
  template <std::ranges::range R>
  static auto Flatten(const R& options) {
    return detail::SetOptionsView<R, detail::OptionValue>(options);
  }
  // (key, value) for the pairs whose option is set, in order.
  template <std::ranges::range R>
  static auto FlattenValues(const R& pairs) {
    return detail::SetOptionsView<R, detail::PairOptionValue>(pairs);
  }
  // None for an empty sequence, else Create of its first element.
  template <std::ranges::range R>
  static auto FirstOption(const R& sequence) {
    using V = std::ranges::range_value_t<const R>;
    auto it = std::ranges::begin(sequence);
    if (it == std::ranges::end(sequence)) return Option<V>::None();
    return Option<V>::Create(*it);
  }
};

}  // namespace kavrik::core

template <typename T>
struct std::hash<kavrik::core::Option<T>> {
  std::size_t operator()(const kavrik::core::Option<T>& option) const {
    return std::hash<T>{}(option.Value());
  }
};
