/*
 * Each operation makes its Java calls inside Guarded, which turns an exception into a log entry,
 * so callers never see one. The constructor obtains the Java store once; if that fails,
 * nativeStore_ stays null and later operations log an error and have no effect. Disposal closes
 * the Java store and makes later calls return early.
 */
#include "login/accounts/sso_token_store_android.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "core/logging/log.h"
#include "core/util/type_registry.h"

namespace kavrik::login {

namespace {

using Log = core::Log<SsoTokenStoreAndroid>;

// Throws when the value holds another alternative of the variant, for instance monostate where a
// string is expected, so it belongs inside a try block such as Guarded's.
template <typename T>
T As(const NativeValue& value) {
  const T* held = std::get_if<T>(&value);
  if (held == nullptr) throw std::runtime_error("unexpected native value");
  return *held;
}

// The right type is not enough here: the shared_ptr itself may be null, and callers dereference
// the result without a check.
std::shared_ptr<NativeObject> Object(const NativeValue& value) {
  auto object = As<std::shared_ptr<NativeObject>>(value);
  if (!object) throw std::runtime_error("null native object");
  return object;
}

}  // namespace

SsoTokenStoreAndroid::SsoTokenStoreAndroid(std::shared_ptr<NativeBridge> bridge)
    : bridge_(std::move(bridge)) {
  try {
    if (!bridge_) throw std::runtime_error("no native bridge");
    const auto activity = bridge_->CurrentActivity();
    if (!activity) throw std::runtime_error("no activity");
    // The application context lives as long as the process, so the store does not hold on to an
    // activity.
    const NativeValue context = activity->Call("getApplicationContext");
    nativeStore_ = bridge_->New(kStoreClassName, {context});
  } catch (...) {
    Log::Error(std::current_exception(), "native operation failed during GetNativeTokenStore");
    nativeStore_ = nullptr;
  }
}

template <typename F>
void SsoTokenStoreAndroid::Guarded(std::string_view name, F&& operation) {
  try {
    if (!nativeStore_) throw std::runtime_error("no native store");
    operation(*nativeStore_);
  } catch (...) {
    Log::Error(std::current_exception(), "native operation failed during {0}", name);
  }
}

std::vector<SsoTokenInfo> SsoTokenStoreAndroid::Get() {
  std::vector<SsoTokenInfo> tokens;
  if (isDisposed_) {
    Log::Error("Get Error - Disposed already");
    return tokens;
  }
  Guarded("Get", [&](NativeObject& store) {
    // The vector lives outside the lambda, so a throw at element 2 still returns what elements 0
    // and 1 gave. An element whose text yields no SsoTokenInfo is skipped without ending the loop.
    const auto list = Object(store.Call("get"));
    const std::int64_t size = As<std::int64_t>(list->Call("size"));
    for (std::int64_t i = 0; i < size; ++i) {
      const auto element = Object(list->Call("get", {i}));
      const auto json = Object(element->Call("toJson"));
      if (auto info = SsoTokenInfo::Parse(As<std::string>(json->Call("toString"))))
        tokens.push_back(std::move(*info));
    }
  });
  return tokens;
}

void SsoTokenStoreAndroid::Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) {
  if (!ssoTokenInfo || isDisposed_) {
    Log::Error("Save Error - Preconditions failure");
    return;
  }
  Guarded("Save", [&](NativeObject& store) {
    // The token crosses as JSON and is parsed into a Java object first, which is what save
    // receives; a throw there skips the save.
    const NativeValue token =
        bridge_->CallStatic(kTokenClassName, "Parse", {ssoTokenInfo->ToJson().ToString()});
    store.Call("save", {token});
  });
}

void SsoTokenStoreAndroid::Delete(const kit::Vid& vid) {
  if (isDisposed_) {
    Log::Error("Delete Error - Disposed already");
    return;
  }
  Guarded("Delete", [&](NativeObject& store) { store.Call("delete", {vid.Value()}); });
}

void SsoTokenStoreAndroid::DeleteAll() {
  if (isDisposed_) {
    Log::Error("DeleteAll Error - Disposed already");
    return;
  }
  Guarded("DeleteAll", [&](NativeObject& store) { store.Call("deleteAll"); });
}

void SsoTokenStoreAndroid::Dispose(bool) {
  if (isDisposed_) return;
  // Runs at most once: the destructor calls Dispose again, and the check above then returns. The
  // flag is set even when close throws, as Guarded swallows the exception.
  Guarded("Dispose", [&](NativeObject& store) { store.Call("close"); });
  isDisposed_ = true;
}

void SsoTokenStoreAndroid::Register(const std::shared_ptr<NativeBridge>& bridge) {
  // The lambda shares ownership of the bridge, keeping it alive as long as the registration, and
  // each call creates a separate store.
  core::TypeRegistry::Instance().RegisterFactory<SsoTokenStoreBase>(
      std::string(SsoTokenStoreFactory::kNativeStoreTypeName),
      std::function<std::shared_ptr<SsoTokenStoreBase>()>(
          [bridge] { return std::make_shared<SsoTokenStoreAndroid>(bridge); }));
}

}  // namespace kavrik::login
