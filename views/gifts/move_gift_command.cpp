/*
 * Plays the gift's flight as a joined tween sequence, followed by a short closing fade. The
 * sequence's end and an outside finish both arrive at OnCommandCompleted, which stops the flight
 * and starts the fade; OnClosed then completes the base command. Undisturbed, the whole run takes
 * 0.3 + 1.5 + 0.2 = 2.0 seconds.
 */
#include "views/gifts/move_gift_command.h"

#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"
#include "views/view_tweens.h"

namespace kavrik::views {

MoveGiftCommand::MoveGiftCommand(platform::Image* giftImage, bool folded, bool blocked,
                                 platform::Vector2 receiver, platform::ParticleSystem* particle,
                                 std::function<void()> onCompleted)
    : giftImage_(giftImage), receiver_(receiver), particle_(particle), folded_(folded), blocked_(blocked) {
  if (onCompleted) OnCompleted().Subscribe(std::move(onCompleted));
}

float MoveGiftCommand::ScaleFor(bool folded, bool blocked) {
  if (blocked) return folded ? 0.5f : 0.65f;
  return folded ? 0.85f : 1.0f;
}

void MoveGiftCommand::Play() {
  platform::Image* image = giftImage_.Get();
  if (image == nullptr) {
    // With no image there is nothing to wait for, so the command completes at once.
    OnCommandCompleted();
    return;
  }
  image->GetTransform().SetLocalScale(platform::Vector3::One() * ScaleFor(folded_, blocked_));
  sequence_ = platform::Tweens::NewSequence();
  if (platform::ParticleSystem* particle = particle_.Get()) particle->Play();
  platform::Transform& transform = image->GetTransform();
  // Joined tweens start together, so the fade is over long before the move, which sets the
  // sequence's length.
  sequence_->Join(FadeTo(*image, 1.0f, kFadeInDuration)->SetEase(platform::Ease::Linear));
  sequence_->Join(platform::Tweens::Move(transform, platform::Axis::X, receiver_.x, kFlightDuration));
  sequence_->Join(platform::Tweens::Move(transform, platform::Axis::Y, receiver_.y, kFlightDuration));
  sequence_->SetDelay(kStartDelay);
  // The command holds the sequence, so the callback holds the command weakly to avoid a cycle.
  sequence_->OnComplete([weak = weak_from_this()] {
    if (const auto self = weak.lock()) static_cast<MoveGiftCommand&>(*self).OnCommandCompleted();
  });
}

void MoveGiftCommand::OnCommandCompleted() {
  // Once the closing fade runs, further calls return here and cannot restart it.
  if (IsCompleted() || closing_) return;
  if (sequence_ != nullptr) {
    // Taken out of the member before Kill, so a call back into this method would find no sequence
    // to stop again.
    const auto sequence = std::move(sequence_);
    sequence->Kill();
  }
  platform::Image* image = giftImage_.Get();
  if (!Started() || image == nullptr) {
    // Completion may make the owner drop its last reference, so the command pins itself for the
    // call.
    const auto self = Pin();
    QueueableCommand::OnCommandCompleted();
    return;
  }
  Close();
}

void MoveGiftCommand::Close() {
  closing_ = true;
  auto fade = FadeTo(*giftImage_.Get(), 1.0f, kClosingFadeDuration);
  closingFade_ = fade;
  fade->OnComplete([weak = weak_from_this()] {
    if (const auto self = weak.lock()) static_cast<MoveGiftCommand&>(*self).OnClosed();
  });
}

void MoveGiftCommand::OnClosed() {
  if (IsCompleted()) return;
  closingFade_ = nullptr;
  const auto self = Pin();
  // Calls the base directly: this class's override returns early while closing_ is set.
  QueueableCommand::OnCommandCompleted();
}

}  // namespace kavrik::views
