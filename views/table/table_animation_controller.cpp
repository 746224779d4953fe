/*
 * Drives the table's animator clips, its round countdown and its tweens. Clip ends come back as
 * named cues registered in Initialize, which complete a stored command or run a stored callback.
 * The countdown starts in OnNewRoundStartedAnimationStarted, which keeps the timer and the first
 * number; a coroutine then compares the two on each pass and queues an EncounterTextCommand per
 * number, until zero or StopNewRoundAnimation ends it. Some clips wait their turn in the table
 * queue and others run at once, so moving a call from one way to the other changes its order
 * against card motion.
 */
#include "views/table/table_animation_controller.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "game/commands/command_executor.h"
#include "game/commands/queueable_action_command.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/tweens.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using app::reporting::Logger;
using game::commands::AnimatorCommand;
using game::commands::CommandExecutor;
using game::commands::QueueableActionCommand;
using platform::Tweens;

constexpr double kNewRoundLogoBackDelay = 0.1;
// Seconds on either side of a whole number within which the countdown takes it as reached: 3.08 s
// left counts as 3, 3.15 s does not yet.
constexpr float kCountDownMatch = 0.1f;
// The number shrinks to this size as it fades, and the next one grows from there to full size.
constexpr float kEncounterEndScale = 0.5f;

void SetActive(platform::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

// A missing part adds nothing, so callers can pass optional scene parts unchecked and the sequence
// simply has one tween less. The delay belongs to the joined tween and does not hold up the
// others.
template <typename Part>
void FadeJoin(platform::Sequence& sequence, Part* part, float alpha, double duration, platform::Ease ease,
              double delay = 0.0) {
  if (part == nullptr) return;
  auto tween = FadeTo(*part, alpha, duration);
  tween->SetEase(ease);
  if (delay > 0.0) tween->SetDelay(delay);
  sequence.Join(tween);
}

// The member is emptied before the sequence is touched, so anything that looks at it meanwhile
// finds no running sequence. Rewinding puts the faded parts back to their starting values, and the
// kill then drops the sequence without completing it.
void Stop(std::shared_ptr<platform::Sequence>& sequence) {
  std::shared_ptr<platform::Sequence> running = std::move(sequence);
  sequence.reset();
  if (running == nullptr) return;
  running->Rewind(true);
  running->Kill(false);
}

// The whole seconds a round timer shows: rounded half to even, never above the time left.
int RoundedSeconds(float remaining) { return static_cast<int>(std::nearbyint(remaining)); }

}  // namespace

// The command must not be null. Without an executor it runs before this function returns, so
// callers have to store it and subscribe to its events first.
void EnqueueTableCommand(std::shared_ptr<game::commands::QueueableCommand> command) {
  if (CommandExecutor* executor = CommandExecutor::Instance()) {
    executor->Enqueue(std::move(command));
  } else {
    Logger::Error("[TableView]: no command executor, so a table animation plays at once.");
    command->Execute();
  }
}

// --- EncounterTextCommand ----------------------------------------------------------------------

EncounterTextCommand::EncounterTextCommand(platform::TextLabel* text, int count, TextCallback onCompleted,
                                           const TableNewRoundAnimationData& tableNewRoundAnimationData)
    : text_(text),
      tableNewRoundAnimationData_(tableNewRoundAnimationData),
      onCompleted_(std::move(onCompleted)),
      count_(count) {}

void EncounterTextCommand::Play() {
  platform::TextLabel* text = text_.Get();
  const TableNewRoundAnimationData& data = tableNewRoundAnimationData_;
  // Completes at once when the label is gone, so that the queue is not held up.
  if (text == nullptr) {
    OnCommandCompleted();
    return;
  }
  text->SetText(std::to_string(count_));
  if (platform::ParticleSystem* particle = data.EncounterParticleSystem()) particle->Play();
  startSequence_ = Tweens::NewSequence();
  const double grow = data.GetTimerData().TextGrowScaleTime();
  FadeJoin(*startSequence_, text, 1.0f, grow, data.GetEaseData().TextOpenCloseEaseType());
  if (platform::Transform* transform = data.EncounterAnimationData().EncounterTransform()) {
    auto scale = Tweens::Scale(*transform, platform::Vector3::One(), grow);
    scale->SetEase(data.GetEaseData().TextGrowEaseType());
    startSequence_->Join(scale);
  }
  // The command owns the sequence, so a strong pointer in the callback would keep both alive in a
  // cycle. The weak one also lets the callback do nothing once the command is gone.
  std::weak_ptr<QueueableCommand> weak = weak_from_this();
  startSequence_->OnComplete([weak] {
    if (const auto self = weak.lock()) static_cast<EncounterTextCommand&>(*self).OnGrown();
  });
}

