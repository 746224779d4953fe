#include "platform/ui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sorting_group.h"
#include "platform/ui/sorting_layers.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::platform {

namespace {

// p -> m p + t. The walk composes one per level instead of running every corner up the parent
// chain again.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 t;

  // The transform's own step: rotate(scale(p)) + local position.
  static Affine Local(const Transform& transform) {
    const Quaternion q = transform.LocalRotation();
    const Vector3 s = transform.LocalScale();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Affine a;
    const float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    for (int i = 0; i < 3; ++i) {
      a.m[i][0] = r[i][0] * s.x;
      a.m[i][1] = r[i][1] * s.y;
      a.m[i][2] = r[i][2] * s.z;
    }
    a.t = transform.LocalPosition();
    return a;
  }

  // parent * Local(node), without the rotation maths for a node that has none (most UI elements).
  static Affine Compose(const Affine& parent, const Transform& node) {
    if (!(node.LocalRotation() == Quaternion::Identity())) return parent * Local(node);
    const Vector3 s = node.LocalScale();
    Affine c;
    for (int i = 0; i < 3; ++i) {
      c.m[i][0] = parent.m[i][0] * s.x;
      c.m[i][1] = parent.m[i][1] * s.y;
      c.m[i][2] = parent.m[i][2] * s.z;
    }
    c.t = parent.Apply(node.LocalPosition());
    return c;
  }

  // From `transform`'s local space to world space.
  static Affine World(const Transform* transform) {
    if (transform == nullptr) return {};
    return Compose(World(transform->Parent()), *transform);
  }

  // World to screen pixels through an orthographic camera, read off the camera's own mapping.
  static Affine Screen(const Camera& camera) {
    const Vector3 o = camera.WorldToScreenPoint({0, 0, 0});
    const Vector3 axes[] = {camera.WorldToScreenPoint({1, 0, 0}) - o,
                            camera.WorldToScreenPoint({0, 1, 0}) - o,
                            camera.WorldToScreenPoint({0, 0, 1}) - o};
    Affine a;
    for (int j = 0; j < 3; ++j) {
      a.m[0][j] = axes[j].x;
      a.m[1][j] = axes[j].y;
      a.m[2][j] = axes[j].z;
    }
    a.t = o;
    return a;
  }

  Vector3 ApplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Vector3 Apply(Vector3 p) const { return ApplyVector(p) + t; }

  friend Affine operator*(const Affine& a, const Affine& b) {
    Affine c;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j)
        c.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    }
    c.t = a.Apply(b.t);
    return c;
  }
};

// The image of `local` (a rectangle in the space `toScreen` maps from) on the screen.
ScreenQuad QuadOf(const Affine& toScreen, Rect local) {
  const Vector3 origin = toScreen.Apply({local.XMin(), local.YMin(), 0.0f});
  const Vector3 u = toScreen.ApplyVector({local.width, 0.0f, 0.0f});
  const Vector3 v = toScreen.ApplyVector({0.0f, local.height, 0.0f});
  return {{origin.x, origin.y}, {u.x, u.y}, {v.x, v.y}};
}

// A sprite's own picture, stretched over what it paints (nine-slicing and tiling aside).
const Texture2D* SpritePicture(const SpriteRenderer& renderer) {
  const auto& sprite = renderer.GetSprite();
  return sprite != nullptr ? sprite->Texture().get() : nullptr;
}

class Collector {
 public:
  Collector(DrawList::Purpose purpose, std::optional<Vector2> onlyAt) : purpose_(purpose), onlyAt_(onlyAt) {}

  std::vector<DrawItem> Take() { return std::move(items_); }

  // Walks a live root canvas in hierarchy order, with the canvas groups folded in.
  void Walk(Canvas& canvas) {
    canvas.RefreshLayout();
    camera_ = canvas.EventCamera();
    base_ = {camera_ != nullptr ? 0 : 1,
             SortingLayers::Instance().ValueOf(canvas.SortingLayerId()),
             canvas.SortingOrder(),
             0,
             0,
             camera_ != nullptr ? canvas.PlaneDistance() : 0.0f,
             canvas.EnableSequence(),
             0};
    canvasBase_ = base_;
    group_ = nullptr;
    clip_.reset();
    layerId_ = canvas.SortingLayerId();
    const Affine toScreen = camera_ != nullptr ? Affine::Screen(*camera_) : Affine{};
    Visit(canvas.GetTransform(), toScreen * Affine::World(canvas.GetTransform().Parent()),
          CanvasGroup::State{});
  }

