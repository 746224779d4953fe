/*
 * Keeps one replaceable serializer for the process and implements the default one over core::Json
 * and MessagePackToJson. Callers reach the current object through Instance(); its virtual methods
 * work on whole trees or bytes, and the class's templates convert between those and typed values.
 * Only the slot is shared state.
 */
#include "net/protocol/json_serializer.h"

#include "core/json/json.h"
#include "core/util/exception.h"
#include "net/protocol/message_json.h"
#include "platform/assets/resources.h"

namespace kavrik::net::protocol {
namespace {

std::shared_ptr<JsonSerializer>& InstanceSlot() {
  static std::shared_ptr<JsonSerializer> instance = std::make_shared<JsonUtilitySerializer>();
  return instance;
}

}  // namespace

JsonSerializer& JsonSerializer::Instance() { return *InstanceSlot(); }

void JsonSerializer::SetInstance(std::shared_ptr<JsonSerializer> serializer) {
  // A null is ignored, so Instance() always has an object to dereference. A replacement can
  // destroy the old object, so a reference from an earlier Instance() call must not be kept across
  // it.
  if (serializer != nullptr) InstanceSlot() = std::move(serializer);
}

void JsonSerializer::ResetInstance() { InstanceSlot() = std::make_shared<JsonUtilitySerializer>(); }

std::string JsonSerializer::Deserialize(std::span<const std::uint8_t> bytes) const {
  const std::span<const std::uint8_t> segments[] = {bytes};
  return Deserialize(ByteSegments(segments));
}

std::string JsonUtilitySerializer::SimpleSerialize(const core::JsonValue& fields) const {
  return core::Json::Serialize(fields);
}

core::JsonObject JsonUtilitySerializer::SimpleDeserialize(std::string_view data) const {
  core::JsonValue tree = core::Json::Deserialize(data);
  // Malformed text parses to null and so ends in the same exception as a valid list or number.
  auto* object = tree.GetIf<core::JsonObject>();
  if (object == nullptr) throw core::ArgumentException("The JSON text does not hold an object.", "data");
  return std::move(*object);
}

std::string JsonUtilitySerializer::ComplexSerialize(const core::JsonValue& value) const {
  return core::Json::Serialize(value);
}

core::JsonValue JsonUtilitySerializer::ComplexDeserialize(std::string_view json) const {
  return core::Json::Deserialize(json);
}

std::string JsonUtilitySerializer::Deserialize(ByteSegments bytes) const {
  // A single segment is rendered in place, without the copy that joining makes.
  if (bytes.size() == 1) return MessagePackToJson(bytes.front());
  const auto joined = JoinSegments(bytes);
  return MessagePackToJson(joined);
}

core::JsonObject JsonUtilitySerializer::SimpleDeserializeFromFile(std::string_view fileName) const {
  const auto text = platform::Resources::Instance().LoadText(fileName);
  if (!text) throw core::Exception("File not found");
  return SimpleDeserialize(*text);
}

}  // namespace kavrik::net::protocol
