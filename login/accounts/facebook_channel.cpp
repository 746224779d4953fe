#include "login/accounts/facebook_channel.h"

#include <utility>

#include "core/logging/log.h"
#include "core/threading/task_util.h"
#include "core/threading/v_task_extensions.h"

namespace kavrik::login {

namespace {

using core::threading::TaskUtil;
using core::threading::VTaskExtensions;
using kit::identity::AuthenticationMethod;
using kit::identity::LoginCredentials;
using Log = core::Log<LoginChannelFacebook>;

const LoginCredentials kNoCredentials{AuthenticationMethod::Facebook, std::nullopt, std::nullopt};

ChannelLoginResult Failure(LoginChannelFailure failure, std::optional<LoginCredentials> credentials) {
  return ChannelLoginResult::Error(LoginChannelErrorInfo{failure, std::move(credentials)});
}

ChannelLoginTask FailedLogin(LoginChannelFailure failure, std::optional<LoginCredentials> credentials) {
  return ChannelLoginTask::FromResult(Failure(failure, std::move(credentials)));
}

ChannelLogoutTask LogoutSucceeded() { return ChannelLogoutTask::FromResult(ChannelLogoutResult::Success()); }

// Checks whether the SDK has let the player go, `checksLeft` more times.
platform::Task<void> DelayedLogout(const std::shared_ptr<FacebookWrapperBase>& facebook,
                                   const std::shared_ptr<core::threading::ThreadDispatcherBase>& dispatcher,
                                   int checksLeft) {
  const auto delay = TaskUtil::Delay(LoginChannelFacebook::kLogoutCheckInterval, dispatcher);
  return VTaskExtensions::Callback(delay, [facebook, dispatcher, checksLeft](const platform::Task<void>&) {
    if (!facebook->IsLoggedIn()) {
      Log::Trace("Facebook Logged out");
      return platform::Task<void>::CompletedTask();
    }
    if (checksLeft <= 1) {
      Log::Trace("Facebook logged in After max attempts of delay logout");
      return platform::Task<void>::CompletedTask();
    }
    return DelayedLogout(facebook, dispatcher, checksLeft - 1);
  });
}

}  // namespace

// --- wrapper stand-in ---

platform::Task<void> FacebookWrapperNoOp::Init(const std::string&, const std::optional<std::string>&) {
  core::Log<FacebookWrapperNoOp>::Warn("FacebookWrapperNoOp.Init() called.");
  return platform::Task<void>::CompletedTask();
}

platform::Task<FacebookLoginResult> FacebookWrapperNoOp::Login(const std::vector<std::string>&) {
  core::Log<FacebookWrapperNoOp>::Warn("FacebookWrapperNoOp.Login() called.");
  FacebookLoginResult result;
  result.Error = "You cannot use FacebookWrapper in this mode.";
  result.ResultDictionary = core::JsonObject();
  return platform::Task<FacebookLoginResult>::FromResult(std::move(result));
}

// --- settings ---

LoginChannelFacebookSettings::LoginChannelFacebookSettings(
    const std::optional<std::string>& fbAppId, const std::optional<std::vector<std::string>>& permissions,
    std::shared_ptr<FacebookWrapperBase> facebookWrapper) {
  if (!fbAppId || fbAppId->empty()) {
    Log::Trace("Facebook AppId cannot be null");
    return;
  }
  facebookAppId_ = *fbAppId;
  facebookPermissions_ = permissions.value_or(std::vector<std::string>{"email"});
  facebookWrapper_ = std::move(facebookWrapper);
}

// --- channel ---

LoginChannelFacebook::LoginChannelFacebook(std::shared_ptr<FacebookWrapperBase> facebook,
                                           std::shared_ptr<const LoginChannelFacebookSettings> settings,
                                           std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher)
    : dispatcher_(std::move(dispatcher)) {
  if (!facebook || !settings) {
    Log::Trace("Facebook wrapper and settings cannot be null");
    return;
  }
  facebook_ = std::move(facebook);
  settings_ = std::move(settings);
}

platform::Task<bool> LoginChannelFacebook::IsAuthenticated() {
  return platform::Task<bool>::FromResult(facebook_ && facebook_->IsInitialized() && facebook_->IsLoggedIn());
}

ChannelLoginTask LoginChannelFacebook::Login() { return ExecuteLogin(std::nullopt); }

ChannelLoginTask LoginChannelFacebook::ExecuteLogin(const std::optional<std::string>& clientToken) {
  return LoginWith(facebook_, settings_, clientToken);
}

ChannelLoginTask LoginChannelFacebook::LoginWith(const Facebook& facebook, const Settings& settings,
                                                 const std::optional<std::string>& clientToken) {
  Log::Trace("LoginChannelFacebook.ExecuteLogin({0}) starts.", clientToken.value_or(""));
  if (!facebook) return FailedLogin(LoginChannelFailure::Unknown, kNoCredentials);
  const auto init = facebook->Init(settings->FacebookAppId(), clientToken);
  return VTaskExtensions::Callback(init, [facebook, settings](const platform::Task<void>& done) {
    if (!done.IsCompletedSuccessfully()) {
      done.MarkExceptionObserved();
      Log::Error("ExecuteLogin(Facebook): facebook.Init() failed.");
    }
    return VTaskExtensions::CallbackOrForwardErrors(
        facebook->Login(settings->FacebookPermissions()),
        [](const platform::Task<FacebookLoginResult>& login) { return MapLoginResult(login.Result()); });
  });
}

ChannelLoginResult LoginChannelFacebook::MapLoginResult(const FacebookLoginResult& result) {
  if (result.Error) {
    Log::Trace("Facebook login Failure {0}", *result.Error);
    return Failure(LoginChannelFailure::Unknown, kNoCredentials);
  }
  if (result.Cancelled) {
    Log::Trace("Facebook login Cancelled");
    return Failure(LoginChannelFailure::Canceled, kNoCredentials);
  }
  if (result.AccessToken) {
    return ChannelLoginResult::Success(
        LoginCredentials{AuthenticationMethod::Facebook, std::nullopt, result.AccessToken->TokenString});
  }
  Log::Trace("Facebook login Cancelled or not authorized.");
  return Failure(LoginChannelFailure::Canceled, kNoCredentials);
}

ChannelLoginTask LoginChannelFacebook::LoginFrictionless() {
  if (!facebook_) return FailedLogin(LoginChannelFailure::Unknown, std::nullopt);
  const auto init = facebook_->Init(settings_->FacebookAppId(), std::nullopt);
  return VTaskExtensions::Callback(
      init, [facebook = facebook_, settings = settings_](const platform::Task<void>& done) {
        done.MarkExceptionObserved();
        if (facebook->IsInitialized() && facebook->IsLoggedIn())
          return LoginWith(facebook, settings, std::nullopt);
        return FailedLogin(LoginChannelFailure::Canceled, std::nullopt);
      });
}

ChannelLogoutTask LoginChannelFacebook::Logout() {
  if (!facebook_) return ChannelLogoutTask::FromResult(ChannelLogoutResult::Error(LoginChannelErrorInfo{}));
  if (facebook_->IsInitialized()) return LogoutStep(facebook_, dispatcher_);
  Log::Trace("Not Initialized trying to init before logout");
  const auto init = facebook_->Init(settings_->FacebookAppId(), std::nullopt);
  return VTaskExtensions::Callback(
      init, [facebook = facebook_, dispatcher = dispatcher_](const platform::Task<void>& done) {
        done.MarkExceptionObserved();
        if (facebook->IsInitialized()) return LogoutStep(facebook, dispatcher);
        Log::Error("Failed to init Facebook plugin");
        return ChannelLogoutTask::FromResult(
            ChannelLogoutResult::Error(LoginChannelErrorInfo{LoginChannelFailure::Unknown, std::nullopt}));
      });
}

ChannelLogoutTask LoginChannelFacebook::LogoutStep(const Facebook& facebook, const Dispatcher& dispatcher) {
  Log::Trace("Trying to logout from Facebook");
  if (!facebook->IsLoggedIn()) {
    Log::Trace("Facebook Not logged in");
    return LogoutSucceeded();
  }
  facebook->Logout();
  if (!facebook->IsLoggedIn()) return LogoutSucceeded();
  Log::Trace("Facebook logged in : Trying delay logout");
  return VTaskExtensions::Callback(
      DelayedLogout(facebook, dispatcher, kLogoutChecks),
      [](const platform::Task<void>&) { return ChannelLogoutResult::Success(); });
}

}  // namespace kavrik::login
