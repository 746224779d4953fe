/*
 * Drives the popup and the table widget from a WelcomeEventInfo record, which both keep by
 * pointer, not by copy. The popup fills its bar once its opening clip has ended and answers the
 * play button only after that. The widget registers with its controller, writes its fixed texts
 * once and its progress at each update, and moves its tooltip with tweens. Longer animations are
 * chained: the next step hangs on the end of a tween and reaches the widget through an ObjectRef,
 * so a destroyed widget ends the chain. isShowed_ and isAnimPlaying_ decide how taps and wins are
 * handled.
 */
#include "meta/views/welcome_challenge_ui_views.h"

#include <string>
#include <utility>

#include "app/localization/localization.h"
#include "app/util/util.h"
#include "core/logging/log.h"
#include "core/text/format.h"
#include "game/tables/player_ui_view.h"
#include "meta/effects/effect_flights.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

namespace {

using platform::Axis;
using platform::Ease;
using platform::Tweens;
using platform::Vector3;

constexpr ShakeSettings kButtonShake{0.25, 0.5f, 20, 20.0f};

// The countdown text: hours, minutes and seconds of the whole seconds left.
std::string TimeText(float seconds) { return app::Util::TimeFormat(static_cast<std::int64_t>(seconds)); }

// Writes the time left once a second while a whole second is left, so it never writes the zero:
// the last second stays on screen until the time-over handling hides the view.
platform::Enumerator CountDown(platform::TextLabel* text, std::shared_ptr<app::util::Timer> timer) {
  // With 2.7 s left it writes the text for 2, then for 1 at 1.7 s; at 0.7 s the whole seconds are
  // 0 and the routine ends. The timer is held by a shared pointer, so it lasts as long as the
  // routine.
  while (static_cast<std::int64_t>(timer->RemainingTime()) > 0) {
    if (text != nullptr) text->SetText(TimeText(timer->RemainingTime()));
    co_yield platform::WaitForSeconds{1.0};
  }
}

// The countdown routine of `view`, replacing the one in `routine`; `name` prefixes its log lines.
void SetRemainingTime(app::views::MonoUiView& view, platform::RoutineHandle& routine,
                      platform::TextLabel* text, const std::shared_ptr<app::util::Timer>& timer,
                      const char* name) {
  if (timer == nullptr) {
    core::Log<app::views::MonoUiView>::Error("[{0}]::SetRemainingTime: Timer is null.", name);
    return;
  }
  // Stopping the old routine first keeps two countdowns from writing into one label. A null timer
  // has returned above, so in that case the old routine goes on.
  view.StopCoroutine(routine);
  if (!view.GetSceneObject().ActiveInHierarchy()) {
    core::Log<app::views::MonoUiView>::Error("[{0}]::SetRemainingTime: {1}", name,
                                             "the view is inactive, so its countdown cannot run");
    if (text != nullptr) text->SetText(TimeText(timer->RemainingTime()));
    return;
  }
  routine = view.StartCoroutine(CountDown(text, timer));
}

// The getter gives the tween its start, so a fill continues from what the bar shows now, not from
// zero.
std::shared_ptr<platform::Tweener> FillTo(platform::Image& image, float fill, double duration) {
  platform::Image* bar = &image;
  auto tween = Tweens::To<float>([bar] { return bar->FillAmount(); },
                                 [bar](float v) { bar->SetFillAmount(v); }, fill, duration);
  tween->SetTarget(image).SetEase(Ease::Flash);
  return tween;
}

float Fraction(const app::controllers::WelcomeEventInfo& info) {
  // The server never sends a challenge of no games; such a bar reads full rather than divide by 0.
  if (info.MaxProgress <= 0) return 1.0f;
  // Cast before dividing, or integer division would give 0 for an unfinished challenge: 3 of 5
  // gives 0.6. The result is not clamped, so a progress above the maximum gives more than 1.
  return static_cast<float>(info.Progress) / static_cast<float>(info.MaxProgress);
}

}  // namespace

// ---- Popup ----

void WelcomeChallengePopupUiView::SetController(std::weak_ptr<app::controllers::IController> controller) {
  MonoUiView::SetController(controller);
  welcomeEventController_ = std::dynamic_pointer_cast<IWelcomeEventController>(controller.lock());
}

