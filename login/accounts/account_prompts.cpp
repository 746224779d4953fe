#include "login/accounts/account_prompts.h"

namespace kavrik::login {

LoginResult ToLoginResult(const AttachResult& result) {
  if (result.IsSuccessful()) return LoginResult::Success(result.SuccessValue());
  const auto info = result.ErrorInfo();
  const LoginErrorInfo error = info->Error().Match(
      [](const AttachConflict&) {
        return LoginErrorInfo{LoginError::Unknown, std::nullopt};
      },
      [](const LoginErrorInfo& loginError) { return loginError; });
  return LoginResult::Error(error, info->Message(), info->InnerError());
}

LoginResult LoginPreconditionError() {
  return LoginResult::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
}

AttachResult AttachPreconditionError() {
  return AttachResult::Error(AttachError(LoginErrorInfo{LoginError::Preconditions, std::nullopt}));
}

}  // namespace kavrik::login
