/*
 * Animates the frame, neon, buttons and info bar round the local hand and keeps the decision
 * panels in place. Initialize must come first: it stores the scene's colours and positions, which
 * the later animations and resets work from, and then hides the parts. Frame and neon requests go
 * through PlayAnimation, which checks the state, builds a sequence and lets its completion move
 * the state on. The buttons and the info bar have no such state; their fades start whenever they
 * are called. Screen callbacks supply the size and ratio that GetScreenPosition needs, until Clear
 * or OnDestroy ends the listening.
 */
#include "views/seats/player_deck_skin_view.h"

#include <string>
#include <utility>

#include "app/reporting/logger.h"
#include "app/screens/camera_controller.h"
#include "app/screens/screen_handler.h"
#include "game/tables/decision_ui_view.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/camera.h"
#include "views/view_tweens.h"

namespace kavrik::views {

using app::reporting::Logger;
using platform::Axis;
using platform::Color;
using platform::Ease;
using platform::Tweens;
using platform::Vector3;

namespace {

constexpr float kButtonsJumpPower = 0.4F;
constexpr float kInfoBarJumpPower = 0.1F;

Color Transparent(Color color) {
  color.a = 0.0F;
  return color;
}

// White is a placeholder for a missing renderer and is never drawn, since SetColor and InsertColor
// skip null.
Color ColorOf(const platform::SpriteRenderer* renderer) {
  return renderer != nullptr ? renderer->GetColor() : Color::White();
}

void SetColor(platform::SpriteRenderer* renderer, Color color) {
  if (renderer != nullptr) renderer->SetColor(color);
}

// A colour tween of a renderer, put on `sequence` at `time`.
void InsertColor(platform::Sequence& sequence, double time, platform::SpriteRenderer* renderer, Color to,
                 double duration) {
  if (renderer == nullptr) return;
  platform::SpriteRenderer* target = renderer;
  // The getter reads the renderer's own colour, so a fade sets out from the colour it has rather
  // than from a fixed one.
  auto tween = Tweens::To<Color>([target] { return target->GetColor(); },
                                 [target](Color color) { target->SetColor(color); }, to, duration);
  tween->SetTarget(platform::TweenTarget(*renderer));
  tween->SetEase(Ease::InOutSine);
  sequence.Insert(time, tween);
}

// One axis per tween lets the bar's x growth overlap its y bounce without either overwriting the
// other.
void InsertScale(platform::Sequence& sequence, double time, platform::Transform* transform, Axis axis,
                 float to, double duration) {
  if (transform == nullptr) return;
  sequence.Insert(time, Tweens::Scale(*transform, axis, to, duration)->SetEase(Ease::InOutSine));
}

template <typename Part>
void FadePart(Part* part, float alpha, bool withEase) {
  if (part == nullptr) return;
  auto tween = FadeTo(*part, alpha, PlayerDeckSkinView::InfoBarCommonAnimDuration);
  if (withEase) tween->SetEase(PlayerDeckSkinView::InfoBarCommonAnimEase);
}

}  // namespace

const char* ViewStateName(ViewState state) {
  switch (state) {
    case ViewState::Closed: return "Closed";
    case ViewState::Closing: return "Closing";
    case ViewState::Opening: return "Opening";
    case ViewState::Opened: return "Opened";
  }
  return "Unknown";
}

// --- Set-up ------------------------------------------------------------------------------------

void PlayerDeckSkinView::Initialize() {
  MonoView::Initialize();
  if (app::screens::ScreenHandler* screen = app::screens::ScreenHandler::Instance()) {
    screen->RegisterForResolution(this);
    screen->RegisterForPtoU(this);
    registered_ = true;
  }
  // Read before anything is hidden: taken after the SetColor calls below, the stored colours would
  // be transparent and opening would show nothing. The values must follow the member order of
  // Colors, where holderFg takes the left foreground piece and holderFgBubble the right one.
  initColors_ = {ColorOf(srHolderBg),     ColorOf(srHolderBgNeonOutliner), ColorOf(srHolderBgBubble),
                 ColorOf(srHolderFgLeft), ColorOf(srHolderFgRight),        ColorOf(srBarSlideBg)};
  resetColors_ = {Transparent(initColors_.holderBg),       Transparent(initColors_.holderBgNeonOutliner),
                  Transparent(initColors_.holderBgBubble), Transparent(initColors_.holderFg),
                  Transparent(initColors_.holderFgBubble), Transparent(initColors_.barSlideBg)};
  // ResetInteractiveGroup below writes these back, so they must be stored before it runs.
  if (tfButtons != nullptr) buttonsInitPosition_ = tfButtons->LocalPosition();
  if (tfInFoBar != nullptr) infoBarInitPosition_ = tfInFoBar->LocalPosition();
  SetColor(srHolderBg, resetColors_.holderBg);
  SetColor(srHolderBgNeonOutliner, resetColors_.holderBgNeonOutliner);
  SetColor(srHolderBgBubble, resetColors_.holderBgBubble);
  SetColor(srHolderFgLeft, resetColors_.holderFg);
  SetColor(srHolderFgRight, resetColors_.holderFgBubble);
  SetColor(srBarSlideBg, resetColors_.barSlideBg);
  // A used bar stays active at zero width, ready for the open sequence to widen it; an unused one
  // is switched off, and GetSkinSequence leaves it out.
  if (tfBar != nullptr) {
    if (isBarOn) {
      tfBar->SetLocalScale({0.0F, 1.0F, 1.0F});
    } else {
      tfBar->GetSceneObject().SetActive(false);
    }
  }
  ResetInteractiveGroup();
  PlayCloseAnimation();
}

// --- Frame and neon ----------------------------------------------------------------------------

void PlayerDeckSkinView::PlayOpenAnimation() { PlayAnimation(Part::Skin, true, "PlayOpenAnimation"); }

// Each request is checked against its own state, so a frame that cannot close does not keep the
// neon from closing.
void PlayerDeckSkinView::PlayCloseAnimation() {
  PlayAnimation(Part::Skin, false, "PlayCloseAnimation");
  PlayNeonCloseAnimation();
}

void PlayerDeckSkinView::PlayNeonOpenAnimation() {
  // PlayAnimation checks only the neon's own state, so the frame's is checked here.
  if (skinViewState_ != ViewState::Opening && skinViewState_ != ViewState::Opened) return;
  PlayAnimation(Part::Neon, true, "PlayNeonOpenAnimation");
}

// Has no test of the frame: PlayCloseAnimation calls it when the frame has already turned Closing,
// and such a test would drop the request.
void PlayerDeckSkinView::PlayNeonCloseAnimation() {
  PlayAnimation(Part::Neon, false, "PlayNeonCloseAnimation");
}

// The single gate for the four animations. Opening needs Closed and closing needs Opened, so a
// close asked for 0.1 s into an opening returns here without effect and the caller has to ask
// again later.
void PlayerDeckSkinView::PlayAnimation(Part part, bool open, const char* name) {
  const ViewState state = part == Part::Skin ? skinViewState_ : neonViewState_;
  if (state != (open ? ViewState::Closed : ViewState::Opened)) return;
  std::shared_ptr<platform::Sequence> sequence =
      part == Part::Skin ? GetSkinSequence(open) : GetNeonSequence(open);
  std::shared_ptr<platform::Sequence>& kept =
      part == Part::Skin ? (open ? seqSkinOpen_ : seqSkinClose_) : (open ? seqNeonOpen_ : seqNeonClose_);
  // Held in its member while it runs, so that KillAnimations can find it; the completion empties
  // the member again.
  kept = sequence;
  const platform::ObjectRef<PlayerDeckSkinView> self(this);
  sequence->OnComplete([self, part, open] {
    PlayerDeckSkinView* view = self.Get();
    if (view == nullptr) return;
    if (part == Part::Skin) {
      (open ? view->seqSkinOpen_ : view->seqSkinClose_) = nullptr;
    } else {
      (open ? view->seqNeonOpen_ : view->seqNeonClose_) = nullptr;
    }
    view->UpdateViewState(part, open ? ViewState::Opened : ViewState::Closed);
  });
  // Played now: the state moves on at once, so a request later in this frame is already dropped.
  UpdateViewState(part, open ? ViewState::Opening : ViewState::Closing);
  Logger::Debug(std::string("[PlayerDeckSkinView]::") + name);
}

// Opening and closing share the timing and the bounce; just the target colours and the bar's width
// differ. With the bar on, its y scale rises from 0.0833 to 0.2493 s and returns to 1 by 0.4153 s,
// which makes it the last part to finish; its fade and x scale end at 0.3333 s.
std::shared_ptr<platform::Sequence> PlayerDeckSkinView::GetSkinSequence(bool open) {
  const Colors& to = open ? initColors_ : resetColors_;
  auto sequence = Tweens::NewSequence();
  InsertColor(*sequence, 0.0, srHolderBg, to.holderBg, HolderFadeDuration);
  InsertColor(*sequence, 0.0, srHolderBgBubble, to.holderBgBubble, HolderFadeDuration);
  InsertColor(*sequence, 0.0, srHolderFgLeft, to.holderFg, HolderFadeDuration);
  InsertColor(*sequence, 0.0, srHolderFgRight, to.holderFgBubble, HolderFadeDuration);
  InsertScale(*sequence, 0.0, tfHolder, Axis::Y, HolderScaleYTarget, HolderScaleUpDuration);
  // Inserted where the rise ends, so the two tweens do not drive the holder's y scale at once.
  InsertScale(*sequence, HolderScaleUpDuration, tfHolder, Axis::Y, 1.0F, HolderScaleDownDuration);
  if (isBarOn) {
    InsertColor(*sequence, BarFadeDelay, srBarSlideBg, to.barSlideBg, BarFadeDuration);
    InsertScale(*sequence, BarScaleYDelay, tfBar, Axis::Y, BarScaleYTarget, BarScaleYDuration);
    InsertScale(*sequence, BarScaleYDelay + BarScaleYDuration, tfBar, Axis::Y, 1.0F, BarScaleYDuration);
    // Closing brings the width back to 0, the value Initialize set, so the next opening grows from
    // nothing again.
    InsertScale(*sequence, BarScaleXDelay, tfBar, Axis::X, open ? BarScaleXTarget : 0.0F, BarScaleXDuration);
  }
  Logger::Debug(open ? "[PlayerDeckSkinView]::GetSkinOpenSequence"
                     : "[PlayerDeckSkinView]::GetSkinCloseSequence");
  return sequence;
}

std::shared_ptr<platform::Sequence> PlayerDeckSkinView::GetNeonSequence(bool open) {
  auto sequence = Tweens::NewSequence();
  InsertColor(*sequence, 0.0, srHolderBgNeonOutliner,
              open ? initColors_.holderBgNeonOutliner : resetColors_.holderBgNeonOutliner, NeonFadeDuration);
  Logger::Debug(open ? "[PlayerDeckSkinView]::GetNeonOpenSequence"
                     : "[PlayerDeckSkinView]::GetNeonCloseSequence");
  return sequence;
}

void PlayerDeckSkinView::UpdateViewState(Part part, ViewState state) {
  if (part == Part::Skin) {
    skinViewState_ = state;
    Logger::Debug(std::string("[PlayerDeckSkinView]::UpdateSkinViewState: ") + ViewStateName(state));
  } else {
    neonViewState_ = state;
    Logger::Debug(std::string("[PlayerDeckSkinView]::UpdateNeonViewState: ") + ViewStateName(state));
  }
}

// Chooses the running sequence by state: at Opening the open one, at Closing the close one, at
// rest none. Both members are emptied before the kill. Kill(false) ends it without its completion,
// so the state does not move on.
void PlayerDeckSkinView::KillRunning(ViewState state, std::shared_ptr<platform::Sequence>& open,
                                     std::shared_ptr<platform::Sequence>& close) {
  std::shared_ptr<platform::Sequence> running;
  if (state == ViewState::Opening) running = std::move(open);
  if (state == ViewState::Closing) running = std::move(close);
  open = nullptr;
  close = nullptr;
  if (running == nullptr) return;
  running->Pause();
  running->Kill(false);
}

void PlayerDeckSkinView::KillAnimations() {
  KillRunning(skinViewState_, seqSkinOpen_, seqSkinClose_);
  KillRunning(neonViewState_, seqNeonOpen_, seqNeonClose_);
}

// --- Panels and positions ----------------------------------------------------------------------

void PlayerDeckSkinView::SetCheckOrFoldUiView(
    std::shared_ptr<game::tables::IDecisionUiView> checkOrFoldUiView) {
  checkOrFoldUiView_ = std::move(checkOrFoldUiView);
}

void PlayerDeckSkinView::SetStandOrDiscardUiView(
    std::shared_ptr<game::tables::IDecisionUiView> discardCardUiView) {
  discardCardUiView_ = std::move(discardCardUiView);
}

Vector3 PlayerDeckSkinView::GetInfoBarWorldPosition() const {
  return tfInFoBar != nullptr ? tfInFoBar->Position() : Position();
}

Vector3 PlayerDeckSkinView::GetInfoBarScreenPosition() const {
  return GetScreenPosition(GetInfoBarWorldPosition());
}

// Shifts the pixel so that the screen centre is zero, then scales it. At 1920 x 1080 with a ratio
// of 0.01, pixel (1440, 270) becomes ((1440 - 960) x 0.01, (270 - 540) x 0.01) = (4.8, -2.7).
// Until a ratio has arrived it is 0, and each point gives the centre. Without a camera the result
// is zero too, told apart only by the log.
Vector3 PlayerDeckSkinView::GetScreenPosition(Vector3 worldPoint) const {
  app::screens::CameraController* controller = app::screens::CameraController::Instance();
  platform::Camera* camera = controller != nullptr ? controller->Camera() : nullptr;
  if (camera == nullptr) {
    Logger::Error("[PlayerDeckSkinView]::GetScreenPosition: there is no main camera.");
    return Vector3::Zero();
  }
  const Vector3 pixel = camera->WorldToScreenPoint(worldPoint);
  return {(pixel.x - screenResolution_.x * 0.5F) * pixelToUnitRatio_,
          (pixel.y - screenResolution_.y * 0.5F) * pixelToUnitRatio_, 0.0F};
}

void PlayerDeckSkinView::OnScreenResolutionChanged(int screenWidth, int screenHeight) {
  screenResolution_ = {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  RepositionPanels();
}

void PlayerDeckSkinView::OnScreenPixelToUnitRatioChanged(float pixelToUnitRatio) {
  const bool changed = pixelToUnitRatio != pixelToUnitRatio_;
  pixelToUnitRatio_ = pixelToUnitRatio;
  // An unchanged ratio needs no move, since the resolution callback has already placed the panels
  // with it.
  if (changed) RepositionPanels();
}

void PlayerDeckSkinView::RepositionPanels() {
  // Leaves before the conversion, so a view without panels does not log a missing camera at each
  // screen change.
  if (!checkOrFoldUiView_ && !discardCardUiView_) return;
  const Vector3 position = GetScreenPosition(infoBarInitPosition_);
  if (checkOrFoldUiView_) checkOrFoldUiView_->SetPosition(position);
  if (discardCardUiView_) discardCardUiView_->SetPosition(position);
}

void PlayerDeckSkinView::SetSortingLayer(platform::SpriteRenderer* renderer, const std::string& layerName) {
  if (renderer != nullptr) renderer->SetSortingLayerName(layerName);
}

void PlayerDeckSkinView::ChangeFgViewLayer(const std::string& layerName) {
  SetSortingLayer(srHolderFgLeft, layerName);
  SetSortingLayer(srHolderFgRight, layerName);
}

// --- Buttons and info bar ----------------------------------------------------------------------

void PlayerDeckSkinView::SetInteractiveGroupView(const InteractiveGroup& group) {
  const auto apply = [](app::SpriteButtonWithExtras* button, const std::string& text, Color glow,
                        const std::shared_ptr<const platform::Sprite>& disabled) {
    if (button == nullptr) return;
    button->SetText(text);
    button->SetGlowColor(glow);
    if (button->srGlow != nullptr) button->srGlow->SetColor(glow);
    button->SetDisabledSprite(disabled);
  };
  apply(btnLeft, group.txtBtnLeft, group.colorBtnLeftGlow, group.imgLeftButtonInteractable);
  apply(btnRight, group.txtBtnRight, group.colorBtnRightGlow, group.imgRightButtonInteractable);
}

// Hides the button but makes it interactable again, so that the right button switched off for a
// stand-or-discard decision does not stay off for the next one.
void PlayerDeckSkinView::ResetButton(app::SpriteButtonWithExtras* button) {
  if (button == nullptr) return;
  SetAlpha(button->SpriteRenderer(), 0.0F);
  SetAlpha(button->BtnText(), 0.0F);
  button->SetInteractable(true);
}

void PlayerDeckSkinView::ResetInfoBar() {
  if (tfInFoBar != nullptr) tfInFoBar->SetLocalPosition(infoBarInitPosition_);
  SetAlpha(srInfoBar, 0.0F);
  SetAlpha(txtInfoBar, 0.0F);
}

// Has to precede an opening: the hops return to the position they start from, so starting from the
// stored place keeps the parts from drifting, and the fades to 1 need alpha 0 to be seen.
void PlayerDeckSkinView::ResetInteractiveGroup() {
  if (tfButtons != nullptr) tfButtons->SetLocalPosition(buttonsInitPosition_);
  ResetButton(btnLeft);
  ResetButton(btnRight);
  ResetInfoBar();
}

void PlayerDeckSkinView::FadeButtons(float alpha, bool withEase) {
  for (app::SpriteButtonWithExtras* button : {btnLeft, btnRight}) {
    if (button == nullptr) continue;
    FadePart(button->SpriteRenderer(), alpha, withEase);
    FadePart(button->BtnText(), alpha, withEase);
  }
}

void PlayerDeckSkinView::PlayButtonsOpenAnimation() {
  if (tfButtons != nullptr) {
    Tweens::LocalJump(*tfButtons, tfButtons->LocalPosition(), kButtonsJumpPower, 1, InfoBarCommonAnimDuration)
        ->SetEase(InfoBarCommonAnimEase);
  }
  FadeButtons(1.0F, true);
}

void PlayerDeckSkinView::PlayButtonCloseAnimation() { FadeButtons(0.0F, false); }

void PlayerDeckSkinView::PlayInfoBarOpenAnimation() {
  if (tfInFoBar != nullptr) {
    Tweens::LocalJump(*tfInFoBar, tfInFoBar->LocalPosition(), kInfoBarJumpPower, 1, InfoBarCommonAnimDuration)
        ->SetEase(InfoBarCommonAnimEase);
  }
  FadePart(srInfoBar, 1.0F, true);
  FadePart(txtInfoBar, 1.0F, true);
}

void PlayerDeckSkinView::PlayInfoBarCloseAnimation() {
  FadePart(srInfoBar, 0.0F, false);
  FadePart(txtInfoBar, 0.0F, false);
}

// The reset also hides the info bar, which this decision does not use.
void PlayerDeckSkinView::PlayCheckOrFoldOpenAnimation() {
  ResetInteractiveGroup();
  SetInteractiveGroupView(igCheckOrFold);
  PlayButtonsOpenAnimation();
}

void PlayerDeckSkinView::PlayStandOrDiscardOpenAnimation() {
  ResetInteractiveGroup();
  SetInteractiveGroupView(igStandOrDiscard);
  // Comes after the reset, which would turn the button on again. It stays off until something
  // enables it, such as the next ResetInteractiveGroup.
  if (btnRight != nullptr) btnRight->SetInteractable(false);
  PlayInfoBarOpenAnimation();
  PlayButtonsOpenAnimation();
}

void PlayerDeckSkinView::PlayStandOrDiscardCloseAnimation() {
  PlayInfoBarCloseAnimation();
  PlayButtonCloseAnimation();
}

// --- Teardown ----------------------------------------------------------------------------------

void PlayerDeckSkinView::StopListeningToTheScreen() {
  // The handler may have dropped this listener already, as it does when it goes away.
  if (registered_ && !unsubscribed_) {
    if (app::screens::ScreenHandler* screen = app::screens::ScreenHandler::Instance()) {
      screen->UnregisterForResolution(this);
      screen->UnregisterForPtoU(this);
    }
  }
  // A second call then does nothing, as when OnDestroy follows Clear.
  registered_ = false;
}

// The screen callbacks stop first, so none can reach a view being taken apart, and the sequences
// are killed while the members that hold them still exist.
void PlayerDeckSkinView::Clear() {
  StopListeningToTheScreen();
  checkOrFoldUiView_.reset();
  discardCardUiView_.reset();
  KillAnimations();
  // Destroys this view: nothing may follow.
  platform::AssetLoader::Instance().ReleaseInstance(GetSceneObject());
}

}  // namespace kavrik::views
