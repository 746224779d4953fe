// The tree serializer behind Json::Serialize and JsonCoroutine: appends values to a string.
//
// Layout: compact, or human-readable — objects only: a line break after "{", each member on its
// own line indented with one tab per open object, " : " between key and value, and a line break
// and the enclosing indentation before "}" (an empty object is "{", an empty line, "}"); arrays
// stay on one line. Strings are escaped by the tree codec's rule (json_text.h), numbers written
// bare in invariant text (doubles in the shortest round-trip form).
//
// Write<T> takes any C++ value the way the platform's serializer took any object: null-like
// values as null, maps (keys as their invariant text) as objects, text as strings, other ranges
// as arrays, a char as a one-character string, booleans, every integer and floating kind as
// numbers, and anything else as the string of its invariant text (core/text/to_text.h).
//
// Not thread-safe: one writer per output string.
#pragma once

#include <cstddef>
#include <exception>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/json/json_text.h"
#include "core/json/json_value.h"
#include "core/text/number_format.h"
#include "core/text/to_text.h"

namespace kavrik::core::json_detail {

// Logs a failure while enumerating a sequence ("VMiniJSON SerializeArray threw an exception: ").
void LogArrayFailure(const std::exception_ptr& error);

class TreeWriter {
 public:
  TreeWriter(std::string& out, bool humanReadable) : out_(out), humanReadable_(humanReadable) {}

  bool HumanReadable() const { return humanReadable_; }
  void SetHumanReadable(bool humanReadable) { humanReadable_ = humanReadable; }

  void WriteValue(const JsonValue& value);
  void WriteObject(const JsonObject& object);
  void WriteList(const JsonValue::List& list);
  // A value that is neither a list nor a map.
  void WriteScalar(const JsonValue& value);
  void WriteString(std::string_view text) { AppendTreeEscaped(out_, text); }

  // The pieces of an object and an array, for serializers that walk the tree themselves.
  void BeginObject();
  void BeginMember(bool first, std::string_view key);
  void EndObject();
  void BeginArray() { out_ += '['; }
  void ElementSeparator() { out_ += ','; }
  void EndArray() { out_ += ']'; }

  template <typename T>
  void Write(const T& value);

 private:
  void Indent();
  template <typename M>
  void WriteMap(const M& map);
  template <typename R>
  void WriteRange(const R& range);

  std::string& out_;
  bool humanReadable_;
  int depth_ = 0;
};

template <typename T>
void TreeWriter::Write(const T& value) {
  if constexpr (std::is_same_v<T, JsonValue>) {
    WriteValue(value);
  } else if constexpr (std::is_same_v<T, JsonObject>) {
    WriteObject(value);
  } else if constexpr (std::is_same_v<T, JsonValue::List>) {
    WriteList(value);
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    out_ += "null";
  } else if constexpr (detail::TextLike<T>) {
    if constexpr (std::is_pointer_v<T>) {
      if (value == nullptr) return Write(nullptr);
    }
    WriteString(value);
  } else if constexpr (detail::IsOptional<T>::value || detail::IsSmartPointer<T>::value ||
                       std::is_pointer_v<T>) {
    if (!value) return Write(nullptr);
    Write(*value);
  } else if constexpr (detail::MapLike<T>) {
    WriteMap(value);
  } else if constexpr (std::ranges::range<const T>) {
    WriteRange(value);
  } else if constexpr (std::is_same_v<T, char>) {
    WriteString(std::string_view(&value, 1));
  } else if constexpr (std::is_same_v<T, bool>) {
    out_ += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, double>) {
    AppendJsonDouble(out_, value);
  } else if constexpr (std::is_arithmetic_v<T>) {
    AppendText(out_, value);
  } else {
    WriteString(ToText(value));
  }
}

template <typename M>
void TreeWriter::WriteMap(const M& map) {
  BeginObject();
  bool first = true;
  for (const auto& [key, member] : map) {
    if constexpr (detail::TextLike<std::remove_cvref_t<decltype(key)>>) {
      BeginMember(first, key);
    } else {
      BeginMember(first, ToText(key));
    }
    Write(member);
    first = false;
  }
  EndObject();
}

template <typename R>
void TreeWriter::WriteRange(const R& range) {
  BeginArray();
  try {
    bool first = true;
    for (const auto& element : range) {
      if (!first) ElementSeparator();
      Write(element);
      first = false;
    }
  } catch (...) {
    LogArrayFailure(std::current_exception());
  }
  EndArray();
}

}  // namespace kavrik::core::json_detail
