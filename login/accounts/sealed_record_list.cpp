#include "login/accounts/sealed_record_list.h"

#include <utility>

#include "core/logging/log.h"
#include "kit/common/sealed_text.h"

namespace kavrik::login {

std::string StoreKey(std::string_view preferencesKey, std::string_view appId) {
  return std::string(preferencesKey) + "_" + std::string(appId);
}

SealedPreferenceText::SealedPreferenceText(std::shared_ptr<core::PreferencesBase> preferences,
                                           std::shared_ptr<platform::SecureKeys> keys, std::string keyName)
    : preferences_(std::move(preferences)), keys_(std::move(keys)), keyName_(std::move(keyName)) {}

std::string SealedPreferenceText::Read(std::string_view key) const {
  if (!preferences_) return {};
  std::string stored = preferences_->GetString(key);
  if (stored.empty()) return {};
  if (!stored.starts_with(kit::SealedText::kPrefix)) {
    // A plain array from a build that kept it in clear; the next write seals it.
    if (stored.front() == '[' || stored.front() == '{') return stored;
    core::Log<SealedRecordListLog>::Warn("Stored value of '{0}' is not readable and counts as empty", key);
    return {};
  }
  const auto secret = keys_ ? keys_->Get(keyName_) : std::nullopt;
  auto opened = secret ? kit::SealedText::Open(*secret, stored) : std::nullopt;
  if (!opened) {
    core::Log<SealedRecordListLog>::Warn("Stored value of '{0}' does not open and counts as empty", key);
    return {};
  }
  return std::move(*opened);
}

void SealedPreferenceText::Write(std::string_view key, std::string_view plain) const {
  if (!preferences_) return;
  const auto secret = keys_ ? keys_->Get(keyName_) : std::nullopt;
  const auto sealed = secret ? kit::SealedText::Seal(*secret, plain) : std::nullopt;
  if (sealed) {
    preferences_->SetString(key, *sealed);
  } else {
    // Never fall back to the clear text; a stale value would come back on the next read.
    core::Log<SealedRecordListLog>::Error("No key to seal '{0}'; the stored value is removed", key);
    preferences_->DeleteKey(key);
  }
  preferences_->Save();
}

void SealedPreferenceText::Delete(std::string_view key) const {
  if (!preferences_) return;
  preferences_->DeleteKey(key);
  preferences_->Save();
}

}  // namespace kavrik::login
