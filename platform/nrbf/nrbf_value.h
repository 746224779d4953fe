// The value tree of an MS-NRBF (.NET binary serialization) stream, as NrbfReader gives it and
// NrbfWriter takes it: nulls, primitives, strings, class objects with their member metadata,
// single-dimension arrays, and references by object id.
//
// Nothing here names or builds a program type: a class object is only its class name, the name of
// the library that holds it (none for the platform's own classes) and its members, so a stream can
// be read whatever classes it names, and its consumer decides what (if anything) to build from it.
//
// Ownership: nodes are immutable and shared (std::shared_ptr<const ...>). A reference value holds
// only an object id; NrbfDocument::Resolve turns it into the node with that id, so the tree itself
// never holds a cycle. Plain values; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kavrik::platform {

// The format's PrimitiveTypeEnum values this codec handles (Char, Decimal, TimeSpan and DateTime
// are refused as unsupported).
enum class NrbfPrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// The format's BinaryTypeEnum: how a member or an array element is typed.
enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

using NrbfPrimitive = std::variant<bool, std::uint8_t, double, std::int16_t, std::int32_t, std::int64_t,
                                   std::int8_t, float, std::uint16_t, std::uint32_t, std::uint64_t>;

// The primitive type tag of a primitive value, and the reverse.
NrbfPrimitiveType PrimitiveTypeOf(const NrbfPrimitive& value);

struct NrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  // For Primitive and PrimitiveArray.
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;
  // For SystemClass and Class: the class name; for Class also its library.
  std::string className;
  std::string library;

  static NrbfMemberType Of(NrbfPrimitiveType type) { return {NrbfBinaryType::Primitive, type, {}, {}}; }
  static NrbfMemberType Of(NrbfBinaryType type) { return {type, NrbfPrimitiveType::Int32, {}, {}}; }
  static NrbfMemberType SystemClass(std::string name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Int32, std::move(name), {}};
  }
  bool operator==(const NrbfMemberType&) const = default;
};

struct NrbfMemberInfo {
  std::string name;
  NrbfMemberType type;
  bool operator==(const NrbfMemberInfo&) const = default;
};

// A class's metadata. `library` is none for the platform's own ("system") classes.
struct NrbfClassInfo {
  std::string name;
  std::optional<std::string> library;
  std::vector<NrbfMemberInfo> members;
  bool operator==(const NrbfClassInfo&) const = default;
};

struct NrbfObject;
struct NrbfArray;

struct NrbfNull {
  bool operator==(const NrbfNull&) const = default;
};
struct NrbfReference {
  std::int32_t id = 0;
  bool operator==(const NrbfReference&) const = default;
};

using NrbfValue = std::variant<NrbfNull, NrbfPrimitive, std::string, NrbfReference,
                               std::shared_ptr<const NrbfObject>, std::shared_ptr<const NrbfArray>>;

struct NrbfObject {
  std::shared_ptr<const NrbfClassInfo> info;
  // One per member of `info`, in its order.
  std::vector<NrbfValue> values;

  // The value of the member named `name`, or nullptr.
  const NrbfValue* Member(std::string_view name) const;
};

struct NrbfArray {
  NrbfMemberType elementType;
  std::vector<NrbfValue> items;
};

// A read stream: its root value and every node that carried an object id.
struct NrbfDocument {
  NrbfValue root;
  std::unordered_map<std::int32_t, NrbfValue> objects;

  // `value` itself, or for a reference the node it names (a reference never names a reference;
  // every id the stream referred to exists, the reader checked it).
  const NrbfValue& Resolve(const NrbfValue& value) const;
};

}  // namespace kavrik::platform
