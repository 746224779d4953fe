/*
 * Drives the decision panels: their tweens, their button states and the path from a button press
 * to the controller. Show and Hide start an animation whose end calls a virtual hook; the base
 * hooks report to the controller, and CheckOrFoldUiView overrides them to fit its glow in between.
 * The glow is one sequence kept in sequenceGlowAnim_, which also serves as the "glowing" flag, and
 * its two halves are virtual so that variants can pulse one button. Initialize must run first,
 * because it records the colours and the bar position that later steps return to.
 */
#include "views/decisions/decision_ui_views.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "app/controllers/i_controller.h"
#include "app/reporting/logger.h"
#include "game/model/rule_checkers.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "views/view_tweens.h"

namespace kavrik::views {

using app::reporting::Logger;
using platform::Tweens;

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

template <typename Interface>
std::shared_ptr<Interface> ControllerAs(const std::shared_ptr<app::controllers::IController>& controller) {
  // Gives null both for a missing controller and for one of another kind, so callers need a single
  // check.
  return std::dynamic_pointer_cast<Interface>(controller);
}

}  // namespace

// --- The common panel --------------------------------------------------------------------------

void DecisionUiView::Initialize() {
  MonoUiView::Initialize();
  // Starts transparent, so the opening fade has something to fade from.
  if (canvasGroup != nullptr) canvasGroup->SetAlpha(0.0F);
  // The exception goes no further than this method: a missing image is logged and the panel still
  // opens, without its glow.
  try {
    if (imgGlowRightBtn == nullptr || imgGlowLeftBtn == nullptr)
      throw std::runtime_error("a glow image is missing");
    initColorImgGlowRightBtn_ = imgGlowRightBtn->GetColor();
    initColorImgGlowLeftBtn_ = imgGlowLeftBtn->GetColor();
  } catch (const std::exception& error) {
    Logger::Error(std::string("[DecisionUiView]::InitGlowEffectsColors: ") + error.what());
  }
}

void DecisionUiView::Show() {
  // Made visible before the animation starts; Hide does the reverse and leaves the panel visible
  // until its fade has ended.
  SetVisible(true);
  PlayOpenAnimation([this] { OnOpenAnimationEnded(); });
}

void DecisionUiView::Hide() {
  PlayCloseAnimation([this] { OnCloseAnimationEnded(); });
}

void DecisionUiView::SetPosition(platform::Vector3 position) {
  if (RectTm() != nullptr) RectTm()->SetAnchoredPosition({position.x, position.y});
}

void DecisionUiView::PlayOpenAnimation(std::function<void()> onCompleted) {
  // The jump's target is the buttons' present position, so they hop once and land where they were.
  // Nothing waits for the hop: completion hangs on the fade below.
  if (tfButtons != nullptr) {
    Tweens::LocalJump(*tfButtons, tfButtons->LocalPosition(), AnimJumpPower, 1, AnimDuration)
        ->SetEase(AnimEase);
  }
  // Without a group there is nothing to fade, so completion is reported at once, from inside the
  // call.
  if (canvasGroup == nullptr) {
    if (onCompleted) onCompleted();
    return;
  }
  openFade_ = FadeGroupTo(*canvasGroup, 1.0F, AnimDuration);
  openFade_->SetEase(AnimFadeEase).OnComplete([onCompleted = std::move(onCompleted)] {
    if (onCompleted) onCompleted();
  });
}

void DecisionUiView::PlayCloseAnimation(std::function<void()> onCompleted) {
  if (canvasGroup == nullptr) {
    if (onCompleted) onCompleted();
    return;
  }
  closeFade_ = FadeGroupTo(*canvasGroup, 0.0F, AnimDuration);
  closeFade_->OnComplete([onCompleted = std::move(onCompleted)] {
    if (onCompleted) onCompleted();
  });
}

void DecisionUiView::OnOpenAnimationEnded() {
  if (auto controller = ViewController()) controller->OnOpenAnimationEnded();
}

