// The Facebook login channel over the Facebook SDK's wrapper (FacebookWrapperBase; the game gives
// the real one, FacebookWrapperNoOp stands in otherwise).
//
// Login initialises the SDK (a failed init is logged and login goes on), asks it to log in with
// the configured permissions and turns its answer into credentials of method Facebook whose
// secret is the access token. Logout never fails once the SDK is initialised: when the SDK still
// reports the player logged in, it checks again up to ten times, 100 ms apart, on the main-thread
// timer. Main thread; a pending step keeps what it needs alive, so it may outlive the channel.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_value.h"
#include "core/text/date_time.h"
#include "core/threading/thread_dispatcher_base.h"
#include "login/accounts/login_channels.h"

namespace kavrik::login {

struct FacebookAccessToken {
  std::string TokenString;
  core::DateTime ExpirationTime{};
  std::vector<std::string> Permissions;
  std::string UserId;
  std::optional<core::DateTime> LastRefresh;
};

struct FacebookLoginResult {
  std::optional<FacebookAccessToken> AccessToken;
  std::optional<std::string> Error;
  std::optional<core::JsonObject> ResultDictionary;
  std::optional<std::string> RawResult;
  bool Cancelled = false;
};

class FacebookWrapperBase {
 public:
  virtual ~FacebookWrapperBase() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
  virtual platform::Task<void> Init(const std::string& appId,
                                    const std::optional<std::string>& clientToken) = 0;
  virtual platform::Task<FacebookLoginResult> Login(const std::vector<std::string>& permissions) = 0;
  virtual void Logout() = 0;
};

// Never initialised or logged in; Login answers an error.
class FacebookWrapperNoOp final : public FacebookWrapperBase {
 public:
  bool IsInitialized() const override { return false; }
  bool IsLoggedIn() const override { return false; }
  std::optional<FacebookAccessToken> CurrentAccessToken() const override { return std::nullopt; }
  platform::Task<void> Init(const std::string& appId, const std::optional<std::string>& clientToken) override;
  platform::Task<FacebookLoginResult> Login(const std::vector<std::string>& permissions) override;
  void Logout() override {}
};

class LoginChannelFacebookSettings {
 public:
  // An empty application id logs and keeps nothing.
  LoginChannelFacebookSettings(const std::optional<std::string>& fbAppId,
                               const std::optional<std::vector<std::string>>& permissions = std::nullopt,
                               std::shared_ptr<FacebookWrapperBase> facebookWrapper = nullptr);

  const std::string& FacebookAppId() const { return facebookAppId_; }
  const std::vector<std::string>& FacebookPermissions() const { return facebookPermissions_; }
  const std::shared_ptr<FacebookWrapperBase>& FacebookWrapper() const { return facebookWrapper_; }

 private:
  std::string facebookAppId_;
  std::vector<std::string> facebookPermissions_;
  std::shared_ptr<FacebookWrapperBase> facebookWrapper_;
};

class LoginChannelFacebook : public LoginChannelBase {
 public:
  static constexpr int kLogoutChecks = 10;
  static constexpr std::chrono::milliseconds kLogoutCheckInterval{100};

  // Both are needed, else logs and keeps nothing (every step then fails with Unknown).
  // `dispatcher` runs the logout checks; null takes TaskUtil's.
  LoginChannelFacebook(std::shared_ptr<FacebookWrapperBase> facebook,
                       std::shared_ptr<const LoginChannelFacebookSettings> settings,
                       std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher = nullptr);

  kit::identity::AuthenticationMethod AuthenticationMethod() const override {
    return kit::identity::AuthenticationMethod::Facebook;
  }
  bool SupportsFrictionless() const override { return true; }
  platform::Task<bool> IsAuthenticated() override;
  ChannelLoginTask Login() override;
  ChannelLoginTask LoginFrictionless() override;
  ChannelLogoutTask Logout() override;

  virtual ChannelLoginTask ExecuteLogin(const std::optional<std::string>& clientToken);

 private:
  using Facebook = std::shared_ptr<FacebookWrapperBase>;
  using Settings = std::shared_ptr<const LoginChannelFacebookSettings>;
  using Dispatcher = std::shared_ptr<core::threading::ThreadDispatcherBase>;

  // The steps work on shared copies of the channel's parts, never on the channel: a step that
  // completes after the kit disposed the channel still runs on live objects.
  static ChannelLoginResult MapLoginResult(const FacebookLoginResult& result);
  static ChannelLoginTask LoginWith(const Facebook& facebook, const Settings& settings,
                                    const std::optional<std::string>& clientToken);
  static ChannelLogoutTask LogoutStep(const Facebook& facebook, const Dispatcher& dispatcher);

  std::shared_ptr<FacebookWrapperBase> facebook_;
  std::shared_ptr<const LoginChannelFacebookSettings> settings_;
  std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher_;
};

}  // namespace kavrik::login
