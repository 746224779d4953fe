#include "platform/nrbf/nrbf_writer.h"

#include <algorithm>
#include <bit>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "platform/nrbf/nrbf_records.h"

namespace kavrik::platform {
namespace {

using nrbf_detail::RecordType;

struct WriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Emitter {
 public:
  std::vector<std::uint8_t> Finish(const NrbfValue& root) {
    if (!std::holds_alternative<std::shared_ptr<const NrbfObject>>(root))
      throw WriteError("NRBF: the root is no object");
    Tag(RecordType::SerializedStreamHeader);
    Fixed<std::int32_t>(1);   // root id: the first id handed out
    Fixed<std::int32_t>(-1);  // header id
    Fixed<std::int32_t>(1);
    Fixed<std::int32_t>(0);
    WriteValueRecord(root);
    Tag(RecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  void Tag(RecordType type) { out_.push_back(static_cast<std::uint8_t>(type)); }

  template <typename T>
  void Fixed(T value) {
    using Raw = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    const auto raw = std::bit_cast<Raw>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
  }

  void String(const std::string& text) {
    if (text.size() > 0x7FFFFFFFu) throw WriteError("NRBF: string too long");
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      const auto part = static_cast<std::uint8_t>(length & 0x7F);
      length >>= 7;
      out_.push_back(length != 0 ? static_cast<std::uint8_t>(part | 0x80) : part);
    } while (length != 0);
    out_.insert(out_.end(), text.begin(), text.end());
  }

  void Primitive(const NrbfPrimitive& value) {
    std::visit(
        [this](auto v) {
          if constexpr (std::is_same_v<decltype(v), bool>) {
            out_.push_back(v ? 1 : 0);
          } else {
            Fixed(v);
          }
        },
        value);
  }

  void WriteValueRecord(const NrbfValue& value) {
    if (std::holds_alternative<NrbfNull>(value)) {
      Tag(RecordType::ObjectNull);
    } else if (const auto* primitive = std::get_if<NrbfPrimitive>(&value)) {
      Tag(RecordType::MemberPrimitiveTyped);
      out_.push_back(static_cast<std::uint8_t>(PrimitiveTypeOf(*primitive)));
      Primitive(*primitive);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      Tag(RecordType::BinaryObjectString);
      Fixed(nextId_++);
      String(*text);
    } else if (const auto* object = std::get_if<std::shared_ptr<const NrbfObject>>(&value)) {
      WriteObject(**object);
    } else if (const auto* array = std::get_if<std::shared_ptr<const NrbfArray>>(&value)) {
      WriteArray(**array);
    } else {
      throw WriteError("NRBF: a reference cannot be written");
    }
  }

  std::int32_t LibraryId(const std::string& name) {
    const auto found = libraries_.find(name);
    if (found != libraries_.end()) return found->second;
    const std::int32_t id = nextId_++;
    Tag(RecordType::BinaryLibrary);
    Fixed(id);
    String(name);
    libraries_.emplace(name, id);
    return id;
  }

  void MemberTypeInfo(const NrbfMemberType& type) {
    switch (type.binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: out_.push_back(static_cast<std::uint8_t>(type.primitive)); break;
      case NrbfBinaryType::SystemClass: String(type.className); break;
      case NrbfBinaryType::Class:
        String(type.className);
        Fixed(libraries_.at(type.library));
        break;
      default: break;
    }
  }

  // Announces every library the object's record will name, before the record itself.
  void AnnounceLibraries(const NrbfClassInfo& info) {
    if (info.library) LibraryId(*info.library);
    for (const auto& member : info.members) {
      if (member.type.binaryType == NrbfBinaryType::Class) LibraryId(member.type.library);
    }
  }

  void WriteClassHeader(const NrbfClassInfo& info, std::int32_t id) {
    Tag(info.library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
    Fixed(id);
    String(info.name);
    Fixed(static_cast<std::int32_t>(info.members.size()));
    for (const auto& member : info.members) String(member.name);
    for (const auto& member : info.members) out_.push_back(static_cast<std::uint8_t>(member.type.binaryType));
    for (const auto& member : info.members) MemberTypeInfo(member.type);
    if (info.library) Fixed(libraries_.at(*info.library));
  }

  void WriteObject(const NrbfObject& object) {
    if (!object.info || object.values.size() != object.info->members.size()) {
      throw WriteError("NRBF: an object's values do not match its members");
    }
    const NrbfClassInfo& info = *object.info;
    const std::int32_t id = nextId_++;
    const auto seen = std::find_if(metadata_.begin(), metadata_.end(),
                                   [&](const auto& entry) { return entry.first == info; });
    if (seen != metadata_.end()) {
      Tag(RecordType::ClassWithId);
      Fixed(id);
      Fixed(seen->second);
    } else {
      AnnounceLibraries(info);
      WriteClassHeader(info, id);
      metadata_.emplace_back(info, id);
    }
    for (std::size_t i = 0; i < info.members.size(); ++i) WriteMember(info.members[i], object.values[i]);
  }

  void WriteMember(const NrbfMemberInfo& member, const NrbfValue& value) {
    if (member.type.binaryType != NrbfBinaryType::Primitive) {
      WriteValueRecord(value);
      return;
    }
    const auto* primitive = std::get_if<NrbfPrimitive>(&value);
    if (primitive == nullptr || PrimitiveTypeOf(*primitive) != member.type.primitive) {
      throw WriteError(fmt::format("NRBF: member {} does not hold its primitive type", member.name));
    }
    Primitive(*primitive);
  }

  void WriteArray(const NrbfArray& array) {
    const NrbfMemberType& type = array.elementType;
    const auto length = static_cast<std::int32_t>(array.items.size());
    if (type.binaryType == NrbfBinaryType::Class) LibraryId(type.library);
    if (type.binaryType == NrbfBinaryType::Primitive) {
      Tag(RecordType::ArraySinglePrimitive);
      Fixed(nextId_++);
      Fixed(length);
      out_.push_back(static_cast<std::uint8_t>(type.primitive));
    } else if (type.binaryType == NrbfBinaryType::Object || type.binaryType == NrbfBinaryType::String) {
      Tag(type.binaryType == NrbfBinaryType::Object ? RecordType::ArraySingleObject
                                                    : RecordType::ArraySingleString);
      Fixed(nextId_++);
      Fixed(length);
    } else {
      Tag(RecordType::BinaryArray);
      Fixed(nextId_++);
      out_.push_back(0);  // single-dimension
      Fixed<std::int32_t>(1);
      Fixed(length);
      out_.push_back(static_cast<std::uint8_t>(type.binaryType));
      MemberTypeInfo(type);
    }
    const NrbfMemberInfo element{"element", type};
    for (const auto& item : array.items) WriteMember(element, item);
  }

  std::vector<std::uint8_t> out_;
  std::int32_t nextId_ = 1;
  std::map<std::string, std::int32_t> libraries_;
  std::vector<std::pair<NrbfClassInfo, std::int32_t>> metadata_;
};

}  // namespace

NrbfWriteResult NrbfWriter::Write(const NrbfValue& root) {
  NrbfWriteResult result;
  try {
    result.bytes = Emitter().Finish(root);
  } catch (const WriteError& error) {
    result.error = error.what();
  } catch (const std::out_of_range&) {
    result.error = "NRBF: a class names a library that was not announced";
  }
  return result;
}

}  // namespace kavrik::platform
