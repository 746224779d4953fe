// The commands that show the auth-code prompt and give it its submit and code request steps.
#include <utility>

#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/text/to_text.h"
#include "login/accounts/account_commands.h"
#include "login/accounts/email_verification.h"
#include "login/accounts/flow_utils.h"

namespace kavrik::login {

namespace {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using Category = identity::IdentityServiceErrorCategory;
using Log = core::Log<AuthenticationFlow>;
using CredentialsResult = VarloAccountAuthCodeFlow::CredentialsResult;

std::string CategoryName(Category category) { return std::string(identity::ToString(category)); }

std::string MethodNameOf(identity::VerificationMethod method) {
  switch (method) {
    case identity::VerificationMethod::Code: return "Code";
    case identity::VerificationMethod::Link: return "Link";
  }
  return std::to_string(static_cast<std::int32_t>(method));
}

// What a prompt's steps need once the command that built them has finished.
struct PromptSteps {
  std::shared_ptr<identity::IdentityServiceBase> identity;
  std::string locale;
  std::optional<AuthenticationFlowSettings::CustomAttributeMap> customAttributes;
  identity::AuthContext authContext;
};

// Verification codes come from the verify call, every other code from the plain request.
identity::IdentityServiceBase::ResultTask<identity::VerificationMethod> SendCode(
    const PromptSteps& steps, const identity::LoginCredentials& credentials) {
  if (steps.authContext == identity::AuthContext::Verify) {
    return steps.identity->VerifyAccount(credentials, steps.locale, std::nullopt);
  }
  return steps.identity->RequestAuthCode(credentials, steps.locale, steps.authContext);
}

// Coroutines take their inputs by value: the lambdas that start them are gone once they suspend.
platform::Task<AuthCodeResult> RequestCode(PromptSteps steps, std::string email) {
  auto sending = SendCode(steps, identity::LoginCredentials{AuthMethod::VarloEmailUnverified, email, std::nullopt});
  const auto sent = co_await sending;
  if (!sent.IsSuccessful()) {
    const auto info = sent.ErrorInfo();
    const Category category = info->Error().Category;
    Log::Error("PromptAuthCodeLoop.RequestAuthCode failed with: {0}.", CategoryName(category));
    co_return AuthCodeResult::Error(AuthenticationFlowUtils::ToAuthSecretError(category), CategoryName(category),
                                    info);
  }
  if (sent.SuccessValue() == identity::VerificationMethod::Code) co_return AuthCodeResult::Success();
  const std::string message =
      "Wrong Verification method in response: " + MethodNameOf(sent.SuccessValue());
  Log::Error("PromptAuthCodeLoop.RequestAuthCode: {0}.", message);
  co_return AuthCodeResult::Error(AuthSecretError::InvalidVerificationMethod, message);
}

platform::Task<CredentialsResult> CheckCode(PromptSteps steps, identity::LoginCredentials entered) {
  auto asking = steps.identity->Info(entered, steps.customAttributes);
  const auto info = co_await asking;
  if (info.IsSuccessful()) {
    Log::Trace("Successfully used auth token to get account info: {0}", CredentialsLogText(entered));
    co_return CredentialsResult::Success(entered);
  }
  const Category category = info.ErrorInfo()->Error().Category;
  if (category == Category::AuthMalformed || category == Category::MalformedRequest) {
    // The code can no longer be used: a fresh one is on its way, whatever the request answers.
    auto resending = SendCode(steps, entered);
    const auto resent = co_await resending;
    (void)resent;
    co_return CredentialsResult::Error(AuthSecretError::Expired);
  }
  co_return CredentialsResult::Error(AuthenticationFlowUtils::ToAuthSecretError(category));
}

}  // namespace

PromptAuthCodeLoopCommand::ResultTask PromptAuthCodeLoopCommand::OnExecute() {
  const std::string email = _emailAddress.value_or("");
  const PromptSteps steps{IdentityService(), Settings()->Locale(), Settings()->CustomAttributes(), _authContext};
  const auto flow = std::make_shared<VarloAccountAuthCodeFlow>(
      AuthMethod::VarloEmailUnverified, Tracking(), email, _authContext,
      [steps](const identity::LoginCredentials& entered) { return CheckCode(steps, entered); },
      [steps, email] { return RequestCode(steps, email); });
  Settings()->AuthFlowCallbacks()->OnPromptAuthCode(flow);
  auto waiting = flow->CompletionTask();
  const VarloAccountAuthCodeFlow::Completion accepted = co_await waiting;
  co_return ResultType::Success(accepted);
}

}  // namespace kavrik::login
