// Login channels: outside sign-in providers (Facebook, Sign in with Apple) that give the account
// commands LoginCredentials. LoginChannelBase is what a channel offers; LoginChannelTracked wraps
// one so that every step is tracked; LoginChannels is the list the flow is given.
//
// Channel failures are values (LoginChannelErrorInfo); a provider task's fault becomes an Unknown
// failure carrying the exception, except where noted. Main thread: provider callbacks continue
// synchronously on the thread that completes them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result/result.h"
#include "core/util/enum_names.h"
#include "kit/identity/identity_records.h"
#include "login/accounts/flow_tracking.h"
#include "platform/tasks/task.h"

namespace kavrik::login {

enum class LoginChannelFailure : std::int32_t {
  Unknown = 0,
  Canceled = 1,
  NotImplemented = 2,
  ResponseParsing = 3,
  NotSupported = 4,
};

inline constexpr auto kLoginChannelFailureNames =
    core::MakeEnumTable<LoginChannelFailure>({{LoginChannelFailure::Unknown, "Unknown"},
                                              {LoginChannelFailure::Canceled, "Canceled"},
                                              {LoginChannelFailure::NotImplemented, "NotImplemented"},
                                              {LoginChannelFailure::ResponseParsing, "ResponseParsing"},
                                              {LoginChannelFailure::NotSupported, "NotSupported"}});
constexpr const auto& EnumNamesOf(LoginChannelFailure) { return kLoginChannelFailureNames; }

struct LoginChannelErrorInfo {
  login::LoginChannelFailure LoginChannelFailure = login::LoginChannelFailure::Unknown;
  std::optional<kit::identity::LoginCredentials> LoginCredentials;

  // The failure's name: the text tracked for a failed channel step.
  std::string ToString() const;
  friend bool operator==(const LoginChannelErrorInfo&, const LoginChannelErrorInfo&) = default;
};

using ChannelLoginResult = core::Result<kit::identity::LoginCredentials, LoginChannelErrorInfo>;
using ChannelLogoutResult = core::Result<LoginChannelErrorInfo>;
using ChannelLoginTask = platform::Task<ChannelLoginResult>;
using ChannelLogoutTask = platform::Task<ChannelLogoutResult>;

class LoginChannelBase {
 public:
  virtual ~LoginChannelBase() = default;
  virtual kit::identity::AuthenticationMethod AuthenticationMethod() const = 0;
  virtual bool SupportsFrictionless() const = 0;
  virtual platform::Task<bool> IsAuthenticated() = 0;
  virtual ChannelLoginTask Login() = 0;
  // Signs in without a prompt when the provider already has the player.
  virtual ChannelLoginTask LoginFrictionless() = 0;
  virtual ChannelLogoutTask Logout() = 0;
};

// The channels given to the flow; each must have its own authentication method.
class LoginChannels {
 public:
  LoginChannels() = default;
  explicit LoginChannels(std::vector<std::shared_ptr<LoginChannelBase>> channels)
      : channels_(std::move(channels)) {}

  void Add(std::shared_ptr<LoginChannelBase> channel) { channels_.push_back(std::move(channel)); }
  bool Contains(kit::identity::AuthenticationMethod method) const;
  const std::vector<std::shared_ptr<LoginChannelBase>>& Channels() const { return channels_; }

 private:
  std::vector<std::shared_ptr<LoginChannelBase>> channels_;
};

// Tracks Submit before each step and its outcome after: success as Success in the step's state, a
// Canceled failure as Connect/Cancel whatever the state, any other failure as Fail with the
// failure's name. Results pass on unchanged; a faulted step is forwarded and not tracked.
class LoginChannelTracked final : public LoginChannelBase {
 public:
  LoginChannelTracked(std::shared_ptr<LoginChannelBase> channel,
                      std::shared_ptr<AuthenticationFlowTrackingBase> tracking);

  kit::identity::AuthenticationMethod AuthenticationMethod() const override;
  bool SupportsFrictionless() const override;
  platform::Task<bool> IsAuthenticated() override;
  ChannelLoginTask Login() override;
  ChannelLoginTask LoginFrictionless() override;
  ChannelLogoutTask Logout() override;

  const std::shared_ptr<LoginChannelBase>& Channel() const { return channel_; }

 private:
  template <typename R>
  platform::Task<R> Tracked(TrackFlowState state, const platform::Task<R>& step);

  std::shared_ptr<LoginChannelBase> channel_;
  std::shared_ptr<AuthenticationFlowTrackingBase> tracking_;
};

}  // namespace kavrik::login
