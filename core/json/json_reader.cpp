#include "core/json/json_reader.h"

#include <array>
#include <charconv>
#include <limits>
#include <type_traits>

#include "core/json/json_text.h"
#include "core/text/convert_invariant.h"
#include "core/text/format.h"
#include "core/text/utf16.h"

namespace kavrik::core {

namespace {

// Character classes of one byte.
constexpr std::uint8_t kWhite = 1;        // white space (ASCII, and the C2 85 / C2 A0 pairs below)
constexpr std::uint8_t kWordBreak = 2;    // white space, a brace, a bracket, a comma, a colon, a quote
constexpr std::uint8_t kNumberBreak = 4;  // white space, a closing brace or bracket, a comma
constexpr std::uint8_t kMaybeWhite = 8;   // 0xC2: U+0085 and U+00A0 are white space

struct Tables {
  std::array<std::uint8_t, 256> classes{};
  std::array<JsonToken, 256> tokens{};
};

constexpr Tables MakeTables() {
  Tables t;
  for (unsigned char c : std::string_view("\t\n\v\f\r ")) {
    t.classes[c] = kWhite | kWordBreak | kNumberBreak;
    t.tokens[c] = JsonToken::Whitespace;
  }
  for (unsigned char c : std::string_view("{}[],:\"")) t.classes[c] |= kWordBreak;
  for (unsigned char c : std::string_view("}],")) t.classes[c] |= kNumberBreak;
  t.classes[0xC2] = kMaybeWhite;
  for (unsigned char c = '0'; c <= '9'; ++c) t.tokens[c] = JsonToken::Number;
  t.tokens['-'] = JsonToken::Number;
  t.tokens['"'] = JsonToken::String;
  t.tokens['{'] = JsonToken::ObjectBegin;
  t.tokens['}'] = JsonToken::ObjectEnd;
  t.tokens['['] = JsonToken::ArrayBegin;
  t.tokens[']'] = JsonToken::ArrayEnd;
  t.tokens[':'] = JsonToken::Colon;
  t.tokens[','] = JsonToken::Comma;
  t.tokens['n'] = JsonToken::Null;
  t.tokens['t'] = JsonToken::True;
  t.tokens['f'] = JsonToken::False;
  return t;
}

constexpr Tables kTables = MakeTables();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The double a scanned number denotes; a value beyond the double range is an infinity or zero.
double ToDouble(std::string_view number, bool negativeExponent) {
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;  // a dangling exponent marker ("1e", "1e+") stops the conversion and means 10^0
  if (error == std::errc::result_out_of_range) {
    value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    if (number.front() == '-') value = -value;
  }
  return value;
}

}  // namespace

struct JsonReader::IntegerWords {
  std::string_view failed;  // "ParseInt failed."
  std::string_view value;   // "an int value"
  std::string_view number;  // "int number"
  std::string_view type;    // "int type"
};

class JsonReader::DepthGuard {
 public:
  explicit DepthGuard(JsonReader& reader) : reader_(reader) {
    if (++reader_.depth_ > kMaxDepth) {
      --reader_.depth_;
      reader_.Fail(Format("Maximum nesting depth of {0} exceeded", kMaxDepth));
    }
  }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  ~DepthGuard() { --reader_.depth_; }

