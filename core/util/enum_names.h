// Enumeration names: the one way an enumeration gives its members' names.
//
// An enumeration that is printed or read by name declares, next to itself, a table and two
// functions found by argument-dependent lookup:
//
//   inline constexpr auto kLogLevelNames = MakeEnumTable<LogLevel>({{LogLevel::Trace, "Trace"}, ...});
//   constexpr const auto& EnumNamesOf(LogLevel) { return kLogLevelNames; }
//   inline std::string_view ToString(LogLevel value) { return kLogLevelNames.Name(value); }
//
// Formatting (core/text) prints a declared member by its name and any other value as its
// number, as the platform did. EnumUtils lists flag members from the same table.
//
// Tables are constant data; every function here is safe from any thread.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kavrik::core {

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

template <typename E, std::size_t N>
class EnumTable {
 public:
  constexpr explicit EnumTable(const std::array<EnumEntry<E>, N>& entries) : entries_(entries) {}

  // The declared name, or empty for a value that is not declared.
  constexpr std::string_view Name(E value) const {
    for (const auto& entry : entries_) {
      if (entry.value == value) return entry.name;
    }
    return {};
  }

  // A declared name (exact, or in any letter case) or the decimal value; nullopt otherwise.
  std::optional<E> Parse(std::string_view text, bool ignoreCase = false) const {
    for (const auto& entry : entries_) {
      if (ignoreCase ? EqualsIgnoreCase(entry.name, text) : entry.name == text) return entry.value;
    }
    return std::nullopt;
  }

  constexpr std::span<const EnumEntry<E>> Entries() const { return entries_; }

  static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      return lower(x) == lower(y);
    });
  }

 private:
  std::array<EnumEntry<E>, N> entries_;
};

template <typename E, std::size_t N>
constexpr EnumTable<E, N> MakeEnumTable(const EnumEntry<E> (&entries)[N]) {
  std::array<EnumEntry<E>, N> copy{};
  for (std::size_t i = 0; i < N; ++i) copy[i] = entries[i];
  return EnumTable<E, N>(copy);
}

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  { EnumNamesOf(value).Name(value) } -> std::convertible_to<std::string_view>;
};

// The member's name, or its decimal value when it has none.
template <typename E>
requires std::is_enum_v<E> std::string EnumName(E value) {
  if constexpr (NamedEnum<E>) {
    const std::string_view name = EnumNamesOf(value).Name(value);
    if (!name.empty()) return std::string(name);
  }
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Reads a member by name (optionally in any letter case) or by decimal value.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false) {
  if (auto named = EnumNamesOf(E{}).Parse(text, ignoreCase)) return named;
  using U = std::underlying_type_t<E>;
  if (text.empty()) return std::nullopt;
  long long number = 0;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9' || number > 1'000'000'000'000LL) return std::nullopt;
    number = number * 10 + (text[i] - '0');
  }
  if (text[0] == '-') number = -number;
  if (number < static_cast<long long>(std::numeric_limits<U>::min()) ||
      number > static_cast<long long>(std::numeric_limits<U>::max())) {
    return std::nullopt;
  }
  return static_cast<E>(static_cast<U>(number));
}

// Flag listing over the declared members.
class EnumUtils {
 public:
  // Every declared member that is zero or a single bit, ascending by unsigned value, each once;
  // `value` only names the enumeration.
  template <NamedEnum E>
  static std::vector<E> GetFlagsIndividual(E /*value*/) {
    std::vector<E> result;
    for (E candidate : Sorted<E>()) {
      if (IsZeroOrSingleBit(candidate)) result.push_back(candidate);
    }
    return result;
  }

  // Candidates are every declared member (includeUnions) or the zero and single-bit ones;
  // yields each candidate whose bits are all set in `value`, a zero candidate only with
  // includeZero.
  template <NamedEnum E>
  static std::vector<E> GetFlags(E value, bool includeZero, bool includeUnions) {
    const auto bits = static_cast<Bits<E>>(value);
    std::vector<E> result;
    for (E candidate : Sorted<E>()) {
      const auto c = static_cast<Bits<E>>(candidate);
      if (!includeUnions && !IsZeroOrSingleBit(candidate)) continue;
      if (c == 0 ? includeZero : (bits & c) == c) result.push_back(candidate);
    }
    return result;
  }

 private:
  template <typename E>
  using Bits = std::make_unsigned_t<std::underlying_type_t<E>>;

  template <typename E>
  static bool IsZeroOrSingleBit(E value) {
    const auto c = static_cast<Bits<E>>(value);
    return (c & (c - 1)) == 0;
  }

  template <typename E>
  static std::vector<E> Sorted() {
    std::vector<E> values;
    for (const auto& entry : EnumNamesOf(E{}).Entries()) {
      if (std::find(values.begin(), values.end(), entry.value) == values.end()) values.push_back(entry.value);
    }
    std::sort(values.begin(), values.end(),
              [](E a, E b) { return static_cast<Bits<E>>(a) < static_cast<Bits<E>>(b); });
    return values;
  }
};

}  // namespace kavrik::core
