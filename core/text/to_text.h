// Invariant text of any value: the one conversion behind formatting, log arguments and debug
// printing.
//
// AppendText(out, value) writes, in this order of preference:
// - the ADL hook AppendInvariantText(out, value) when the type declares one;
// - bool as "True"/"False", char as itself, text as itself;
// - numbers in the default invariant form (core/text/number_format.h);
// - an enumeration member by name (core/util/enum_names.h), an undeclared value as its number;
// - a DateTime or any system_clock time point as "MM/dd/yyyy HH:mm:ss" UTC, a duration as
//   "[-][d.]hh:mm:ss[.fffffff]";
// - an exception (std::exception_ptr or a std::exception) as its full text;
// - what an optional or pointer holds (nothing when empty);
// - the value's ToString() member, or an ADL ToString(value);
// - a map as "[ { k=v }, { k=v } ]" ("[  ]" when empty), any other range as "[ { a } { b } ]";
// - anything fmt can format.
// Null-like values (nullptr, empty pointers and optionals, a null exception_ptr, a null char
// pointer, or what the ADL hook IsNullValue(value) says) are written as nothing by AppendText
// and as "(null)" by AppendPrinted, which is the form log arguments and collection elements use.
//
// Header-only templates; pure, any thread.
#pragma once

#include <fmt/format.h>

#include <chrono>
#include <concepts>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text/date_time.h"
#include "core/text/number_format.h"
#include "core/util/enum_names.h"
#include "core/util/exception.h"
#include "core/util/type_name.h"

namespace kavrik::core {

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsSmartPointer : std::false_type {};
template <typename T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T, typename D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

template <typename T>
struct IsTimePoint : std::false_type {};
template <typename D>
struct IsTimePoint<std::chrono::time_point<std::chrono::system_clock, D>> : std::true_type {};

template <typename T>
struct IsDuration : std::false_type {};
template <typename R, typename P>
struct IsDuration<std::chrono::duration<R, P>> : std::true_type {};

template <typename T>
struct IsFunction : std::false_type {};
template <typename S>
struct IsFunction<std::function<S>> : std::true_type {};

template <typename T>
concept TextLike = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t>;

template <typename T>
concept PairLike = requires(const T& p) {
  p.first;
  p.second;
};

template <typename T>
concept MapLike = std::ranges::range<const T> && PairLike<std::ranges::range_value_t<const T>>;

template <typename T>
concept HasTextHook = requires(std::string& out, const T& v) {
  AppendInvariantText(out, v);
};

template <typename T>
concept HasNullHook = requires(const T& v) {
  { IsNullValue(v) } -> std::convertible_to<bool>;
};

template <typename T>
concept HasToStringMember = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string_view>;
};

template <typename T>
concept HasToStringFunction = requires(const T& v) {
  { ToString(v) } -> std::convertible_to<std::string_view>;
};

}  // namespace detail

namespace detail {

template <typename T>
constexpr bool HasInvariantTextImpl();

}  // namespace detail

// True when AppendText accepts T.
template <typename T>
concept HasInvariantText = detail::HasInvariantTextImpl<T>();

template <typename T>
bool IsNull(const T& value) {
  if constexpr (detail::HasNullHook<T>) {
    return IsNullValue(value);
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return true;
  } else if constexpr (std::is_pointer_v<T> || detail::IsSmartPointer<T>::value ||
                       detail::IsOptional<T>::value || detail::IsFunction<T>::value ||
                       std::is_same_v<T, std::exception_ptr>) {
    return !value;
  } else {
    return false;
  }
}

template <typename T>
void AppendText(std::string& out, const T& value);

// AppendText, but a null-like value (top level or inside a collection) reads "(null)".
template <typename T>
void AppendPrinted(std::string& out, const T& value) {
  if (IsNull(value)) {
    out += "(null)";
    return;
  }
  AppendText(out, value);
}

namespace detail {

template <typename Map>
void AppendMap(std::string& out, const Map& map) {
  out += "[ ";
  bool first = true;
  for (const auto& entry : map) {
    if (!first) out += ", ";
    first = false;
    out += "{ ";
    AppendText(out, entry.first);
    out += '=';
    AppendPrinted(out, entry.second);
    out += " }";
  }
  out += " ]";
}

template <typename Range>
void AppendSequence(std::string& out, const Range& range) {
  out += "[ ";
  for (const auto& element : range) {
    out += "{ ";
    AppendPrinted(out, element);
    out += " } ";
  }
  out += ']';
}

template <typename E>
void AppendEnum(std::string& out, E value) {
  if constexpr (!NamedEnum<E> && HasToStringFunction<E>) {
    const std::string_view name = ToString(value);
    if (!name.empty()) {
      out += name;
      return;
    }
    out += std::to_string(static_cast<std::underlying_type_t<E>>(value));
  } else {
    out += EnumName(value);
  }
}

template <typename T>
void AppendArithmetic(std::string& out, T value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    out += value;
  } else if constexpr (std::is_floating_point_v<T>) {
    if constexpr (std::is_same_v<T, float>)
      AppendFloat(out, value);
    else
      AppendDouble(out, static_cast<double>(value));
  } else if constexpr (std::is_signed_v<T>) {
    const fmt::format_int digits(static_cast<long long>(value));
    out.append(digits.data(), digits.size());
  } else {
    const fmt::format_int digits(static_cast<unsigned long long>(value));
    out.append(digits.data(), digits.size());
  }
}

}  // namespace detail

