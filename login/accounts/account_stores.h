// The stores of the accounts that signed in on this device and of the user accounts' SSO tokens.
//
// AccountStorePreferences keeps AccountDetails, SsoTokenStorePreferences keeps SsoTokenInfo,
// each as one array under "<key>_<app id>" of the kit's preferences (defaults
// "varlo_accounts_v2" and "varlo_sso_tokens_v2"), in the order first saved; saving a record
// whose key (install identifier / user VID) is stored replaces it in place, else appends. Every
// write rewrites the whole list and saves the preferences at once. The lists are enciphered at
// rest (SealedRecordList). SingularSsoTokenStoreWrappingMultiple makes one token of a list.
// SsoTokenStoreFactory picks the store: none when SSO is off, the device's cross-application
// store when the build registers one by name, else the preferences.
//
// A failed precondition (absent argument, disposed store, a store built without preferences,
// app id or key) does nothing; reads answer none or an empty list. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/preferences_base.h"
#include "login/accounts/account_details.h"
#include "login/accounts/sealed_record_list.h"
#include "platform/secure_keys.h"

namespace kavrik::login {

class AccountStoreBase {
 public:
  virtual ~AccountStoreBase() = default;
  void Dispose() { Dispose(true); }
  virtual std::optional<AccountDetails> GetLastUsedAccount() = 0;
  virtual std::vector<AccountDetails> GetAccounts() = 0;
  virtual void Save(const std::optional<AccountDetails>& accountToSave) = 0;
  virtual void Delete(std::int64_t deviceId) = 0;
  virtual void DeleteAll() = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class SsoTokenStoreBase {
 public:
  virtual ~SsoTokenStoreBase() = default;
  void Dispose() { Dispose(true); }
  virtual std::vector<SsoTokenInfo> Get() = 0;
  virtual void Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) = 0;
  virtual void Delete(const kit::Vid& userAccountId) = 0;
  virtual void DeleteAll() = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class SingularSsoTokenStoreBase {
 public:
  virtual ~SingularSsoTokenStoreBase() = default;
  void Dispose() { Dispose(true); }
  virtual std::optional<SsoTokenInfo> Get() = 0;
  virtual void Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) = 0;
  virtual void Delete() = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class SsoTokenStoreFactoryBase {
 public:
  virtual ~SsoTokenStoreFactoryBase() = default;
  virtual std::shared_ptr<SsoTokenStoreBase> CreateTokenStore(
      std::shared_ptr<core::PreferencesBase> preferences, std::string_view appId, bool disableSso) = 0;
};

class AccountStorePreferences final : public AccountStoreBase {
 public:
  using AccountStoreBase::Dispose;
  static constexpr std::string_view kDefaultPreferencesKey = "varlo_accounts_v2";
  // The install's key of SecureKeys that seals the list.
  static constexpr std::string_view kSealKeyName = "varlo_accounts";

  AccountStorePreferences(std::shared_ptr<core::PreferencesBase> preferences, std::string_view appId,
                          std::string_view preferencesKey = kDefaultPreferencesKey,
                          std::shared_ptr<platform::SecureKeys> keys = platform::SecureKeys::Instance());
  ~AccountStorePreferences() override { Dispose(true); }

  // The identity token issued last; the earlier entry on equal times.
  std::optional<AccountDetails> GetLastUsedAccount() override;
  std::vector<AccountDetails> GetAccounts() override;
  void Save(const std::optional<AccountDetails>& accountToSave) override;
  void Delete(std::int64_t deviceId) override;
  void DeleteAll() override;

 protected:
  void Dispose(bool disposing) override;

 private:
  std::unique_ptr<SealedRecordList<AccountDetails>> records_;  // null when built without its parts
  bool isDisposed_ = false;
};

class SsoTokenStorePreferences final : public SsoTokenStoreBase {
 public:
  using SsoTokenStoreBase::Dispose;
  static constexpr std::string_view kDefaultPreferencesKey = "varlo_sso_tokens_v2";
  static constexpr std::string_view kSealKeyName = "varlo_sso_tokens";

  SsoTokenStorePreferences(std::shared_ptr<core::PreferencesBase> preferences, std::string_view appId,
                           std::string_view preferencesKey = kDefaultPreferencesKey,
                           std::shared_ptr<platform::SecureKeys> keys = platform::SecureKeys::Instance());
  ~SsoTokenStorePreferences() override { Dispose(true); }

  std::vector<SsoTokenInfo> Get() override;
  void Save(const std::optional<SsoTokenInfo>& ssoTokenInfoToSave) override;
  void Delete(const kit::Vid& vid) override;
  void DeleteAll() override;

 protected:
  void Dispose(bool disposing) override;

 private:
  std::unique_ptr<SealedRecordList<SsoTokenInfo>> records_;
  bool isDisposed_ = false;
};

class SsoTokenStoreNoOp final : public SsoTokenStoreBase {
 public:
  using SsoTokenStoreBase::Dispose;
  std::vector<SsoTokenInfo> Get() override { return {}; }
  void Save(const std::optional<SsoTokenInfo>&) override {}
  void Delete(const kit::Vid&) override {}
  void DeleteAll() override {}

 protected:
  void Dispose(bool) override {}
};

class SsoTokenStoreFactory final : public SsoTokenStoreFactoryBase {
 public:
  // The name under which a build registers its cross-application store (core::TypeRegistry,
  // a factory of SsoTokenStoreBase without arguments).
  static constexpr std::string_view kNativeStoreTypeName = "Varlo.Authentication.Impl.SsoTokenStoreAndroid";

  std::shared_ptr<SsoTokenStoreBase> CreateTokenStore(std::shared_ptr<core::PreferencesBase> preferences,
                                                      std::string_view appId, bool disableSso) override;
};

class SingularSsoTokenStoreWrappingMultiple final : public SingularSsoTokenStoreBase {
 public:
  using SingularSsoTokenStoreBase::Dispose;
  explicit SingularSsoTokenStoreWrappingMultiple(std::shared_ptr<SsoTokenStoreBase> implementation);
  ~SingularSsoTokenStoreWrappingMultiple() override { Dispose(true); }

  // The token issued earliest (the first entry on equal times).
  std::optional<SsoTokenInfo> Get() override;
  // Leaves the wrapped store holding exactly this token.
  void Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) override;
  void Delete() override;

 protected:
  void Dispose(bool disposing) override;

 private:
  std::shared_ptr<SsoTokenStoreBase> implementation_;
  bool isDisposed_ = false;
};

}  // namespace kavrik::login
