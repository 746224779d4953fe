#include "core/json/json_patch.h"

#include "core/json/json.h"
#include "core/json/json_reader_utils.h"
#include "core/text/format.h"

namespace kavrik::core {

namespace {

std::string RequiredString(JsonReader& reader, std::string_view name) {
  const auto text = reader.ReadString();
  if (!text) reader.Fail(Format("The \"{0}\" member of a JSON patch operation is null", name));
  return text->ToString();
}

std::shared_ptr<JsonFragment> ReadValue(JsonReader& reader) {
  const JsonValue value = reader.ReadObject();
  if (value.IsNull()) return nullptr;
  return std::make_shared<JsonFragment>(Json::Serialize(value));
}

struct Members {
  std::string op;
  std::optional<std::string> from;
  std::string path;
  std::shared_ptr<JsonFragment> value;
};

std::shared_ptr<JsonPatchOperation> Make(JsonReader& reader, Members m) {
  if (m.op == "add") return std::make_shared<JsonPatchOperationAdd>(std::move(m.path), std::move(m.value));
  if (m.op == "remove") return std::make_shared<JsonPatchOperationRemove>(std::move(m.path));
  if (m.op == "replace")
    return std::make_shared<JsonPatchOperationReplace>(std::move(m.path), std::move(m.value));
  if (m.op == "copy") return std::make_shared<JsonPatchOperationCopy>(std::move(m.from), std::move(m.path));
  if (m.op == "move") return std::make_shared<JsonPatchOperationMove>(std::move(m.from), std::move(m.path));
  if (m.op == "test") return std::make_shared<JsonPatchOperationTest>(std::move(m.path), std::move(m.value));
  reader.Fail(Format("Unexpected operation type: {0}", m.op));
}

}  // namespace

std::string_view ToString(JsonPatchOp op) {
  switch (op) {
    case JsonPatchOp::Add: return "add";
    case JsonPatchOp::Remove: return "remove";
    case JsonPatchOp::Replace: return "replace";
    case JsonPatchOp::Copy: return "copy";
    case JsonPatchOp::Move: return "move";
    case JsonPatchOp::Test: return "test";
  }
  return {};
}

JsonFragment JsonPatchOperation::ToJson() const {
  JsonFragment fragment(false);
  ToJson(fragment);
  return fragment;
}

void JsonPatchOperation::WriteObject(JsonFragment& fragment, std::string_view op,
                                     const std::optional<std::string>* from,
                                     const std::shared_ptr<JsonFragment>* value) const {
  fragment.ObjectBegin(4);
  fragment.Put("op", op);
  if (from != nullptr) fragment.Put("from", *from ? IJsonWriter::Text(**from) : std::nullopt);
  fragment.Put("path", path_);
  if (value != nullptr) {
    if (*value) {
      fragment.Put("value", **value);
    } else {
      fragment.PutNull("value");
    }
  }
  fragment.ObjectEnd();
}

std::shared_ptr<JsonPatchOperation> JsonPatchOperation::Parse(JsonReader& reader) {
  if (!reader.ReadObjectStart()) return nullptr;
  Members members;
  while (const auto key = reader.ReadKey()) {
    if (*key == "op") {
      members.op = RequiredString(reader, "op");
    } else if (*key == "from") {
      const auto from = reader.ReadString();
      members.from = from ? std::optional<std::string>(from->ToString()) : std::nullopt;
    } else if (*key == "path") {
      members.path = RequiredString(reader, "path");
    } else if (*key == "value") {
      members.value = ReadValue(reader);
    } else {
      reader.IgnoreObject();
    }
  }
  return Make(reader, std::move(members));
}

std::optional<JsonPatchOperationList> JsonPatchOperationUtil::Parse(std::string_view text) {
  JsonReader reader(text, 0);
  return JsonReaderUtils::ParseList(reader,
                                    [](JsonReader& element) { return JsonPatchOperation::Parse(element); });
}

JsonFragment JsonPatchOperationUtil::ToJson(const std::optional<JsonPatchOperationList>& operations) {
  JsonFragment fragment(false);
  ToJson(operations, fragment);
  return fragment;
}

void JsonPatchOperationUtil::ToJson(const std::optional<JsonPatchOperationList>& operations,
                                    JsonFragment& fragment) {
  if (!operations) return fragment.WriteNull();
  fragment.ArrayBegin(static_cast<int>(operations->size()));
  for (const auto& operation : *operations) {
    if (operation) {
      operation->ToJson(fragment);
    } else {
      fragment.WriteNull();
    }
  }
  fragment.ArrayEnd();
}

}  // namespace kavrik::core