template <typename T>
void AppendText(std::string& out, const T& value) {
  if constexpr (detail::HasTextHook<T>) {
    AppendInvariantText(out, value);
  } else if constexpr (std::is_arithmetic_v<T>) {
    detail::AppendArithmetic(out, value);
  } else if constexpr (detail::TextLike<T>) {
    if constexpr (std::is_pointer_v<T>) {  // an array is never null: it reads as text below
      if (value != nullptr) out += value;
    } else {
      out += std::string_view(value);
    }
  } else if constexpr (std::is_enum_v<T>) {
    detail::AppendEnum(out, value);
  } else if constexpr (detail::IsTimePoint<T>::value) {
    AppendDateTime(out, LocalDateTime{std::chrono::floor<Ticks>(value), std::chrono::minutes{0}}, true, "G");
  } else if constexpr (std::is_same_v<T, LocalDateTime>) {
    AppendDateTime(out, value, false, "G");
  } else if constexpr (detail::IsDuration<T>::value) {
    AppendTimeSpan(out, std::chrono::duration_cast<TimeSpan>(value));
  } else if constexpr (std::is_same_v<T, std::exception_ptr>) {
    out += ExceptionToString(value);
  } else if constexpr (std::is_base_of_v<std::exception, T>) {
    out += ExceptionToString(static_cast<const std::exception&>(value));
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
  } else if constexpr (detail::IsOptional<T>::value || detail::IsSmartPointer<T>::value ||
                       std::is_pointer_v<T>) {
    if (value) AppendText(out, *value);
  } else if constexpr (detail::HasToStringMember<T>) {
    out += value.ToString();
  } else if constexpr (detail::HasToStringFunction<T>) {
    out += ToString(value);
  } else if constexpr (detail::MapLike<T>) {
    detail::AppendMap(out, value);
  } else if constexpr (std::ranges::range<const T>) {
    detail::AppendSequence(out, value);
  } else if constexpr (fmt::is_formattable<T>::value) {
    fmt::format_to(std::back_inserter(out), "{}", value);
  } else {
    static_assert(sizeof(T) == 0,
                  "no invariant text for this type: give it ToString() or AppendInvariantText");
  }
}

template <typename T>
std::string ToText(const T& value) {
  std::string out;
  AppendText(out, value);
  return out;
}

// ToText for a type that has invariant text, else the type's name.
template <typename T>
std::string ToTextOrTypeName(const T& value) {
  if constexpr (HasInvariantText<T>) {
    return ToText(value);
  } else {
    return std::string(TypeName<T>());
  }
}

namespace detail {

template <typename T>
constexpr bool HasInvariantTextImpl() {
  if constexpr (HasTextHook<T> || std::is_arithmetic_v<T> || TextLike<T> || std::is_enum_v<T> ||
                IsTimePoint<T>::value || std::is_same_v<T, LocalDateTime> || IsDuration<T>::value ||
                std::is_same_v<T, std::exception_ptr> || std::is_base_of_v<std::exception, T> ||
                std::is_same_v<T, std::nullptr_t> || HasToStringMember<T> || HasToStringFunction<T>) {
    return true;
  } else if constexpr (IsOptional<T>::value) {
    return HasInvariantTextImpl<typename T::value_type>();
  } else if constexpr (IsSmartPointer<T>::value) {
    return HasInvariantTextImpl<std::remove_cv_t<typename T::element_type>>();
  } else if constexpr (std::is_pointer_v<T>) {
    return !std::is_void_v<std::remove_cv_t<std::remove_pointer_t<T>>> &&
           HasInvariantTextImpl<std::remove_cv_t<std::remove_pointer_t<T>>>();
  } else if constexpr (MapLike<T>) {
    using Entry = std::ranges::range_value_t<const T>;
    return HasInvariantTextImpl<std::remove_cv_t<decltype(std::declval<Entry>().first)>>() &&
           HasInvariantTextImpl<std::remove_cv_t<decltype(std::declval<Entry>().second)>>();
  } else if constexpr (std::ranges::range<const T>) {
    return HasInvariantTextImpl<std::ranges::range_value_t<const T>>();
  } else {
    return fmt::is_formattable<T>::value;
  }
}

}  // namespace detail

}  // namespace kavrik::core
