// CardView: a card on the table, a pooled view (the card pool hands it out, Reset, and takes it
// back). Four sprites on child objects: shadow, back, front (the face from the CardSpriteHolder)
// and the trump glow. It shows one card face up or down (face down turns the object to y = 180
// and hides the shadow), reports touches to its listener, counts taps towards a double tap, and
// offers the small visual operations the motion commands and deck views use: sorting order of all
// four sprites, sorting layer names, alpha (written only when it changes by more than
// AlphaTolerance), tints, the trump glow and a hovering bob.
//
// Tap counting: every click reports OnCardViewClicked, then counts: the first (from 0) reports
// OnDown, the second OnDoubleTap and starts over, a third (counter at 3 or more) OnUp and starts
// over. Only ResetCardClick and Reset clear the counter otherwise: the listener decides when a
// first tap no longer counts.
//
// Trump glow (StartTrumpCardAnimation), D the Duration: lit over D/2 eased by the GlowCurve (after
// 2 s unless the delay is disabled), dark over D/2 after a pause of D/2, lit again over D/2; it
// then stays lit until ResetTrumpCardAnimation fades it out over 0.25 s.
//
// Touch points: the event's screen point at depth camera z - card z, through the scene's main
// camera (the one the CameraController holds).
//
// Owned by its scene object; main thread only. The listener is a back-link: its owner clears it
// (RemoveEventListener, Clear) before it goes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/views/mono_view.h"
#include "game/model/card.h"
#include "game/model/card_view.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/sprite_renderer.h"
#include "views/cards/card_event_listener.h"
#include "views/cards/card_sprite_holder.h"

namespace kavrik::platform {
class Tween;
}

namespace kavrik::views {

struct TrumpCardAnimationData {
  platform::EaseFunction GlowCurve;  // none: linear
  float Duration = 1.0f;
};

class CardView final : public platform::Cloneable<CardView, app::views::PoolingView>,
                       public game::model::ICardView,
                       public platform::IPointerClickHandler,
                       public platform::IBeginDragHandler,
                       public platform::IDragHandler,
                       public platform::IEndDragHandler,
                       public platform::IPointerDownHandler {
 public:
  static constexpr float AlphaTolerance = 0.01f;
  static constexpr int SortingOrder = 4;
  static constexpr const char* AnimationSortingLayerName = "UI";
  static constexpr const char* DefaultSortingLayerName = "Default";
  static constexpr float YoyoDuration = 1.0f;
  static constexpr float YoyoMargin = 0.125f;
  static constexpr float kShadowAlpha = 0.50196f;

  CardView() = default;
  CardView(const CardView& other);
  void RemapReferences(const platform::CloneMap& map) override;

  // Scene set-up (the prefab's builder).
  void SetRenderers(platform::SpriteRenderer* shadow, platform::SpriteRenderer* back,
                    platform::SpriteRenderer* front, platform::SpriteRenderer* glow);
  void SetCardSpriteHolder(std::shared_ptr<const CardSpriteHolder> holder) {
    cardSpriteHolder_ = std::move(holder);
  }
  void SetTrumpCardAnimationData(TrumpCardAnimationData data) { trumpCardAnimationData_ = std::move(data); }
  platform::SpriteRenderer* ShadowRenderer() const { return shadowSpriteRenderer_.Get(); }
  platform::SpriteRenderer* BackRenderer() const { return backSpriteRenderer_.Get(); }
  platform::SpriteRenderer* FrontRenderer() const { return frontSpriteRenderer_.Get(); }
  platform::SpriteRenderer* GlowRenderer() const { return glowSpriteRenderer_.Get(); }

  // ICardView / IScalable.
  platform::Vector3 LocalScale() const override { return PoolingView::LocalScale(); }
  void SetLocalScale(platform::Vector3 scale) override { PoolingView::SetLocalScale(scale); }
  platform::Transform& Transform() const override { return PoolingView::Transform(); }
  void SetHide(bool hide) override { PoolingView::SetHide(hide); }
  void SetSortingLayer(int sortingOrder) override;
  const std::optional<game::model::Card>& GetCard() const override { return card_; }

  const std::optional<game::model::Card>& Card() const { return card_; }
  bool IsBack() const { return isBack_; }
  int CardClicked() const { return cardClicked_; }
  bool IsPlayingYoyoAnimation() const { return isPlayingYoyoAnimation_; }

  void SetCard(const game::model::Card& card);
  void SetBack(bool isBack);
  void ConfigureCard();
  void ChangeCardViewLayer(const std::string& layerName);
  void ResetCardViewLayer();
  static void SetSortingLayer(platform::SpriteRenderer* renderer, const std::string& layerName);
  void SetEventListener(ICardEventListener* listener) { cardEventListener_ = listener; }
  void RemoveEventListener() { cardEventListener_ = nullptr; }
  ICardEventListener* EventListener() const { return cardEventListener_; }
  void SetColor(platform::Color color);
  void SetGrayColor();
  void SetDefaultColor();
  void SetShadowAlpha(float alpha) { ChangeAlpha(ShadowRenderer(), alpha); }
  void SetBackAlpha(float alpha) { ChangeAlpha(BackRenderer(), alpha); }
  void SetFrontAlpha(float alpha) { ChangeAlpha(FrontRenderer(), alpha); }
  static void ChangeAlpha(platform::SpriteRenderer* renderer, float alpha);
  static void ChangeOrderLayer(platform::SpriteRenderer* renderer);
  void ResetCardClick() { cardClicked_ = 0; }
  void StartTrumpCardAnimation(bool delayDisabled);
  void ResetTrumpCardAnimation();
  void PlayYoyoMoveAnimation();
  void StopYoyoMoveAnimation();
  platform::Vector3 GetWorldPosition(const platform::PointerEventData& eventData) const;

  void Reset() override;
  void Clear() override;

  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;
  void OnPointerDown(platform::PointerEventData& eventData) override;

 private:
  void FadeGlow(float alpha, double duration, double delay, platform::EaseFunction curve,
                std::function<void()> onComplete);

  platform::ObjectRef<platform::SpriteRenderer> shadowSpriteRenderer_;
  platform::ObjectRef<platform::SpriteRenderer> backSpriteRenderer_;
  platform::ObjectRef<platform::SpriteRenderer> frontSpriteRenderer_;
  platform::ObjectRef<platform::SpriteRenderer> glowSpriteRenderer_;
  std::shared_ptr<const CardSpriteHolder> cardSpriteHolder_;
  TrumpCardAnimationData trumpCardAnimationData_;
  std::optional<game::model::Card> card_;
  bool isBack_ = false;
  ICardEventListener* cardEventListener_ = nullptr;
  int cardClicked_ = 0;
  std::shared_ptr<platform::Tween> yoyoTweener_;
  bool isPlayingYoyoAnimation_ = false;
};

}  // namespace kavrik::views
