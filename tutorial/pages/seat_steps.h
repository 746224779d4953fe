// SeatSteps: what the pages of the tutorial's end of round 1 and round 2 do to the seats and the
// table beyond PageSteps, given the tutorial's references holder. Seat n is table position n; the
// player sits at 0.
//   ForceChips: the seat shows `amount` chips.
//   UpdateGameState / ResetGameState: the seat's round-result badge on, or every badge off.
//   Controller: the tutorial's controller, or nullptr (logged) before one registered.
//   SetWinnerCard: the thrown card of this id keeps its colour, the others turn grey.
//   Throw: the opponent at that seat throws the card face up to the table.
//   TakeBackThrownCards: the table forgets these thrown cards (a trick taken back).
//   HideHand, SetPot, TutorialTable: the pointing hand goes, the pot shows `pot`, the table's
//   view as the tutorial's (or nullptr).
// A missing seat or view logs an error and changes nothing. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/util/event.h"
#include "game/model/card.h"
#include "game/tables/player_ui_view.h"

namespace kavrik::tutorial::controllers {
class ITutorialController;
}
namespace kavrik::tutorial::views {
class IBasicTutorialTableView;
}
namespace kavrik::tutorial::model {
class BasicTutorialPlayerDeck;
class BasicTutorialReferencesHolder;
}  // namespace kavrik::tutorial::model

namespace kavrik::tutorial::pages {

class SeatSteps {
 public:
  using Holder = model::BasicTutorialReferencesHolder;

  static void ForceChips(const Holder& holder, int tablePosition, std::int64_t amount);
  static void UpdateGameState(const Holder& holder, int tablePosition, game::tables::PlayerGameState state);
  static void ResetGameState(const Holder& holder, int tablePosition, game::tables::PlayerGameState state);
  static controllers::ITutorialController* Controller(const Holder& holder);
  // The table view's winner mark moves to the thrown card of this id.
  static void SetWinnerCard(const Holder& holder, int cardId);
  static void Throw(const Holder& holder, int tablePosition, int cardId);
  static void TakeBackThrownCards(const Holder& holder, const std::vector<game::model::Card>& cards);
  static void HideHand(const Holder& holder);
  static void SetPot(const Holder& holder, std::int64_t pot);
  static views::IBasicTutorialTableView* TutorialTable(const Holder& holder);
};

// CardThrowListener: one page's subscription to the player's throws. Listen subscribes `onThrown`
// to the player deck's throw event (dropping an earlier subscription first), Stop unsubscribes;
// the destructor stops, so a page that owns one as a member is never called after it is gone.
class CardThrowListener {
 public:
  CardThrowListener() = default;
  CardThrowListener(const CardThrowListener&) = delete;
  CardThrowListener& operator=(const CardThrowListener&) = delete;
  ~CardThrowListener() { Stop(); }

  void Listen(const SeatSteps::Holder& holder, std::function<void(const game::model::Card&)> onThrown);
  void Stop();

 private:
  std::weak_ptr<model::BasicTutorialPlayerDeck> deck_;
  core::SubscriptionToken token_ = 0;
};

}  // namespace kavrik::tutorial::pages
