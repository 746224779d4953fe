// JsonFragment: a JsonWriter together with its own text buffer, so that a record can be written
// as a self-contained piece of JSON and embedded into a larger document.
//
// Made empty (with the pretty-print flag) or from existing JSON text, which is validated as
// JsonWriter::WriteSerialized validates it (ArgumentException); a null or empty text makes an
// empty fragment. Write and Put taking another fragment insert its text without validation.
// Two fragments are equal when their texts are; the hash is the text's hash.
//
// A value: copies and moves carry the text and the writer's state. Not thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/json/json_writer.h"

namespace kavrik::core {

class JsonFragment : public IJsonWriter {
 public:
  static constexpr std::size_t kInitialCapacity = 64;

  explicit JsonFragment(bool prettyPrint = false);
  explicit JsonFragment(std::string_view json);
  explicit JsonFragment(const char* json);
  JsonFragment(const JsonFragment& other);
  JsonFragment(JsonFragment&& other) noexcept;
  JsonFragment& operator=(const JsonFragment& other);
  JsonFragment& operator=(JsonFragment&& other) noexcept;
  ~JsonFragment() override = default;

  using IJsonWriter::Put;
  using IJsonWriter::Write;
  void WriteNull() override { writer_.WriteNull(); }
  void Write(bool value) override { writer_.Write(value); }
  void Write(std::int32_t value) override { writer_.Write(value); }
  void Write(std::int64_t value) override { writer_.Write(value); }
  void Write(float value) override { writer_.Write(value); }
  void Write(double value) override { writer_.Write(value); }
  void Write(Text value) override { writer_.Write(value); }
  void WriteSerialized(std::string_view json) override { writer_.WriteSerialized(json); }
  void WriteSerialized(std::string_view json, bool validate) override {
    writer_.WriteSerialized(json, validate);
  }
  void PutNull(Key key) override { writer_.PutNull(key); }
  void Put(Key key, bool value) override { writer_.Put(key, value); }
  void Put(Key key, std::int32_t value) override { writer_.Put(key, value); }
  void Put(Key key, std::int64_t value) override { writer_.Put(key, value); }
  void Put(Key key, float value) override { writer_.Put(key, value); }
  void Put(Key key, double value) override { writer_.Put(key, value); }
  void Put(Key key, Text value) override { writer_.Put(key, value); }
  void PutSerialized(Key key, std::string_view json) override { writer_.PutSerialized(key, json); }
  void ArrayBegin(int length) override { writer_.ArrayBegin(length); }
  void ArrayEnd() override { writer_.ArrayEnd(); }
  void ObjectBegin(int length) override { writer_.ObjectBegin(length); }
  void ObjectEnd() override { writer_.ObjectEnd(); }
  void ObjectKey(Key key) override { writer_.ObjectKey(key); }

  void Write(const JsonFragment& fragment);
  void Put(Key key, const JsonFragment& fragment);
  // Appends the fragment's text to `buffer`.
  void WriteTo(std::string& buffer) const { buffer += buffer_; }
  const std::string& ToString() const { return buffer_; }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(buffer_); }

  friend bool operator==(const JsonFragment& a, const JsonFragment& b) { return a.buffer_ == b.buffer_; }

 private:
  std::string buffer_;
  JsonWriter writer_;
};

}  // namespace kavrik::core

template <>
struct std::hash<kavrik::core::JsonFragment> {
  std::size_t operator()(const kavrik::core::JsonFragment& f) const { return f.GetHashCode(); }
};