void DecisionUiView::OnCloseAnimationEnded() {
  // Hidden before the controller hears of it, so the controller's reaction finds the panel already
  // invisible.
  SetVisible(false);
  if (auto controller = ViewController()) controller->OnCloseAnimationEnded();
}

// Both images must exist here; PlayGlowEffects checks them before it asks for either half.
std::shared_ptr<platform::Sequence> DecisionUiView::GlowEffectsFadeIn() const {
  const double duration = AnimDuration * AnimGlowDurationFactor;
  auto sequence = Tweens::NewSequence();
  sequence->Append(FadeTo(*imgGlowRightBtn, 1.0F, duration)->SetEase(platform::Ease::InQuad));
  // Joined to the tween just appended, so both glows brighten together and the half lasts 0.66 s
  // rather than 1.32 s.
  sequence->Join(FadeTo(*imgGlowLeftBtn, 1.0F, duration)->SetEase(platform::Ease::InQuad));
  return sequence;
}

std::shared_ptr<platform::Sequence> DecisionUiView::GlowEffectsFadeOut() const {
  const double duration = AnimDuration * AnimGlowDurationFactor;
  auto sequence = Tweens::NewSequence();
  sequence->Append(FadeTo(*imgGlowRightBtn, 0.0F, duration)->SetEase(platform::Ease::InQuad));
  sequence->Join(FadeTo(*imgGlowLeftBtn, 0.0F, duration)->SetEase(platform::Ease::InQuad));
  return sequence;
}

std::shared_ptr<platform::Sequence> DecisionUiView::RightGlowFade(float alpha) const {
  auto sequence = Tweens::NewSequence();
  sequence->Append(FadeTo(*imgGlowRightBtn, alpha, AnimDuration * AnimGlowDurationFactor)
                       ->SetEase(platform::Ease::InQuad));
  return sequence;
}

void DecisionUiView::PlayGlowEffects(bool infinityLoop, std::function<void()> onCompleted) {
  // A glow that is already running is left alone, and the new callback is then dropped without
  // being called.
  if (imgGlowRightBtn == nullptr || imgGlowLeftBtn == nullptr || sequenceGlowAnim_ != nullptr) return;
  auto sequence = Tweens::NewSequence();
  sequence->Append(GlowEffectsFadeIn());
  sequence->Append(GlowEffectsFadeOut());
  // Shared because the lambda below is copied into the tween's callbacks; the copies must see the
  // same "already called" state.
  auto once = std::make_shared<std::function<void()>>(std::move(onCompleted));
  auto runOnce = [once] {
    // Emptied before the call, so a second cycle, or a callback that comes back here, finds
    // nothing to run.
    std::function<void()> callback = std::move(*once);
    *once = nullptr;
    if (callback) callback();
  };
  if (infinityLoop) {
    // An endless sequence has no end to report, so the callback hangs on the end of a cycle. The
    // first comes after 1.32 s (0.66 in, 0.66 out); runOnce ignores the later ones.
    sequence->SetLoops(-1).OnStepComplete(runOnce);
  } else {
    // A finished glow may be played again.
    const platform::ObjectRef<DecisionUiView> self(this);
    sequence->OnComplete([self, runOnce] {
      // Cleared before the callback, so the callback itself may start the next glow.
      if (DecisionUiView* view = self.Get()) view->sequenceGlowAnim_ = nullptr;
      runOnce();
    });
  }
  sequenceGlowAnim_ = sequence;
}

void DecisionUiView::StopGlowEffects() {
  if (sequenceGlowAnim_ != nullptr) {
    // The member is emptied before the kill, so IsGlowing is already false for anything the kill
    // sets off.
    std::shared_ptr<platform::Sequence> sequence = std::move(sequenceGlowAnim_);
    sequenceGlowAnim_ = nullptr;
    sequence->Kill(false);
  }
  try {
    if (imgGlowRightBtn == nullptr || imgGlowLeftBtn == nullptr)
      throw std::runtime_error("a glow image is missing");
    // The pulse may have stopped at any alpha, so the colours recorded by Initialize are put back.
    // This happens even when no glow was running.
    imgGlowRightBtn->SetColor(initColorImgGlowRightBtn_);
    imgGlowLeftBtn->SetColor(initColorImgGlowLeftBtn_);
  } catch (const std::exception& error) {
    Logger::Error(std::string("[DecisionUiView]::ResetGlowEffectsColors: ") + error.what());
  }
}

