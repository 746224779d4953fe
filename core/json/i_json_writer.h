// IJsonWriter: the interface through which records write themselves as JSON, value by value.
//
// Strings and keys that may be absent are std::optional<std::string_view>: nullopt writes JSON
// null (a value) or is refused by the precondition check (a key). Write(const char*) and
// Put(key, const char*) exist so that a literal never converts to bool; a null pointer is null.
// The length given to ArrayBegin and ObjectBegin is a size hint that writers may ignore.
//
// Implementations are not thread-safe; one writer per thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrik::core {

class IJsonWriter {
 public:
  using Key = std::optional<std::string_view>;
  using Text = std::optional<std::string_view>;

  virtual ~IJsonWriter() = default;

  virtual void WriteNull() = 0;
  virtual void Write(bool value) = 0;
  virtual void Write(std::int32_t value) = 0;
  virtual void Write(std::int64_t value) = 0;
  virtual void Write(float value) = 0;
  virtual void Write(double value) = 0;
  virtual void Write(Text value) = 0;
  // Inserts already-serialized JSON after validating it.
  virtual void WriteSerialized(std::string_view json) = 0;
  virtual void WriteSerialized(std::string_view json, bool validate) = 0;
  virtual void PutNull(Key key) = 0;
  virtual void Put(Key key, bool value) = 0;
  virtual void Put(Key key, std::int32_t value) = 0;
  virtual void Put(Key key, std::int64_t value) = 0;
  virtual void Put(Key key, float value) = 0;
  virtual void Put(Key key, double value) = 0;
  virtual void Put(Key key, Text value) = 0;
  virtual void PutSerialized(Key key, std::string_view json) = 0;
  virtual void ArrayBegin(int length) = 0;
  virtual void ArrayEnd() = 0;
  virtual void ObjectBegin(int length) = 0;
  virtual void ObjectEnd() = 0;
  virtual void ObjectKey(Key key) = 0;

  void Write(const char* value) { value == nullptr ? WriteNull() : Write(Text(value)); }
  void Put(Key key, const char* value) { value == nullptr ? PutNull(key) : Put(key, Text(value)); }
};

}  // namespace kavrik::core
