#include "platform/nrbf/nrbf_reader.h"

#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "platform/nrbf/nrbf_records.h"

namespace kavrik::platform {
namespace {

using nrbf_detail::RecordType;

template <std::size_t N>
using UIntOf = std::conditional_t<
    N == 1, std::uint8_t,
    std::conditional_t<N == 2, std::uint16_t, std::conditional_t<N == 4, std::uint32_t, std::uint64_t>>>;

struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Bounds-checked little-endian reads over the stream.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  [[noreturn]] void Fail(std::string_view what) const {
    throw FormatError(fmt::format("NRBF: {} at offset {}", what, pos_));
  }

  std::uint8_t Byte() {
    Need(1);
    return bytes_[pos_++];
  }
  std::uint8_t PeekByte() {
    Need(1);
    return bytes_[pos_];
  }
  template <typename T>
  T Fixed() {
    Need(sizeof(T));
    UIntOf<sizeof(T)> raw = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      raw |= static_cast<decltype(raw)>(bytes_[pos_ + i]) << (8 * i);
    pos_ += sizeof(T);
    if constexpr (std::is_floating_point_v<T>) {
      return std::bit_cast<T>(raw);
    } else {
      return static_cast<T>(raw);
    }
  }
  std::int32_t Int32() { return Fixed<std::int32_t>(); }
  std::int32_t Count() {
    const std::int32_t count = Int32();
    if (count < 0) Fail("negative count");
    return count;
  }
  // LengthPrefixedString: a 7-bit encoded length of at most five bytes, then UTF-8 bytes.
  std::string String() {
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("string length longer than five bytes");
      const std::uint8_t part = Byte();
      length |= static_cast<std::uint64_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      Fail("string too long");
    Need(static_cast<std::size_t>(length));
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(length));
    pos_ += static_cast<std::size_t>(length);
    return text;
  }

 private:
  void Need(std::size_t count) const {
    if (Remaining() < count) Fail("unexpected end of stream");
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const NrbfReader::Limits& limits)
      : in_(bytes), limits_(limits) {}

  NrbfDocument Parse() {
    const std::int32_t rootId = ReadHeader();
    for (;;) {
      if (static_cast<RecordType>(in_.PeekByte()) == RecordType::MessageEnd) break;
      ReadValueRecord(0);
    }
    for (const auto& [id, offset] : references_) {
      if (!doc_.objects.contains(id)) {
        throw FormatError(fmt::format("NRBF: reference to undefined object {} at offset {}", id, offset));
      }
    }
    const auto root = doc_.objects.find(rootId);
    if (root == doc_.objects.end()) throw FormatError(fmt::format("NRBF: root object {} is missing", rootId));
    doc_.root = root->second;
    return std::move(doc_);
  }

 private:
  std::int32_t ReadHeader() {
    if (static_cast<RecordType>(in_.Byte()) != RecordType::SerializedStreamHeader)
      in_.Fail("no stream header");
    const std::int32_t rootId = in_.Int32();
    in_.Int32();  // header id
    const std::int32_t major = in_.Int32();
    const std::int32_t minor = in_.Int32();
    if (major != 1 || minor != 0) in_.Fail(fmt::format("unsupported version {}.{}", major, minor));
    return rootId;
  }

  void CountValue(std::size_t count = 1) {
    values_ += count;
    if (values_ > limits_.maxValues) in_.Fail("too many values");
  }

  void Register(std::int32_t id, const NrbfValue& node) {
    if (id == 0 || !doc_.objects.emplace(id, node).second)
      in_.Fail(fmt::format("duplicate or zero object id {}", id));
  }

