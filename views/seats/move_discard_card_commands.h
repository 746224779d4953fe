// The local hand's discard and fold flight.
//
// MoveDiscardCardCommand: one card of the hand flies to its place in the discard fan and fades
// out. Card index i (0 to 4) starts (4 - i) x 0.1 s after Execute, so the last card of a full
// hand leaves first. From its start, in the card's local space: it turns to Step1's angles in
// 0.25 s (its face vanishes then) and on to Step2's in 0.66 s (InOutSine); after 0.25 s it moves to
// Step1's y in 0.5 s (OutBack) and Step2's in 0.16 s (InOutSine), to Step1's x in 0.5 s (InQuart)
// and Step2's in 0.16 s (InOutQuad, taking sorting order 0 as it starts), and scales to Step2's
// scale in 0.66 s (InQuint). It lands 0.91 s after its start. Beside that, the shadow fades from
// 0.50196 to 0 over 0.827 s from the start and the back from 1 to 0 over the last 0.083 s, so the
// card lands wholly transparent; these two fades are not stopped by a forced finish.
// Completion (also forced or terminated: the card stays where it stood) kills the card's
// transform tweens, then hands the card to the callback.
//
// MoveDiscardCardsCommand: one MoveDiscardCardCommand per card, all started together; card k
// takes index entry k (0, 1, 2, ... when no list is given) and the profile's poses for it. A card
// without an index or without poses for its index is logged at Error and left out.
// Main thread only; shared-owned like every command.
#pragma once

#include <optional>
#include <vector>

#include "core/util/event.h"
#include "game/commands/async_composite_command.h"
#include "game/commands/sequence_command.h"
#include "platform/engine/object.h"
#include "views/seats/discard_target_card_transforms.h"

namespace kavrik::views {

class CardView;

using DiscardCardCallback = std::function<void(CardView*)>;

class MoveDiscardCardCommand final : public game::commands::SequenceCommand {
 public:
  static constexpr double DelayFactorPerCard = 0.1;
  static constexpr int TotalCardsIndex = 4;
  static constexpr double DurationStep1 = 0.5;
  static constexpr double DurationStep2 = 0.16;
  static constexpr double DurationFirstRotate = 0.25;
  static constexpr double DurationSecondRotate = 0.66;
  static constexpr double DurationShadowAlpha = 0.827;
  static constexpr double DurationBackAlpha = 0.083;
  static constexpr float StartValueBackAlpha = 1.0f;
  static constexpr float EndValueBackAlpha = 0.0f;
  static constexpr float StartValueShadowAlpha = 0.50196f;
  static constexpr float EndValueShadowAlpha = 0.0f;

  MoveDiscardCardCommand(CardView* discardCardView, int discardCardIndex,
                         const DiscardTargetCardTransform& target, DiscardCardCallback onCompleted);

  static double CalculateDelayByDiscardCardIndex(int discardCardIndex);
  core::Event<CardView*>& OnStarted() { return onStarted_; }

 protected:
  bool Build(platform::Sequence& sequence) override;
  void CompletionStep() override;

 private:
  void OnSequenceStarted();
  void StartFades(CardView& card) const;

  core::Event<CardView*> onStarted_;
  platform::ObjectRef<CardView> discardCardView_;
  DiscardTargetCardTransform targetTransform_;
  DiscardCardCallback onCompleted_;
  double delayByDiscardCardIndex_;
  int discardCardIndex_;
};

class MoveDiscardCardsCommand final : public game::commands::AsyncCompositeCommand {
 public:
  MoveDiscardCardsCommand(const std::vector<CardView*>& cardViews,
                          const std::optional<std::vector<int>>& discardCardsIndex,
                          const DiscardTargetCardTransformsProfile& profile,
                          const DiscardCardCallback& onCompleted);

 protected:
  void OnCommandCompleted() override;
};

}  // namespace kavrik::views
