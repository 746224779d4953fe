#include "kit/identity/identity_enums.h"

#include <array>

#include "core/logging/log.h"

namespace kavrik::kit::identity {

namespace {

using Log = core::Log<IdentityServiceUtils>;
using Category = IdentityServiceErrorCategory;

constexpr std::array<std::string_view, 16> kLoginTypeStrings{"SSO",
                                                             "EMAIL_UNVERIFIED",
                                                             "EMAIL_AUTHCODE",
                                                             "EMAIL_PASSWORD",
                                                             "PHONE",
                                                             "FB",
                                                             "AGC",
                                                             "GPG",
                                                             "ANON",
                                                             "SIWA",
                                                             "LINE",
                                                             "WEB_SESSION",
                                                             "LINKING_SESSION",
                                                             "STEAM",
                                                             "EMAIL_TOKEN",
                                                             "SNUID"};
constexpr std::array<std::string_view, 5> kSecurityLoginStrings{"EMAIL_AUTHCODE", "EMAIL_PASSWORD", "FB",
                                                                "CAPTCHA", "EMAIL_TOKEN"};
constexpr std::array<std::string_view, 6> kAuthContextStrings{"CREATE",       "RECOVER", "SECURITY_CHALLENGE",
                                                              "CHANGE_EMAIL", "VERIFY",  "CREATE_OR_RECOVER"};
constexpr std::array<std::string_view, 2> kVerificationStrings{"code", "link"};
constexpr std::array<std::string_view, 4> kAdvertisementStrings{"idfa", "idfv", "android_id", "goog_adv_id"};

// The string at the value's index, or nullopt for a value outside the table.
template <typename E, std::size_t N>
std::optional<std::string_view> At(const std::array<std::string_view, N>& strings, E value) {
  const auto index = static_cast<std::int64_t>(value);
  if (index < 0 || index >= static_cast<std::int64_t>(N)) return std::nullopt;
  return strings[static_cast<std::size_t>(index)];
}

template <typename E>
std::optional<E> Lookup(const IdentityServiceUtils::Table<E>& table, std::string_view text) {
  for (const auto& [name, value] : table) {
    if (name == text) return value;
  }
  return std::nullopt;
}

}  // namespace

const IdentityServiceUtils::Table<AuthenticationMethod>& IdentityServiceUtils::LoginTypes() {
  using M = AuthenticationMethod;
  static const Table<M> table{{"SSO", M::VarloSso},
                              {"EMAIL_UNVERIFIED", M::VarloEmailUnverified},
                              {"EMAIL_AUTHCODE", M::VarloEmailAuthCode},
                              {"EMAIL_PASSWORD", M::VarloEmailPassword},
                              {"PHONE", M::VarloPhone},
                              {"FB", M::Facebook},
                              {"AGC", M::AppleGameCenter},
                              {"GG", M::GooglePlayGames},
                              {"SIWA", M::SignInWithApple},
                              {"LINE", M::Line},
                              {"WEB_SESSION", M::WebSession},
                              {"LINKING_SESSION", M::LinkingSession},
                              {"STEAM", M::Steam},
                              {"EMAIL_TOKEN", M::EmailToken},
                              {"SNUID", M::SNUID}};
  return table;
}

const IdentityServiceUtils::Table<SecurityLoginType>& IdentityServiceUtils::SecurityChallengeLoginTypes() {
  using S = SecurityLoginType;
  static const Table<S> table{{"EMAIL_AUTHCODE", S::VarloEmailAuth},
                              {"EMAIL_PASSWORD", S::VarloEmailPassword},
                              {"FB", S::Facebook},
                              {"CAPTCHA", S::Captcha},
                              {"EMAIL_TOKEN", S::VarloEmailToken}};
  return table;
}

const IdentityServiceUtils::Table<IdentityServiceErrorCategory>&
IdentityServiceUtils::IdentityServiceErrors() {
  static const Table<Category> table{
      {"vis.request.invalidAppId", Category::InvalidAppId},
      {"vis.auth.malformed", Category::AuthMalformed},
      {"vis.emailAuth.malformed", Category::AuthMalformed},
      {"vis.auth.extLoginNotAttached", Category::ExternalLoginNotAttached},
      {"vis.auth.invalidExtToken", Category::InvalidExtToken},
      {"vis.auth.accountSecure", Category::Secure},
      {"vis.gdpr.account.accountNotFound", Category::NotFound},
      {"vis.account.accountNotFound", Category::NotFound},
      {"vis.vua.accountNotFound", Category::NotFound},
      {"vis.preauth.accountNotFound", Category::NotFound},
      {"vis.auth.accountInactive", Category::Inactive},
      {"vis.account.extLoginAttachedToDifferentAccount", Category::ExtLoginAttachedToDifferentAccount},
      {"vis.account.sameProviderExtLoginAlreadyAttached", Category::AuthMethodAlreadyAttached},
      {"vis.userAccount.emailAlreadyAttached", Category::AuthMethodAlreadyAttached},
      {"vis.userAccount.facebookAlreadyAttached", Category::AuthMethodAlreadyAttached},
      {"vis.userAccount.siwaAlreadyAttached", Category::AuthMethodAlreadyAttached},
      {"vis.server.internalError", Category::ServerInternal},
      {"vis.server.mysqlError", Category::ServerInternal},
      {"vis.request.malformed", Category::MalformedRequest},
      {"vis.appId.invalidOperation", Category::MalformedRequest},
      {"vis.auth.inputNotAccepted", Category::MalformedRequest},
      {"vis.auth.securityChallenge", Category::SecurityChallenge},
      {"vis.emailAuth.securityChallenge", Category::SecurityChallenge},
      {"vis.vua.loginAttachedToDifferentUserAccount", Category::LoginAttachedToDifferentUserAccount},
      {"vis.migration.failed", Category::MigrationFailed},
      {"vis.userAccount.invalidEmailAddress", Category::InvalidEmailAddress},
      {"vis.emailAuth.invalidEmailAddress", Category::InvalidEmailAddress},
      {"vis.auth.codeInvalid", Category::InvalidAuthCode},
      {"vis.emailAuth.authCodeInvalid", Category::InvalidAuthCode},
      {"vis.vua.exists", Category::AccountAlreadyExists},
      {"vis.account.exists", Category::AccountAlreadyExists},
      {"vis.userAccount.emailUpdateRequestExpired", Category::EmailUpdateRequestExpired},
      {"vis.auth.invalidCaptcha", Category::InvalidCaptcha},
      {"vis.emailAuth.invalidCaptcha", Category::InvalidCaptcha},
      {"vis.request.denied", Category::RequestDenied},
      {"vis.auth.invalidAccountCredentials", Category::InvalidInstallCredentials},
      {"vis.server.externalServiceFailure", Category::ExternalServiceFailure},
      {"vis.server.externalServiceTimeout", Category::ExternalServiceFailure},
      {"vis.userAccount.emailAlreadyVerified", Category::AlreadyVerified},
      {"vis.auth.expiredExtToken", Category::ExpiredExtToken},
      {"vis.auth.accessDenied", Category::AccessDenied},
      {"vis.auth.accountAnon", Category::AnonymousAccount},
      {"vis.account.fbMappingNotFound", Category::FbMappingNotFound},
      {"vis.account.extLoginNotConnected", Category::ExtLoginNotConnected},
      {"vis.vua.accountNotAttached", Category::AccountNotAttached},
      {"vis.extLoginVid.invalid", Category::InvalidExtLoginVid},
      {"vis.adv.metadata.invalid", Category::InvalidAdvertisingMetadata},
      {"vis.sso.invalid", Category::InvalidSsoToken},
      {"vis.token.invalid", Category::InvalidVisToken},
      {"vis.preauthtoken.invalid", Category::InvalidVisToken},
      {"vis.invalid.auth.type", Category::InvalidAuthType},
      {"vis.recover.invalid.pwdMissing", Category::MissingPassword},
      {"vis.recover.invalid.pwdVerified", Category::RecoverVerifiedAccountWithPasswordFailed},
      {"vis.auth.passwordInvalid", Category::InvalidPassword},
      {"vis.userAccount.emailNotFound", Category::EmailNotFound},
      {"vis.userAccount.noEmailAttached", Category::NoProviderLoginAttached},
      {"vis.userAccount.noFacebookAttached", Category::NoProviderLoginAttached},
      {"vis.userAccount.noSiwaAttached", Category::NoProviderLoginAttached},
      {"vis.userAccount.noOtherAuthAttached", Category::NoProviderLoginAttached},
      {"vis.userAccount.noPasswordAttached", Category::NoPasswordAttached},
      {"vis.userAccount.undeliverableEmailAddress", Category::UndeliverableEmailAddress},
      {"vis.emailAuth.undeliverableEmailAddress", Category::UndeliverableEmailAddress},
      {"vis.userAccount.verificationFailed", Category::AccountVerificationFailed},
      {"vis.migration.accountExists", Category::MigratingAccountExists},
      {"vis.migration.vidmismatch", Category::MigrationVidMismatch},
      {"vis.rollback.failed", Category::RollbackFailed},
      {"vis.attach.failed", Category::AttachDiffTarnFailed},
      {"vis.auth.passwordTypeNotSupported", Category::PasswordTypeNotSupported},
      {"vis.session.expired", Category::SessionExpired},
      {"vis.operation.incomplete", Category::Incomplete},
      {"vis.operation.cancel", Category::Canceled},
      {"vis.session.notValid", Category::InvalidSession},
      {"vis.auth.passwordUnchanged", Category::PasswordUnchanged},
      {"vis.auth.passwordMalformed", Category::PasswordMalformed},
      {"vis.account.platformAuthConflict", Category::PlatformAuthConflict},
      {"vis.emailAuth.tokenExpired", Category::EmailAuthTokenExpired},
      {"vis.auth.codeExpired", Category::AuthCodeExpired},
      {"vis.emailAuth.authCodeNotFound", Category::AuthCodeNotFound},
      {"vis.auth.authCodeNotFound", Category::AuthCodeNotFound},
      {"vis.auth.maxInvalidAttempts", Category::AuthCodeMaxAttempts},
      {"vis.account.banned", Category::AccountBanned},
      {"vis.account.banNotFound", Category::AccountBanNotFound},
      {"vis.account.confirmationRequest", Category::ConfirmationRequest},
      {"vis.account.confirmationInvalid", Category::ConfirmationInvalid},
      {"vis.userAccount.siwaAlreadyMigrated", Category::SiwaAlreadyMigrated},
      {"vis.migration.credentialsExist", Category::MigrationCredentialsExist},
      {"vis.pnt.vid.invalidSn", Category::ServiceError},
      {"vis.pnt.vid.notFound", Category::ServiceError},
      {"vis.pnt.vua.vidAlreadyExist", Category::ServiceError},
      {"vis.pnt.vua.nonPntAccountFound", Category::ServiceError},
      {"vis.auth.snIdMismatch", Category::ServiceError},
      {"vis.request.deviceLimitExceeded", Category::ServiceError},
      {"vis.request.deviceConflict", Category::ServiceError},
      {"vis.request.deviceMismatch", Category::ServiceError},
      {"vis.request.deviceOrigIdInvalid", Category::ServiceError},
      {"vis.request.invalidDeviceDeletion", Category::ServiceError},
      {"vis.auth.accountCreateLimitReached", Category::ServiceError},
  };
  return table;
}

std::string IdentityServiceUtils::ToServiceString(AuthenticationMethod value) {
  if (const auto text = At(kLoginTypeStrings, value)) return std::string(*text);
  Log::Error("Unknown AuthenticationMethod {0}, returning empty string", static_cast<std::int32_t>(value));
  return {};
}

std::string IdentityServiceUtils::ToServiceString(SecurityLoginType value) {
  if (const auto text = At(kSecurityLoginStrings, value)) return std::string(*text);
  Log::Error("Unknown SecurityLoginType {0}, returning empty string", static_cast<std::int32_t>(value));
  return {};
}

std::string IdentityServiceUtils::ToServiceString(AdvertisementIdentitifer value) {
  if (const auto text = At(kAdvertisementStrings, value)) return std::string(*text);
  Log::Error("Unknown AdvertisementIdentitifer {0}, returning empty string",
             static_cast<std::int32_t>(value));
  return {};
}

std::string IdentityServiceUtils::AuthContextToString(AuthContext value) {
  if (const auto text = At(kAuthContextStrings, value)) return std::string(*text);
  Log::Error("Unknown AuthenticationContext {0}, returning SECURITY_CHALLENGE",
             static_cast<std::int32_t>(value));
  return "SECURITY_CHALLENGE";
}

std::string IdentityServiceUtils::VerificationMethodToString(VerificationMethod value) {
  if (const auto text = At(kVerificationStrings, value)) return std::string(*text);
  Log::Error("Unknown VerificationMethod {0}, returning {1}", static_cast<std::int32_t>(value),
             kVerificationStrings[0]);
  return std::string(kVerificationStrings[0]);
}

VerificationMethod IdentityServiceUtils::StringToVerificationMethod(std::string_view text) {
  if (text == kVerificationStrings[0]) return VerificationMethod::Code;
  if (text == kVerificationStrings[1]) return VerificationMethod::Link;
  Log::Error("Unknown JSON string {0} for VerificationMethod, returning {1}", text, kVerificationStrings[0]);
  return DefaultVerificationMethod;
}

std::optional<AuthenticationMethod> IdentityServiceUtils::ToLoginType(std::string_view text) {
  return Lookup(LoginTypes(), text);
}

std::optional<SecurityLoginType> IdentityServiceUtils::ToSecurityLoginType(std::string_view text) {
  return Lookup(SecurityChallengeLoginTypes(), text);
}

Snid IdentityServiceUtils::ToSnid(AuthenticationMethod value) {
  using M = AuthenticationMethod;
  switch (value) {
    case M::VarloSso:
    case M::VarloEmailUnverified:
    case M::VarloEmailAuthCode:
    case M::VarloEmailPassword:
    case M::VarloPhone:
    case M::EmailToken: return Snid::VarloLogin;
    case M::Facebook: return Snid::Facebook;
    case M::AppleGameCenter: return Snid::AppleGameCenter;
    case M::GooglePlayGames: return Snid::GoogleGames;
    case M::Line: return Snid::Line;
    case M::Steam: return Snid::Steam;
    default: break;
  }
  Log::Error("Unknown AuthenticationMethod {0}, returning Snid.VarloLogin", static_cast<std::int32_t>(value));
  return Snid::VarloLogin;
}

std::optional<IdentityServiceErrorCategory> IdentityServiceUtils::ToErrorCategory(std::string_view text) {
  return Lookup(IdentityServiceErrors(), text);
}

std::string IdentityServiceUtils::ToServiceString(IdentityServiceErrorCategory category) {
  for (const auto& [name, value] : IdentityServiceErrors()) {
    if (value == category) return std::string(name);
  }
  return "unknown";
}

}  // namespace kavrik::kit::identity
