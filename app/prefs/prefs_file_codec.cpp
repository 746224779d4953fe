/*
 * Converts between the in-memory preferences map and the object graph of an MS-NRBF stream. Encode
 * wraps each entry in a pair object, gathers the pairs in one array and hangs that on a dictionary
 * object. Decode walks the same shape back, resolving stored values through the document before it
 * looks at their type, and asks the registry how a record of a known class must look. A malformed
 * container ends decoding with an error, while a bad value costs only its own entry. Both
 * directions depend on the order of the PrefsScalar alternatives, which kPrimitiveOfScalar
 * mirrors.
 */
#include "app/prefs/prefs_file_codec.h"

#include <array>
#include <memory>
#include <optional>

namespace kavrik::app::prefs {
namespace {

using platform::NrbfArray;
using platform::NrbfBinaryType;
using platform::NrbfClassInfo;
using platform::NrbfDocument;
using platform::NrbfMemberType;
using platform::NrbfNull;
using platform::NrbfObject;
using platform::NrbfPrimitive;
using platform::NrbfPrimitiveType;
using platform::NrbfValue;
using ObjectPtr = std::shared_ptr<const NrbfObject>;
using ArrayPtr = std::shared_ptr<const NrbfArray>;

// The file's representation of each PrefsScalar alternative, in its order.
constexpr std::array<NrbfPrimitiveType, 4> kPrimitiveOfScalar = {
    NrbfPrimitiveType::Boolean, NrbfPrimitiveType::Int32, NrbfPrimitiveType::Int64,
    NrbfPrimitiveType::Single};

// Gives the member type to declare for a PrefsScalar index. Index 1 takes Int32 from the table;
// index 4, the string, lies past the table's four entries and takes the String binary type. A
// primitive added to PrefsScalar needs its table entry at the same index, or it would be declared
// with the wrong type.
NrbfMemberType MemberTypeOfScalar(std::size_t index) {
  return index < kPrimitiveOfScalar.size() ? NrbfMemberType::Of(kPrimitiveOfScalar[index])
                                           : NrbfMemberType::Of(NrbfBinaryType::String);
}

NrbfValue EncodeScalar(const PrefsScalar& scalar) {
  return std::visit(
      [](const auto& v) -> NrbfValue {
        // A string is an alternative of NrbfValue itself, while the other scalars must first be
        // wrapped in NrbfPrimitive.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
          return v;
        } else {
          return NrbfPrimitive(v);
        }
      },
      scalar);
}

// Fills the class description and the value list in the same pass, so that member i describes
// value i. DecodeUnknownRecord relies on this pairing when it reads a record back.
NrbfValue EncodeRecord(const PrefsRecord& record) {
  auto info = std::make_shared<NrbfClassInfo>();
  info->name = record.className;
  // The library marks the object as a model class. DecodeRecord refuses an object that has none.
  info->library = std::string(PrefsFileCodec::kModelLibrary);
  auto object = std::make_shared<NrbfObject>();
  for (const auto& [name, value] : record.fields) {
    info->members.push_back({name, MemberTypeOfScalar(value.index())});
    object->values.push_back(EncodeScalar(value));
  }
  object->info = std::move(info);
  return ObjectPtr(std::move(object));
}

NrbfValue EncodeValue(const PrefsValue& value) {
  return std::visit(
      [](const auto& v) -> NrbfValue {
        // The record is the one alternative PrefsScalar lacks; the others are rewrapped as the
        // PrefsScalar of the same type.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, PrefsRecord>) {
          return EncodeRecord(v);
        } else {
          return EncodeScalar(PrefsScalar(v));
        }
      },
      value);
}

// Describes a class without a library, which is what sets the dictionary, its comparer and its
// pairs apart from model records.
std::shared_ptr<const NrbfClassInfo> SystemClass(std::string_view name,
                                                 std::vector<platform::NrbfMemberInfo> members) {
  return std::make_shared<const NrbfClassInfo>(
      NrbfClassInfo{std::string(name), std::nullopt, std::move(members)});
}

