/*
 * Runs the daily bonus popup: it fills the day cells and the offer from the database, plays the
 * animator's states and passes taps to the controller. Control goes round in a loop: a Play method
 * stores a command and starts it, the clip's end cue calls an OnFinished method by name, and
 * FinishState completes the command. Rendering queues the cells' glow steps in a chain, which
 * starts when the opening state ends and brings up the tap prompt when it completes. Callbacks
 * that may outlive their object hold an ObjectRef and check it before use. Release stops the chain
 * and the tweens.
 */
#include "meta/views/daily_bonus_ui_view.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/util/util.h"
#include "core/logging/log.h"
#include "meta/views/asset_parts.h"
#include "platform/anim/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

namespace {

using app::audio::SoundType;
using game::commands::WaitForCompletableActionCommand;
using game::model::Currency;
using game::model::Status;
using platform::Ease;
using platform::Tweens;
using platform::Vector3;

// With no audio manager the sound is dropped. No caller waits for a sound to end, so the
// animations go on as usual.
void PlaySfx(SoundType sound) {
  if (auto* audio = app::audio::AudioManager::ExistingInstance()) audio->PlaySfx(sound, false);
}

// The chip format, or "-" for an amount the calendar lacks.
std::string AmountText(std::int64_t amount) { return amount < 0 ? "-" : app::Util::ChipFormat(amount); }

// Labels are optional: a view built without one skips its text and renders the rest.
void SetText(platform::TextLabel* label, std::string text) {
  if (label != nullptr) label->SetText(std::move(text));
}

// Looks for a destroyed object as well as a null one, as it is also called from callbacks that run
// when an animation ends.
void SetActive(platform::SceneObject* object, bool active) {
  if (object != nullptr && !object->IsDestroyed()) object->SetActive(active);
}

// Finds tweens by the object they act on, so the code that starts a fade or a scale does not have
// to keep a handle for stopping it.
template <typename Part>
void KillTweens(Part* part) {
  if (part != nullptr) platform::TweenManager::Instance().Kill(platform::TweenTarget(*part));
}

using assets::Bind;

// The entry that comes back is checked for its own currency; one that is not a ticket entry means
// that the day has no tickets.
bool HasTicket(const game::model::DailyBonusData& data) {
  return data.Rewards().Get(Currency::Ticket).Currency == Currency::Ticket;
}

}  // namespace

// ---- Cells ----

void DailyBonusItemViewBase::Initialize() {
  // Data has to be set before this call, which is why RenderItems calls SetData first. Without it
  // RenderItem logs an error and leaves the cell as it was built.
  MonoView::Initialize();
  RenderItem();
  ResetAvailableAnimation();
}

void DailyBonusItemViewBase::RenderItem() {
  if (Data == nullptr) {
    core::Log<DailyBonusItemViewBase>::Error("[DailyBonusItemViewBase]::RenderItem: Data is null!");
    return;
  }
  SetText(txtTitle, "DAY " + std::to_string(Data->Day()));
  const auto chips = Data->Rewards().Get(Currency::Chip);
  // A day without a chip entry shows "-" and logs a warning, but its tickets and icons are still
  // rendered.
  if (chips.Currency != Currency::Chip) {
    core::Log<DailyBonusItemViewBase>::Warn(
        "[DailyBonusItemViewBase]::SetRewardCurrencyAmount: Currency not found!");
    SetText(txtFirstCurrencyAmount, "-");
  } else {
    SetText(txtFirstCurrencyAmount, AmountText(chips.Amount));
  }
  const bool ticket = HasTicket(*Data);
  if (ticket) SetText(txtSecondCurrencyAmount, AmountText(Data->Rewards().Get(Currency::Ticket).Amount));
  SetActive(goPlusIcon, ticket);
  SetActive(goSecondCurrencyIcon, ticket);
  // Writes the position in both cases, so a cell rendered again with other data gets its icon back
  // in the middle or moved aside as needed.
  if (tfFirstCurrencyIcon != nullptr) {
    tfFirstCurrencyIcon->SetLocalPosition(ticket ? FirstCurrencyViaSecondCurrencyPos()
                                                 : FirstCurrencyDefaultPos());
  }
}