  // One record that stands for a value; binary libraries before it are taken in stride.
  NrbfValue ReadValueRecord(std::size_t depth) {
    if (depth > limits_.maxDepth) in_.Fail("records nested too deeply");
    CountValue();
    const auto type = static_cast<RecordType>(in_.Byte());
    switch (type) {
      case RecordType::BinaryLibrary: ReadLibrary(); return ReadValueRecord(depth);
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: return ReadClass(type, depth);
      case RecordType::BinaryObjectString: {
        const std::int32_t id = in_.Int32();
        NrbfValue text = in_.String();
        Register(id, text);
        return text;
      }
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return ReadArray(type, depth);
      case RecordType::MemberPrimitiveTyped: return ReadPrimitive(ReadPrimitiveType());
      case RecordType::MemberReference: {
        const std::int32_t id = in_.Int32();
        references_.emplace_back(id, in_.Offset());
        return NrbfReference{id};
      }
      case RecordType::ObjectNull: return NrbfNull{};
      default: in_.Fail(fmt::format("unsupported record type {}", static_cast<int>(type)));
    }
  }

  void ReadLibrary() {
    const std::int32_t id = in_.Int32();
    if (!libraries_.emplace(id, in_.String()).second) in_.Fail(fmt::format("duplicate library id {}", id));
  }

  NrbfPrimitiveType ReadPrimitiveType() {
    const std::uint8_t tag = in_.Byte();
    const auto type = nrbf_detail::ParsePrimitiveType(tag);
    if (!type) in_.Fail(fmt::format("unsupported primitive type {}", static_cast<int>(tag)));
    return *type;
  }

  NrbfPrimitive ReadPrimitive(NrbfPrimitiveType type) {
    switch (type) {
      case NrbfPrimitiveType::Boolean: return in_.Byte() != 0;
      case NrbfPrimitiveType::Byte: return in_.Fixed<std::uint8_t>();
      case NrbfPrimitiveType::Double: return in_.Fixed<double>();
      case NrbfPrimitiveType::Int16: return in_.Fixed<std::int16_t>();
      case NrbfPrimitiveType::Int32: return in_.Fixed<std::int32_t>();
      case NrbfPrimitiveType::Int64: return in_.Fixed<std::int64_t>();
      case NrbfPrimitiveType::SByte: return in_.Fixed<std::int8_t>();
      case NrbfPrimitiveType::Single: return in_.Fixed<float>();
      case NrbfPrimitiveType::UInt16: return in_.Fixed<std::uint16_t>();
      case NrbfPrimitiveType::UInt32: return in_.Fixed<std::uint32_t>();
      case NrbfPrimitiveType::UInt64: return in_.Fixed<std::uint64_t>();
    }
    in_.Fail("unsupported primitive type");
  }

  NrbfMemberType ReadAdditionalInfo(std::uint8_t binaryTag) {
    if (binaryTag > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
      in_.Fail(fmt::format("unknown member type {}", static_cast<int>(binaryTag)));
    }
    NrbfMemberType type = NrbfMemberType::Of(static_cast<NrbfBinaryType>(binaryTag));
    switch (type.binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: type.primitive = ReadPrimitiveType(); break;
      case NrbfBinaryType::SystemClass: type.className = in_.String(); break;
      case NrbfBinaryType::Class: {
        type.className = in_.String();
        const auto library = libraries_.find(in_.Int32());
        if (library != libraries_.end()) type.library = library->second;
        break;
      }
      default: break;
    }
    return type;
  }

  std::shared_ptr<const NrbfClassInfo> ReadClassInfo(RecordType type, std::int32_t& id) {
    auto info = std::make_shared<NrbfClassInfo>();
    id = in_.Int32();
    info->name = in_.String();
    const std::int32_t count = in_.Count();
    if (static_cast<std::size_t>(count) > in_.Remaining()) in_.Fail("member count beyond the stream");
    CountValue(static_cast<std::size_t>(count));
    info->members.resize(static_cast<std::size_t>(count));
    for (auto& member : info->members) member.name = in_.String();
    std::vector<std::uint8_t> tags(static_cast<std::size_t>(count));
    for (auto& tag : tags) tag = in_.Byte();
    for (std::size_t i = 0; i < tags.size(); ++i) info->members[i].type = ReadAdditionalInfo(tags[i]);
    if (type == RecordType::ClassWithMembersAndTypes) {
      const std::int32_t libraryId = in_.Int32();
      const auto library = libraries_.find(libraryId);
      if (library == libraries_.end()) in_.Fail(fmt::format("unknown library id {}", libraryId));
      info->library = library->second;
    }
    return info;
  }

