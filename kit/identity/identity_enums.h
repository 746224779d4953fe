// The enumerations of the identity service (VIS) client and IdentityServiceUtils, which turns
// them into the strings the service carries and back.
//
// Writing uses one table per enumeration, indexed by value; an unknown value logs an Error and
// writes the documented fallback. Reading login types goes through LoginTypes, which knows
// Google Play Games only as "GG" (written "GPG") and has no "ANON": such strings do not read
// back. IdentityServiceErrors maps the service's error category strings to
// IdentityServiceErrorCategory; its order is also the order of the reverse lookup. The tables
// are built once on first use and only read afterwards; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/startup/provider_environment.h"
#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"

namespace kavrik::kit::identity {

enum class AuthenticationMethod : std::int32_t {
  VarloSso = 0,
  VarloEmailUnverified = 1,
  VarloEmailAuthCode = 2,
  VarloEmailPassword = 3,
  VarloPhone = 4,
  Facebook = 5,
  AppleGameCenter = 6,
  GooglePlayGames = 7,
  LegacyAnon = 8,
  SignInWithApple = 9,
  Line = 10,
  WebSession = 11,
  LinkingSession = 12,
  Steam = 13,
  EmailToken = 14,
  SNUID = 15,
};

enum class SecurityLoginType : std::int32_t {
  VarloEmailAuth = 0,
  VarloEmailPassword = 1,
  Facebook = 2,
  Captcha = 3,
  VarloEmailToken = 4,
};

enum class AuthContext : std::int32_t {
  Create = 0,
  Recover = 1,
  SecurityChallenge = 2,
  ChangeEmail = 3,
  Verify = 4,
  CreateOrRecover = 5,
};

enum class VerificationMethod : std::int32_t { Code = 0, Link = 1 };

enum class AdvertisementIdentitifer : std::int32_t {
  Idfa = 0,
  Idfv = 1,
  AndroidId = 2,
  GoogleAdvertisingId = 3
};

// Travels as the member's name.
enum class PasswordType : std::int32_t {
  PNT_AUTOGEN = 0,
  PNT_DEVICE = 1,
  PNT_CUSTOM = 2,
  TAVO_TEMP = 3,
  TAVO_USER = 4
};

inline constexpr auto kPasswordTypeNames =
    core::MakeEnumTable<PasswordType>({{PasswordType::PNT_AUTOGEN, "PNT_AUTOGEN"},
                                       {PasswordType::PNT_DEVICE, "PNT_DEVICE"},
                                       {PasswordType::PNT_CUSTOM, "PNT_CUSTOM"},
                                       {PasswordType::TAVO_TEMP, "TAVO_TEMP"},
                                       {PasswordType::TAVO_USER, "TAVO_USER"}});
constexpr const auto& EnumNamesOf(PasswordType) { return kPasswordTypeNames; }

// The identity service's environment: the one the package provider picks per server environment.
using ServiceEnvironment = app::IdentityServiceEnvironment;

enum class IdentityServiceErrorCategory : std::int32_t {
  Unknown = 0,
  PreconditionFailure = 1,
  InvalidAppId = 2,
  AuthMalformed = 3,
  ExternalLoginNotAttached = 4,
  InvalidExtToken = 5,
  Secure = 6,
  NotFound = 7,
  Inactive = 8,
  ExtLoginAttachedToDifferentAccount = 9,
  AuthMethodAlreadyAttached = 10,
  ServerInternal = 11,
  MalformedRequest = 12,
  RequestParseException = 13,
  SecurityChallenge = 14,
  LoginAttachedToDifferentUserAccount = 15,
  NoConnection = 16,
  MigrationFailed = 17,
  InvalidEmailAddress = 18,
  InvalidAuthCode = 19,
  AccountAlreadyExists = 20,
  EmailUpdateRequestExpired = 21,
  InvalidCaptcha = 22,
  RequestDenied = 23,
  InvalidInstallCredentials = 24,
  ExternalServiceFailure = 25,
  AlreadyVerified = 26,
  ExpiredExtToken = 27,
  AccessDenied = 28,
  AnonymousAccount = 29,
  FbMappingNotFound = 30,
  ExtLoginNotConnected = 31,
  AccountNotAttached = 32,
  InvalidExtLoginVid = 33,
  InvalidAdvertisingMetadata = 34,
  InvalidSsoToken = 35,
  InvalidVisToken = 36,
  InvalidAuthToken = 36,
  InvalidAuthType = 37,
  MissingPassword = 38,
  RecoverVerifiedAccountWithPasswordFailed = 39,
  InvalidPassword = 40,
  EmailNotFound = 41,
  NoProviderLoginAttached = 42,
  NoPasswordAttached = 43,
  UndeliverableEmailAddress = 44,
  AccountVerificationFailed = 45,
  MigratingAccountExists = 46,
  MigrationVidMismatch = 47,
  RollbackFailed = 48,
  AttachDiffTarnFailed = 49,
  PasswordTypeNotSupported = 50,
  SessionExpired = 51,
  Incomplete = 52,
  Canceled = 53,
  Complete = 53,
  InvalidSession = 54,
  PasswordUnchanged = 55,
  PasswordMalformed = 56,
  PlatformAuthConflict = 57,
  EmailAuthTokenExpired = 58,
  AuthCodeExpired = 59,
  AuthCodeNotFound = 60,
  AuthCodeMaxAttempts = 61,
  AccountBanned = 62,
  AccountBanNotFound = 63,
  ConfirmationRequest = 64,
  ConfirmationInvalid = 65,
  SiwaAlreadyMigrated = 66,
  MigrationCredentialsExist = 67,
  ServiceError = 68,
};

inline constexpr auto kIdentityServiceErrorCategoryNames = core::MakeEnumTable<IdentityServiceErrorCategory>(
    {{IdentityServiceErrorCategory::Unknown, "Unknown"},
     {IdentityServiceErrorCategory::PreconditionFailure, "PreconditionFailure"},
     {IdentityServiceErrorCategory::InvalidAppId, "InvalidAppId"},
     {IdentityServiceErrorCategory::AuthMalformed, "AuthMalformed"},
     {IdentityServiceErrorCategory::ExternalLoginNotAttached, "ExternalLoginNotAttached"},
     {IdentityServiceErrorCategory::InvalidExtToken, "InvalidExtToken"},
     {IdentityServiceErrorCategory::Secure, "Secure"},
     {IdentityServiceErrorCategory::NotFound, "NotFound"},
     {IdentityServiceErrorCategory::Inactive, "Inactive"},
     {IdentityServiceErrorCategory::ExtLoginAttachedToDifferentAccount, "ExtLoginAttachedToDifferentAccount"},
     {IdentityServiceErrorCategory::AuthMethodAlreadyAttached, "AuthMethodAlreadyAttached"},
     {IdentityServiceErrorCategory::ServerInternal, "ServerInternal"},
     {IdentityServiceErrorCategory::MalformedRequest, "MalformedRequest"},
     {IdentityServiceErrorCategory::RequestParseException, "RequestParseException"},
     {IdentityServiceErrorCategory::SecurityChallenge, "SecurityChallenge"},
     {IdentityServiceErrorCategory::LoginAttachedToDifferentUserAccount,
      "LoginAttachedToDifferentUserAccount"},
     {IdentityServiceErrorCategory::NoConnection, "NoConnection"},
     {IdentityServiceErrorCategory::MigrationFailed, "MigrationFailed"},
     {IdentityServiceErrorCategory::InvalidEmailAddress, "InvalidEmailAddress"},
     {IdentityServiceErrorCategory::InvalidAuthCode, "InvalidAuthCode"},
     {IdentityServiceErrorCategory::AccountAlreadyExists, "AccountAlreadyExists"},
     {IdentityServiceErrorCategory::EmailUpdateRequestExpired, "EmailUpdateRequestExpired"},
     {IdentityServiceErrorCategory::InvalidCaptcha, "InvalidCaptcha"},
     {IdentityServiceErrorCategory::RequestDenied, "RequestDenied"},
     {IdentityServiceErrorCategory::InvalidInstallCredentials, "InvalidInstallCredentials"},
     {IdentityServiceErrorCategory::ExternalServiceFailure, "ExternalServiceFailure"},
     {IdentityServiceErrorCategory::AlreadyVerified, "AlreadyVerified"},
     {IdentityServiceErrorCategory::ExpiredExtToken, "ExpiredExtToken"},
     {IdentityServiceErrorCategory::AccessDenied, "AccessDenied"},
     {IdentityServiceErrorCategory::AnonymousAccount, "AnonymousAccount"},
     {IdentityServiceErrorCategory::FbMappingNotFound, "FbMappingNotFound"},
     {IdentityServiceErrorCategory::ExtLoginNotConnected, "ExtLoginNotConnected"},
     {IdentityServiceErrorCategory::AccountNotAttached, "AccountNotAttached"},
     {IdentityServiceErrorCategory::InvalidExtLoginVid, "InvalidExtLoginVid"},
     {IdentityServiceErrorCategory::InvalidAdvertisingMetadata, "InvalidAdvertisingMetadata"},
     {IdentityServiceErrorCategory::InvalidSsoToken, "InvalidSsoToken"},
     {IdentityServiceErrorCategory::InvalidVisToken, "InvalidVisToken"},
     {IdentityServiceErrorCategory::InvalidAuthType, "InvalidAuthType"},
     {IdentityServiceErrorCategory::MissingPassword, "MissingPassword"},
     {IdentityServiceErrorCategory::RecoverVerifiedAccountWithPasswordFailed,
      "RecoverVerifiedAccountWithPasswordFailed"},
     {IdentityServiceErrorCategory::InvalidPassword, "InvalidPassword"},
     {IdentityServiceErrorCategory::EmailNotFound, "EmailNotFound"},
     {IdentityServiceErrorCategory::NoProviderLoginAttached, "NoProviderLoginAttached"},
     {IdentityServiceErrorCategory::NoPasswordAttached, "NoPasswordAttached"},
     {IdentityServiceErrorCategory::UndeliverableEmailAddress, "UndeliverableEmailAddress"},
     {IdentityServiceErrorCategory::AccountVerificationFailed, "AccountVerificationFailed"},
     {IdentityServiceErrorCategory::MigratingAccountExists, "MigratingAccountExists"},
     {IdentityServiceErrorCategory::MigrationVidMismatch, "MigrationVidMismatch"},
     {IdentityServiceErrorCategory::RollbackFailed, "RollbackFailed"},
     {IdentityServiceErrorCategory::AttachDiffTarnFailed, "AttachDiffTarnFailed"},
     {IdentityServiceErrorCategory::PasswordTypeNotSupported, "PasswordTypeNotSupported"},
     {IdentityServiceErrorCategory::SessionExpired, "SessionExpired"},
     {IdentityServiceErrorCategory::Incomplete, "Incomplete"},
     {IdentityServiceErrorCategory::Canceled, "Canceled"},
     {IdentityServiceErrorCategory::InvalidSession, "InvalidSession"},
     {IdentityServiceErrorCategory::PasswordUnchanged, "PasswordUnchanged"},
     {IdentityServiceErrorCategory::PasswordMalformed, "PasswordMalformed"},
     {IdentityServiceErrorCategory::PlatformAuthConflict, "PlatformAuthConflict"},
     {IdentityServiceErrorCategory::EmailAuthTokenExpired, "EmailAuthTokenExpired"},
     {IdentityServiceErrorCategory::AuthCodeExpired, "AuthCodeExpired"},
     {IdentityServiceErrorCategory::AuthCodeNotFound, "AuthCodeNotFound"},
     {IdentityServiceErrorCategory::AuthCodeMaxAttempts, "AuthCodeMaxAttempts"},
     {IdentityServiceErrorCategory::AccountBanned, "AccountBanned"},
     {IdentityServiceErrorCategory::AccountBanNotFound, "AccountBanNotFound"},
     {IdentityServiceErrorCategory::ConfirmationRequest, "ConfirmationRequest"},
     {IdentityServiceErrorCategory::ConfirmationInvalid, "ConfirmationInvalid"},
     {IdentityServiceErrorCategory::SiwaAlreadyMigrated, "SiwaAlreadyMigrated"},
     {IdentityServiceErrorCategory::MigrationCredentialsExist, "MigrationCredentialsExist"},
     {IdentityServiceErrorCategory::ServiceError, "ServiceError"}});
constexpr const auto& EnumNamesOf(IdentityServiceErrorCategory) { return kIdentityServiceErrorCategoryNames; }
inline std::string_view ToString(IdentityServiceErrorCategory value) {
  return kIdentityServiceErrorCategoryNames.Name(value);
}

class IdentityServiceUtils {
 public:
  template <typename E>
  using Table = std::vector<std::pair<std::string_view, E>>;