void WelcomeChallengePopupUiView::Initialize() {
  MonoUiView::Initialize();
  RegisterMethod("OnPlayNowButtonPressed", std::function<void()>([this] { OnPlayNowButtonPressed(); }));
  RegisterMethod("OnCloseButtonPressed", std::function<void()>([this] { OnCloseButtonPressed(); }));
  RegisterMethod("OnCompletedProgressBarAnimation",
                 std::function<void()>([this] { OnCompletedProgressBarAnimation(); }));
}

// Keeps the record's address, which OnCompletedProgressBarAnimation reads after the opening clip,
// so the record has to live that long. Each render also locks the play button until a bar fill
// ends.
void WelcomeChallengePopupUiView::Render(const app::controllers::WelcomeEventInfo* info) {
  if (info == nullptr) return;
  welcomeEventInfo_ = info;
  availableToPlay_ = false;
  if (txtDescription != nullptr) txtDescription->SetText(info->Description());
  SetRemainingTime(*this, timerRoutine_, txtTimer, info->Timer, "WelcomeChallengePopupUiView");
  if (txtPrize != nullptr) txtPrize->SetText(app::Util::ChipFormat(info->RewardChips, false, false));
}

void WelcomeChallengePopupUiView::OnCompletedProgressBarAnimation() {
  if (welcomeEventInfo_ == nullptr) return;
  const float fill = Fraction(*welcomeEventInfo_);
  core::Log<WelcomeChallengePopupUiView>::Debug(
      "[WelcomeChallengePopupUiView]::OnCompletedProgressBarAnimation: Progress={0}", fill);
  // With no bar there is no tween whose end could unlock the button, so it is unlocked at once.
  if (imgBarGameCount == nullptr) {
    availableToPlay_ = true;
    return;
  }
  platform::ObjectRef<WelcomeChallengePopupUiView> self(this);
  FillTo(*imgBarGameCount, fill, kBarFillSeconds)->OnComplete([self] {
    if (auto* view = self.Get()) view->availableToPlay_ = true;
  });
}

void WelcomeChallengePopupUiView::OnPlayNowButtonPressed() {
  core::Log<WelcomeChallengePopupUiView>::Debug("[WelcomeChallengePopupUiView]::OnPlayNowButtonPressed");
  if (!availableToPlay_) return;
  if (const auto controller = welcomeEventController_.lock()) controller->OnPlayNowButtonPressed();
}

void WelcomeChallengePopupUiView::OnCloseButtonPressed() {
  core::Log<WelcomeChallengePopupUiView>::Debug("[WelcomeChallengePopupUiView]::OnCloseButtonPressed");
  if (const auto controller = welcomeEventController_.lock()) controller->OnCloseButtonPressed();
}

// ---- Widget: set-up and state ----

void WelcomeChallengeGameUiView::Initialize() {
  MonoUiView::Initialize();
  RegisterMethod("OnPressedWelcomeChallengeButton",
                 std::function<void()>([this] { OnPressedWelcomeChallengeButton(); }));
  RegisterMethod("RenderForDynamicVariables", std::function<void()>([this] { RenderForDynamicVariables(); }));
  if (weChallengeTooltip != nullptr) {
    // The slides move the tooltip's local height, so its rest is taken in the same space: under a
    // scaled canvas its world height is another number.
    weChallengeTooltipYPos_ = weChallengeTooltip->LocalPosition().y;
    platform::SceneObject& tooltip = weChallengeTooltip->GetSceneObject();
    weChallengeTooltipRectTransform_ = &platform::RectTransform::Of(tooltip);
    weChallengeTooltipTransform_ = weChallengeTooltip;
    weChallengeTooltipCanvasGroup_ = tooltip.GetComponent<platform::CanvasGroup>();
  }
  // The tooltip draws over the table's seats.
  if (canvasTooltip != nullptr) {
    canvasTooltip->SetEnabled(true);
    canvasTooltip->SetOverrideSorting(true);
    canvasTooltip->SetSortingOrder(2);
    canvasTooltip->SetSortingLayerName("UI");
  }
  weChallengeMainTransform_ = weChallengeMain;
}

