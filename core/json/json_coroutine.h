// JsonCoroutine: the tree codec whose serializer runs in resumable steps, so that a large tree
// can be written a little per frame.
//
// Deserialize is Json's parser with two differences: a number is a float only when its text holds
// a decimal point (an exponent alone goes to the integer parse), and a number that does not
// parse throws its FormatException or OverflowException to the caller. Empty or null text gives
// null.
//
// Serializer writes the same text as Json::Serialize / SerializeHumanReadable, appending to the
// caller's string, as an Enumerator of steps: every object member ends a step, members of nested
// objects (inside objects or arrays) are steps of their own first, and a failure while writing a
// member is that step's Current() (a std::exception_ptr; empty otherwise) and writing goes on
// with the next member. Serialize(value, buffer) runs every step at once and logs failures; a
// null value appends nothing.
//
// The Serializer, the buffer and the tree must outlive the Enumerator. Not thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "core/json/json_tree_writer.h"
#include "core/json/json_value.h"
#include "platform/engine/enumerator.h"

namespace kavrik::core {

class JsonCoroutine {
 public:
  class Serializer {
   public:
    explicit Serializer(std::string& buffer, bool makeHumanReadable = false)
        : writer_(buffer, makeHumanReadable) {}

    bool MakeHumanReadable() const { return writer_.HumanReadable(); }
    void SetMakeHumanReadable(bool makeHumanReadable) { writer_.SetHumanReadable(makeHumanReadable); }

    // The steps that write `value`.
    platform::Enumerator Serialize(const JsonValue& value);

   private:
    // The steps of a list or map.
    platform::Enumerator Steps(const JsonValue& container);
    platform::Enumerator SerializeObject(const JsonObject& object);
    platform::Enumerator SerializeList(const JsonValue::List& list);

    json_detail::TreeWriter writer_;
  };

  static JsonValue Deserialize(std::string_view text);
  static JsonValue Deserialize(const char* text);
  static void Serialize(const JsonValue& value, std::string& buffer);
};

}  // namespace kavrik::core
