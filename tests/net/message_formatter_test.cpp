// MessageFormatter's decoding outcomes with their exact log lines and crash reports: every kind
// of undecodable body, every body that yields no response, the decode limits, and in each case
// a normal decode of the next frame.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "net/protocol/byte_serializer.h"
#include "net/protocol/message_format_exception.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/session_messages.h"
#include "tests/core/log_capture.h"
#include "tests/net/protocol_test_util.h"

namespace kavrik::net::protocol {
namespace {

using core::logging::LogLevel;
using testing::Bytes;
using testing::Concat;
using testing::Hex;

// Both prefixes are followed by the body rendered as JSON. This one belongs to a warning for a
// readable body that yields no response; the other belongs to an error, where a line break and the
// reason come after the rendering.
constexpr std::string_view kNotFound =
    "[MessageFormatter]::FormatResponse Could not find response formatter: ";
constexpr std::string_view kNotParsed = "[MessageFormatter]::FormatResponse Could not parse response: ";

// n nested arrays around nil.
Bytes Nested(int n) { return Concat({Bytes(static_cast<std::size_t>(n), 0x91), Hex("C0")}); }

// A ping response body whose third, unknown element is `extra`.
Bytes PingWithExtra(const Bytes& extra) { return Concat({Hex("92 A4 31 39 39 39 93 00 00"), extra}); }

class MessageFormatterTest : public core::testing::LogCaptureTest {
 protected:
  // The callback reaches reports_ through this, although that member is constructed after the
  // formatter; the tests format only once the whole fixture exists. Reports are kept as exception
  // pointers so that a test can rethrow one and check its type.
  MessageFormatter formatter_{[this](const std::exception_ptr& error) { reports_.push_back(error); }};
  std::vector<std::exception_ptr> reports_;