// Fades the glow in and then pulses it. A negative `loop` pulses without end, in which case
// `onCompleted` is not called; with zero or more it is called when the pulse ends.
void DailyBonusItemViewBase::SetAvailableAnimation(int loop, float duration,
                                                   std::function<void()> onCompleted) {
  SetActive(goGlow, true);
  if (imgGlowBg == nullptr) {
    // Without an image there is nothing to wait for, so a finite glow completes at once. An
    // endless one stays silent, as it does with an image.
    if (onCompleted && loop >= 0) onCompleted();
    return;
  }
  views::FadeTo(*imgGlowBg, 1.0f, duration);
  // The second tween acts on the same image, so its delay equals the first one's length. With a
  // duration of 0.5 s the glow is full at 0.5 s, and only then does the pulse begin to move
  // towards GlowAnimFadeValue.
  auto pulse = views::FadeTo(*imgGlowBg, GlowAnimFadeValue, duration);
  pulse->SetDelay(duration).SetLoops(loop < 0 ? platform::Tween::kInfiniteLoops : loop,
                                     platform::LoopType::Yoyo);
  if (onCompleted) pulse->OnComplete(std::move(onCompleted));
}

void DailyBonusItemViewBase::ResetAvailableAnimation() { views::SetAlpha(imgGlowBg, 0.0f); }

// The current day's pulse has no end of its own, so it runs until it is killed here.
void DailyBonusItemViewBase::Release() { KillTweens(imgGlowBg); }

// Wraps a glow in a command for the chain, which waits until `trigger` is called. A destroyed cell
// triggers at once so that it does not hold up the others. When `onPulsed` is given, it receives
// `trigger` and takes over the duty to call it.
std::shared_ptr<WaitForCompletableActionCommand> DailyBonusItemViewBase::GlowStep(
    SoundType sound, bool withSound, int loop, float duration,
    std::function<void(std::function<void()>)> onPulsed) {
  const platform::ObjectRef<DailyBonusItemViewBase> self(this);
  return std::make_shared<WaitForCompletableActionCommand>(
      [self, sound, withSound, loop, duration,
       onPulsed = std::move(onPulsed)](const std::function<void()>& trigger) {
        DailyBonusItemViewBase* cell = self.Get();
        if (cell == nullptr) return trigger();
        if (withSound) PlaySfx(sound);
        // Without `onPulsed` the step ends as soon as the glow has started. The current day relies
        // on this, because its endless pulse would otherwise block the chain.
        if (!onPulsed) {
          cell->SetAvailableAnimation(loop, duration, {});
          return trigger();
        }
        // Both functions are captured by copy: `trigger` is only a reference here, and the pulse
        // ends long after this call has returned.
        cell->SetAvailableAnimation(loop, duration, [onPulsed, trigger] { onPulsed(trigger); });
      });
}

// Classic cells.

void ClassicDailyBonusItemView::RenderItem() {
  DailyBonusItemViewBase::RenderItem();
  // Only days collected earlier get their check at once. A day with LastCollected is left
  // unchecked here, because its step in the chain draws the check.
  if (Data != nullptr && Data->Status() == Status::Collected) SetChecked();
}

// Null means that the day has nothing to animate, and RenderItems then queues no step for it.
std::shared_ptr<WaitForCompletableActionCommand> ClassicDailyBonusItemView::GetItemAnimation() {
  if (Data == nullptr) return nullptr;
  switch (Data->Status()) {
    case Status::Current:
      // The -1 asks for an endless pulse, and the empty last argument lets the chain go on while
      // it runs.
      return GlowStep(SoundType::DailyBonusNewDayUnlocked, true, -1, GlowAnimDuration, {});
    case Status::LastCollected: {
      const platform::ObjectRef<ClassicDailyBonusItemView> self(this);
      // The day just collected pulses silently for a set number of loops, loses its glow and then
      // gets its check. `trigger` is handed on to the check's animation, so the step ends only
      // when the check is in place.
      return GlowStep(SoundType::DailyBonusNewDayUnlocked, false, LastCollectedAvailableAnimationLoop,
                      LastCollectedAvailableAnimationDuration, [self](std::function<void()> trigger) {
                        ClassicDailyBonusItemView* cell = self.Get();
                        if (cell == nullptr) return trigger();
                        cell->ResetAvailableAnimation();
                        cell->SetCheckedWithAnimation(std::move(trigger));
                      });
    }
    default: return nullptr;
  }
}

