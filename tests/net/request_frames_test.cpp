// Byte-exact request frames, written out by hand from the wire rules: the ping example, one
// request per field type, shortest-form integers and headers at every boundary, nil for absent
// values and for messages the union does not know.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "net/protocol/composite.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "tests/net/protocol_test_util.h"

namespace kavrik::net::protocol {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::Frame;
using testing::Hex;
using testing::Text;

// A class derived from GameRequest that no union lists.
struct UnlistedRequest final : RequestKind<UnlistedRequest, RequestCode::QoSPingReply> {};

// Builds a request of class T, lets the setup lambda fill its fields, and returns it as the shared
// base pointer, so that requests of different classes fit in one case array. Fields the lambda
// leaves alone go out with their defaults.
template <typename T, typename Setup>
std::shared_ptr<GameRequest> Make(Setup setup) {
  auto request = std::make_shared<T>();
  setup(*request);
  return request;
}

// The request may be null, which is itself a case: a null request must still yield a frame.
struct FrameCase {
  std::string name;
  std::shared_ptr<GameRequest> request;
  Bytes expectedFrame;
};

// The first four bytes hold the body length, 7, and do not count themselves. The body is an array
// of two (92): the four-character string "1999" (A4 31 39 39 39) as the key, then an empty array
// (90) because a ping has no fields.
TEST(RequestFramesTest, PingIsTheElevenBytesOfTheExample) {
  MessageFormatter formatter;
  EXPECT_EQ(formatter.FormatRequest(PingRequest()), Hex("00 00 00 07 92 A4 31 39 39 39 90"));
}

TEST(RequestFramesTest, EachFieldTypeIsWrittenByItsRule) {
  // Shared with the composite case below, whose lambda captures it by reference. Id 51 appears
  // there as 33.
  auto card = std::make_shared<ThrowCardRequest>();
  card->CardId = 51;
  const FrameCase cases[] = {
      {"fieldless request", std::make_shared<QuickPlayRequest>(), Hex("00 00 00 07 92 A4 31 30 30 31 90")},
      {"int32", Make<ThrowCardRequest>([](auto& r) { r.CardId = 20; }),
       Hex("00 00 00 08 92 A4 31 30 31 36 91 14")},
      {"negative int32", Make<HighLowBetPlayRequest>([](auto& r) { r.DivisorAndMultiplierId = -1; }),
       Hex("00 00 00 09 92 A4 34 30 31 32 92 C2 FF")},
      {"int64", Make<FetchUserProfileRequest>([](auto& r) { r.userId = 4294967296; }),
       Hex("00 00 00 10 92 A4 31 30 33 39 91 CF 00 00 00 01 00 00 00 00")},
      {"bool true", Make<CheckOrFoldRequest>([](auto& r) { r.Choice = true; }),
       Hex("00 00 00 08 92 A4 31 30 30 33 91 C3")},
      {"bool false", Make<CheckOrFoldRequest>([](auto& r) { r.Choice = false; }),
       Hex("00 00 00 08 92 A4 31 30 30 33 91 C2")},
      {"int64 and bools", Make<JoinTableRequest>([](auto& r) {
         // The third field is left false, yet it still takes its slot: 93 opens three elements and
         // the last is C2.
         r.TableTypeId = 2;
         r.AutoBuyIn = true;
       }),
       Hex("00 00 00 0A 92 A4 31 30 30 32 93 02 C3 C2")},
      {"four fields", Make<SitToPositionRequest>([](auto& r) {
         // The last C3 in the frame is not a boolean. 50000 is 0xC350, so CD C3 50 is one 16-bit
         // integer after the two true bytes.
         r.Position = 6;
         r.AutoBuyIn = r.BuyInAtMax = true;
         r.BuyIn = 50000;
       }),
       Hex("00 00 00 0D 92 A4 31 30 34 31 94 06 C3 C3 CD C3 50")},
      {"strings", Make<AuthenticateRequest>([](auto& r) {
         // 345 is 0x0159 and takes CD 01 59. The body is 6 bytes of envelope and key, 1 array
         // header, 4 for "tok", 8 for "Android", 3 for 345 and 1 for -1, which makes 23, or 17 in
         // the length.
         r.Token = "tok";
         r.DeviceType = "Android";
         r.BuildNumber = 345;
         r.ClientId = -1;
       }),
       Hex("00 00 00 17 92 A4 31 30 30 30 94 A3 74 6F 6B A7 41 6E 64 72 6F 69 64 CD 01 59 FF")},
      {"absent strings", std::make_shared<AuthenticateRequest>(),
       Hex("00 00 00 0B 92 A4 31 30 30 30 94 C0 C0 00 00")},
      {"empty string", Make<AuthenticateRequest>([](auto& r) { r.Token = ""; }),
       Hex("00 00 00 0B 92 A4 31 30 30 30 94 A0 C0 00 00")},
      {"list of int32", Make<DiscardCardRequest>([](auto& r) {
         // The list nests inside the one-field body: 91 opens the fields, 93 the three cards. The
         // order given is kept, 0, 51, 13.
         r.CardIds = MakeList<std::int32_t>({0, 51, 13});
       }),
       Hex("00 00 00 0B 92 A4 31 30 31 31 91 93 00 33 0D")},
      {"empty list", Make<DiscardCardRequest>([](auto& r) { r.CardIds = MakeList<std::int32_t>(); }),
       Hex("00 00 00 08 92 A4 31 30 31 31 91 90")},
      {"absent list", std::make_shared<DiscardCardRequest>(), Hex("00 00 00 08 92 A4 31 30 31 31 91 C0")},
      {"int32, int64, bool", Make<SendGiftRequest>([](auto& r) {
         // 123456789012 is 0x1CBE991A14, too large for 32 bits, so it takes the nine-byte CF form.
         r.GiftId = 3;
         r.ReceiverId = 123456789012;
         r.SendToAll = true;
       }),
       Hex("00 00 00 12 92 A4 34 30 30 37 93 03 CF 00 00 00 1C BE 99 1A 14 C3")},
      {"composite with an absent and an unlisted entry", Make<CompositeRequest>([&](auto& r) {
         // Absent and unlisted entries are written as nil instead of being dropped, so the list
         // header stays 94 and the card keeps its third place. A listed entry is a whole envelope
         // of its own, with key and body.
         r.Add(std::make_shared<PingRequest>());
         r.Add(nullptr);
         r.Add(card);
         r.Add(std::make_shared<UnlistedRequest>());
       }),
       Hex("00 00 00 19 92 A4 34 39 39 39 91 94 92 A4 31 39 39 39 90 C0 92 A4 31 30 31 36 91 33 C0")},
      {"null request", nullptr, Hex("00 00 00 01 C0")},
      {"request of an unlisted class", std::make_shared<UnlistedRequest>(), Hex("00 00 00 01 C0")},
  };
  MessageFormatter formatter;
  // One formatter serves all cases, so a frame that depended on an earlier call would show up
  // here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer overload is used because the request can be null. Then the body is the single
    // byte C0 and the length is 1.
    EXPECT_EQ(formatter.FormatRequest(c.request.get()), c.expectedFrame);
  }
}