  static constexpr VerificationMethod DefaultVerificationMethod = VerificationMethod::Code;

  // Service string to login type (the reading direction).
  static const Table<AuthenticationMethod>& LoginTypes();
  static const Table<SecurityLoginType>& SecurityChallengeLoginTypes();
  // Service error category string to category, in lookup order.
  static const Table<IdentityServiceErrorCategory>& IdentityServiceErrors();

  static std::string ToServiceString(AuthenticationMethod value);
  static std::string ToServiceString(SecurityLoginType value);
  static std::string ToServiceString(AdvertisementIdentitifer value);
  static std::string AuthContextToString(AuthContext value);
  static std::string VerificationMethodToString(VerificationMethod value);
  static VerificationMethod StringToVerificationMethod(std::string_view text);
  static std::optional<AuthenticationMethod> ToLoginType(std::string_view text);
  static std::optional<SecurityLoginType> ToSecurityLoginType(std::string_view text);
  static Snid ToSnid(AuthenticationMethod value);

  // The category of a service string: nullopt when the table has no entry for it.
  static std::optional<IdentityServiceErrorCategory> ToErrorCategory(std::string_view text);
  // The first service string of the category in table order, "unknown" when none.
  static std::string ToServiceString(IdentityServiceErrorCategory category);
};

}  // namespace kavrik::kit::identity
