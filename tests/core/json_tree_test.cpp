#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/json/json_coroutine.h"
#include "core/json/json_text.h"
#include "core/json/json_to_string_wrapper.h"
#include "core/json/json_token.h"
#include "core/text/number_format.h"
#include "core/util/exception.h"
#include "log_capture.h"

namespace kavrik::core {
namespace {

using List = JsonValue::List;

// A deterministic tree with every kind of value, nested a few levels, of roughly `members` leaves.
class TreeGenerator {
 public:
  explicit TreeGenerator(unsigned seed) : random_(seed) {}

  JsonValue Object(int depth, int members) {
    JsonObject object;
    for (int i = 0; i < members; ++i) object.Set("k" + std::to_string(i) + Text(4), Value(depth));
    return object;
  }

 private:
  JsonValue Value(int depth) {
    switch (Pick(depth > 0 ? 9 : 7)) {
      case 0: return nullptr;
      case 1: return Pick(2) == 1;
      case 2: return static_cast<std::int64_t>(random_());
      case 3:
        return Pick(2) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
      case 4: return Fraction();
      case 5:
      case 6: return Text(Pick(24));
      case 7: return Object(depth - 1, Pick(6));
      default: {
        List list;
        for (int i = Pick(6); i > 0; --i) list.push_back(Value(depth - 1));
        return list;
      }
    }
  }

  // A double whose shortest text holds "." or "E", so that it reads back as a double.
  double Fraction() {
    for (;;) {
      const double value =
          std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random_), Pick(200) - 100);
      std::string text;
      AppendDouble(text, value);
      if (text.find_first_of(".E") != std::string::npos) return value;
    }
  }

  std::string Text(int length) {
    static const char* const kPieces[] = {"a",
                                          "Z",
                                          " ",
                                          "\"",
                                          "\\",
                                          "/",
                                          "\b",
                                          "\f",
                                          "\n",
                                          "\r",
                                          "\t",
                                          "\x01",
                                          "\x1f",
                                          "\x7f",
                                          "\xC3\xA9",
                                          "\xE2\x82\xAC",
                                          "\xF0\x9F\x98\x80",
                                          "{",
                                          "]",
                                          ":",
                                          ",",
                                          "0"};
    std::string text;
    for (int i = 0; i < length; ++i) text += kPieces[Pick(std::size(kPieces))];
    return text;
  }

  int Pick(std::size_t n) { return static_cast<int>(random_() % n); }

  std::mt19937_64 random_;
};

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class JsonTreeTest : public testing::LogCaptureTest {
 protected:
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& entry : capture_->Entries()) {
      if (entry.level == logging::LogLevel::Error) errors.push_back(entry.message);
    }
    return errors;
  }
};

TEST_F(JsonTreeTest, NumberKindFollowsTheNumbersText) {
  const JsonValue value =
      Json::Deserialize(R"({"a":1,"b":2.5,"c":1e3,"d":-7,"e":1E-2,"f":9223372036854775807})");
  const JsonObject& map = *value.GetIf<JsonObject>();
  EXPECT_EQ(*map.Find("a"), JsonValue(std::int64_t{1}));
  EXPECT_EQ(*map.Find("b"), JsonValue(2.5));
  EXPECT_EQ(*map.Find("c"), JsonValue(1000.0));
  EXPECT_EQ(*map.Find("d"), JsonValue(std::int64_t{-7}));
  EXPECT_EQ(*map.Find("e"), JsonValue(0.01));
  EXPECT_EQ(*map.Find("f"), JsonValue(std::numeric_limits<std::int64_t>::max()));
}

