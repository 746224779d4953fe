// The single-object motion commands: tween sequences (sequence_command.h) that move, turn and
// scale one card or scalable. Tweens are joined, so with delay d on each, the n-th one starts at
// n x d; every tween lasts the durations below; forced or terminated, a card stays where its
// tweens had taken it.
//   MoveCardCommand            shown; move (d), scale (2d), turn to the pose's Euler angles (3d),
//                              0.3 s each. OnStarted when the sequence begins, OnCardTurnStarted
//                              when the turn begins. Completion (also forced): sorting layer
//                              unless -1, then the completion callback.
//   MoveAndRotateCardCommand   shown; move (d, OutQuad), turn to the quaternion (2d), 0.3 s each.
//                              OnStarted inside Execute. Completion (also forced): sorting layer
//                              unless -1, then the callback if set.
//   UpdateCardPositionCommand  shown; move and turn at once, 0.18 s. Only at the sequence's end:
//                              sorting layer unless -1, completion, then the callback.
//   CardSelectCommand          move only (not shown first) over its duration after its delay. Only
//                              at the sequence's end: a debug line, completion, then the callback.
//   UpdateScaleCommand         scale to the factor over its duration; at the end the scale is set
//                              exactly, then completion.
// A card view or scalable that is gone (none, or destroyed) moves nothing: the command completes.
// Callbacks get the card view, nullptr when it was destroyed meanwhile. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "core/util/event.h"
#include "game/commands/card_transform.h"
#include "game/commands/sequence_command.h"
#include "game/model/card_view.h"
#include "game/model/view_handle.h"

namespace kavrik::game::commands {

using CardViewCallback = std::function<void(model::ICardView*)>;

class MoveCardCommand : public SequenceCommand {
 public:
  static constexpr double kDuration = 0.3;

  MoveCardCommand(model::ICardView* cardView, const CardTransform& cardTransform,
                  CardViewCallback onCompleted, int sortingLayerId, double delay,
                  CardViewCallback onStarted = {}, CardViewCallback onCardTurnStarted = {});

  core::Event<model::ICardView*>& OnStarted() { return onStarted_; }
  core::Event<model::ICardView*>& OnCardTurnStarted() { return onCardTurnStarted_; }

 protected:
  bool Build(platform::Sequence& sequence) override;
  void CompletionStep() override;

 private:
  void RaiseStarted() { onStarted_.Raise(cardView_.Get()); }
  void RaiseTurnStarted() { onCardTurnStarted_.Raise(cardView_.Get()); }

  core::Event<model::ICardView*> onStarted_;
  core::Event<model::ICardView*> onCardTurnStarted_;
  model::ViewHandle<model::ICardView> cardView_;
  CardTransform cardTransform_;
  double delay_;
  CardViewCallback onCompleted_;
  int sortingLayerId_;
};

class MoveAndRotateCardCommand : public SequenceCommand {
 public:
  static constexpr double kDuration = 0.3;

  MoveAndRotateCardCommand(model::ICardView* cardView, const CardTransform& cardTransform, double delay,
                           CardViewCallback onCompleted, int sortingLayer);

  core::Event<>& OnStarted() { return onStarted_; }

 protected:
  bool Build(platform::Sequence& sequence) override;
  void CompletionStep() override;

 private:
  core::Event<> onStarted_;
  model::ViewHandle<model::ICardView> cardView_;
  CardTransform cardTransform_;
  double delay_;
  CardViewCallback onCompleted_;
  int sortingLayer_;
};

class UpdateCardPositionCommand : public SequenceCommand {
 public:
  static constexpr double kDuration = 0.18;

  UpdateCardPositionCommand(model::ICardView* cardView, const CardTransform& cardTransform,
                            CardViewCallback onCompleted, int sortingLayerId);

 protected:
  bool Build(platform::Sequence& sequence) override;
  void OnSequenceEnded() override;

 private:
  model::ViewHandle<model::ICardView> cardView_;
  CardTransform cardTransform_;
  CardViewCallback onCompleted_;
  int sortingLayerId_;
};

class CardSelectCommand : public SequenceCommand {
 public:
  CardSelectCommand(model::ICardView* cardView, platform::Vector3 position, CardViewCallback onCompleted,
                    double duration, double delay);

  core::Event<>& OnStarted() { return onStarted_; }

 protected:
  bool Build(platform::Sequence& sequence) override;
  void OnSequenceEnded() override;

 private:
  void OnSequenceStarted();

  core::Event<> onStarted_;
  model::ViewHandle<model::ICardView> cardView_;
  platform::Vector3 position_;
  double delay_;
  double duration_;
  CardViewCallback onCompleted_;
};

class UpdateScaleCommand : public SequenceCommand {
 public:
  // The target scale is (factor, factor, factor).
  UpdateScaleCommand(model::IScalable* scalable, float scaleFactor, double duration);

 protected:
  bool Build(platform::Sequence& sequence) override;
  void OnSequenceEnded() override;

 private:
  model::ViewHandle<model::IScalable> scalable_;
  platform::Vector3 scale_;
  double duration_;
};

}  // namespace kavrik::game::commands
