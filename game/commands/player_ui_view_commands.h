// The seat HUD's own small animations, made by the HUD and either run at once or queued:
//   PlayerUiViewDiscardCommand   the discard look: over the look's Duration the avatar and the
//                                listed images tint to FadeColor, the counter text to its colour
//                                and the listed texts grow to full size, the discard count shown
//                                at once; completes when that ends, after `delay` more seconds.
//                                With reset, the count is emptied and everything is back at once
//                                (white, texts at size 0).
//   PlayerUiViewFoldCommand      the folded look: the avatar and images tint to FadeColor and the
//                                texts fade to half its alpha over Duration; with reset, back to
//                                white and opaque over Duration.
//   PlayerUiViewGameStateCommand the round result badge: Winner, Tie or Kavrik shows its badge
//                                (the others are left as they are; other states show none); with
//                                reset all three hide. Completes within Execute.
// The scene elements belong to the HUD's scene; a missing one is skipped. Forcing or terminating
// a running look kills its tweens where they stand and completes it. Main thread only.
#pragma once

#include <memory>

#include "game/commands/presentation_command.h"
#include "game/model/player_ui_view_animation_data.h"
#include "game/tables/player_ui_view.h"

namespace kavrik::platform {
class SceneObject;
class Sequence;
}  // namespace kavrik::platform

namespace kavrik::game::commands {

// The three result badges of a seat HUD, set in the scene.
struct StateGameObjects {
  platform::SceneObject* WinnerImage = nullptr;
  platform::SceneObject* TieImage = nullptr;
  platform::SceneObject* KavrikImage = nullptr;
};

// A look played by one tween sequence: completes when the sequence ends; Stop kills it.
class SequenceLookCommand : public PresentationCommand {
 protected:
  // Runs `sequence`, then `delay` more seconds, then completes; an empty one with no delay
  // completes at once.
  void PlaySequence(std::shared_ptr<platform::Sequence> sequence, double delay);
  void Stop() override;
  void OnCommandCompleted() override;

 private:
  std::shared_ptr<platform::Sequence> sequence_;
};

class PlayerUiViewDiscardCommand final : public SequenceLookCommand {
 public:
  PlayerUiViewDiscardCommand(model::PlayerUiViewDiscardAnimationData animationData, int discardCount,
                             float delay, bool reset)
      : animationData_(std::move(animationData)), discardCount_(discardCount), delay_(delay), reset_(reset) {}

 protected:
  void Play() override;

 private:
  model::PlayerUiViewDiscardAnimationData animationData_;
  int discardCount_;
  float delay_;
  bool reset_;
};

class PlayerUiViewFoldCommand final : public SequenceLookCommand {
 public:
  PlayerUiViewFoldCommand(model::PlayerUiViewFoldAnimationData animationData, bool reset)
      : animationData_(std::move(animationData)), reset_(reset) {}

 protected:
  void Play() override;

 private:
  model::PlayerUiViewFoldAnimationData animationData_;
  bool reset_;
};

class PlayerUiViewGameStateCommand final : public PresentationCommand {
 public:
  PlayerUiViewGameStateCommand(tables::PlayerGameState gameState, StateGameObjects stateGameObjects,
                               bool reset)
      : gameState_(gameState), stateGameObjects_(stateGameObjects), reset_(reset) {}

 protected:
  void Play() override;

 private:
  tables::PlayerGameState gameState_;
  StateGameObjects stateGameObjects_;
  bool reset_;
};

}  // namespace kavrik::game::commands
