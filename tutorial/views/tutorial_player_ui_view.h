// BasicTutorialPlayerUiView: a seat's HUD on the offline tutorial table (tutorial_scene_views.h has
// what it adds). The canvases are the scene's, set by the prefab builder; a missing one logs the
// highlight helper's error. Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/commands/chain_command.h"
#include "platform/ui/canvas.h"
#include "tutorial/views/tutorial_scene_views.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::tutorial::views {

class BasicTutorialPlayerUiView final : public kavrik::views::PlayerUiView,
                                        public IBasicTutorialPlayerUiView {
 public:
  static constexpr int HolderSortingOrder = 2;
  static constexpr int CounterSortingOrder = 3;
  // The discard display of turn t starts DiscardStepSeconds x t after the call; the reset waits
  // until DiscardResetSeconds after the call plus the display's own duration.
  static constexpr float DiscardStepSeconds = 0.6f;
  static constexpr float DiscardResetSeconds = 1.8f;

  // Scene parts.
  platform::Canvas* canvasPlayerHolder = nullptr;
  platform::Canvas* canvasWinLoseChipText = nullptr;
  platform::Canvas* canvasPlayerSpeechBalloon = nullptr;
  std::vector<platform::Canvas*> canvasCounterGroup;
  platform::Canvas* canvasTie = nullptr;
  platform::Canvas* canvasKavrik = nullptr;
  platform::Canvas* canvasWinner = nullptr;

  // IBasicTutorialPlayerUiView.
  void HighLightPlayerHolder(bool reset) override;
  void HighLightWinLoseChipText(bool reset) override;
  void HighLightSpeechBalloon(bool reset) override;
  void HighLightTrickCounter(bool reset) override;
  void HighLightPlayerGameState(game::tables::PlayerGameState playerGameState, bool reset) override;
  void HideSpeechBalloon() override { ResetState(); }
  void ForceTrickCount(int count) override;
  void ForceChipAmount(std::int64_t amount) override;
  void ForceSetProfileColor(platform::Color color) override { SetProfileColor(color); }
  void ForceProfileTheme(kavrik::views::ProfileType profileType) override { SetProfileTheme(profileType); }
  void ResetPlayerGameState(game::tables::PlayerGameState playerGameState) override;

  // IPlayerUiView, as the tutorial plays it.
  std::shared_ptr<game::commands::QueueableCommand> SetNumberOfDiscardedCards(
      int numberOfDiscardedCards) override;
  void UpdatePlayerGameState(game::tables::PlayerGameState playerGameState) override;

 private:
  void PlayGameStateCommand(game::tables::PlayerGameState playerGameState, bool reset) const;

  // The running scripted discard display, kept alive until it ends.
  std::shared_ptr<game::commands::ChainCommand> discardDisplay_;
};

}  // namespace kavrik::tutorial::views