void EncounterTextCommand::OnGrown() {
  // The command may have been completed while the number was growing; a second sequence would then
  // animate for nothing.
  if (IsCompleted()) return;
  platform::TextLabel* text = text_.Get();
  const TableNewRoundAnimationData& data = tableNewRoundAnimationData_;
  const double fade = data.GetTimerData().StartAnimationDelay();
  endSequence_ = Tweens::NewSequence();
  FadeJoin(*endSequence_, text, 0.0f, fade, data.GetEaseData().TextOpenCloseEaseType());
  if (platform::Transform* transform = data.EncounterAnimationData().EncounterTransform()) {
    auto scale = Tweens::Scale(*transform, platform::Vector3::One() * kEncounterEndScale, fade);
    scale->SetEase(data.GetEaseData().TextOpenCloseEaseType());
    endSequence_->Join(scale);
  }
  // The number stands still for the wait time plus the grow time once more. If growing takes 0.2
  // s, waiting 0.3 s and fading 0.1 s, it grows for 0.2 s, stands for 0.5 s and fades for 0.1 s,
  // 0.8 s in all.
  endSequence_->SetDelay(data.GetTimerData().TextWaitScaleTime() + data.GetTimerData().TextGrowScaleTime());
  std::weak_ptr<QueueableCommand> weak = weak_from_this();
  endSequence_->OnComplete([weak] {
    if (const auto self = weak.lock()) static_cast<EncounterTextCommand&>(*self).OnCommandCompleted();
  });
}

// Ends the tweens where they are. They are killed without being completed, so neither callback
// goes on to the next stage.
void EncounterTextCommand::Stop() {
  if (startSequence_) startSequence_->Kill(false);
  if (endSequence_) endSequence_->Kill(false);
  startSequence_.reset();
  endSequence_.reset();
}

void EncounterTextCommand::OnCommandCompleted() {
  if (IsCompleted()) return;
  // Completing can make the queue drop its reference, and onCompleted_ and text_ are still needed
  // after that, so the command holds on to itself until the end of this method.
  const auto self = Pin();
  startSequence_.reset();
  endSequence_.reset();
  QueueableCommand::OnCommandCompleted();
  // Called after the base class has marked the command completed; the label passed is null if it
  // has been destroyed.
  if (onCompleted_) onCompleted_(text_.Get());
}

// --- TableNewRoundAnimationController ----------------------------------------------------------

TableNewRoundAnimationController::~TableNewRoundAnimationController() {
  // The sequences would otherwise go on changing scene parts after the controller is gone. The
  // parts are rewound but not hidden, which is the work of KillAnimations.
  Stop(startAnimationSequence_);
  Stop(endAnimationSequence_);
}

void TableNewRoundAnimationController::PlayAnimation(const TableNewRoundAnimationData& animationData,
                                                     const std::function<void()>& onStarted) {
  // Runs before the data is replaced, so that it hides and resets the parts of the previous round
  // and not the new ones.
  KillAnimations({});
  animationData_ = animationData;
  const TableNewRoundAnimationData& data = *animationData_;
  SetActive(data.Parent(), true);
  SetActive(data.topLogoEmptyObject, true);
  const double delay = data.GetTimerData().StartAnimationDelay();
  const platform::Ease ease = data.GetEaseData().SpriteOpenCloseEaseType();
  // The logo fades out first, and the round text and the empty logo start after the same delay.
  // With a delay of 0.2 s the logo is gone at 0.2 s, just as the other two begin to appear.
  startAnimationSequence_ = Tweens::NewSequence();
  FadeJoin(*startAnimationSequence_, data.TopLogoSpriteRenderer(), 0.0f, delay, ease);
  FadeJoin(*startAnimationSequence_, data.NewRoundText(), 1.0f, delay, ease, delay);
  FadeJoin(*startAnimationSequence_, data.TopLogoEmptySpriteRenderer(), 1.0f,
           data.GetTimerData().TopLogoGrowScaleTime(), ease, delay);
  // Called as soon as the sequence is built, not when it ends, so the countdown watcher runs
  // alongside the opening fades.
  if (onStarted) onStarted();
}

