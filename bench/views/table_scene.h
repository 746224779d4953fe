// The table screen of the views' benchmarks over a fresh headless engine: the table and jackpot
// views, eight seat HUDs and eight remote deck views (seat k's deck view with HUD k), loaded by
// name and handed to each other as the game's assembly does, over the card and chip pools, the
// timers and the command queue. Seats 0 to 7 each have a user. The console is silenced. One scene
// at a time; main thread only.
#pragma once

#include <memory>
#include <sstream>
#include <vector>

#include "app/screens/camera_controller.h"
#include "app/screens/screen_handler.h"
#include "app/util/timer.h"
#include "app/views/canvas_factory.h"
#include "app/views/ui_view_factory.h"
#include "app/views/view_loader.h"
#include "game/commands/command_executor_impl.h"
#include "game/factories/game_factories.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/constants.h"
#include "game/model/game_events_handler.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/resources.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"
#include "platform/ui/sorting_layers.h"
#include "tests/views/views_scene.h"
#include "views/cards/card_view_pool.h"
#include "views/chips/chip_view.h"
#include "views/gifts/gift_view.h"
#include "views/items/collect_item_view.h"
#include "views/jackpot/jackpot_view.h"
#include "views/seats/player_ui_view.h"
#include "views/seats/remote_deck_view.h"
#include "views/table/table_view.h"
#include "views/view_assets.h"

namespace kavrik::views::bench {

// Seconds per engine step. Frames and the benchmark loop both step by it, so 60 steps advance the
// engine by one second, however long they really take.
inline constexpr double kFrame = 1.0 / 60.0;
// Also the highest seat index: Load makes kSeats + 1 seats, 0 to kSeats, while the benchmark deals
// to seats 0 to kSeats - 1.
inline constexpr int kSeats = game::model::Constants::RealCountDecks;

inline void Frames(int count) {
  for (int i = 0; i < count; ++i) platform::Engine::Instance().Step(kFrame);
}

// Drives the engine from this thread until the task ends, for at most ten steps (10/60 s of engine
// time); a task that is already complete costs none. Returns false on a timeout as well as on a
// failed task, so read Result() only after true.
template <typename Task>
bool Await(Task& task) {
  for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Frames(1);
  return task.IsCompletedSuccessfully();
}

// The deleter does nothing, so the pointer satisfies interfaces that take a shared_ptr without
// owning the view. Dropping the last copy frees no view, and holding a copy keeps none alive.
template <typename Interface, typename View>
std::shared_ptr<Interface> Share(View* view) {
  return std::shared_ptr<Interface>(view, [](Interface*) {});
}

// The table screen's views over a fresh headless engine, wired as the game's assembly wires them.
class TableScene {
 public:
  // The console is redirected first so that the set-up's own output is caught too. The views are
  // registered, and the factory, timers and executor made, before Load, which loads by name and
  // uses the factory. A failed load does not throw: it shows in Ok(), and the destructor still
  // cleans up.
  TableScene() {
    previousOutput_ = platform::Console::Instance().SetOutput(&console_);
    testing::ResetViewsScene();
    platform::SceneObject& camera = testing::PrepareViewsScene();
    platform::Resources::Instance().RegisterPrefab("ScreenHandler", [](platform::SceneObject& root) {
      root.AddComponent<app::screens::ScreenHandler>();
    });
    camera.AddComponent<app::screens::CameraController>();
    game::model::GameEventsHandler::ResetInstance();
    registration_ = RegisterViews();
    factory_ = std::make_unique<app::views::MonoUiViewFactory>();
    timers_ = std::make_unique<app::util::TimerHandlerImpl>();
    executor_ = std::make_unique<game::commands::CommandExecutorImpl>();
    ok_ = Load();
  }
  // Views are cleared while the executor, timers and factory still stand; those then go in the
  // reverse order of their making. The null checks cover a load that stopped half-way and views
  // already given up through ReleasedByModels.
  ~TableScene() {
    if (table_ != nullptr) table_->Clear();
    if (jackpot_ != nullptr) jackpot_->Clear();
    for (RemoteDeckView* deck : decks_) deck->Clear();
    for (PlayerUiView* hud : huds_) hud->Clear();
    executor_.reset();
    timers_.reset();
    factory_.reset();
    registration_.reset();
    testing::ResetViewsScene();
    // Must happen before console_ is destroyed, or the console would keep writing to a dead
    // stream.
    platform::Console::Instance().SetOutput(previousOutput_);
  }
  TableScene(const TableScene&) = delete;
  TableScene& operator=(const TableScene&) = delete;

  bool Ok() const { return ok_; }
  // Both checks are needed: an empty queue with a command still current is not idle.
  bool Idle() const { return executor_->QueuedCount() == 0 && executor_->CurrentCommand() == nullptr; }

