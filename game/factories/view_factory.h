// ViewFactory: the maker of the table's scene views (the table, the seats' decks, the local hand
// and its skin, the jackpot, the pointing hand, and the tutorial's and practice variant's own
// forms). Each operation starts loading a new view at once and returns a task of it; the caller
// owns what it gets (a view releases its scene object in its Clear). The implementation that
// loads scene assets lives with the views; constructing one makes it Instance() (the last one
// made wins; destroying it clears Instance() if it still is). Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "game/model/card.h"
#include "game/tables/deck_view.h"
#include "game/tables/hand_view.h"
#include "game/tables/jackpot_view.h"
#include "game/tables/player_deck_view.h"
#include "game/tables/table_view.h"
#include "platform/tasks/task.h"

namespace kavrik::game::tables {

// The tutorial's and the practice variant's own scene views, known here by their contracts only.
// The tutorial's remote deck keeps its trump card on the tutorial's drawing layer and lets the
// pages hold its trump reveal.
class IBasicTutorialRemoteDeckView : public virtual IDeckView {
 public:
  virtual void PauseTrumpAnimation() = 0;
  virtual void ResumeTrumpAnimation() = 0;
};
class IVariantPracticeGameTableView : public virtual ITableView {};
// The coached practice table's hand: it bounces the cards the server recommends changing (and
// reports them to the coaching) and points at them on request.
class IVariantPracticeGamePlayerDeckView : public virtual IPlayerDeckView {
 public:
  virtual void ShowRecommendedCards(const std::vector<model::Card>& recommendedCards) = 0;
  virtual void ShowHandOnRecommendedCards() = 0;
  virtual void HideHandOnRecommendedCards() = 0;
};
// The dark overlay of the coached practice table's end; its close button runs the action set.
class IDarkView {
 public:
  virtual ~IDarkView() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetOnClose(std::function<void()> onClose) = 0;
  // Releases its scene object; nothing may be called after it.
  virtual void Clear() = 0;
};

}  // namespace kavrik::game::tables

namespace kavrik::game::factories {

class ViewFactory {
 public:
  static ViewFactory* Instance() { return instance_; }

  ViewFactory(const ViewFactory&) = delete;
  ViewFactory& operator=(const ViewFactory&) = delete;
  virtual ~ViewFactory() {
    if (instance_ == this) instance_ = nullptr;
  }

  virtual platform::Task<tables::ITableView*> CreateTableView() = 0;
  virtual platform::Task<tables::ITableView*> CreateTableViewForTutorial() = 0;
  virtual platform::Task<tables::IDeckView*> CreateDeckView() = 0;
  virtual platform::Task<tables::IPlayerDeckView*> CreatePlayerDeckView() = 0;
  virtual platform::Task<tables::IPlayerDeckSkinView*> CreatePlayerDeckSkinView() = 0;
  virtual platform::Task<tables::IPlayerDeckView*> CreateTutorialPlayerDeckView() = 0;
  virtual platform::Task<tables::IBasicTutorialRemoteDeckView*> CreateTutorialDeckView() = 0;
  virtual platform::Task<tables::IJackpotView*> CreateJackpotView() = 0;
  virtual platform::Task<tables::IHandView*> CreateHand() = 0;
  virtual platform::Task<tables::IVariantPracticeGameTableView*> CreateVariantPracticeGameTableView() = 0;
  virtual platform::Task<tables::IVariantPracticeGamePlayerDeckView*>
  CreateVariantPracticeGamePlayerDeckView() = 0;
  virtual platform::Task<tables::IDarkView*> CreateVariantPracticeGameDarkView() = 0;

 protected:
  ViewFactory() { instance_ = this; }

 private:
  inline static ViewFactory* instance_ = nullptr;
};

}  // namespace kavrik::game::factories
