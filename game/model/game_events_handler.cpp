/*
 * Passes each game event to all registered listeners, in the order in which they registered. The
 * event methods are thin: each gives Raise a log line, the matching listener method and its
 * arguments, and Raise does the logging and the calls. One handler per process is made on first
 * use and lives until ResetInstance. Listeners are held as plain pointers and are not owned, so
 * they have to unregister before they are destroyed.
 */
#include "game/model/game_events_handler.h"

#include <algorithm>
#include <string>

#include "app/reporting/logger.h"
#include "core/util/type_name.h"

namespace kavrik::game::model {

using app::reporting::Logger;

namespace {

// The one place that holds the handler, shared by Instance and ResetInstance; empty until the
// first use and after a reset.
std::unique_ptr<GameEventsHandler>& Slot() {
  static std::unique_ptr<GameEventsHandler> instance;
  return instance;
}

// The listener's class name, as the registration lines name it.
std::string ClassNameOf(const IGameEventsListener& listener) {
  // typeid on a reference gives the listener's real class, not the interface:
  // "kavrik::game::model::Foo" is logged as "Foo", and a name without "::" is kept whole.
  const std::string full = core::DemangledName(typeid(listener));
  const std::size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace

// After a reset the next call builds a new handler with no listeners, so a reference kept from
// before the reset must not be used.
GameEventsHandler& GameEventsHandler::Instance() {
  auto& instance = Slot();
  if (!instance) instance = std::make_unique<GameEventsHandler>();
  return *instance;
}

void GameEventsHandler::ResetInstance() { Slot().reset(); }

void GameEventsHandler::Register(IGameEventsListener* eventsListener) {
  if (eventsListener == nullptr) {
    Logger::Error("[GameEventsHandler]::Register: EventsListener is null.");
    return;
  }
  // A repeated registration is ignored; otherwise the listener would get each event twice, and one
  // UnRegister would not remove it.
  if (std::find(listeners_.begin(), listeners_.end(), eventsListener) != listeners_.end()) return;
  listeners_.push_back(eventsListener);
  Logger::Debug("[GameEventsHandler]::Register: " + ClassNameOf(*eventsListener));
}

void GameEventsHandler::UnRegister(IGameEventsListener* eventsListener) {
  const auto found = std::find(listeners_.begin(), listeners_.end(), eventsListener);
  // Null also ends here, since Register never stores it. Past this line the listener must still be
  // alive, because the log line reads its class through the pointer.
  if (found == listeners_.end()) return;
  listeners_.erase(found);
  Logger::Debug("[GameEventsHandler]::UnRegister: " + ClassNameOf(*eventsListener));
}

// Two parameter packs are needed: Params comes from the listener method (`const Card&`) and Args
// from the values passed (`Card`). A single pack would have to match both and fail to deduce.
template <typename... Params, typename... Args>
void GameEventsHandler::Raise(std::string_view logLine, void (IGameEventsListener::*event)(Params...),
                              const Args&... args) {
  Logger::Debug(logLine);
  // Works on a copy, because a listener may register or unregister others while it handles the
  // event, which would invalidate iteration over the member. One added meanwhile gets only later
  // events; one removed meanwhile is still called in this round and so has to stay alive until it
  // ends.
  const std::vector<IGameEventsListener*> listeners = listeners_;
  for (IGameEventsListener* listener : listeners) (listener->*event)(args...);
}

void GameEventsHandler::OnMyPlayerShowTrumpCard(int cardId) {
  Raise("[GameEventsHandler]::OnMyPlayerShowTrumpCard", &IGameEventsListener::OnMyPlayerShowTrumpCard,
        cardId);
}
void GameEventsHandler::OnMyPlayerCheckStarted() {
  Raise("[GameEventsHandler]::OnMyPlayerCheckStarted", &IGameEventsListener::OnMyPlayerCheckStarted);
}
void GameEventsHandler::OnMyPlayerDiscardStarted(const std::vector<Card>& selectedCards) {
  Raise("[GameEventsHandler]::OnMyPlayerDiscardStarted", &IGameEventsListener::OnMyPlayerDiscardStarted,
        selectedCards);
}
void GameEventsHandler::OnMyPlayerShowRecommendedCards(const std::vector<Card>& recommendedCards) {
  Raise("[GameEventsHandler]::OnMyPlayerShowRecommendedCards",
        &IGameEventsListener::OnMyPlayerShowRecommendedCards, recommendedCards);
}
void GameEventsHandler::OnMyPlayerTurnStarted(const std::vector<Card>& throwableCards, int cardViewsCount) {
  Raise("[GameEventsHandler]::OnMyPlayerTurnStarted", &IGameEventsListener::OnMyPlayerTurnStarted,
        throwableCards, cardViewsCount);
}
void GameEventsHandler::OnMyPlayerThrowCard(const Card& thrownCard, const std::vector<Card>& existingCard) {
  Raise("[GameEventsHandler]::OnMyPlayerThrowCard", &IGameEventsListener::OnMyPlayerThrowCard, thrownCard,
        existingCard);
}
void GameEventsHandler::OnAddedTrick(int tablePosition) {
  Raise("[GameEventsHandler]::OnAddedTrick", &IGameEventsListener::OnAddedTrick, tablePosition);
}
void GameEventsHandler::OnStartedKavrikAnimation() {
  Raise("[GameEventsHandler]::OnStartedKavrikAnimation", &IGameEventsListener::OnStartedKavrikAnimation);
}
void GameEventsHandler::OnFinishedJackpotWinAnimation(const JackpotAnimationData& jackpotAnimationData) {
  Raise("[GameEventsHandler]::OnFinishedJackpotWinAnimation",
        &IGameEventsListener::OnFinishedJackpotWinAnimation, jackpotAnimationData);
}
// This event and the next two share one signature, so naming the wrong listener method here would
// still compile.
void GameEventsHandler::OnPressedKeepMyCardsButton(bool isUserTrigger) {
  Raise("[GameEventsHandler]::OnPressedKeepMyCardsButton", &IGameEventsListener::OnPressedKeepMyCardsButton,
        isUserTrigger);
}
void GameEventsHandler::OnPressedChangeCardsButton(bool isUserTrigger) {
  Raise("[GameEventsHandler]::OnPressedChangeCardsButton", &IGameEventsListener::OnPressedChangeCardsButton,
        isUserTrigger);
}
void GameEventsHandler::OnPressedFoldButton(bool isUserTrigger) {
  Raise("[GameEventsHandler]::OnPressedFoldButton", &IGameEventsListener::OnPressedFoldButton, isUserTrigger);
}
void GameEventsHandler::OnUpdateSelectedCards(const std::vector<Card>& selectedCards) {
  Raise("[GameEventsHandler]::OnUpdateSelectedCards", &IGameEventsListener::OnUpdateSelectedCards,
        selectedCards);
}
void GameEventsHandler::OnTableThrownCardsCount(int thrownCardsCount) {
  // The count is part of the log line, as in "... = 3". The temporary string lives until Raise
  // returns, so the string_view made from it stays valid.
  Raise("[GameEventsHandler]::OnTableThrownCardsCount = " + std::to_string(thrownCardsCount),
        &IGameEventsListener::OnTableThrownCardsCount, thrownCardsCount);
}

void GameEventsHandler::Dispose() {
  Logger::Debug("[GameEventsHandler]::Dispose");
  // A copy again, since a listener may unregister itself from within its Dispose. Whatever is
  // still listed is dropped afterwards; the handler itself remains and accepts new registrations.
  const std::vector<IGameEventsListener*> listeners = listeners_;
  for (IGameEventsListener* listener : listeners) listener->Dispose();
  listeners_.clear();
}

}  // namespace kavrik::game::model
