#include "login/accounts/login_channels.h"

#include <algorithm>
#include <utility>

#include "core/threading/v_task_extensions.h"

namespace kavrik::login {

using core::threading::VTaskExtensions;

std::string LoginChannelErrorInfo::ToString() const {
  return std::string(kLoginChannelFailureNames.Name(LoginChannelFailure));
}

bool LoginChannels::Contains(kit::identity::AuthenticationMethod method) const {
  return std::any_of(channels_.begin(), channels_.end(), [&](const auto& channel) {
    return channel && channel->AuthenticationMethod() == method;
  });
}

LoginChannelTracked::LoginChannelTracked(std::shared_ptr<LoginChannelBase> channel,
                                         std::shared_ptr<AuthenticationFlowTrackingBase> tracking)
    : channel_(std::move(channel)), tracking_(std::move(tracking)) {}

kit::identity::AuthenticationMethod LoginChannelTracked::AuthenticationMethod() const {
  return channel_->AuthenticationMethod();
}

bool LoginChannelTracked::SupportsFrictionless() const { return channel_->SupportsFrictionless(); }

platform::Task<bool> LoginChannelTracked::IsAuthenticated() { return channel_->IsAuthenticated(); }

ChannelLoginTask LoginChannelTracked::Login() {
  tracking_->FlowStep(AuthenticationMethod(), TrackFlowState::Connect, TrackPromptAction::Submit);
  return Tracked(TrackFlowState::Connect, channel_->Login());
}

ChannelLoginTask LoginChannelTracked::LoginFrictionless() {
  tracking_->FlowStep(AuthenticationMethod(), TrackFlowState::ConnectFrictionless, TrackPromptAction::Submit);
  return Tracked(TrackFlowState::ConnectFrictionless, channel_->LoginFrictionless());
}

ChannelLogoutTask LoginChannelTracked::Logout() {
  tracking_->FlowStep(AuthenticationMethod(), TrackFlowState::Logout, TrackPromptAction::Submit);
  return Tracked(TrackFlowState::Logout, channel_->Logout());
}

template <typename R>
platform::Task<R> LoginChannelTracked::Tracked(TrackFlowState state, const platform::Task<R>& step) {
  const auto method = AuthenticationMethod();
  return VTaskExtensions::CallbackOrForwardErrors(
      step, [tracking = tracking_, method, state](const platform::Task<R>& done) -> R {
        // Inspect the task's own result, so that the copy handed on is still unchecked.
        R passedOn = done.Result();
        const R& result = done.Result();
        if (result.PeekSuccessful()) {
          tracking->FlowStep(method, state, TrackPromptAction::Success);
        } else if (const auto& error = result.ErrorInfo()->Error();
                   error.LoginChannelFailure == LoginChannelFailure::Canceled) {
          tracking->FlowStep(method, TrackFlowState::Connect, TrackPromptAction::Cancel);
        } else {
          tracking->FlowStep(method, state, TrackPromptAction::Fail, error.ToString());
        }
        return passedOn;
      });
}

}  // namespace kavrik::login
