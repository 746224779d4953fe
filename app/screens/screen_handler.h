// ScreenHandler: the one place that watches the screen. Every frame (and once when it
// initialises) it compares the screen size with the last one seen; on a change it logs
// "Screen Layout Changed", clamps the device's safe area to the allowed aspect ratios (centred in
// it), sets the main camera's orthographic size so that it always shows the reference width (up
// to the maximum ratio), works out the safe area in world units, its centre and the pixel-to-unit
// ratio, and notifies the six listener kinds in the order: safe-area aspect ratio, actual aspect
// ratio, resolution, screen size, safe area, pixel-to-unit ratio. Each notification walks a copy
// of its list, so a listener may unregister while being called. Listener exceptions are not
// caught here.
//
// A single instance made from the resource "ScreenHandler"; it takes its camera from
// CameraController. Registering a listener twice keeps one entry; a new listener is told the
// current value at once. When the handler is destroyed every listener is told OnUnsubscribed and
// the lists are cleared. Main thread only.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/screens/reference_layout.h"
#include "app/screens/screen_listeners.h"
#include "app/util/singleton.h"
#include "platform/ui/camera.h"

namespace kavrik::app::screens {

// An ordered list of listeners of one kind, without duplicates.
template <typename L>
class ListenerList {
 public:
  // False when the listener was already listed.
  bool Add(L* listener) {
    if (listener == nullptr || std::find(items_.begin(), items_.end(), listener) != items_.end())
      return false;
    items_.push_back(listener);
    return true;
  }
  void Remove(L* listener) {
    items_.erase(std::remove(items_.begin(), items_.end(), listener), items_.end());
  }
  template <typename F>
  void Notify(F&& call) const {
    const std::vector<L*> copy = items_;
    for (L* listener : copy) call(*listener);
  }
  void UnsubscribeAll() {
    Notify([](L& listener) { listener.OnUnsubscribed(); });
    items_.clear();
  }
  std::size_t Size() const { return items_.size(); }

 private:
  std::vector<L*> items_;
};

class ScreenHandler : public util::Singleton<ScreenHandler> {
 public:
  static constexpr std::string_view kTemplateName = "ScreenHandler";

  // The safe area clamped to [minAspectRatio, maxAspectRatio], centred in the device's area.
  static platform::Rect ClampSafeArea(platform::Rect deviceArea, float minAspectRatio, float maxAspectRatio);

  // Scene settings, set before the handler initialises.
  void SetReferenceResolution(platform::Vector2 resolution) { referenceResolution_ = resolution; }
  void SetInitialScreenSize(float size) { initialScreenSize_ = size; }
  void SetAspectRatioLimits(float minAspectRatio, float maxAspectRatio);
  void SetReferenceDistance(float distance) { referenceDistance_ = distance; }

  float PixelToUnitRatio() const { return pixelToUnitRatio_; }
  platform::Vector2 Origin() const { return origin_; }
  platform::Vector2 SafeScreenSize() const { return safeScreenSize_; }
  platform::Vector2 ReferenceResolution() const { return referenceResolution_; }
  platform::Rect SafeArea() const { return safeArea_; }

  void RegisterForScreenSize(IScreenSizeListener* listener);
  void RegisterForSafeArea(ISafeAreaListener* listener);
  void RegisterForResolution(IScreenResolutionListener* listener);
  void RegisterForPtoU(IScreenPtoUListener* listener);
  void RegisterSafeAreaAr(ISafeAreaArListener* listener);
  void RegisterActualArea(IActualAreaListener* listener);
  void UnregisterForScreenSize(IScreenSizeListener* listener) { screenSize_.Remove(listener); }
  void UnregisterForSafeArea(ISafeAreaListener* listener) { safeAreaListeners_.Remove(listener); }
  void UnregisterForResolution(IScreenResolutionListener* listener) { resolution_.Remove(listener); }
  void UnregisterForPtoU(IScreenPtoUListener* listener) { pixelToUnit_.Remove(listener); }
  void UnregisterSafeAreaAr(ISafeAreaArListener* listener) { safeAreaAr_.Remove(listener); }
  void UnregisterActualArea(IActualAreaListener* listener) { actualArea_.Remove(listener); }

  // Reference units from the screen centre of a world position, and back (at referenceDistance).
  platform::Vector2 GetScreenPosition(platform::Vector3 worldPos) const;
  platform::Vector3 GetWorldPosition(platform::Vector2 screenPos) const;

  // The per-frame check; does nothing while the screen size is unchanged.
  void CheckScreen();

 protected:
  void OnInitialize() override;
  void Update() override { CheckScreen(); }
  void OnDestroy() override;

 private:
  void UpdateSafeArea();
  void UpdateScreenParameters();
  void NotifyListeners();
  float SafeAreaAspectRatio() const;
  float ActualAspectRatio() const;

  platform::Vector2 referenceResolution_ = kReferenceResolution;
  float initialScreenSize_ = 3.75f;
  float minAspectRatio_ = 1.0f;
  float maxAspectRatio_ = 1.7786667f;
  float referenceDistance_ = 10.0f;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  platform::Vector2 origin_;
  platform::Vector2 safeScreenSize_;
  float pixelToUnitRatio_ = 0.0f;
  float aspectRatio_ = 0.0f;
  float referenceWidth_ = 0.0f;
  platform::Rect safeArea_;
  ListenerList<IScreenSizeListener> screenSize_;
  ListenerList<ISafeAreaListener> safeAreaListeners_;
  ListenerList<IScreenResolutionListener> resolution_;
  ListenerList<IScreenPtoUListener> pixelToUnit_;
  ListenerList<ISafeAreaArListener> safeAreaAr_;
  ListenerList<IActualAreaListener> actualArea_;
  platform::Camera* camera_ = nullptr;
};

}  // namespace kavrik::app::screens
