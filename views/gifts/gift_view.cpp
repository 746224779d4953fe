/*
 * Runs one gift flight on a pooled view and hands the view back afterwards. StartGiftViewAnimation
 * places the image, stores the caller's callback and executes a MoveGiftCommand; its completion
 * returns through OnFlightCompleted, which calls the callback, resets the view and pools it. A
 * view without an image skips the flight but still calls back and returns to the pool, so the
 * caller is not left waiting.
 */
#include "views/gifts/gift_view.h"

#include <utility>

#include "app/reporting/logger.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace kavrik::views {

// The callback and flight are not copied, so a clone starts idle. The copied references still name
// the source's parts until RemapReferences redirects them.
GiftView::GiftView(const GiftView& other)
    : Cloneable(other), image_(other.image_), particleSystem_(other.particleSystem_) {}

void GiftView::RemapReferences(const platform::CloneMap& map) {
  map.Remap(image_);
  map.Remap(particleSystem_);
}

void GiftView::SetParts(platform::Image* image, platform::ParticleSystem* particleSystem) {
  image_ = image;
  particleSystem_ = particleSystem;
}

void GiftView::StartGiftViewAnimation(std::shared_ptr<const platform::Sprite> sprite, bool folded,
                                      bool blocked, platform::Transform* parent,
                                      platform::Vector2 startPosition, platform::Vector2 endPosition,
                                      std::function<void()> onCompleted) {
  platform::Image* image = GetImage();
  if (image == nullptr) {
    app::reporting::Logger::Error("[GiftView]::StartGiftViewAnimation: the view has no image.");
    if (onCompleted) onCompleted();
    GiftViewPool::Instance().AddToPool(*this);
    return;
  }
  platform::Transform& transform = image->GetTransform();
  transform.SetPosition({startPosition.x, startPosition.y, 0.0f});
  // The world position is kept through the change of parent; only then is the local z zeroed,
  // which puts the image in the parent's plane.
  transform.SetParent(parent, true);
  platform::Vector3 local = transform.LocalPosition();
  local.z = 0.0f;
  transform.SetLocalPosition(local);
  image->SetSprite(std::move(sprite));
  // Stored before Execute, because a command that finds no image completes within that call.
  onCompleted_ = std::move(onCompleted);
  const platform::ObjectRef<GiftView> self(this);
  flight_ =
      std::make_shared<MoveGiftCommand>(image, folded, blocked, endPosition, GetParticleSystem(), [self] {
        if (GiftView* view = self.Get()) view->OnFlightCompleted();
      });
  // Completion clears flight_, possibly during Execute, so a local reference keeps the command
  // alive until the call returns.
  const auto flight = flight_;
  flight->Execute();
}

void GiftView::OnFlightCompleted() {
  // Moved out first so that it can run only once. The view joins the pool after the callback, so
  // the callback cannot be handed this same view.
  std::function<void()> onCompleted = std::move(onCompleted_);
  onCompleted_ = nullptr;
  if (onCompleted) onCompleted();
  Reset();
  GiftViewPool::Instance().AddToPool(*this);
  // The flight holds itself while it raises its completion, so it may be let go here.
  flight_ = nullptr;
}

void GiftView::Reset() {
  if (platform::Image* image = GetImage()) {
    // The image's own scale is left alone, since each flight sets it anew.
    image->GetTransform().SetParent(&Transform(), false);
    image->GetTransform().SetLocalPosition(platform::Vector3::Zero());
  }
  platform::Transform& transform = Transform();
  transform.SetPosition(platform::Vector3::Zero());
  transform.SetRotation(platform::Quaternion::Identity());
  transform.SetLocalScale(platform::Vector3::One());
  ResetVisual();
}

void GiftView::ResetVisual() {
  if (platform::ParticleSystem* particle = GetParticleSystem()) particle->Stop();
}

}  // namespace kavrik::views
