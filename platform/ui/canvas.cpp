/*
 * Fits root canvases to the screen, or to the view of their camera. OnEnable and the setters that
 * affect layout end in RefreshLayout, which gathers the inputs in an Applied value, compares them
 * with those last applied and calls Apply only when they differ. Apply places and scales the
 * transform, sizes the rect and passes a changed rect on to the children. Sorting settings are
 * only stored and cause no layout.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_reference_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/sorting_layers.h"

namespace kavrik::platform {

ComponentRegistry<Canvas>& Canvas::Registry() {
  static ComponentRegistry<Canvas> registry;
  return registry;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> roots;
  for (const auto& entry : Registry().Entries()) {
    if (entry.component->IsRootCanvas()) roots.push_back(entry.component);
  }
  return roots;
}

// Leaves out enableSequence_ and applied_, which belong to one canvas's own enabling and layout; a
// clone gets its own in OnEnable.
Canvas::Canvas(const Canvas& other)
    : Cloneable(other),
      renderMode_(other.renderMode_),
      worldCamera_(other.worldCamera_),
      planeDistance_(other.planeDistance_),
      sortingLayerId_(other.sortingLayerId_),
      sortingOrder_(other.sortingOrder_),
      overrideSorting_(other.overrideSorting_),
      scaleFactor_(other.scaleFactor_) {}

void Canvas::Awake() { RectTransform::Of(GetSceneObject()); }

void Canvas::OnEnable() {
  Registry().Add(this);
  // The sequence is the registry's to assign, so it is read back from the entry after Add.
  for (const auto& entry : Registry().Entries()) {
    if (entry.component == this) enableSequence_ = entry.sequence;
  }
  Invalidate();
  RefreshLayout();
}

void Canvas::OnDisable() { Registry().Remove(this); }

// Computed at each call because it depends on the ancestors: a canvas inside another counts as a
// root while the outer one is disabled or inactive.
bool Canvas::IsRootCanvas() const {
  for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    const auto* outer = t->GetSceneObject().GetComponent<Canvas>();
    if (outer != nullptr && outer->IsActiveAndEnabled()) return false;
  }
  return true;
}

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  RefreshLayout();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = ObjectRef<Camera>(camera);
  RefreshLayout();
}

void Canvas::SetPlaneDistance(float distance) {
  planeDistance_ = distance;
  RefreshLayout();
}

// Null also in camera mode when no camera is set; Wanted then leaves the camera out, and the
// canvas is laid out in pixels.
Camera* Canvas::EventCamera() const {
  return renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
}

void Canvas::SetSortingLayerId(int id) {
  if (!SortingLayers::Instance().IsValid(id)) {
    Console::Instance().LogError(
        fmt::format("Canvas::SetSortingLayerId refused: no sorting layer has id {0}", id));
    return;
  }
  sortingLayerId_ = id;
}

std::string Canvas::SortingLayerName() const { return SortingLayers::Instance().IdToName(sortingLayerId_); }

void Canvas::SetSortingLayerName(const std::string& name) {
  sortingLayerId_ = SortingLayers::Instance().NameToId(name);
}

// Clamps to the signed 16-bit range without an error: 40000 becomes 32767.
void Canvas::SetSortingOrder(int order) { sortingOrder_ = std::clamp(order, -32768, 32767); }

void Canvas::SetScaleFactor(float factor) {
  if (!std::isfinite(factor) || factor <= 0.0f) {
    Console::Instance().LogError(fmt::format("Canvas::SetScaleFactor refused: {0}", factor));
    return;
  }
  scaleFactor_ = factor;
  RefreshLayout();
}

// Collects every input that Apply takes from the screen, the camera and the settings. A new input
// has to be added to Applied too, or a change in it will not trigger a layout.
Canvas::Applied Canvas::Wanted() const {
  const Screen& screen = Screen::Instance();
  Applied wanted{screen.Width(), screen.Height(), scaleFactor_};
  if (const Camera* camera = EventCamera()) {
    const Vector3 eye = camera->GetTransform().Position();
    wanted.camera = true;
    wanted.cameraSize = camera->OrthographicSize();
    wanted.cameraX = eye.x;
    wanted.cameraY = eye.y;
    wanted.cameraZ = eye.z;
    wanted.plane = planeDistance_;
  }
  return wanted;
}

void Canvas::RefreshLayout() {
  if (IsDestroyed()) return;
  // A nested canvas is laid out by the canvas it lies in.
  if (!IsRootCanvas()) return;
  // An active scaler overwrites scaleFactor_, so a factor given to SetScaleFactor is replaced in
  // the refresh that call makes. If the scaler's result is not finite and above 0, the previous
  // factor stays.
  if (auto* scaler = GetSceneObject().GetComponent<CanvasReferenceScaler>();
      scaler != nullptr && scaler->IsActiveAndEnabled()) {
    const float factor = scaler->ScaleFactorFor(Screen::Instance().Width(), Screen::Instance().Height());
    if (std::isfinite(factor) && factor > 0.0f) scaleFactor_ = factor;
  }
  const Applied wanted = Wanted();
  if (wanted == applied_) return;
  Apply(wanted);
}

void Canvas::Apply(const Applied& wanted) {
  // Stored before the writes below, so a RefreshLayout reached from within them with the same
  // inputs returns at the comparison.
  applied_ = wanted;
  const auto width = static_cast<float>(wanted.width);
  const auto height = static_cast<float>(wanted.height);
  Transform& transform = GetTransform();
  float unitsPerPixel = 1.0f;
  if (wanted.camera) {
    // The camera shows twice its size over the screen's height: size 5 on 1080 pixels gives 10 /
    // 1080 units per pixel.
    unitsPerPixel = 2.0f * wanted.cameraSize / height;
    transform.SetPosition({wanted.cameraX, wanted.cameraY, wanted.cameraZ + wanted.plane});
  } else {
    // Without a camera one unit is one pixel, and centring at half the screen puts the lower-left
    // corner at the world origin.
    transform.SetPosition({width * 0.5f, height * 0.5f, 0.0f});
  }
  transform.SetRotation(Quaternion::Identity());
  // The parent's scale is divided out, so that the canvas has the wanted scale in the world
  // whatever it hangs under.
  const Vector3 parentScale =
      transform.Parent() != nullptr ? transform.Parent()->LossyScale() : Vector3::One();
  const float scale = unitsPerPixel * wanted.scale;
  transform.SetLocalScale(Vector3::InverseScale({scale, scale, scale}, parentScale));

  RectTransform& rect = RectTransform::Of(GetSceneObject());
  rect.Sync();
  const Rect before = rect.GetRect();
  // The fields are set directly, and the children are told once, after all four are in place.
  rect.anchorMin_ = {0.0f, 0.0f};
  rect.anchorMax_ = {0.0f, 0.0f};
  rect.pivot_ = {0.5f, 0.5f};
  // The scale factor shrinks the rect as it enlarges the transform, so the canvas still fills the
  // screen: 1920 x 1080 at factor 2 gives a 960 x 540 rect.
  rect.sizeDelta_ = {width / wanted.scale, height / wanted.scale};
  // A mere move or rescale, such as a camera that pans, leaves the rect equal and spares the
  // children a layout.
  if (!(rect.GetRect() == before)) rect.PropagateToChildren();
}

}  // namespace kavrik::platform
