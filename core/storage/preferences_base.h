// PreferencesBase: the service kit's key-value store (handed out by the container), an
// IPreferences that also keeps double and bool values and tells whether it changed since the
// last Save.
//
// Stores that lack double or bool support inherit working forms that first log Warn
// "<class>: please implement ..." and then keep a double as a float and a bool as an int (1 or
// 0). The stores of this library (InMemoryPreferences, EnginePreferences) replace all four.
//
// Thread rules are the concrete store's; none here takes a lock.
#pragma once

#include <string>
#include <string_view>

#include "core/storage/i_preferences.h"

namespace kavrik::core {

class PreferencesBase : public IPreferences {
 public:
  using IPreferences::GetFloat;
  using IPreferences::GetInt;
  using IPreferences::GetLong;
  using IPreferences::GetString;

  virtual bool IsChanged() const = 0;

  double GetDouble(std::string_view key) { return GetDouble(key, 0.0); }
  virtual double GetDouble(std::string_view key, double defaultVal);
  virtual void SetDouble(std::string_view key, double val);
  virtual bool GetBool(std::string_view key, bool defaultVal = false);
  virtual void SetBool(std::string_view key, bool val);

 protected:
  // The concrete class's full name, for the warnings.
  std::string ClassName() const;
};

}  // namespace kavrik::core