  void AddSprites(const Camera& camera) {
    const Affine toScreen = Affine::Screen(camera);
    for (const auto& entry : SpriteRenderer::Live()) {
      const SpriteRenderer& renderer = *entry.component;
      const std::optional<Rect> bounds = renderer.LocalBounds();
      const Color color = renderer.DrawColor();
      if (!bounds || !(color.a > 0.0f)) continue;
      Push({&renderer.GetSceneObject(), QuadOf(toScreen * Affine::World(&renderer.GetTransform()), *bounds),
            color, std::nullopt, WorldOrder(camera, renderer.GetTransform(), &renderer, entry.sequence),
            renderer.SortingLayerId(), &camera, nullptr, SpritePicture(renderer)});
    }
  }

  void AddColliders(const Camera& camera) {
    const Affine toScreen = Affine::Screen(camera);
    for (const auto& entry : BoxCollider2D::Live()) {
      const BoxCollider2D& collider = *entry.component;
      const ColliderRank rank = RankOf(camera, collider, entry.sequence);
      Push({&collider.GetSceneObject(),
            QuadOf(toScreen * Affine::World(&collider.GetTransform()), collider.LocalBox()),
            {},
            std::nullopt,
            rank.order,
            rank.layerId,
            &camera});
    }
  }

 private:
  struct ColliderRank {
    DrawOrder order;
    int layerId = SortingLayers::kDefaultId;
  };

  // A collider takes the drawing order of what its object shows, so that a touch meets first what
  // is drawn on top: its own sprite renderer, or, where it has none (a card: the collider on the
  // view's root, the faces on its children), the highest drawn sprite below it. A subtree with a
  // collider of its own ranks that collider instead. With nothing drawn it stays at the default
  // layer and order 0.
  ColliderRank RankOf(const Camera& camera, const BoxCollider2D& collider, std::uint64_t sequence) {
    const Transform& transform = collider.GetTransform();
    if (const auto* renderer = collider.GetSceneObject().GetComponent<SpriteRenderer>())
      return {WorldOrder(camera, transform, renderer, sequence), renderer->SortingLayerId()};
    ColliderRank rank{WorldOrder(camera, transform, nullptr, sequence), SortingLayers::kDefaultId};
    bool found = false;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
      HighestDrawnBelow(camera, *transform.GetChild(i), rank, found);
    return rank;
  }

