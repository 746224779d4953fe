#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/json/json_reader.h"
#include "core/json/json_reader_utils.h"
#include "core/json/json_string.h"
#include "core/json/text_location.h"
#include "core/util/exception.h"

namespace kavrik::core {
namespace {

using List = JsonValue::List;

// The message of the ParseException that `read` throws, or "" when it throws none.
std::string ParseError(const std::string& text, const std::function<void(JsonReader&)>& read) {
  JsonReader reader(text);
  try {
    read(reader);
  } catch (const ParseException& e) {
    return e.Message();
  }
  return "";
}

TEST(JsonReaderTest, ErrorsCarryTheExactMessages) {
  struct Case {
    std::string text;
    std::function<void(JsonReader&)> read;
    std::string message;
  };
  auto readInt = [](JsonReader& r) { r.ReadInt(); };
  auto readLong = [](JsonReader& r) { r.ReadLong(); };
  auto readDouble = [](JsonReader& r) { r.ReadDouble(); };
  auto readObject = [](JsonReader& r) { r.ReadObject(); };
  const Case cases[] = {
      {"2147483648", readInt, "The number exceeds the range of int type"},
      {"9999999999", readInt, "The number exceeds the range of int type"},
      {"-2147483649", readInt, "The number exceeds the range of int type"},
      {"9223372036854775808", readLong, "The number exceeds the range of long type"},
      {"01", readInt, "Leading 0 is detected while parsing an int value"},
      {"-01", readLong, "Leading 0 is detected while parsing a long value"},
      {"0.5", readInt, "Leading 0 is detected while parsing an int value"},
      {"01", readDouble, "Leading 0 is detected while parsing a number"},
      {"-", readInt, "Unexpected end of json after the '-' sign"},
      {"-", readDouble, "Unexpected end of json after the '-' sign"},
      {"-a", readInt, "ParseInt failed. Invalid char 'a' immediately after a sign char"},
      {"-\xC3\xA9", readLong, "ParseLong failed. Invalid char '\xC3\xA9' immediately after a sign char"},
      {"-x", readDouble, "Invalid char 'x' immediately after a sign char"},
      {"12a", readInt, "Unexpected character after int number"},
      {"12.5", readLong, "Unexpected character after long number"},
      {"1.5x", readDouble, "Unexpected character after number"},
      {"12x", readDouble, "Unexpected character after number"},
      {"\"1\"", readInt, "Unexpected token 'String' expected 'Null, Number'"},
      {"[1]", [](JsonReader& r) { r.ReadObjectStart(); },
       "Unexpected token 'ArrayBegin' expected 'Null, ObjectBegin'"},
      {R"({"a":1,})",
       [](JsonReader& r) {
         r.ReadObjectStart();
         r.ReadKey();
         r.ReadInt();
         r.ReadKey();
       },
       "Unexpected token 'ObjectEnd' expected 'String'"},
      {R"({"a" 1})",
       [](JsonReader& r) {
         r.ReadObjectStart();
         r.ReadKey();
       },
       "Unexpected token 'Number' expected 'Colon'"},
      {"[1 2]",
       [](JsonReader& r) {
         r.ReadArrayStart();
         r.ReadInt();
         r.ReadArrayNext();
       },
       "Unexpected token 'Number' expected 'ArrayEnd, Comma'"},
      {"", [](JsonReader& r) { r.Next(); }, "Cannot get token"},
      {" \n", [](JsonReader& r) { r.Peek(); }, "Cannot peek token"},
      {"\"", [](JsonReader& r) { r.ReadString(); }, "Dummy input string"},
      {R"("abc\")", [](JsonReader& r) { r.ReadString(); }, "Unbalanced input string"},
      {" nul", [](JsonReader& r) { r.ReadNull(); }, "Unexpected string when null expected at '1'"},
      {"fals", [](JsonReader& r) { r.ReadBool(); }, "Unexpected string when bool expected at '0'"},
      {"]", readObject, "Unexpected token: ArrayEnd"},
      {":", readObject, "Unexpected token: Colon"},
      {"x", readObject, "Unexpected token: Undefined"},
      {"\xE2\x80\x83"
       "1",
       readInt, "Unexpected token 'Undefined' expected 'Null, Number'"},  // U+2003 is no break
      {"[1,", readObject, "Cannot get token"},
      {std::string(600, '['), readObject, "Maximum nesting depth of 512 exceeded"},
      {std::string(600, '['), [](JsonReader& r) { r.IgnoreObject(); },
       "Maximum nesting depth of 512 exceeded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(ParseError(c.text, c.read), c.message);
  }
}

TEST(JsonReaderTest, NumbersReadByTheirType) {
  EXPECT_EQ(JsonReader("-2147483648").ReadInt(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(JsonReader("2147483647").ReadInt(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(JsonReader("-9223372036854775808").ReadLong(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(JsonReader("0}").ReadLong(), 0);
  EXPECT_EQ(JsonReader("null").ReadInt(), std::nullopt);
  EXPECT_EQ(JsonReader("0.5").ReadDouble(), 0.5);
  EXPECT_EQ(JsonReader("0.3").ReadDouble(), 0.3);  // correctly rounded
  EXPECT_EQ(JsonReader("-1.25E-2").ReadDouble(), -0.0125);
  EXPECT_EQ(JsonReader("1e3,").ReadDouble(), 1000.0);
  EXPECT_EQ(JsonReader("123456789012").ReadDouble(), 123456789012.0);
  EXPECT_EQ(JsonReader("-7 ").ReadDouble(), -7.0);
  EXPECT_EQ(JsonReader("1e400").ReadDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(JsonReader("3.5e39").ReadFloat(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(JsonReader("0.1").ReadFloat(), 0.1f);
  EXPECT_EQ(JsonReader("true").ReadBool(), true);
  EXPECT_EQ(JsonReader("null").ReadBool(), std::nullopt);

  JsonReader reader("-0,");
  EXPECT_EQ(reader.ReadInt(), 0);
  EXPECT_EQ(reader.Next(), JsonToken::Comma);

  const JsonValue five = JsonReader("5").ReadObject();
  EXPECT_EQ(five.GetKind(), JsonValue::Kind::Double);
  EXPECT_EQ(five, JsonValue(5.0));
}

TEST(JsonReaderTest, ReadsTreesAndSkipsValues) {
  const std::string text = R"( {"a" : [1, "x\n", null, true, {"b": {}}], "a": -2.5, "c": []} , 7)";
  JsonReader reader(text);
  const auto map = JsonReader(reader).ReadDictionary();  // a copy reads ahead; `reader` stays put
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(*map, (JsonObject{{"a", -2.5}, {"c", List{}}}));
  EXPECT_EQ(reader.Position(), 0u);
  reader.IgnoreObject();
  EXPECT_EQ(reader.Next(), JsonToken::Comma);
  EXPECT_EQ(reader.ReadInt(), 7);

  EXPECT_EQ(JsonReader(R"([1, "x\n", null, true, {"b": {}}])").ReadObject(),
            JsonValue(List{1.0, "x\n", nullptr, true, JsonObject{{"b", JsonObject{}}}}));
  EXPECT_EQ(JsonReader("null").ReadDictionary(), std::nullopt);
  EXPECT_EQ(JsonReader("null").ReadList(), std::nullopt);
  EXPECT_EQ(JsonReader("[]").ReadList(), List{});
  EXPECT_FALSE(JsonReader(std::string(500, '[') + std::string(500, ']')).ReadObject().IsNull());
}

TEST(JsonReaderTest, LatinOneWhiteSpaceSeparatesTokens) {
  JsonReader reader("\xC2\xA0[1\xC2\x85,\t2]");
  EXPECT_TRUE(reader.ReadArrayStart());
  EXPECT_EQ(reader.ReadInt(), 1);
  EXPECT_TRUE(reader.ReadArrayNext());
  EXPECT_EQ(reader.ReadInt(), 2);
  EXPECT_FALSE(reader.ReadArrayNext());
}

TEST(JsonReaderTest, UtilsReadListsAndMapsOfRecords) {
  JsonReader list(R"([{"id":1},{"id":2}])");
  auto readId = [](JsonReader& r) {
    r.ReadObjectStart();
    r.ReadKey();
    const int id = *r.ReadInt();
    r.ReadKey();
    return id;
  };
  EXPECT_EQ(JsonReaderUtils::ParseList(list, readId), (std::vector<int>{1, 2}));
  JsonReader empty("[ ]");
  EXPECT_EQ(JsonReaderUtils::ParseList(empty, readId), std::vector<int>{});
  JsonReader map(R"({"b\u0041":1.5,"a":2,"a":3})");
  const auto prices = JsonReaderUtils::ParseDictionary(map, [](JsonReader& r) { return *r.ReadDouble(); });
  ASSERT_TRUE(prices.has_value());
  EXPECT_EQ(*prices, (std::map<std::string, double, std::less<>>{{"a", 3.0}, {"bA", 1.5}}));
  JsonReader null("null");
  EXPECT_EQ(JsonReaderUtils::ParseDictionary(null, [](JsonReader& r) { return r.ReadBool(); }), std::nullopt);
}

TEST(JsonReaderTest, ParseExceptionLocatesTheError) {
  const std::string text = "[1,\n\t2x]";
  JsonReader reader(text);
  reader.ReadArrayStart();
  reader.ReadInt();
  reader.ReadArrayNext();
  try {
    reader.ReadInt();
    FAIL() << "expected a ParseException";
  } catch (const ParseException& e) {
    EXPECT_EQ(e.Message(), "Unexpected character after int number");
    EXPECT_EQ(e.LastToken(), "2");
    EXPECT_EQ(e.Location().Line, 1u);
    EXPECT_EQ(e.Location().Column, 2u);
    EXPECT_EQ(e.Location().Position, 6u);
    EXPECT_EQ(e.Location().ToString(), "(2,1) [1,  2^x]");
  }
}

TEST(JsonReaderTest, ThrowErrorCanBeReplaced) {
  struct OwnError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  class OwnReader : public JsonReader {
   public:
    using JsonReader::JsonReader;
    void ThrowError(std::string_view message) override { throw OwnError(std::string(message)); }
  };
  OwnReader reader("]");
  EXPECT_THROW(reader.ReadInt(), OwnError);

  class SilentReader : public JsonReader {  // an override that returns still ends the read
   public:
    using JsonReader::JsonReader;
    void ThrowError(std::string_view) override {}
  };
  SilentReader silent("]");
  EXPECT_THROW(silent.ReadInt(), ParseException);
}

TEST(JsonTextLocationTest, CountsLinesColumnsAndUtf16Units) {
  const TextLocation second = TextLocation::Create("ab\ncde", 0, 5, 32);
  EXPECT_EQ(second.Column, 2u);
  EXPECT_EQ(second.Line, 1u);
  EXPECT_EQ(second.ToString(), "(2,1) ab cd^e");

  const std::string text =
      "\xF0\x9F\x98\x80"
      "abcdef";  // the emoji counts two units
  const TextLocation emoji = TextLocation::Create(text, 0, 6, 3);
  EXPECT_EQ(emoji.Position, 4u);
  EXPECT_EQ(emoji.Column, 4u);
  EXPECT_EQ(emoji.Context,
            "\xF0\x9F\x98\x80"
            "ab^cde");
  EXPECT_EQ(TextLocation::Create("abcdef", 2, 6, 2).Context, "ef^");
}

TEST(JsonStringTest, DecodesLazilyAndStrictly) {
  const std::string text = R"(["a\n\u00e9\ud83d\ude00", "plain", "\u0041", "A"])";
  JsonReader reader(text);
  reader.ReadArrayStart();
  const JsonString escaped = *reader.ReadString();
  EXPECT_EQ(escaped.BaseString().data(), text.data());  // a view, nothing decoded yet
  EXPECT_EQ(escaped.EscapedLength(), 21u);
  EXPECT_EQ(escaped.ToString(), "a\n\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(escaped.Length(), 5);
  reader.ReadArrayNext();
  const JsonString plain = *reader.ReadString();
  EXPECT_EQ(plain.ToString(), "plain");
  EXPECT_EQ(plain, "plain");
  EXPECT_EQ(plain, JsonString(std::string_view("plain")));
  EXPECT_EQ(JsonString(std::string_view("ab")).GetHashCode(), (1 * 33 + 'a') * 33 + 'b');
  reader.ReadArrayNext();
  const JsonString escapedA = *reader.ReadString();
  reader.ReadArrayNext();
  const JsonString rawA = *reader.ReadString();
  EXPECT_EQ(escapedA, "A");
  EXPECT_NE(escapedA, rawA);  // views compare their raw text
  EXPECT_EQ(escapedA.GetHashCode(), rawA.GetHashCode());
  EXPECT_TRUE(JsonString(std::string_view()).IsEmpty());
  EXPECT_EQ(JsonString(std::string_view("\xC3\xA9")).Length(), 1);
}

TEST(JsonStringTest, InvalidEscapesThrowWhenDecoded) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {R"("a\x")", "Invalid escape sequence 'x' at pos 3.  String: \"a\\x\""},
      {R"("\u12g4")", "Invalid hex character at position 5.  String: \"\\u12g4\""},
      {R"("\u12")", "Invalid hex character at position 5.  String: \"\\u12\""},
      {"\"\\q" + std::string(300, 'z') + "\"",
       "Invalid escape sequence 'q' at pos 2.  String: \"\\q" + std::string(253, 'z') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 10));
    const JsonString value = *JsonReader(c.text).ReadString();  // reading does not decode
    try {
      value.ToString();
      ADD_FAILURE() << "expected an ArgumentException";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

}  // namespace
}  // namespace kavrik::core