void WelcomeChallengeGameUiView::SetController(
    std::shared_ptr<app::controllers::IWelcomeEventController> controller) {
  welcomeEventController_ = std::dynamic_pointer_cast<IWelcomeEventController>(controller);
  if (welcomeEventController_ == nullptr) return;
  welcomeEventInfo_ = &welcomeEventController_->GetInfo();
  // The controller is given a bare pointer, so Release has to unregister it before the widget
  // goes.
  welcomeEventController_->RegisterGameUiView(this);
  welcomeEventController_->OnUpdateTooltipStatus(false, isShowed_);
  WriteStaticTexts();
  // The record may be known long before this table: its progress shows from the start, not only
  // from the next progress message.
  RenderForDynamicVariables();
}

void WelcomeChallengeGameUiView::Release() {
  if (welcomeEventController_ != nullptr) welcomeEventController_->UnRegisterGameUiView(this);
}

// The object is activated first: on an inactive widget WriteStaticTexts only marks its work as
// pending, and the countdown needs an active one too.
void WelcomeChallengeGameUiView::Show() {
  GetSceneObject().SetActive(true);
  WriteStaticTexts();
  RenderForDynamicVariables();
}
void WelcomeChallengeGameUiView::Hide() { GetSceneObject().SetActive(false); }

// True while the widget is alive and active in the scene, which is the sense its caller relies on.
// The destroyed check comes first, so the scene object is not asked after its end.
bool WelcomeChallengeGameUiView::InActive() const {
  return !IsDestroyed() && GetSceneObject().ActiveInHierarchy();
}

// notSetStaticVariables_ means the texts are still to be written. A call with no record, an
// unavailable challenge or an inactive widget sets it; the next call that finds all three in order
// writes the texts, starts the countdown and clears it. Later updates then leave the running
// countdown alone.
void WelcomeChallengeGameUiView::WriteStaticTexts() {
  if (welcomeEventInfo_ == nullptr ||
      welcomeEventInfo_->Status == app::controllers::WelcomeEventStatus::NotAvailable || !InActive()) {
    notSetStaticVariables_ = true;
    return;
  }
  if (!notSetStaticVariables_) return;
  if (txtDescription != nullptr) {
    txtDescription->SetText(core::Format(app::localization::Localization::Localized(kDescriptionTerm),
                                         welcomeEventInfo_->MaxProgress));
  }
  if (txtRewardAmount != nullptr)
    txtRewardAmount->SetText(app::Util::ChipFormat(welcomeEventInfo_->RewardChips));
  SetRemainingTime(*this, timerRoutine_, txtTimer, welcomeEventInfo_->Timer, "WelcomeChallengeGameUiView");
  notSetStaticVariables_ = false;
}

void WelcomeChallengeGameUiView::OnUpdateInfo(const app::controllers::WelcomeEventInfo* info) {
  welcomeEventInfo_ = info;
  WriteStaticTexts();
  RenderForDynamicVariables();
}

void WelcomeChallengeGameUiView::RenderForDynamicVariables() {
  if (welcomeEventInfo_ != nullptr &&
      welcomeEventInfo_->Status == app::controllers::WelcomeEventStatus::Available)
    SetProgressBar();
}

// Needs a record, which RenderForDynamicVariables has checked. At 3 of 5 games the text reads 3/5
// and the bar runs to 0.6.
void WelcomeChallengeGameUiView::SetProgressBar() {
  const float fill = Fraction(*welcomeEventInfo_);
  if (txtGameCount != nullptr)
    txtGameCount->SetText(
        core::Format("{0}/{1}", welcomeEventInfo_->Progress, welcomeEventInfo_->MaxProgress));
  if (imgProgressBar != nullptr) FillTo(*imgProgressBar, fill, kSlideSeconds);
  TurnOn(stepLoadingBarParticleGlow);
  core::Log<WelcomeChallengeGameUiView>::Debug("[WelcomeChallengeGameUiView]::SetProgressBar: Progress={0}",
                                               fill);
}

