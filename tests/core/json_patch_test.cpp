#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/json/json_patch.h"

namespace kavrik::core {
namespace {

std::string ParseError(const std::string& text) {
  try {
    JsonPatchOperationUtil::Parse(text);
  } catch (const ParseException& e) {
    return e.Message();
  }
  return "";
}

TEST(JsonPatchTest, NullAndEmptyLists) {
  EXPECT_EQ(JsonPatchOperationUtil::Parse("null"), std::nullopt);
  const auto empty = JsonPatchOperationUtil::Parse(" [ ] ");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(JsonPatchOperationUtil::ToJson(std::nullopt).ToString(), "null");
  EXPECT_EQ(JsonPatchOperationUtil::ToJson(JsonPatchOperationList{}).ToString(), "[]");
}

TEST(JsonPatchTest, EveryKindRoundTripsInCanonicalMemberOrder) {
  const std::string text = R"([
    {"path": "/a", "op": "add", "value": 5},
    {"op": "remove", "path": "/b", "extra": {"ignored": [1, {"x": null}]}},
    {"value": {"k": [1, 2.5, "s\u00e9"]}, "op": "replace", "path": "/c"},
    {"op": "copy", "path": "/e", "from": "/d"},
    {"from": null, "op": "move", "path": "/f"},
    {"op": "test", "path": "/g", "value": null},
    null
  ])";
  const auto operations = JsonPatchOperationUtil::Parse(text);
  ASSERT_TRUE(operations.has_value());
  ASSERT_EQ(operations->size(), 7u);
  const auto* add = dynamic_cast<const JsonPatchOperationAdd*>((*operations)[0].get());
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->Path(), "/a");
  EXPECT_EQ(add->Value()->ToString(), "5");
  EXPECT_NE(dynamic_cast<const JsonPatchOperationRemove*>((*operations)[1].get()), nullptr);
  const auto* copy = dynamic_cast<const JsonPatchOperationCopy*>((*operations)[3].get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->From(), "/d");
  const auto* test = dynamic_cast<const JsonPatchOperationTest*>((*operations)[5].get());
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->Value(), nullptr);
  EXPECT_EQ((*operations)[6], nullptr);

  EXPECT_EQ(JsonPatchOperationUtil::ToJson(operations).ToString(),
            R"([{"op":"add","path":"/a","value":5},{"op":"remove","path":"/b"},)"
            R"({"op":"replace","path":"/c","value":{"k":[1,2.5,"s\u00e9"]}},)"
            R"({"op":"copy","from":"/d","path":"/e"},{"op":"move","from":null,"path":"/f"},)"
            R"({"op":"test","path":"/g","value":null},null])");
}

TEST(JsonPatchTest, BuiltOperationsWriteTheirMembers) {
  EXPECT_EQ(JsonPatchOperationCopy("/a", "/b").ToJson().ToString(),
            R"({"op":"copy","from":"/a","path":"/b"})");
  EXPECT_EQ(JsonPatchOperationAdd("/x\"y", std::make_shared<JsonFragment>("[true]")).ToJson().ToString(),
            R"({"op":"add","path":"/x\"y","value":[true]})");
  JsonFragment pretty(true);
  JsonPatchOperationRemove("/r").ToJson(pretty);
  EXPECT_EQ(pretty.ToString(), "{\n\t\"op\":\"remove\",\n\t\"path\":\"/r\"\n}");
}

TEST(JsonPatchTest, FaultsThrowParseException) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {R"([{"op":"bogus","path":"/a"}])", "Unexpected operation type: bogus"},
      {R"([{"path":"/a"}])", "Unexpected operation type: "},
      {R"([{"op":null,"path":"/a"}])", "The \"op\" member of a JSON patch operation is null"},
      {R"([{"op":"remove","path":null}])", "The \"path\" member of a JSON patch operation is null"},
      {R"([{"op" "add"}])", "Unexpected token 'String' expected 'Colon'"},
      {R"({"op":"add"})", "Unexpected token 'ObjectBegin' expected 'Null, ArrayBegin'"},
      {R"([{"op":"remove","path":"/a"})", "Cannot get token"},
      {R"([{"op":"add","path":"/a","value":[1,}])", "Unexpected token: ObjectEnd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseError(c.text), c.message);
  }
}

}  // namespace
}  // namespace kavrik::core