  void HighestDrawnBelow(const Camera& camera, const Transform& node, ColliderRank& rank, bool& found) {
    const SceneObject& object = node.GetSceneObject();
    if (!object.ActiveInHierarchy() || object.GetComponent<BoxCollider2D>() != nullptr) return;
    if (const auto* renderer = object.GetComponent<SpriteRenderer>()) {
      if (const std::optional<std::uint64_t> sequence = LiveSpriteSequence(*renderer);
          sequence && renderer->LocalBounds() && renderer->DrawColor().a > 0.0f) {
        const DrawOrder order = WorldOrder(camera, node, renderer, *sequence);
        if (!found || DrawsBefore(rank.order, order)) rank = {order, renderer->SortingLayerId()};
        found = true;
      }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      HighestDrawnBelow(camera, *node.GetChild(i), rank, found);
  }

  // The sequence in which `renderer` became live, or nullopt when it is not drawn at all.
  std::optional<std::uint64_t> LiveSpriteSequence(const SpriteRenderer& renderer) {
    if (!spriteSequences_) {
      spriteSequences_.emplace();
      for (const auto& entry : SpriteRenderer::Live())
        spriteSequences_->emplace(entry.component, entry.sequence);
    }
    const auto found = spriteSequences_->find(&renderer);
    if (found == spriteSequences_->end()) return std::nullopt;
    return found->second;
  }

  static DrawOrder WorldOrder(const Camera& camera, const Transform& transform,
                              const SpriteRenderer* renderer, std::uint64_t sequence) {
    const int layer = renderer != nullptr ? renderer->SortingLayerId() : SortingLayers::kDefaultId;
    DrawOrder order{0,
                    SortingLayers::Instance().ValueOf(layer),
                    renderer != nullptr ? renderer->SortingOrder() : 0,
                    0,
                    0,
                    transform.Position().z - camera.GetTransform().Position().z,
                    sequence,
                    0};
    return InGroup(order, SortingGroup::Governing(transform));
  }

  // The group's place replaces the member's own, which then ranks it inside the group.
  static DrawOrder InGroup(DrawOrder order, const SortingGroup* group) {
    if (group == nullptr) return order;
    order.innerLayerValue = order.layerValue;
    order.innerOrder = order.sortingOrder;
    order.layerValue = SortingLayers::Instance().ValueOf(group->SortingLayerId());
    order.sortingOrder = group->SortingOrder();
    return order;
  }

  void Visit(const Transform& node, const Affine& parentToScreen, CanvasGroup::State state) {
    const SceneObject& object = node.GetSceneObject();
    if (!object.ActiveInHierarchy()) return;
    const Affine toScreen = Affine::Compose(parentToScreen, node);
    const SortingGroup* outerGroup = group_;
    if (const auto* group = object.GetComponent<SortingGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
      group_ = group;
    }
    // A nested canvas that overrides the sorting moves its subtree to its own layer and order.
    const DrawOrder outerBase = base_;
    const DrawOrder outerCanvasBase = canvasBase_;
    const int outerLayerId = layerId_;
    const auto* nested = object.GetComponent<Canvas>();
    const bool overrides = nested != nullptr && nested->IsActiveAndEnabled() && nested->OverrideSorting() &&
                           !nested->IsRootCanvas();
    if (overrides) {
      base_.layerValue = SortingLayers::Instance().ValueOf(nested->SortingLayerId());
      base_.sortingOrder = nested->SortingOrder();
      canvasBase_.layerValue = base_.layerValue;
      canvasBase_.sortingOrder = base_.sortingOrder;
      layerId_ = nested->SortingLayerId();
    }
    const std::optional<Rect> outerClip = clip_;
    NarrowClip(object, toScreen);
    if (const auto* rect = object.GetComponent<RectTransform>()) {
      if (const CanvasGroup* group = rect->ElementGroup()) state = group->Apply(state);
      if (const Graphic* graphic = rect->ElementGraphic();
          graphic != nullptr && graphic->IsActiveAndEnabled()) {
        Add(*graphic, *rect, toScreen, state);
      }
    }
    ++base_.index;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(*node.GetChild(i), toScreen, state);
    group_ = outerGroup;
    clip_ = outerClip;
    if (overrides) {
      base_.layerValue = outerBase.layerValue;
      base_.sortingOrder = outerBase.sortingOrder;
      canvasBase_ = outerCanvasBase;
      layerId_ = outerLayerId;
    }
  }

  void Add(const Graphic& graphic, const RectTransform& rect, const Affine& toScreen,
           const CanvasGroup::State& state) {
    DrawOrder order = base_;
    if (group_ != nullptr) {
      order = InGroup(canvasBase_, group_);
      order.index = base_.index;
      order.sequence = base_.sequence;
    }
    DrawItem item{&graphic.GetSceneObject(), {}, {}, std::nullopt, order, layerId_, camera_};
    item.clip = clip_;
    if (purpose_ == DrawList::Purpose::Raycast) {
      if (!graphic.RaycastTarget() || !state.blocksRaycasts) return;
      item.area = QuadOf(toScreen, rect.GetRect());
    } else {
      const std::optional<Paint> paint = graphic.GetPaint();
      if (!paint || !(paint->color.a * state.alpha > 0.0f)) return;
      item.area = QuadOf(toScreen, paint->area);
      item.color = paint->color;
      item.color.a *= state.alpha;
      item.radial = paint->radial;
      item.text = paint->text;
      item.texture = paint->texture;
    }
    Push(item);
  }

  // A mask on `object` clips its subtree to its rectangle on the screen, inside the clips above.
  void NarrowClip(const SceneObject& object, const Affine& toScreen) {
    const auto* mask = object.GetComponent<RectMask>();
    const auto* rect = object.GetComponent<RectTransform>();
    if (mask == nullptr || rect == nullptr || !mask->IsActiveAndEnabled()) return;
    clip_ = RectMask::Narrow(clip_, QuadOf(toScreen, rect->GetRect()).Bounds());
  }

  // Nothing of a clipped item shows, or the point looked at lies outside its clip.
  bool ClippedAway(const DrawItem& item) const {
    if (!item.clip) return false;
    if (onlyAt_) return !item.clip->Contains(*onlyAt_);
    return !item.VisibleBounds();
  }

  void Push(const DrawItem& item) {
    if (onlyAt_ && !item.area.Contains(*onlyAt_)) return;
    if (ClippedAway(item)) return;
    items_.push_back(item);
  }

  DrawList::Purpose purpose_;
  std::optional<Vector2> onlyAt_;
  std::vector<DrawItem> items_;
  const Camera* camera_ = nullptr;
  DrawOrder base_;
  DrawOrder canvasBase_;                 // the canvas's own place, before any group
  const SortingGroup* group_ = nullptr;  // the group the walk is inside
  int layerId_ = 0;
  std::optional<Rect> clip_;  // the masks' clip over the node being walked
  // Filled on the first collider that ranks by what is drawn below it.
  std::optional<std::unordered_map<const SpriteRenderer*, std::uint64_t>> spriteSequences_;
};

}  // namespace

