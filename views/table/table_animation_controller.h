// The table's animations, played for the table view by TableAnimationController, a component
// beside it:
//   - animator states: the trump reveal ("TrumpCard", with "JackpotAce" on layer 1 when the dealer
//     won the jackpot; queued), the fold logo, the dealer button (show queued and waited for until
//     its clip reports its end; forced show and hide at once), the pot hole (open, close for a
//     winner, close for Kavrik; each keeps one pending completion, the last one given, run once
//     when its clip ends) and the trump icon's end (its completions add up and run once);
//   - tweens: the waiting spinner (an endless turn of its mask), the pot-limit background flash
//     (ten fades up to 0.23529 and back, 0.16 s each; stopping it early still completes it) and
//     the pot win text;
//   - the new-round display: TableNewRoundAnimationController swaps the table logo for an empty
//     frame and a caption, and a per-frame watcher queues one EncounterTextCommand per whole second
//     left on the round timer as the timer passes it (within 0.1 s), then ends the display.
// The whole seconds shown are the remaining time rounded half to even, lowered by one when above
// the time left; below 1 no count-down starts.
//
// Clip cues reach the controller through the methods it registers under its completion names.
// Components owned by their scene object; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/util/timer.h"
#include "app/views/mono_view.h"
#include "game/commands/animator_command.h"
#include "game/commands/presentation_command.h"
#include "game/tables/player_ui_view.h"
#include "platform/anim/animator.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"

namespace kavrik::views {

// Puts a table animation on the command queue; without an executor it logs an Error and plays at
// once, so the table never waits on a queue that is not there.
void EnqueueTableCommand(std::shared_ptr<game::commands::QueueableCommand> command);

// The spinner shown while the table waits.
struct WaitingAnimator {
  platform::SceneObject* maskObject = nullptr;
};

struct TableEncounterAnimationData {
  platform::TextLabel* encounterTMPText = nullptr;
  platform::Transform* encounterTransform = nullptr;

  platform::TextLabel* EncounterTMPText() const { return encounterTMPText; }
  platform::Transform* EncounterTransform() const { return encounterTransform; }
};

struct TimerData {
  float startAnimationDelay = 0.3f;
  float topLogoGrowScale = 0.3f;
  float textGrowScaleTime = 0.2f;
  float textWaitScaleTime = 0.2f;

  float StartAnimationDelay() const { return startAnimationDelay; }
  float TopLogoGrowScaleTime() const { return topLogoGrowScale; }
  float TextGrowScaleTime() const { return textGrowScaleTime; }
  float TextWaitScaleTime() const { return textWaitScaleTime; }
};

struct EaseData {
  platform::Ease textOpenCloseEaseType = platform::Ease::OutQuad;
  platform::Ease textGrowEaseType = platform::Ease::OutBack;
  platform::Ease spriteOpenCloseEaseType = platform::Ease::InOutSine;

  platform::Ease TextOpenCloseEaseType() const { return textOpenCloseEaseType; }
  platform::Ease TextGrowEaseType() const { return textGrowEaseType; }
  platform::Ease SpriteOpenCloseEaseType() const { return spriteOpenCloseEaseType; }
};

struct TableNewRoundAnimationData {
  platform::SpriteRenderer* topLogoSpriteRenderer = nullptr;
  platform::SceneObject* topLogoEmptyObject = nullptr;
  platform::SpriteRenderer* topLogoEmptySpriteRenderer = nullptr;
  platform::ParticleSystem* encounterParticleSystem = nullptr;
  TableEncounterAnimationData encounterAnimationData;
  TimerData timerData;
  EaseData easeData;
  platform::SceneObject* parent = nullptr;
  int encounterCount = 0;
  platform::TextLabel* newRoundText = nullptr;

