/*
 * Builds separate tracks for the card's move, turn and scale and joins them so that they start and
 * end together. The last leg of each track goes to the pose given to the constructor, which brings
 * the card back to the hand. If the card is gone when Build runs, it returns false before anything
 * is changed or raised.
 */
#include "views/seats/show_my_player_trump_card_command.h"

#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"
#include "views/cards/card_view.h"

namespace kavrik::views {

namespace {

using platform::Ease;
using platform::Tweens;
using platform::Vector3;

}  // namespace

ShowMyPlayerTrumpCardCommand::ShowMyPlayerTrumpCardCommand(
    CardView* cardView, const game::commands::CardTransform& initialCardTransform)
    : cardView_(cardView), initialCardTransform_(initialCardTransform) {}

bool ShowMyPlayerTrumpCardCommand::Build(platform::Sequence& sequence) {
  CardView* card = cardView_.Get();
  if (card == nullptr) return false;
  card->SetHide(false);
  platform::Transform& transform = card->Transform();
  // Read once, before any tween moves the card, so that the first and third legs share the same
  // depth.
  const float z0 = card->Position().z;
  const game::commands::CardTransform& pose = initialCardTransform_;

  auto move = Tweens::NewSequence();
  move->Append(Tweens::Move(transform, Vector3{0.3f, 0.9f, z0}, 0.35)->SetEase(Ease::InSine));
  move->Append(Tweens::Move(transform, Vector3{0.0f, 0.0f, -0.003f}, 0.05)->SetEase(Ease::InOutSine));
  // x and y are already zero here, so this leg only brings the depth back while the other tracks
  // hold still for the same time.
  move->Append(Tweens::Move(transform, Vector3{0.0f, 0.0f, z0}, kHoldSeconds)->SetEase(Ease::InOutSine));
  move->Append(Tweens::Move(transform, pose.Position, 0.15)->SetEase(Ease::InOutSine));

  // The first two turns take 0.2 + 0.15 = 0.35 s, as long as the first move, so the 0.05 s legs of
  // all tracks coincide. Changing one duration means changing its partners.
  auto rotation = Tweens::NewSequence();
  rotation->Append(Tweens::Rotate(transform, Vector3{-9.3f, 0.0f, 3.0f}, 0.2)->SetEase(Ease::InOutSine));
  rotation->Append(Tweens::Rotate(transform, Vector3{-8.29f, -3.9f, 12.91f}, 0.15)->SetEase(Ease::Linear));
  rotation->Append(Tweens::Rotate(transform, Vector3{37.49f, 1.6f, 16.0f}, 0.05)->SetEase(Ease::Linear));
  rotation->AppendInterval(kHoldSeconds);
  rotation->Append(Tweens::Rotate(transform, pose.Rotation, 0.15)->SetEase(Ease::Linear));

  auto scale = Tweens::NewSequence();
  scale->Append(Tweens::Scale(transform, 1.8f, 0.2)->SetEase(Ease::InOutSine));
  scale->Append(Tweens::Scale(transform, 2.1f, 0.15)->SetEase(Ease::Linear));
  scale->Append(Tweens::Scale(transform, 0.7f, 0.05)->SetEase(Ease::Linear));
  scale->AppendInterval(kHoldSeconds);
  scale->Append(Tweens::Scale(transform, pose.Scale, 0.15)->SetEase(Ease::InOutSine));

  // All three last 2.13 s, so the command ends with the move.
  sequence.Join(move).Join(rotation).Join(scale);
  onStarted_.Raise();
  return true;
}

}  // namespace kavrik::views