std::optional<Vector2> ScreenQuad::ToUnit(Vector2 point) const {
  const float det = u.x * v.y - u.y * v.x;
  if (det == 0.0f || !std::isfinite(det)) return std::nullopt;
  const Vector2 d = point - origin;
  return Vector2{(d.x * v.y - d.y * v.x) / det, (u.x * d.y - u.y * d.x) / det};
}

bool ScreenQuad::Contains(Vector2 point) const {
  if (IsAxisAligned()) {
    // The common case, without a division; the same half-open test in unit terms.
    const bool inX = u.x > 0.0f ? point.x >= origin.x && point.x < origin.x + u.x
                                : u.x < 0.0f && point.x <= origin.x && point.x > origin.x + u.x;
    const bool inY = v.y > 0.0f ? point.y >= origin.y && point.y < origin.y + v.y
                                : v.y < 0.0f && point.y <= origin.y && point.y > origin.y + v.y;
    return inX && inY;
  }
  const std::optional<Vector2> unit = ToUnit(point);
  return unit && unit->x >= 0.0f && unit->x < 1.0f && unit->y >= 0.0f && unit->y < 1.0f;
}

std::optional<Rect> DrawItem::VisibleBounds() const { return RectMask::Visible(area.Bounds(), clip); }

Rect ScreenQuad::Bounds() const {
  const Vector2 corners[] = {origin, origin + u, origin + v, origin + u + v};
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const Vector2& c : corners) {
    xMin = std::min(xMin, c.x);
    xMax = std::max(xMax, c.x);
    yMin = std::min(yMin, c.y);
    yMax = std::max(yMax, c.y);
  }
  return Rect::MinMax(xMin, yMin, xMax, yMax);
}

bool DrawsBefore(const DrawOrder& a, const DrawOrder& b) {
  if (a.tier != b.tier) return a.tier < b.tier;
  if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.innerLayerValue != b.innerLayerValue) return a.innerLayerValue < b.innerLayerValue;
  if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
  if (a.distance != b.distance) return a.distance > b.distance;
  if (a.sequence != b.sequence) return a.sequence < b.sequence;
  return a.index < b.index;
}

std::vector<DrawItem> DrawList::Collect(Purpose purpose, std::optional<Vector2> onlyAt) {
  Collector collector(purpose, onlyAt);
  for (Canvas* canvas : Canvas::RootCanvases()) collector.Walk(*canvas);
  if (const Camera* camera = Camera::Main()) {
    if (purpose == Purpose::Render) {
      collector.AddSprites(*camera);
    } else {
      collector.AddColliders(*camera);
    }
  }
  std::vector<DrawItem> items = collector.Take();
  std::stable_sort(items.begin(), items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return DrawsBefore(a.order, b.order); });
  return items;
}

}  // namespace kavrik::platform
