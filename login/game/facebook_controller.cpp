/*
 * Turns the handler-driven Facebook SDK into tasks: Init and Login each make a completion source,
 * let the SDK's handler complete it and return its task. The handlers capture shared state (the
 * source, the reporter lookup, the token list) and not the controller, so an answer that comes
 * after the controller is gone still completes its task. A null SDK is accepted throughout: the
 * state queries answer false or no token, Init completes at once, Login answers with an error and
 * Logout does nothing.
 */
#include "login/game/facebook_controller.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::login {

namespace {

using Log = core::Log<FacebookController>;

// Registers the login's token with the masker and forgets the oldest beyond the bound.
void MaskToken(std::deque<std::string>& masked, const std::string& token) {
  // A token already in the list is not added again, so each registration is matched by one
  // removal; it also keeps its old place in the queue.
  if (token.empty() || std::find(masked.begin(), masked.end(), token) != masked.end()) return;
  core::logging::SecretMasker::AddSecret(token);
  masked.push_back(token);
  // With a bound of 2, logins with tokens A, B and C leave B and C: pushing C makes three entries,
  // so A, the oldest, is unregistered and dropped.
  while (masked.size() > FacebookController::kMaskedTokens) {
    core::logging::SecretMasker::RemoveSecret(masked.front());
    masked.pop_front();
  }
}

core::DateTime ToDateTime(std::chrono::system_clock::time_point time) {
  return std::chrono::time_point_cast<core::DateTime::duration>(time);
}

}  // namespace

FacebookController::FacebookController(std::shared_ptr<platform::IFacebookSdk> sdk,
                                       CrashReporterLookup crashReporter)
    : sdk_(std::move(sdk)), crashReporter_(std::move(crashReporter)) {}

bool FacebookController::IsInitialized() const { return sdk_ && sdk_->IsInitialized(); }

bool FacebookController::IsLoggedIn() const { return sdk_ && sdk_->IsLoggedIn(); }

std::optional<FacebookAccessToken> FacebookController::CurrentAccessToken() const {
  return sdk_ ? ConvertAccessToken(sdk_->CurrentAccessToken()) : std::nullopt;
}

std::optional<FacebookAccessToken> FacebookController::ConvertAccessToken(
    const std::optional<platform::FacebookSdkAccessToken>& rawToken) {
  if (!rawToken) return std::nullopt;
  FacebookAccessToken token;
  token.TokenString = rawToken->TokenString;
  token.ExpirationTime = ToDateTime(rawToken->ExpirationTime);
  token.Permissions = rawToken->Permissions;
  token.UserId = rawToken->UserId;
  // The last refresh is optional in the SDK's token and stays unset here when the SDK gives none.
  if (rawToken->LastRefresh) token.LastRefresh = ToDateTime(*rawToken->LastRefresh);
  return token;
}

platform::Task<void> FacebookController::Init(const std::string& appId, const std::optional<std::string>&) {
  // A later call gets the stored task, finished or still pending, and its `appId` is ignored.
  if (init_) return *init_;
  auto source = std::make_shared<platform::TaskCompletionSource<bool>>();
  // In both cases the SDK's Init is not called and no completion handler would come, so the task
  // is completed here.
  if (!sdk_ || sdk_->IsInitialized()) {
    source->TrySetResult(true);
  } else {
    platform::FacebookSdkInitOptions options;
    options.AppId = appId;
    options.Cookie = true;
    options.Logging = true;
    options.Status = true;
    options.Xfbml = false;
    options.FrictionlessRequests = true;
    options.JavascriptSdkLocale = std::string(kJavascriptSdkLocale);
    // Only the first completion counts.
    options.OnInitComplete = [source] { source->TrySetResult(true); };
    sdk_->Init(std::move(options));
  }
  // The continuation drops the bool, so callers see a plain Task<void>. It is stored before
  // returning, which is what lets later calls share it.
  init_ = source->Task().ContinueWith([](const platform::Task<bool>&) {});
  return *init_;
}

platform::Task<FacebookLoginResult> FacebookController::Login(const std::vector<std::string>& permissions) {
  // Both checks count: an SDK that says it is logged in but has no token goes on to a real login.
  if (IsLoggedIn() && sdk_->CurrentAccessToken()) {
    Log::Info("FacebookWrapper.Login(): already logged-in.");
    FacebookLoginResult result;
    result.AccessToken = CurrentAccessToken();
    return platform::Task<FacebookLoginResult>::FromResult(std::move(result));
  }
  auto source = std::make_shared<platform::TaskCompletionSource<FacebookLoginResult>>();
  // A missing SDK is answered as a result with Error set, not as a failed task, so callers handle
  // it like any other failed login.
  if (!sdk_) {
    FacebookLoginResult result;
    result.Error = "The Facebook SDK is not in this build.";
    source->TrySetResult(std::move(result));
    return source->Task();
  }
  sdk_->LogInWithReadPermissions(permissions, [source, reporter = crashReporter_, masked = maskedTokens_](
                                                  const platform::FacebookSdkLoginResult& answer) {
    // The raw result is the SDK's whole answer, access token included: no line may show it.
    if (answer.AccessToken) MaskToken(*masked, answer.AccessToken->TokenString);
    // An error takes precedence over the cancelled flag in the log and the crash report; the
    // result below carries both fields as the SDK gave them.
    if (!answer.Error.empty()) {
      if (const auto crash = reporter ? reporter() : nullptr)
        crash->Notify("Facebook Login Error", answer.Error);
      Log::Error("FacebookWrapper.Login(): failed with error= {0} raw= {1}",
                 core::logging::SecretMasker::Mask(answer.Error),
                 core::logging::SecretMasker::Mask(answer.RawResult));
    } else if (answer.Cancelled) {
      Log::Info("FacebookWrapper.Login(): cancelled.");
    }
    FacebookLoginResult result;
    result.AccessToken = ConvertAccessToken(answer.AccessToken);
    // The SDK's empty error text becomes "no value", so callers can test for presence alone.
    result.Error = answer.Error.empty() ? std::nullopt : std::optional<std::string>(answer.Error);
    core::JsonObject dictionary;
    for (const auto& [key, value] : answer.ResultDictionary) dictionary.Set(key, core::JsonValue(value));
    result.ResultDictionary = std::move(dictionary);
    result.RawResult = answer.RawResult;
    result.Cancelled = answer.Cancelled;
    source->TrySetResult(std::move(result));
  });
  return source->Task();
}

void FacebookController::Logout() {
  if (!sdk_) return;
  // An exception from the SDK is logged and stops here, so the caller's own logout steps go on.
  try {
    sdk_->LogOut();
  } catch (...) {
    Log::Error(std::current_exception(), "Couldn't log out of facebook");
  }
}

}  // namespace kavrik::login
