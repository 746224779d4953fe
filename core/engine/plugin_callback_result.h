// PluginCallbackResult: what a native plugin answered to one registered callback — its id and the
// optional "data" and "error" JSON values — with typed read-only views. PluginCallbackData is the
// same value under the older callback shape's name. Immutable; any thread.
#pragma once

#include <optional>
#include <string>

#include "core/json/json_value.h"

namespace kavrik::core {

class PluginCallbackResult {
 public:
  PluginCallbackResult(std::string callbackId, JsonValue data, JsonValue error);
  virtual ~PluginCallbackResult() = default;

  const std::string& CallbackId() const { return callbackId_; }

  const JsonValue& Data() const { return data_; }
  std::optional<std::string> DataAsString() const { return AsString(data_); }
  const JsonObject* DataAsDictionary() const { return data_.GetIf<JsonObject>(); }
  const JsonValue::List* DataAsList() const { return data_.GetIf<JsonValue::List>(); }

  const JsonValue& Error() const { return error_; }
  std::optional<std::string> ErrorAsString() const { return AsString(error_); }
  const JsonObject* ErrorAsDictionary() const { return error_.GetIf<JsonObject>(); }
  const JsonValue::List* ErrorAsList() const { return error_.GetIf<JsonValue::List>(); }
  bool HasError() const { return !error_.IsNull(); }

  // {"callbackId", "data", "error"}, the last two as text; an empty text when writing failed.
  std::string AsJsonString() const;
  std::string ToString() const { return AsJsonString(); }

 private:
  static std::optional<std::string> AsString(const JsonValue& value);

  std::string callbackId_;
  JsonValue data_;
  JsonValue error_;
};

class PluginCallbackData : public PluginCallbackResult {
 public:
  using PluginCallbackResult::PluginCallbackResult;
};

}  // namespace kavrik::core
