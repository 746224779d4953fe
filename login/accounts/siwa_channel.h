// The Sign in with Apple login channel: Apple's answer (through SignInWithAppleWrapperBase) is
// traded for the maker's access token ("issuetoken" of the service client), which is kept with
// the Apple login under "<key>_<app id>" of the preferences so that IsAuthenticated can ask Apple
// about the same user later.
//
// The kept record holds the access token and Apple's codes, so it is sealed at rest like the
// account store (SealedPreferenceText, key "varlo_siwa_token"). Text forms of the records blank
// those secrets. Main thread; the channel lives as long as the kit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_fragment.h"
#include "core/json/json_reader.h"
#include "core/storage/preferences_base.h"
#include "kit/common/service_client_base.h"
#include "login/accounts/login_channels.h"
#include "login/accounts/sealed_record_list.h"
#include "platform/secure_keys.h"

namespace kavrik::login {

enum class SignInWithAppleCredentialState : std::int32_t {
  Precondition = -2,
  NotAvailable = -1,
  Revoked = 0,
  Authorized = 1,
  NotFound = 2,
  Transferred = 3,
  Unknown = 4,
};

// Apple's answer. JSON keys "name", "mail", "userId", "authCode", "idToken", each written only
// when not empty; an empty string reads as absent; other keys are logged at Warn and skipped.
struct SiwaLoginInfo {
  std::optional<std::string> Name;
  std::optional<std::string> Email;
  std::optional<std::string> AuthCode;
  std::optional<std::string> IdToken;
  std::optional<std::string> UserId;

  core::JsonFragment ToJson() const;
  // The JSON with the code and the token blanked.
  std::string ToString() const;
  static std::optional<SiwaLoginInfo> Parse(core::JsonReader& reader);
  friend bool operator==(const SiwaLoginInfo&, const SiwaLoginInfo&) = default;
};

// {"loginInfo": {...}, "accessToken": "..."}; an empty access token reads as absent.
struct SiwaVisLoginInfo {
  std::optional<SiwaLoginInfo> LoginInfo;
  std::optional<std::string> AccessToken;

  core::JsonFragment ToJson() const;
  std::string ToString() const;
  static std::optional<SiwaVisLoginInfo> Parse(core::JsonReader& reader);
  // Nothing for an empty or malformed text.
  static std::optional<SiwaVisLoginInfo> Parse(std::string_view text);
  friend bool operator==(const SiwaVisLoginInfo&, const SiwaVisLoginInfo&) = default;
};

using SiwaAuthenticateResult = core::Result<SiwaLoginInfo, LoginChannelFailure>;

class SignInWithAppleWrapperBase {
 public:
  virtual ~SignInWithAppleWrapperBase() = default;
  virtual platform::Task<SiwaAuthenticateResult> Authenticate() = 0;
  virtual platform::Task<SignInWithAppleCredentialState> GetCredentialState(
      const std::optional<std::string>& userId) = 0;
};

// Not supported ("NoOp implementation"); no credential available.
class SignInWithAppleWrapperNoOp : public SignInWithAppleWrapperBase {
 public:
  platform::Task<SiwaAuthenticateResult> Authenticate() override;
  platform::Task<SignInWithAppleCredentialState> GetCredentialState(
      const std::optional<std::string>&) override;

 protected:
  virtual std::string_view Reason() const { return "NoOp implementation"; }
};

// The wrapper of builds for other platforms than iOS.
class SignInWithAppleWrapperNonApple final : public SignInWithAppleWrapperNoOp {
 public:
  platform::Task<SiwaAuthenticateResult> Authenticate() override;

 protected:
  std::string_view Reason() const override { return "Non-iOS implementation"; }
};

class LoginChannelSignInWithApple final : public LoginChannelBase {
 public:
  static constexpr std::string_view kDefaultPreferencesKey = "varlo_siwa_token_v2";
  static constexpr std::string_view kOlderPreferencesKey = "varlo_siwa_token_v1";
  static constexpr std::string_view kSealKeyName = "varlo_siwa_token";
  static constexpr std::string_view kIssueTokenPath = "issuetoken";

  LoginChannelSignInWithApple(std::shared_ptr<SignInWithAppleWrapperBase> wrapper,
                              std::shared_ptr<kit::ServiceClientBase> serviceClient,
                              std::shared_ptr<core::PreferencesBase> preferences,
                              std::string preferencesKey = std::string(kDefaultPreferencesKey),
                              std::optional<std::string> networkAppId = std::nullopt,
                              std::shared_ptr<platform::SecureKeys> keys = platform::SecureKeys::Instance());

  kit::identity::AuthenticationMethod AuthenticationMethod() const override {
    return kit::identity::AuthenticationMethod::SignInWithApple;
  }
  bool SupportsFrictionless() const override { return false; }
  platform::Task<bool> IsAuthenticated() override;
  ChannelLoginTask Login() override;
  ChannelLoginTask LoginFrictionless() override;
  ChannelLogoutTask Logout() override;

  // "<preferences key>_<app id of the service client's settings>".
  std::string PreferencesKey() const;
  std::optional<SiwaVisLoginInfo> StoredLogin() const;

 private:
  // What a sign-in's continuations need; they share it, so a sign-in that completes after the
  // channel (or the kit that held it) is gone still finishes on live objects.
  struct State {
    std::shared_ptr<SignInWithAppleWrapperBase> wrapper;
    std::shared_ptr<kit::ServiceClientBase> serviceClient;
    std::string preferencesKey;
    std::optional<std::string> networkAppId;
    SealedPreferenceText stored;
    std::optional<std::string> AppId() const;
    std::string PreferencesKey() const;
  };

  static ChannelLoginTask RequestToken(const std::shared_ptr<State>& state, const SiwaLoginInfo& info);

  std::shared_ptr<State> state_;
};

}  // namespace kavrik::login
