// EnginePreferences: the PreferencesBase whose values live in the engine's persistent key-value
// store (platform::KeyValueStore::Instance()), so they survive restarts once saved.
//
// Ints, floats and texts are the store's own kinds. Longs are kept as invariant decimal text and
// doubles as their round-trip ("R") text; bools as the ints 1 and 0. A stored long that is no
// 64-bit integer logs one Error "FormatException: <message>. Stack trace: <stack>" and reads as
// the default; a stored double that is no number reads as the default without a log.
//
// Every operation with a key first checks that the key is not empty (a failed precondition is
// logged; getters then give the default and the rest do nothing). Setters, DeleteKey and DeleteAll
// mark the store changed; Save writes the store to disk and clears the mark — unless the write
// failed, when the mark stays so that the caller can tell the values are not yet safe.
//
// Thread rules: the engine store is thread-safe; the changed mark is not synchronised, so use one
// thread (the main thread) as the services do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/storage/preferences_base.h"

namespace kavrik::core {

class EnginePreferences final : public PreferencesBase {
 public:
  using PreferencesBase::GetDouble;
  using PreferencesBase::GetFloat;
  using PreferencesBase::GetInt;
  using PreferencesBase::GetLong;
  using PreferencesBase::GetString;

  EnginePreferences() = default;

  bool IsChanged() const override { return mIsChanged_; }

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
  void Save() override;

 private:
  bool mIsChanged_ = false;
};

}  // namespace kavrik::core
