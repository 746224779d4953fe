#include "core/storage/preferences_base.h"

#include <typeinfo>

#include "core/logging/log.h"
#include "core/util/type_name.h"

namespace kavrik::core {

std::string PreferencesBase::ClassName() const { return DemangledName(typeid(*this)); }

double PreferencesBase::GetDouble(std::string_view key, double defaultVal) {
  Log<PreferencesBase>::Warn("{0}: please implement GetDouble(string key, double defaultVal) method.",
                             ClassName());
  return static_cast<double>(GetFloat(key, static_cast<float>(defaultVal)));
}

void PreferencesBase::SetDouble(std::string_view key, double val) {
  Log<PreferencesBase>::Warn("{0}: please implement SetDouble(string key, double val) method.", ClassName());
  SetFloat(key, static_cast<float>(val));
}

bool PreferencesBase::GetBool(std::string_view key, bool defaultVal) {
  Log<PreferencesBase>::Warn("{0}: please implement GetBool(string key, bool defaultVal = false) method.",
                             ClassName());
  return GetInt(key, defaultVal ? 1 : 0) != 0;
}

void PreferencesBase::SetBool(std::string_view key, bool val) {
  Log<PreferencesBase>::Warn("{0}: please implement SetBool(string key, bool val) method.", ClassName());
  SetInt(key, val ? 1 : 0);
}

}  // namespace kavrik::core