// A scalar of the file: one of the four primitives, or a string.
std::optional<PrefsScalar> DecodeScalar(const NrbfValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return PrefsScalar(*text);
  const auto* primitive = std::get_if<NrbfPrimitive>(&value);
  if (primitive == nullptr) return std::nullopt;
  // Each test matches one exact type and nothing is widened: a stored Int32 stays an Int32. A
  // primitive of another type matches none of them and gives nullopt.
  if (const auto* v = std::get_if<bool>(primitive)) return PrefsScalar(*v);
  if (const auto* v = std::get_if<std::int32_t>(primitive)) return PrefsScalar(*v);
  if (const auto* v = std::get_if<std::int64_t>(primitive)) return PrefsScalar(*v);
  if (const auto* v = std::get_if<float>(primitive)) return PrefsScalar(*v);
  return std::nullopt;
}

// A record of a game class this build does not register (one written by another version): kept
// as it is stored, field by field in the file's order, when each field is a scalar that encodes
// back to the same member, so that a save writes it unchanged. Nothing is built from it.
std::optional<PrefsRecord> DecodeUnknownRecord(const NrbfDocument& doc, const NrbfObject& object) {
  // The library may be dereferenced because DecodeRecord, the only caller, has already returned
  // for an object without one. The size check keeps members[i] in range in the loop below.
  if (*object.info->library != PrefsFileCodec::kModelLibrary ||
      object.values.size() != object.info->members.size()) {
    return std::nullopt;
  }
  PrefsRecord record{object.info->name, {}};
  for (std::size_t i = 0; i < object.values.size(); ++i) {
    std::optional<PrefsScalar> scalar = DecodeScalar(doc.Resolve(object.values[i]));
    const platform::NrbfMemberInfo& member = object.info->members[i];
    // The declared type must be the one EncodeRecord would write. A string in a member declared as
    // Object decodes to index 4, but its declaration differs from String, so the record is refused
    // instead of being saved with a changed declaration. A null is refused too, as PrefsScalar
    // could hold it only as an empty string.
    if (!scalar || member.type != MemberTypeOfScalar(scalar->index())) return std::nullopt;
    record.fields.emplace_back(member.name, std::move(*scalar));
  }
  return record;
}

// For a registered class the schema sets the order of the fields and their types. Members are
// found by name, so the file may store them in another order, and one missing field rejects the
// whole record.
std::optional<PrefsRecord> DecodeRecord(const NrbfDocument& doc, const NrbfObject& object,
                                        const PrefsModelRegistry& registry) {
  if (!object.info->library) return std::nullopt;
  const PrefsModelRegistry::Schema* schema = registry.Find(object.info->name);
  if (schema == nullptr) return DecodeUnknownRecord(doc, object);
  PrefsRecord record{schema->className, {}};
  for (const auto& [name, index] : schema->fields) {
    const NrbfValue* stored = object.Member(name);
    if (stored == nullptr) return std::nullopt;
    const NrbfValue& value = doc.Resolve(*stored);
    // A null string field reads as the empty string.
    std::optional<PrefsScalar> scalar = std::holds_alternative<NrbfNull>(value) && index == 4
                                            ? PrefsScalar(std::string())
                                            : DecodeScalar(value);
    // Types must agree exactly: a field registered as Int64 (index 2) but stored as Int32 (index
    // 1) is refused, not converted.
    if (!scalar || scalar->index() != index) return std::nullopt;
    record.fields.emplace_back(name, std::move(*scalar));
  }
  return record;
}

// An object must decode as a record and anything else as a scalar, so a null or an array gives
// nullopt, which Decode turns into an unreadable key.
std::optional<PrefsValue> DecodeValue(const NrbfDocument& doc, const NrbfValue& stored,
                                      const PrefsModelRegistry& registry) {
  const NrbfValue& value = doc.Resolve(stored);
  if (const auto* object = std::get_if<ObjectPtr>(&value)) {
    std::optional<PrefsRecord> record = DecodeRecord(doc, **object, registry);
    if (!record) return std::nullopt;
    return PrefsValue(std::move(*record));
  }
  std::optional<PrefsScalar> scalar = DecodeScalar(value);
  if (!scalar) return std::nullopt;
  // Lifts the scalar into the wider PrefsValue. Both variants list their scalars in the same
  // order, so an Int64 has index 2 in either.
  return std::visit([](auto&& v) { return PrefsValue(std::forward<decltype(v)>(v)); }, std::move(*scalar));
}

