// JSON Patch (RFC 6902) operations: a model of operation lists, read from and written to JSON
// text. Operations are represented, never applied.
//
// JsonPatchOperationUtil::Parse reads a JSON array of operations with a JsonReader (nullopt for
// the literal null; a null element is a null operation). Members of an operation may come in
// any order; unknown members are skipped. "value" is read as a tree and kept re-serialized
// compactly by Json::Serialize (so numbers come back as Json writes them); a JSON null value is
// no value. Faults throw ParseException: the reader's structural errors, a null "op" or "path"
// ("The \"op\" member of a JSON patch operation is null"), and an unknown or missing operation
// name ("Unexpected operation type: <name>").
//
// Writing puts the members in the order "op", "from" (copy, move), "path", "value" (add,
// replace, test; null when there is none).
//
// Operations are immutable once built; any thread may read them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_fragment.h"
#include "core/json/json_reader.h"

namespace kavrik::core {

class JsonPatchOperation {
 public:
  explicit JsonPatchOperation(std::string path) : path_(std::move(path)) {}
  virtual ~JsonPatchOperation() = default;

  const std::string& Path() const { return path_; }

  virtual void ToJson(JsonFragment& fragment) const = 0;
  // A new compact fragment holding the operation.
  JsonFragment ToJson() const;

  // One operation, or nullptr for a JSON null.
  static std::shared_ptr<JsonPatchOperation> Parse(JsonReader& reader);

 protected:
  // Writes the operation's object; `from` and `value` are null for kinds without the member.
  void WriteObject(JsonFragment& fragment, std::string_view op, const std::optional<std::string>* from,
                   const std::shared_ptr<JsonFragment>* value) const;

 private:
  std::string path_;
};

// The operation names of the "op" member.
enum class JsonPatchOp { Add, Remove, Replace, Copy, Move, Test };
std::string_view ToString(JsonPatchOp op);

// Add, replace and test: a path and a value (nullptr: none).
template <JsonPatchOp Op>
class JsonPatchValueOperation final : public JsonPatchOperation {
 public:
  JsonPatchValueOperation(std::string path, std::shared_ptr<JsonFragment> value)
      : JsonPatchOperation(std::move(path)), value_(std::move(value)) {}
  const std::shared_ptr<JsonFragment>& Value() const { return value_; }
  using JsonPatchOperation::ToJson;
  void ToJson(JsonFragment& fragment) const override {
    WriteObject(fragment, ToString(Op), nullptr, &value_);
  }

 private:
  std::shared_ptr<JsonFragment> value_;
};

// Copy and move: a source and a path.
template <JsonPatchOp Op>
class JsonPatchFromOperation final : public JsonPatchOperation {
 public:
  JsonPatchFromOperation(std::optional<std::string> from, std::string path)
      : JsonPatchOperation(std::move(path)), from_(std::move(from)) {}
  const std::optional<std::string>& From() const { return from_; }
  using JsonPatchOperation::ToJson;
  void ToJson(JsonFragment& fragment) const override { WriteObject(fragment, ToString(Op), &from_, nullptr); }

 private:
  std::optional<std::string> from_;
};

class JsonPatchOperationRemove final : public JsonPatchOperation {
 public:
  explicit JsonPatchOperationRemove(std::string path) : JsonPatchOperation(std::move(path)) {}
  using JsonPatchOperation::ToJson;
  void ToJson(JsonFragment& fragment) const override { WriteObject(fragment, "remove", nullptr, nullptr); }
};

using JsonPatchOperationAdd = JsonPatchValueOperation<JsonPatchOp::Add>;
using JsonPatchOperationReplace = JsonPatchValueOperation<JsonPatchOp::Replace>;
using JsonPatchOperationTest = JsonPatchValueOperation<JsonPatchOp::Test>;
using JsonPatchOperationCopy = JsonPatchFromOperation<JsonPatchOp::Copy>;
using JsonPatchOperationMove = JsonPatchFromOperation<JsonPatchOp::Move>;

using JsonPatchOperationList = std::vector<std::shared_ptr<JsonPatchOperation>>;

class JsonPatchOperationUtil {
 public:
  static std::optional<JsonPatchOperationList> Parse(std::string_view text);
  static JsonFragment ToJson(const std::optional<JsonPatchOperationList>& operations);
  static void ToJson(const std::optional<JsonPatchOperationList>& operations, JsonFragment& fragment);
};

}  // namespace kavrik::core
