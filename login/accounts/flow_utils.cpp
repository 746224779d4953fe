#include "login/accounts/flow_utils.h"

#include <array>
#include <cctype>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/result/multi_preconditions.h"
#include "core/text/format.h"

namespace kavrik::login {

namespace {

using Category = kit::identity::IdentityServiceErrorCategory;
using kit::identity::AuthenticationMethod;

constexpr std::size_t kCategoryCount = 69;  // 0 to 68

template <typename To>
using CategoryTable = std::array<To, kCategoryCount>;

template <typename To, typename From>
constexpr void Assign(CategoryTable<To>& table, To to, std::initializer_list<From> from) {
  for (const auto category : from) table[static_cast<std::size_t>(category)] = to;
}

// Categories outside every named group map to DataMalformed; the few that keep the caller's
// default are marked by kUseDefault.
constexpr auto kUseDefault = static_cast<LoginError>(-1);

constexpr CategoryTable<LoginError> MakeLoginErrors() {
  CategoryTable<LoginError> table{};
  table.fill(LoginError::DataMalformed);
  Assign<LoginError, Category>(
      table, LoginError::ServiceError,
      {Category::Unknown, Category::MigrationFailed, Category::MigratingAccountExists,
       Category::MigrationVidMismatch, Category::RollbackFailed, Category::AttachDiffTarnFailed,
       Category::ServiceError});
  Assign<LoginError, Category>(table, LoginError::Preconditions,
                               {Category::PreconditionFailure, Category::AlreadyVerified,
                                Category::AccountVerificationFailed, Category::ConfirmationRequest});
  Assign<LoginError, Category>(
      table, LoginError::AuthMethodAlreadyAttached,
      {Category::AuthMethodAlreadyAttached, Category::ExtLoginAttachedToDifferentAccount,
       Category::LoginAttachedToDifferentUserAccount, Category::AccountAlreadyExists});
  Assign<LoginError, Category>(table, LoginError::InvalidExtToken, {Category::InvalidExtToken});
  Assign<LoginError, Category>(table, LoginError::AccountNotFound,
                               {Category::NotFound, Category::AccountNotAttached});
  Assign<LoginError, Category>(table, LoginError::AccountInactive, {Category::Inactive});
  Assign<LoginError, Category>(table, LoginError::ServerInternal,
                               {Category::ServerInternal, Category::ExternalServiceFailure});
  Assign<LoginError, Category>(table, LoginError::SecurityChallenge, {Category::SecurityChallenge});
  Assign<LoginError, Category>(table, LoginError::NoConnection, {Category::NoConnection});
  Assign<LoginError, Category>(table, LoginError::InvalidEmailAddress, {Category::InvalidEmailAddress});
  Assign<LoginError, Category>(table, LoginError::RequestAuthCodeError,
                               {Category::InvalidAuthCode, Category::AuthCodeExpired,
                                Category::AuthCodeNotFound, Category::AuthCodeMaxAttempts});
  Assign<LoginError, Category>(table, LoginError::EmailUpdateRequestExpired,
                               {Category::EmailUpdateRequestExpired});
  Assign<LoginError, Category>(table, LoginError::CaptchaVerificationFailed, {Category::InvalidCaptcha});
  Assign<LoginError, Category>(table, LoginError::RequestDenied, {Category::RequestDenied});
  Assign<LoginError, Category>(table, LoginError::InvalidInstallCredentials,
                               {Category::InvalidInstallCredentials});
  Assign<LoginError, Category>(table, LoginError::InvalidAuthToken, {Category::InvalidAuthToken});
  Assign<LoginError, Category>(table, LoginError::UndeliverableEmailAddress,
                               {Category::UndeliverableEmailAddress});
  Assign<LoginError, Category>(table, LoginError::Expired, {Category::SessionExpired});
  Assign<LoginError, Category>(table, LoginError::InvalidSession, {Category::InvalidSession});
  Assign<LoginError, Category>(table, LoginError::AccountBanned, {Category::AccountBanned});
  Assign<LoginError, Category>(table, LoginError::ConfirmationInvalid, {Category::ConfirmationInvalid});
  Assign<LoginError, Category>(table, LoginError::MigrationCredentialsExist,
                               {Category::MigrationCredentialsExist});
  Assign<LoginError, Category>(table, kUseDefault,
                               {Category::Incomplete, Category::Canceled, Category::EmailAuthTokenExpired});
  return table;
}

constexpr CategoryTable<AuthSecretError> MakeSecretErrors() {
  using S = AuthSecretError;
  CategoryTable<S> table{};
  table.fill(S::DataMalformed);
  Assign<S, Category>(table, S::ServiceError, {Category::Unknown, Category::ServiceError});
  Assign<S, Category>(table, S::Preconditions,
                      {Category::PreconditionFailure, Category::SecurityChallenge, Category::Incomplete,
                       Category::ConfirmationRequest});
  Assign<S, Category>(table, S::NotFound, {Category::NotFound});
  Assign<S, Category>(table, S::Inactive, {Category::Inactive});
  Assign<S, Category>(table, S::AttachConflict,
                      {Category::ExtLoginAttachedToDifferentAccount, Category::AuthMethodAlreadyAttached,
                       Category::LoginAttachedToDifferentUserAccount, Category::AccountAlreadyExists});
  Assign<S, Category>(table, S::ServerInternal, {Category::ServerInternal, Category::ExternalServiceFailure});
  Assign<S, Category>(table, S::NoConnection, {Category::NoConnection});
  Assign<S, Category>(table, S::InvalidEmailAddress, {Category::InvalidEmailAddress});
  Assign<S, Category>(table, S::Invalid,
                      {Category::InvalidAuthCode, Category::InvalidCaptcha, Category::AlreadyVerified,
                       Category::AccountVerificationFailed, Category::InvalidSession,
                       Category::AuthCodeNotFound, Category::AuthCodeMaxAttempts});
  Assign<S, Category>(table, S::Expired,
                      {Category::EmailUpdateRequestExpired, Category::SessionExpired,
                       Category::EmailAuthTokenExpired, Category::AuthCodeExpired});
  Assign<S, Category>(table, S::Cancel, {Category::Canceled});
  Assign<S, Category>(table, S::RequestDenied, {Category::RequestDenied});
  Assign<S, Category>(table, S::InvalidAuthToken, {Category::InvalidAuthToken});
  Assign<S, Category>(table, S::UndeliverableEmailAddress, {Category::UndeliverableEmailAddress});
  Assign<S, Category>(table, S::AccountBanned, {Category::AccountBanned});
  return table;
}

constexpr std::array<AuthSecretError, 35> MakeSecretErrorsOfLoginErrors() {
  using S = AuthSecretError;
  using L = LoginError;
  std::array<S, 35> table{};
  table.fill(S::DataMalformed);
  const auto set = [&](S to, std::initializer_list<L> from) {
    for (const auto error : from) table[static_cast<std::size_t>(error)] = to;
  };
  set(S::Unknown, {L::Unknown});
  set(S::Preconditions,
      {L::Preconditions, L::ChannelNotConfigured, L::NoLoginAvailable, L::SecurityChallenge,
       L::ChannelNotSupported, L::SecondaryDeviceLoginInitializationFailed, L::CredentialsFailure});
  set(S::Cancel, {L::SecuringCanceledLogin});
  set(S::InvalidEmailAddress, {L::InvalidEmailAddress});
  set(S::Expired, {L::EmailUpdateRequestExpired, L::Expired});
  set(S::AttachConflict, {L::AuthMethodAlreadyAttached, L::UnresolvableAttachConflict});
  set(S::NoConnection, {L::NoConnection});
  set(S::InvalidAuthToken, {L::InvalidAuthToken});
  set(S::NotFound, {L::AccountNotFound});
  set(S::Invalid, {L::RequestAuthCodeError});
  set(S::InvalidVerificationMethod, {L::InvalidVerificationMethod});
  set(S::RequestDenied, {L::RequestDenied});
  set(S::UndeliverableEmailAddress, {L::UndeliverableEmailAddress, L::RecoveringUndeliverableEmailAddress});
  set(S::Inactive, {L::AccountInactive});
  set(S::AccountBanned, {L::AccountBanned});
  set(S::ServerInternal, {L::ServerInternal});
  set(S::ServiceError, {L::ServiceError});
  return table;
}

constexpr auto kLoginErrors = MakeLoginErrors();
constexpr auto kSecretErrors = MakeSecretErrors();
constexpr auto kSecretErrorsOfLoginErrors = MakeSecretErrorsOfLoginErrors();

template <typename Table, typename E>
const typename Table::value_type* Lookup(const Table& table, E value) {
  const auto index = static_cast<std::int64_t>(value);
  if (index < 0 || index >= static_cast<std::int64_t>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(index)];
}

// RFC 5322 "atext", and any byte of a UTF-8 sequence (addresses may be international).
bool IsAtom(unsigned char c) {
  if (c >= 0x80 || std::isalnum(c)) return true;
  return std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// One or more atoms joined by single dots.
bool IsDotAtom(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '.') {
      if (text[i + 1] == '.') return false;
    } else if (!IsAtom(c)) {
      return false;
    }
  }
  return true;
}

bool IsDomainLiteral(std::string_view text) {
  if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
  for (const char c : text.substr(1, text.size() - 2)) {
    if (c == '[' || c == ']' || c == '\\' || static_cast<unsigned char>(c) <= ' ') return false;
  }
  return true;
}

}  // namespace