  platform::SpriteRenderer* TopLogoSpriteRenderer() const { return topLogoSpriteRenderer; }
  platform::SpriteRenderer* TopLogoEmptySpriteRenderer() const { return topLogoEmptySpriteRenderer; }
  platform::ParticleSystem* EncounterParticleSystem() const { return encounterParticleSystem; }
  const TableEncounterAnimationData& EncounterAnimationData() const { return encounterAnimationData; }
  const TimerData& GetTimerData() const { return timerData; }
  const EaseData& GetEaseData() const { return easeData; }
  platform::SceneObject* Parent() const { return parent; }
  int EncounterCount() const { return encounterCount; }
  void SetEncounterCount(int count) { encounterCount = count; }
  platform::TextLabel* NewRoundText() const { return newRoundText; }
};

// One number of the round-start count-down: it pops in, holds, then fades and shrinks away.
class EncounterTextCommand final : public game::commands::PresentationCommand {
 public:
  using TextCallback = std::function<void(platform::TextLabel*)>;

  EncounterTextCommand(platform::TextLabel* text, int count, TextCallback onCompleted,
                       const TableNewRoundAnimationData& tableNewRoundAnimationData);

  int Count() const { return count_; }

 protected:
  void OnCommandCompleted() override;

 private:
  void Play() override;
  void Stop() override;
  void OnGrown();

  platform::ObjectRef<platform::TextLabel> text_;
  TableNewRoundAnimationData tableNewRoundAnimationData_;
  TextCallback onCompleted_;
  std::shared_ptr<platform::Sequence> startSequence_;
  std::shared_ptr<platform::Sequence> endSequence_;
  int count_;
};

class TableNewRoundAnimationController {
 public:
  ~TableNewRoundAnimationController();

  void PlayAnimation(const TableNewRoundAnimationData& animationData, const std::function<void()>& onStarted);
  void EndAnimation();
  void KillAnimations(const std::function<void()>& onCompleted);

 private:
  std::shared_ptr<platform::Sequence> startAnimationSequence_;
  std::shared_ptr<platform::Sequence> endAnimationSequence_;
  std::optional<TableNewRoundAnimationData> animationData_;
};

class TableAnimationController final : public app::views::MonoView {
 public:
  using Action = std::function<void()>;

  static constexpr const char* TrumpCard = "TrumpCard";
  static constexpr const char* JackpotAce = "JackpotAce";
  static constexpr const char* StateNameFoldOpenLogoAnim = "FoldOpenLogoAnim";
  static constexpr const char* StateNameShowDealer = "ShowDealer";
  static constexpr const char* StateNameForceShowDealer = "ForceShowDealer";
  static constexpr const char* StateNameHideDealer = "HideDealer";
  static constexpr const char* LayerNameDealer = "DealerLayer";
  static constexpr const char* LayerNamePotLimit = "PotLimitLayer";
  static constexpr const char* LayerNameEndTrumpIcon = "EndTrumpIconLayer";
  static constexpr const char* StateNameOpenHole = "OpenHole_Common";
  static constexpr const char* StateNameCloseHoleForWinner = "CloseHole_Winner";
  static constexpr const char* StateNameCloseHoleForKavrik = "CloseHole_Kavrik";
  static constexpr const char* StateNameEndTrumpIcon = "EndTrumpIcon";
  static constexpr float PotWinTextTimeScale = 0.36f;
  static constexpr float FirstAlphaValue = 0.0f;
  static constexpr float SecondAlphaValue = 0.23529f;
  static constexpr float StepDuration = 0.16f;
  static constexpr int LoopCount = 10;

  // Scene set-up (the prefab's builder).
  void SetParts(platform::Animator* animator, WaitingAnimator waitingAnimator,
                TableNewRoundAnimationData data, platform::TextLabel* potWinText,
                std::vector<platform::Transform*> playerChipTextPositions,
                platform::SpriteRenderer* potLimitBackground);

  void Initialize() override;