TEST(RequestFramesTest, IntegersTakeTheirShortestForm) {
  struct IntCase {
    std::int64_t value;
    const char* bytes;
  };
  // Non-negative values use the unsigned forms, so 128 is CC 80 and not a signed 16-bit integer.
  // Negative ones fit one byte down to -32 (E0), then move to D0, D1 and D2 at -33, -129 and
  // -32769.
  const IntCase int32Cases[] = {
      {0, "00"},
      {127, "7F"},
      {128, "CC 80"},
      {255, "CC FF"},
      {256, "CD 01 00"},
      {65535, "CD FF FF"},
      {65536, "CE 00 01 00 00"},
      {2147483647, "CE 7F FF FF FF"},
      {-1, "FF"},
      {-32, "E0"},
      {-33, "D0 DF"},
      {-128, "D0 80"},
      {-129, "D1 FF 7F"},
      {-32768, "D1 80 00"},
      {-32769, "D2 FF FF 7F FF"},
      {-2147483648LL, "D2 80 00 00 00"},
  };
  // A 64-bit field still takes the shortest form: 300 needs three bytes. Nine bytes start just
  // above 4294967295 and just below -2147483648.
  const IntCase int64Cases[] = {
      {4294967295LL, "CE FF FF FF FF"},
      {4294967296LL, "CF 00 00 00 01 00 00 00 00"},
      {std::numeric_limits<std::int64_t>::max(), "CF 7F FF FF FF FF FF FF FF"},
      {-2147483648LL, "D2 80 00 00 00"},
      {-2147483649LL, "D3 FF FF FF FF 7F FF FF FF"},
      {std::numeric_limits<std::int64_t>::min(), "D3 80 00 00 00 00 00 00 00"},
      {300, "CD 01 2C"},
  };
  MessageFormatter formatter;
  for (const auto& c : int32Cases) {
    SCOPED_TRACE("int32 " + std::to_string(c.value));
    ThrowCardRequest request;
    // The cast loses nothing, since the int32 table stays within the range of the type.
    request.CardId = static_cast<std::int32_t>(c.value);
    EXPECT_EQ(formatter.FormatRequest(request), Frame(Concat({Hex("92 A4 31 30 31 36 91"), Hex(c.bytes)})));
  }
  for (const auto& c : int64Cases) {
    SCOPED_TRACE("int64 " + std::to_string(c.value));
    FetchUserProfileRequest request;
    request.userId = c.value;
    EXPECT_EQ(formatter.FormatRequest(request), Frame(Concat({Hex("92 A4 31 30 33 39 91"), Hex(c.bytes)})));
  }
}

