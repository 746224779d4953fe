// The error codes and small result records of the account kit. Numbers are fixed: they are
// tracked and shown to support. Each enumeration that is printed by name has its name table.
//
// Values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result/either.h"
#include "core/result/result.h"
#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"
#include "kit/identity/identity_records.h"

namespace kavrik::login {

enum class LoginError : std::int32_t {
  Unknown = 0,
  Preconditions = 1,
  ChannelNotConfigured = 2,
  ChannelFailedLogin = 3,
  SecuringCanceledLogin = 4,
  Impersonating = 5,
  InvalidEmailAddress = 6,
  NoLoginAvailable = 7,
  EmailUpdateRequestExpired = 8,
  SecurityChallenge = 9,
  AuthMethodAlreadyAttached = 10,
  NoConnection = 11,
  InvalidExtToken = 12,
  InvalidAuthToken = 13,
  ChannelNotSupported = 14,
  AccountNotFound = 15,
  RequestAuthCodeError = 16,
  InvalidVerificationMethod = 17,
  CaptchaVerificationFailed = 18,
  RequestDenied = 19,
  InvalidInstallCredentials = 20,
  UndeliverableEmailAddress = 21,
  RecoveringUndeliverableEmailAddress = 22,
  DataMalformed = 23,
  SecondaryDeviceLoginInitializationFailed = 24,
  UnresolvableAttachConflict = 25,
  CredentialsFailure = 26,
  ConfirmationInvalid = 27,
  MigrationCredentialsExist = 28,
  AccountInactive = 29,
  AccountBanned = 30,
  InvalidSession = 31,
  Expired = 32,
  ServerInternal = 33,
  ServiceError = 34,
};

inline constexpr auto kLoginErrorNames = core::MakeEnumTable<LoginError>({
    {LoginError::Unknown, "Unknown"},
    {LoginError::Preconditions, "Preconditions"},
    {LoginError::ChannelNotConfigured, "ChannelNotConfigured"},
    {LoginError::ChannelFailedLogin, "ChannelFailedLogin"},
    {LoginError::SecuringCanceledLogin, "SecuringCanceledLogin"},
    {LoginError::Impersonating, "Impersonating"},
    {LoginError::InvalidEmailAddress, "InvalidEmailAddress"},
    {LoginError::NoLoginAvailable, "NoLoginAvailable"},
    {LoginError::EmailUpdateRequestExpired, "EmailUpdateRequestExpired"},
    {LoginError::SecurityChallenge, "SecurityChallenge"},
    {LoginError::AuthMethodAlreadyAttached, "AuthMethodAlreadyAttached"},
    {LoginError::NoConnection, "NoConnection"},
    {LoginError::InvalidExtToken, "InvalidExtToken"},
    {LoginError::InvalidAuthToken, "InvalidAuthToken"},
    {LoginError::ChannelNotSupported, "ChannelNotSupported"},
    {LoginError::AccountNotFound, "AccountNotFound"},
    {LoginError::RequestAuthCodeError, "RequestAuthCodeError"},
    {LoginError::InvalidVerificationMethod, "InvalidVerificationMethod"},
    {LoginError::CaptchaVerificationFailed, "CaptchaVerificationFailed"},
    {LoginError::RequestDenied, "RequestDenied"},
    {LoginError::InvalidInstallCredentials, "InvalidInstallCredentials"},
    {LoginError::UndeliverableEmailAddress, "UndeliverableEmailAddress"},
    {LoginError::RecoveringUndeliverableEmailAddress, "RecoveringUndeliverableEmailAddress"},
    {LoginError::DataMalformed, "DataMalformed"},
    {LoginError::SecondaryDeviceLoginInitializationFailed, "SecondaryDeviceLoginInitializationFailed"},
    {LoginError::UnresolvableAttachConflict, "UnresolvableAttachConflict"},
    {LoginError::CredentialsFailure, "CredentialsFailure"},
    {LoginError::ConfirmationInvalid, "ConfirmationInvalid"},
    {LoginError::MigrationCredentialsExist, "MigrationCredentialsExist"},
    {LoginError::AccountInactive, "AccountInactive"},
    {LoginError::AccountBanned, "AccountBanned"},
    {LoginError::InvalidSession, "InvalidSession"},
    {LoginError::Expired, "Expired"},
    {LoginError::ServerInternal, "ServerInternal"},
    {LoginError::ServiceError, "ServiceError"},
});
constexpr const auto& EnumNamesOf(LoginError) { return kLoginErrorNames; }
inline std::string_view ToString(LoginError value) { return kLoginErrorNames.Name(value); }

enum class AuthSecretError : std::int32_t {
  Unknown = 0,
  Invalid = 1,
  NotFound = 2,
  Inactive = 3,
  ServerInternal = 4,
  Expired = 5,
  Cancel = 6,
  Preconditions = 7,
  RequestDenied = 8,
  InvalidEmailAddress = 9,
  UndeliverableEmailAddress = 10,
  AttachConflict = 11,
  NoConnection = 12,
  AccountBanned = 13,
  InvalidAuthToken = 14,
  DataMalformed = 15,
  InvalidVerificationMethod = 16,
  ServiceError = 17,
};

enum class ImpersonateError : std::int32_t { Unknown = 0, InvalidEmailAddress = 1, Preconditions = 2 };
enum class LogoutError : std::int32_t { Unknown = 0, Preconditions = 1, NotLoggedIn = 2 };

enum class VerifyError : std::int32_t {
  Unknown = 0,
  Preconditions = 1,
  AlreadyVerified = 2,
  NotVerifiable = 3,
  ServiceError = 4,
  UndeliverableEmailAddress = 5,
  Cancelled = 6,
};

struct VerifyErrorInfo {
  VerifyError Error = VerifyError::Unknown;
  std::optional<std::string> ErrMesg;
  friend bool operator==(const VerifyErrorInfo&, const VerifyErrorInfo&) = default;
};

enum class FrictionlessRecoveryChoice : std::int32_t { RecoverOrCreateAttached = 0, Cancel = 1 };

inline constexpr auto kFrictionlessRecoveryChoiceNames = core::MakeEnumTable<FrictionlessRecoveryChoice>(
    {{FrictionlessRecoveryChoice::RecoverOrCreateAttached, "RecoverOrCreateAttached"},
     {FrictionlessRecoveryChoice::Cancel, "Cancel"}});
constexpr const auto& EnumNamesOf(FrictionlessRecoveryChoice) { return kFrictionlessRecoveryChoiceNames; }

// The method found for frictionless recovery, given to the settings' recovery handler.
struct FrictionlessRecovery {
  kit::identity::AuthenticationMethod AuthenticationMethod{};
};

enum class SecurityMethodChoice : std::int32_t {
  Facebook = 0,
  EmailAuth = 1,
  EmailPassword = 2,
  Captcha = 3
};

inline constexpr auto kSecurityMethodChoiceNames =
    core::MakeEnumTable<SecurityMethodChoice>({{SecurityMethodChoice::Facebook, "Facebook"},
                                               {SecurityMethodChoice::EmailAuth, "EmailAuth"},
                                               {SecurityMethodChoice::EmailPassword, "EmailPassword"},
                                               {SecurityMethodChoice::Captcha, "Captcha"}});
constexpr const auto& EnumNamesOf(SecurityMethodChoice) { return kSecurityMethodChoiceNames; }

enum class CaptchaChallengeFlowError : std::int32_t {
  Internal = -1,
  Network = -2,
  Cancel = -3,
  NotSupported = -4,
  Preconditions = -5,
};

inline constexpr auto kCaptchaChallengeFlowErrorNames = core::MakeEnumTable<CaptchaChallengeFlowError>(
    {{CaptchaChallengeFlowError::Internal, "Internal"},
     {CaptchaChallengeFlowError::Network, "Network"},
     {CaptchaChallengeFlowError::Cancel, "Cancel"},
     {CaptchaChallengeFlowError::NotSupported, "NotSupported"},
     {CaptchaChallengeFlowError::Preconditions, "Preconditions"}});
constexpr const auto& EnumNamesOf(CaptchaChallengeFlowError) { return kCaptchaChallengeFlowErrorNames; }

// Credentials that belong to another account, and that account's player.
class AttachConflict {
 public:
  // No credentials: only the unused side of an Either holds one.
  AttachConflict() = default;
  // Nothing without credentials.
  static std::optional<AttachConflict> Create(
      const std::optional<kit::identity::LoginCredentials>& credentials, std::optional<kit::Pid> playerId);