  void PlayCardViewTrumpAnimation(bool dealerWonJackpot);
  void PlayEndTrumpCardAnimation(Action onCompleted);
  void PlayFoldOpenLogoAnimation();
  void PlayShowDealerAnimation();
  void PlayForceShowDealerAnimation();
  void PlayHideDealerAnimation();
  void PlayPotLimitOpenHoleAnimation(Action onCompleted);
  void PlayPotLimitCloseHoleAnimationForWinner(Action onCompleted);
  void PlayPotLimitCloseHoleAnimationForKavrik(Action onCompleted);
  void PlayPotLimitBackgroundAnimation(Action onCompleted);
  void StopPotLimitBackgroundAnimation();
  void PlayPotLimitWinTextAnimation(int deckIndex, game::tables::IPlayerUiView* playerUiView,
                                    std::int64_t currentChips, Action onCompleted);
  void OnNewRoundStartedAnimationStarted(const std::shared_ptr<app::util::Timer>& timer);
  void StopNewRoundAnimation();
  void OnWaitingAnimationStarted();
  void StopWaitingAnimation();
  void Clear();

  // The clips' end cues.
  void OnCompletedEndTrumpIconAnimation();
  void OnCompletedPotLimitOpenHoleAnimation();
  void OnCompletedPotLimitCloseHoleAnimationForWinner();
  void OnCompletedPotLimitCloseHoleAnimationForKavrik();
  void OnCompletedDealerShowAnimation();
  void OnCompletedDealerHideAnimation();

  platform::Animator* GetAnimator() const { return animator_.Get(); }
  bool HasNewRoundAnimation() const { return newRoundAnimationController_ != nullptr; }
  int Encounter() const { return encounter_; }
  const TableNewRoundAnimationData& NewRoundAnimationData() const { return tableNewRoundAnimationData_; }
  bool IsWaitingAnimationPlaying() const { return waitingAnimation_ != nullptr; }

 private:
  void PlayHole(const char* state, Action& pending, Action onCompleted);
  static void RunPending(Action& pending, const char* logLine);
  platform::Enumerator CountDownWatcher();
  void StartCountDownWatcher();

  platform::ObjectRef<platform::Animator> animator_;
  WaitingAnimator waitingAnimator_;
  TableNewRoundAnimationData tableNewRoundAnimationData_;
  Action onCompletedPotLimitOpenHoleAnimation_;
  Action onCompletedPotLimitCloseHoleAnimationForWinner_;
  Action onCompletedPotLimitCloseHoleAnimationForKavrik_;
  Action onCompletedEndTrumpIconAnimation_;
  int encounter_ = 0;
  platform::ObjectRef<platform::TextLabel> potWinText_;
  std::vector<platform::Transform*> playerChipTextPositions_;
  std::shared_ptr<platform::Sequence> potWinSeq_;
  static constexpr platform::Vector3 potWinTextInitPos_{-2.7907f, -0.44f, 0.0f};
  static constexpr platform::Color potWinTextInitColor_{0.9411765f, 0.3960784f, 0.572549f, 0.0f};
  static constexpr platform::Color potWinTextTargetColor_{0.065871f, 1.0f, 0.0f, 1.0f};
  static constexpr platform::Vector3 potWinTextTargetRotation_{-30.0f, 0.0f, 0.0f};
  std::shared_ptr<game::commands::AnimatorCommand> dealerShowAnimatorCommand_;
  std::shared_ptr<game::commands::AnimatorCommand> dealerHideAnimatorCommand_;
  std::shared_ptr<game::commands::AnimatorCommand> endTrumpIconAnimatorCommand_;
  platform::ObjectRef<platform::SpriteRenderer> potLimitBackground_;
  std::shared_ptr<platform::Sequence> potLimitBackgroundSeq_;
  std::shared_ptr<platform::Tween> waitingAnimation_;
  std::unique_ptr<TableNewRoundAnimationController> newRoundAnimationController_;
  std::shared_ptr<app::util::Timer> encounterTimer_;
  platform::RoutineHandle timerCoroutine_;
};

}  // namespace kavrik::views