void WelcomeChallengeGameUiView::TurnOn(platform::SceneObject* effect) const {
  if (effect != nullptr) effect->SetActive(true);
}

// ---- Widget: tooltip ----

void WelcomeChallengeGameUiView::OnPressedWelcomeChallengeButton() {
  // Taps during an animation are dropped. Without this, a second one would move the same tooltip
  // while the first still runs, and isShowed_, set only at the end, would still hold the old
  // state.
  if (isAnimPlaying_) return;
  if (isShowed_) {
    CloseTooltip(true, {});
  } else {
    OpenTooltip(true, {});
  }
}

void WelcomeChallengeGameUiView::OpenTooltip(bool userTriggered, std::function<void()> onCompleted) {
  PlayOpenAnimation(Reported(true, userTriggered, std::move(onCompleted)));
}

void WelcomeChallengeGameUiView::CloseTooltip(bool userTriggered, std::function<void()> onCompleted) {
  PlayCloseAnimation(Reported(false, userTriggered, std::move(onCompleted)));
}

// Wraps the caller's completion so that the state is settled in a fixed order at the animation's
// end: isShowed_ first, then the completion, then the controller. The completion therefore already
// sees the new state.
std::function<void()> WelcomeChallengeGameUiView::Reported(bool shown, bool userTriggered,
                                                           std::function<void()> onCompleted) {
  platform::ObjectRef<WelcomeChallengeGameUiView> self(this);
  return [self, shown, userTriggered, onCompleted = std::move(onCompleted)] {
    WelcomeChallengeGameUiView* view = self.Get();
    if (view == nullptr) return;
    view->isShowed_ = shown;
    if (onCompleted) onCompleted();
    if (view->welcomeEventController_ != nullptr)
      view->welcomeEventController_->OnUpdateTooltipStatus(userTriggered, shown);
  };
}

// The flag is cleared before the completion runs. The completion may start another animation,
// whose flag would be wiped if the order were reversed.
std::function<void()> WelcomeChallengeGameUiView::AnimationEnd(std::function<void()> onCompleted) {
  platform::ObjectRef<WelcomeChallengeGameUiView> self(this);
  return [self, onCompleted = std::move(onCompleted)] {
    WelcomeChallengeGameUiView* view = self.Get();
    if (view == nullptr) return;
    view->isAnimPlaying_ = false;
    if (onCompleted) onCompleted();
  };
}

// The tooltip moves to kTooltipDrop below its rest while it is scaled to full size, then bounces:
// up to 1.1 in height from 0.25 to 0.35 s and back by 0.45 s. That last tween carries the
// completion, so the opening counts as done at 0.45 s. With no tooltip it is done at once.
void WelcomeChallengeGameUiView::PlayOpenAnimation(std::function<void()> onCompleted) {
  isAnimPlaying_ = true;
  auto finished = AnimationEnd(std::move(onCompleted));
  if (platform::Transform* tooltip = weChallengeTooltipTransform_) {
    Tweens::LocalMove(*tooltip, Axis::Y, weChallengeTooltipYPos_ - kTooltipDrop, kSlideSeconds)
        ->SetEase(Ease::Flash);
    // Also undoes the half size that a win leaves behind.
    Tweens::Scale(*tooltip, Vector3{1.0f, 1.0f, 1.0f}, kSlideSeconds);
    Tweens::Scale(*tooltip, Vector3{1.0f, 1.1f, 1.0f}, 0.1)->SetDelay(0.25);
    Tweens::Scale(*tooltip, Vector3{1.0f, 1.0f, 1.0f}, 0.1)->SetDelay(0.35).OnComplete(std::move(finished));
  } else {
    finished();
  }
  if (weChallengeTooltipCanvasGroup_ != nullptr)
    views::FadeGroupTo(*weChallengeTooltipCanvasGroup_, 1.0f, kSlideSeconds);
  ShakeButtonArea({});
  TurnOn(weChallengeMainTwirlParticle);
}

