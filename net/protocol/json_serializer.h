// JsonSerializer: the process-wide JSON serializer, and JsonUtilitySerializer, its implementation
// over the project's JSON reader and writer and the protocol's MessagePack-to-JSON rendering.
//
// The virtual operations work on JSON trees; the template forms of the same names turn a value
// into its fields and back, so that a replacement serializer sees every call:
// - SimpleSerialize writes a value's fields as one JSON object on one line. A value gives its
//   fields through ToJsonValue (found by argument lookup; every game-server message has one),
//   else through its field table; a Secret field shows only its placeholder.
// - SimpleDeserialize reads one JSON object from the text and fills a new T from it, through
//   T::Read(object) (a record) or a default T's Read(object) (a REST model); members that T does
//   not know are ignored. Text that does not hold a JSON object throws core::ArgumentException.
// - ComplexSerialize / ComplexDeserialize are core::Json's tree writer and reader (maps, lists,
//   plain values); ComplexDeserialize never throws and gives null for malformed text.
// - Deserialize renders the MessagePack value that the bytes hold as JSON text, for log lines
//   (MessagePackToJson); it throws, like the decoder, on bytes it cannot read.
// - SimpleDeserializeFromFile reads the packaged text resource of that name (platform::Resources)
//   as SimpleDeserialize would; a name with no text resource throws core::Exception with the
//   message "File not found".
//
// Instance() is a JsonUtilitySerializer unless SetInstance installed another. Start-up sets it
// before any service that uses it exists, and it is only read afterwards; tests may replace it
// and call ResetInstance(). The serializers keep no state and may be used from any thread.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/json/json_value.h"
#include "net/protocol/byte_serializer.h"
#include "net/protocol/field_ops.h"

namespace kavrik::net::protocol {

template <typename T>
concept JsonFieldsWritable = HasFieldTable<T> || requires(const T& value) {
  { ToJsonValue(value) } -> std::convertible_to<core::JsonValue>;
};

template <typename T>
concept JsonFieldsReadable = requires(const core::JsonObject& object) {
  { T::Read(object) } -> std::convertible_to<T>;
}
|| requires(T& value, const core::JsonObject& object) {
  T{};
  value.Read(object);
};

class JsonSerializer {
 public:
  virtual ~JsonSerializer() = default;

  static JsonSerializer& Instance();
  static void SetInstance(std::shared_ptr<JsonSerializer> serializer);
  static void ResetInstance();

  virtual std::string SimpleSerialize(const core::JsonValue& fields) const = 0;
  virtual core::JsonObject SimpleDeserialize(std::string_view data) const = 0;
  virtual std::string ComplexSerialize(const core::JsonValue& value) const = 0;
  virtual core::JsonValue ComplexDeserialize(std::string_view json) const = 0;
  virtual std::string Deserialize(ByteSegments bytes) const = 0;
  virtual core::JsonObject SimpleDeserializeFromFile(std::string_view fileName) const = 0;

  std::string Deserialize(std::span<const std::uint8_t> bytes) const;

  template <JsonFieldsWritable T>
  std::string SimpleSerialize(const T& value) const {
    // A message renders with its code (and a response its header), not only its own fields.
    if constexpr (requires { ToJsonValue(value); }) {
      return SimpleSerialize(ToJsonValue(value));
    } else {
      return SimpleSerialize(FieldsToJson(value));
    }
  }
  template <JsonFieldsReadable T>
  T SimpleDeserialize(std::string_view data) const {
    return Fill<T>(SimpleDeserialize(data));
  }
  template <JsonFieldsReadable T>
  T SimpleDeserializeFromFile(std::string_view fileName) const {
    return Fill<T>(SimpleDeserializeFromFile(fileName));
  }

 private:
  template <typename T>
  static T Fill(const core::JsonObject& object) {
    if constexpr (requires {
                    { T::Read(object) } -> std::convertible_to<T>;
                  }) {
      return T::Read(object);
    } else {
      T value{};
      value.Read(object);
      return value;
    }
  }
};

class JsonUtilitySerializer final : public JsonSerializer {
 public:
  std::string SimpleSerialize(const core::JsonValue& fields) const override;
  core::JsonObject SimpleDeserialize(std::string_view data) const override;
  std::string ComplexSerialize(const core::JsonValue& value) const override;
  core::JsonValue ComplexDeserialize(std::string_view json) const override;
  std::string Deserialize(ByteSegments bytes) const override;
  core::JsonObject SimpleDeserializeFromFile(std::string_view fileName) const override;
  using JsonSerializer::Deserialize;
  using JsonSerializer::SimpleDeserialize;
  using JsonSerializer::SimpleDeserializeFromFile;
  using JsonSerializer::SimpleSerialize;
};

}  // namespace kavrik::net::protocol