void TableNewRoundAnimationController::EndAnimation() {
  if (!animationData_) return;
  const TableNewRoundAnimationData data = *animationData_;
  if (platform::ParticleSystem* particle = data.EncounterParticleSystem()) particle->Play();
  const double duration = data.GetTimerData().StartAnimationDelay();
  const platform::Ease ease = data.GetEaseData().SpriteOpenCloseEaseType();
  // Killed without a rewind, so that the new fades go on from the present alpha and the parts do
  // not flash back.
  if (endAnimationSequence_) endAnimationSequence_->Kill(false);
  endAnimationSequence_ = Tweens::NewSequence();
  FadeJoin(*endAnimationSequence_, data.TopLogoEmptySpriteRenderer(), 0.0f, duration, ease);
  FadeJoin(*endAnimationSequence_, data.EncounterAnimationData().EncounterTMPText(), 0.0f, duration, ease);
  FadeJoin(*endAnimationSequence_, data.NewRoundText(), 0.0f, duration, ease);
  // The objects are switched off only after the fades, or the fades would not be seen. The
  // references cover the case that the scene has gone by then.
  platform::ObjectRef<platform::SceneObject> parent(data.Parent());
  platform::ObjectRef<platform::SceneObject> empty(data.topLogoEmptyObject);
  endAnimationSequence_->OnComplete([parent, empty] {
    SetActive(parent.Get(), false);
    SetActive(empty.Get(), false);
  });
  // This tween stands outside the end sequence, so hiding the parent does not wait for it and a
  // rewind of the sequence leaves it alone.
  if (platform::SpriteRenderer* logo = data.TopLogoSpriteRenderer()) {
    auto back = FadeTo(*logo, 1.0f, duration);
    back->SetEase(ease).SetDelay(kNewRoundLogoBackDelay);
  }
}

void TableNewRoundAnimationController::KillAnimations(const std::function<void()>& onCompleted) {
  Stop(startAnimationSequence_);
  Stop(endAnimationSequence_);
  // Called even if nothing has been played yet; only the resetting of parts below needs stored
  // data.
  if (onCompleted) onCompleted();
  if (!animationData_) return;
  SetActive(animationData_->Parent(), false);
  SetActive(animationData_->topLogoEmptyObject, false);
  // Full white also restores the alpha that PlayAnimation fades to zero.
  if (platform::SpriteRenderer* logo = animationData_->TopLogoSpriteRenderer())
    logo->SetColor(platform::Color::White());
  if (platform::TextLabel* number = animationData_->EncounterAnimationData().EncounterTMPText())
    number->SetText("");
}

// --- TableAnimationController ------------------------------------------------------------------

void TableAnimationController::SetParts(platform::Animator* animator, WaitingAnimator waitingAnimator,
                                        TableNewRoundAnimationData data, platform::TextLabel* potWinText,
                                        std::vector<platform::Transform*> playerChipTextPositions,
                                        platform::SpriteRenderer* potLimitBackground) {
  animator_ = animator;
  waitingAnimator_ = waitingAnimator;
  tableNewRoundAnimationData_ = data;
  potWinText_ = potWinText;
  // Indexed by the deckIndex of PlayPotLimitWinTextAnimation, so the order of the entries has to
  // follow that index. A null entry is allowed and is handled there.
  playerChipTextPositions_ = std::move(playerChipTextPositions);
  potLimitBackground_ = potLimitBackground;
}

