// CollectionsUtil: typed reads of JSON tree maps, and a few collection helpers.
//
// The maps are JsonObject (core/json/json_value.h). Get<Kind>(map, key, default) never throws:
// a missing key, a null value or a value that does not convert (ConvertInvariant) gives the
// default; a JSON integer reads as any number kind in range, a float read as an integer is
// rounded to nearest, ties to even. The ...OrThrow reads throw instead:
//   KeyNotFoundException     "The given dictionary does not have an entry for <k>"
//   InvalidOperationException "The value for <k> in the dictionary was null."
//   InvalidCastException     "The value for <k> is not of type <type>: <value>, actual type: <kind>"
// and a failed conversion throws the conversion's own error. Dictionary and list reads hand out
// pointers into the tree (nullptr when absent or of another kind), or copies where so named.
// The sequence helpers (SequenceEqual, IsEmpty, CountElements, GetRange, ToArrayNoLinq, MinNoLinq,
// Yield, AsReadOnly) work on any range and come from CollectionOps (core/util/collection_ops.h).
//
// Stateless; any thread (the maps themselves are not synchronised).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json/json_value.h"
#include "core/result/preconditions.h"
#include "core/text/convert_invariant.h"
#include "core/util/collection_ops.h"
#include "core/util/exception.h"

namespace kavrik::core {

class CollectionsUtil : public CollectionOps {
 public:
  using Map = JsonObject;
  using List = JsonValue::List;

  // T: JsonValue or one of its alternatives (bool, std::int64_t, double, std::string, List, Map).
  template <typename T>
  static T GetObject(const Map& map, std::string_view key, T defaultValue) {
    const JsonValue* value = map.Find(key);
    if (value == nullptr) return defaultValue;
    if constexpr (std::is_same_v<T, JsonValue>) {
      return *value;
    } else {
      const T* typed = value->GetIf<T>();
      return typed != nullptr ? *typed : defaultValue;
    }
  }
  template <typename T>
  static T GetOrDefault(const Map& map, std::string_view key, T defaultValue) {
    return GetObject<T>(map, key, std::move(defaultValue));
  }

  static std::string GetString(const Map& map, std::string_view key, std::string defaultValue);
  static int GetInt(const Map& map, std::string_view key, int defaultValue) {
    return Get(map, key, defaultValue);
  }
  static std::int64_t GetLong(const Map& map, std::string_view key, std::int64_t defaultValue) {
    return Get(map, key, defaultValue);
  }
  static float GetFloat(const Map& map, std::string_view key, float defaultValue) {
    return Get(map, key, defaultValue);
  }
  static double GetDouble(const Map& map, std::string_view key, double defaultValue) {
    return Get(map, key, defaultValue);
  }
  static bool GetBool(const Map& map, std::string_view key, bool defaultValue) {
    return Get(map, key, defaultValue);
  }
  static std::optional<int> GetNullableInt(const Map& map, std::string_view key,
                                           std::optional<int> defaultValue) {
    return GetNullable(map, key, defaultValue);
  }
  static std::optional<std::int64_t> GetNullableLong(const Map& map, std::string_view key,
                                                     std::optional<std::int64_t> defaultValue) {
    return GetNullable(map, key, defaultValue);
  }
  static std::optional<bool> GetNullableBool(const Map& map, std::string_view key,
                                             std::optional<bool> defaultValue) {
    return GetNullable(map, key, defaultValue);
  }

  template <typename T>
  static T GetObjectOrThrow(const Map& map, std::string_view key) {
    const JsonValue& value = GetPresentOrThrow(map, key);
    if constexpr (std::is_same_v<T, JsonValue>) {
      return value;
    } else {
      if (const T* typed = value.GetIf<T>()) return *typed;
      ThrowWrongType(key, KindName(JsonValue(T{}).GetKind()), value);
    }
  }
  static std::string GetStringOrThrow(const Map& map, std::string_view key) {
    return GetOrThrow<std::string>(map, key);
  }
  static int GetIntOrThrow(const Map& map, std::string_view key) { return GetOrThrow<int>(map, key); }
  static std::int64_t GetLongOrThrow(const Map& map, std::string_view key) {
    return GetOrThrow<std::int64_t>(map, key);
  }
  static float GetFloatOrThrow(const Map& map, std::string_view key) { return GetOrThrow<float>(map, key); }
  static double GetDoubleOrThrow(const Map& map, std::string_view key) {
    return GetOrThrow<double>(map, key);
  }
  static bool GetBoolOrThrow(const Map& map, std::string_view key) { return GetOrThrow<bool>(map, key); }

