#include "login/accounts/channel_registrations.h"

#include <memory>

#include "core/logging/log.h"
#include "login/accounts/facebook_channel.h"

namespace kavrik::login {

using Initializer = core::Vdk::Initializer;

void VdkDependencyAuthenticationFacebook::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<FacebookWrapperBase>(
      [](Initializer&) { return std::make_shared<FacebookWrapperNoOp>(); });
  builder.SetFactory<LoginChannelFacebook>([](Initializer& in) {
    return std::make_shared<LoginChannelFacebook>(in.Get<FacebookWrapperBase>(),
                                                  in.Get<LoginChannelFacebookSettings>());
  });
  builder.AddDecorator<LoginChannels>([](Initializer& in, std::shared_ptr<LoginChannels> channels) {
    if (channels && !channels->Contains(kit::identity::AuthenticationMethod::Facebook)) {
      channels->Add(in.Get<LoginChannelFacebook>());
    }
    return channels;
  });
}

void VdkDependencyAuthenticationSignInWithApple::Init(core::Vdk::Builder&) {
  core::Log<VdkDependencyAuthenticationSignInWithApple>::Info(
      "VdkDependencyAuthenticationSignInWithApple not installing channel on non-ios platform");
}

void VdkDependencyAuthenticationSignInWithAppleEngine::Init(core::Vdk::Builder&) {
  core::Log<VdkDependencyAuthenticationSignInWithAppleEngine>::Info(
      "VdkDependencyAuthenticationSignInWithAppleEngine not installing channel on non-ios platform");
}

}  // namespace kavrik::login