// The end hangs on the button's shake, not on the slide: the shake's 0.25 s decide when taps are
// taken again. ShakeButtonArea runs the completion even without a button, so isAnimPlaying_ is
// cleared in that case too.
void WelcomeChallengeGameUiView::PlayCloseAnimation(std::function<void()> onCompleted) {
  isAnimPlaying_ = true;
  auto finished = AnimationEnd(std::move(onCompleted));
  if (weChallengeTooltipTransform_ != nullptr) {
    Tweens::LocalMove(*weChallengeTooltipTransform_, Axis::Y, weChallengeTooltipYPos_, kSlideSeconds)
        ->SetEase(Ease::Flash);
  }
  if (weChallengeTooltipCanvasGroup_ != nullptr)
    views::FadeGroupTo(*weChallengeTooltipCanvasGroup_, 0.0f, kSlideSeconds);
  ShakeButtonArea(std::move(finished));
  TurnOn(weChallengeMainTwirlParticle);
}

void WelcomeChallengeGameUiView::ShakeButtonArea(std::function<void()> onCompleted) {
  if (weChallengeMainTransform_ == nullptr) {
    if (onCompleted) onCompleted();
    return;
  }
  auto shake = effects::ShakeScale(weChallengeMainTransform_, kButtonShake);
  if (onCompleted) shake->OnComplete(std::move(onCompleted));
}

// ---- Widget: the win ----

void WelcomeChallengeGameUiView::PlayWinAnimation(game::tables::IPlayerUiView* playerUiView,
                                                  std::function<void()> onCompleted,
                                                  std::function<void()> onStepCompleted) {
  core::Log<WelcomeChallengeGameUiView>::Debug("[WelcomeChallengeGameUiView]::PlayWinAnimation");
  platform::Transform* target = playerUiView != nullptr ? playerUiView->GetProfileHolderTransform() : nullptr;
  if (isShowed_) {
    PlayWinSequence(target, std::move(onCompleted), std::move(onStepCompleted));
    return;
  }
  // A closed tooltip is opened first, by PlayOpenAnimation directly and not by OpenTooltip, so
  // isShowed_ stays false and the controller gets no tooltip report. A null seat is passed on and
  // handled in PlayChipFlight.
  platform::ObjectRef<WelcomeChallengeGameUiView> self(this);
  PlayOpenAnimation([self, target, onCompleted = std::move(onCompleted),
                     onStepCompleted = std::move(onStepCompleted)]() mutable {
    if (WelcomeChallengeGameUiView* view = self.Get())
      view->PlayWinSequence(target, std::move(onCompleted), std::move(onStepCompleted));
  });
}

// Times from the start: at 0.4 s the tooltip stretches and its group fades; at 0.5 s the stretch
// ends and sends the chips, while the tooltip starts to slide to its rest and shrink to half size
// and the win particles come on; at 0.55 s the fade ends and the main button is hidden. The
// caller's callbacks go with the chips, not with the tooltip.
void WelcomeChallengeGameUiView::PlayWinSequence(platform::Transform* target,
                                                 std::function<void()> onCompleted,
                                                 std::function<void()> onStepCompleted) {
  if (imgProgressBar != nullptr) FillTo(*imgProgressBar, 1.0f, kSlideSeconds);
  TurnOn(weChallengeTooltipAreaParticle);
  platform::ObjectRef<WelcomeChallengeGameUiView> self(this);
  platform::Transform* tooltip = weChallengeTooltipTransform_;
  if (tooltip == nullptr) {
    PlayChipFlight(target, std::move(onCompleted), std::move(onStepCompleted));
    return;
  }
  Tweens::LocalMove(*tooltip, Axis::Y, weChallengeTooltipYPos_, kSlideSeconds)
      ->SetEase(Ease::Flash)
      .SetDelay(0.5)
      .OnStart([self] {
        if (WelcomeChallengeGameUiView* view = self.Get()) view->TurnOn(view->winParticles);
      });
  Tweens::Scale(*tooltip, Vector3{1.0f, 1.1f, 1.0f}, 0.1)
      ->SetDelay(0.4)
      .OnComplete([self, target, onCompleted = std::move(onCompleted),
                   onStepCompleted = std::move(onStepCompleted)]() mutable {
        if (WelcomeChallengeGameUiView* view = self.Get())
          view->PlayChipFlight(target, std::move(onCompleted), std::move(onStepCompleted));
      });
  Tweens::Scale(*tooltip, 0.5f, kSlideSeconds)->SetDelay(0.5);
  if (weChallengeTooltipCanvasGroup_ != nullptr) {
    views::FadeGroupTo(*weChallengeTooltipCanvasGroup_, 0.0f, 0.15)->SetDelay(0.4).OnComplete([self] {
      WelcomeChallengeGameUiView* view = self.Get();
      if (view != nullptr && view->weChallengeMain != nullptr)
        view->weChallengeMain->GetSceneObject().SetActive(false);
    });
  }
  effects::ShakeScale(tooltip, kButtonShake, 0.5);
}

