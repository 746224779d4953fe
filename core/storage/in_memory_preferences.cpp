#include "core/storage/in_memory_preferences.h"

namespace kavrik::core {

std::int32_t InMemoryPreferences::GetInt(std::string_view key, std::int32_t defaultVal) {
  return Find(ints_, key, defaultVal);
}
std::int64_t InMemoryPreferences::GetLong(std::string_view key, std::int64_t defaultVal) {
  return Find(longs_, key, defaultVal);
}
float InMemoryPreferences::GetFloat(std::string_view key, float defaultVal) {
  return Find(floats_, key, defaultVal);
}
double InMemoryPreferences::GetDouble(std::string_view key, double defaultVal) {
  return Find(doubles_, key, defaultVal);
}
std::optional<std::string> InMemoryPreferences::GetString(std::string_view key,
                                                          std::optional<std::string> defaultVal) {
  const auto found = strings_.find(key);
  return found == strings_.end() ? defaultVal : std::optional<std::string>(found->second);
}
bool InMemoryPreferences::GetBool(std::string_view key, bool defaultVal) {
  return Find(bools_, key, defaultVal);
}

void InMemoryPreferences::SetInt(std::string_view key, std::int32_t val) { Store(ints_, key, val); }
void InMemoryPreferences::SetLong(std::string_view key, std::int64_t val) { Store(longs_, key, val); }
void InMemoryPreferences::SetFloat(std::string_view key, float val) { Store(floats_, key, val); }
void InMemoryPreferences::SetDouble(std::string_view key, double val) { Store(doubles_, key, val); }
void InMemoryPreferences::SetString(std::string_view key, std::string_view val) {
  Store(strings_, key, std::string(val));
}
void InMemoryPreferences::SetBool(std::string_view key, bool val) { Store(bools_, key, val); }

bool InMemoryPreferences::HasKey(std::string_view key) {
  return ints_.contains(key) || longs_.contains(key) || floats_.contains(key) || doubles_.contains(key) ||
         strings_.contains(key) || bools_.contains(key);
}

void InMemoryPreferences::DeleteKey(std::string_view key) {
  const auto erase = [key](auto& map) {
    if (const auto found = map.find(key); found != map.end()) map.erase(found);
  };
  erase(ints_);
  erase(longs_);
  erase(floats_);
  erase(doubles_);
  erase(strings_);
  erase(bools_);
  isChanged_ = true;
}

void InMemoryPreferences::DeleteAll() {
  ints_.clear();
  longs_.clear();
  floats_.clear();
  doubles_.clear();
  strings_.clear();
  bools_.clear();
  isChanged_ = true;
}

}  // namespace kavrik::core
