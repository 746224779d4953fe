// SsoTokenStoreAndroid: the SSO tokens shared by the maker's games on an Android device, kept by
// the native library "com.varlo.identities.sso" and reached through the engine's native bridge.
//
// NativeBridge and NativeObject are the seam to the Java side: an Android build implements them
// over JNI (any call may throw for a Java exception) and registers the store under
// SsoTokenStoreFactory::kNativeStoreTypeName with Register(); no other build does, so the factory
// falls back to the preferences. Tokens cross the bridge as the JSON text of SsoTokenInfo.
//
// Native failures are logged and swallowed: reads answer what was read so far, writes do
// nothing, and the flow goes on without SSO tokens. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "login/accounts/account_stores.h"

namespace kavrik::login {

class NativeObject;
using NativeValue = std::variant<std::monostate, std::int64_t, std::string, std::shared_ptr<NativeObject>>;

class NativeObject {
 public:
  virtual ~NativeObject() = default;
  virtual NativeValue Call(std::string_view method, const std::vector<NativeValue>& args = {}) = 0;
};

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;
  // The static field "currentActivity" of the engine's player class.
  virtual std::shared_ptr<NativeObject> CurrentActivity() = 0;
  virtual std::shared_ptr<NativeObject> New(std::string_view className,
                                            const std::vector<NativeValue>& args) = 0;
  virtual NativeValue CallStatic(std::string_view className, std::string_view method,
                                 const std::vector<NativeValue>& args) = 0;
};

class SsoTokenStoreAndroid final : public SsoTokenStoreBase {
 public:
  static constexpr std::string_view kStoreClassName =
      "com.varlo.identities.sso.SsoTokenStoreCrossPackageAggregator";
  static constexpr std::string_view kTokenClassName = "com.varlo.identities.sso.SsoTokenInfo";

  explicit SsoTokenStoreAndroid(std::shared_ptr<NativeBridge> bridge);
  ~SsoTokenStoreAndroid() override { Dispose(true); }

  using SsoTokenStoreBase::Dispose;
  std::vector<SsoTokenInfo> Get() override;
  void Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) override;
  void Delete(const kit::Vid& vid) override;
  void DeleteAll() override;

  // Makes the factory find this store (the Android build calls it at start-up).
  static void Register(const std::shared_ptr<NativeBridge>& bridge);

 protected:
  void Dispose(bool disposing) override;

 private:
  // Runs `operation` on the native store, logging "native operation failed during <name>".
  template <typename F>
  void Guarded(std::string_view name, F&& operation);

  std::shared_ptr<NativeBridge> bridge_;
  std::shared_ptr<NativeObject> nativeStore_;
  bool isDisposed_ = false;
};

}  // namespace kavrik::login
