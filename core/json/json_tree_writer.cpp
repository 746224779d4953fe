#include "core/json/json_tree_writer.h"

#include "core/json/json.h"
#include "core/logging/log.h"

namespace kavrik::core::json_detail {

void LogArrayFailure(const std::exception_ptr& error) {
  Log<Json>::Error(error, "VMiniJSON SerializeArray threw an exception: ");
}

void TreeWriter::Indent() {
  out_ += '\n';
  out_.append(static_cast<std::size_t>(depth_), '\t');
}

void TreeWriter::BeginObject() {
  out_ += '{';
  ++depth_;
  if (humanReadable_) out_ += '\n';
}

void TreeWriter::BeginMember(bool first, std::string_view key) {
  if (!first) {
    out_ += ',';
    if (humanReadable_) out_ += '\n';
  }
  if (humanReadable_) out_.append(static_cast<std::size_t>(depth_), '\t');
  WriteString(key);
  out_ += humanReadable_ ? " : " : ":";
}

void TreeWriter::EndObject() {
  --depth_;
  if (humanReadable_) Indent();
  out_ += '}';
}

void TreeWriter::WriteObject(const JsonObject& object) {
  BeginObject();
  bool first = true;
  for (const auto& [key, member] : object) {
    BeginMember(first, key);
    WriteValue(member);
    first = false;
  }
  EndObject();
}

void TreeWriter::WriteList(const JsonValue::List& list) {
  BeginArray();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) ElementSeparator();
    WriteValue(list[i]);
  }
  EndArray();
}

void TreeWriter::WriteValue(const JsonValue& value) {
  if (const auto* object = value.GetIf<JsonObject>()) return WriteObject(*object);
  if (const auto* list = value.GetIf<JsonValue::List>()) return WriteList(*list);
  WriteScalar(value);
}

void TreeWriter::WriteScalar(const JsonValue& value) {
  switch (value.GetKind()) {
    case JsonValue::Kind::Bool: out_ += *value.GetIf<bool>() ? "true" : "false"; return;
    case JsonValue::Kind::Int: AppendInteger(out_, *value.GetIf<std::int64_t>()); return;
    case JsonValue::Kind::Double: AppendJsonDouble(out_, *value.GetIf<double>()); return;
    case JsonValue::Kind::String: WriteString(*value.GetIf<std::string>()); return;
    default: out_ += "null"; return;
  }
}

}  // namespace kavrik::core::json_detail
