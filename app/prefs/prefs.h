// Prefs: the game's own process-wide preferences (sound switches, tutorial and notice markers,
// hint-rule models, ...), kept apart from the service kit's. BinaryPrefs is the implementation.
//
// A key holds one value of one type (prefs_value.h). A getter returns the stored value, or its
// default when the key is missing; a key holding another type also gives the default, with an
// Error log line naming the key and both types (never the value). Setters replace any value.
// Nothing reaches the file until Save.
//
// Instance: the store constructed last (its constructor installs it), or what SetInstance put
// there; the creator owns the object, and its destructor clears Instance when it is the one
// installed. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "app/prefs/prefs_model_registry.h"
#include "app/prefs/prefs_value.h"

namespace kavrik::app::prefs {

class Prefs {
 public:
  virtual ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  static Prefs* Instance() { return instance_; }
  static void SetInstance(Prefs* prefs) { instance_ = prefs; }

  virtual bool GetBool(const std::string& key, bool defaultVal) = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultVal) = 0;
  virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultVal) = 0;
  virtual float GetFloat(const std::string& key, float defaultVal) = 0;
  virtual std::string GetString(const std::string& key, std::string defaultVal) = 0;

  template <PrefsScalarType T>
  T GetData(const std::string& key, T defaultVal) {
    return std::get<T>(GetTyped(key, PrefsScalar(std::move(defaultVal))));
  }
  template <PrefsModel T>
  T GetData(const std::string& key, T defaultVal) {
    PrefsModelRegistry::Instance().Register<T>();
    const std::optional<PrefsRecord> record = GetRecord(key, T::kPrefsClassName);
    if (!record) return defaultVal;
    std::optional<T> model = FromRecord<T>(*record);
    return model ? std::move(*model) : std::move(defaultVal);
  }

  virtual void SetBool(const std::string& key, bool val) = 0;
  virtual void SetInt(const std::string& key, std::int32_t val) = 0;
  virtual void SetLong(const std::string& key, std::int64_t val) = 0;
  virtual void SetFloat(const std::string& key, float val) = 0;
  virtual void SetString(const std::string& key, std::string val) = 0;

  template <PrefsScalarType T>
  void SetData(const std::string& key, T val) {
    SetValue(key, PrefsValue(std::in_place_type<T>, std::move(val)));
  }
  template <PrefsModel T>
  void SetData(const std::string& key, const T& val) {
    PrefsModelRegistry::Instance().Register<T>();
    SetValue(key, ToRecord(val));
  }

  // SetData of each pair, in order.
  virtual void SetMultipleValues(std::span<const std::pair<std::string, PrefsValue>> pairs) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Save() = 0;

 protected:
  Prefs();

  // The value under `key` when it holds the type of `defaultVal`; otherwise `defaultVal` (with
  // the type error logged when the key holds another type).
  virtual PrefsScalar GetTyped(const std::string& key, PrefsScalar defaultVal) = 0;
  // The record under `key` when it is of `className`; none otherwise (logged likewise).
  virtual std::optional<PrefsRecord> GetRecord(const std::string& key, std::string_view className) = 0;
  virtual void SetValue(const std::string& key, PrefsValue value) = 0;

 private:
  inline static Prefs* instance_ = nullptr;
};

}  // namespace kavrik::app::prefs