AuthenticationFlowUtils::ChannelLoginFailure AuthenticationFlowUtils::ToChannelLoginFailure(
    const std::shared_ptr<core::ErrorInfo<LoginChannelErrorInfo>>& info,
    kit::identity::AuthenticationMethod method) {
  const std::string name = MethodName(method);
  const auto& credentials = info->Error().LoginCredentials;
  switch (info->Error().LoginChannelFailure) {
    case LoginChannelFailure::Canceled:
      return {LoginErrorInfo{LoginError::SecuringCanceledLogin, credentials},
              core::Format("login {0} canceled login", name), nullptr};
    case LoginChannelFailure::NotSupported:
      return {LoginErrorInfo{LoginError::ChannelNotSupported, credentials},
              core::Format("login {0} not supported", name), nullptr};
    default:
      return {LoginErrorInfo{LoginError::ChannelFailedLogin, credentials},
              core::Format("login {0} failed to login", name), info};
  }
}

LoginError AuthenticationFlowUtils::ToLoginError(Category category, LoginError defaultError) {
  const auto* mapped = Lookup(kLoginErrors, category);
  if (mapped == nullptr || *mapped == kUseDefault) return defaultError;
  return *mapped;
}

AuthSecretError AuthenticationFlowUtils::ToAuthSecretError(Category category) {
  const auto* mapped = Lookup(kSecretErrors, category);
  return mapped != nullptr ? *mapped : AuthSecretError::Unknown;
}