// Tells an absent member from a wrong one. Without the member the result is an empty array and
// Decode yields an empty map; a member that is null or no array gives nullptr, which Decode
// reports as an error.
const NrbfArray* PairsOf(const NrbfDocument& doc, const NrbfObject& root) {
  // Static, because its address is returned to the caller.
  static const NrbfArray kEmpty;
  const NrbfValue* pairs = root.Member("KeyValuePairs");
  if (pairs == nullptr) return &kEmpty;  // the platform omits the member for a never-filled map
  const auto* array = std::get_if<ArrayPtr>(&doc.Resolve(*pairs));
  return array == nullptr ? nullptr : array->get();
}

}  // namespace

NrbfValue PrefsFileCodec::Encode(const PrefsMap& map) {
  // Built on the first call and then shared by the pair objects of every call. It is const, so
  // calls on several threads can share it.
  static const auto kPairInfo =
      SystemClass(kPairClass, {{"key", NrbfMemberType::Of(NrbfBinaryType::String)},
                               {"value", NrbfMemberType::Of(NrbfBinaryType::Object)}});
  auto pairs = std::make_shared<NrbfArray>();
  pairs->elementType = NrbfMemberType::SystemClass(std::string(kPairClass));
  // The map is sorted, so the pairs are written in key order, whatever the order of insertion.
  for (const auto& [key, value] : map) {
    pairs->items.emplace_back(
        ObjectPtr(std::make_shared<NrbfObject>(NrbfObject{kPairInfo, {key, EncodeValue(value)}})));
  }
  const auto comparer = std::make_shared<NrbfObject>(NrbfObject{SystemClass(kComparerClass, {}), {}});
  const auto info = SystemClass(
      kDictionaryClass, {{"Version", NrbfMemberType::Of(NrbfPrimitiveType::Int32)},
                         {"Comparer", NrbfMemberType::SystemClass(std::string(kComparerClass))},
                         {"HashSize", NrbfMemberType::Of(NrbfPrimitiveType::Int32)},
                         {"KeyValuePairs", NrbfMemberType::SystemClass(std::string(kPairClass) + "[]")}});
  // Values belong to the members above by position, so both lists must change together. A map of
  // three entries gives 3, a comparer without members, 3 and an array of three pairs.
  std::vector<NrbfValue> values{NrbfPrimitive(static_cast<std::int32_t>(map.size())), ObjectPtr(comparer),
                                NrbfPrimitive(static_cast<std::int32_t>(map.size())),
                                ArrayPtr(std::move(pairs))};
  return ObjectPtr(std::make_shared<NrbfObject>(NrbfObject{info, std::move(values)}));
}

PrefsFileCodec::Decoded PrefsFileCodec::Decode(const NrbfDocument& doc, const PrefsModelRegistry& registry) {
  Decoded decoded;
  const auto* root = std::get_if<ObjectPtr>(&doc.root);
  // The class name is compared in full, type arguments included, so a dictionary of other types
  // fails here.
  if (root == nullptr || (*root)->info->name != kDictionaryClass) {
    decoded.error = "the stream's root is not a map from string to object";
    return decoded;
  }
  const NrbfArray* pairs = PairsOf(doc, **root);
  if (pairs == nullptr) {
    decoded.error = "the map's pairs are not an array";
    return decoded;
  }
  for (const NrbfValue& item : pairs->items) {
    const auto* pair = std::get_if<ObjectPtr>(&doc.Resolve(item));
    // Each lookup passes on a nullptr from the one before, so the single test of value below
    // covers an item that is no object, a missing or non-string key and a missing value member. A
    // value member that holds null passes that test and ends up in unreadableKeys.
    const NrbfValue* keyValue = pair == nullptr ? nullptr : (*pair)->Member("key");
    const auto* key = keyValue == nullptr ? nullptr : std::get_if<std::string>(&doc.Resolve(*keyValue));
    const NrbfValue* value = key == nullptr ? nullptr : (*pair)->Member("value");
    if (value == nullptr) {
      // Entries decoded before this pair stay in the map, so a caller has to look at error before
      // using it.
      decoded.error = "a pair of the map has no string key or no value";
      return decoded;
    }
    std::optional<PrefsValue> decodedValue = DecodeValue(doc, *value, registry);
    if (!decodedValue) {
      decoded.unreadableKeys.push_back(*key);
    } else {
      // emplace does not overwrite: if a key occurs twice, its first readable value stays.
      decoded.map.emplace(*key, std::move(*decodedValue));
    }
  }
  return decoded;
}

}  // namespace kavrik::app::prefs
