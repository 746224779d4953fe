/*
 * Turns card state into changes on four sprite renderers and pointer events into listener calls.
 * SetCard and SetBack store their value and pass through ConfigureCard, which derives rotation and
 * shadow from it. The glow is a chain of tweens, each started when the one before completes, and
 * the bob is one endless tween kept so that it can be stopped. Reset restores the look and the tap
 * count, while Clear drops the listener and the face-down flag. A missing renderer is skipped, so
 * a partly built card still works.
 */
#include "views/cards/card_view.h"

#include <cmath>
#include <utility>

#include "app/util/tween_extensions.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/tweens.h"
#include "platform/ui/camera.h"
#include "platform/ui/event_data.h"

namespace kavrik::views {

namespace {

using platform::SpriteRenderer;

constexpr float kTrumpDelay = 2.0f;
constexpr float kGlowResetDuration = 0.25f;
constexpr platform::Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

void Tint(SpriteRenderer* renderer, platform::Color color) {
  if (renderer != nullptr) renderer->SetColor(color);
}

void Reactivate(SpriteRenderer* renderer) {
  if (renderer != nullptr && !renderer->GetSceneObject().ActiveSelf())
    renderer->GetSceneObject().SetActive(true);
}

// The camera controller holds the scene's main camera; asking the engine for it directly spares a
// touch the controller's template look-up.
const platform::Camera* TouchCamera() { return platform::Camera::Main(); }

}  // namespace

// Copies only the set-up. Card, face-down flag, listener, tap count and bob tween start at their
// defaults, so a clone neither reports to the source's listener nor holds its tween. The renderer
// references still name the source's sprites until RemapReferences runs.
CardView::CardView(const CardView& other)
    : Cloneable(other),
      shadowSpriteRenderer_(other.shadowSpriteRenderer_),
      backSpriteRenderer_(other.backSpriteRenderer_),
      frontSpriteRenderer_(other.frontSpriteRenderer_),
      glowSpriteRenderer_(other.glowSpriteRenderer_),
      cardSpriteHolder_(other.cardSpriteHolder_),
      trumpCardAnimationData_(other.trumpCardAnimationData_) {}

// A renderer reference added to the class must be remapped here as well as copied in the
// constructor, or the clone would go on drawing with the source's sprite.
void CardView::RemapReferences(const platform::CloneMap& map) {
  map.Remap(shadowSpriteRenderer_);
  map.Remap(backSpriteRenderer_);
  map.Remap(frontSpriteRenderer_);
  map.Remap(glowSpriteRenderer_);
}

void CardView::SetRenderers(SpriteRenderer* shadow, SpriteRenderer* back, SpriteRenderer* front,
                            SpriteRenderer* glow) {
  shadowSpriteRenderer_ = shadow;
  backSpriteRenderer_ = back;
  frontSpriteRenderer_ = front;
  glowSpriteRenderer_ = glow;
}

void CardView::SetCard(const game::model::Card& card) {
  card_ = card;
  if (SpriteRenderer* front = FrontRenderer(); front != nullptr && cardSpriteHolder_ != nullptr)
    front->SetSprite(cardSpriteHolder_->GetCardSprite(card.Id()));
  ConfigureCard();
}

void CardView::SetBack(bool isBack) {
  isBack_ = isBack;
  ConfigureCard();
}

// Only y is replaced in the angles read back, so a tilt about z is carried over when the card
// turns.
void CardView::ConfigureCard() {
  platform::Transform& transform = Transform();
  platform::Vector3 euler = platform::EulerAngles(transform.Rotation());
  euler.y = isBack_ ? 180.0f : 0.0f;
  transform.SetRotation(platform::Quaternion::Euler(euler.x, euler.y, euler.z));
  if (SpriteRenderer* shadow = ShadowRenderer()) shadow->SetEnabled(!isBack_);
}

// Sets the order number within a layer; the static overload taking a string sets the layer's name.
void CardView::SetSortingLayer(int sortingOrder) {
  for (SpriteRenderer* renderer : {ShadowRenderer(), BackRenderer(), FrontRenderer(), GlowRenderer()}) {
    if (renderer != nullptr) renderer->SetSortingOrder(sortingOrder);
  }
}

void CardView::ChangeCardViewLayer(const std::string& layerName) {
  for (SpriteRenderer* renderer : {ShadowRenderer(), FrontRenderer(), BackRenderer(), GlowRenderer()})
    SetSortingLayer(renderer, layerName);
}

void CardView::ResetCardViewLayer() {
  ChangeCardViewLayer(DefaultSortingLayerName);
  ResetTrumpCardAnimation();
}

void CardView::SetSortingLayer(SpriteRenderer* renderer, const std::string& layerName) {
  if (renderer != nullptr) renderer->SetSortingLayerName(layerName);
}

void CardView::SetColor(platform::Color color) { Tint(FrontRenderer(), color); }

void CardView::SetGrayColor() {
  Tint(FrontRenderer(), kGray);
  Tint(BackRenderer(), kGray);
}

void CardView::SetDefaultColor() {
  Tint(FrontRenderer(), platform::Color::White());
  Tint(BackRenderer(), platform::Color::White());
}

// The comparison is with the renderer's present alpha: going from 0.995 to 1 differs by 0.005 and
// is not written, so the alpha can rest up to 0.01 from the value asked for.
void CardView::ChangeAlpha(SpriteRenderer* renderer, float alpha) {
  if (renderer == nullptr) return;
  platform::Color color = renderer->GetColor();
  if (std::abs(color.a - alpha) <= AlphaTolerance) return;
  color.a = alpha;
  renderer->SetColor(color);
}

void CardView::ChangeOrderLayer(SpriteRenderer* renderer) {
  if (renderer != nullptr && renderer->SortingOrder() != SortingOrder)
    renderer->SetSortingOrder(SortingOrder);
}

// With no glow renderer no tween is made and onComplete is dropped, which also ends a chain that
// relies on it.
void CardView::FadeGlow(float alpha, double duration, double delay, platform::EaseFunction curve,
                        std::function<void()> onComplete) {
  SpriteRenderer* glow = GlowRenderer();
  if (glow == nullptr) return;
  auto tween = platform::Tweens::Fade(
      platform::TweenTarget(*glow), [glow] { return glow->GetColor(); },
      [glow](platform::Color color) { glow->SetColor(color); }, alpha, duration);
  tween->SetDelay(delay);
  if (curve) {
    tween->SetEase(std::move(curve));
  } else {
    tween->SetEase(platform::Ease::Linear);
  }
  if (onComplete) tween->OnComplete(std::move(onComplete));
}

// With Duration 1 and the delay on, the glow starts at 2 s, is lit at 2.5, dark at 3.5 and lit
// again at 4. The callbacks hold an ObjectRef, not a bare this, because the view may be gone when
// a step completes; the chain then ends.
void CardView::StartTrumpCardAnimation(bool delayDisabled) {
  const double half = static_cast<double>(trumpCardAnimationData_.Duration) * 0.5;
  const platform::ObjectRef<CardView> self(this);
  FadeGlow(1.0f, half, delayDisabled ? 0.0 : kTrumpDelay, trumpCardAnimationData_.GlowCurve, [self, half] {
    CardView* view = self.Get();
    if (view == nullptr) return;
    view->FadeGlow(0.0f, half, half, {}, [self, half] {
      if (CardView* again = self.Get()) again->FadeGlow(1.0f, half, 0.0, {}, {});
    });
  });
}

void CardView::ResetTrumpCardAnimation() {
  SpriteRenderer* glow = GlowRenderer();
  if (glow == nullptr) return;
  // Earlier glow tweens must go first: one still running would write the alpha against this fade,
  // and its completion could light the glow again.
  app::TweenExtensions::KillAnimation(glow);
  FadeGlow(0.0f, kGlowResetDuration, 0.0, {}, {});
}

void CardView::PlayYoyoMoveAnimation() {
  platform::Transform& transform = Transform();
  // The target is fixed from the height at the moment of the call, so place the card before
  // starting the bob.
  auto tween = platform::Tweens::LocalMove(transform, platform::Axis::Y,
                                           transform.LocalPosition().y + YoyoMargin, YoyoDuration);
  tween->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Yoyo);
  yoyoTweener_ = tween;
  isPlayingYoyoAnimation_ = true;
}