  // The game's models cleared the table, the jackpot, the HUDs and the deck views of seats 1 to 7
  // (their Clear releases them): the scene no longer clears them itself.
  void ReleasedByModels() {
    table_ = nullptr;
    jackpot_ = nullptr;
    huds_.clear();
    // Seat 0's deck view stays for the destructor to clear, so eight entries become one. The size
    // check keeps begin() + 1 from being formed on an empty vector.
    if (decks_.size() > 1) decks_.erase(decks_.begin() + 1, decks_.end());
  }
  // Table() and Jackpot() dereference unchecked: call them only when Ok() is true and before
  // ReleasedByModels, which nulls both pointers.
  TableView& Table() const { return *table_; }
  JackpotView& Jackpot() const { return *jackpot_; }
  const std::vector<RemoteDeckView*>& Decks() const { return decks_; }
  const std::vector<PlayerUiView*>& Huds() const { return huds_; }
  // The shared lists are filled only near the end of Load, so they are empty after an earlier
  // failure. ReleasedByModels leaves them as they are.
  const std::vector<std::shared_ptr<game::tables::IPlayerUiView>>& SharedHuds() const { return sharedHuds_; }
  const std::vector<std::shared_ptr<game::tables::IDeckView>>& SharedDecks() const { return sharedDecks_; }
  std::shared_ptr<game::tables::ITableView> SharedTable() const { return sharedTable_; }
  std::shared_ptr<game::tables::IJackpotView> SharedJackpot() const { return sharedJackpot_; }
  game::commands::CommandExecutorImpl& Executor() const { return *executor_; }

 private:
  template <typename View>
  View* LoadView(app::views::ObjectName name) {
    auto task = app::views::ViewLoader::Instance()->GetMonoView<View>(name);
    return Await(task) ? task.Result() : nullptr;
  }

  // Both pool tasks are started before either is awaited, so the frames stepped for the cards
  // count for the chips too. An early return leaves what was loaded so far in the members, for the
  // destructor to clear.
  bool Load() {
    auto cards = game::model::CardViewPoolHandler::Instance()->InitializePool();
    auto chips = game::model::ChipViewPoolHandler::Instance()->InitializePool();
    if (!Await(cards) || !Await(chips)) return false;
    table_ = LoadView<TableView>(app::views::ObjectName::Table);
    jackpot_ = LoadView<JackpotView>(app::views::ObjectName::Jackpot);
    if (table_ == nullptr || jackpot_ == nullptr) return false;
    std::vector<std::shared_ptr<game::tables::IPlayerUiView>> huds;
    std::vector<std::shared_ptr<game::tables::IDeckView>> decks;
    for (int seat = 0; seat < kSeats + 1; ++seat) {
      // Started before the deck view is loaded, so the frames that load steps also move this task
      // on.
      auto hudTask =
          factory_->CreateAsync<game::tables::IPlayerUiView>(app::views::UiViewOperation::CreatePlayerView);
      auto* deck = LoadView<RemoteDeckView>(app::views::ObjectName::RemoteDeck);
      if (!Await(hudTask) || deck == nullptr) return false;
      // The factory yields the interface, but the scene needs the concrete view's methods; another
      // implementation gives null here and fails the load.
      auto* hud = dynamic_cast<PlayerUiView*>(hudTask.Result());
      if (hud == nullptr) return false;
      hud->SetTablePosition(seat);
      hud->SetUser(User(seat));
      deck->SetTablePosition(seat);
      // Added only once both views of the seat are ready, so the two lists stay equally long and
      // index k is seat k. A failure at seat 3 leaves three entries in each.
      huds_.push_back(hud);
      decks_.push_back(deck);
      huds.push_back(Share<game::tables::IPlayerUiView>(hud));
      decks.push_back(Share<game::tables::IDeckView>(deck));
    }
    sharedHuds_ = huds;
    sharedDecks_ = decks;
    sharedTable_ = Share<game::tables::ITableView>(table_);
    sharedJackpot_ = Share<game::tables::IJackpotView>(jackpot_);
    // Runs after the loop because it takes the complete lists of seats.
    game::factories::ConnectTableViews(sharedTable_, sharedJackpot_, huds, decks);
    jackpot_->SetTableView(sharedTable_);
    jackpot_->SetPlayerViews(huds);
    table_->UpdateViewsPosition();
    // Two settling steps, so work the views do in their first frames stays out of a caller's
    // timing.
    Frames(2);
    return true;
  }

  // Position matches the seat given to SetTablePosition, and the Uid is distinct for each seat:
  // seat 3 gets 1003.
  static net::protocol::Record<net::protocol::GameUser> User(int seat) {
    auto user = std::make_shared<net::protocol::GameUser>();
    user->Uid = 1000 + seat;
    user->ChipsInTable = 50000;
    user->Position = seat;
    user->Check = true;
    return user;
  }

  std::ostringstream console_;
  std::ostream* previousOutput_ = nullptr;
  std::shared_ptr<ViewRegistration> registration_;
  std::unique_ptr<app::views::MonoUiViewFactory> factory_;
  std::unique_ptr<app::util::TimerHandlerImpl> timers_;
  std::unique_ptr<game::commands::CommandExecutorImpl> executor_;
  // Plain pointers that own nothing; null or a missing entry means not loaded, or released by the
  // models.
  TableView* table_ = nullptr;
  JackpotView* jackpot_ = nullptr;
  std::vector<RemoteDeckView*> decks_;
  std::vector<PlayerUiView*> huds_;
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> sharedHuds_;
  std::vector<std::shared_ptr<game::tables::IDeckView>> sharedDecks_;
  std::shared_ptr<game::tables::ITableView> sharedTable_;
  std::shared_ptr<game::tables::IJackpotView> sharedJackpot_;
  bool ok_ = false;
};

}  // namespace kavrik::views::bench
