// The records that the identity service (VIS) client sends and returns.
//
// Each record is a plain value: brace-initialised with its fields in declaration order, compared
// by value (dates within one second, sets as sets), hashed by combining its fields (running hash
// * 397 ^ field hash, an absent field 0, sets and maps in key order; dates add nothing, since
// dates that compare equal may differ). ToJson writes the record (optional members only when
// present), ToString gives that text with credentials (passwords, secrets, tokens) masked, and
// Parse reads it back: nothing when the reader is not at an object (such a value is skipped);
// unknown keys, unknown enumeration strings and unparsable numbers are logged and skipped;
// malformed JSON throws core::ParseException (a bad string escape core::ArgumentException).
// Parse(text) answers nothing for an empty text.
//
// Identifiers travel as decimal text unless noted; times as Unix seconds. Any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/json/json_fragment.h"
#include "core/json/json_reader.h"
#include "core/text/date_time.h"
#include "kit/common/identifiers.h"
#include "kit/identity/identity_enums.h"

namespace kavrik::kit::identity {

using OptionalText = std::optional<std::string>;
using AuthenticationContextSet = std::set<AuthenticationMethod>;

// Two dates are the same when at most one second apart.
bool AreDatesEqual(core::DateTime a, core::DateTime b);

#define KAVRIK_IDENTITY_RECORD_API(Record)                      \
  core::JsonFragment ToJson() const;                            \
  std::string ToString() const;                                 \
  static std::optional<Record> Parse(core::JsonReader& reader); \
  static std::optional<Record> Parse(std::string_view text)

#define KAVRIK_IDENTITY_VALUE_API(Record) \
  KAVRIK_IDENTITY_RECORD_API(Record);     \
  std::size_t Hash() const;               \
  friend bool operator==(const Record&, const Record&) = default

struct LoginCredentials {
  AuthenticationMethod Type{};
  OptionalText Identifier;
  OptionalText Secret;
  KAVRIK_IDENTITY_VALUE_API(LoginCredentials);
  // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads a defaulted comparison
  friend auto operator<=>(const LoginCredentials&, const LoginCredentials&) = default;
};

// Has no value equality.
struct SecurityLoginCredentials {
  SecurityLoginType Type{};
  OptionalText Identifier;
  OptionalText Secret;
  KAVRIK_IDENTITY_RECORD_API(SecurityLoginCredentials);
};

struct InstallCredentials {
  std::int64_t Identifier = 0;
  OptionalText Secret;
  KAVRIK_IDENTITY_VALUE_API(InstallCredentials);
};

struct VisToken {
  OptionalText Token;
  core::DateTime IssuedAt{};
  core::DateTime ExpiresAt{};
  AuthenticationContextSet AuthenticationContexts;
  KAVRIK_IDENTITY_RECORD_API(VisToken);
  std::size_t Hash() const;
  friend bool operator==(const VisToken& a, const VisToken& b);
};

struct SsoToken {
  OptionalText Token;
  core::DateTime IssuedAt{};
  AuthenticationContextSet AuthenticationContexts;
  KAVRIK_IDENTITY_RECORD_API(SsoToken);
  std::size_t Hash() const;
  friend bool operator==(const SsoToken& a, const SsoToken& b);
};

struct GameAccount {
  std::int32_t AppId = 0;
  Pid PlayerId;
  bool Active = false;
  std::map<Snid, Vid> Logins;
  KAVRIK_IDENTITY_VALUE_API(GameAccount);
};

struct EmailState {
  OptionalText Id;
  bool Verified = false;
  bool MarketingOptIn = false;
  KAVRIK_IDENTITY_VALUE_API(EmailState);
};

struct FacebookState {
  bool Verified = false;
  OptionalText Name;
  KAVRIK_IDENTITY_VALUE_API(FacebookState);
};

struct SiwaState {
  bool Verified = false;
  kit::Vid Id;
  OptionalText Name;
  OptionalText AccessToken;
  OptionalText RefreshToken;
  KAVRIK_IDENTITY_VALUE_API(SiwaState);
};

struct EmailPassword {
  bool Verified = false;
  bool Connected = false;
  std::optional<PasswordType> MatchedPassword;
  KAVRIK_IDENTITY_VALUE_API(EmailPassword);
};

struct UserAccount {
  kit::Vid Id;
  OptionalText Name;
  std::optional<EmailState> Email;
  std::optional<FacebookState> Facebook;
  std::optional<SiwaState> Siwa;
  std::optional<EmailPassword> Password;
  KAVRIK_IDENTITY_VALUE_API(UserAccount);
};

struct AccountCreated {
  std::optional<identity::InstallCredentials> InstallCredentials;
  std::optional<identity::GameAccount> GameAccount;
  std::optional<identity::VisToken> VisToken;
  std::optional<identity::UserAccount> UserAccount;
  std::optional<identity::SsoToken> SsoToken;
  // Read, never written.
  std::optional<identity::VerificationMethod> VerificationMethod;
  KAVRIK_IDENTITY_VALUE_API(AccountCreated);
};

struct AccountUpdated {
  std::optional<identity::GameAccount> GameAccount;
  std::optional<identity::VisToken> VisToken;
  std::optional<identity::UserAccount> UserAccount;
  std::optional<identity::SsoToken> SsoToken;
  std::optional<identity::VerificationMethod> VerificationMethod;
  KAVRIK_IDENTITY_VALUE_API(AccountUpdated);
};

struct AccountInfo {
  std::optional<identity::GameAccount> GameAccount;
  std::optional<identity::UserAccount> UserAccount;
  KAVRIK_IDENTITY_VALUE_API(AccountInfo);
};

struct AccountImpersonated {
  std::optional<identity::GameAccount> GameAccount;
  std::optional<VisToken> Token;
  KAVRIK_IDENTITY_VALUE_API(AccountImpersonated);
};

// An account of the legacy account system; "vid" travels as a JSON number.
struct Tarn5Account {
  OptionalText Token;
  OptionalText UserId;
  kit::Vid Id;
  OptionalText Password;
  KAVRIK_IDENTITY_VALUE_API(Tarn5Account);
};

struct WebAuthDetails {
  OptionalText Url;
  OptionalText SessionId;
  OptionalText AuthCode;
  KAVRIK_IDENTITY_VALUE_API(WebAuthDetails);
};

struct LinkingCodeDetails {
  OptionalText Code;
  OptionalText SessionId;
  KAVRIK_IDENTITY_VALUE_API(LinkingCodeDetails);
};

struct InitEmailAuthResult {
  bool RequireVerification = false;
  identity::VerificationMethod VerificationMethod = IdentityServiceUtils::DefaultVerificationMethod;
  KAVRIK_IDENTITY_VALUE_API(InitEmailAuthResult);
};

struct VerifyEmailAuthResult {
  OptionalText Token;
  KAVRIK_IDENTITY_VALUE_API(VerifyEmailAuthResult);
};

struct SecurityChallengeInfo {
  struct Option {
    OptionalText Id;
    OptionalText Label;
    KAVRIK_IDENTITY_VALUE_API(Option);
  };

  std::optional<Option> FaceboookId;
  std::optional<Option> EmailAuthId;
  std::optional<Option> EmailPasswordId;
  std::optional<Option> Captcha;
  KAVRIK_IDENTITY_VALUE_API(SecurityChallengeInfo);

  // Reads the {"security_challenge_options": {...}} wrapper of an error's detail.
  static std::optional<SecurityChallengeInfo> ParseUnwrapping(std::string_view text);
};

// Read from the "game_account_id" of an attach error's detail; no writer.
struct AttachConflictDetails {
  Pid RemotePlayerId;
  static std::optional<AttachConflictDetails> Parse(core::JsonReader& reader);
  static std::optional<AttachConflictDetails> Parse(std::string_view text);
  friend bool operator==(const AttachConflictDetails&, const AttachConflictDetails&) = default;
};

#undef KAVRIK_IDENTITY_VALUE_API
#undef KAVRIK_IDENTITY_RECORD_API

struct PackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Vdk.Services.Identity";
  static constexpr std::string_view PackageVersion = "5.5.2";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};

}  // namespace kavrik::kit::identity
