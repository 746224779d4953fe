// PrefsModelRegistry: the model classes the preferences file may hold. Loading builds a record
// only for a class registered here whose stored fields match the registered ones by name and type;
// any other class named by the file is an unreadable entry (nothing is built from a name found in
// a file). Start-up registers each model class (GameInitializerOptions::registerStoredModels)
// before the preferences are loaded; SetData and GetData of a model register its class too.
//
// Process-wide; main thread only, like the preferences themselves.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/prefs/prefs_value.h"

namespace kavrik::app::prefs {

class PrefsModelRegistry {
 public:
  struct Schema {
    std::string className;
    // Field name and its PrefsScalar alternative index.
    std::vector<std::pair<std::string, std::size_t>> fields;
  };

  static PrefsModelRegistry& Instance();

  template <PrefsModel T>
  void Register() {
    Schema schema{std::string(T::kPrefsClassName), {}};
    std::apply(
        [&](const auto&... field) {
          (schema.fields.emplace_back(
               std::string(field.name),
               PrefsScalar(std::remove_cvref_t<decltype(std::declval<T&>().*field.member)>{}).index()),
           ...);
        },
        T::PrefsFields());
    Add(std::move(schema));
  }

  // The schema registered for `className`, or nullptr.
  const Schema* Find(std::string_view className) const;
  void Clear() { schemas_.clear(); }

 private:
  void Add(Schema schema);

  std::map<std::string, Schema, std::less<>> schemas_;
};

}  // namespace kavrik::app::prefs