void DecisionUiView::LockOn(bool right) {
  // Both buttons stop taking presses before either changes its look, so one choice cannot be
  // followed by another.
  if (btnLeft != nullptr) btnLeft->DisableInteractable();
  if (btnRight != nullptr) btnRight->DisableInteractable();
  app::DecisionButton* chosen = right ? btnRight : btnLeft;
  app::DecisionButton* other = right ? btnLeft : btnRight;
  if (other != nullptr) other->SetButtonEnabled(false);
  if (chosen != nullptr) chosen->EnableDecisionButton();
}

// --- Check or fold -----------------------------------------------------------------------------

game::model::RuleStatus CheckOrFoldUiView::GetGlowEffectRuleStatus() {
  return game::model::CheckOrFoldGlowEffectRuleChecker().GetStatus();
}

void CheckOrFoldUiView::OnOpenAnimationEnded() {
  // The rule is asked at each opening, after the fade has ended.
  if (GetGlowEffectRuleStatus() == game::model::RuleStatus::NotAvailable) {
    DecisionUiView::OnOpenAnimationEnded();
    return;
  }
  const platform::ObjectRef<CheckOrFoldUiView> self(this);
  PlayGlowEffects(true, [self] {
    // The qualified call goes straight to the base report; a virtual call would land in this
    // override again. The reference covers a panel destroyed during the first cycle.
    if (CheckOrFoldUiView* view = self.Get()) view->DecisionUiView::OnOpenAnimationEnded();
  });
}

void CheckOrFoldUiView::OnCloseAnimationEnded() {
  // An endless glow does not stop by itself, so it is ended before the panel is hidden.
  StopGlowEffects();
  DecisionUiView::OnCloseAnimationEnded();
}

void CheckOrFoldUiView::SetLockAndDecisionStateOnButtons(bool check) {
  StopGlowEffects();
  // The right button is check and the left one fold, so the flag doubles as the side.
  LockOn(check);
  Logger::Debug(std::string("[CheckOrFoldUiView]::SetLockAndDecisionStateOnButtons: Check=") + Bool(check));
}

void CheckOrFoldUiView::HideButtons() {
  if (btnRight != nullptr) btnRight->HideButton();
  if (btnLeft != nullptr) btnLeft->HideButton();
}

platform::Vector3 CheckOrFoldUiView::GetCheckPosition() const {
  return checkButtonHandHolder != nullptr ? checkButtonHandHolder->Position() : platform::Vector3{};
}

void CheckOrFoldUiView::OnFoldButtonPressed() {
  // With no fitting controller the press does nothing but reach the log.
  if (auto controller = ControllerAs<game::controllers::ICheckOrFoldController>(ViewController()))
    controller->OnFoldRequested();
  Logger::Debug("[CheckOrFoldUiView]::OnFoldButtonPressed");
}

void CheckOrFoldUiView::OnCheckButtonPressed() {
  if (auto controller = ControllerAs<game::controllers::ICheckOrFoldController>(ViewController()))
    controller->OnCheckRequested();
  Logger::Debug("[CheckOrFoldUiView]::OnCheckButtonPressed");
}

// --- Stand or discard --------------------------------------------------------------------------

void StandOrDiscardUiView::Initialize() {
  DecisionUiView::Initialize();
  // A virtual step, which lets the variant leave discard switched on.
  InitRightButtonState();
  InitBar();
}

void StandOrDiscardUiView::InitRightButtonState() {
  if (btnRight == nullptr) return;
  btnRight->SetButtonEnabled(false);
  btnRight->SetInteractable(false);
}

