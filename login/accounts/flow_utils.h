// AuthenticationFlowUtils: the mappings of identity error categories and login errors onto the
// account kit's errors, the service session of an account, and the e-mail checks the flows share.
//
// Pure functions; any thread.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "core/threading/v_task_extensions.h"
#include "kit/common/service_session.h"
#include "kit/identity/identity_enums.h"
#include "login/accounts/account_details.h"
#include "login/accounts/account_errors.h"
#include "login/accounts/login_channels.h"
#include "platform/tasks/task.h"

namespace kavrik::login {

class AuthenticationFlowUtils {
 public:
  // The network id of a session made from an account.
  static constexpr std::int32_t kSessionNetworkId = 47;

  // Categories the kit has no login error for (and values above 68) give `defaultError`.
  static LoginError ToLoginError(kit::identity::IdentityServiceErrorCategory category,
                                 LoginError defaultError);
  // Values above 68 give Unknown.
  static AuthSecretError ToAuthSecretError(kit::identity::IdentityServiceErrorCategory category);
  // Unknown and values above 34 give Unknown.
  static AuthSecretError ToAuthSecretError(LoginError error);

  // The service client's session of `account`: no password, the player id's VID, network 47,
  // the player id's decimal text as SNUID, the install identifier as device, then the player id
  // and the identity token with its expiry. Null, with a failed precondition, when the game
  // account, the install credentials or the identity token is missing.
  static std::shared_ptr<kit::ServiceSession> ToUserSession(const AccountDetails& account);

  // VarloEmailUnverified, VarloEmailAuthCode, VarloEmailPassword and EmailToken.
  static bool IsVarloEmailAccount(kit::identity::AuthenticationMethod method);
  // A bare address (local part "@" domain, as a standard address parser reads one) that is the
  // whole text: display names, comments, angle brackets and white space are refused.
  static bool IsValidEmail(std::string_view text);

  // A login channel's refused sign-in as the login error the commands answer: a cancel is
  // SecuringCanceledLogin ("login <method> canceled login"), an unsupported channel
  // ChannelNotSupported ("login <method> not supported"), any other failure ChannelFailedLogin
  // ("login <method> failed to login") with the channel's error as its inner error. The error keeps
  // the channel's credentials.
  struct ChannelLoginFailure {
    LoginErrorInfo error;
    std::string message;
    std::shared_ptr<core::ErrorInfo<>> inner;
  };
  static ChannelLoginFailure ToChannelLoginFailure(
      const std::shared_ptr<core::ErrorInfo<LoginChannelErrorInfo>>& info,
      kit::identity::AuthenticationMethod method);

  // The task's result; a failure with a channel given logs the channel out first (whatever the
  // logout answers) and is then returned unchanged. Faults and cancellations pass on.
  template <typename R>
  static platform::Task<R> EnsureChannelLogoutOnFailure(const platform::Task<R>& task,
                                                        const std::shared_ptr<LoginChannelBase>& channel) {
    using core::threading::VTaskExtensions;
    return VTaskExtensions::CallbackOrForwardErrors(task, [channel](const platform::Task<R>& done) {
      R result = done.Result();
      if (!channel || done.Result().PeekSuccessful()) return platform::Task<R>::FromResult(std::move(result));
      return VTaskExtensions::Callback(channel->Logout(), [result](const ChannelLogoutTask& logout) {
        if (logout.IsFaulted()) logout.MarkExceptionObserved();
        return result;
      });
    });
  }
};

class TaskUtils {
 public:
  template <typename T>
  static bool IsFaultedOrCanceled(const platform::Task<T>& task) {
    return task.IsFaulted() || task.IsCanceled();
  }
  template <typename T>
  static bool IsFinished(const platform::Task<T>& task) {
    return task.IsCompleted();
  }
};

}  // namespace kavrik::login
