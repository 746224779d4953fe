#include "login/accounts/account_stores.h"

#include <algorithm>
#include <utility>

#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/util/type_registry.h"

namespace kavrik::login {

namespace {

template <typename Record>
std::unique_ptr<SealedRecordList<Record>> MakeRecords(std::shared_ptr<core::PreferencesBase> preferences,
                                                      std::string_view appId, std::string_view preferencesKey,
                                                      std::shared_ptr<platform::SecureKeys> keys,
                                                      std::string_view sealKeyName) {
  core::MultiPreconditions checks;
  checks.NotNull(preferences, "preferences");
  checks.NotNullOrEmpty(appId, "appId");
  checks.NotNullOrEmpty(preferencesKey, "preferencesKey");
  if (!checks.IsSuccessful()) return nullptr;
  return std::make_unique<SealedRecordList<Record>>(
      std::move(preferences), std::move(keys), std::string(sealKeyName), StoreKey(preferencesKey, appId));
}

template <typename Record>
bool CanWrite(const std::optional<Record>& record, std::string_view recordName, bool isDisposed) {
  core::MultiPreconditions checks;
  checks.NotNullStruct(record, recordName);
  checks.False(isDisposed, "isDisposed");
  return checks.IsSuccessful();
}

// Replaces the first record with the same key in place, else appends.
template <typename Record, typename KeyOf>
void Upsert(std::vector<Record>& records, const Record& record, KeyOf keyOf) {
  const auto key = keyOf(record);
  const auto same = std::find_if(records.begin(), records.end(), [&](const Record& stored) {
    return key.has_value() && keyOf(stored) == key;
  });
  if (same != records.end()) {
    *same = record;
  } else {
    records.push_back(record);
  }
}

std::optional<std::int64_t> InstallId(const AccountDetails& account) {
  if (!account.InstallCredentials()) return std::nullopt;
  return account.InstallCredentials()->Identifier;
}

std::optional<kit::Vid> UserVid(const SsoTokenInfo& info) {
  if (!info.UserAccount()) return std::nullopt;
  return info.UserAccount()->Id;
}

core::DateTime IssuedAt(const AccountDetails& account) {
  return account.VisToken() ? account.VisToken()->IssuedAt : core::DateTime::min();
}

core::DateTime IssuedAt(const SsoTokenInfo& info) {
  return info.SsoToken() ? info.SsoToken()->IssuedAt : core::DateTime::max();
}

}  // namespace

// --- AccountStorePreferences ---

AccountStorePreferences::AccountStorePreferences(std::shared_ptr<core::PreferencesBase> preferences,
                                                 std::string_view appId, std::string_view preferencesKey,
                                                 std::shared_ptr<platform::SecureKeys> keys)
    : records_(MakeRecords<AccountDetails>(std::move(preferences), appId, preferencesKey, std::move(keys),
                                           kSealKeyName)) {}

std::vector<AccountDetails> AccountStorePreferences::GetAccounts() {
  if (isDisposed_ || !records_) return {};
  return records_->Read();
}

std::optional<AccountDetails> AccountStorePreferences::GetLastUsedAccount() {
  const auto accounts = GetAccounts();
  const AccountDetails* last = nullptr;
  for (const auto& account : accounts) {
    if (last == nullptr || IssuedAt(account) > IssuedAt(*last)) last = &account;
  }
  if (last == nullptr) return std::nullopt;
  return *last;
}

void AccountStorePreferences::Save(const std::optional<AccountDetails>& accountToSave) {
  if (!CanWrite(accountToSave, "accountToSave", isDisposed_) || !records_) return;
  auto accounts = records_->Read();
  Upsert(accounts, *accountToSave, InstallId);
  records_->Write(accounts);
}

void AccountStorePreferences::Delete(std::int64_t deviceId) {
  if (isDisposed_ || !records_) return;
  auto accounts = records_->Read();
  std::erase_if(accounts, [&](const AccountDetails& account) { return InstallId(account) == deviceId; });
  records_->Write(accounts);
}

void AccountStorePreferences::DeleteAll() {
  if (isDisposed_ || !records_) return;
  records_->Clear();
}

void AccountStorePreferences::Dispose(bool) { isDisposed_ = true; }

// --- SsoTokenStorePreferences ---

SsoTokenStorePreferences::SsoTokenStorePreferences(std::shared_ptr<core::PreferencesBase> preferences,
                                                   std::string_view appId, std::string_view preferencesKey,
                                                   std::shared_ptr<platform::SecureKeys> keys)
    : records_(MakeRecords<SsoTokenInfo>(std::move(preferences), appId, preferencesKey, std::move(keys),
                                         kSealKeyName)) {}

std::vector<SsoTokenInfo> SsoTokenStorePreferences::Get() {
  if (isDisposed_ || !records_) return {};
  return records_->Read();
}

void SsoTokenStorePreferences::Save(const std::optional<SsoTokenInfo>& ssoTokenInfoToSave) {
  if (!CanWrite(ssoTokenInfoToSave, "ssoTokenInfoToSave", isDisposed_) || !records_) return;
  auto tokens = records_->Read();
  Upsert(tokens, *ssoTokenInfoToSave, UserVid);
  records_->Write(tokens);
}

void SsoTokenStorePreferences::Delete(const kit::Vid& vid) {
  if (isDisposed_ || !records_) return;
  auto tokens = records_->Read();
  std::erase_if(tokens, [&](const SsoTokenInfo& info) { return UserVid(info) == vid; });
  records_->Write(tokens);
}

void SsoTokenStorePreferences::DeleteAll() {
  if (isDisposed_ || !records_) return;
  records_->Clear();
}

void SsoTokenStorePreferences::Dispose(bool) { isDisposed_ = true; }

// --- SsoTokenStoreFactory ---

std::shared_ptr<SsoTokenStoreBase> SsoTokenStoreFactory::CreateTokenStore(
    std::shared_ptr<core::PreferencesBase> preferences, std::string_view appId, bool disableSso) {
  if (disableSso) return std::make_shared<SsoTokenStoreNoOp>();
  if (auto native = core::TypeRegistry::Instance().TryResolve<SsoTokenStoreBase>(kNativeStoreTypeName)) {
    return native;
  }
  return std::make_shared<SsoTokenStorePreferences>(std::move(preferences), appId);
}

// --- SingularSsoTokenStoreWrappingMultiple ---

SingularSsoTokenStoreWrappingMultiple::SingularSsoTokenStoreWrappingMultiple(
    std::shared_ptr<SsoTokenStoreBase> implementation)
    : implementation_(std::move(implementation)) {
  core::Preconditions::NotNull(implementation_, "implementation");
}

std::optional<SsoTokenInfo> SingularSsoTokenStoreWrappingMultiple::Get() {
  if (isDisposed_ || !implementation_) return std::nullopt;
  const auto tokens = implementation_->Get();
  const SsoTokenInfo* earliest = nullptr;
  for (const auto& info : tokens) {
    if (earliest == nullptr || IssuedAt(*earliest) > IssuedAt(info)) earliest = &info;
  }
  if (earliest == nullptr) return std::nullopt;
  return *earliest;
}

void SingularSsoTokenStoreWrappingMultiple::Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) {
  if (!CanWrite(ssoTokenInfo, "ssoTokenInfo", isDisposed_) || !implementation_) return;
  implementation_->DeleteAll();
  implementation_->Save(ssoTokenInfo);
}

void SingularSsoTokenStoreWrappingMultiple::Delete() {
  if (isDisposed_ || !implementation_) return;
  implementation_->DeleteAll();
}

void SingularSsoTokenStoreWrappingMultiple::Dispose(bool disposing) {
  if (isDisposed_ || !disposing) return;
  isDisposed_ = true;
  if (implementation_) implementation_->Dispose();
}

}  // namespace kavrik::login
