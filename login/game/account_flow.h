// What the game's sign-in needs of the account kit's flow and of its e-mail and auth-code
// prompts: AuthenticationFlowBase runs the sign-in, attach and logout operations and knows the
// current account; VarloAccountLoginFlowBase is the pending e-mail prompt and
// VarloAccountAuthCodeFlowBase the pending auth-code prompt the flow hands to the game.
//
// LoginAuthenticationMethod is the game's own list of sign-in methods. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/result/result.h"
#include "kit/identity/identity_enums.h"
#include "kit/identity/identity_records.h"
#include "login/accounts/account_details.h"
#include "login/accounts/account_errors.h"
#include "platform/tasks/task.h"

namespace kavrik::login {

enum class LoginAuthenticationMethod : std::int32_t {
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
};

// The member names of the kit's sign-in methods, for messages and logs; "Unknown" off the list.
std::string MethodName(kit::identity::AuthenticationMethod method);
inline std::string MethodName(LoginAuthenticationMethod method) {
  return MethodName(static_cast<kit::identity::AuthenticationMethod>(method));
}

// An attach fails either on credentials owned by another account or with a login error.
using AttachError = std::variant<AttachConflict, LoginErrorInfo>;

// Outcome of a flow operation: the account, or the error value with the kit's message.
template <typename E>
struct FlowOutcome {
  std::optional<AccountDetails> Account;
  std::optional<E> Error;
  std::string ErrorMessage;
  bool IsSuccessful() const { return !Error.has_value(); }
  static FlowOutcome Success(AccountDetails account) {
    return FlowOutcome{std::move(account), std::nullopt, {}};
  }
  static FlowOutcome Failure(E error, std::string message = {}) {
    return FlowOutcome{std::nullopt, std::move(error), std::move(message)};
  }
};
using LoginOutcome = FlowOutcome<LoginErrorInfo>;
using AttachOutcome = FlowOutcome<AttachError>;
using LogoutOutcome = core::Result<LogoutError>;
using AuthCodeOutcome = core::Result<AuthSecretError>;

class AuthenticationFlowBase {
 public:
  virtual ~AuthenticationFlowBase() = default;
  virtual platform::Task<LoginOutcome> Login(bool frictionlessRecover) = 0;
  virtual platform::Task<LoginOutcome> Login(const AccountDetails& account) = 0;
  virtual platform::Task<LoginOutcome> Login(kit::identity::AuthenticationMethod method,
                                             bool createGameAccountIfNotFound) = 0;
  virtual platform::Task<LoginOutcome> Login(const std::optional<kit::identity::SsoToken>& ssoToken,
                                             bool createGameAccountIfNotFound) = 0;
  virtual platform::Task<LoginOutcome> Login(const kit::identity::LoginCredentials& credentials,
                                             bool createGameAccountIfNotFound) = 0;
  virtual platform::Task<LoginOutcome> LoginNew(bool frictionlessRecover) = 0;
  virtual platform::Task<AttachOutcome> Attach(kit::identity::AuthenticationMethod method) = 0;
  virtual platform::Task<AttachOutcome> Attach(const std::optional<kit::identity::SsoToken>& ssoToken) = 0;
  virtual platform::Task<LogoutOutcome> Logout() = 0;
  virtual std::optional<AccountDetails> Account() const = 0;
};

class VarloAccountLoginFlowBase {
 public:
  virtual ~VarloAccountLoginFlowBase() = default;
  virtual platform::Task<AttachOutcome> SubmitIdentifier(const std::string& identifier) = 0;
  // Ends the prompt with the failure the game met while answering it.
  virtual void Fail(const std::string& errorMessage) = 0;
  virtual void Cancel() = 0;
};

class VarloAccountAuthCodeFlowBase {
 public:
  virtual ~VarloAccountAuthCodeFlowBase() = default;
  // Where the code was sent (the e-mail address).
  virtual std::string Identifier() const = 0;
  virtual platform::Task<AuthCodeOutcome> SubmitCode(const std::string& code) = 0;
  virtual platform::Task<void> ResendCode() = 0;
  virtual void Cancel() = 0;
};

}  // namespace kavrik::login