void TableAnimationController::Initialize() {
  MonoView::Initialize();
  // The strings have to match the cue names in the clips. A cue without a match leaves its command
  // or callback waiting.
  const std::pair<const char*, void (TableAnimationController::*)()> cues[] = {
      {"OnCompletedEndTrumpIconAnimation", &TableAnimationController::OnCompletedEndTrumpIconAnimation},
      {"OnCompletedPotLimitOpenHoleAnimation",
       &TableAnimationController::OnCompletedPotLimitOpenHoleAnimation},
      {"OnCompletedPotLimitCloseHoleAnimationForWinner",
       &TableAnimationController::OnCompletedPotLimitCloseHoleAnimationForWinner},
      {"OnCompletedPotLimitCloseHoleAnimationForKavrik",
       &TableAnimationController::OnCompletedPotLimitCloseHoleAnimationForKavrik},
      {"OnCompletedDealerShowAnimation", &TableAnimationController::OnCompletedDealerShowAnimation},
      {"OnCompletedDealerHideAnimation", &TableAnimationController::OnCompletedDealerHideAnimation},
  };
  // The member pointer is copied under its own name because a structured binding cannot be
  // captured directly in C++17. The table itself is local and gone when the cues arrive.
  for (const auto& [name, method] : cues)
    RegisterMethod(name, std::function<void()>([this, method = method] { (this->*method)(); }));
}

void TableAnimationController::PlayCardViewTrumpAnimation(bool dealerWonJackpot) {
  // The action runs later on the queue, when the animator may have been destroyed, so it carries a
  // reference that it can test. Without an animator the sound is left out too.
  const platform::ObjectRef<platform::Animator> animator = animator_;
  EnqueueTableCommand(std::make_shared<QueueableActionCommand>([animator, dealerWonJackpot] {
    platform::Animator* played = animator.Get();
    if (played == nullptr) return;
    played->Play(TrumpCard, 0, 0.0f);
    app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::TrumpAnim, false);
    // On layer 1, so it plays together with the trump clip on layer 0 and does not replace it.
    if (dealerWonJackpot) played->Play(JackpotAce, 1, 0.0f);
  }));
}

void TableAnimationController::PlayFoldOpenLogoAnimation() {
  const platform::ObjectRef<platform::Animator> animator = animator_;
  // Executed here without the queue, so it does not wait for card motion. The temporary pointer
  // keeps the command alive until Execute returns.
  std::make_shared<QueueableActionCommand>([animator] {
    if (platform::Animator* played = animator.Get()) played->Play(StateNameFoldOpenLogoAnim, 0, 0.0f);
  })->Execute();
}

namespace {

// Spares the callers a null check: with no animator the layer index is -1.
int LayerOf(platform::Animator* animator, const char* layerName) {
  return animator != nullptr ? animator->GetLayerIndex(layerName) : -1;
}

}  // namespace

void TableAnimationController::PlayShowDealerAnimation() {
  platform::Animator* animator = GetAnimator();
  // Kept in a member so that the show cue can complete it, and stored before it is enqueued
  // because the command may run at once.
  dealerShowAnimatorCommand_ = std::make_shared<AnimatorCommand>(animator, StateNameShowDealer,
                                                                 LayerOf(animator, LayerNameDealer), 0.0f);
  EnqueueTableCommand(dealerShowAnimatorCommand_);
}

void TableAnimationController::PlayForceShowDealerAnimation() {
  platform::Animator* animator = GetAnimator();
  // Not kept in a member, so the show cue has no hold on this command.
  std::make_shared<AnimatorCommand>(animator, StateNameForceShowDealer, LayerOf(animator, LayerNameDealer),
                                    0.0f)
      ->Execute();
}

void TableAnimationController::PlayHideDealerAnimation() {
  platform::Animator* animator = GetAnimator();
  dealerHideAnimatorCommand_ = std::make_shared<AnimatorCommand>(animator, StateNameHideDealer,
                                                                 LayerOf(animator, LayerNameDealer), 0.0f);
  // Runs at once, not on the queue; the member is set first so that the hide cue finds it.
  dealerHideAnimatorCommand_->Execute();
}