TEST_F(JsonTreeTest, RepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue) {
  const JsonValue value = Json::Deserialize(R"({"a":1,"b":2,"a":3})");
  EXPECT_EQ(value, JsonValue(JsonObject{{"a", 3}, {"b", 2}}));
  EXPECT_EQ(Json::Serialize(value), R"({"a":3,"b":2})");

  std::string wide = "{";  // past the size at which members are found by hash
  for (int i = 0; i < 20; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  const JsonValue merged = Json::Deserialize(wide + R"("k3":"x","k19":null,"k20":20})");
  const JsonObject& map = *merged.GetIf<JsonObject>();
  ASSERT_EQ(map.size(), 21u);
  EXPECT_EQ((map.begin() + 3)->second, JsonValue("x"));
  EXPECT_TRUE(map.Find("k19")->IsNull());
  EXPECT_EQ((map.begin() + 20)->first, "k20");
}

TEST_F(JsonTreeTest, StringEscapesDecode) {
  struct Case {
    const char* name;
    std::string json;
    std::string text;
  };
  const Case cases[] = {
      {"one-letter escapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {"unicode escape", R"("\u00e9\u20AC")", "\xC3\xA9\xE2\x82\xAC"},
      {"surrogate pair", R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {"lone high surrogate", R"("\ud83dx")", "\xEF\xBF\xBDx"},
      {"lone low surrogate", R"("\ude00")", "\xEF\xBF\xBD"},
      {"unknown escape dropped with its character", R"("a\qb\é")", "ab"},
      {"raw UTF-8 and control bytes kept", "\"\xC3\xA9\x01\"", "\xC3\xA9\x01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Json::Deserialize(c.json), JsonValue(c.text));
  }
}

TEST_F(JsonTreeTest, MalformedInputGivesNullWhereThePlatformDid) {
  struct Case {
    const char* name;
    std::string json;
    JsonValue expected;
  };
  const Case cases[] = {
      {"empty", "", nullptr},
      {"blank", " \t\r\n", nullptr},
      {"unterminated array", "[1,2", nullptr},
      {"unterminated object", R"({"a":1)", nullptr},
      {"member without colon", R"({"a" 1})", nullptr},
      {"unterminated string", R"("abc)", nullptr},
      {"escape at the end", R"("abc\)", nullptr},
      {"short unicode escape at the end", R"("\u00)", nullptr},
      {"unterminated nested", R"({"a":[1,{"b":2)", nullptr},
      {"unknown word", "nope", nullptr},
      {"cut literal", "tru", nullptr},
      {"closing bracket alone", "]", nullptr},
      {"text after the value is ignored", "[1,2] [3]", List{1, 2}},
      {"surrounding blanks", " \n 42 \t", 42},
      {"commas are optional and may repeat", R"([1 2,,3,])", List{1, 2, 3}},
      {"members without commas", R"({"a":1 "b":2})", JsonObject{{"a", 1}, {"b", 2}}},
      {"closing brace in an array is a null element", "[}]", List{nullptr}},
      {"literals in an array", "[true,false,null]", List{true, false, nullptr}},
      {"a bad object in an array is null, and parsing goes on", R"([{"a" 1}, 2])",
       List{nullptr, 1, nullptr, 2}},
      {"value missing before the brace", R"({"a":})", nullptr},
      {"empty containers", R"({"a":{},"b":[]})", JsonObject{{"a", JsonObject{}}, {"b", List{}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Json::Deserialize(c.json), c.expected);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(JsonTreeTest, BadNumbersAreLoggedAndReadAsNull) {
  struct Case {
    std::string json;
    std::string message;
  };
  const Case cases[] = {
      {"[1x]", "VMiniJSON Int64.Parse threw an exception: "},
      {"[-]", "VMiniJSON Int64.Parse threw an exception: "},
      {"[99999999999999999999]", "VMiniJSON Int64.Parse threw an exception: "},
      {"[1.5.5]", "VMiniJSON Double.Parse threw an exception: "},
      {"[1e]", "VMiniJSON Double.Parse threw an exception: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    capture_->Clear();
    EXPECT_EQ(Json::Deserialize(c.json), JsonValue(List{nullptr}));
    ASSERT_EQ(capture_->Entries().size(), 1u);
    EXPECT_EQ(capture_->Entries()[0].message, c.message);
    EXPECT_EQ(capture_->Entries()[0].name, "kavrik::core::Json");
    EXPECT_TRUE(capture_->Entries()[0].exception);
  }
}

TEST_F(JsonTreeTest, FaultsThatEndTheWholeDocumentAreLogged) {
  const std::string deep = std::string(Json::kMaxDepth + 1, '[') + std::string(Json::kMaxDepth + 1, ']');
  const std::string deepest = std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']');
  struct Case {
    const char* name;
    std::string json;
    std::string message;
  };
  const Case cases[] = {
      {"too deep", deep, "VMiniJSON nesting deeper than 512 levels; the document is read as null"},
      {"unclosed and far too deep", std::string(200000, '['),
       "VMiniJSON nesting deeper than 512 levels; the document is read as null"},
      {"objects too deep", Repeat(R"({"a":)", 1000),
       "VMiniJSON nesting deeper than 512 levels; the document is read as null"},
      {"non-hex unicode escape", R"({"a":["x","\u12G4"],"b":1})",
       "VMiniJSON invalid \\u escape at 11; the document is read as null"},
      {"colon in an array", "[1,:]",
       "VMiniJSON unexpected ':' in an array at 3; the document is read as null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    EXPECT_EQ(Json::Deserialize(c.json), JsonValue());
    EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
  }
  capture_->Clear();
  const JsonValue parsed = Json::Deserialize(deepest);
  EXPECT_FALSE(parsed.IsNull());
  EXPECT_EQ(Json::Serialize(parsed), deepest);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(JsonTreeTest, NullTextAndStreams) {
  EXPECT_TRUE(Json::Deserialize(static_cast<const char*>(nullptr)).IsNull());
  EXPECT_TRUE(Json::Deserialize(static_cast<std::istream*>(nullptr)).IsNull());
  std::istringstream stream(R"({"a":[1,"x"]} tail)");
  EXPECT_EQ(Json::Deserialize(&stream), JsonValue(JsonObject{{"a", List{1, "x"}}}));
}

TEST_F(JsonTreeTest, SerializeEscapesEverythingOutsidePrintableAscii) {
  struct Case {
    const char* name;
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"e-acute, control, slash", "\xC3\xA9\x01/", R"("\u00e9\u0001/")"},
      {"short escapes", "\"\\\b\f\n\r\t", R"("\"\\\b\f\n\r\t")"},
      {"delete and C1 control", "\x7f\xC2\x85", R"("\u007f\u0085")"},
      {"astral plane as a surrogate pair", "\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
      {"malformed byte as U+FFFD", "a\xFF", R"("a\ufffd")"},
      {"printable ASCII as it is", "A ~{}", R"("A ~{}")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Json::Serialize(JsonValue(c.text)), c.json);
  }
}

TEST_F(JsonTreeTest, SerializeWritesNumbersBareAndInvariant) {
  const JsonValue value = List{
      std::numeric_limits<std::int64_t>::min(), 0.1, 2.5, 1000.0, 1e20, 1.5e-7, -0.25, true, false, nullptr};
  EXPECT_EQ(Json::Serialize(value),
            "[-9223372036854775808,0.1,2.5,1000,1E+20,1.5E-07,-0.25,true,false,null]");
}

TEST_F(JsonTreeTest, FastDoubleTextIsTheInvariantForm) {
  std::mt19937_64 random(42);
  std::vector<double> values = {0.0,
                                -0.0,
                                1e-4,
                                std::nextafter(1e-4, 0.0),
                                1e15,
                                std::nextafter(1e15, 0.0),
                                0.1,
                                0.3,
                                2.5,
                                123456789012345.67,
                                -7.0,
                                std::numeric_limits<double>::max(),
                                5e-324,
                                1.5e-7,
                                std::numeric_limits<double>::infinity()};
  for (int i = 0; i < 20000; ++i) {
    values.push_back(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                static_cast<int>(random() % 120) - 60));
    const double powers[] = {1, 10, 100, 1000, 10000, 100000};
    const auto digits = static_cast<double>(random() % (std::uint64_t{1} << (random() % 54)));
    values.push_back((i % 2 ? -digits : digits) / powers[random() % 6]);  // short decimals
  }
  for (const double value : values) {
    std::string fast;
    std::string reference;
    json_detail::AppendJsonDouble(fast, value);
    AppendDouble(reference, value);
    ASSERT_EQ(fast, reference) << value;
  }
}

TEST_F(JsonTreeTest, HumanReadableLaysOutObjectsOnly) {
  const JsonValue value = JsonObject{{"a", 1}, {"b", List{1, 2}}};
  EXPECT_EQ(Json::SerializeHumanReadable(value), "{\n\t\"a\" : 1,\n\t\"b\" : [1,2]\n}");
  const JsonValue nested =
      JsonObject{{"o", JsonObject{{"x", List{JsonObject{{"y", nullptr}}}}}}, {"e", JsonObject{}}};
  EXPECT_EQ(Json::SerializeHumanReadable(nested),
            "{\n\t\"o\" : {\n\t\t\"x\" : [{\n\t\t\t\"y\" : null\n\t\t}]\n\t},\n\t\"e\" : {\n\n\t}\n}");
  EXPECT_EQ(Json::SerializeHumanReadable(JsonValue(List{1, 2})), "[1,2]");
  EXPECT_EQ(JsonToStringWrapper(JsonObject{{"a", "b"}}).ToString(), "{\n\t\"a\" : \"b\"\n}");
}

TEST_F(JsonTreeTest, SerializeTakesPlainCppValues) {
  const std::map<int, std::vector<float>> floats{{2, {0.1f, 1.5f}}, {1, {}}};
  EXPECT_EQ(Json::Serialize(floats), R"({"1":[],"2":[0.1,1.5]})");
  const std::optional<std::string> none;
  const char* nullText = nullptr;
  EXPECT_EQ(Json::Serialize(none), "null");
  EXPECT_EQ(Json::Serialize(nullText), "null");
  EXPECT_EQ(Json::Serialize("text"), R"("text")");
  EXPECT_EQ(Json::Serialize('x'), R"("x")");
  EXPECT_EQ(Json::Serialize(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(Json::Serialize(std::int8_t{-5}), "-5");
  EXPECT_EQ(Json::Serialize(JsonToken::ObjectEnd), R"("ObjectEnd")");
  EXPECT_EQ(Json::Serialize(std::vector<std::optional<bool>>{true, std::nullopt}), "[true,null]");
  EXPECT_EQ(Json::Serialize(JsonObject{{"k", List{1}}}), R"({"k":[1]})");
}

TEST_F(JsonTreeTest, LargeGeneratedDocumentRoundTrips) {
  TreeGenerator generator(20240501);
  const JsonValue tree = generator.Object(5, 10000);
  const std::string compact = Json::Serialize(tree);
  ASSERT_GT(compact.size(), 500000u);
  EXPECT_EQ(Json::Deserialize(compact), tree);
  EXPECT_EQ(Json::Serialize(Json::Deserialize(compact)), compact);
  EXPECT_EQ(Json::Deserialize(Json::SerializeHumanReadable(tree)), tree);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(JsonTreeTest, CoroutineCodecMatchesTheTreeCodec) {
  TreeGenerator generator(7);
  const JsonValue tree = generator.Object(4, 300);
  std::string compact = "prefix:";
  JsonCoroutine::Serialize(tree, compact);
  EXPECT_EQ(compact, "prefix:" + Json::Serialize(tree));

  std::string readable;
  JsonCoroutine::Serializer serializer(readable, true);
  EXPECT_TRUE(serializer.MakeHumanReadable());
  auto steps = serializer.Serialize(tree);
  while (steps.MoveNext()) {
  }
  EXPECT_EQ(readable, Json::SerializeHumanReadable(tree));

  std::string nothing = "x";
  JsonCoroutine::Serialize(JsonValue(), nothing);
  EXPECT_EQ(nothing, "x");
}

TEST_F(JsonTreeTest, CoroutineSerializerEndsAStepWithEveryMember) {
  const JsonValue tree = Json::Deserialize(R"({"a":1,"b":{"c":2,"d":3},"e":[{"f":4},5]})");
  std::string out;
  JsonCoroutine::Serializer serializer(out);
  auto steps = serializer.Serialize(tree);
  std::vector<std::string> texts;
  while (steps.MoveNext()) {
    EXPECT_FALSE(steps.Current().has_value());  // no failure
    texts.push_back(out);
  }
  const std::vector<std::string> expected = {R"({"a":1)",
                                             R"({"a":1,"b":{"c":2)",
                                             R"({"a":1,"b":{"c":2,"d":3)",
                                             R"({"a":1,"b":{"c":2,"d":3})",
                                             R"({"a":1,"b":{"c":2,"d":3},"e":[{"f":4)",
                                             R"({"a":1,"b":{"c":2,"d":3},"e":[{"f":4},5])"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(out, Json::Serialize(tree));
}

TEST_F(JsonTreeTest, CoroutineParserDiffersOnNumbers) {
  EXPECT_EQ(JsonCoroutine::Deserialize("[1,2.5]"), JsonValue(List{1, 2.5}));
  EXPECT_TRUE(JsonCoroutine::Deserialize("").IsNull());
  EXPECT_TRUE(JsonCoroutine::Deserialize(static_cast<const char*>(nullptr)).IsNull());
  EXPECT_THROW(JsonCoroutine::Deserialize("[1e3]"), FormatException);  // an exponent alone is an integer
  EXPECT_THROW(JsonCoroutine::Deserialize("[9223372036854775808]"), OverflowException);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace kavrik::core
