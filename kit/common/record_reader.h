// RecordReader: the member loop that every record of the kit reads itself with.
//
// ReadMembers walks the object at the reader: for each key it calls readMember(name), which
// either reads the member's value and answers true, or answers false without touching the reader;
// such a value is then skipped and logged at Info as "Unknown key '{0}' in parsing <record>" (the
// name only, never the value), and reading goes on. It answers false when the reader is not at an object;
// a null or any other value there is consumed, so that an enclosing object reads on. Malformed
// JSON throws core::ParseException, a bad escape in a string core::ArgumentException.
//
// The typed helpers accept a JSON null as "no value". ReadInt64Text takes the decimal text that
// identifiers travel as (a plain JSON number is accepted too); text that does not parse as a
// 64-bit integer gives no value. Stateless; the reader is the caller's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/json/json.h"
#include "core/json/json_reader.h"
#include "core/logging/log.h"
#include "core/text/string_util.h"

namespace kavrik::kit {

class RecordReader {
 public:
  template <typename Source, typename F>
  static bool ReadMembers(core::JsonReader& reader, std::string_view record, F&& readMember) {
    const core::JsonToken next = reader.Peek();
    if (next != core::JsonToken::ObjectBegin) {
      if (next == core::JsonToken::Null) {
        reader.ReadNull();
      } else if (IsValueStart(next)) {
        reader.IgnoreObject();  // keeps an enclosing object's reading in step
      }
      return false;
    }
    reader.ReadObjectStart();
    while (const auto key = reader.ReadKey()) {
      const std::string name = key->ToString();
      if (!readMember(name)) {
        reader.IgnoreObject();
        LogUnknownKey<Source>(record, name);
      }
    }
    return true;
  }

  static bool IsValueStart(core::JsonToken token) {
    return token == core::JsonToken::String || token == core::JsonToken::Number ||
           token == core::JsonToken::True || token == core::JsonToken::False ||
           token == core::JsonToken::ArrayBegin;
  }

  template <typename Source>
  // The name only: an unknown member may well be a new secret the reader does not know yet.
  static void LogUnknownKey(std::string_view record, const std::string& name) {
    core::Log<Source>::Info("Unknown key '{0}' in parsing {1}", name, record);
  }

  static std::optional<std::string> ReadText(core::JsonReader& reader) {
    const auto text = reader.ReadString();
    return text ? std::optional<std::string>(text->ToString()) : std::nullopt;
  }

  static std::optional<std::int64_t> ReadInt64Text(core::JsonReader& reader) {
    if (reader.Peek() == core::JsonToken::String) {
      return core::StringUtil::TryParseInvariant<std::int64_t>(reader.ReadString()->ToString());
    }
    return reader.ReadLong();
  }
};

}  // namespace kavrik::kit