void TableAnimationController::PlayEndTrumpCardAnimation(Action onCompleted) {
  platform::Animator* animator = GetAnimator();
  endTrumpIconAnimatorCommand_ = std::make_shared<AnimatorCommand>(
      animator, StateNameEndTrumpIcon, LayerOf(animator, LayerNameEndTrumpIcon), 0.0f);
  if (onCompleted) {
    // An earlier callback that still waits for the cue is kept and chained. If A and then B are
    // asked for before the clip ends, the cue runs A and then B.
    Action before = std::move(onCompletedEndTrumpIconAnimation_);
    onCompletedEndTrumpIconAnimation_ = [before = std::move(before), onCompleted = std::move(onCompleted)] {
      if (before) before();
      onCompleted();
    };
  }
  endTrumpIconAnimatorCommand_->Execute();
}

void TableAnimationController::PlayHole(const char* state, Action& pending, Action onCompleted) {
  // A new callback takes the place of one still waiting, unlike the chaining for the trump icon,
  // while an empty one leaves it in place. It is stored before the clip starts, so the cue cannot
  // arrive ahead of it.
  if (onCompleted) pending = std::move(onCompleted);
  if (platform::Animator* animator = GetAnimator())
    animator->Play(state, LayerOf(animator, LayerNamePotLimit), 0.0f);
}

void TableAnimationController::PlayPotLimitOpenHoleAnimation(Action onCompleted) {
  PlayHole(StateNameOpenHole, onCompletedPotLimitOpenHoleAnimation_, std::move(onCompleted));
}

void TableAnimationController::PlayPotLimitCloseHoleAnimationForWinner(Action onCompleted) {
  PlayHole(StateNameCloseHoleForWinner, onCompletedPotLimitCloseHoleAnimationForWinner_,
           std::move(onCompleted));
}

void TableAnimationController::PlayPotLimitCloseHoleAnimationForKavrik(Action onCompleted) {
  PlayHole(StateNameCloseHoleForKavrik, onCompletedPotLimitCloseHoleAnimationForKavrik_,
           std::move(onCompleted));
}

void TableAnimationController::RunPending(Action& pending, const char* logLine) {
  Logger::Debug(logLine);
  // Taken out of the slot before it runs, so an action that asks for the same animation again can
  // store its next callback without having it wiped here.
  Action action = std::move(pending);
  pending = nullptr;
  if (action) action();
}

void TableAnimationController::OnCompletedEndTrumpIconAnimation() {
  // The command is completed before the waiting callback runs, so the callback finds the clip's
  // command already told of its end.
  if (endTrumpIconAnimatorCommand_) endTrumpIconAnimatorCommand_->OnCompletedAnimation();
  RunPending(onCompletedEndTrumpIconAnimation_,
             "[TableAnimationController]::OnCompletedEndTrumpIconAnimation");
}

void TableAnimationController::OnCompletedPotLimitOpenHoleAnimation() {
  RunPending(onCompletedPotLimitOpenHoleAnimation_,
             "[TableAnimationController]::OnCompletedPotLimitOpenHoleAnimation");
}

void TableAnimationController::OnCompletedPotLimitCloseHoleAnimationForWinner() {
  RunPending(onCompletedPotLimitCloseHoleAnimationForWinner_,
             "[TableAnimationController]::OnCompletedPotLimitCloseHoleAnimationForWinner");
}

void TableAnimationController::OnCompletedPotLimitCloseHoleAnimationForKavrik() {
  RunPending(onCompletedPotLimitCloseHoleAnimationForKavrik_,
             "[TableAnimationController]::OnCompletedPotLimitCloseHoleAnimationForKavrik");
}

void TableAnimationController::OnCompletedDealerShowAnimation() {
  // After Clear the command is gone, and a late cue does no more than write the log line.
  if (dealerShowAnimatorCommand_) dealerShowAnimatorCommand_->OnCompletedAnimation();
  Logger::Debug("[TableAnimationController]::OnCompletedDealerShowAnimation");
}

