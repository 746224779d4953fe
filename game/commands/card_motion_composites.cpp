/*
 * Builds groups of card motions that run in parallel. The constructors do all the work: each
 * creates one child command per card or scalable and hands it to Add, and the base class then
 * starts and watches them. Order in time comes only from the delay given to each child, which
 * grows with its index. An empty list leaves no children, so Execute completes at once and the
 * per-card callback never runs.
 */
#include "game/commands/card_motion_composites.h"

#include <algorithm>
#include <memory>

#include "app/reporting/logger.h"

namespace kavrik::game::commands {

namespace {

using app::reporting::Logger;

// How many cards have a pose; a short list is logged once.
std::size_t Posed(const char* owner, const CardViews& views, const std::vector<CardTransform>& poses) {
  // Five views with three poses log once and give 3, so the last two cards get no child. Extra
  // poses are ignored without a log.
  if (poses.size() < views.size()) {
    Logger::Error("[{0}]: {1} card views but {2} card transforms; the cards without one are not moved.",
                  owner, views.size(), poses.size());
  }
  return std::min(views.size(), poses.size());
}

}  // namespace

MoveCardsCommand::MoveCardsCommand(const CardViews& cardViews, const CardTransform& cardTransform,
                                   const CardViewCallback& onCompleted) {
  for (std::size_t i = 0; i < cardViews.size(); ++i) {
    // MoveCardCommand applies its delay three times over. The third card gets 0.10 s: its move
    // starts at 0.10 s, its scale at 0.20 s and its turn at 0.30 s, ending at 0.60 s.
    Add(std::make_shared<MoveCardCommand>(cardViews[i], cardTransform, onCompleted, 0,
                                          static_cast<double>(i) * kStagger));
  }
}

MoveCardsForTrickCommand::MoveCardsForTrickCommand(const CardViews& cardViews,
                                                   const CardTransform& cardTransform,
                                                   const CardViewCallback& onCompleted) {
  for (std::size_t i = 0; i < cardViews.size(); ++i) {
    // The third card gets 0.04 s, so it moves from 0.04 s and turns from 0.08 to 0.38 s. The -1
    // leaves its layer alone.
    Add(std::make_shared<MoveAndRotateCardCommand>(cardViews[i], cardTransform,
                                                   static_cast<double>(i) * kStagger, onCompleted, -1));
  }
}

MovePlayerInitialCardsCommand::MovePlayerInitialCardsCommand(const CardViews& cardViews,
                                                             const std::vector<CardTransform>& cardTransforms,
                                                             const CardViewCallback& onCompleted,
                                                             const CardViewCallback& onStarted,
                                                             const CardViewCallback& onCardTurnStarted,
                                                             int firstSortingLayerId) {
  const std::size_t count = Posed("MovePlayerInitialCardsCommand", cardViews, cardTransforms);
  for (std::size_t i = 0; i < count; ++i) {
    // Each card gets its own layer: with a first layer of 10, three cards end on 10, 11 and 12.
    // The callbacks are copied into every child and so run per card, not once for the hand.
    Add(std::make_shared<MoveCardCommand>(cardViews[i], cardTransforms[i], onCompleted,
                                          firstSortingLayerId + static_cast<int>(i),
                                          static_cast<double>(i) * kStagger, onStarted, onCardTurnStarted));
  }
}

UpdateCardsPositionCommand::UpdateCardsPositionCommand(const CardViews& cardViews,
                                                       const std::vector<CardTransform>& cardTransforms,
                                                       const CardViewCallback& onCompleted,
                                                       int firstSortingLayerId) {
  const std::size_t count = Posed("UpdateCardsPositionCommand", cardViews, cardTransforms);
  for (std::size_t i = 0; i < count; ++i) {
    // No delay is passed, so all cards move together. A first layer of -1 would leave card 0 on
    // its layer but put card 1 on layer 0.
    Add(std::make_shared<UpdateCardPositionCommand>(cardViews[i], cardTransforms[i], onCompleted,
                                                    firstSortingLayerId + static_cast<int>(i)));
  }
}

UpdateMultiScaleCommand::UpdateMultiScaleCommand(const std::vector<model::IScalable*>& scalables,
                                                 float scaleFactor, double duration) {
  // A null entry still gets a child, which logs an error and completes without holding up the
  // others.
  for (model::IScalable* scalable : scalables)
    Add(std::make_shared<UpdateScaleCommand>(scalable, scaleFactor, duration));
}

}  // namespace kavrik::game::commands
