// WelcomeEventCompletedCommand: the welcome event's win at the table. Running, it raises OnStarted,
// asks the game screen's panel to play the win at the target seat and plays ChipsCollect once;
// when the panel reports the reward shown, the reward chips fly to the seat (the game's win-chips
// flight at the deck index, with the current chips) and the step callback runs; the panel's end
// completes the command, whose own callback runs just before the base completion. A forced or
// terminated command completes at once; the panel's late end then changes nothing.
// Main thread only; shared-owned like every command.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/util/event.h"
#include "game/commands/queueable_command.h"
#include "game/model/game.h"
#include "game/tables/basic_game_ui_view.h"
#include "game/tables/player_ui_view.h"

namespace kavrik::game::commands {

class WelcomeEventCompletedCommand final : public QueueableCommand {
 public:
  WelcomeEventCompletedCommand(std::shared_ptr<game::tables::IBasicGameUiView> basicGameUiView,
                               const std::shared_ptr<game::model::IBasicGame>& basicGame,
                               std::shared_ptr<game::tables::IPlayerUiView> targetPlayerUiView, int deckIndex,
                               std::int64_t currentChips, std::function<void()> onStepCompleted,
                               std::function<void()> onCompleted);

  core::Event<>& OnStarted() { return onStarted_; }

  void Execute() override;
  void ForceToFinish() override;
  void Terminate() override;

 protected:
  void OnCommandCompleted() override;

 private:
  void OnStepCompleted();

  core::Event<> onStarted_;
  std::shared_ptr<game::tables::IBasicGameUiView> basicGameUiView_;
  std::weak_ptr<game::model::IBasicGame> basicGame_;
  std::shared_ptr<game::tables::IPlayerUiView> targetPlayerUiView_;
  int deckIndex_;
  std::int64_t currentChips_;
  std::function<void()> onCompleted_;
  std::function<void()> onStepCompleted_;
  bool forcedToFinish_ = false;
  bool started_ = false;
  bool terminated_ = false;
};

}  // namespace kavrik::game::commands