  // The next frame decodes normally and logs nothing.
  void ExpectNextFrameDecodes() {
    // The failed frame's entries are dropped first, so the emptiness check at the end speaks only
    // of the good frame. A caller must have finished with the captured log before it calls this.
    capture_->Clear();
    const auto ping = formatter_.FormatResponse(Hex("92 A4 31 39 39 39 92 01 00"));
    // A failed assertion leaves only this helper, not the test that called it; it is here to guard
    // the dereference on the next step.
    ASSERT_NE(std::dynamic_pointer_cast<PingResponse>(ping), nullptr);
    EXPECT_EQ(ping->Time, 1);
    EXPECT_TRUE(capture_->Entries().empty());
  }
};

// How the message is compared depends on the test: the warning cases hold the full line, the error
// cases hold what follows kNotParsed, and the limit cases hold only the reason after the line
// break.
struct OutcomeCase {
  std::string name;
  Bytes body;
  std::string message;  // the whole log line
};

TEST_F(MessageFormatterTest, BodiesWithoutAResponseLogAWarning) {
  // These bodies are all well-formed MessagePack, so they can be rendered in full, but none leads
  // to a response: the envelope, key or body is nil, or the key has no class. Key 1014, for
  // instance, falls between the known 1013 and 1015.
  const OutcomeCase cases[] = {
      {"nil envelope", Hex("C0"), std::string(kNotFound) + "null"},
      {"unknown key", Hex("92 A4 31 30 33 37 92 01 02"), std::string(kNotFound) + R"(["1037",[1,2]])"},
      {"key between two kinds", Hex("92 A4 31 30 31 34 90"), std::string(kNotFound) + R"(["1014",[]])"},
      {"nil body", Hex("92 A4 31 39 39 39 C0"), std::string(kNotFound) + R"(["1999",null])"},
      {"nil key", Hex("92 C0 92 01 02"), std::string(kNotFound) + "[null,[1,2]]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    reports_.clear();
    EXPECT_EQ(formatter_.FormatResponse(c.body), nullptr);
    const auto entries = capture_->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::Warn);
    EXPECT_EQ(entries[0].message, c.message);
    // A body without a response is not treated as a crash: it is logged, and the error callback
    // stays silent.
    EXPECT_TRUE(reports_.empty());
    ExpectNextFrameDecodes();
  }
}

TEST_F(MessageFormatterTest, UndecodableBodiesLogAnErrorAndReportIt) {
  const std::string invalidUnion =
      "Invalid Union data was detected. Type:global::Kavrik.Core.GameServer.Response.GameResponse";
  // A message that begins with a line break has an empty rendering, because the data could not be
  // read through to its end. The others show the body first. In the deep field case the text "bad"
  // is the fourth element of the first user in the table, and the reason spells out that path as
  // TableInfo.Users[0].Position. The unsigned 64-bit maximum is rounded in the rendering, while
  // the reason keeps its exact digits.
  const OutcomeCase cases[] = {
      {"empty body", {}, "\nthe data ends before its last announced value"},
      {"body shorter than announced", Hex("92 A4 31 39 39 39 92 00"),
       "\nthe data ends before its last announced value"},
      {"not MessagePack", Hex("92 A4 31 39 39 39 C1"), "\nthe data is not valid MessagePack"},
      {"envelope of 3", Hex("93 A4 31 39 39 39 90 01"),
       R"(["1999",[],1])"
       "\n" +
           invalidUnion},
      {"envelope of 1", Hex("91 A4 31 39 39 39"), "[\"1999\"]\n" + invalidUnion},
      {"envelope not an array", Hex("A4 31 39 39 39"),
       "\"1999\"\nexpected the union envelope (an array of 2) or nil, found a string"},
      {"integer key", Hex("92 CD 07 CF 90"),
       "[1999,[]]\nexpected the union key as a decimal string, found the integer 1999"},
      {"key not decimal", Hex("92 A4 31 39 78 39 90"),
       R"(["19x9",[]])"
       "\nthe union key \"19x9\" is not a decimal 32-bit integer"},
      {"body not an array", Hex("92 A4 31 39 39 39 05"),
       R"(["1999",5])"
       "\nPingResponse: expected an array or nil, found the integer 5"},
      {"string for an integer", Hex("92 A4 31 30 34 35 93 00 00 A1 78"),
       R"(["1045",[0,0,"x"]])"
       "\nFetchBuyInInfoResponse.BuyIn: expected an int64, found a string"},
      {"string for the error code", Hex("92 A4 31 39 39 39 92 00 A1 65"),
       R"(["1999",[0,"e"]])"
       "\nPingResponse.ErrorCode: expected an int32, found a string"},
      {"nil for a boolean", Hex("92 A4 31 30 37 31 93 00 00 C0"),
       R"(["1071",[0,0,null]])"
       "\nFetchGameStateResponse.CanLeave: expected a boolean, found nil"},
      {"integer for a boolean", Hex("92 A4 32 30 30 31 93 00 00 01"),
       R"(["2001",[0,0,1]])"
       "\nUpdateGameOptionsResponse.AutoBuyIn: expected a boolean, found the integer 1"},
      {"integer beyond int32", Hex("92 A4 34 30 30 39 93 00 00 CE 80 00 00 00"),
       R"(["4009",[0,0,2147483648]])"
       "\nSetVariantResponse.VariantGameFunnel: expected an int32, found the integer 2147483648"},
      {"integer beyond int64", Hex("92 A4 33 30 30 32 93 00 00 CF FF FF FF FF FF FF FF FF"),
       R"(["3002",[0,0,1.8446744073709552E+19]])"
       "\nFirstTimeGameplayResponse.UserWallet: expected an int64, found the integer 18446744073709551615"},
      {"integer for a record", Hex("92 A4 31 30 37 32 93 00 00 05"),
       R"(["1072",[0,0,5]])"
       "\nSoftReconnectResponse.TableInfo: expected an array or nil, found the integer 5"},
      {"deep field", Hex("92 A4 31 30 30 32 93 00 00 91 91 94 05 A1 6E 00 A3 62 61 64"),
       R"(["1002",[0,0,[[[5,"n",0,"bad"]]]]])"
       "\nJoinTableResponse.TableInfo.Users[0].Position: expected an int32, found a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    reports_.clear();
    EXPECT_EQ(formatter_.FormatResponse(c.body), nullptr);
    const auto entries = capture_->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    EXPECT_EQ(entries[0].message, std::string(kNotParsed) + c.message);
    // Exactly one report per bad frame is required, which also makes the access to the first
    // element below valid.
    ASSERT_EQ(reports_.size(), 1u);
    try {
      std::rethrow_exception(reports_[0]);
    } catch (const MessageFormatException& e) {
      // The reported exception carries the same text as the log line, prefix included.
      EXPECT_EQ(e.Message(), entries[0].message);
    } catch (...) {
      // Any other exception type is turned into a failure here, so the remaining cases still run.
      ADD_FAILURE() << "not a MessageFormatException";
    }
    ExpectNextFrameDecodes();
  }
}

TEST_F(MessageFormatterTest, FramesBeyondTheDecodeLimitsAreRefused) {
  // Each extra element is one step over its limit. For nesting, the envelope and the response
  // array are two levels, so 15 more make 17. For the map, 257 entries need 514 one-byte values, a
  // key and a value each.
  const OutcomeCase cases[] = {
      {"nesting", PingWithExtra(Nested(15)), "values nest deeper than 16 levels"},
      {"array length", PingWithExtra(Concat({Hex("DC 20 01"), Bytes(8193, 0)})),
       "an array holds more than 8192 elements"},
      {"string length", PingWithExtra(Concat({Hex("DB 00 01 00 01"), Bytes(65537, 'a')})),
       "a string is longer than 65536 bytes"},
      {"map length", PingWithExtra(Concat({Hex("DE 01 01"), Bytes(514, 0)})),
       "a map holds more than 256 entries"},
      {"binary length", PingWithExtra(Concat({Hex("C5 10 01"), Bytes(4097, 0)})),
       "binary or extension data is longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    EXPECT_EQ(formatter_.FormatResponse(c.body), nullptr);
    const auto entries = capture_->Entries();
    ASSERT_EQ(entries.size(), 1u);
    // A frame over a limit is not rendered at all: the line break follows the prefix directly.
    EXPECT_EQ(entries[0].message, std::string(kNotParsed) + "\n" + c.message);
    ExpectNextFrameDecodes();
  }
}

TEST_F(MessageFormatterTest, FramesAtTheDecodeLimitsDecode) {
  // The same shapes, exactly at the limits: 2 + 14 levels make 16, and 512 bytes fill 256 map
  // entries. The element is unknown to PingResponse, so it is measured, skipped and not reported.
  const Bytes cases[] = {
      PingWithExtra(Nested(14)),
      PingWithExtra(Concat({Hex("DC 20 00"), Bytes(8192, 0)})),
      PingWithExtra(Concat({Hex("DB 00 01 00 00"), Bytes(65536, 'a')})),
      PingWithExtra(Concat({Hex("DE 01 00"), Bytes(512, 0)})),
      PingWithExtra(Concat({Hex("C5 10 00"), Bytes(4096, 0)})),
  };
  for (const auto& body : cases) {
    EXPECT_NE(std::dynamic_pointer_cast<PingResponse>(formatter_.FormatResponse(body)), nullptr);
  }
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(MessageFormatterTest, ResponsesWithAnErrorCodeAreDeliveredLikeAnyOther) {
  const auto response = formatter_.FormatResponse(Hex("92 A4 31 30 30 31 92 00 05"));
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->Type, "QuickPlayResponse");
  EXPECT_EQ(response->ErrorCode, 5);
  // The formatter returns a response whatever its error code, so checking Success() is left to
  // whoever receives it.
  EXPECT_FALSE(response->Success());
  EXPECT_TRUE(capture_->Entries().empty());
}

// A serializer that fails to encode, standing in for an encoder error.
class FailingSerializer final : public ByteSerializer {
 public:
  std::vector<std::uint8_t> Serialize(const GameRequest*) const override {
    throw std::runtime_error("encoder");
  }
  std::vector<std::uint8_t> Serialize(const GameResponse*) const override {
    throw std::runtime_error("encoder");
  }
  std::shared_ptr<GameRequest> DeserializeRequest(std::span<const std::uint8_t>) const override {
    return nullptr;
  }
  std::shared_ptr<GameResponse> DeserializeResponse(std::span<const std::uint8_t>) const override {
    // A plain runtime_error, not a MessageFormatException, shows that the formatter also catches
    // failures of other types while decoding.
    throw std::runtime_error("decoder");
  }
};

TEST_F(MessageFormatterTest, FormattingGoesThroughTheByteSerializerInstance) {
  ByteSerializer::SetInstance(std::make_shared<FailingSerializer>());
  // The two directions fail differently: an encoding error reaches the caller as it was thrown,
  // whereas a decoding error becomes a null response and a log line.
  EXPECT_THROW(formatter_.FormatRequest(PingRequest()), std::runtime_error);
  EXPECT_EQ(formatter_.FormatResponse(Hex("92 A4 31 39 39 39 90")), nullptr);
  ASSERT_EQ(capture_->Entries().size(), 1u);
  EXPECT_EQ(capture_->Entries()[0].message, std::string(kNotParsed) + R"(["1999",[]])"
                                                                      "\ndecoder");
  // The replacement is process-wide, so the default must be back before anything else encodes or
  // decodes.
  ByteSerializer::ResetInstance();
  // The leading four bytes give the body's length, big-endian and without counting themselves: one
  // byte for the envelope, five for the key and one for the empty field array make 7.
  EXPECT_EQ(formatter_.FormatRequest(PingRequest()), Hex("00 00 00 07 92 A4 31 39 39 39 90"));
}

}  // namespace
}  // namespace kavrik::net::protocol
