// SealedRecordList<Record>: a list of records kept under one preferences key as a JSON array,
// enciphered at rest.
//
// The stores keep install secrets, identity tokens and SSO tokens, so the array never sits in the
// preferences in clear: the stored value is its SealedText under the install's key `keyName` of
// SecureKeys, which lives outside the preferences. Reading also accepts a plain JSON array (the
// stored form of builds that kept it in clear; SealedPreferenceText also takes a plain object), so
// that a device keeps its accounts; the next write seals it. A value that neither opens nor is a plain array
// (changed, another install's key, malformed) reads as an empty list with one Warn that never shows the
// value. Without a key (no random source) nothing is written and the old value is removed, with an Error
// line.
//
// Elements that do not read as a record are skipped with a Warn. Main thread; shares the
// preferences and the keys.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/preferences_base.h"
#include "platform/secure_keys.h"

namespace kavrik::login {

class SealedRecordListLog {};

// "{0}_{1}" of a preferences key and the application id: the key a store actually uses.
std::string StoreKey(std::string_view preferencesKey, std::string_view appId);

// Untyped part: sealing and opening the stored text.
class SealedPreferenceText {
 public:
  SealedPreferenceText(std::shared_ptr<core::PreferencesBase> preferences,
                       std::shared_ptr<platform::SecureKeys> keys, std::string keyName);

  // The plain text under `key`: empty when missing or unreadable.
  std::string Read(std::string_view key) const;
  // Seals `plain`, sets it under `key` and saves the preferences.
  void Write(std::string_view key, std::string_view plain) const;
  // Deletes `key` and saves the preferences.
  void Delete(std::string_view key) const;

  bool HasPreferences() const { return preferences_ != nullptr; }

 private:
  std::shared_ptr<core::PreferencesBase> preferences_;
  std::shared_ptr<platform::SecureKeys> keys_;
  std::string keyName_;
};

template <typename Record>
class SealedRecordList {
 public:
  SealedRecordList(std::shared_ptr<core::PreferencesBase> preferences,
                   std::shared_ptr<platform::SecureKeys> keys, std::string keyName,
                   std::string preferencesKey)
      : text_(std::move(preferences), std::move(keys), std::move(keyName)),
        preferencesKey_(std::move(preferencesKey)) {}

  std::vector<Record> Read() const { return ParseArray(text_.Read(preferencesKey_)); }
  void Write(const std::vector<Record>& records) const { text_.Write(preferencesKey_, ToArray(records)); }
  void Clear() const { text_.Delete(preferencesKey_); }
  bool HasPreferences() const { return text_.HasPreferences(); }
  const std::string& PreferencesKey() const { return preferencesKey_; }

  // A JSON array of records; anything else (or malformed JSON) gives an empty list.
  static std::vector<Record> ParseArray(std::string_view text);
  static std::string ToArray(const std::vector<Record>& records);

 private:
  SealedPreferenceText text_;
  std::string preferencesKey_;
};

}  // namespace kavrik::login

#include "login/accounts/sealed_record_list_inl.h"
