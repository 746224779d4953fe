// The JSON serializer facade: the replaceable process-wide instance that every template form goes
// through, reading packaged text resources ("File not found"), and round trips through each pair
// of operations, with the rendering of game-server messages and MessagePack bodies for logs.
#include "net/protocol/json_serializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/util/exception.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/message_json.h"
#include "net/protocol/session_messages.h"
#include "net/rest/rest_models.h"
#include "platform/assets/resources.h"
#include "tests/core/log_capture.h"
#include "tests/net/protocol_test_util.h"

namespace kavrik::net::protocol {
namespace {

using testing::Hex;

// A plain record with the two hooks the simple operations use.
struct BuildData {
  std::string BuildVersion;
  std::int64_t BuildNumber = 0;

  // A member that is absent, or holds another JSON kind than the one asked for, leaves its field
  // at the default, so "{}" reads as an empty version and 0 instead of failing. Members not looked
  // up here are ignored.
  static BuildData Read(const core::JsonObject& object) {
    BuildData data;
    if (const auto* version = object.Find("BuildVersion")) {
      if (const auto* text = version->GetIf<std::string>()) data.BuildVersion = *text;
    }
    if (const auto* number = object.Find("BuildNumber")) {
      if (const auto* value = number->GetIf<std::int64_t>()) data.BuildNumber = *value;
    }
    return data;
  }
  // The member names must match the ones Read looks up. With a different spelling Read would find
  // nothing, and a round trip would come back with default values instead of an error.
  friend core::JsonValue ToJsonValue(const BuildData& data) {
    return core::JsonObject{{"BuildVersion", data.BuildVersion}, {"BuildNumber", data.BuildNumber}};
  }
  friend bool operator==(const BuildData&, const BuildData&) = default;
};

// Answers every operation with a marker, to show which instance a call reached.
class MarkerSerializer final : public JsonSerializer {
 public:
  std::string SimpleSerialize(const core::JsonValue&) const override { return "marker"; }
  core::JsonObject SimpleDeserialize(std::string_view) const override {
    // Only the version is given, so the object's way through BuildData::Read shows in the result:
    // the version becomes "marker" while the number stays 0.
    return core::JsonObject{{"BuildVersion", "marker"}};
  }
  std::string ComplexSerialize(const core::JsonValue&) const override { return "marker"; }
  core::JsonValue ComplexDeserialize(std::string_view) const override { return "marker"; }
  std::string Deserialize(ByteSegments) const override { return "marker"; }
  core::JsonObject SimpleDeserializeFromFile(std::string_view) const override {
    // Using the other member tells the resource path from the text path: a number of 7 can come
    // only from this override.
    return core::JsonObject{{"BuildNumber", 7}};
  }
};

class JsonSerializerTest : public ::testing::Test {
 protected:
  // The instance is shared by the whole process, so the default is restored after each test, even
  // one that stopped at a failed assertion. Otherwise a MarkerSerializer could go on answering in
  // later tests.
  void TearDown() override { JsonSerializer::ResetInstance(); }
};

TEST_F(JsonSerializerTest, ASetInstanceServesEveryCallUntilReset) {
  const auto first = std::make_shared<JsonUtilitySerializer>();
  const auto second = std::make_shared<JsonUtilitySerializer>();
  JsonSerializer::SetInstance(first);
  JsonSerializer::SetInstance(second);
  // The latest instance wins, and the null set below changes nothing: the second serializer stays
  // in place, so callers are never left without one.
  EXPECT_EQ(&JsonSerializer::Instance(), second.get());
  JsonSerializer::SetInstance(nullptr);
  EXPECT_EQ(&JsonSerializer::Instance(), second.get());

  JsonSerializer::SetInstance(std::make_shared<MarkerSerializer>());
  // The test keeps no owner of the marker instance, so this reference is used only up to the reset
  // below.
  const JsonSerializer& serializer = JsonSerializer::Instance();
  EXPECT_EQ(serializer.SimpleSerialize(BuildData{"1.0", 3}), "marker");
  // The text "{}" holds no version, so "marker" shows that the template form builds its record
  // from what the virtual operation returns.
  EXPECT_EQ(serializer.SimpleDeserialize<BuildData>("{}").BuildVersion, "marker");
  EXPECT_EQ(serializer.SimpleDeserializeFromFile<BuildData>("anything").BuildNumber, 7);
  EXPECT_EQ(serializer.Deserialize(Hex("C0")), "marker");

  JsonSerializer::ResetInstance();
  EXPECT_NE(dynamic_cast<JsonUtilitySerializer*>(&JsonSerializer::Instance()), nullptr);
  // The test still owns the second serializer, so its address cannot have been reused, and a
  // different address means a different object.
  EXPECT_NE(&JsonSerializer::Instance(), second.get());
}

TEST_F(JsonSerializerTest, SimpleDeserializeFromFileReadsThePackagedText) {
  // "Extra" has no counterpart in BuildData and must be passed over without an error.
  platform::Resources::Instance().RegisterText("JsonSerializerTestBuild",
                                               R"({"BuildVersion":"2.4.1","BuildNumber":412,"Extra":true})");
  const auto& serializer = JsonSerializer::Instance();
  EXPECT_EQ(serializer.SimpleDeserializeFromFile<BuildData>("JsonSerializerTestBuild"),
            (BuildData{"2.4.1", 412}));

  try {
    serializer.SimpleDeserializeFromFile<BuildData>("JsonSerializerTestMissing");
    // Without this line a call that returned normally would let the test pass, because the
    // expectation sits in the catch block.
    ADD_FAILURE() << "a missing resource must fail";
  } catch (const core::Exception& error) {
    EXPECT_EQ(error.Message(), "File not found");
  }
}

TEST_F(JsonSerializerTest, SimpleRoundTripKeepsEveryField) {
  // The last case needs escapes for the quote and the backslash, carries a two-byte UTF-8
  // character, and has a number far below the 32-bit minimum, so a narrowing anywhere on the way
  // would change it.
  const BuildData cases[] = {{"", 0}, {"1.0.0", 1}, {"quote \" and \\ and \xC3\xA9", -9000000000}};
  const auto& serializer = JsonSerializer::Instance();
  for (const auto& original : cases) {
    SCOPED_TRACE(original.BuildVersion);
    const std::string text = serializer.SimpleSerialize(original);
    // The simple form must stay on one line, whatever the record holds.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(serializer.SimpleDeserialize<BuildData>(text), original);
  }
}

TEST_F(JsonSerializerTest, SimpleDeserializeFillsARestModelAndRefusesNonObjects) {
  const auto& serializer = JsonSerializer::Instance();
  const auto summary = serializer.SimpleDeserialize<rest::FetchPlayerSummaryResponse>(
      R"({"level":12,"chips":5000,"name":"Ayla","unknown":[1]})");
  EXPECT_EQ(summary.level, 12);
  EXPECT_EQ(summary.chips, 5000);
  EXPECT_EQ(summary.name, "Ayla");
  EXPECT_TRUE(summary.Success());

  // Two kinds of bad input end in the same exception: text that is not complete JSON, and complete
  // JSON whose top level is not an object. Even "null" is refused rather than read as a default
  // model.
  for (const std::string text : {"", "[1,2]", "\"text\"", "null", "{\"level\":", "nope"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(serializer.SimpleDeserialize<rest::FetchPlayerSummaryResponse>(text),
                 core::ArgumentException);
  }
}

TEST_F(JsonSerializerTest, ComplexRoundTripKeepsTheTree) {
  const struct {
    std::string name;
    core::JsonValue value;
  } cases[] = {
      {"empty map", core::JsonObject{}},
      {"headers", core::JsonObject{{"Authorization", "***"}, {"Content-Type", "application/json"}}},
      {"nested", core::JsonObject{{"a", core::JsonValue::List{1, 2.5, true, nullptr, "x"}},
                                  {"b", core::JsonObject{{"c", core::JsonObject{}}}}}},
      {"plain value", std::int64_t{-42}},
  };
  const auto& serializer = JsonSerializer::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(serializer.ComplexDeserialize(serializer.ComplexSerialize(c.value)), c.value);
  }
  // Truncated text gives a null value here, whereas the simple form throws for it. A caller of the
  // complex form therefore cannot tell broken text from a literal null.
  EXPECT_TRUE(serializer.ComplexDeserialize("{\"a\":").IsNull());
}

TEST_F(JsonSerializerTest, MessagesAndBodiesRenderForLogs) {
  const auto& serializer = JsonSerializer::Instance();
  AuthenticateRequest login;
  login.Token = "secret-game-token";
  login.DeviceType = "Android";
  const std::string text = serializer.SimpleSerialize(login);
  EXPECT_EQ(text, ToJson(login));
  EXPECT_EQ(text.find("secret-game-token"), std::string::npos);

  const auto body = Hex("92 A4 31 39 39 39 92 01 00");
  const std::span<const std::uint8_t> whole(body);
  // The nine bytes are cut into 3, 4 and 2. The first cut falls inside the text of the key and the
  // second between the inner array's head and its elements, so a reader that treated each segment
  // as a value of its own would fail.
  const std::span<const std::uint8_t> split[] = {whole.first(3), whole.subspan(3, 4), whole.subspan(7)};
  EXPECT_EQ(serializer.Deserialize(body), R"(["1999",[1,0]])");
  EXPECT_EQ(serializer.Deserialize(ByteSegments(split)), R"(["1999",[1,0]])");
}

class JsonSerializerLogTest : public core::testing::LogCaptureTest {
 protected:
  void TearDown() override {
    JsonSerializer::ResetInstance();
    // This override replaces the base class's teardown, which runs only because it is called here.
    LogCaptureTest::TearDown();
  }
};

TEST_F(JsonSerializerLogTest, ChipsBeyondThirtyTwoBitsReadAsZeroWithOneWarningNamingTheMember) {
  const auto summary = JsonSerializer::Instance().SimpleDeserialize<rest::FetchPlayerSummaryResponse>(
      R"({"level":12,"chips":3000000000,"name":"Ayla"})");
  // The value is above the 32-bit maximum of 2147483647. It must become 0, not the wrapped
  // -1294967296 that plain truncation would give, and the members around it are still read.
  EXPECT_EQ(summary.chips, 0);
  EXPECT_EQ(summary.level, 12);
  std::vector<std::string> warnings;
  for (const auto& entry : capture_->Entries()) {
    if (entry.level == core::logging::LogLevel::Warn) warnings.push_back(entry.message);
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "[JsonFields]::Int32: member \"chips\" holds 3000000000, outside 32 bits; read as 0.");
}

TEST_F(JsonSerializerLogTest, TheFormattersLogLineRendersTheBodyThroughTheInstance) {
  MessageFormatter formatter([](const std::exception_ptr&) {});
  // The marker is installed after the formatter was built, so the expected text also shows that
  // the formatter looks the instance up when it logs instead of keeping one from its construction.
  JsonSerializer::SetInstance(std::make_shared<MarkerSerializer>());
  EXPECT_EQ(formatter.FormatResponse(Hex("C0")), nullptr);
  ASSERT_EQ(capture_->Entries().size(), 1u);
  EXPECT_EQ(capture_->Entries()[0].message,
            "[MessageFormatter]::FormatResponse Could not find response formatter: marker");
}

}  // namespace
}  // namespace kavrik::net::protocol
