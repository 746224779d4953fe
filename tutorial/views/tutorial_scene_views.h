// The offline tutorial table's scene views as its table and deck models and its pages drive them.
// Each is the online table's view with what the scripted pages need: lifting parts of the table,
// seats and single cards above the tutorial's dark layer (sorting layer "Tutorial", order 2, or 3
// for trick counters, game-state marks and a remote deck's trump card) and dropping them back to
// their own sorting, and blocking the player's touches card by card.
//
// ICardEventsBlocker: the set of blocked cards (no card twice; equal by kind, id and suit). A
// blocked card ignores click, drag, double tap and press; a card stays blocked across pages and
// rounds until it is unblocked or every block is removed.
//
// The table's views and models already carry their ordinary interfaces (ITableView, IPlayerDeckView,
// IPlayerUiView, IPlayerDeck); the interfaces here hold only what the tutorial adds, and the
// tutorial's classes implement both.
//
// IBasicTutorialPlayerDeck: what the tutorial's hand model offers its view beyond IPlayerDeck: a
// tap that changed the selection is reported to it (it raises its selected-cards event).
//
// IBasicTutorialPlayerDeckView: the player's hand. OnScriptedTurnStarted is the ordinary hand's turn
// start (the tutorial deck opens its turns through it, so press previews stay on); OnTurnStarted of
// IPlayerDeckView, as an online deck calls it, also drops press-down and press-up previews until
// OnTurnEnded, which gives every hand card its default colour back.
//
// IBasicTutorialTableView: the middle of the table with its ante, trump, pot and pot-limit groups
// and single table cards that can be lifted; HighlightCardView of a card not on the table logs an
// error and changes nothing.
//
// IBasicTutorialPlayerUiView: a seat's HUD whose holder, chip text, speech balloon, trick counter
// and game-state marks can be lifted, whose trick count, chips, profile colour and theme the pages
// force. Its IPlayerUiView operations differ from the online seat's: SetNumberOfDiscardedCards
// plays a scripted display at once (shown 0.6 s x the seat's turn after the call, reset 1.8 s
// plus the display's duration after the call) and hands no command back to queue;
// UpdatePlayerGameState only sets the game-state mark.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/commands/async_composite_command.h"
#include "game/factories/view_factory.h"
#include "game/model/card.h"
#include "game/tables/player_deck_view.h"
#include "game/tables/player_ui_view.h"
#include "game/tables/table_view.h"
#include "platform/engine/math.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::views {
class CardView;
}

namespace kavrik::tutorial::views {

class ICardEventsBlocker {
 public:
  virtual ~ICardEventsBlocker() = default;
  virtual void AddBlockCardEvents(const std::vector<game::model::Card>& cards) = 0;
  virtual void AddBlockCardEvents(const game::model::Card& card) = 0;
  virtual void RemoveBlockCardEvents(const std::vector<game::model::Card>& cards) = 0;
  virtual void RemoveBlockCardEvents(const game::model::Card& card) = 0;
  virtual void RemoveAllBlockCardEvents() = 0;
  virtual bool CheckCardBlocked(const game::model::Card& card) const = 0;
};

class IBasicTutorialPlayerDeck {
 public:
  virtual ~IBasicTutorialPlayerDeck() = default;
  virtual void OnCardViewClicked() = 0;
};

class IBasicTutorialPlayerDeckView : public virtual ICardEventsBlocker {
 public:
  // The hand's card view of `card`, or nullptr.
  virtual kavrik::views::CardView* GetCardView(const game::model::Card& card) = 0;
  // Puts a card view back to its place in the fan.
  virtual void RelocateCardView(kavrik::views::CardView* cardView) = 0;
  // Moves the cards' views to layer "Tutorial" and keeps them lifted through drags.
  virtual void OnHighLightCards(const std::vector<game::model::Card>& cards) = 0;
  // The last lifted views go back to layer "Default".
  virtual void OnResetHighLightCards() = 0;
  virtual std::shared_ptr<game::commands::AsyncCompositeCommand> OnScriptedTurnStarted(
      const std::optional<std::vector<game::model::Card>>& throwableCards,
      bool enableToGrowCardsAndProfile) = 0;
};

class IBasicTutorialTableView {
 public:
  virtual ~IBasicTutorialTableView() = default;
  virtual void HideTrumpIcon() = 0;
  virtual void ForceHideDealerIcon() = 0;
  // reset false lifts the group, true drops it.
  virtual void HighLightAnteGroup(bool reset) = 0;
  virtual void HighLightTrumpGroup(bool reset) = 0;
  virtual void HighLightPotGroup(bool reset) = 0;
  virtual void HighLightPotLimit(bool reset) = 0;
  virtual void HighlightCardView(const std::optional<game::model::Card>& card) = 0;
  virtual void ResetHighlightCardViews() = 0;
};

class IBasicTutorialPlayerUiView {
 public:
  virtual ~IBasicTutorialPlayerUiView() = default;
  virtual void HighLightPlayerHolder(bool reset) = 0;
  virtual void HighLightWinLoseChipText(bool reset) = 0;
  virtual void HighLightSpeechBalloon(bool reset) = 0;
  virtual void HighLightTrickCounter(bool reset) = 0;
  virtual void HighLightPlayerGameState(game::tables::PlayerGameState playerGameState, bool reset) = 0;
  // The seat's ResetState.
  virtual void HideSpeechBalloon() = 0;
  virtual void ForceTrickCount(int count) = 0;
  // Shows the amount in full with group separators and "$".
  virtual void ForceChipAmount(std::int64_t amount) = 0;
  virtual void ForceSetProfileColor(platform::Color color) = 0;
  virtual void ForceProfileTheme(kavrik::views::ProfileType profileType) = 0;
  virtual void ResetPlayerGameState(game::tables::PlayerGameState playerGameState) = 0;
};

}  // namespace kavrik::tutorial::views