// Each chip fades in and moves to its spread point during spread, then flies to the seat during
// flight. Chip i sets off i times chipDurationTargetDelay later, so the last one, with the longest
// wait, carries onCompleted.
void WelcomeChallengeGameUiView::PlayChipFlight(platform::Transform* target,
                                                std::function<void()> onCompleted,
                                                std::function<void()> onStepCompleted) {
  // No seat to fly to or no chips to fly: the win is shown, the table goes on.
  if (target == nullptr || animationItems.empty()) {
    if (onStepCompleted) onStepCompleted();
    if (onCompleted) onCompleted();
    return;
  }
  const double spread = chipDurationSpread;
  const double flight = chipDurationTarget;
  const ShakeSettings seatShake{chipTargetShakeDuration, chipTargetShakeStrength, chipTargetShakeVibrato,
                                chipTargetShakeRandomness};
  // spread + flight is when the first chip lands, as its stagger is 0; the start of the seat's
  // shake then reports the step.
  auto shake = effects::ShakeScale(target, seatShake, spread + flight);
  if (onStepCompleted) shake->OnStart(std::move(onStepCompleted));
  const Vector3 to = target->Position();
  std::vector<platform::SceneObject*> trails;
  for (const AnimationItem& item : animationItems) trails.push_back(item.goChipItemTrail);
  for (std::size_t i = 0; i < animationItems.size(); ++i) {
    const AnimationItem& item = animationItems[i];
    const double stagger = chipDurationTargetDelay * static_cast<double>(i);
    const bool last = i + 1 == animationItems.size();
    if (item.imgChipItem != nullptr) views::FadeTo(*item.imgChipItem, 1.0f, spread);
    // The end of this tween on the seat is the cue for the trails. Each pass of the loop starts
    // one, and each switches on the whole list, so the repeats change nothing.
    Tweens::Scale(*target, 1.0f, trailDelay)->OnComplete([trails] {
      for (platform::SceneObject* trail : trails) {
        if (trail != nullptr && !trail->IsDestroyed()) trail->SetActive(true);
      }
    });
    // A chip without a transform has no landing tween; if it is the last, the completion must run
    // here or be lost.
    if (item.tfChipItem == nullptr) {
      if (last && onCompleted) onCompleted();
      continue;
    }
    platform::Transform& chip = *item.tfChipItem;
    if (item.tfCircularPosition != nullptr) {
      const Vector3 spreadTo = item.tfCircularPosition->Position();
      Tweens::Move(chip, Axis::X, spreadTo.x, spread)->SetEase(Ease::Flash);
      Tweens::Move(chip, Axis::Y, spreadTo.y, spread)->SetEase(Ease::Flash);
    }
    // Delay and length add up to stagger + spread + flight, the moment the chip lands, so it
    // reaches 0.35 on the seat.
    auto shrink = Tweens::Scale(chip, 0.35f, spread + flight);
    shrink->SetDelay(stagger);
    if (chipEaseScale) shrink->SetEase(chipEaseScale);
    Tweens::Move(chip, Axis::X, to.x, flight)->SetEase(Ease::InBack).SetDelay(spread + stagger);
    auto fall = Tweens::Move(chip, Axis::Y, to.y, flight);
    fall->SetEase(Ease::InBack).SetDelay(spread + stagger);
    // Both axes end together, so hanging the completion on one of them is enough; on both it would
    // run twice.
    if (last && onCompleted) fall->OnComplete(std::exchange(onCompleted, nullptr));
  }
}

}  // namespace kavrik::meta
