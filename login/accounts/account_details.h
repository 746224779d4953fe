// AccountDetails: one account that signed in on this device (install credentials, game account,
// identity token, user account, SSO token, free metadata), and SsoTokenInfo: a user account's
// single-sign-on token with its user.
//
// Both are values. ToJson writes each present field under its key ("install_credentials",
// "game_account", "vis_token", "user_account", "sso_token", "metadata" / "user_account",
// "sso_token"), in that order; Parse reads the keys in any order, logs unknown keys at Info and
// skips them, and answers nothing when the reader is not at an object (the value is consumed).
// Malformed JSON throws core::ParseException (a bad escape core::ArgumentException), as the
// identity records do. ToString is the JSON with every secret masked: it is for log lines only.
//
// Any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_fragment.h"
#include "core/json/json_reader.h"
#include "core/json/json_value.h"
#include "kit/identity/identity_records.h"

namespace kavrik::login {

using Metadata = core::JsonObject;

class AccountDetails {
 public:
  AccountDetails() = default;
  AccountDetails(std::optional<kit::identity::InstallCredentials> installCredentials,
                 std::optional<kit::identity::GameAccount> gameAccount,
                 std::optional<kit::identity::VisToken> visToken,
                 std::optional<kit::identity::UserAccount> userAccount,
                 std::optional<kit::identity::SsoToken> ssoToken, std::optional<Metadata> metadata);

  const std::optional<kit::identity::InstallCredentials>& InstallCredentials() const {
    return installCredentials_;
  }
  const std::optional<kit::identity::GameAccount>& GameAccount() const { return gameAccount_; }
  const std::optional<kit::identity::VisToken>& VisToken() const { return visToken_; }
  const std::optional<kit::identity::UserAccount>& UserAccount() const { return userAccount_; }
  const std::optional<kit::identity::SsoToken>& SsoToken() const { return ssoToken_; }
  const std::optional<login::Metadata>& Metadata() const { return metadata_; }

  // No logins on the game account and no user account. A missing game account fails a
  // precondition and counts as not anonymous.
  bool IsAnonymous() const;

  // Install credentials from `created`, else from `existing`, else identifier 0 and an empty
  // secret; metadata from `existing`, else empty.
  static std::optional<AccountDetails> From(const std::optional<kit::identity::AccountCreated>& created,
                                            const std::optional<AccountDetails>& existing);
  // Install credentials and metadata from `existing`, which must be present (a failed
  // precondition gives no account); the rest from `updated`.
  static std::optional<AccountDetails> From(const std::optional<kit::identity::AccountUpdated>& updated,
                                            const std::optional<AccountDetails>& existing);
  static std::optional<AccountDetails> From(
      const std::optional<kit::identity::AccountImpersonated>& impersonated);

  // An absent token changes nothing.
  void UpdateToken(const std::optional<kit::identity::VisToken>& token);
  // An absent map changes nothing.
  void SetMetadata(const std::optional<login::Metadata>& metadata);

  // Five records by their own equality, metadata as sets of entries.
  friend bool operator==(const AccountDetails& a, const AccountDetails& b);
  std::size_t Hash() const;

  core::JsonFragment ToJson() const;
  std::string ToString() const;
  static std::optional<AccountDetails> Parse(core::JsonReader& reader);
  // Nothing for an empty text.
  static std::optional<AccountDetails> Parse(std::string_view text);

 private:
  std::optional<kit::identity::InstallCredentials> installCredentials_;
  std::optional<kit::identity::GameAccount> gameAccount_;
  std::optional<kit::identity::VisToken> visToken_;
  std::optional<kit::identity::UserAccount> userAccount_;
  std::optional<kit::identity::SsoToken> ssoToken_;
  std::optional<login::Metadata> metadata_;
};

class SsoTokenInfo {
 public:
  SsoTokenInfo() = default;
  // Keeps both only when both are present.
  SsoTokenInfo(const std::optional<kit::identity::UserAccount>& userAccount,
               const std::optional<kit::identity::SsoToken>& ssoToken);

  const std::optional<kit::identity::UserAccount>& UserAccount() const { return userAccount_; }
  const std::optional<kit::identity::SsoToken>& SsoToken() const { return ssoToken_; }

  friend bool operator==(const SsoTokenInfo&, const SsoTokenInfo&) = default;

  core::JsonFragment ToJson() const;
  std::string ToString() const;
  static std::optional<SsoTokenInfo> Parse(core::JsonReader& reader);
  // Nothing for an empty text.
  static std::optional<SsoTokenInfo> Parse(std::string_view text);

 private:
  std::optional<kit::identity::UserAccount> userAccount_;
  std::optional<kit::identity::SsoToken> ssoToken_;
};

// Metadata entries compared as sets (member order does not matter), values by their JSON text.
bool SameEntries(const Metadata& a, const Metadata& b);

}  // namespace kavrik::login