// Lengths to 31 sit in the header byte itself (BF is A0 plus 31). After that, one, two or four
// length bytes follow D9, DA or DB.
TEST(RequestFramesTest, StringHeadersGrowAtTheirBoundaries) {
  struct HeaderCase {
    std::size_t length;
    const char* header;
  };
  const HeaderCase cases[] = {{31, "BF"},        {32, "D9 20"},       {255, "D9 FF"},
                              {256, "DA 01 00"}, {65535, "DA FF FF"}, {65536, "DB 00 01 00 00"}};
  MessageFormatter formatter;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    AuthenticateRequest request;
    // DeviceType is the second of four fields, so the expected body has nil for the token before
    // the string and two zeros after it.
    request.DeviceType = std::string(c.length, 'x');
    const Bytes body =
        Concat({Hex("92 A4 31 30 30 30 94 C0"), Hex(c.header), Text(*request.DeviceType), Hex("00 00")});
    EXPECT_EQ(formatter.FormatRequest(request), Frame(body));
  }
}

// Arrays have no one-byte length form, unlike strings: 15 is 9F, and 16 goes straight to DC with
// two length bytes.
TEST(RequestFramesTest, ArrayHeadersGrowAtTheirBoundaries) {
  struct HeaderCase {
    std::size_t length;
    const char* header;
  };
  const HeaderCase cases[] = {{15, "9F"}, {16, "DC 00 10"}, {65535, "DC FF FF"}, {65536, "DD 00 01 00 00"}};
  MessageFormatter formatter;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    DiscardCardRequest request;
    // The value 7 encodes as the single byte 07, so the expected list is the header and then as
    // many 07 bytes as there are entries.
    request.CardIds = std::make_shared<std::vector<std::int32_t>>(c.length, 7);
    const Bytes body = Concat({Hex("92 A4 31 30 31 31 91"), Hex(c.header), Bytes(c.length, 0x07)});
    EXPECT_EQ(formatter.FormatRequest(request), Frame(body));
  }
}

TEST(RequestFramesTest, SizeBytesIsTheBigEndianByteCount) {
  MessageFormatter formatter;
  EXPECT_EQ(MessageFormatter::SizeBytesLength, 4);
  // The buffer is 66051 zero bytes long, which is 0x010203. Three different byte values make a
  // wrong order visible.
  EXPECT_EQ(formatter.SetSizeBytes(Bytes(0x010203, 0)), 0x010203);
  EXPECT_EQ(formatter.FormatRequest(SetVariantRequest()), Hex("00 00 00 08 92 A4 34 30 30 39 91 00"));
}

}  // namespace
}  // namespace kavrik::net::protocol
