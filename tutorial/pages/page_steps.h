// PageSteps: the table moves that many pages share, each given the page's references holder.
//   Seat n is table position n and deck n of the decks model; the player sits at 0.
//   HandDragFromCard: the pointing hand drags from the card's place in the hand to the world
//     origin (21.47 degrees, 1 s, restarting) and shows without an animation.
//   PointAtCard: the pointing hand sits at the card's place plus `margin`, turned to `angle`
//     degrees, and shows pressing.
//   TakeTrick: the seat's deck gains one trick, every card on the table moves to that seat's pile
//     and the hand's highlight drops back.
//   ForceTrickCount: what an undo puts back: the deck's trick count and the seat's counter.
// A missing card view or seat logs an error and leaves the hand where it is. Main thread only.
#pragma once

#include <initializer_list>
#include <memory>

#include "game/model/card.h"
#include "platform/engine/math.h"

namespace kavrik::game::model {
class Deck;
}
namespace kavrik::game::tables {
class IPlayerUiView;
}
namespace kavrik::tutorial::model {
class BasicTutorialReferencesHolder;
}
namespace kavrik::tutorial::views {
class IBasicTutorialPlayerUiView;
class ICardEventsBlocker;
}  // namespace kavrik::tutorial::views

namespace kavrik::tutorial::pages {

class PageSteps {
 public:
  static constexpr float HandDragAngle = 21.47F;
  static constexpr float HandDragDuration = 1.0F;
  static constexpr float ButtonHandAngle = 145.0F;
  static constexpr float ButtonHandDuration = 1.5F;

  using Holder = model::BasicTutorialReferencesHolder;

  static std::shared_ptr<game::model::Deck> Seat(const Holder& holder, int tablePosition);
  // The tutorial seat view of that table position, or nullptr (logged).
  static std::shared_ptr<views::IBasicTutorialPlayerUiView> SeatView(const Holder& holder, int tablePosition);
  // The seat's view as the table knows it (IPlayerUiView), or nullptr (logged).
  static std::shared_ptr<game::tables::IPlayerUiView> Hud(const Holder& holder, int tablePosition);
  // The world position of the card's view in the player's hand; zero (logged) without one.
  static platform::Vector3 CardPosition(const Holder& holder, const game::model::Card& card);
  static void HandDragFromCard(const Holder& holder, const game::model::Card& card);
  static void PointAtCard(const Holder& holder, const game::model::Card& card, platform::Vector3 margin,
                          float angle);
  // The hand bobs at a decision button's position.
  static void BobAtButton(const Holder& holder, platform::Vector3 buttonPosition);
  static void TakeTrick(const Holder& holder, int tablePosition);
  // Where the pages block and free touches on single hand cards; nullptr without a tutorial hand.
  static views::ICardEventsBlocker* CardBlocker(const Holder& holder);
  // The controller's dark layer on or off.
  static void DarkLayer(const Holder& holder, bool on);
  // The seats' display states reset (HideSpeechBalloon on each seat view).
  static void ResetSeatDisplays(const Holder& holder, std::initializer_list<int> tablePositions);
  // The seat's deck and its trick counter both show `count` tricks.
  static void ForceTrickCount(const Holder& holder, int tablePosition, int count);
};

}  // namespace kavrik::tutorial::pages
