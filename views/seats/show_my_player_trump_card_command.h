// ShowMyPlayerTrumpCardCommand: the local player's own trump card jumps to the middle of the screen
// and back to its place in the hand. In world space, z0 the card's z when it runs:
//   move   to (0.3, 0.9, z0) in 0.35 s (InSine), (0, 0, -0.003) in 0.05 s, (0, 0, z0) in 1.58 s and
//          back to the given pose's position in 0.15 s (InOutSine);
//   turn   to (-9.3, 0, 3) in 0.2 s (InOutSine), (-8.29, -3.9, 12.91) in 0.15 s and
//          (37.49, 1.6, 16) in 0.05 s, and after 1.58 s still back to the pose's rotation in 0.15 s;
//   scale  to 1.8 in 0.2 s (InOutSine), 2.1 in 0.15 s, 0.7 in 0.05 s, and after 1.58 s back to the
//          pose's scale in 0.15 s (InOutSine).
// The three last 2.13 s; the command completes when they end, with the card back at the pose.
// OnStarted is raised as they start. Forced or terminated, the card stays where it stood.
// Main thread only; shared-owned like every command.
#pragma once

#include "core/util/event.h"
#include "game/commands/card_transform.h"
#include "game/commands/sequence_command.h"
#include "platform/engine/object.h"

namespace kavrik::views {

class CardView;

class ShowMyPlayerTrumpCardCommand final : public game::commands::SequenceCommand {
 public:
  static constexpr double kHoldSeconds = 1.58;

  ShowMyPlayerTrumpCardCommand(CardView* cardView, const game::commands::CardTransform& initialCardTransform);

  core::Event<>& OnStarted() { return onStarted_; }

 protected:
  bool Build(platform::Sequence& sequence) override;

 private:
  core::Event<> onStarted_;
  platform::ObjectRef<CardView> cardView_;
  game::commands::CardTransform initialCardTransform_;
};

}  // namespace kavrik::views
