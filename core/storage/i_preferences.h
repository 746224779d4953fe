// IPreferences: a store of small values under string keys — 32-bit int, 64-bit long, 32-bit
// float and text — that services keep across runs.
//
// The one-argument getters give the type's zero (0, 0, 0.0, the empty text) for a missing key.
// GetString's two-argument form takes an optional default, so "no value" can be asked for and
// told apart from an empty text.
//
// Implementations say their own thread rules; none here takes a lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrik::core {

class IPreferences {
 public:
  virtual ~IPreferences() = default;

  std::int32_t GetInt(std::string_view key) { return GetInt(key, 0); }
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultVal) = 0;
  std::int64_t GetLong(std::string_view key) { return GetLong(key, 0); }
  virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultVal) = 0;
  float GetFloat(std::string_view key) { return GetFloat(key, 0.0f); }
  virtual float GetFloat(std::string_view key, float defaultVal) = 0;
  std::string GetString(std::string_view key) {
    return GetString(key, std::string()).value_or(std::string());
  }
  virtual std::optional<std::string> GetString(std::string_view key,
                                               std::optional<std::string> defaultVal) = 0;

  virtual void SetInt(std::string_view key, std::int32_t val) = 0;
  virtual void SetLong(std::string_view key, std::int64_t val) = 0;
  virtual void SetFloat(std::string_view key, float val) = 0;
  virtual void SetString(std::string_view key, std::string_view val) = 0;

  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Save() = 0;
};

}  // namespace kavrik::core
