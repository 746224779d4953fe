// JsonReader: a streaming pull reader over one JSON text, for records that read themselves field
// by field.
//
// The reader keeps the text (a view: the caller keeps it alive), mPosition_ (the byte offset of
// the next character to read) and mTokenPosition_ (where the last token started). Next() skips
// white space (Unicode white space up to U+00FF) and consumes the first character of the next
// token, recognised from that character alone; the typed reads then parse the token's rest.
// Strings come back as JsonString views, decoded only when asked. Each typed read returns
// nullopt for a JSON null.
//
// The first error throws ParseException with the message, the location (TextLocation from 0, 32
// units of context) and the raw text of the token being read; ThrowError is the one virtual
// operation and may be overridden to throw another exception type. Numbers follow the strict
// grammar of the typed reads (no leading zero, nothing but a word break after the number, range
// checks for int and long). Nested reads (ReadObject, ReadDictionary, ReadList, IgnoreObject)
// stop at kMaxDepth levels with "Maximum nesting depth of 512 exceeded", so that no document can
// exhaust the stack.
//
// Copying a reader is a cheap bookmark of the same text and positions. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_string.h"
#include "core/json/json_token.h"
#include "core/json/json_value.h"
#include "core/json/parse_exception.h"

namespace kavrik::core {

class JsonReader {
 public:
  static constexpr int kMaxDepth = 512;

  explicit JsonReader(std::string_view text, std::size_t startOffset = 0)
      : mString_(text), mPosition_(startOffset), mTokenPosition_(startOffset) {}
  JsonReader(const JsonReader& other) = default;
  JsonReader& operator=(const JsonReader& other) = default;
  virtual ~JsonReader() = default;

  std::string_view Text() const { return mString_; }
  std::size_t Position() const { return mPosition_; }
  std::size_t TokenPosition() const { return mTokenPosition_; }

  // The next non-white-space token; consumes nothing.
  JsonToken Peek();
  // Consumes white space and the first character of the next token.
  JsonToken Next();
  // Fails with "Unexpected token '<actual>' expected '<expected>'" when they share no token.
  void Expect(JsonToken actual, JsonToken expected);

  // True for an object; false after consuming a JSON null.
  bool ReadObjectStart();
  // The next member name (its colon consumed), or nullopt at the end of the object.
  std::optional<JsonString> ReadKey();
  bool ReadArrayStart();
  // False, consuming the closing bracket, when the array is empty.
  bool ReadArrayInitial();
  // True after a comma, false at the closing bracket.
  bool ReadArrayNext();

  void ReadNull();
  std::optional<std::int32_t> ReadInt();
  std::optional<std::int64_t> ReadLong();
  std::optional<float> ReadFloat();
  std::optional<double> ReadDouble();
  std::optional<bool> ReadBool();
  std::optional<JsonString> ReadString();

  std::optional<JsonObject> ReadDictionary();
  std::optional<JsonValue::List> ReadList();
  // Any value as a tree; every number reads as a 64-bit float.
  JsonValue ReadObject();
  // Skips one complete value, validating it.
  void IgnoreObject();

  // Throws ParseException for `message` at the current position.
  virtual void ThrowError(std::string_view message);
  // ThrowError, and the ParseException should an override return: reading never goes on.
  [[noreturn]] void Fail(std::string_view message);

 private:
  struct IntegerWords;
  class DepthGuard;

  ParseException MakeError(std::string_view message) const;
  std::size_t SkipWhitespace(std::size_t position) const;
  bool IsBreakAt(std::size_t position, std::uint8_t breakKind) const;
  template <typename F>
  auto ReadNullable(JsonToken expected, F parse) -> std::optional<decltype(parse())>;

  void ParseNull();
  bool ParseBool();
  JsonString ParseJsonString();
  template <typename T>
  T ParseInteger(const IntegerWords& words);
  double ParseNumber();
  double ParseFloatingTail(std::size_t position);

  JsonValue ReadValue(JsonToken token);
  JsonObject ReadDictionaryBody();
  JsonValue::List ReadListBody();
  void IgnoreValue(JsonToken token);

  std::string_view mString_;
  std::size_t mPosition_;
  std::size_t mTokenPosition_;
  int depth_ = 0;
};

}  // namespace kavrik::core