void TableAnimationController::OnCompletedDealerHideAnimation() {
  if (dealerHideAnimatorCommand_) dealerHideAnimatorCommand_->OnCompletedAnimation();
  Logger::Debug("[TableAnimationController]::OnCompletedDealerHideAnimation");
}

void TableAnimationController::PlayPotLimitBackgroundAnimation(Action onCompleted) {
  platform::SpriteRenderer* background = potLimitBackground_.Get();
  // A run still in progress is dropped without completing, so its callback is not called.
  if (potLimitBackgroundSeq_) potLimitBackgroundSeq_->Kill(false);
  potLimitBackgroundSeq_ = Tweens::NewSequence();
  if (background != nullptr) {
    potLimitBackgroundSeq_->Append(FadeTo(*background, SecondAlphaValue, StepDuration));
    potLimitBackgroundSeq_->Append(FadeTo(*background, FirstAlphaValue, StepDuration));
  } else {
    // With no background the sequence still lasts as long as the two fades, so the callback comes
    // at the same time either way.
    potLimitBackgroundSeq_->AppendInterval(2.0 * StepDuration);
  }
  potLimitBackgroundSeq_->SetLoops(LoopCount);
  const platform::ObjectRef<platform::SpriteRenderer> target(background);
  // The caller's callback runs before the alpha is set, so the background ends at its first value
  // whatever the callback does to it.
  potLimitBackgroundSeq_->OnComplete([target, onCompleted = std::move(onCompleted)] {
    if (onCompleted) onCompleted();
    SetAlpha(target.Get(), FirstAlphaValue);
  });
}

void TableAnimationController::StopPotLimitBackgroundAnimation() {
  // The local copy keeps this sequence alive and makes sure it is the one killed, even if the
  // callback run by Complete starts a new one.
  std::shared_ptr<platform::Sequence> sequence = potLimitBackgroundSeq_;
  if (sequence == nullptr || !sequence->IsPlaying()) return;
  // Jumps to the end and so runs the completion callback, unlike Clear, which kills the sequence
  // and drops the callback.
  sequence->Complete();
  sequence->Kill(false);
}

void TableAnimationController::PlayPotLimitWinTextAnimation(int deckIndex,
                                                            game::tables::IPlayerUiView* playerUiView,
                                                            std::int64_t currentChips, Action onCompleted) {
  platform::TextLabel* text = potWinText_.Get();
  // Covers a seat outside the list as well as an entry without a transform. The callback still
  // runs, so that a caller waiting for it can go on.
  if (text == nullptr || playerUiView == nullptr || deckIndex < 0 ||
      deckIndex >= static_cast<int>(playerChipTextPositions_.size()) ||
      playerChipTextPositions_[deckIndex] == nullptr) {
    Logger::Error("[TableAnimationController]::PlayPotLimitWinTextAnimation: no text or seat {0}.",
                  deckIndex);
    if (onCompleted) onCompleted();
    return;
  }
  platform::Transform& transform = text->GetTransform();
  // The previous run left the label tinted, turned and standing at a player's seat, so it goes
  // back to its start before the new tweens read their starting values.
  text->SetColor(potWinTextInitColor_);
  transform.SetLocalRotation(platform::Quaternion::Identity());
  transform.SetPosition(potWinTextInitPos_);
  text->SetText(playerUiView->GetWinningChipAmountTxt(currentChips));
  if (potWinSeq_) potWinSeq_->Kill(false);
  potWinSeq_ = Tweens::NewSequence();
  auto& sequence = *potWinSeq_;
  // The move, turn and tint fill 0 to 0.583 s. The label grows until 0.416 s and shrinks until
  // 0.582 s, and it fades in during the first 0.083 s. Append then starts the closing fade at the
  // latest end so far, 0.583 s, so the sequence is 0.749 s long before the time scale is applied.
  sequence.Insert(0.0, Tweens::Move(transform, playerChipTextPositions_[deckIndex]->Position(), 0.583)
                           ->SetEase(platform::Ease::InOutSine));
  sequence.Insert(
      0.0,
      Tweens::LocalRotate(transform, potWinTextTargetRotation_, 0.583)->SetEase(platform::Ease::InOutSine));
  platform::TextLabel* label = text;
  sequence.Insert(0.0, Tweens::To<platform::Color>([label] { return label->GetColor(); },
                                                   [label](platform::Color color) { label->SetColor(color); },
                                                   potWinTextTargetColor_, 0.583)
                           ->SetTarget(platform::TweenTarget(*label))
                           .SetEase(platform::Ease::InOutSine));
  sequence.Insert(0.0, Tweens::Scale(transform, 1.5f, 0.416)->SetEase(platform::Ease::InOutQuad));
  sequence.Insert(0.416, Tweens::Scale(transform, 0.5f, 0.166));
  sequence.Insert(0.0, FadeTo(*label, 1.0f, 0.083));
  sequence.Append(FadeTo(*label, 0.0f, 0.166));
  sequence.SetTimeScale(PotWinTextTimeScale);
  // The view is held as a plain pointer, so it has to live until the sequence ends or Clear kills
  // it. The chips are written last, after the text has arrived and the callback has run.
  sequence.OnComplete([playerUiView, currentChips, onCompleted = std::move(onCompleted)] {
    if (onCompleted) onCompleted();
    playerUiView->SetUserChips(currentChips);
  });
}

