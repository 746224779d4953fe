// FacebookController: the game's Facebook SDK wrapper behind the kit's Facebook login channel. It
// initialises the SDK once (the first Init's task is every Init's answer), logs in with read
// permissions, reads the access token, logs out, and turns the SDK's token and login answer into
// the kit's records. A login that fails with an error goes to the crash reporter as "Facebook Login
// Error"; a cancelled one does not.
//
// The SDK's raw result can hold the access token: the error line masks it (and the error text)
// through the one masking rule, with the token itself registered as a secret. Only the latest
// kMaskedTokens tokens stay registered, so a long session of logins does not grow the list.
//
// Main thread; the SDK's handlers complete the tasks.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/reporting/crash_reporter.h"
#include "login/accounts/facebook_channel.h"
#include "platform/facebook/facebook_sdk.h"

namespace kavrik::login {

class FacebookController final : public FacebookWrapperBase {
 public:
  using CrashReporterLookup = std::function<std::shared_ptr<app::reporting::ICrashReporter>()>;

  static constexpr std::string_view kJavascriptSdkLocale = "en_US";
  static constexpr std::size_t kMaskedTokens = 2;

  // `crashReporter` is asked on each failed login (none: the failure is only logged).
  FacebookController(std::shared_ptr<platform::IFacebookSdk> sdk, CrashReporterLookup crashReporter);

  bool IsInitialized() const override;
  bool IsLoggedIn() const override;
  std::optional<FacebookAccessToken> CurrentAccessToken() const override;
  // The client token is not passed on: the SDK is initialised with the application id only.
  platform::Task<void> Init(const std::string& appId, const std::optional<std::string>& clientToken) override;
  platform::Task<FacebookLoginResult> Login(const std::vector<std::string>& permissions) override;
  void Logout() override;

  static std::optional<FacebookAccessToken> ConvertAccessToken(
      const std::optional<platform::FacebookSdkAccessToken>& rawToken);

 private:
  std::shared_ptr<platform::IFacebookSdk> sdk_;
  CrashReporterLookup crashReporter_;
  std::optional<platform::Task<void>> init_;
  // The tokens this controller registered with the masker, oldest first.
  std::shared_ptr<std::deque<std::string>> maskedTokens_ = std::make_shared<std::deque<std::string>>();
};

}  // namespace kavrik::login
