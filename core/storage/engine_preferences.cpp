#include "core/storage/engine_preferences.h"

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/string_util.h"
#include "core/util/exception.h"
#include "platform/engine/key_value_store.h"

namespace kavrik::core {

namespace {

platform::KeyValueStore& Store() { return platform::KeyValueStore::Instance(); }

bool IsValidKey(std::string_view key) { return static_cast<bool>(Preconditions::NotNullOrEmpty(key)); }

}  // namespace

std::int32_t EnginePreferences::GetInt(std::string_view key, std::int32_t defaultVal) {
  return IsValidKey(key) ? Store().GetInt(key, defaultVal) : defaultVal;
}

float EnginePreferences::GetFloat(std::string_view key, float defaultVal) {
  return IsValidKey(key) ? Store().GetFloat(key, defaultVal) : defaultVal;
}

std::optional<std::string> EnginePreferences::GetString(std::string_view key,
                                                        std::optional<std::string> defaultVal) {
  if (!IsValidKey(key)) return defaultVal;
  std::optional<std::string> stored = Store().FindString(key);
  return stored ? stored : defaultVal;
}

std::int64_t EnginePreferences::GetLong(std::string_view key, std::int64_t defaultVal) {
  if (!IsValidKey(key)) return defaultVal;
  const std::optional<std::string> stored = Store().FindString(key);
  if (!stored) return defaultVal;
  if (const auto value = StringUtil::TryParseInvariant<std::int64_t>(*stored)) return *value;
  const FormatException error("Input string was not in a correct format.");
  Log<EnginePreferences>::Error(
      "{0}", "FormatException: " + error.Message() + ". Stack trace: " + error.StackTrace());
  return defaultVal;
}

double EnginePreferences::GetDouble(std::string_view key, double defaultVal) {
  if (!IsValidKey(key)) return defaultVal;
  const std::optional<std::string> stored = Store().FindString(key);
  if (!stored) return defaultVal;
  return StringUtil::TryParseDouble(*stored).value_or(defaultVal);
}

bool EnginePreferences::GetBool(std::string_view key, bool defaultVal) {
  return GetInt(key, defaultVal ? 1 : 0) != 0;
}

void EnginePreferences::SetInt(std::string_view key, std::int32_t val) {
  if (!IsValidKey(key)) return;
  Store().SetInt(key, val);
  mIsChanged_ = true;
}

void EnginePreferences::SetFloat(std::string_view key, float val) {
  if (!IsValidKey(key)) return;
  Store().SetFloat(key, val);
  mIsChanged_ = true;
}

void EnginePreferences::SetString(std::string_view key, std::string_view val) {
  if (!IsValidKey(key)) return;
  Store().SetString(key, val);
  mIsChanged_ = true;
}

void EnginePreferences::SetLong(std::string_view key, std::int64_t val) { SetString(key, ToText(val)); }

void EnginePreferences::SetDouble(std::string_view key, double val) { SetString(key, ToText(val)); }

void EnginePreferences::SetBool(std::string_view key, bool val) { SetInt(key, val ? 1 : 0); }

bool EnginePreferences::HasKey(std::string_view key) { return IsValidKey(key) && Store().HasKey(key); }

void EnginePreferences::DeleteKey(std::string_view key) {
  if (!IsValidKey(key)) return;
  Store().DeleteKey(key);
  mIsChanged_ = true;
}

void EnginePreferences::DeleteAll() {
  Store().DeleteAll();
  mIsChanged_ = true;
}

void EnginePreferences::Save() {
  if (Store().Save()) mIsChanged_ = false;
}

}  // namespace kavrik::core
