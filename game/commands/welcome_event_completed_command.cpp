/*
 * Plays the welcome event's win as one queued step. Execute hands the view two callbacks, one for
 * the end and one for the step, and both reach the command weakly, so a view that keeps them does
 * not keep the command alive. The animation's end, ForceToFinish and Terminate all meet in
 * OnCommandCompleted, which returns early once the command is completed.
 */
#include "game/commands/welcome_event_completed_command.h"

#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"

namespace kavrik::game::commands {

WelcomeEventCompletedCommand::WelcomeEventCompletedCommand(
    std::shared_ptr<game::tables::IBasicGameUiView> basicGameUiView,
    const std::shared_ptr<game::model::IBasicGame>& basicGame,
    std::shared_ptr<game::tables::IPlayerUiView> targetPlayerUiView, int deckIndex, std::int64_t currentChips,
    std::function<void()> onStepCompleted, std::function<void()> onCompleted)
    : basicGameUiView_(std::move(basicGameUiView)),
      basicGame_(basicGame),
      targetPlayerUiView_(std::move(targetPlayerUiView)),
      deckIndex_(deckIndex),
      currentChips_(currentChips),
      onCompleted_(std::move(onCompleted)),
      onStepCompleted_(std::move(onStepCompleted)) {}

void WelcomeEventCompletedCommand::Execute() {
  app::reporting::Logger::Debug("[WelcomeEventCompletedCommand]::Execute");
  if (started_ || IsCompleted()) return;
  if (terminated_ || forcedToFinish_) {
    OnCommandCompleted();
    return;
  }
  started_ = true;
  const auto self = Pin();
  onStarted_.Raise();
  // A handler of the event may have forced or terminated the command; the animation must not start
  // then.
  if (IsCompleted()) return;
  if (basicGameUiView_ == nullptr) {
    app::reporting::Logger::Error(
        "[WelcomeEventCompletedCommand]::Execute: no game screen view to play the win on.");
    OnCommandCompleted();
    return;
  }
  const std::weak_ptr<QueueableCommand> weak = weak_from_this();
  basicGameUiView_->PlayWelcomeEventWinAnimation(
      targetPlayerUiView_.get(),
      [weak] {
        if (const auto command = weak.lock())
          static_cast<WelcomeEventCompletedCommand&>(*command).OnCommandCompleted();
      },
      [weak] {
        if (const auto command = weak.lock())
          static_cast<WelcomeEventCompletedCommand&>(*command).OnStepCompleted();
      });
  app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::ChipsCollect, false);
}

void WelcomeEventCompletedCommand::OnStepCompleted() {
  // A game that is already gone only loses the chip flight; the step callback still runs.
  if (const auto game = basicGame_.lock()) game->PlayWinChipsAnimation(deckIndex_, currentChips_, nullptr);
  if (onStepCompleted_) onStepCompleted_();
}

void WelcomeEventCompletedCommand::ForceToFinish() {
  if (forcedToFinish_) return;
  forcedToFinish_ = true;
  if (!(started_ && IsCompleted())) OnCommandCompleted();
}

void WelcomeEventCompletedCommand::Terminate() {
  terminated_ = true;
  // A command not yet started is only marked here; Execute later sees the flag and completes
  // without playing anything.
  if (started_ && !IsCompleted()) OnCommandCompleted();
  QueueableCommand::Terminate();
}

void WelcomeEventCompletedCommand::OnCommandCompleted() {
  if (IsCompleted()) return;
  app::reporting::Logger::Debug("[WelcomeEventCompletedCommand]::OnCommandCompleted");
  const auto self = Pin();
  // Taken out of the member before the call, so a callback that forces or terminates this command
  // finds nothing left to run twice. The explicit null is needed because a moved-from
  // std::function has no specified content.
  std::function<void()> onCompleted = std::move(onCompleted_);
  onCompleted_ = nullptr;
  if (onCompleted) onCompleted();
  QueueableCommand::OnCommandCompleted();
}

}  // namespace kavrik::game::commands
