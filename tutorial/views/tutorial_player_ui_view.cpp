/*
 * Lets the tutorial's pages lift parts of a seat's HUD, force its displayed values and play its
 * discard and game-state displays without the table's command queue. Highlights go through Lift,
 * which either raises a canvas or restores it. The discard display is a timed chain held in
 * discardDisplay_, so a later call can stop it; game-state commands are run and not kept.
 */
#include "tutorial/views/tutorial_player_ui_view.h"

#include <algorithm>
#include <string>

#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "game/commands/player_ui_view_commands.h"
#include "game/commands/wait_queueable_action_command.h"
#include "platform/ui/text_label.h"
#include "tutorial/views/tutorial_utils.h"

namespace kavrik::tutorial::views {

using app::reporting::Logger;
using game::tables::PlayerGameState;

namespace {

// The order matters only when lifting; a reset ignores it.
void Lift(platform::Canvas* canvas, int order, bool reset) {
  if (reset) {
    TutorialUtils::ResetHighLightUiElement(canvas);
  } else {
    TutorialUtils::HighLightUiElement(canvas, order, TutorialUtils::TutorialSortingLayerName);
  }
}

}  // namespace

void BasicTutorialPlayerUiView::HighLightPlayerHolder(bool reset) {
  Lift(canvasPlayerHolder, HolderSortingOrder, reset);
}

void BasicTutorialPlayerUiView::HighLightWinLoseChipText(bool reset) {
  Lift(canvasWinLoseChipText, HolderSortingOrder, reset);
}

void BasicTutorialPlayerUiView::HighLightSpeechBalloon(bool reset) {
  Lift(canvasPlayerSpeechBalloon, HolderSortingOrder, reset);
}

void BasicTutorialPlayerUiView::HighLightTrickCounter(bool reset) {
  for (platform::Canvas* canvas : canvasCounterGroup) Lift(canvas, CounterSortingOrder, reset);
}

// States other than Winner, Kavrik and Tie have no canvas, so they end in the same logged error as
// a missing one, for a reset too.
void BasicTutorialPlayerUiView::HighLightPlayerGameState(PlayerGameState playerGameState, bool reset) {
  platform::Canvas* canvas = nullptr;
  switch (playerGameState) {
    case PlayerGameState::Winner: canvas = canvasWinner; break;
    case PlayerGameState::Kavrik: canvas = canvasKavrik; break;
    case PlayerGameState::Tie: canvas = canvasTie; break;
    default: break;
  }
  if (canvas == nullptr) {
    Logger::Error("[BasicTutorialPlayerUiView]::HighLightPlayerGameState: Canvas is null.");
    return;
  }
  Lift(canvas, CounterSortingOrder, reset);
}

void BasicTutorialPlayerUiView::ForceTrickCount(int count) {
  if (GetParts().trickText != nullptr) GetParts().trickText->SetText(std::to_string(count));
  SetTrickCount(count);
}

void BasicTutorialPlayerUiView::ForceChipAmount(std::int64_t amount) {
  SetCurrentChips(amount);
  // Written after SetCurrentChips, so this text is the later write if that call also touches the
  // label.
  if (GetParts().chipText != nullptr) GetParts().chipText->SetText(app::Util::ChipFormat(amount, true, true));
}

std::shared_ptr<game::commands::QueueableCommand> BasicTutorialPlayerUiView::SetNumberOfDiscardedCards(
    int numberOfDiscardedCards) {
  // With turn 2 the display starts after 1.2 s and the second wait is 0.6 s, so the reset comes
  // 1.8 s plus the display's duration after the call.
  const float step = DiscardStepSeconds * static_cast<float>(GetPlayerTurn().Turn);
  const auto& data = PlayerUiViewDiscardAnimationData();
  auto chain = std::make_shared<game::commands::ChainCommand>();
  // The seat's discard look keeps its own delay after its tween, so the turn's wait comes first.
  chain->Enqueue(std::make_shared<game::commands::WaitQueueableActionCommand>(step));
  chain->Enqueue(std::make_shared<game::commands::PlayerUiViewDiscardCommand>(data, numberOfDiscardedCards,
                                                                              0.0f, false));
  // The clamp keeps the wait from going negative: turn 4 starts at 2.4 s, so its reset follows the
  // display directly, later than the usual 1.8 s mark.
  chain->Enqueue(std::make_shared<game::commands::WaitQueueableActionCommand>(
      std::max(0.0f, DiscardResetSeconds - step)));
  chain->Enqueue(
      std::make_shared<game::commands::PlayerUiViewDiscardCommand>(data, numberOfDiscardedCards, 0.0f, true));
  // A display still running gives way to the new one.
  if (discardDisplay_ != nullptr && !discardDisplay_->IsCompleted()) discardDisplay_->Terminate();
  // Stored before Execute so that the chain has an owner while its waits run. The old chain must
  // be terminated before this assignment drops the reference to it.
  discardDisplay_ = chain;
  chain->Execute();
  // Started here, outside the table's queue: nothing is handed back to queue.
  return nullptr;
}

// Shows or clears the mark of one state. Callers name the state to clear, since the view does not
// remember here which mark it last showed.
void BasicTutorialPlayerUiView::PlayGameStateCommand(PlayerGameState playerGameState, bool reset) const {
  std::make_shared<game::commands::PlayerUiViewGameStateCommand>(playerGameState, GetParts().stateGameObjects,
                                                                 reset)
      ->Execute();
}

void BasicTutorialPlayerUiView::UpdatePlayerGameState(PlayerGameState playerGameState) {
  PlayGameStateCommand(playerGameState, false);
}

void BasicTutorialPlayerUiView::ResetPlayerGameState(PlayerGameState playerGameState) {
  PlayGameStateCommand(playerGameState, true);
}

}  // namespace kavrik::tutorial::views
