// JsonWriter: a streaming push writer of JSON text into a caller's string (the sink).
//
// Layout: with PrettyPrint every array element and object member goes on its own line (a line
// feed, then TabString once per open group) and keys are followed by ":" with no blank; without
// it the text is compact. Strings are escaped by the writer's rule (json_text.h): only control
// characters become "\u" escapes, other text is copied as it is. A null key is refused by the
// precondition check (logged, nothing written).
//
// Misuse throws InvalidOperationException: a value where an object key is due ("Attempted to
// write a value when an object key was expected."), or an end that does not match the open group.
// WriteSerialized checks the inserted text in one pass and re-emits it in this writer's layout,
// throwing ArgumentException with the first fault found; the text already written stays in the
// sink. A serialized piece may stand where a key is due, so it can carry whole members.
//
// The sink must outlive the writer. Not thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/i_json_writer.h"

namespace kavrik::core {

class JsonFragment;

class JsonWriter : public IJsonWriter {
 public:
  enum class GroupType { Array = 0, Object = 1 };

  JsonWriter(std::string& writer, bool prettyPrint);
  ~JsonWriter() override = default;

  bool PrettyPrint() const { return prettyPrint_; }
  void SetPrettyPrint(bool prettyPrint) { prettyPrint_ = prettyPrint; }
  const std::string& TabString() const { return tabString_; }
  void SetTabString(std::string tabString) { tabString_ = std::move(tabString); }

  using IJsonWriter::Put;
  using IJsonWriter::Write;
  void WriteNull() override;
  void Write(bool value) override;
  void Write(std::int32_t value) override;
  void Write(std::int64_t value) override;
  void Write(float value) override;
  void Write(double value) override;
  void Write(Text value) override;
  void WriteSerialized(std::string_view json) override;
  void WriteSerialized(std::string_view json, bool validate) override;
  void PutNull(Key key) override;
  void Put(Key key, bool value) override;
  void Put(Key key, std::int32_t value) override;
  void Put(Key key, std::int64_t value) override;
  void Put(Key key, float value) override;
  void Put(Key key, double value) override;
  void Put(Key key, Text value) override;
  void PutSerialized(Key key, std::string_view json) override;
  void ArrayBegin(int length) override;
  void ArrayEnd() override;
  void ObjectBegin(int length) override;
  void ObjectEnd() override;
  void ObjectKey(Key key) override;

 private:
  friend class JsonFragment;
  class SerializedValidator;

  // A copy shares the sink, so only JsonFragment, which points the copy at its own buffer, copies.
  JsonWriter(const JsonWriter&) = default;
  JsonWriter(JsonWriter&&) = default;
  JsonWriter& operator=(const JsonWriter&) = default;
  JsonWriter& operator=(JsonWriter&&) = default;

  void BeforeValue();
  void AfterValue() {
    comma_ = true;
    objectKeyWritten_ = false;
  }
  template <typename F>
  void WriteValue(F write);
  void EmitNewline(std::size_t depth);
  void Begin(GroupType type, char open);
  void End(GroupType type, char close);
  void ValidateAndWriteString(std::string_view json);

  std::string* mWriter_;
  bool prettyPrint_;
  std::string tabString_ = "\t";
  bool comma_ = false;
  std::vector<GroupType> groups_;
  bool objectKeyWritten_ = false;
};

}  // namespace kavrik::core
