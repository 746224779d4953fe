// The records the game hands to the native ads SDK: thin mirrors of SDK objects. Each holds the
// native handle of its SDK object and turns every write into one bridge call on it; none keeps a
// copy of what was written, so nothing can be read back.
//
// VadeContext bundles a UserContext (never absent) and a VexpContext (may be absent); its native
// context is built once, at construction, so replacing either later changes only the references.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/native/native_handle.h"

namespace kavrik::ads {

using Text = std::optional<std::string>;

struct TargetingParameter {
  TargetingParameter(Text key, Text value) : key(std::move(key)), value(std::move(value)) {}
  Text key;
  Text value;
};

class UserContext {
 public:
  UserContext();
  UserContext(const UserContext&) = delete;
  UserContext& operator=(const UserContext&) = delete;
  virtual ~UserContext();

  const NativeHandle& Handle() const { return handle_; }

  void SetAppNetworkUserId(const Text& value);
  void SetPlayerId(const Text& value);
  void SetVLiveId(const Text& value);
  void SetVLiveToken(const Text& value);
  void SetFacebookId(const Text& value);
  void SetFacebookToken(const Text& value);
  void SetPntId(const Text& value);
  void SetPntToken(const Text& value);
  // The social network's id, the user's id on it and the auth token, in this order.
  void SetUserAuthInfo(const Text& snId, const Text& snVid, const Text& snAuthToken);
  void AddCustomTargetingParameter(const TargetingParameter& parameter);
  void RemoveCustomTargetingParameter(const Text& key);
  void RemoveAllCustomTargetingParameters();

 private:
  NativeHandle handle_;
};

// The same user context, under the targeting vocabulary.
class TargetingContext : public UserContext {
 public:
  void AddTargetingParameter(const TargetingParameter& parameter) { AddCustomTargetingParameter(parameter); }
  void RemoveTargetingParameter(const Text& key) { RemoveCustomTargetingParameter(key); }
  void RemoveTargetingParameters() { RemoveAllCustomTargetingParameters(); }
};

class VexpContext {
 public:
  VexpContext();
  VexpContext(const VexpContext&) = delete;
  VexpContext& operator=(const VexpContext&) = delete;
  ~VexpContext();

  const NativeHandle& Handle() const { return handle_; }
  void AddAttribute(const Text& key, const Text& value);
  void RemoveAttribute(const Text& key);
  bool KeyExists(const Text& key);

 private:
  NativeHandle handle_;
};

class VadeContext {
 public:
  VadeContext();
  // A none user context is replaced by a new one.
  explicit VadeContext(std::shared_ptr<UserContext> userContext);
  VadeContext(std::shared_ptr<UserContext> userContext, std::shared_ptr<VexpContext> vexpContext);

  const NativeHandle& Handle() const { return handle_; }
  void SetHandle(NativeHandle handle) { handle_ = std::move(handle); }
  const std::shared_ptr<UserContext>& GetUserContext() const { return userContext_; }
  void SetUserContext(std::shared_ptr<UserContext> userContext);
  const std::shared_ptr<VexpContext>& GetVexpContext() const { return vexpContext_; }
  void SetVexpContext(std::shared_ptr<VexpContext> vexpContext) { vexpContext_ = std::move(vexpContext); }

 private:
  NativeHandle handle_;
  std::shared_ptr<UserContext> userContext_;
  std::shared_ptr<VexpContext> vexpContext_;
};

class AdClientConfigOptions {
 public:
  AdClientConfigOptions();

  const NativeHandle& Handle() const { return handle_; }
  void SetDevelopmentModeEnabled(bool enabled);
  void SetBannerHiddenLoadEnabled(bool enabled);
  void SetStandInAdLoadEnabled(bool enabled);
  void SetAdaptiveBannerRotateEnabled(bool enabled);
  void SetContinueLoadingI12Enabled(bool enabled);
  void SetAutomatedInAppPurchaseTrackingEnabled(bool enabled);
  void SetNetworksTestModeEnabled(bool enabled);
  void SetEagerReloadExpiredAdEnabled(bool enabled);

 private:
  NativeHandle handle_;
};

// The track call the SDK asks the game to make; empty texts are stored as none.
class TrackContext {
 public:
  TrackContext(const Text& counter, const Text& kingdom, const Text& phylum, const Text& clazz,
               const Text& family, const Text& genus, const Text& value, const Text& milestone);

  Text Counter, Kingdom, Phylum, Clazz, Family, Genus, Value, Milestone;

  // "counter:{0} kingdom:{1} phylum:{2} class:{3} family:{4} genus:{5} value:{6} milestone:{7}",
  // none printing as nothing.
  std::string ToString() const;
};

}  // namespace kavrik::ads