  const kit::identity::LoginCredentials& LoginCredentials() const { return loginCredentials_; }
  const std::optional<kit::Pid>& PlayerId() const { return playerId_; }
  friend bool operator==(const AttachConflict&, const AttachConflict&) = default;
  // "AttachConflict: {0}, PlayerId: {1}", the credentials as method and identifier.
  std::string ToString() const;

 private:
  AttachConflict(kit::identity::LoginCredentials credentials, std::optional<kit::Pid> playerId)
      : loginCredentials_(std::move(credentials)), playerId_(playerId) {}

  kit::identity::LoginCredentials loginCredentials_;
  std::optional<kit::Pid> playerId_;
};

// The member names of the kit's sign-in methods, for messages and logs; "Unknown" off the list.
std::string MethodName(kit::identity::AuthenticationMethod method);

// Credentials as a log line may show them: the method and the identifier, never the secret.
std::string CredentialsLogText(const std::optional<kit::identity::LoginCredentials>& credentials);

struct LoginErrorInfo {
  login::LoginError LoginError = login::LoginError::Unknown;
  std::optional<kit::identity::LoginCredentials> LoginCredentials;

  // "LoginError: {0}, LoginCredentials: {1}", the credentials as method and identifier.
  std::string ToString() const;
  friend bool operator==(const LoginErrorInfo&, const LoginErrorInfo&) = default;
};

struct ConfirmCreateResult {
  bool Confirmed = false;
  std::optional<bool> OptIn;
  friend bool operator==(const ConfirmCreateResult&, const ConfirmCreateResult&) = default;
};

struct EmailVerificationResult {
  kit::identity::LoginCredentials loginCredentials;
  bool creatingAccount = false;
  std::optional<bool> optInDecision;
};

// An attach fails either on credentials owned by another account or with a login error.
using AttachError = core::Either<AttachConflict, LoginErrorInfo>;

}  // namespace kavrik::login
