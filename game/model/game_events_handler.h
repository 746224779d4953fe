// GameEventsHandler: the one process-wide hub of the local player's game moments (a trump shown,
// a decision or turn started, a card thrown, a trick added, a button pressed...). Models, views
// and controllers raise an event on the hub; it logs the event and passes it on, unchanged, to
// every registered listener in registration order. It holds no game state.
//
// Listeners are held as plain pointers: a listener unregisters before it goes (or is reached by
// Dispose first). Each event walks a copy of the list, so a listener that registers or
// unregisters while being told changes the list for the next event only. Lists passed as
// arguments are the callers' live lists.
//
// Instance() is created on first use; tests reset it with ResetInstance(). Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/model/card.h"

namespace kavrik::game::model {

// The jackpot win's animation record (the jackpot model's); passed through unread here.
struct JackpotAnimationData;

class IListenerDisposable {
 public:
  virtual ~IListenerDisposable() = default;
  virtual void Dispose() = 0;
};

class IGameEventsListener : public IListenerDisposable {
 public:
  virtual void OnMyPlayerShowTrumpCard(int cardId) = 0;
  virtual void OnMyPlayerCheckStarted() = 0;
  virtual void OnMyPlayerDiscardStarted(const std::vector<Card>& selectedCards) = 0;
  virtual void OnMyPlayerShowRecommendedCards(const std::vector<Card>& recommendedCards) = 0;
  virtual void OnMyPlayerTurnStarted(const std::vector<Card>& throwableCards, int cardViewsCount) = 0;
  virtual void OnMyPlayerThrowCard(const Card& thrownCard, const std::vector<Card>& existingCard) = 0;
  virtual void OnAddedTrick(int tablePosition) = 0;
  virtual void OnStartedKavrikAnimation() = 0;
  virtual void OnFinishedJackpotWinAnimation(const JackpotAnimationData& jackpotAnimationData) = 0;
  virtual void OnPressedKeepMyCardsButton(bool isUserTrigger) = 0;
  virtual void OnPressedChangeCardsButton(bool isUserTrigger) = 0;
  virtual void OnPressedFoldButton(bool isUserTrigger) = 0;
  virtual void OnUpdateSelectedCards(const std::vector<Card>& selectedCards) = 0;
  virtual void OnTableThrownCardsCount(int thrownCardsCount) = 0;
};

class IGameEventsHandler : public IGameEventsListener {
 public:
  virtual void Register(IGameEventsListener* eventsListener) = 0;
  virtual void UnRegister(IGameEventsListener* eventsListener) = 0;
};

class GameEventsHandler : public IGameEventsHandler {
 public:
  static GameEventsHandler& Instance();
  static void ResetInstance();

  // Appends a listener not yet registered; nullptr is refused with an Error.
  void Register(IGameEventsListener* eventsListener) override;
  void UnRegister(IGameEventsListener* eventsListener) override;
  std::size_t ListenerCount() const { return listeners_.size(); }

  void OnMyPlayerShowTrumpCard(int cardId) override;
  void OnMyPlayerCheckStarted() override;
  void OnMyPlayerDiscardStarted(const std::vector<Card>& selectedCards) override;
  void OnMyPlayerShowRecommendedCards(const std::vector<Card>& recommendedCards) override;
  void OnMyPlayerTurnStarted(const std::vector<Card>& throwableCards, int cardViewsCount) override;
  void OnMyPlayerThrowCard(const Card& thrownCard, const std::vector<Card>& existingCard) override;
  void OnAddedTrick(int tablePosition) override;
  void OnStartedKavrikAnimation() override;
  void OnFinishedJackpotWinAnimation(const JackpotAnimationData& jackpotAnimationData) override;
  void OnPressedKeepMyCardsButton(bool isUserTrigger) override;
  void OnPressedChangeCardsButton(bool isUserTrigger) override;
  void OnPressedFoldButton(bool isUserTrigger) override;
  void OnUpdateSelectedCards(const std::vector<Card>& selectedCards) override;
  void OnTableThrownCardsCount(int thrownCardsCount) override;
  // Disposes every listener (over a copy, in order), then empties the list.
  void Dispose() override;

 private:
  template <typename... Params, typename... Args>
  void Raise(std::string_view logLine, void (IGameEventsListener::*event)(Params...), const Args&... args);

  std::vector<IGameEventsListener*> listeners_;
};

}  // namespace kavrik::game::model
