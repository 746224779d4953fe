// TableViewSetLoader: the one way a table screen's factory (the online and practice tables', the
// tutorials') loads its views. The set every table shares is the table view, the jackpot, the
// pointing hand, one HUD per seat, my hand's deck view and its skin, and the remote decks; a factory
// adds the views of its own screen through the same loader.
//
// Every load starts before any is awaited, in the order the factory starts them, so the screen
// waits for its slowest view only; a load that cannot even start (a missing view factory) counts
// as a failed one. Loaded() waits for all of them: when one failed, every view that did arrive is
// cleared (a UI view released), so nothing of a failed table stays in the scene, and the first
// failure in start order is rethrown. Take() then hands over the shared set, each view owned by the
// scene (a load that delivered no view throws).
//
// Seat k's HUD sits with deck k: deck 0 is my hand, decks 1 and on the remote decks. One loader
// serves one load; main thread only.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/factories/game_factories.h"
#include "game/factories/view_factory.h"
#include "game/factories/view_loading.h"
#include "game/tables/deck_view.h"
#include "game/tables/hand_view.h"
#include "game/tables/jackpot_view.h"
#include "game/tables/player_deck_view.h"
#include "game/tables/player_ui_view.h"
#include "game/tables/table_view.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_combinators.h"
#include "platform/tasks/task_coroutine.h"

namespace kavrik::game::factories {

// `RemoteDeckView` is the remote decks' view interface (IDeckView, or the tutorial's own).
template <typename RemoteDeckView>
class TableViewSetLoader {
 public:
  template <typename T>
  using Load = std::function<platform::Task<T*>()>;

  // Where the factory's kind of table takes the views that differ between kinds.
  struct Sources {
    Load<tables::ITableView> table;
    Load<tables::IPlayerUiView> seat;
    Load<tables::IPlayerDeckView> playerDeck;
    Load<RemoteDeckView> remoteDeck;
    int seatCount = 0;
  };

  struct Set {
    std::shared_ptr<tables::ITableView> table;
    std::shared_ptr<tables::IJackpotView> jackpot;
    // Left to the factory to own: a table that keeps its hand from an earlier load clears this one.
    tables::IHandView* hand = nullptr;
    std::vector<std::shared_ptr<tables::IPlayerUiView>> seats;
    std::shared_ptr<tables::IPlayerDeckView> playerDeck;
    std::shared_ptr<tables::IPlayerDeckSkinView> playerDeckSkin;
    std::vector<std::shared_ptr<RemoteDeckView>> remoteDecks;

    // My hand's deck first, then the remote decks: deck k sits with seat k.
    std::vector<std::shared_ptr<tables::IDeckView>> DeckViews() const {
      std::vector<std::shared_ptr<tables::IDeckView>> decks{playerDeck};
      decks.insert(decks.end(), remoteDecks.begin(), remoteDecks.end());
      return decks;
    }
    // Hands the jackpot the table and the seats, and the table, seats and decks to each other.
    void Connect() const {
      jackpot->SetTableView(table);
      jackpot->SetPlayerViews(seats);
      ConnectTableViews(table, jackpot, seats, DeckViews());
    }
  };

  explicit TableViewSetLoader(Sources sources) : sources_(std::move(sources)) {}

  // The card pool, the table view and the jackpot.
  void StartTable() {
    StartPlain([] { return FillCardPool(); });
    table_ = StartCleared<tables::ITableView>(sources_.table);
    jackpot_ = StartCleared<tables::IJackpotView>([] { return Views().CreateJackpotView(); });
  }
  void StartHand() {
    hand_ = StartCleared<tables::IHandView>([] { return Views().CreateHand(); });
  }
  // Seat by seat: its HUD, then my hand's deck view and skin (seat 0) or its remote deck.
  void StartSeats() {
    for (int seat = 0; seat < sources_.seatCount; ++seat) {
      seats_.push_back(StartCleared<tables::IPlayerUiView>(sources_.seat));
      if (seat == 0) {
        playerDeck_ = StartCleared<tables::IPlayerDeckView>(sources_.playerDeck);
        playerDeckSkin_ =
            StartCleared<tables::IPlayerDeckSkinView>([] { return Views().CreatePlayerDeckSkinView(); });
      } else {
        remoteDecks_.push_back(StartCleared<RemoteDeckView>(sources_.remoteDeck));
      }
    }
  }

  // A view of the factory's own screen, awaited with the set: a scene view cleared, a UI view
  // released when the load fails; a load of no view of its own is only awaited.
  template <typename T>
  platform::Task<T*> StartCleared(const Load<T>& load) {
    return Track(Started<T*>(load), [](T* view) { view->Clear(); });
  }
  template <typename T>
  platform::Task<T*> StartReleased(const Load<T>& load) {
    return Track(Started<T*>(load), [](T* view) { view->Release(); });
  }
  // Awaited with the others by Loaded(), so the caller keeps nothing of it.
  void StartPlain(const std::function<platform::Task<void>()>& load) { all_.push_back(Started<void>(load)); }

  platform::Task<void> Loaded() {
    const platform::Task<void> loaded = platform::WhenAll(all_);
    std::exception_ptr failure;
    try {
      co_await loaded;
    } catch (...) {
      failure = std::current_exception();
    }
    if (!failure) co_return;
    for (const auto& undo : undo_) undo();
    std::rethrow_exception(failure);
  }

  Set Take() const {
    Set set;
    set.table = SceneOwned(table_.Result());
    set.jackpot = SceneOwned(jackpot_.Result());
    set.hand = hand_.Result();
    for (const auto& seat : seats_) set.seats.push_back(SceneOwned(seat.Result()));
    set.playerDeck = SceneOwned(playerDeck_.Result());
    set.playerDeckSkin = SceneOwned(playerDeckSkin_.Result());
    for (const auto& deck : remoteDecks_) set.remoteDecks.push_back(SceneOwned(deck.Result()));
    return set;
  }

 private:
  template <typename R, typename Start>
  static platform::Task<R> Started(const Start& start) {
    try {
      return start();
    } catch (...) {
      return platform::Task<R>::FromException(std::current_exception());
    }
  }

  template <typename T, typename Undo>
  platform::Task<T*> Track(platform::Task<T*> task, Undo undo) {
    all_.push_back(task);
    undo_.push_back([task, undo] {
      if (task.IsCompletedSuccessfully() && task.Result() != nullptr) undo(task.Result());
    });
    return task;
  }

  Sources sources_;
  std::vector<platform::Task<void>> all_;
  std::vector<std::function<void()>> undo_;
  platform::Task<tables::ITableView*> table_;
  platform::Task<tables::IJackpotView*> jackpot_;
  platform::Task<tables::IHandView*> hand_;
  std::vector<platform::Task<tables::IPlayerUiView*>> seats_;
  platform::Task<tables::IPlayerDeckView*> playerDeck_;
  platform::Task<tables::IPlayerDeckSkinView*> playerDeckSkin_;
  std::vector<platform::Task<RemoteDeckView*>> remoteDecks_;
};

}  // namespace kavrik::game::factories
