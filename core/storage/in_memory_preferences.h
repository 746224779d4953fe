// InMemoryPreferences: a PreferencesBase that keeps its values in six maps, one per type, and
// forgets them when the process ends (Save only clears the changed mark).
//
// A key lives in one map at a time: setting a value first deletes the key everywhere, so reading
// a key as another type than it was set gives the default. Any key is accepted; nothing fails.
//
// Not synchronised: one thread at a time.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/storage/preferences_base.h"

namespace kavrik::core {

class InMemoryPreferences final : public PreferencesBase {
 public:
  using PreferencesBase::GetDouble;
  using PreferencesBase::GetFloat;
  using PreferencesBase::GetInt;
  using PreferencesBase::GetLong;
  using PreferencesBase::GetString;

  InMemoryPreferences() = default;

  bool IsChanged() const override { return isChanged_; }

  std::int32_t GetInt(std::string_view key, std::int32_t defaultVal) override;
  std::int64_t GetLong(std::string_view key, std::int64_t defaultVal) override;
  float GetFloat(std::string_view key, float defaultVal) override;
  double GetDouble(std::string_view key, double defaultVal) override;
  std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultVal) override;
  bool GetBool(std::string_view key, bool defaultVal = false) override;

  void SetInt(std::string_view key, std::int32_t val) override;
  void SetLong(std::string_view key, std::int64_t val) override;
  void SetFloat(std::string_view key, float val) override;
  void SetDouble(std::string_view key, double val) override;
  void SetString(std::string_view key, std::string_view val) override;
  void SetBool(std::string_view key, bool val) override;

  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override { isChanged_ = false; }

 private:
  template <typename T>
  using Map = std::map<std::string, T, std::less<>>;

  template <typename T>
  static T Find(const Map<T>& map, std::string_view key, T defaultVal) {
    const auto found = map.find(key);
    return found == map.end() ? defaultVal : found->second;
  }
  template <typename T>
  void Store(Map<T>& map, std::string_view key, T val) {
    DeleteKey(key);
    map.emplace(std::string(key), std::move(val));
    isChanged_ = true;
  }

  Map<std::int32_t> ints_;
  Map<std::int64_t> longs_;
  Map<float> floats_;
  Map<double> doubles_;
  Map<std::string> strings_;
  Map<bool> bools_;
  bool isChanged_ = false;
};

}  // namespace kavrik::core