void TableAnimationController::OnWaitingAnimationStarted() {
  // The waiting spinner and the round countdown exclude each other, and a spinner already turning
  // is replaced, not doubled.
  StopWaitingAnimation();
  StopNewRoundAnimation();
  platform::SceneObject* mask = waitingAnimator_.maskObject;
  if (mask != nullptr) {
    mask->SetActive(true);
    // The target of 360 degrees equals the starting orientation, so the beyond-360 mode is needed
    // to get a full turn. Linear easing keeps the speed even where one 2 s loop meets the next.
    waitingAnimation_ = Tweens::LocalRotate(mask->GetTransform(), {0.0f, 0.0f, 360.0f}, 2.0,
                                            platform::RotateMode::FastBeyond360);
    std::static_pointer_cast<platform::Tweener>(waitingAnimation_)
        ->SetEase(platform::Ease::Linear)
        .SetLoops(platform::Tween::kInfiniteLoops);
  }
  Logger::Debug("[TableAnimationController]::OnWaitingAnimationStarted ");
}

void TableAnimationController::StopWaitingAnimation() {
  try {
    if (waitingAnimation_ == nullptr) return;
    // Moved out first, so a repeated call finds nothing to stop and leaves the mask alone.
    std::shared_ptr<platform::Tween> spinner = std::move(waitingAnimation_);
    waitingAnimation_.reset();
    spinner->Kill(false);
    if (platform::SceneObject* mask = waitingAnimator_.maskObject) {
      // Set upright again, so that the next spin does not start from the angle at which this one
      // was cut off.
      mask->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
      mask->SetActive(false);
    }
  } catch (const std::exception& error) {
    Logger::Error(std::string("[TableAnimationController]::StopWaitingAnimation: ") + error.what());
  }
}

void TableAnimationController::OnNewRoundStartedAnimationStarted(
    const std::shared_ptr<app::util::Timer>& timer) {
  if (timer == nullptr) return;
  if (newRoundAnimationController_ == nullptr)
    newRoundAnimationController_ = std::make_unique<TableNewRoundAnimationController>();
  const float remaining = timer->RemainingTime();
  tableNewRoundAnimationData_.SetEncounterCount(RoundedSeconds(remaining));
  StopWaitingAnimation();
  encounterTimer_ = timer;
  const platform::ObjectRef<TableAnimationController> self(this);
  // The timer may outlive this controller, so the subscription holds a reference and tests it.
  timer->OnCompleted().Subscribe([self] {
    if (TableAnimationController* controller = self.Get()) controller->StopNewRoundAnimation();
  });
  // The first number is the largest whole second not above the time left. 4.7 s rounds to 5 and is
  // lowered to 4, while 5.3 s rounds to 5 and stays. Starting above the time left would name a
  // moment that has already passed.
  encounter_ = RoundedSeconds(remaining);
  if (remaining < static_cast<float>(encounter_)) --encounter_;
  // With less than a second left there is no number to show: 0.8 s rounds to 1 and is lowered to
  // 0, and the display is not opened.
  if (encounter_ < 1) {
    StopWaitingAnimation();
    return;
  }
  // Capturing this directly is enough, because PlayAnimation calls the function before it returns
  // and does not store it.
  newRoundAnimationController_->PlayAnimation(tableNewRoundAnimationData_,
                                              [this] { StartCountDownWatcher(); });
  Logger::Debug("[TableAnimationController]::OnNewRoundStartedAnimationStarted ");
}

