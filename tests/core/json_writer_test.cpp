/*
 * Drives a JSON writer call by call and compares the whole text it produces, in compact and in
 * indented form. The writer appends to a string that the test owns, so output can be inspected at
 * each stage, even after an error. Text that is already JSON goes through the same layout as typed
 * values and comes out with new spacing. Misuse and malformed input are seen as exceptions with
 * exact messages, while a null key is logged and read back through the capturing fixture. The
 * closing tests do the same for JsonFragment, which keeps its own text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>

#include "core/json/json_fragment.h"
#include "core/json/json_writer.h"
#include "core/util/exception.h"
#include "log_capture.h"

namespace kavrik::core {
namespace {

class JsonWriterTest : public testing::LogCaptureTest {
 protected:
  std::string out_;
  // Must stay declared after out_: members are built in this order and destroyed in reverse, so
  // the string exists for as long as the writer refers to it.
  JsonWriter compact_{out_, false};
};

TEST_F(JsonWriterTest, WritesEveryKindCompactly) {
  // The count is no limit: 0 is passed here and eleven members follow.
  compact_.ObjectBegin(0);
  compact_.Put("b", true);
  compact_.Put("i", std::int32_t{-5});
  // This is 2^53 + 1, which a double cannot hold. A detour through double would print
  // 9007199254740992.
  compact_.Put("l", std::int64_t{9007199254740993});
  // A float has to be formatted at its own precision. Widened to double first, 0.1f would print as
  // 0.10000000149011612.
  compact_.Put("f", 0.1f);
  compact_.Put("d", 0.1);
  compact_.Put("s", "text");
  // An empty optional and a null character pointer both come out as a JSON null and keep their
  // key.
  compact_.Put("o", std::optional<std::string_view>());
  compact_.Put("p", static_cast<const char*>(nullptr));
  compact_.PutNull("n");
  // The piece is parsed rather than pasted, which is why its spaces are gone from the expected
  // text.
  compact_.PutSerialized("j", "[1, {\"x\" : null}]");
  compact_.ObjectKey("a");
  compact_.ArrayBegin(2);
  compact_.Write(std::string("x"));
  compact_.Write(1.5e20);
  compact_.ArrayEnd();
  compact_.ObjectEnd();
  EXPECT_EQ(out_,
            R"({"b":true,"i":-5,"l":9007199254740993,"f":0.1,"d":0.1,"s":"text","o":null,"p":null,"n":null,)"
            R"("j":[1,{"x":null}],"a":["x",1.5E+20]})");
}

TEST_F(JsonWriterTest, EscapesOnlyControlCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::string json;
  };
  // U+0085 and U+009F take two bytes in UTF-8 (C2 85, C2 9F), so looking at single bytes is not
  // enough to find them. U+00A0 (C2 A0) is the first character past that range and stays as it is.
  // A lead byte C3 with nothing after it turns into the three bytes EF BF BD.
  const Case cases[] = {
      {"e-acute, control, slash", "\xC3\xA9\x01/", "\"\xC3\xA9\\u0001/\""},
      {"short escapes", "\"\\\b\t\n\f\r", R"("\"\\\b\t\n\f\r")"},
      {"delete and C1 controls in upper case", "\x7f\xC2\x85\xC2\x9F\xC2\xA0",
       "\"\\u007F\\u0085\\u009F\xC2\xA0\""},
      {"other characters as they are", "\xF0\x9F\x98\x80\xE2\x82\xAC", "\"\xF0\x9F\x98\x80\xE2\x82\xAC\""},
      {"malformed byte as U+FFFD", "a\xC3", "\"a\xEF\xBF\xBD\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    out_.clear();
    // Clearing out_ empties just the text, so a new writer is made to start without the nesting
    // and separator state of the previous case.
    JsonWriter(out_, false).Write(c.text);
    EXPECT_EQ(out_, c.json);
  }
}

TEST_F(JsonWriterTest, PrettyPrintPutsEveryElementOnItsOwnLine) {
  JsonWriter pretty(out_, true);
  pretty.ObjectBegin(1);
  pretty.ObjectKey("a");
  pretty.ArrayBegin(1);
  pretty.Write(std::int32_t{1});
  pretty.ArrayEnd();
  pretty.ObjectEnd();
  // The default indent is one tab per open level: the key sits at depth one, the array value at
  // depth two, and no space follows the colon.
  EXPECT_EQ(out_, "{\n\t\"a\":[\n\t\t1\n\t]\n}");

  out_.clear();
  JsonWriter empty(out_, true);
  empty.SetTabString("  ");
  empty.ObjectBegin(0);
  empty.ObjectEnd();
  // An empty object still gets its indented line. The opening brace brings a newline and one
  // indent, the closing brace another newline.
  EXPECT_EQ(out_, "{\n  \n}");

  out_.clear();
  JsonWriter reflow(out_, true);
  reflow.ArrayBegin(0);
  // Embedded text takes on the depth of the place it is written to. Its own line break between 1
  // and 2 is dropped, and both numbers land three tabs deep: outer array, object, inner array.
  reflow.WriteSerialized(" {\"k\" : [1,\n 2], \"e\":{}}");
  reflow.ArrayEnd();
  EXPECT_EQ(out_, "[\n\t{\n\t\t\"k\":[\n\t\t\t1,\n\t\t\t2\n\t\t],\n\t\t\"e\":{\n\t\t\t\n\t\t}\n\t}\n]");
}

TEST_F(JsonWriterTest, SerializedPieceMayCarryWholeMembers) {
  compact_.ObjectBegin(0);
  // There are no braces around this piece. Keys are legal at this point because the writer is
  // inside an object, and the next Put adds its comma as after ordinary members.
  compact_.WriteSerialized(R"("a":1, "b":"2")");
  compact_.Put("c", std::int32_t{3});
  compact_.ObjectEnd();
  EXPECT_EQ(out_, R"({"a":1,"b":"2","c":3})");
}

TEST_F(JsonWriterTest, MisuseThrowsInvalidOperation) {
  struct Case {
    const char* name;
    std::function<void(JsonWriter&)> use;
    std::string message;
  };
  const Case cases[] = {
      {"value where a key is due",
       [](JsonWriter& w) {
         w.ObjectBegin(0);
         w.Write(true);
       },
       "Attempted to write a value when an object key was expected."},
      {"second value after a key",
       [](JsonWriter& w) {
         w.ObjectBegin(0);
         w.Put("a", true);
         // Put has written both key and value, so the object is waiting for a key again and a null
         // is refused like other values.
         w.WriteNull();
       },
       "Attempted to write a value when an object key was expected."},
      {"array end outside", [](JsonWriter& w) { w.ArrayEnd(); },
       "Attempted to end an array while not in an array."},
      {"object end outside", [](JsonWriter& w) { w.ObjectEnd(); },
       "Attempted to end an object while not in an object."},
      {"array end in an object",
       [](JsonWriter& w) {
         w.ObjectBegin(0);
         w.ArrayEnd();
       },
       "Attempted to end an array while inside an object."},
      {"object end in an array",
       [](JsonWriter& w) {
         w.ArrayBegin(0);
         w.ObjectEnd();
       },
       "Attempted to end an object while inside an array."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string sink;
    JsonWriter writer(sink, false);
    try {
      c.use(writer);
      // Reached when the call returned without throwing. ADD_FAILURE records the failure and lets
      // the remaining cases run.
      ADD_FAILURE() << "expected an InvalidOperationException";
    } catch (const InvalidOperationException& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST_F(JsonWriterTest, NullKeyIsRefusedByThePrecondition) {
  compact_.ArrayBegin(0);
  compact_.ObjectBegin(0);
  // A missing key is logged, not thrown, and adds nothing to the text.
  compact_.ObjectKey(std::nullopt);
  EXPECT_EQ(out_, "[{");
  EXPECT_EQ(
      capture_->Messages(),
      std::vector<std::string>{"Precondition Failed! Object is null when it's supposed to be not null."});
  // The refused key left the object still waiting for one, so the value that would have followed
  // it throws.
  EXPECT_THROW(compact_.Write(true), InvalidOperationException);
}

TEST_F(JsonWriterTest, SerializedTextIsValidated) {
  struct Case {
    std::string json;
    // The message ends with the input, which is cut when long: the last case shows a bracket, a
    // quote and 254 letters, 256 characters in all, then three dots. Its index still counts in the
    // full text: bracket 0, quote 1, letters 2 to 301, quote 302, so the @ is at 303.
    std::string message;
  };
  // Indexes start at zero. For the bad escape the quote is 0 and the reported 1 is the backslash,
  // not the q. For input that stops inside a hex escape the index equals the length, 5.
  const Case cases[] = {
      {"\"a\x01\"", "Unescaped control character 1 found in JSON string at index 2.  String: \"a\x01\""},
      {R"("\q")", R"(Unexpected escape sequence \q in JSON string at index 1.  String: "\q")"},
      {R"("\u12)",
       R"(Unexpected end of string where hex digit is expected in serialized JSON string at index 5.  String: "\u12)"},
      {R"("\u12x4")",
       R"(Unexpected character x where hex digit expected in serialized JSON string at index 5.  String: "\u12x4")"},
      {R"("abc)", R"(String unterminated in serialized JSON string.  String: "abc)"},
      {"1{}", "Unexpected object start in serialized JSON string at index 1.  String: 1{}"},
      {R"("a"[])", R"(Unexpected array start in serialized JSON string at index 3.  String: "a"[])"},
      {R"(true"a")", R"(Unexpected string start in serialized json string at index 4.  String: true"a")"},
      {R"("a" 1)", R"(Unexpected number start 1 in serialized json string at index 4.  String: "a" 1)"},
      {"}", "Serialized JSON string will unexpectedly terminate an object at index 0.  String: }"},
      {"[}", "Serialized JSON string will unexpectedly terminate an object at index 1.  String: [}"},
      {R"({"a":})",
       R"(Serialized JSON string will unexpectedly terminate an object at index 5.  String: {"a":})"},
      {"[1,]", "Serialized JSON string will unexpectedly terminate an array at index 3.  String: [1,]"},
      {",1", "Unexpected comma in serialized JSON string at index 0.  String: ,1"},
      {"[,1]", "Unexpected comma in serialized JSON string at index 1.  String: [,1]"},
      {"1,", "Ending comma in serialized JSON string.  String: 1,"},
      {"1:2", "Unexpected colon not after a string terminator for an object key at index 1.  String: 1:2"},
      {"1-2",
       "Serialized json string has - not at beginning or immediately after exponent at index 1.  String: "
       "1-2"},
      {"1.2.3", "Serialized json string has an unexpected decimal at index 3.  String: 1.2.3"},
      {"1e2.5", "Serialized json string has an unexpected decimal at index 3.  String: 1e2.5"},
      {"1e2E3", "Serialized JSON string has a number with multiple exponents at index 3.  String: 1e2E3"},
      {"tru", "Unexpected token in serialized JSON string at index 0.  String: tru"},
      {"[null nil]", "Unexpected token in serialized JSON string at index 6.  String: [null nil]"},
      {"12x", "Unexpected character x in serialized JSON string at index 2.  String: 12x"},
      {"[@]", "Unexpected character '@' in serialized JSON string at index 1.  String: [@]"},
      {"[\"" + std::string(300, 'a') + "\"@]",
       "Unexpected character '@' in serialized JSON string at index 303.  String: [\"" +
           std::string(254, 'a') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json.substr(0, 20));
    std::string sink;
    JsonWriter writer(sink, false);
    try {
      writer.WriteSerialized(c.json);
      ADD_FAILURE() << "expected an ArgumentException";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // These inputs have no spaces between tokens, so they must come back byte for byte. Numbers such
  // as -2.5e+3 and 1E-2 keep their spelling, unlike a double passed to Write.
  for (const char* valid :
       {R"({"a":[1,-2.5e+3,1E-2,true,false,null,"\u00e9\n"]})", "[]", "{}", "\"\"", "0"}) {
    SCOPED_TRACE(valid);
    std::string sink;
    JsonWriter(sink, false).WriteSerialized(valid);
    EXPECT_EQ(sink, valid);
  }
}

TEST_F(JsonWriterTest, WrittenTextStaysWhenValidationFails) {
  compact_.ArrayBegin(0);
  compact_.Write(std::int32_t{1});
  // Text is appended while it is being checked and is not rolled back. The unclosed array is
  // noticed at the end, when the separator and "[2," are already in out_.
  EXPECT_THROW(compact_.WriteSerialized("[2,"), ArgumentException);
  EXPECT_EQ(out_, "[1,[2,");
  compact_.WriteSerialized("[2,", false);  // unchecked
  EXPECT_EQ(out_, "[1,[2,[2,");
}

TEST(JsonFragmentTest, HoldsValidatedTextAndEmbedsOtherFragments) {
  const JsonFragment parsed(std::string_view(R"({ "a" : [1, 2] })"));
  EXPECT_EQ(parsed.ToString(), R"({"a":[1,2]})");
  EXPECT_THROW(JsonFragment(std::string_view("{\"a\" 1}")), ArgumentException);
  // A null pointer gives an empty fragment instead of an error.
  EXPECT_EQ(JsonFragment(static_cast<const char*>(nullptr)).ToString(), "");

  JsonFragment outer;
  outer.ObjectBegin(2);
  outer.Put("inner", parsed);
  outer.ObjectKey("list");
  outer.ArrayBegin(2);
  outer.Write(parsed);
  outer.Write(JsonFragment("\"s\""));
  outer.ArrayEnd();
  outer.ObjectEnd();
  EXPECT_EQ(outer.ToString(), R"({"inner":{"a":[1,2]},"list":[{"a":[1,2]},"s"]})");

  std::string buffer = ">";
  // WriteTo appends, so the text already in the buffer stays in front.
  parsed.WriteTo(buffer);
  EXPECT_EQ(buffer, R"(>{"a":[1,2]})");
  // The two sources differ in spacing but compare equal, since spacing was dropped on parsing. The
  // set below also needs their hashes to agree.
  EXPECT_EQ(parsed, JsonFragment("{\"a\":[1,2]}"));
  EXPECT_FALSE(parsed == outer);
  EXPECT_EQ(std::unordered_set<JsonFragment>({parsed, JsonFragment("{\"a\":[1,2]}")}).size(), 1u);
}

TEST(JsonFragmentTest, CopiesAndMovesKeepWritingIntoTheirOwnText) {
  JsonFragment original;
  original.ArrayBegin(2);
  original.Write(std::int32_t{1});
  // Copied while the array is open: the copy must take over the open state as well as the text,
  // and then write to its own string. Sharing the original's string would mix the 2 and the 3.
  JsonFragment copy = original;
  copy.Write(std::int32_t{2});
  copy.ArrayEnd();
  JsonFragment moved = std::move(original);
  moved.Write(std::int32_t{3});
  moved.ArrayEnd();
  EXPECT_EQ(copy.ToString(), "[1,2]");
  EXPECT_EQ(moved.ToString(), "[1,3]");
  // Source and target are the same text here, so it has to be read correctly even though the
  // append may move the buffer. As a second top-level value it gets a comma in front.
  moved.Write(moved);
  EXPECT_EQ(moved.ToString(), "[1,3],[1,3]");
}

}  // namespace
}  // namespace kavrik::core
