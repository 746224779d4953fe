/*
 * Turns a sequence of calls into JSON text appended to the caller's string. A value passes through
 * BeforeValue, which checks whether a key is due and writes the pending comma, and then through
 * AfterValue, which marks a comma as pending and the key as used. groups_ holds the open arrays
 * and objects, and gives both the indent depth and the type a closing bracket must match. Inside
 * an object ObjectKey comes before the value, and the Put methods make both calls.
 */
#include "core/json/json_writer.h"

#include "core/json/json_text.h"
#include "core/result/preconditions.h"
#include "core/text/number_format.h"
#include "core/util/exception.h"

namespace kavrik::core {

JsonWriter::JsonWriter(std::string& writer, bool prettyPrint) : mWriter_(&writer), prettyPrint_(prettyPrint) {
  groups_.reserve(10);
}

void JsonWriter::BeforeValue() {
  // Thrown before anything is appended, so a refused value leaves the sink as it was.
  if (!groups_.empty() && groups_.back() == GroupType::Object && !objectKeyWritten_) {
    throw InvalidOperationException("Attempted to write a value when an object key was expected.");
  }
  if (comma_) {
    *mWriter_ += ',';
    EmitNewline(groups_.size());
  }
  // Cleared so that a value after its key adds no second comma: in {"a":1,"b":2} the comma is
  // written by the ObjectKey call for b, and the 2 then finds the flag false.
  comma_ = false;
}

template <typename F>
void JsonWriter::WriteValue(F write) {
  BeforeValue();
  write(*mWriter_);
  AfterValue();
}

void JsonWriter::EmitNewline(std::size_t depth) {
  if (!prettyPrint_) return;
  *mWriter_ += '\n';
  // A deep document indents every line by its depth: one fill, not one append per level.
  if (tabString_.size() == 1) {
    mWriter_->append(depth, tabString_[0]);
    return;
  }
  mWriter_->reserve(mWriter_->size() + depth * tabString_.size());
  for (std::size_t i = 0; i < depth; ++i) *mWriter_ += tabString_;
}

void JsonWriter::WriteNull() {
  WriteValue([](std::string& out) { out += "null"; });
}
void JsonWriter::Write(bool value) {
  WriteValue([value](std::string& out) { out += value ? "true" : "false"; });
}
void JsonWriter::Write(std::int32_t value) {
  WriteValue([value](std::string& out) { AppendInteger(out, value); });
}
void JsonWriter::Write(std::int64_t value) {
  WriteValue([value](std::string& out) { AppendInteger(out, value); });
}
void JsonWriter::Write(float value) {
  WriteValue([value](std::string& out) { AppendFloat(out, value); });
}
void JsonWriter::Write(double value) {
  WriteValue([value](std::string& out) { json_detail::AppendJsonDouble(out, value); });
}
void JsonWriter::Write(Text value) {
  if (!value) return WriteNull();
  WriteValue([value](std::string& out) { json_detail::AppendWriterEscaped(out, *value); });
}

void JsonWriter::WriteSerialized(std::string_view json) { WriteSerialized(json, true); }

void JsonWriter::WriteSerialized(std::string_view json, bool validate) {
  objectKeyWritten_ = true;  // a piece may hold whole members where a key is due
  BeforeValue();
  if (validate) {
    ValidateAndWriteString(json);
  } else {
    *mWriter_ += json;
  }
  AfterValue();
}

void JsonWriter::ObjectKey(Key key) {
  if (!Preconditions::NotNull(key)) return;
  // Set before BeforeValue, which would otherwise refuse the key itself as a value written without
  // a key.
  objectKeyWritten_ = true;
  BeforeValue();
  json_detail::AppendWriterEscaped(*mWriter_, *key);
  *mWriter_ += ':';
}

void JsonWriter::PutNull(Key key) {
  ObjectKey(key);
  WriteNull();
}
void JsonWriter::Put(Key key, bool value) {
  ObjectKey(key);
  Write(value);
}
void JsonWriter::Put(Key key, std::int32_t value) {
  ObjectKey(key);
  Write(value);
}
void JsonWriter::Put(Key key, std::int64_t value) {
  ObjectKey(key);
  Write(value);
}
void JsonWriter::Put(Key key, float value) {
  ObjectKey(key);
  Write(value);
}
void JsonWriter::Put(Key key, double value) {
  ObjectKey(key);
  Write(value);
}
void JsonWriter::Put(Key key, Text value) {
  ObjectKey(key);
  Write(value);
}
void JsonWriter::PutSerialized(Key key, std::string_view json) {
  ObjectKey(key);
  WriteSerialized(json);
}

void JsonWriter::Begin(GroupType type, char open) {
  BeforeValue();
  *mWriter_ += open;
  // The new group is not on the stack yet, hence the + 1. BeforeValue has left comma_ false, so
  // the first item in the group gets no comma.
  EmitNewline(groups_.size() + 1);
  groups_.push_back(type);
}

void JsonWriter::End(GroupType type, char close) {
  const bool array = type == GroupType::Array;
  if (groups_.empty()) {
    throw InvalidOperationException(array ? "Attempted to end an array while not in an array."
                                          : "Attempted to end an object while not in an object.");
  }
  if (groups_.back() != type) {
    throw InvalidOperationException(array ? "Attempted to end an array while inside an object."
                                          : "Attempted to end an object while inside an array.");
  }
  // Popped before the line break so that the closing bracket is indented like the line that opened
  // the group. AfterValue then makes the whole group count as one finished value of its parent,
  // which is why a single comma_ flag serves every depth.
  groups_.pop_back();
  EmitNewline(groups_.size());
  *mWriter_ += close;
  AfterValue();
}

void JsonWriter::ArrayBegin(int /*length*/) { Begin(GroupType::Array, '['); }
void JsonWriter::ArrayEnd() { End(GroupType::Array, ']'); }
void JsonWriter::ObjectBegin(int /*length*/) { Begin(GroupType::Object, '{'); }
void JsonWriter::ObjectEnd() { End(GroupType::Object, '}'); }

}  // namespace kavrik::core
