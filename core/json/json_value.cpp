/*
 * Keeps an object's members in a vector, in the order their keys first appeared, and adds a hash
 * index from key to position once there are 16 of them. IndexOf hashes when index_ exists and
 * scans otherwise, and the other lookups and edits build on it. The index is derived from the
 * vector, so code that appends must update both, and code that shifts positions must call
 * RebuildIndex. The free functions at the end name a value's kind and append its text.
 */
#include "core/json/json_value.h"

#include <cstdint>

#include "core/text/to_text.h"

namespace kavrik::core {

namespace {

// Length and end characters of a key: keys that differ in them need no comparison.
std::uint32_t Fingerprint(const std::string& key) {
  // front() and back() need a non-empty key. For "ab" the result is 0x62610002: length 2, then 'a'
  // (0x61), then 'b' (0x62). Equal results prove nothing, as "abc" and "axc" share one, so Merge
  // still compares the strings.
  if (key.empty()) return 0;
  return (static_cast<std::uint32_t>(key.size()) & 0xFFFF) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(key.front())) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(key.back())) << 24;
}

}  // namespace

JsonObject::JsonObject() = default;
JsonObject::JsonObject(std::initializer_list<Member> members) {
  for (const auto& member : members) Set(member.first, member.second);
}
JsonObject::JsonObject(const JsonObject& other) : members_(other.members_) { RebuildIndex(); }
// The index stores positions, not pointers, so it stays valid when it moves together with the
// vector.
JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject& JsonObject::operator=(const JsonObject& other) {
  if (this != &other) {
    members_ = other.members_;
    RebuildIndex();
  }
  return *this;
}
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;
JsonObject::~JsonObject() = default;

std::ptrdiff_t JsonObject::IndexOf(std::string_view key) const {
  if (index_) {
    const auto it = index_->find(std::string(key));
    return it == index_->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
  }
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].first == key) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

const JsonValue* JsonObject::Find(std::string_view key) const {
  const auto i = IndexOf(key);
  return i < 0 ? nullptr : &members_[static_cast<std::size_t>(i)].second;
}

JsonValue* JsonObject::Find(std::string_view key) {
  const auto i = IndexOf(key);
  return i < 0 ? nullptr : &members_[static_cast<std::size_t>(i)].second;
}

// The returned reference points into members_, so a later call that adds or removes members can
// leave it dangling.
JsonValue& JsonObject::Set(std::string key, JsonValue value) {
  const auto i = IndexOf(key);
  if (i >= 0) {
    JsonValue& slot = members_[static_cast<std::size_t>(i)].second;
    slot = std::move(value);
    return slot;
  }
  // Runs before the append because the next line moves key away, and because the size at this
  // point is the new member's position.
  if (index_) index_->emplace(key, members_.size());
  members_.emplace_back(std::move(key), std::move(value));
  if (!index_ && members_.size() >= kIndexFrom) RebuildIndex();
  return members_.back().second;
}

void JsonObject::Merge(std::span<Member> members) {
  if (members_.empty() && members.size() < kIndexFrom) {
    // A new object of few members, as a parse makes one: a repeated key is looked for only among
    // the members whose fingerprint matches, so distinct keys cost no string comparison.
    members_.reserve(members.size());
    // prints[i] belongs to members_[i]; entries from members_.size() on are unset and not read.
    // With fewer than 16 inputs the array cannot overflow and no index is due.
    std::uint32_t prints[kIndexFrom];
    for (Member& member : members) {
      const std::uint32_t print = Fingerprint(member.first);
      std::size_t i = 0;
      while (i < members_.size() && (prints[i] != print || members_[i].first != member.first)) ++i;
      // A repeated key overwrites in place: a=1, b=2, a=3 leaves a=3, b=2.
      if (i < members_.size()) {
        members_[i].second = std::move(member.second);
        continue;
      }
      prints[i] = print;
      members_.push_back(std::move(member));
    }
    return;
  }
  if (members_.empty()) members_.reserve(members.size());
  const bool indexed = index_ != nullptr;
  for (Member& member : members) {
    const auto i = IndexOf(member.first);
    if (i >= 0) {
      members_[static_cast<std::size_t>(i)].second = std::move(member.second);
      continue;
    }
    if (indexed) index_->emplace(member.first, members_.size());
    // Counts inputs consumed, repeats included, not members stored. Merging 20 distinct keys into
    // an empty object stops after the 16th with rest at 16, and the other 4 go through the index.
    const auto rest = static_cast<std::size_t>(&member - members.data()) + 1;
    members_.push_back(std::move(member));
    // Past the indexing threshold later lookups hash; below it they scan, which is faster.
    if (!indexed && members_.size() >= kIndexFrom) return MergeIndexed(members.subspan(rest));
  }
}

void JsonObject::MergeIndexed(std::span<Member> members) {
  RebuildIndex();
  Merge(members);
}

bool JsonObject::Remove(std::string_view key) {
  const auto i = IndexOf(key);
  if (i < 0) return false;
  members_.erase(members_.begin() + i);
  // Erasing moves the later members down one place, which makes their stored positions stale.
  // Going from 16 members to 15 drops the index.
  RebuildIndex();
  return true;
}

void JsonObject::Clear() {
  members_.clear();
  index_.reset();
}

void JsonObject::RebuildIndex() {
  if (members_.size() < kIndexFrom) {
    index_.reset();
    return;
  }
  index_ = std::make_unique<std::unordered_map<std::string, std::size_t>>();
  for (std::size_t i = 0; i < members_.size(); ++i) index_->emplace(members_[i].first, i);
}

// Order counts: the same members in another order compare unequal.
bool operator==(const JsonObject& a, const JsonObject& b) { return a.members_ == b.members_; }

std::string_view KindName(JsonValue::Kind kind) {
  switch (kind) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Bool: return "bool";
    case JsonValue::Kind::Int: return "int64";
    case JsonValue::Kind::Double: return "double";
    case JsonValue::Kind::String: return "string";
    case JsonValue::Kind::List: return "list";
    case JsonValue::Kind::Map: return "map";
  }
  return "null";
}

void AppendJsonText(std::string& out, const JsonValue& value) {
  if (const auto* b = value.GetIf<bool>()) return AppendText(out, *b);
  if (const auto* i = value.GetIf<std::int64_t>()) return AppendText(out, *i);
  if (const auto* d = value.GetIf<double>()) return AppendText(out, *d);
  if (const auto* s = value.GetIf<std::string>()) return AppendText(out, *s);
  if (const auto* list = value.GetIf<JsonValue::List>()) return AppendText(out, *list);
  if (const auto* map = value.GetIf<JsonObject>()) return AppendText(out, *map);
}

}  // namespace kavrik::core