void TableAnimationController::StartCountDownWatcher() {
  // A watcher left from an earlier round would lower the same counter, so there is one at a time.
  if (timerCoroutine_.IsRunning()) StopCoroutine(timerCoroutine_);
  timerCoroutine_ = StartCoroutine(CountDownWatcher());
}

platform::Enumerator TableAnimationController::CountDownWatcher() {
  // Both members are tested on each pass, because StopNewRoundAnimation empties them and the loop
  // must not use them after that.
  while (newRoundAnimationController_ != nullptr && encounterTimer_ != nullptr) {
    if (std::fabs(encounterTimer_->RemainingTime() - static_cast<float>(encounter_)) <= kCountDownMatch) {
      if (encounter_ > 0) {
        // Queued like card motion, so a number can appear later than its second when the queue is
        // busy. From 4.7 s the first one, 4, is queued when about 4.1 s are left, and the watcher
        // then looks for 3.
        EnqueueTableCommand(std::make_shared<EncounterTextCommand>(
            tableNewRoundAnimationData_.EncounterAnimationData().EncounterTMPText(), encounter_, nullptr,
            tableNewRoundAnimationData_));
        // Lowered at once, so the passes still inside the same window cannot queue this number
        // again.
        --encounter_;
        co_yield nullptr;
        co_yield nullptr;
        continue;
      }
      // Zero is not shown as a number: it closes the display, stops the timer and ends the
      // coroutine.
      newRoundAnimationController_->EndAnimation();
      encounterTimer_->Stop();
      co_return;
    }
    co_yield nullptr;
  }
}

void TableAnimationController::StopNewRoundAnimation() {
  try {
    if (newRoundAnimationController_ == nullptr) return;
    // Taken out of the member before anything else. If stopping the timer raises its completion
    // and leads back here, the inner call finds no controller and returns.
    std::unique_ptr<TableNewRoundAnimationController> controller = std::move(newRoundAnimationController_);
    controller->EndAnimation();
    std::shared_ptr<app::util::Timer> timer = std::move(encounterTimer_);
    encounterTimer_.reset();
    if (timer) timer->Stop();
    // The coroutine is stopped explicitly, so it does not have to wake once more to notice that
    // its members are empty.
    if (timerCoroutine_.IsRunning()) StopCoroutine(timerCoroutine_);
    timerCoroutine_ = {};
    Logger::Info("[TableAnimationController]::StopNewRoundAnimation.");
    // The kill rewinds the end sequence just started, so the display goes at once.
    controller->KillAnimations({});
  } catch (const std::exception& error) {
    Logger::Error(std::string("[TableAnimationController]::StopNewRoundAnimation: ") + error.what());
  }
}

void TableAnimationController::Clear() {
  // Killed without completing, so neither the callers' callbacks nor the chip update run during
  // teardown.
  if (potWinSeq_) potWinSeq_->Kill(false);
  if (potLimitBackgroundSeq_) potLimitBackgroundSeq_->Kill(false);
  potWinSeq_.reset();
  potLimitBackgroundSeq_.reset();
  StopNewRoundAnimation();
  StopWaitingAnimation();
  onCompletedPotLimitOpenHoleAnimation_ = nullptr;
  onCompletedPotLimitCloseHoleAnimationForWinner_ = nullptr;
  dealerShowAnimatorCommand_.reset();
  dealerHideAnimatorCommand_.reset();
  if (platform::Animator* animator = GetAnimator()) animator->SetEnabled(false);
  Logger::Debug("[TableAnimationController]::Clear");
}

}  // namespace kavrik::views
