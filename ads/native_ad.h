// NativeAd<Self, Base>: what every ad object shares: its slot name, the handle of its native ad,
// its type's registry of live objects (through which callbacks find it), disposal and the leak
// warning. Self supplies, as statics: DestroyNative(handle), the bridge call that destroys its
// native ad, and kLeakWarning, the warning written when an object that was never disposed dies.
//
// Objects are made through Self::Create, which registers the new object under its handle (nothing
// is registered for an empty handle). Disposal destroys the native ad and unregisters, once;
// requests made afterwards are still forwarded with the old handle, the SDK deciding what they do.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/native/logger.h"
#include "ads/native/native_handle.h"
#include "ads/native/weak_reference_map.h"

namespace kavrik::ads {

// The type codes of interstitial and prestitial callbacks (the rewarded ad numbers its own).
enum class FullScreenMessageType {
  AdLoaded = 0,
  AdDisplayed = 1,
  AdClicked = 2,
  AdDismissed = 3,
  AdSkipped = 4,
  AdFailedToDisplay = 5,
  AdFailedToLoad = 6,
  AdFailedMemoryThreshold = 7,
};

template <typename Self, typename Base>
class NativeAd : public Base {
 public:
  ~NativeAd() override {
    if (this->EndOfLifeWarningDue() && !disposed_) Logger::LogWarning(Self::kLeakWarning);
  }

  // (Re-declared so that Dispose(bool) below does not hide it.)
  void Dispose() override { Base::Dispose(); }

  const NativeHandle& Handle() const { return handle_; }
  const std::optional<std::string>& SlotName() const { return slotName_; }

  static WeakReferenceMap<Self>& Registry() {
    static WeakReferenceMap<Self> registry;
    return registry;
  }

 protected:
  NativeAd(std::optional<std::string> slotName, NativeHandle handle)
      : handle_(std::move(handle)), slotName_(std::move(slotName)) {}

  static std::shared_ptr<Self> Register(std::shared_ptr<Self> ad) {
    Registry().Add(ad->Handle(), ad);
    return ad;
  }

  // The disposing flag does not change the steps.
  void Dispose(bool /*disposing*/) override {
    if (disposed_) return;
    Self::DestroyNative(handle_);
    Registry().Remove(handle_);
    disposed_ = true;
  }

 private:
  NativeHandle handle_;
  std::optional<std::string> slotName_;
  bool disposed_ = false;
};

}  // namespace kavrik::ads