void CardView::StopYoyoMoveAnimation() {
  if (!isPlayingYoyoAnimation_) return;
  if (yoyoTweener_ != nullptr) yoyoTweener_->Kill(false);
  yoyoTweener_.reset();
  isPlayingYoyoAnimation_ = false;
}

platform::Vector3 CardView::GetWorldPosition(const platform::PointerEventData& eventData) const {
  const platform::Camera* camera = TouchCamera();
  // Without a main camera the raw screen point is passed on, in pixels, with z at 0.
  if (camera == nullptr) return {eventData.position.x, eventData.position.y, 0.0f};
  const float depth = camera->GetTransform().Position().z - Transform().Position().z;
  return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, depth});
}

void CardView::Reset() {
  for (SpriteRenderer* renderer : {FrontRenderer(), BackRenderer(), ShadowRenderer(), GlowRenderer()})
    Reactivate(renderer);
  cardClicked_ = 0;
  platform::Transform& transform = Transform();
  transform.SetPosition(platform::Vector3::Zero());
  transform.SetRotation(platform::Quaternion::Identity());
  transform.SetLocalScale(platform::Vector3::One());
  ChangeAlpha(ShadowRenderer(), kShadowAlpha);
  ChangeAlpha(BackRenderer(), 1.0f);
  ChangeAlpha(FrontRenderer(), 1.0f);
  // Set to dark at once, so that the fade started by ResetCardViewLayer below begins at 0 and
  // shows nothing.
  ChangeAlpha(GlowRenderer(), 0.0f);
  ResetCardViewLayer();
  for (SpriteRenderer* renderer : {ShadowRenderer(), BackRenderer(), FrontRenderer(), GlowRenderer()})
    ChangeOrderLayer(renderer);
  SetDefaultColor();
  StopYoyoMoveAnimation();
}