 private:
  JsonReader& reader_;
};

ParseException JsonReader::MakeError(std::string_view message) const {
  const std::size_t end = std::min(mPosition_, mString_.size());
  const std::size_t tokenStart = std::min(mTokenPosition_, end);
  return ParseException(std::string(message), TextLocation::Create(mString_, 0, end, 32),
                        std::string(mString_.substr(tokenStart, end - tokenStart)));
}

void JsonReader::ThrowError(std::string_view message) { throw MakeError(message); }

void JsonReader::Fail(std::string_view message) {
  ThrowError(message);
  throw MakeError(message);  // an override that returned still ends the read
}

std::size_t JsonReader::SkipWhitespace(std::size_t position) const {
  while (position < mString_.size()) {
    const std::uint8_t classes = kTables.classes[static_cast<unsigned char>(mString_[position])];
    if (classes & kWhite) {
      ++position;
    } else if ((classes & kMaybeWhite) && IsBreakAt(position, kWhite)) {
      position += 2;
    } else {
      break;
    }
  }
  return position;
}

bool JsonReader::IsBreakAt(std::size_t position, std::uint8_t breakKind) const {
  const std::uint8_t classes = kTables.classes[static_cast<unsigned char>(mString_[position])];
  if (classes & breakKind) return true;
  if (!(classes & kMaybeWhite) || position + 1 >= mString_.size()) return false;
  const auto second = static_cast<unsigned char>(mString_[position + 1]);
  return second == 0x85 || second == 0xA0;
}

JsonToken JsonReader::Peek() {
  const std::size_t position = SkipWhitespace(mPosition_);
  if (position >= mString_.size()) Fail("Cannot peek token");
  return kTables.tokens[static_cast<unsigned char>(mString_[position])];
}

JsonToken JsonReader::Next() {
  const std::size_t position = SkipWhitespace(mPosition_);
  if (position >= mString_.size()) {
    mPosition_ = position;
    Fail("Cannot get token");
  }
  const auto first = static_cast<unsigned char>(mString_[position]);
  mTokenPosition_ = position;
  mPosition_ = position + (first < 0x80 ? 1 : Utf8SequenceLength(mString_, position));
  return kTables.tokens[first];
}

void JsonReader::Expect(JsonToken actual, JsonToken expected) {
  if (!HasAny(actual, expected)) {
    Fail(Format("Unexpected token '{0}' expected '{1}'", ToString(actual), ToString(expected)));
  }
}

bool JsonReader::ReadObjectStart() {
  const JsonToken token = Next();
  Expect(token, JsonToken::ObjectBegin | JsonToken::Null);
  if (token == JsonToken::ObjectBegin) return true;
  ParseNull();
  return false;
}

std::optional<JsonString> JsonReader::ReadKey() {
  JsonToken token = Next();
  if (token == JsonToken::ObjectEnd) return std::nullopt;
  if (token == JsonToken::Comma) token = Next();
  Expect(token, JsonToken::String);
  JsonString name = ParseJsonString();
  Expect(Next(), JsonToken::Colon);
  return name;
}

bool JsonReader::ReadArrayStart() {
  const JsonToken token = Next();
  Expect(token, JsonToken::ArrayBegin | JsonToken::Null);
  if (token == JsonToken::ArrayBegin) return true;
  ParseNull();
  return false;
}

bool JsonReader::ReadArrayInitial() {
  if (Peek() != JsonToken::ArrayEnd) return true;
  Next();
  return false;
}

bool JsonReader::ReadArrayNext() {
  const JsonToken token = Next();
  Expect(token, JsonToken::ArrayEnd | JsonToken::Comma);
  return token == JsonToken::Comma;
}

template <typename F>
auto JsonReader::ReadNullable(JsonToken expected, F parse) -> std::optional<decltype(parse())> {
  const JsonToken token = Next();
  Expect(token, expected | JsonToken::Null);
  if (token == JsonToken::Null) {
    ParseNull();
    return std::nullopt;
  }
  return parse();
}

void JsonReader::ReadNull() {
  Expect(Next(), JsonToken::Null);
  ParseNull();
}

std::optional<std::int32_t> JsonReader::ReadInt() {
  static constexpr IntegerWords kWords{"ParseInt failed.", "an int value", "int number", "int type"};
  return ReadNullable(JsonToken::Number, [this] { return ParseInteger<std::int32_t>(kWords); });
}

std::optional<std::int64_t> JsonReader::ReadLong() {
  static constexpr IntegerWords kWords{"ParseLong failed.", "a long value", "long number", "long type"};
  return ReadNullable(JsonToken::Number, [this] { return ParseInteger<std::int64_t>(kWords); });
}

std::optional<float> JsonReader::ReadFloat() {
  return ReadNullable(JsonToken::Number, [this] { return ConvertInvariant::ToSingle(ParseNumber()); });
}

std::optional<double> JsonReader::ReadDouble() {
  return ReadNullable(JsonToken::Number, [this] { return ParseNumber(); });
}

std::optional<bool> JsonReader::ReadBool() {
  return ReadNullable(JsonToken::True | JsonToken::False, [this] { return ParseBool(); });
}

std::optional<JsonString> JsonReader::ReadString() {
  return ReadNullable(JsonToken::String, [this] { return ParseJsonString(); });
}

std::optional<JsonObject> JsonReader::ReadDictionary() {
  if (!ReadObjectStart()) return std::nullopt;
  return ReadDictionaryBody();
}

std::optional<JsonValue::List> JsonReader::ReadList() {
  if (!ReadArrayStart()) return std::nullopt;
  return ReadListBody();
}

JsonObject JsonReader::ReadDictionaryBody() {
  DepthGuard guard(*this);
  JsonObject map;
  while (const auto key = ReadKey()) map.Set(key->ToString(), ReadObject());
  return map;
}

JsonValue::List JsonReader::ReadListBody() {
  DepthGuard guard(*this);
  JsonValue::List list;
  if (!ReadArrayInitial()) return list;
  do {
    list.push_back(ReadObject());
  } while (ReadArrayNext());
  return list;
}

JsonValue JsonReader::ReadObject() { return ReadValue(Next()); }

JsonValue JsonReader::ReadValue(JsonToken token) {
  switch (token) {
    case JsonToken::Null: ParseNull(); return {};
    case JsonToken::True:
    case JsonToken::False: return ParseBool();
    case JsonToken::String: return ParseJsonString().ToString();
    case JsonToken::Number: return ParseNumber();
    case JsonToken::ObjectBegin: return ReadDictionaryBody();
    case JsonToken::ArrayBegin: return ReadListBody();
    default: Fail("Unexpected token: " + ToString(token));
  }
}

void JsonReader::IgnoreObject() { IgnoreValue(Next()); }

void JsonReader::IgnoreValue(JsonToken token) {
  switch (token) {
    case JsonToken::Null: ParseNull(); return;
    case JsonToken::True:
    case JsonToken::False: ParseBool(); return;
    case JsonToken::String: ParseJsonString(); return;
    case JsonToken::Number: ParseNumber(); return;
    case JsonToken::ObjectBegin: {
      DepthGuard guard(*this);
      while (ReadKey()) IgnoreObject();
      return;
    }
    case JsonToken::ArrayBegin: {
      DepthGuard guard(*this);
      if (!ReadArrayInitial()) return;
      do {
        IgnoreObject();
      } while (ReadArrayNext());
      return;
    }
    default: Fail("Unexpected token: " + ToString(token));
  }
}

void JsonReader::ParseNull() {
  if (mString_.substr(mTokenPosition_, 4) != "null") {
    Fail(Format("Unexpected string when null expected at '{0}'",
                json_detail::Utf16Index(mString_, mTokenPosition_)));
  }
  mPosition_ = mTokenPosition_ + 4;
}

bool JsonReader::ParseBool() {
  const bool value = mString_[mTokenPosition_] == 't';
  const std::string_view word = value ? "true" : "false";
  if (mString_.substr(mTokenPosition_, word.size()) != word) {
    Fail(Format("Unexpected string when bool expected at '{0}'",
                json_detail::Utf16Index(mString_, mTokenPosition_)));
  }
  mPosition_ = mTokenPosition_ + word.size();
  return value;
}

JsonString JsonReader::ParseJsonString() {
  const std::size_t start = mTokenPosition_ + 1;
  const std::size_t size = mString_.size();
  if (start >= size) {
    mPosition_ = size;
    Fail("Dummy input string");
  }
  std::size_t i = start;
  while (i < size) {
    const char c = mString_[i];
    if (c == '"') break;
    i += c == '\\' ? 2 : 1;
  }
  if (i >= size) {
    mPosition_ = size;
    Fail("Unbalanced input string");
  }
  mPosition_ = i + 1;
  return JsonString(mString_, start, i - start);
}

template <typename T>
T JsonReader::ParseInteger(const IntegerWords& words) {
  const std::size_t size = mString_.size();
  std::size_t i = mTokenPosition_;
  const bool negative = mString_[i] == '-';
  if (negative) ++i;
  mPosition_ = i;
  if (i >= size) Fail("Unexpected end of json after the '-' sign");
  if (!IsDigit(mString_[i])) {
    const std::string character(json_detail::CharacterAt(mString_, i));
    Fail(std::string(words.failed) + (negative
                                          ? " Invalid char '" + character + "' immediately after a sign char"
                                          : " Invalid first char '" + character + "'"));
  }
  if (mString_[i] == '0') {
    mPosition_ = ++i;
    if (i < size && !IsBreakAt(i, kNumberBreak))
      Fail("Leading 0 is detected while parsing " + std::string(words.value));
    return 0;
  }
  using Unsigned = std::make_unsigned_t<T>;
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  for (; i < size && IsDigit(mString_[i]); ++i) {
    const auto digit = static_cast<std::uint64_t>(mString_[i] - '0');
    if (magnitude > (limit - digit) / 10) {
      mPosition_ = i;
      Fail("The number exceeds the range of " + std::string(words.type));
    }
    magnitude = magnitude * 10 + digit;
  }
  mPosition_ = i;
  if (i < size && !IsBreakAt(i, kWordBreak)) Fail("Unexpected character after " + std::string(words.number));
  return static_cast<T>(static_cast<Unsigned>(negative ? 0 - magnitude : magnitude));
}

double JsonReader::ParseNumber() {
  const std::size_t size = mString_.size();
  std::size_t i = mTokenPosition_;
  const bool negative = mString_[i] == '-';
  if (negative) ++i;
  mPosition_ = i;
  if (i >= size) Fail("Unexpected end of json after the '-' sign");
  if (!IsDigit(mString_[i])) {
    const std::string character(json_detail::CharacterAt(mString_, i));
    Fail(negative ? "Invalid char '" + character + "' immediately after a sign char"
                  : "Invalid first char '" + character + "' in a number");
  }
  if (mString_[i] == '0') {
    mPosition_ = ++i;
    if (i < size && mString_[i] == '.') return ParseFloatingTail(i);
    if (i < size && !IsBreakAt(i, kNumberBreak)) Fail("Leading 0 is detected while parsing a number");
    return 0.0;
  }
  // Most numbers are small integers: read them without the general conversion.
  std::int64_t integer = 0;
  for (; i < size && IsDigit(mString_[i]) && integer <= std::numeric_limits<std::int32_t>::max() / 10; ++i) {
    integer = integer * 10 + (mString_[i] - '0');
  }
  if (integer <= std::numeric_limits<std::int32_t>::max() && (i >= size || IsBreakAt(i, kWordBreak))) {
    mPosition_ = i;
    return static_cast<double>(negative ? -integer : integer);
  }
  return ParseFloatingTail(i);
}

// The rest of a number from `position` on: integer digits, fraction, exponent, then a word break.
double JsonReader::ParseFloatingTail(std::size_t position) {
  const std::size_t size = mString_.size();
  std::size_t i = position;
  while (i < size && IsDigit(mString_[i])) ++i;
  if (i < size && mString_[i] == '.') {
    for (++i; i < size && IsDigit(mString_[i]);) ++i;
  }
  bool negativeExponent = false;
  if (i < size && (mString_[i] == 'e' || mString_[i] == 'E')) {
    ++i;
    if (i < size && (mString_[i] == '-' || mString_[i] == '+')) negativeExponent = mString_[i++] == '-';
    while (i < size && IsDigit(mString_[i])) ++i;
  }
  mPosition_ = i;
  if (i < size && !IsBreakAt(i, kWordBreak)) Fail("Unexpected character after number");
  return ToDouble(mString_.substr(mTokenPosition_, i - mTokenPosition_), negativeExponent);
}

}  // namespace kavrik::core