  NrbfValue ReadClass(RecordType type, std::size_t depth) {
    std::int32_t id = 0;
    std::shared_ptr<const NrbfClassInfo> info;
    if (type == RecordType::ClassWithId) {
      id = in_.Int32();
      const auto found = metadata_.find(in_.Int32());
      if (found == metadata_.end()) in_.Fail("class metadata id not seen before");
      info = found->second;
    } else {
      info = ReadClassInfo(type, id);
      metadata_[id] = info;
    }
    auto object = std::make_shared<NrbfObject>();
    object->info = info;
    // Registered before its members so that a member may refer back to it by id.
    Register(id, std::shared_ptr<const NrbfObject>(object));
    object->values.reserve(info->members.size());
    for (const auto& member : info->members) object->values.push_back(ReadMemberValue(member.type, depth));
    return std::shared_ptr<const NrbfObject>(object);
  }

  NrbfValue ReadMemberValue(const NrbfMemberType& type, std::size_t depth) {
    if (type.binaryType == NrbfBinaryType::Primitive) return ReadPrimitive(type.primitive);
    return ReadValueRecord(depth + 1);
  }

  NrbfValue ReadArray(RecordType type, std::size_t depth) {
    auto array = std::make_shared<NrbfArray>();
    const std::int32_t id = in_.Int32();
    std::int32_t length = 0;
    if (type == RecordType::BinaryArray) {
      length = ReadBinaryArrayShape(*array);
    } else {
      length = in_.Count();
      if (type == RecordType::ArraySinglePrimitive) {
        array->elementType = NrbfMemberType::Of(ReadPrimitiveType());
      } else {
        array->elementType = NrbfMemberType::Of(
            type == RecordType::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object);
      }
    }
    CountValue(static_cast<std::size_t>(length));
    Register(id, std::shared_ptr<const NrbfArray>(array));
    ReadElements(*array, static_cast<std::size_t>(length), depth);
    return std::shared_ptr<const NrbfArray>(array);
  }

  std::int32_t ReadBinaryArrayShape(NrbfArray& array) {
    const std::uint8_t shape = in_.Byte();
    if (shape != 0 && shape != 1)
      in_.Fail(fmt::format("unsupported array shape {}", static_cast<int>(shape)));
    if (in_.Int32() != 1) in_.Fail("unsupported array rank");
    const std::int32_t length = in_.Count();
    array.elementType = ReadAdditionalInfo(in_.Byte());
    return length;
  }

  void ReadElements(NrbfArray& array, std::size_t length, std::size_t depth) {
    array.items.reserve(std::min(length, in_.Remaining()));
    const bool primitive = array.elementType.binaryType == NrbfBinaryType::Primitive;
    while (array.items.size() < length) {
      if (primitive) {
        array.items.emplace_back(ReadPrimitive(array.elementType.primitive));
        continue;
      }
      const auto tag = static_cast<RecordType>(in_.PeekByte());
      if (tag == RecordType::ObjectNullMultiple256 || tag == RecordType::ObjectNullMultiple) {
        in_.Byte();
        const std::size_t run =
            tag == RecordType::ObjectNullMultiple256 ? in_.Byte() : static_cast<std::size_t>(in_.Count());
        if (run > length - array.items.size()) in_.Fail("null run beyond the array's end");
        array.items.insert(array.items.end(), run, NrbfNull{});
        continue;
      }
      array.items.push_back(ReadValueRecord(depth + 1));
    }
  }

  Cursor in_;
  NrbfReader::Limits limits_;
  NrbfDocument doc_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> metadata_;
  std::vector<std::pair<std::int32_t, std::size_t>> references_;
  std::size_t values_ = 0;
};

}  // namespace

NrbfReadResult NrbfReader::Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
  NrbfReadResult result;
  try {
    result.document = Parser(bytes, limits).Parse();
  } catch (const FormatError& error) {
    result.error = error.what();
  } catch (const std::bad_alloc&) {
    result.error = "NRBF: out of memory";
  }
  return result;
}

}  // namespace kavrik::platform
