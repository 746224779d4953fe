// Canvas: the root of a tree of UI elements drawn together, at one place in the drawing order.
//
// Drawing order of canvases: screen-space-overlay canvases above everything else; then, among
// canvases (and, for camera canvases, world sprites) by the value of their sorting layer, then by
// sorting order, then (camera canvases against sprites) farther from the camera first; canvases
// equal in all of these draw in the order they were enabled. Inside a canvas, elements draw in
// hierarchy order: a parent before its children, children in sibling order, so the last sibling is
// on top. A Canvas below another canvas has no effect of its own: its elements belong to the outer
// canvas.
//
// The canvas drives its own RectTransform and Transform (RefreshLayout): its rectangle is the
// screen in canvas units, screen size / ScaleFactor, pivot at the centre; its anchors are fixed
// at (0, 0).
// - ScreenSpaceOverlay: world units are screen pixels; the canvas is centred on the screen and
//   scaled by ScaleFactor, so an element's world corners are its screen points.
// - ScreenSpaceCamera: the canvas fills the camera's view at PlaneDistance in front of it, scaled
//   by world units per pixel x ScaleFactor; with no camera set it behaves as an overlay canvas.
// RefreshLayout runs when the canvas is enabled, when a setting changes, every frame in Update,
// and before every raycast and render, so it follows Screen::SetResolution and camera changes; it
// does nothing when nothing changed. A CanvasReferenceScaler on the same object sets ScaleFactor.
//
// Cloning copies the settings (render mode, camera, plane distance, sorting, scale factor); the
// copy's camera is the copied camera when the original's lies in the cloned tree. The copy lays
// itself out and takes its place in the drawing order when it is enabled, like any new canvas.
//
// Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/cloneable.h"
#include "platform/engine/object.h"
#include "platform/ui/camera.h"
#include "platform/ui/component_registry.h"

namespace kavrik::platform {

class RectTransform;

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas final : public Cloneable<Canvas> {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  void RemapReferences(const CloneMap& map) override { map.Remap(worldCamera_); }

  // Root canvases that are live, in the order they became live.
  static std::vector<Canvas*> RootCanvases();

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of a camera-space canvas; nullptr when not set or destroyed.
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera);
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);
  // The camera through which screen points reach this canvas: nullptr for an overlay canvas.
  Camera* EventCamera() const;

  int SortingLayerId() const { return sortingLayerId_; }
  // An id that names no sorting layer is refused with a console error.
  void SetSortingLayerId(int id);
  std::string SortingLayerName() const;
  void SetSortingLayerName(const std::string& name);
  int SortingOrder() const { return sortingOrder_; }
  // Clamped to -32768..32767, the range of the engine's sorting orders.
  void SetSortingOrder(int order);

  // Only for a canvas below another: whether its subtree draws at its own layer and order.
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool overrideSorting) { overrideSorting_ = overrideSorting; }

  float ScaleFactor() const { return scaleFactor_; }
  // A factor that is not finite and above 0 is refused with a console error.
  void SetScaleFactor(float factor);

  // The root canvas above this one (or this one); nullptr when inactive.
  bool IsRootCanvas() const;
  // Brings the canvas's rectangle and transform in line with the screen, camera and scale.
  void RefreshLayout();
  // The sequence in which the canvas became live: the last tie-break of the drawing order.
  std::uint64_t EnableSequence() const { return enableSequence_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { RefreshLayout(); }

 private:
  struct Applied {
    int width = 0;
    int height = 0;
    float scale = 0.0f;
    float cameraSize = 0.0f;
    float cameraX = 0.0f;
    float cameraY = 0.0f;
    float cameraZ = 0.0f;
    float plane = 0.0f;
    bool camera = false;
    friend bool operator==(const Applied&, const Applied&) = default;
  };

  Applied Wanted() const;
  void Apply(const Applied& wanted);
  void Invalidate() { applied_.width = -1; }

  static ComponentRegistry<Canvas>& Registry();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  ObjectRef<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  std::uint64_t enableSequence_ = 0;
  Applied applied_{-1};
};

}  // namespace kavrik::platform
