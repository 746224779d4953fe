/*
 * Forwards the game's user, attribute and option settings to the native SDK through
 * NativeInterface. Each wrapper creates its native object in its constructor and passes that
 * handle with every later call. VadeContext joins a user context and an optional VexpContext into
 * one native context, so what it bundles must be settled before that context is created.
 * TrackContext stands apart: it holds plain texts and makes no bridge calls.
 */
#include "ads/contexts.h"

#include <array>

#include "ads/native/native_interface.h"
#include "ads/utils.h"
#include "core/text/format.h"

namespace kavrik::ads {

// The wrapper owns its native object from here to the destructor. Copying is deleted in the header
// because two wrappers with one handle would each destroy it.
UserContext::UserContext() : handle_(NativeInterface::CreateUserContext()) {}
UserContext::~UserContext() { NativeInterface::DestroyUserContext(handle_); }

// As in the setters below, the value goes on unchanged: a none or empty text is passed to the
// bridge as it is, with no check here.
void UserContext::SetAppNetworkUserId(const Text& value) {
  NativeInterface::SetAppNetworkUserId(handle_, value);
}
void UserContext::SetPlayerId(const Text& value) { NativeInterface::SetPlayerId(handle_, value); }
void UserContext::SetVLiveId(const Text& value) { NativeInterface::SetVLiveId(handle_, value); }
void UserContext::SetVLiveToken(const Text& value) { NativeInterface::SetVLiveToken(handle_, value); }
void UserContext::SetFacebookId(const Text& value) { NativeInterface::SetFacebookId(handle_, value); }
void UserContext::SetFacebookToken(const Text& value) { NativeInterface::SetFacebookToken(handle_, value); }
void UserContext::SetPntId(const Text& value) { NativeInterface::SetPntId(handle_, value); }
void UserContext::SetPntToken(const Text& value) { NativeInterface::SetPntToken(handle_, value); }
// All three arguments have the same type, so swapping two of them compiles without complaint; keep
// the order equal to that of the bridge call.
void UserContext::SetUserAuthInfo(const Text& snId, const Text& snVid, const Text& snAuthToken) {
  NativeInterface::SetUserAuthInfo(handle_, snId, snVid, snAuthToken);
}
void UserContext::AddCustomTargetingParameter(const TargetingParameter& parameter) {
  NativeInterface::AddCustomTargetingParameter(handle_, parameter);
}
void UserContext::RemoveCustomTargetingParameter(const Text& key) {
  NativeInterface::RemoveCustomTargetingParameter(handle_, key);
}
void UserContext::RemoveAllCustomTargetingParameters() {
  NativeInterface::RemoveAllCustomTargetingParameters(handle_);
}

// Follows the same ownership rule as UserContext: one wrapper, one native object, destroyed with
// the wrapper.
VexpContext::VexpContext() : handle_(NativeInterface::CreateVexpContext()) {}
VexpContext::~VexpContext() { NativeInterface::DestroyVexpContext(handle_); }
void VexpContext::AddAttribute(const Text& key, const Text& value) {
  NativeInterface::AddAttributeVexpContext(handle_, key, value);
}
void VexpContext::RemoveAttribute(const Text& key) {
  NativeInterface::RemoveAttributeVexpContext(handle_, key);
}
// Asks the native object each time, since the wrapper keeps no list of the keys it has added.
bool VexpContext::KeyExists(const Text& key) { return NativeInterface::KeyExistsVexpContext(handle_, key); }

// Passing null on makes SetUserContext create a fresh UserContext, so the default object also has
// one.
VadeContext::VadeContext() : VadeContext(nullptr) {}

VadeContext::VadeContext(std::shared_ptr<UserContext> userContext) {
  // This must precede the native call, which takes the raw pointer from userContext_; in the other
  // order it would get null. The handle is assigned in the body for the same reason: handle_ is
  // declared before userContext_, so an initializer would run too early.
  SetUserContext(std::move(userContext));
  handle_ = NativeInterface::CreateVadeContext(userContext_.get());
}

VadeContext::VadeContext(std::shared_ptr<UserContext> userContext, std::shared_ptr<VexpContext> vexpContext)
    : vexpContext_(std::move(vexpContext)) {
  SetUserContext(std::move(userContext));
  // The user context is present by now, but the VexpContext pointer is null when the caller gave
  // none.
  handle_ = NativeInterface::CreateVadeContext(userContext_.get(), vexpContext_.get());
}

// Null never gets stored: it is replaced by a new UserContext, which also creates a new native
// object. The native context behind handle_ is not rebuilt.
void VadeContext::SetUserContext(std::shared_ptr<UserContext> userContext) {
  userContext_ = userContext ? std::move(userContext) : std::make_shared<UserContext>();
}

AdClientConfigOptions::AdClientConfigOptions() : handle_(NativeInterface::CreateClientConfigOptions()) {}

// Like the setters below, this writes one switch straight to the native options and keeps no local
// copy.
void AdClientConfigOptions::SetDevelopmentModeEnabled(bool enabled) {
  NativeInterface::SetDevelopmentModeEnabled(handle_, enabled);
}
void AdClientConfigOptions::SetBannerHiddenLoadEnabled(bool enabled) {
  NativeInterface::SetBannerHiddenLoadEnabled(handle_, enabled);
}
void AdClientConfigOptions::SetStandInAdLoadEnabled(bool enabled) {
  NativeInterface::SetStandInAdLoadEnabled(handle_, enabled);
}
// The bridge function has a shorter name, without "Banner".
void AdClientConfigOptions::SetAdaptiveBannerRotateEnabled(bool enabled) {
  NativeInterface::SetAdaptiveRotateEnabled(handle_, enabled);
}
// The bridge function lacks the "I12" of this name.
void AdClientConfigOptions::SetContinueLoadingI12Enabled(bool enabled) {
  NativeInterface::SetContinueLoadingEnabled(handle_, enabled);
}
void AdClientConfigOptions::SetAutomatedInAppPurchaseTrackingEnabled(bool enabled) {
  NativeInterface::SetAutomatedInAppPurchaseTrackingEnabled(handle_, enabled);
}
void AdClientConfigOptions::SetNetworksTestModeEnabled(bool enabled) {
  NativeInterface::SetNetworksTestModeEnabled(handle_, enabled);
}
void AdClientConfigOptions::SetEagerReloadExpiredAdEnabled(bool enabled) {
  NativeInterface::SetEagerReloadExpiredAdEnabled(handle_, enabled);
}

// The conversion of "" to none happens only here. The fields are public, and a text assigned to
// one later is stored as given.
TrackContext::TrackContext(const Text& counter, const Text& kingdom, const Text& phylum, const Text& clazz,
                           const Text& family, const Text& genus, const Text& value, const Text& milestone)
    : Counter(Utils::EmptyStringToNull(counter)),
      Kingdom(Utils::EmptyStringToNull(kingdom)),
      Phylum(Utils::EmptyStringToNull(phylum)),
      Clazz(Utils::EmptyStringToNull(clazz)),
      Family(Utils::EmptyStringToNull(family)),
      Genus(Utils::EmptyStringToNull(genus)),
      Value(Utils::EmptyStringToNull(value)),
      Milestone(Utils::EmptyStringToNull(milestone)) {}

std::string TrackContext::ToString() const {
  // Clazz is printed under the key "class". The array holds pointers to the fields, so no text is
  // copied to build it.
  const std::array<std::pair<std::string_view, const Text*>, 8> pairs{{{"counter", &Counter},
                                                                       {"kingdom", &Kingdom},
                                                                       {"phylum", &Phylum},
                                                                       {"class", &Clazz},
                                                                       {"family", &Family},
                                                                       {"genus", &Genus},
                                                                       {"value", &Value},
                                                                       {"milestone", &Milestone}}};
  std::string out;
  for (const auto& [name, value] : pairs) {
    // The output is empty only before the first pair, because each pair adds at least its name and
    // a colon; so every pair but the first gets a leading space. With counter "a" and the rest
    // none, the text starts "counter:a kingdom: phylum:" and ends in "milestone:".
    out += core::Format(out.empty() ? "{0}:{1}" : " {0}:{1}", name, value->value_or(""));
  }
  return out;
}

}  // namespace kavrik::ads