// The flag changes without ConfigureCard, so the object stays turned until Reset or the next
// SetCard or SetBack.
void CardView::Clear() {
  RemoveEventListener();
  isBack_ = false;
}

void CardView::OnPointerClick(platform::PointerEventData& eventData) {
  if (cardEventListener_ != nullptr) cardEventListener_->OnCardViewClicked(this);
  // Counted after OnCardViewClicked, so a listener that calls ResetCardClick there makes this
  // click a first tap. Two plain clicks run 0 to 1 with OnDown, then 1 to 2 with OnDoubleTap and
  // back to 0. The listener is tested again before each call since a callback may remove it.
  const int before = cardClicked_++;
  if (before == 0) {
    if (cardEventListener_ == nullptr) return;
    cardEventListener_->OnDown(this, GetWorldPosition(eventData));
  }
  if (cardClicked_ == 2) {
    cardClicked_ = 0;
    if (cardEventListener_ != nullptr) cardEventListener_->OnDoubleTap(this);
  } else if (cardClicked_ >= 3) {
    cardClicked_ = 0;
    if (cardEventListener_ != nullptr) cardEventListener_->OnUp(this);
  }
}

void CardView::OnBeginDrag(platform::PointerEventData& eventData) {
  if (cardEventListener_ != nullptr) cardEventListener_->OnBeginDrag(this, GetWorldPosition(eventData));
}

void CardView::OnDrag(platform::PointerEventData& eventData) {
  if (cardEventListener_ != nullptr) cardEventListener_->OnDrag(this, GetWorldPosition(eventData));
}

void CardView::OnEndDrag(platform::PointerEventData& eventData) {
  if (cardEventListener_ != nullptr) cardEventListener_->OnEndDrag(this, GetWorldPosition(eventData));
}

// A press reports OnTouch; the listener's OnDown comes from the first counted click instead.
void CardView::OnPointerDown(platform::PointerEventData& eventData) {
  if (cardEventListener_ != nullptr) cardEventListener_->OnTouch(this, GetWorldPosition(eventData));
}

}  // namespace kavrik::views
