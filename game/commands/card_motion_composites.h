// The motion composites: parallel composites (async_composite_command.h) filled at creation with
// one motion command per card or scalable; all start together and the composite completes with
// the last. Forcing or terminating them forces each child, which stays where it stood.
//   MoveCardsCommand               every card to one pose; child i a MoveCardCommand with delay
//                                  i x 0.05 s, ending at sorting layer 0.
//   MoveCardsForTrickCommand       every card to one pose; child i a MoveAndRotateCardCommand with
//                                  delay i x 0.02 s, sorting layers unchanged.
//   MovePlayerInitialCardsCommand  card i to pose i; child i a MoveCardCommand with delay
//                                  i x 0.05 s and sorting layer first + i, the start and turn-start
//                                  callbacks on every child.
//   UpdateCardsPositionCommand     card i to pose i at once (UpdateCardPositionCommand), sorting
//                                  layer first + i.
//   UpdateMultiScaleCommand        every scalable to one factor (UpdateScaleCommand).
// Pose lists must hold one pose per card: a shorter list is logged at Error and the cards without
// a pose are left out. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "game/commands/async_composite_command.h"
#include "game/commands/card_motion_commands.h"

namespace kavrik::game::commands {

using CardViews = std::vector<model::ICardView*>;

class MoveCardsCommand : public AsyncCompositeCommand {
 public:
  static constexpr double kStagger = 0.05;
  MoveCardsCommand(const CardViews& cardViews, const CardTransform& cardTransform,
                   const CardViewCallback& onCompleted);
};

class MoveCardsForTrickCommand : public AsyncCompositeCommand {
 public:
  static constexpr double kStagger = 0.02;
  MoveCardsForTrickCommand(const CardViews& cardViews, const CardTransform& cardTransform,
                           const CardViewCallback& onCompleted);
};

class MovePlayerInitialCardsCommand : public AsyncCompositeCommand {
 public:
  static constexpr double kStagger = 0.05;
  MovePlayerInitialCardsCommand(const CardViews& cardViews, const std::vector<CardTransform>& cardTransforms,
                                const CardViewCallback& onCompleted, const CardViewCallback& onStarted,
                                const CardViewCallback& onCardTurnStarted, int firstSortingLayerId);
};

class UpdateCardsPositionCommand : public AsyncCompositeCommand {
 public:
  UpdateCardsPositionCommand(const CardViews& cardViews, const std::vector<CardTransform>& cardTransforms,
                             const CardViewCallback& onCompleted, int firstSortingLayerId);
};

class UpdateMultiScaleCommand : public AsyncCompositeCommand {
 public:
  UpdateMultiScaleCommand(const std::vector<model::IScalable*>& scalables, float scaleFactor,
                          double duration);
};

}  // namespace kavrik::game::commands
