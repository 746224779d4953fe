/*
 * Looks up entries of a JSON map by key, compares and walks maps, and prints them as debug text.
 * The throwing reads work in two steps: GetPresentOrThrow rejects a missing or null entry, then
 * ThrowWrongType reports one of another kind. Reads that return a pointer or reference share
 * storage with the map passed in, so the result must not outlive that entry.
 */
#include "core/util/collections_util.h"

namespace kavrik::core {

const JsonValue& CollectionsUtil::GetPresentOrThrow(const Map& map, std::string_view key) {
  const JsonValue* value = map.Find(key);
  if (value == nullptr) {
    throw KeyNotFoundException("The given dictionary does not have an entry for " + std::string(key));
  }
  if (value->IsNull()) {
    throw InvalidOperationException("The value for " + std::string(key) + " in the dictionary was null.");
  }
  return *value;
}

// Declared [[noreturn]], which lets the OrThrow reads end on this call without a return statement;
// it must throw on every path.
void CollectionsUtil::ThrowWrongType(std::string_view key, std::string_view typeName,
                                     const JsonValue& value) {
  throw InvalidCastException("The value for " + std::string(key) + " is not of type " +
                             std::string(typeName) + ": " + ConvertInvariant::ToString(value) +
                             ", actual type: " + std::string(KindName(value.GetKind())));
}

std::string CollectionsUtil::GetString(const Map& map, std::string_view key, std::string defaultValue) {
  const JsonValue* value = map.Find(key);
  if (value == nullptr || value->IsNull()) return defaultValue;
  return ConvertInvariant::ToString(*value);
}

// A missing key, a null and a value of another kind all end in defaultValue; GetDictionaryOrThrow
// tells them apart. The default comes back as the same pointer, so the caller keeps it alive.
const CollectionsUtil::Map* CollectionsUtil::GetDictionary(const Map& map, std::string_view key,
                                                           const Map* defaultValue) {
  const JsonValue* value = map.Find(key);
  const Map* member = value != nullptr ? value->GetIf<Map>() : nullptr;
  return member != nullptr ? member : defaultValue;
}

const CollectionsUtil::Map& CollectionsUtil::GetDictionaryOrThrow(const Map& map, std::string_view key) {
  const JsonValue& value = GetPresentOrThrow(map, key);
  if (const Map* member = value.GetIf<Map>()) return *member;
  ThrowWrongType(key, "map", value);
}

CollectionsUtil::Map CollectionsUtil::GetDictionaryOrDefault(const Map& map, std::string_view key) {
  const Map* member = GetDictionary(map, key);
  return member != nullptr ? *member : Map();
}

const CollectionsUtil::List* CollectionsUtil::GetList(const Map& map, std::string_view key,
                                                      const List* defaultValue) {
  const JsonValue* value = map.Find(key);
  const List* member = value != nullptr ? value->GetIf<List>() : nullptr;
  return member != nullptr ? member : defaultValue;
}

const CollectionsUtil::List& CollectionsUtil::GetListOrThrow(const Map& map, std::string_view key) {
  const JsonValue& value = GetPresentOrThrow(map, key);
  if (const List* member = value.GetIf<List>()) return *member;
  ThrowWrongType(key, "list", value);
}

CollectionsUtil::List CollectionsUtil::GetListOrDefault(const Map& map, std::string_view key) {
  const List* member = GetList(map, key);
  return member != nullptr ? *member : List();
}

bool CollectionsUtil::SameContents(const Map* a, const Map* b) {
  // At least one side is null here, so the pointers match only when both are: null against an
  // empty map is false.
  if (a == nullptr || b == nullptr) return a == b;
  // The loop only looks up a's keys in b, so without this check {x: 1} would equal {x: 1, y: 2}.
  if (a->size() != b->size()) return false;
  for (const auto& [key, value] : *a) {
    const JsonValue* other = b->Find(key);
    if (other == nullptr || !(*other == value)) return false;
  }
  return true;
}

// The action runs while the map is being iterated, so it must not add or remove members. An
// exception from it ends the walk and reaches the caller.
void CollectionsUtil::SafeForEach(const Map* map,
                                  const std::function<void(const std::string&, const JsonValue&)>& action) {
  if (!Preconditions::NotNull(map, "map") || !Preconditions::NotNull(action, "action")) return;
  for (const auto& [key, value] : *map) action(key, value);
}

void CollectionsUtil::SafeForEach(const List* list, const std::function<void(const JsonValue&)>& action) {
  if (!Preconditions::NotNull(list, "list") || !Preconditions::NotNull(action, "action")) return;
  for (const auto& value : *list) action(value);
}

// Recurses with the two writers below, one level per nested container: a map holding the list 1,
// null under a prints as { a = [ 1, null ] }.
void CollectionsUtil::AppendDebug(std::string& out, const JsonValue& value) {
  if (value.IsNull()) {
    out += "null";
  } else if (const Map* map = value.GetIf<Map>()) {
    out += GetContentsAsString(*map);
  } else if (const List* list = value.GetIf<List>()) {
    out += GetCollectionAsString(*list);
  } else {
    out += ConvertInvariant::ToString(value);
  }
}

std::string CollectionsUtil::GetContentsAsString(const Map& map) {
  std::string out = "{ ";
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first) out += ", ";
    first = false;
    out += key;
    out += " = ";
    AppendDebug(out, value);
  }
  // Both brace pieces carry a space, so an empty map prints with two spaces between the braces.
  out += " }";
  return out;
}

std::string CollectionsUtil::GetCollectionAsString(const List& list) {
  std::string out = "[ ";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ", ";
    AppendDebug(out, list[i]);
  }
  out += " ]";
  return out;
}

}  // namespace kavrik::core
