// JsonValue: the JSON tree value — null, boolean, signed 64-bit integer, 64-bit float, string,
// list, or string-keyed map that keeps its members in first-appearance order (JsonObject).
//
// Values are plain values: copying copies the whole tree (that is what a deep clone is), moving is
// cheap. A JsonObject finds members by exact key; setting an existing key replaces its value in
// place and keeps its position. The JSON reader and writer build and print these trees.
//
// Not synchronised: a tree is owned by one thread at a time, or shared read-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace kavrik::core {

class JsonValue;

class JsonObject {
 public:
  using Member = std::pair<std::string, JsonValue>;
  using const_iterator = std::vector<Member>::const_iterator;
  using iterator = std::vector<Member>::iterator;

  JsonObject();
  JsonObject(std::initializer_list<Member> members);
  JsonObject(const JsonObject& other);
  JsonObject(JsonObject&& other) noexcept;
  JsonObject& operator=(const JsonObject& other);
  JsonObject& operator=(JsonObject&& other) noexcept;
  ~JsonObject();

  // Defined after JsonValue, which they need complete.
  std::size_t size() const;
  bool empty() const;
  const_iterator begin() const;
  const_iterator end() const;
  iterator begin();
  iterator end();

  const JsonValue* Find(std::string_view key) const;
  JsonValue* Find(std::string_view key);
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  // Adds the member, or replaces the value of an existing one in place.
  JsonValue& Set(std::string key, JsonValue value);
  // Sets each member in order, as Set would, moving the keys and values out of `members`.
  void Merge(std::span<Member> members);
  bool Remove(std::string_view key);
  void Clear();

  friend bool operator==(const JsonObject& a, const JsonObject& b);

 private:
  static constexpr std::size_t kIndexFrom = 16;  // below this a scan is faster than a hash

  std::ptrdiff_t IndexOf(std::string_view key) const;
  void RebuildIndex();
  void MergeIndexed(std::span<Member> members);

  std::vector<Member> members_;
  std::unique_ptr<std::unordered_map<std::string, std::size_t>> index_;
};

class JsonValue {
 public:
  using List = std::vector<JsonValue>;
  using Map = JsonObject;
  enum class Kind { Null, Bool, Int, Double, String, List, Map };

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}              // NOLINT: implicit, like the other alternatives
  JsonValue(bool value) : value_(value) {}  // NOLINT
  template <typename I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) JsonValue(I value)
      : value_(static_cast<std::int64_t>(value)) {}                  // NOLINT
  JsonValue(double value) : value_(value) {}                         // NOLINT
  JsonValue(std::string value) : value_(std::move(value)) {}         // NOLINT
  JsonValue(std::string_view value) : value_(std::string(value)) {}  // NOLINT
  JsonValue(const char* value) : value_(std::string(value)) {}       // NOLINT
  JsonValue(List value) : value_(std::move(value)) {}                // NOLINT
  JsonValue(Map value) : value_(std::move(value)) {}                 // NOLINT

  Kind GetKind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }

  // The held alternative, or nullptr when the value holds another kind.
  template <typename T>
  const T* GetIf() const {
    return std::get_if<T>(&value_);
  }
  template <typename T>
  T* GetIf() {
    return std::get_if<T>(&value_);
  }

  friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.value_ == b.value_; }

 private:
  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, List, Map> value_;
};

inline std::size_t JsonObject::size() const { return members_.size(); }
inline bool JsonObject::empty() const { return members_.empty(); }
inline JsonObject::const_iterator JsonObject::begin() const { return members_.begin(); }
inline JsonObject::const_iterator JsonObject::end() const { return members_.end(); }
inline JsonObject::iterator JsonObject::begin() { return members_.begin(); }
inline JsonObject::iterator JsonObject::end() { return members_.end(); }

// The kind's name as the typed getters print it: "null", "bool", "int64", "double", "string",
// "list", "map".
std::string_view KindName(JsonValue::Kind kind);

// Invariant text of a tree, used by logging and debug printing: scalars as themselves, null
// as nothing (and "(null)" where printed as an argument), lists and maps in the collection forms.
// (Templates for the exact type only, so that lists and maps, which convert to JsonValue, do not
// pick them up.)
void AppendJsonText(std::string& out, const JsonValue& value);
template <typename T>
requires std::is_same_v<T, JsonValue>
void AppendInvariantText(std::string& out, const T& value) { AppendJsonText(out, value); }
template <typename T>
requires std::is_same_v<T, JsonValue>
bool IsNullValue(const T& value) { return value.IsNull(); }

}  // namespace kavrik::core
