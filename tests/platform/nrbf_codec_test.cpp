/*
 * Sends an object tree through NrbfWriter and back through NrbfReader, then feeds the reader
 * streams put together byte by byte. A value read back may be a reference to an object elsewhere
 * in the stream, so the tests follow it with the document's Resolve. PlatformStyleStream supplies
 * a valid stream with such references, and the malformed cases cut it or patch it at fixed
 * offsets, so its layout and their numbers must change together. The last test covers the limits
 * on depth and value count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nrbf/nrbf_reader.h"
#include "platform/nrbf/nrbf_writer.h"

namespace kavrik::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ObjectPtr = std::shared_ptr<const NrbfObject>;
using ArrayPtr = std::shared_ptr<const NrbfArray>;

// Objects that are given the same returned pointer share one description of their class.
std::shared_ptr<const NrbfClassInfo> Info(std::string name, std::optional<std::string> library,
                                          std::vector<NrbfMemberInfo> members) {
  return std::make_shared<const NrbfClassInfo>(
      NrbfClassInfo{std::move(name), std::move(library), std::move(members)});
}

// The values stand in the order of the info's members. Nothing is compared here, which lets the
// refusal test build objects whose values do not fit.
NrbfValue Object(std::shared_ptr<const NrbfClassInfo> info, std::vector<NrbfValue> values) {
  return ObjectPtr(std::make_shared<NrbfObject>(NrbfObject{std::move(info), std::move(values)}));
}

const NrbfObject& AsObject(const NrbfDocument& doc, const NrbfValue& value) {
  // std::get throws when the resolved value is not an object, so a wrong kind fails the test
  // instead of being read as one.
  return *std::get<ObjectPtr>(doc.Resolve(value));
}

TEST(NrbfCodecTest, WrittenTreeReadsBackWithEveryPrimitiveStringArrayAndNull) {
  const auto point = Info("Game.Point", "GameLib", {{"X", NrbfMemberType::Of(NrbfPrimitiveType::Int32)}});
  std::vector<NrbfMemberInfo> members;
  std::vector<NrbfValue> values;
  // Several values need their type's full width or sign: 1 << 40 does not fit 32 bits, 4000000000
  // is too large for a signed 32-bit integer and 1 << 63 for a signed 64-bit one. A mix-up of
  // types would change them.
  const std::vector<NrbfPrimitive> primitives = {true,
                                                 std::uint8_t{200},
                                                 2.5,
                                                 std::int16_t{-3},
                                                 std::int32_t{-70000},
                                                 std::int64_t{1} << 40,
                                                 std::int8_t{-5},
                                                 1.25f,
                                                 std::uint16_t{65535},
                                                 std::uint32_t{4000000000u},
                                                 std::uint64_t{1} << 63};
  for (std::size_t i = 0; i < primitives.size(); ++i) {
    members.push_back({"p" + std::to_string(i), NrbfMemberType::Of(PrimitiveTypeOf(primitives[i]))});
    values.emplace_back(primitives[i]);
  }
  // The member is declared as a plain object, so the number's type has to travel with the value;
  // it must come back as a 64-bit -9.
  members.push_back({"boxed", NrbfMemberType::Of(NrbfBinaryType::Object)});
  values.emplace_back(NrbfPrimitive(std::int64_t{-9}));
  members.push_back({"text", NrbfMemberType::Of(NrbfBinaryType::String)});
  // 300 is 2 * 128 + 44, so the length is written as 0xAC, which is 44 with the continuation bit,
  // followed by 0x02.
  values.emplace_back(std::string(300, 'x'));  // a length of two 7-bit bytes
  members.push_back({"none", NrbfMemberType::Of(NrbfBinaryType::Object)});
  values.emplace_back(NrbfNull{});
  NrbfMemberType pointType{NrbfBinaryType::Class, NrbfPrimitiveType::Int32, "Game.Point", "GameLib"};
  auto points =
      std::make_shared<NrbfArray>(NrbfArray{pointType,
                                            {Object(point, {NrbfPrimitive(std::int32_t{1})}),
                                             Object(point, {NrbfPrimitive(std::int32_t{2})}), NrbfNull{}}});
  members.push_back({"points", {NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32, "", ""}});
  values.emplace_back(ArrayPtr(points));
  auto numbers = std::make_shared<NrbfArray>(
      NrbfArray{NrbfMemberType::Of(NrbfPrimitiveType::Int32),
                {NrbfPrimitive(std::int32_t{7}), NrbfPrimitive(std::int32_t{8})}});
  // Also declared as a plain object, unlike the points, so the reader must learn from the record
  // itself that this is an array of ints.
  members.push_back({"numbers", NrbfMemberType::Of(NrbfBinaryType::Object)});
  values.emplace_back(ArrayPtr(numbers));
  const NrbfValue root = Object(Info("Root", std::nullopt, members), values);

  const NrbfWriteResult written = NrbfWriter::Write(root);
  ASSERT_EQ(written.error, "");
  const NrbfReadResult read = NrbfReader::Read(written.bytes);
  ASSERT_TRUE(read.document) << read.error;
  const NrbfObject& back = AsObject(*read.document, read.document->root);
  ASSERT_EQ(back.info->members, members);
  for (std::size_t i = 0; i < primitives.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::get<NrbfPrimitive>(back.values[i]), primitives[i]);
  }
  EXPECT_EQ(std::get<NrbfPrimitive>(*back.Member("boxed")), NrbfPrimitive(std::int64_t{-9}));
  EXPECT_EQ(std::get<std::string>(*back.Member("text")), std::string(300, 'x'));
  EXPECT_TRUE(std::holds_alternative<NrbfNull>(*back.Member("none")));
  const auto& pointsBack = *std::get<ArrayPtr>(*back.Member("points"));
  ASSERT_EQ(pointsBack.items.size(), 3u);
  // Compares the pointers, not the contents: both points must hold the very same class info.
  EXPECT_EQ(AsObject(*read.document, pointsBack.items[1]).info,
            AsObject(*read.document, pointsBack.items[0]).info)
      << "the second point reuses the first one's metadata";
  EXPECT_EQ(std::get<NrbfPrimitive>(AsObject(*read.document, pointsBack.items[1]).values[0]),
            NrbfPrimitive(std::int32_t{2}));
  EXPECT_EQ(*AsObject(*read.document, pointsBack.items[0]).info->library, "GameLib");
  EXPECT_EQ(std::get<ArrayPtr>(*back.Member("numbers"))->items.size(), 2u);
}

TEST(NrbfCodecTest, WriterRefusesValuesThatDoNotFitTheirType) {
  const auto info = Info("Root", std::nullopt, {{"n", NrbfMemberType::Of(NrbfPrimitiveType::Int32)}});
  // A 64-bit value does not fit a member declared Int32, even though the number 1 would.
  EXPECT_NE(NrbfWriter::Write(Object(info, {NrbfPrimitive(std::int64_t{1})})).error, "");
  EXPECT_NE(NrbfWriter::Write(Object(info, {NrbfReference{3}})).error, "");
  // The root has to be an object; a bare string is refused.
  EXPECT_NE(NrbfWriter::Write(NrbfValue(std::string("no object"))).error, "");
}

// A stream as the platform's own formatter lays it out: the root refers forward to objects that
// follow it, value-type pairs carry negative ids, nulls come in runs.
Bytes PlatformStyleStream() {
  // The header takes 17 bytes: the record type 0, the root's id 1, a header id of -1, then major
  // version 1 and minor version 0, each number in four little-endian bytes. The first record after
  // it therefore starts at offset 17.
  Bytes b = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  // Writes the low byte first. The cast to unsigned makes the shifts plain bit moves for negative
  // ids as well: -5 becomes FB FF FF FF.
  auto i32 = [&](std::int32_t v) {
    for (int k = 0; k < 4; ++k)
      b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
  };
  auto str = [&](const std::string& s) {
    // One length byte is enough only for strings below 128 bytes; a longer one would need the
    // continuation bit.
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  };
  b.push_back(12), i32(2), str("Lib");                                    // BinaryLibrary 2
  b.push_back(5), i32(1), str("Holder"), i32(2), str("a"), str("items");  // class 1, two members
  b.push_back(2), b.push_back(5);                                         // Object, ObjectArray
  i32(2);                                                                 // library 2
  b.push_back(9), i32(3);                                                 // a -> 3 (forward)
  b.push_back(9), i32(4);                                                 // items -> 4 (forward)
  b.push_back(6), i32(3), str("hello");                                   // string 3
  // The four slots are filled by the reference to the root, the run of two nulls and one more
  // Holder.
  b.push_back(16), i32(4), i32(4);                                        // object array 4 of 4
  b.push_back(9), i32(1);                                                 // back to the root
  b.push_back(13), b.push_back(2);                                        // two nulls
  b.push_back(1), i32(-5), i32(1);                                        // ClassWithId of class 1
  b.push_back(10), b.push_back(10);                                       // its a and items: null
  b.push_back(11);
  return b;
}

TEST(NrbfCodecTest, ReadsForwardReferencesNullRunsAndReusedMetadata) {
  const NrbfReadResult read = NrbfReader::Read(PlatformStyleStream());
  ASSERT_TRUE(read.document) << read.error;
  const NrbfDocument& doc = *read.document;
  const NrbfObject& root = AsObject(doc, doc.root);
  EXPECT_EQ(root.info->name, "Holder");
  EXPECT_EQ(*root.info->library, "Lib");
  EXPECT_EQ(std::get<std::string>(doc.Resolve(*root.Member("a"))), "hello");
  const auto& items = *std::get<ArrayPtr>(doc.Resolve(*root.Member("items")));
  ASSERT_EQ(items.items.size(), 4u);
  // Compares addresses: the reference back to the root must lead to the same object, not to a
  // copy, although the two then form a cycle.
  EXPECT_EQ(&AsObject(doc, items.items[0]), &root);
  EXPECT_TRUE(std::holds_alternative<NrbfNull>(items.items[1]));
  EXPECT_TRUE(std::holds_alternative<NrbfNull>(items.items[2]));
  // This item carried no names of its own and took them from the class with id 1.
  EXPECT_EQ(AsObject(doc, items.items[3]).info->name, "Holder");
}

TEST(NrbfCodecTest, MalformedStreamsFailWithTheirReason) {
  const Bytes good = PlatformStyleStream();
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  // Offsets count from the start of the stream: 52 is the low byte of the class's library id, 56
  // the record type of the value of a, 57 the id it refers to, 67 the string's own id and 92 the
  // length of the null run. Adding a byte before one of them moves it.
  auto with = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  // Patching 56 to 8 turns the reference into a typed primitive, so the 3 that was the referenced
  // id is read as the primitive type. A null run of 4 after the first item would make five items
  // in an array of four. The truncated case loses just the end record, and that alone is an error.
  const Case cases[] = {
      {"empty", {}, "unexpected end of stream"},
      {"truncated", Bytes(good.begin(), good.end() - 1), "unexpected end of stream"},
      {"no header", with(0, 5), "no stream header"},
      {"version", with(9, 2), "unsupported version"},
      {"unknown record", with(17, 0x63), "unsupported record type 99"},
      {"unknown library", with(52, 7), "unknown library id 7"},
      {"char primitive", with(56, 8), "unsupported primitive type 3"},
      {"duplicate id", with(67, 1), "duplicate or zero object id 1"},
      {"dangling reference", with(57, 9), "reference to undefined object 9"},
      {"null run too long", with(92, 4), "null run beyond the array's end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NrbfReadResult read = NrbfReader::Read(c.bytes);
    EXPECT_FALSE(read.document);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

TEST(NrbfCodecTest, LimitsBoundDepthAndValueCount) {
  // Objects nested inline, each the only member of the last.
  Bytes b = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  // The record ends with its member's type, so the next record is read as that member's value,
  // giving 100 levels. The null after the loop fills the innermost member and the 11 ends the
  // stream.
  for (std::uint8_t id = 1; id <= 100; ++id) {
    const Bytes record = {4, id, 0, 0, 0, 1, 'N', 1, 0, 0, 0, 1, 'm', 2};
    b.insert(b.end(), record.begin(), record.end());
  }
  b.push_back(10);
  b.push_back(11);
  // The default limits refuse 100 levels; the same bytes load once maxDepth allows 200.
  EXPECT_NE(NrbfReader::Read(b).error.find("nested too deeply"), std::string::npos);
  NrbfReader::Limits deep;
  deep.maxDepth = 200;
  EXPECT_TRUE(NrbfReader::Read(b, deep).document);
  NrbfReader::Limits few;
  // The depth is raised here too, so that the value count is the limit that stops the read.
  few.maxDepth = 200;
  few.maxValues = 50;
  EXPECT_NE(NrbfReader::Read(b, few).error.find("too many values"), std::string::npos);

  // A primitive array claiming two billion elements in a few bytes.
  const Bytes huge = {0, 1, 0, 0,  0, 0xFF, 0xFF, 0xFF, 0xFF, 1,    0,    0,    0, 0,
                      0, 0, 0, 15, 1, 0,    0,    0,    0xFF, 0xFF, 0xFF, 0x7F, 8};
  // The count is 0x7FFFFFFF, or 2147483647. The expected reason is the limit and not the end of
  // the stream, so the count has to be refused before the elements are read.
  EXPECT_NE(NrbfReader::Read(huge).error.find("too many values"), std::string::npos);
}

}  // namespace
}  // namespace kavrik::platform
