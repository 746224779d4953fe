// The field-table machinery on a record of its own: an enumeration field, a list of records and
// a secret text, written, read back, compared and rendered from the one declaration.
#include <gtest/gtest.h>

#include <string>

#include "core/json/json.h"
#include "net/protocol/byte_serializer.h"
#include "net/protocol/field_ops.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/table_records.h"
#include "net/protocol/wire_codec.h"
#include "tests/net/protocol_test_util.h"

namespace kavrik::net::protocol {
namespace {

using testing::Bytes;
using testing::Hex;

enum class Suit : std::int32_t { Diamonds = 0, Clubs = 1, Hearts = 2, Spades = 3 };

// clang-format off
struct SampleRecord {
  // Entry order fixes both the order of values on the wire and the order of keys in the JSON.
  // Secret masks a set password in the JSON only; the wire bytes still carry it in plain.
  KAVRIK_FIELDS(SampleRecord,
    (Suit,                     Kind),
    (List<Record<ServerCard>>, Cards),
    (String,                   Password, FieldFlags::Secret))
};
// clang-format on

Bytes Write(const SampleRecord& record) {
  Bytes bytes;
  wire::ByteSink sink(bytes);
  wire::Packer packer(sink);
  wire::WriteFields(packer, record);
  return bytes;
}

SampleRecord Read(const Bytes& bytes) {
  // The zone holds the nested arrays of the unpacked object, so it must live until ReadFields is
  // done. via.array is taken without checking the object's type, so the bytes need an array at the
  // top level.
  msgpack::zone zone;
  const msgpack::object object = wire::Unpack(zone, bytes);
  SampleRecord record;
  wire::ReadFields(object.via.array, record);
  return record;
}

TEST(FieldTableTest, OneDeclarationGivesWriterReaderEqualityAndJson) {
  static_assert(kWireFieldCount<SampleRecord> == 3);
  SampleRecord record;
  record.Kind = Suit::Spades;
  record.Cards = MakeList<Record<ServerCard>>({std::make_shared<ServerCard>(), nullptr});
  record.Cards->at(0)->Id = 51;
  record.Password = "hunter2";

  const Bytes bytes = Write(record);
  // 93 opens the three fields, 03 is Spades, 92 opens two cards: 91 33 is a record whose one field
  // is 51, C0 the null card. A7 starts the seven characters of the password.
  EXPECT_EQ(bytes, Hex("93 03 92 91 33 C0 A7 68 75 6E 74 65 72 32"));
  const SampleRecord back = Read(bytes);
  EXPECT_TRUE(FieldsEqual(back, record));
  EXPECT_EQ(back.Kind, Suit::Spades);
  EXPECT_EQ(back.Cards->at(1), nullptr);
  EXPECT_EQ(core::Json::Serialize(FieldsToJson(record)),
            R"({"Kind":3,"Cards":[{"Id":51},null],"Password":"***"})");

  SampleRecord other = back;
  // The fresh card has no Id of 51, so lists of equal length with the null in the same place still
  // differ.
  other.Cards = MakeList<Record<ServerCard>>({std::make_shared<ServerCard>(), nullptr});
  EXPECT_FALSE(FieldsEqual(other, record));
  // A null secret is rendered as null, not masked.
  EXPECT_EQ(core::Json::Serialize(FieldsToJson(SampleRecord())),
            R"({"Kind":0,"Cards":null,"Password":null})");
}

TEST(FieldTableTest, ReadErrorsNameThePathToTheElement) {
  struct Case {
    const char* bytes;
    const char* error;
  };
  // The first value is one above the int32 maximum. Arrays shorter than three fields serve here
  // because the bad element comes last and reading stops there.
  const Case cases[] = {
      {"91 CE 80 00 00 00", "Kind: expected an int32, found the integer 2147483648"},
      {"92 01 92 91 05 91 A1 78", "Cards[1].Id: expected an int32, found a string"},
      {"92 01 92 91 05 05", "Cards[1]: expected an array or nil, found the integer 5"},
      {"93 01 C0 CB 3F F0 00 00 00 00 00 00",
       "Password: expected a string or nil, found a floating-point number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    try {
      Read(Hex(c.bytes));
      ADD_FAILURE() << "read";
    } catch (const wire::DecodeError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  try {
    // A whole request is the text 1011 followed by the field array, and its error path starts with
    // the message class, which Read's paths lack.
    ByteSerializer::Instance().DeserializeRequest(Hex("92 A4 31 30 31 31 91 92 01 A1 78"));
    ADD_FAILURE() << "read";
  } catch (const wire::DecodeError& e) {
    EXPECT_STREQ(e.what(), "DiscardCardRequest.CardIds[1]: expected an int32, found a string");
  }
}

}  // namespace
}  // namespace kavrik::net::protocol