AuthSecretError AuthenticationFlowUtils::ToAuthSecretError(LoginError error) {
  const auto* mapped = Lookup(kSecretErrorsOfLoginErrors, error);
  return mapped != nullptr ? *mapped : AuthSecretError::Unknown;
}

std::shared_ptr<kit::ServiceSession> AuthenticationFlowUtils::ToUserSession(const AccountDetails& account) {
  core::MultiPreconditions checks;
  checks.NotNullStruct(account.GameAccount(), "GameAccount");
  checks.NotNullStruct(account.InstallCredentials(), "InstallCredentials");
  checks.NotNullStruct(account.VisToken(), "VisToken");
  if (!checks.IsSuccessful()) return nullptr;
  const auto& playerId = account.GameAccount()->PlayerId;
  auto session = std::make_shared<kit::ServiceSession>(
      std::string(), playerId.ToVid(), static_cast<kit::Snid>(kSessionNetworkId),
      kit::Snuid(playerId.ToString()), std::to_string(account.InstallCredentials()->Identifier));
  session->SetPlayerId(playerId);
  session->SetToken(account.VisToken()->Token, account.VisToken()->ExpiresAt);
  return session;
}

bool AuthenticationFlowUtils::IsVarloEmailAccount(AuthenticationMethod method) {
  return method == AuthenticationMethod::VarloEmailUnverified ||
         method == AuthenticationMethod::VarloEmailAuthCode ||
         method == AuthenticationMethod::VarloEmailPassword || method == AuthenticationMethod::EmailToken;
}

bool AuthenticationFlowUtils::IsValidEmail(std::string_view text) {
  const auto at = text.rfind('@');
  if (at == std::string_view::npos) return false;
  const auto local = text.substr(0, at);
  const auto domain = text.substr(at + 1);
  return IsDotAtom(local) && (IsDotAtom(domain) || IsDomainLiteral(domain));
}

}  // namespace kavrik::login