  static const Map* GetDictionary(const Map& map, std::string_view key, const Map* defaultValue = nullptr);
  static const Map& GetDictionaryOrThrow(const Map& map, std::string_view key);
  static Map GetDictionaryOrDefault(const Map& map, std::string_view key);
  // The member map's entries as T (each value must already be a T); empty when absent.
  template <typename T>
  static std::vector<std::pair<std::string, T>> GetDictionaryOrDefault(const Map& map, std::string_view key) {
    std::vector<std::pair<std::string, T>> typed;
    const Map* member = GetDictionary(map, key);
    if (member == nullptr) return typed;
    for (const auto& [name, value] : *member) {
      const T* item = value.template GetIf<T>();
      if (item == nullptr) ThrowWrongType(name, KindName(JsonValue(T{}).GetKind()), value);
      typed.emplace_back(name, *item);
    }
    return typed;
  }

  static const List* GetList(const Map& map, std::string_view key, const List* defaultValue = nullptr);
  static const List& GetListOrThrow(const Map& map, std::string_view key);
  static List GetListOrDefault(const Map& map, std::string_view key);
  template <typename T>
  static std::vector<T> GetListOrDefault(const Map& map, std::string_view key) {
    return ListObjectToListT<T>(GetList(map, key), false).value_or(std::vector<T>());
  }
  template <typename T>
  static std::vector<T> GetListOrThrow(const Map& map, std::string_view key) {
    return *ListObjectToListT<T>(&GetListOrThrow(map, key), true);
  }

  // nullopt for a null list; else the elements that convert to T (with throwOnError the first
  // one that does not throws).
  template <typename T>
  static std::optional<std::vector<T>> ListObjectToListT(const List* list, bool throwOnError) {
    if (list == nullptr) return std::nullopt;
    std::vector<T> result;
    result.reserve(list->size());
    for (const JsonValue& element : *list) {
      try {
        result.push_back(ConvertElement<T>(element));
      } catch (const std::exception&) {
        if (throwOnError) throw;
      }
    }
    return result;
  }

  static Map CloneDictionary(const Map& map) { return map; }
  static List CloneList(const List& list) { return list; }

  // A map with the same keys, in order, and converted values; an empty function is an
  // ArgumentNullException("lambda").
  template <typename R>
  static std::vector<std::pair<std::string, R>> MapValues(const Map& map,
                                                          const std::function<R(const JsonValue&)>& lambda) {
    if (!lambda) throw ArgumentNullException("lambda");
    std::vector<std::pair<std::string, R>> mapped;
    mapped.reserve(map.size());
    for (const auto& [key, value] : map) mapped.emplace_back(key, lambda(value));
    return mapped;
  }

  // True when both are null, or both hold the same keys with equal values.
  static bool SameContents(const Map* a, const Map* b);

  // Calls the action for each member in order; nothing when a precondition fails.
  static void SafeForEach(const Map* map,
                          const std::function<void(const std::string&, const JsonValue&)>& action);
  static void SafeForEach(const List* list, const std::function<void(const JsonValue&)>& action);

  // Debug text: "{ k = v, k = v }" and "[ a, b ]", nested alike, null as "null".
  static std::string GetContentsAsString(const Map& map);
  static std::string GetCollectionAsString(const List& list);

 private:
  template <typename T>
  static T Get(const Map& map, std::string_view key, T defaultValue) {
    const JsonValue* value = map.Find(key);
    if (value == nullptr || value->IsNull()) return defaultValue;
    try {
      return ConvertInvariant::To<T>(*value);
    } catch (const std::exception&) {
      return defaultValue;
    }
  }
  template <typename T>
  static std::optional<T> GetNullable(const Map& map, std::string_view key, std::optional<T> defaultValue) {
    const JsonValue* value = map.Find(key);
    if (value == nullptr || value->IsNull()) return defaultValue;
    try {
      return ConvertInvariant::To<T>(*value);
    } catch (const std::exception&) {
      return defaultValue;
    }
  }
  template <typename T>
  static T GetOrThrow(const Map& map, std::string_view key) {
    return ConvertInvariant::To<T>(GetPresentOrThrow(map, key));
  }
  template <typename T>
  static T ConvertElement(const JsonValue& element) {
    if constexpr (std::is_same_v<T, JsonValue>) {
      return element;
    } else if constexpr (std::is_same_v<T, Map> || std::is_same_v<T, List>) {
      if (const T* typed = element.GetIf<T>()) return *typed;
      throw InvalidCastException("List element of kind " + std::string(KindName(element.GetKind())) +
                                 " is not a " + std::string(KindName(JsonValue(T{}).GetKind())));
    } else {
      return ConvertInvariant::To<T>(element);
    }
  }

  static const JsonValue& GetPresentOrThrow(const Map& map, std::string_view key);
  [[noreturn]] static void ThrowWrongType(std::string_view key, std::string_view typeName,
                                          const JsonValue& value);
  static void AppendDebug(std::string& out, const JsonValue& value);
};

}  // namespace kavrik::core