void StandOrDiscardUiView::InitBar() {
  // Recorded before any animation moves the bar. Opening and closing both measure from this place,
  // so repeated use does not make the bar drift.
  if (rtInfoBar != nullptr) initInfoBarPosition_ = rtInfoBar->LocalPosition();
  if (cgInfoBar != nullptr) cgInfoBar->SetAlpha(0.0F);
}

void StandOrDiscardUiView::PlayOpenAnimation(std::function<void()> onCompleted) {
  // Dropped to its start before the base opening begins: a bar resting at y 40 waits at 25.
  if (rtInfoBar != nullptr) rtInfoBar->SetLocalPosition(initInfoBarPosition_ + kInfoBarMoveMargin);
  const platform::ObjectRef<StandOrDiscardUiView> self(this);
  DecisionUiView::PlayOpenAnimation([self, onCompleted = std::move(onCompleted)] {
    StandOrDiscardUiView* view = self.Get();
    // Without a bar, or with the panel gone, the opening counts as finished once the base part
    // ends.
    if (view == nullptr || view->rtInfoBar == nullptr) {
      if (onCompleted) onCompleted();
      return;
    }
    // The bar's fade runs beside its slide with the same length; completion is tied to the slide.
    if (view->cgInfoBar != nullptr) FadeGroupTo(*view->cgInfoBar, 1.0F, AnimDuration)->SetEase(AnimEase);
    view->barTween_ = Tweens::LocalMove(*view->rtInfoBar, view->initInfoBarPosition_, AnimDuration);
    view->barTween_->SetEase(AnimEase).OnComplete([onCompleted] {
      if (onCompleted) onCompleted();
    });
  });
}

void StandOrDiscardUiView::PlayCloseAnimation(std::function<void()> onCompleted) {
  // Slides down while the panel fades, both over 0.33 s. Completion follows the base fade alone.
  if (rtInfoBar != nullptr)
    Tweens::LocalMove(*rtInfoBar, initInfoBarPosition_ + kInfoBarMoveMargin, AnimDuration)->SetEase(AnimEase);
  DecisionUiView::PlayCloseAnimation(std::move(onCompleted));
}

void StandOrDiscardUiView::UpdateDiscardButton(bool pass) {
  if (btnRight == nullptr) return;
  // Here pass means that nothing is to be discarded, so it switches discard off. UpdateStandButton
  // reads the same flag the other way round: giving both the same value leaves one button on,
  // stand for true and discard for false.
  btnRight->SetButtonEnabled(!pass);
  btnRight->SetInteractable(!pass);
}

void StandOrDiscardUiView::UpdateStandButton(bool pass) {
  if (btnLeft == nullptr) return;
  btnLeft->SetButtonEnabled(pass);
  btnLeft->SetInteractable(pass);
}

void StandOrDiscardUiView::SetLockAndDecisionStateOnButtons(bool discard) {
  // On this panel the right button is discard and the left one stand.
  LockOn(discard);
  Logger::Debug(std::string("[DiscardCardsUiView]::SetLockAndDecisionStateOnButtons: Discard=") +
                Bool(discard));
}

void StandOrDiscardUiView::OnDiscardButtonPressed() {
  if (auto controller = ControllerAs<game::controllers::IStandOrDiscardController>(ViewController()))
    controller->OnDiscardRequested();
  Logger::Debug("[DiscardCardsUiView]::OnDiscardButtonPressed");
}

void StandOrDiscardUiView::OnStandButtonPressed() {
  if (auto controller = ControllerAs<game::controllers::IStandOrDiscardController>(ViewController()))
    controller->OnStandRequested();
  Logger::Debug("[DiscardCardsUiView]::OnStandButtonPressed");
}

platform::Vector3 VariantStandOrDiscardUiView::GetRightButtonPos() const {
  // Without the button the result is a default vector, which a caller cannot tell from a real
  // position.
  return btnRight != nullptr ? btnRight->GetTransform().Position() : platform::Vector3{};
}

platform::Vector3 VariantStandOrDiscardUiView::GetLeftButtonPos() const {
  return btnLeft != nullptr ? btnLeft->GetTransform().Position() : platform::Vector3{};
}

}  // namespace kavrik::views
