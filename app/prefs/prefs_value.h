// The values the game's preferences file holds: bool, 32-bit int, 64-bit long, 32-bit float,
// string, and records of the game's serializable model classes.
//
// A model class T declares its stored form itself:
//   struct CheckOrFoldRuleModel {
//     static constexpr std::string_view kPrefsClassName = "Kavrik.Core.RuleCheckers.CheckOrFoldRuleModel";
//     static constexpr auto PrefsFields() {
//       return std::tuple{PrefsField{"LastRoundId", &CheckOrFoldRuleModel::LastRoundId},
//                         PrefsField{"ShowCount", &CheckOrFoldRuleModel::ShowCount}};
//     }
//     std::string LastRoundId;
//     std::int32_t ShowCount = 0;
//   };
// Each field is a PrefsScalar type; the class name and field names are what the file stores, so
// they must stay stable. A record is stored as its class name with its fields by name.
//
// Plain values; any thread.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace kavrik::app::prefs {

using PrefsScalar = std::variant<bool, std::int32_t, std::int64_t, float, std::string>;

struct PrefsRecord {
  std::string className;
  std::vector<std::pair<std::string, PrefsScalar>> fields;

  // The field named `name`, or nullptr.
  const PrefsScalar* Field(std::string_view name) const;
  bool operator==(const PrefsRecord&) const = default;
};

using PrefsValue = std::variant<bool, std::int32_t, std::int64_t, float, std::string, PrefsRecord>;

// The stored type's name, for log lines: "Boolean", "Int32", "Int64", "Single", "String", or the
// record's class name. Never the value itself.
std::string TypeNameOf(const PrefsValue& value);
std::string_view ScalarTypeName(std::size_t scalarIndex);

template <typename T, typename M>
struct PrefsField {
  std::string_view name;
  M T::*member;
};
template <typename T, typename M>
PrefsField(std::string_view, M T::*) -> PrefsField<T, M>;

template <typename T>
concept PrefsScalarType = std::same_as<T, bool> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, float> || std::same_as<T, std::string>;

template <typename T>
concept PrefsModel = requires {
  { T::kPrefsClassName } -> std::convertible_to<std::string_view>;
  T::PrefsFields();
};

template <PrefsModel T>
PrefsRecord ToRecord(const T& model) {
  PrefsRecord record{std::string(T::kPrefsClassName), {}};
  std::apply(
      [&](const auto&... field) {
        (record.fields.emplace_back(std::string(field.name), model.*field.member), ...);
      },
      T::PrefsFields());
  return record;
}

// The model of a record of T's class that has every field of T with T's type; none otherwise.
template <PrefsModel T>
std::optional<T> FromRecord(const PrefsRecord& record) {
  if (record.className != T::kPrefsClassName) return std::nullopt;
  T model{};
  const bool complete = std::apply(
      [&](const auto&... field) {
        return ([&] {
          using Member = std::remove_cvref_t<decltype(model.*field.member)>;
          const PrefsScalar* stored = record.Field(field.name);
          if (stored == nullptr || !std::holds_alternative<Member>(*stored)) return false;
          model.*field.member = std::get<Member>(*stored);
          return true;
        }() && ...);
      },
      T::PrefsFields());
  if (!complete) return std::nullopt;
  return model;
}

}  // namespace kavrik::app::prefs