void ClassicDailyBonusItemView::SetAvailableAnimation(int loop, float duration,
                                                      std::function<void()> onCompleted) {
  // The frame only fades in and holds; the pulse and `onCompleted` belong to the background, which
  // the base class animates.
  if (imgGlow != nullptr) views::FadeTo(*imgGlow, 1.0f, duration);
  DailyBonusItemViewBase::SetAvailableAnimation(loop, duration, std::move(onCompleted));
}

void ClassicDailyBonusItemView::ResetAvailableAnimation() {
  DailyBonusItemViewBase::ResetAvailableAnimation();
  views::SetAlpha(imgGlow, 0.0f);
}

// Sets at once the values that SetCheckedWithAnimation ends on, the overlay at
// OverlayAnimFadeValue and the check at scale one. A change to one of the two methods belongs in
// the other as well.
void ClassicDailyBonusItemView::SetChecked() {
  SetActive(goOverlay, true);
  views::SetAlpha(imgOverlay, OverlayAnimFadeValue);
  if (tfCheckIcon != nullptr) tfCheckIcon->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Works in two stages: the overlay fades in, then the check grows with its sound. `onCompleted`
// follows the second stage.
void ClassicDailyBonusItemView::SetCheckedWithAnimation(std::function<void()> onCompleted) {
  SetActive(goOverlay, true);
  if (tfCheckIcon != nullptr) tfCheckIcon->SetLocalScale({0.0f, 0.0f, 0.0f});
  const platform::ObjectRef<ClassicDailyBonusItemView> self(this);
  auto landCheck = [self, onCompleted = std::move(onCompleted)] {
    ClassicDailyBonusItemView* cell = self.Get();
    if (cell == nullptr) return;
    PlaySfx(SoundType::DailyBonusDayCompleted);
    // With no check to scale, the animation counts as finished once the overlay is in.
    if (cell->tfCheckIcon == nullptr) {
      if (onCompleted) onCompleted();
      return;
    }
    auto scale = Tweens::Scale(*cell->tfCheckIcon, 1.0f, OverlayAnimDuration);
    // OutBack overshoots its target before settling, so the check grows a little past full size
    // and springs back to one.
    scale->SetEase(Ease::OutBack);
    if (onCompleted) scale->OnComplete(onCompleted);
  };
  // Without an overlay the first stage is skipped and the check lands at once, so `onCompleted` is
  // still called.
  if (imgOverlay == nullptr) return landCheck();
  views::FadeTo(*imgOverlay, OverlayAnimFadeValue, OverlayAnimDuration)->OnComplete(std::move(landCheck));
}

// Names each part that this class tweens and leaves the background's pulse to the base class. A
// new tween on another part needs its own line here.
void ClassicDailyBonusItemView::Release() {
  KillTweens(tfCheckIcon);
  KillTweens(imgOverlay);
  KillTweens(imgGlow);
  DailyBonusItemViewBase::Release();
}

// The day-7 cell.

void SpecialDailyBonusItemView::Initialize() {
  DailyBonusItemViewBase::Initialize();
  // The lights run whatever the day's status is; only the glow depends on it.
  ShowIdleAnimation();
}

std::shared_ptr<WaitForCompletableActionCommand> SpecialDailyBonusItemView::GetItemAnimation() {
  // On any status but Current this cell adds no step, as it has no check to draw for a collected
  // day.
  if (Data == nullptr || Data->Status() != Status::Current) return nullptr;
  return GlowStep(SoundType::DailyBonusDaySevenUnlocked, true, -1, GlowAnimDuration, {});
}

// The sequences loop without end, so their handles are kept and killed here. Going through the
// members' addresses lets the loop clear them too, so a second call does nothing.
void SpecialDailyBonusItemView::KillLights() {
  for (auto* sequence : {&lightingSequence1_, &lightingSequence2_}) {
    if (*sequence != nullptr) (*sequence)->Kill();
    *sequence = nullptr;
  }
}

void SpecialDailyBonusItemView::ShowIdleAnimation() {
  // Initialize runs again with each render, so the earlier sequences are stopped before new ones
  // take over the same lights.
  KillLights();
  auto lights = [](std::array<platform::Image*, 3> images) {
    auto sequence = Tweens::NewSequence();
    for (platform::Image* light : images) {
      if (light == nullptr) continue;
      // Each light fades in and out before the next one starts, so a round of three lights takes
      // six times LightingAnimDuration. A missing light is skipped and shortens the round.
      sequence->Append(views::FadeTo(*light, 1.0f, LightingAnimDuration));
      sequence->Append(views::FadeTo(*light, 0.0f, LightingAnimDuration));
    }
    sequence->SetLoops(platform::Tween::kInfiniteLoops);
    return sequence;
  };
  // Running from light 3 to light 1 makes the light climb, as the asset places number 1 at the
  // top. Both sides use the same order and timing, so they climb together.
  lightingSequence1_ = lights({imgLightLeft3, imgLightLeft2, imgLightLeft1});
  lightingSequence2_ = lights({imgLightRight3, imgLightRight2, imgLightRight1});
}

void SpecialDailyBonusItemView::Release() {
  KillLights();
  DailyBonusItemViewBase::Release();
}

// ---- Watch button ----

void WatchButtonView::Awake() {
  Bind(*this, "OnShowedClapsEvent", &WatchButtonView::OnShowedClapsEvent);
  Bind(*this, "OnShowedShineEvent", &WatchButtonView::OnShowedShineEvent);
}

void WatchButtonView::OnShowedClapsEvent() { PlaySfx(SoundType::DailyBonusPopupWatchButtonClapper); }
void WatchButtonView::OnShowedShineEvent() { PlaySfx(SoundType::DailyBonusPopupWatchButtonShine); }

// ---- Popup ----

void DailyBonusUiView::Initialize() {
  MonoUiView::Initialize();
  // These strings are the link to the popup's asset, whose cues call the end methods by them.
  // Renaming a method here is harmless as long as its string stays the same.
  Bind(*this, "OnPressedTapToCollect", &DailyBonusUiView::OnPressedTapToCollect);
  Bind(*this, "OnPressedClaimButton", &DailyBonusUiView::OnPressedClaimButton);
  Bind(*this, "OnPressedWatchButton", &DailyBonusUiView::OnPressedWatchButton);
  Bind(*this, "OnFinishedDailyBonusStartAnimation", &DailyBonusUiView::OnFinishedDailyBonusStartAnimation);
  Bind(*this, "OnFinishedDailyBonusPopupNoAdsAnimation",
       &DailyBonusUiView::OnFinishedDailyBonusPopupNoAdsAnimation);
  Bind(*this, "OnFinishedDailyBonusPopupWithAdsAnimation",
       &DailyBonusUiView::OnFinishedDailyBonusPopupWithAdsAnimation);
  Bind(*this, "OnFinishedPlayDailyBonusCollectNoAdsAnimation",
       &DailyBonusUiView::OnFinishedPlayDailyBonusCollectNoAdsAnimation);
  Bind(*this, "OnFinishedDailyBonusWithAdsClickClaimAnimation",
       &DailyBonusUiView::OnFinishedDailyBonusWithAdsClickClaimAnimation);
  Bind(*this, "OnFinishedPlayDailyBonusCollectWithAdsAnimation",
       &DailyBonusUiView::OnFinishedPlayDailyBonusCollectWithAdsAnimation);
  // These names only play a sound and change nothing in the view, so a clip may call them at any
  // moment or leave them out.
  const std::pair<const char*, SoundType> sounds[] = {
      {"OnShowedFirstRewardItem", SoundType::DailyBonusPopupFirstCoinOpener},
      {"OnShowedPlusIconItem", SoundType::DailyBonusPopupPlusShapeOpener},
      {"OnShowedSecondRewardItem", SoundType::DailyBonusPopupSecondCoinOpener},
      {"OnShowedParticleExplodeForWatchAds", SoundType::DailyBonusPopupDoubleWinCrowd},
      {"OnPlayDoubleWinCrowdSound", SoundType::DailyBonusPopupDoubleWinCrowd},
      {"OnPlayPopupOpenerSound", SoundType::DailyBonusPopupOpener},
      {"OnPlayParticleExplodeSound", SoundType::DailyBonusPopupWinSwoosh},
      {"OnPlayParticleExplodeShortSound", SoundType::DailyBonusPopupWinSwooshShort},
  };
  for (const auto& hook : sounds) {
    // Copied into a local for the closure, which is kept after the table has gone out of scope.
    const SoundType sound = hook.second;
    RegisterMethod(hook.first, std::function<void()>([sound] { PlaySfx(sound); }));
  }
}

void DailyBonusUiView::SetController(std::weak_ptr<app::controllers::IController> controller) {
  MonoUiView::SetController(controller);
  // The cast is done once and the result is held weakly, so the view does not keep its controller
  // alive. If the controller is gone or of another type the pointer stays empty, and presses are
  // not passed on.
  dailyBonusController_ = std::dynamic_pointer_cast<IDailyBonusController>(controller.lock());
}

void DailyBonusUiView::SetDatabaseAndRender(std::shared_ptr<const game::model::DailyBonusDatabase> database) {
  dailyBonusDatabase_ = std::move(database);
  // Each database gets a new chain, so steps from an earlier render are not played again. The
  // chain has to exist before RenderItems, which adds to it; it is executed only after the start
  // state.
  chainItemsAnimationCommand_ = std::make_shared<game::commands::ChainCommand>();
  RenderItems();
  RenderPopup();
}

void DailyBonusUiView::RenderItems() {
  using Log = core::Log<DailyBonusUiView>;
  if (dailyBonusDatabase_ == nullptr)
    return Log::Error("[DailyBonusUiView]::RenderItems: DailyBonusDatabase is null!");
  if (dailyBonusDatabase_->GetCount() == 0) {
    return Log::Error("[DailyBonusUiView]::RenderItems: DailyBonusDatabase count is zero!");
  }
  for (DailyBonusItemViewBase* item : itemViews) {
    if (item == nullptr) {
      Log::Warn("[DailyBonusUiView]::RenderItems: ItemView is null!");
      continue;
    }
    // The cell's `id` picks the data, not its place in `itemViews`; that place only sets the order
    // in which the steps are queued.
    auto data = dailyBonusDatabase_->Get(item->id);
    if (data == nullptr) {
      Log::Error("[DailyBonusUiView]::RenderItems[{0}]: DailyBonusData is null!", item->id);
      continue;
    }
    // The order matters: Initialize draws from the data, and GetItemAnimation reads the day's
    // status from it.
    item->SetData(std::move(data));
    item->Initialize();
    if (auto step = item->GetItemAnimation()) chainItemsAnimationCommand_->Enqueue(std::move(step));
  }
}

void DailyBonusUiView::RenderPopup() {
  // Returns without a message, since RenderItems has just logged the missing database.
  if (dailyBonusDatabase_ == nullptr) return;
  const auto current = dailyBonusDatabase_->GetCurrentBonus();
  // With no current day the offer keeps the texts it already had.
  if (current == nullptr) return;
  SetActive(goFirstRewardTicketIcon, HasTicket(*current));
  SetText(txtDay, "DAY " + std::to_string(current->Day()));
  SetText(txtRewardAmount, AmountText(dailyBonusDatabase_->GetCurrentBonusAmount(Currency::Chip)));
  SetText(txtSecondRewardAmount,
          AmountText(dailyBonusDatabase_->GetCurrentBonusAmountForAds(Currency::Chip)));
  // A multiplier of 2 reads "x2 MORE CHIPS".
  SetText(txtSecondRewardTitle,
          "x" + std::to_string(dailyBonusDatabase_->AdRewardMultiplier()) + " MORE CHIPS");
}

void DailyBonusUiView::SetClaimedAmount(ClaimType claimType, Currency currency) {
  // The -1 stands for an amount that cannot be looked up, which AmountText shows as "-".
  const std::int64_t amount =
      dailyBonusDatabase_ != nullptr ? ClaimedAmount(*dailyBonusDatabase_, claimType, currency) : -1;
  SetText(txtClaimedRewardAmount, AmountText(amount));
  if (imgClaimedReward != nullptr) {
    // Any currency other than tickets gets the chip icon. The image then takes the new sprite's
    // size, as the two icons have different shapes.
    imgClaimedReward->SetSprite(currency == Currency::Ticket ? spriteTicketIcon : spriteChipIcon);
    imgClaimedReward->SetNativeSize();
  }
}

// ---- States ----

std::shared_ptr<game::commands::AnimatorCommand>& DailyBonusUiView::Command(Slot slot) {
  // Returns a reference to the slot's own field, so callers can replace or empty the command
  // through it. WithAdsWatch leaves the switch for the last return, which gives every path a field
  // to refer to.
  switch (slot) {
    case Slot::Start: return playDailyBonusStartAnimation_;
    case Slot::PopupNoAds: return playDailyBonusPopupNoAdsAnimation_;
    case Slot::PopupWithAds: return playDailyBonusPopupWithAdsAnimation_;
    case Slot::NoAdsClaim: return playDailyBonusNoAdsClickClaimAnimation_;
    case Slot::WithAdsClaim: return playDailyBonusWithAdsClickClaimAnimation_;
    case Slot::WithAdsWatch: break;
  }
  return playDailyBonusWithAdsClickWatchAnimation_;
}

void DailyBonusUiView::EnableAnimator(bool enabled) {
  if (animator != nullptr && !animator->IsDestroyed()) animator->SetEnabled(enabled);
}

// Plays `state` from `startTime` through a new command and keeps it in `slot`, where the clip's
// end cue will look for it. `onCompleted` may be empty; otherwise it runs when FinishState
// completes this command.
void DailyBonusUiView::PlayState(Slot slot, const char* state, float startTime, SoundType sound,
                                 Action onCompleted) {
  const platform::ObjectRef<DailyBonusUiView> self(this);
  auto command = std::make_shared<game::commands::AnimatorCommand>(
      animator, state, 0,
      [self, sound] {
        // The animator is disabled between states, so the command's start callback has to enable
        // it for the clip and its cues to run.
        if (DailyBonusUiView* view = self.Get()) view->EnableAnimator(true);
        PlaySfx(sound);
      },
      startTime);
  // Subscribed before Execute, so a completion cannot come before its listener.
  if (onCompleted) command->OnCompleted().Subscribe(std::move(onCompleted));
  // A state replaced before its end never completes: its caller waits for the new one.
  if (auto& running = Command(slot)) running->Terminate();
  // Stored before Execute, so an end cue would find this command in the slot and not the one it
  // replaced.
  Command(slot) = command;
  command->Execute();
}

void DailyBonusUiView::FinishState(Slot slot) {
  // Disabled before the command completes, because a subscriber may start the next state at once.
  // In the other order this line would switch off the animator that the new state had just
  // enabled.
  EnableAnimator(false);
  // The slot is emptied before the subscribers run, so one of them can play the same slot again,
  // as a claim followed by PlayDailyBonusClaimItemAnimation does, without its new command being
  // lost. A repeated end cue finds the slot empty and completes nothing.
  if (const auto command = std::move(Command(slot))) command->OnCompletedAnimation();
}

void DailyBonusUiView::PlayDailyBonusStartAnimation() {
  PlayState(Slot::Start, StateNameDailyBonusStart, 0.0f, SoundType::DailyBonusOpener, {});
}

void DailyBonusUiView::OnFinishedDailyBonusStartAnimation() {
  FinishState(Slot::Start);
  // The chain is null before a database is set and after Release; the prompt then follows
  // directly.
  if (chainItemsAnimationCommand_ == nullptr) return OnCompletedItemsChain();
  const platform::ObjectRef<DailyBonusUiView> self(this);
  // Subscribed before Execute, since steps that trigger at once could complete the chain inside
  // that call.
  chainItemsAnimationCommand_->OnCompleted().Subscribe([self] {
    if (DailyBonusUiView* view = self.Get()) view->OnCompletedItemsChain();
  });
  chainItemsAnimationCommand_->Execute();
}

void DailyBonusUiView::OnCompletedItemsChain() {
  // Without the label there is no fade to wait for, so the button is enabled directly and the
  // player can still go on.
  if (txtTapToCollect == nullptr) return SetActive(goTapToCollectButton, true);
  const platform::ObjectRef<DailyBonusUiView> self(this);
  auto fade = views::FadeTo(*txtTapToCollect, 1.0f, kTapToCollectFadeSeconds);
  // The tap area opens only when the prompt is fully visible, so a tap during the fade is not
  // taken.
  fade->SetEase(Ease::InOutSine).OnComplete([self] {
    if (DailyBonusUiView* view = self.Get()) SetActive(view->goTapToCollectButton, true);
  });
}

void DailyBonusUiView::PlayDailyBonusPopupNoAdsAnimation() {
  PlayState(Slot::PopupNoAds, StateNameDailyBonusPopupNoAds, 0.0f, SoundType::DailyBonusPopupOpener, {});
}

void DailyBonusUiView::PlayDailyBonusPopupWithAdsAnimation() {
  PlayState(Slot::PopupWithAds, StateNameDailyBonusPopupWithAds, 0.0f, SoundType::DailyBonusPopupOpener, {});
}

void DailyBonusUiView::OnFinishedDailyBonusPopupNoAdsAnimation() { FinishState(Slot::PopupNoAds); }
void DailyBonusUiView::OnFinishedDailyBonusPopupWithAdsAnimation() { FinishState(Slot::PopupWithAds); }

// Replays the no-ads claim clip for a single currency. The amount and icon are set before the
// state starts, and kClaimItemStartTime skips the clip's opening but not the burst of chips.
void DailyBonusUiView::PlayDailyBonusClaimItemAnimation(Currency currency, Action onCompleted) {
  SetActive(goTicketIconInPopup, false);
  SetActive(goChipIconInPopup, false);
  SetClaimedAmount(ClaimType::NoAdsClickClaim, currency);
  // Shares its slot with PlayDailyBonusNoAdsClickClaimAnimation, because both play the same clip
  // and end in the same cue. Starting one while the other runs terminates the other.
  PlayState(Slot::NoAdsClaim, StateNameDailyBonusNoAdsClickClaim, kClaimItemStartTime,
            SoundType::DailyBonusPopupWinSwooshShort, std::move(onCompleted));
}

void DailyBonusUiView::PlayDailyBonusNoAdsClickClaimAnimation(Action onCompleted) {
  PlayState(Slot::NoAdsClaim, StateNameDailyBonusNoAdsClickClaim, 0.0f, SoundType::DailyBonusPopupWinSwoosh,
            std::move(onCompleted));
}

void DailyBonusUiView::PlayDailyBonusWithAdsClickClaimAnimation(Action onCompleted) {
  PlayState(Slot::WithAdsClaim, StateNameDailyBonusWithAdsClickClaim, 0.0f,
            SoundType::DailyBonusPopupWinSwoosh, std::move(onCompleted));
}

void DailyBonusUiView::PlayDailyBonusWithAdsClickWatchAnimation(Action onCompleted) {
  PlayState(Slot::WithAdsWatch, StateNameDailyBonusWithAdsClickWatch, 0.0f,
            SoundType::DailyBonusPopupWinSwoosh, std::move(onCompleted));
}

// Each end method names the slot its state was started in; with another slot, the wrong command
// would complete and the right one would be left waiting.
void DailyBonusUiView::OnFinishedPlayDailyBonusCollectNoAdsAnimation() { FinishState(Slot::NoAdsClaim); }
void DailyBonusUiView::OnFinishedDailyBonusWithAdsClickClaimAnimation() { FinishState(Slot::WithAdsClaim); }
void DailyBonusUiView::OnFinishedPlayDailyBonusCollectWithAdsAnimation() { FinishState(Slot::WithAdsWatch); }

// ---- Input ----

void DailyBonusUiView::OnPressedTapToCollect() {
  // Hidden before the controller is told, so a second tap has no button to land on.
  SetActive(goTapToCollectButton, false);
  if (const auto controller = dailyBonusController_.lock()) controller->OnPressedTapToCollect();
}

void DailyBonusUiView::OnPressedClaimButton() {
  // Claim and watch share this flag: the first press of either wins, and later presses of both are
  // ignored until Release clears it.
  if (onPressedButton_) return;
  onPressedButton_ = true;
  if (const auto controller = dailyBonusController_.lock()) controller->OnPressedClaimButton();
}

void DailyBonusUiView::OnPressedWatchButton() {
  if (onPressedButton_) return;
  onPressedButton_ = true;
  if (const auto controller = dailyBonusController_.lock()) controller->OnPressedWatchButton();
}

void DailyBonusUiView::Release() {
  // Lets the claim and watch buttons work again if the view is shown another time.
  onPressedButton_ = false;
  // The member is emptied before Terminate, so code reached from that call no longer finds the
  // chain.
  if (const auto chain = std::move(chainItemsAnimationCommand_)) chain->Terminate();
  KillTweens(txtTapToCollect);
  for (DailyBonusItemViewBase* item : itemViews) {
    // Stops each cell's tweens, including the endless glow of the current day and the lights of
    // day 7.
    if (item != nullptr) item->Release();
  }
  MonoUiView::Release();
}

}  // namespace kavrik::meta
