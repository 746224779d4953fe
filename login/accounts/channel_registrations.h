// The container registrations of the login channels.
//
// VdkDependencyAuthenticationFacebook registers the Facebook SDK wrapper (FacebookWrapperNoOp
// unless the game registers the real one), the Facebook channel made from that wrapper and the
// game's LoginChannelFacebookSettings, and a decorator of LoginChannels that appends the Facebook
// channel when the list has none of method Facebook. The Sign in with Apple registrations install
// nothing on this platform: they only say so at Info. Used on the building thread.
#pragma once

#include "core/container/vdk.h"

namespace kavrik::login {

class VdkDependencyAuthenticationFacebook final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class VdkDependencyAuthenticationSignInWithApple final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

// The engine-specific form of the Apple registration.
class VdkDependencyAuthenticationSignInWithAppleEngine final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::login
