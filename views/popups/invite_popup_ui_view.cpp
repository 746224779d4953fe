/*
 * Plays the opening of the invite offer, fills its reward steps and builds the scene objects both
 * work on. Render drives it: ResetAnimation ends what an earlier render left running,
 * PlayOpenAnimation fades the backdrop, and PopIn follows when that fade completes. The step
 * texts, marks and slider are set at once, without waiting for the fade. BuildInvitePopup fills
 * the view's public pointers and lists, and the animation skips a part whose pointer is null.
 */
#include "views/popups/invite_popup_ui_view.h"

#include <string>

#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweener.h"
#include "platform/tween/tweens.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using app::controllers::IInvitePopupController;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// Gives an empty pointer when the view has no controller or one of another kind; the button
// handlers then only log the press.
std::shared_ptr<IInvitePopupController> InviteController(
    const std::shared_ptr<app::controllers::IController>& c) {
  return std::dynamic_pointer_cast<IInvitePopupController>(c);
}

// Reads the colour back first so that only the alpha changes and the image keeps its tint.
void SetAlpha(platform::Image* image, float alpha) {
  if (image == nullptr) return;
  Color color = image->GetColor();
  color.a = alpha;
  image->SetColor(color);
}

}  // namespace

// Does not compare ids: Render has already matched the config to this step.
void InviteItemView::SetInfo(const app::controllers::InviteConfig& config) const {
  if (txtReward != nullptr) txtReward->SetText(app::Util::ChipFormat(config.invitationReward, false, true));
  app::reporting::Logger::Debug("[InviteItemView]::SetInfo: {0}", config.ToString());
}

// Sets both marks on each call, so a later render with a lower count can turn a completed step
// back to open.
void InviteItemView::SetComplete(bool completed) const {
  popup_parts::ShowPart(goCompletedPoint, completed);
  popup_parts::ShowPart(goNotCompletedPoint, !completed);
  app::reporting::Logger::Debug("[InviteItemView]::SetComplete: Completed={0}", completed ? "True" : "False");
}

void InvitePopupUiView::Render(const app::controllers::InvitationPopupInfo& info) {
  ResetAnimation();
  // Stands after the reset, so a render with nothing to offer still ends an opening that was in
  // progress.
  if (inviteItemViews.empty() || !info.invitation_config || info.invitation_config->empty()) return;
  PlayOpenAnimation();
  for (const app::controllers::InviteConfig& config : *info.invitation_config) {
    // A step that no config names keeps its earlier text and marks. If two steps share an id, the
    // break leaves the second unfilled; if two configs share a count, the later one overwrites the
    // earlier.
    for (const InviteItemView& step : inviteItemViews) {
      if (step.Id() != config.invitationCount) continue;
      step.SetInfo(config);
      // With 3 invitations made, the steps for 1 and 3 are completed and the step for 5 stays
      // open.
      step.SetComplete(info.current_invited_count >= config.invitationCount);
      break;
    }
  }
  if (sliderInviteProgress != nullptr)
    sliderInviteProgress->SetValue(static_cast<float>(info.current_invited_count));
}

void InvitePopupUiView::ResetAnimation() {
  // A render replaces the animation of the one before.
  auto& tweens = platform::TweenManager::Instance();
  if (backgroundFadeImage != nullptr) {
    // The kill comes before the alpha is written; a fade still running would otherwise write its
    // own value over the 0.
    tweens.Kill(platform::TweenTarget(*backgroundFadeImage));
    SetAlpha(backgroundFadeImage, 0.0f);
  }
  for (platform::Image* image : backgroundImages) {
    if (image == nullptr) continue;
    tweens.Kill(platform::TweenTarget(*image));
    SetAlpha(image, 0.0f);
  }
  // The holder only loses its tween here; its scale and position stay as they are until PopIn.
  if (popUpHolder != nullptr) tweens.Kill(platform::TweenTarget(*popUpHolder));
  for (platform::Transform* part : popUpTransforms) {
    if (part == nullptr) continue;
    tweens.Kill(platform::TweenTarget(*part));
    part->SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
  }
}

void InvitePopupUiView::PlayOpenAnimation() {
  // Without a backdrop there is no fade to wait for, so the pop-in starts at once.
  if (backgroundFadeImage == nullptr) {
    PopIn();
    return;
  }
  // The popup may be destroyed during the fade, so the callback holds a checked reference instead
  // of a raw this.
  const platform::ObjectRef<InvitePopupUiView> self(this);
  popup_parts::FadeAlpha(*backgroundFadeImage, kFadeAlpha, kFadeSeconds)->OnComplete([self] {
    if (InvitePopupUiView* view = self.Get()) view->PopIn();
  });
}

void InvitePopupUiView::PopIn() {
  if (popUpHolder != nullptr) {
    popUpHolder->SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    platform::Tweens::LocalJump(*popUpHolder, Vector3{0.0f, 1.0f, 0.0f}, kJumpPower, 1, kJumpSeconds);
  }
  for (platform::Image* image : backgroundImages) {
    if (image != nullptr) popup_parts::FadeAlpha(*image, 1.0f, kFadeSeconds);
  }
  // The delay counts from the end of the backdrop fade: the parts start growing about 1.0 s after
  // Render and reach full size at about 1.5 s, just as the background images have turned opaque.
  for (platform::Transform* part : popUpTransforms) {
    if (part != nullptr) platform::Tweens::Scale(*part, 1.0f, kPopInSeconds)->SetDelay(kPopInDelay);
  }
}

void InvitePopupUiView::OnPressedInviteButton() {
  app::reporting::Logger::Debug("[InvitePopupUiView]::OnPressedInviteButton");
  if (auto controller = InviteController(ViewController())) controller->OnPressedInviteButton();
}

void InvitePopupUiView::OnPressedCloseButton() {
  app::reporting::Logger::Debug("[InvitePopupUiView]::OnPressedCloseButton");
  if (auto controller = InviteController(ViewController())) controller->OnPressedCloseButton();
}

void BuildInvitePopup(SceneObject& root) {
  using popup_parts::Panel;
  auto* view = root.AddComponent<InvitePopupUiView>();
  view->backgroundFadeImage = popup_parts::Backdrop(root, "InviteFade", {0.0f, 0.0f, 0.0f, 1.0f});

  // The frame and all its contents hang below the holder, so moving the holder alone carries the
  // whole panel through the jump.
  SceneObject& holder = platform::CreateChild(app::views::parts::SafeArea(root), "PopUpHolder");
  PlaceRect(holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 420.0f});
  view->popUpHolder = &holder.GetTransform();
  SceneObject& frame = platform::CreateChild(holder, "Frame");
  PlaceRect(frame, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 420.0f});
  view->backgroundImages.push_back(
      Panel(frame, "InviteFrame", {640.0f, 420.0f}, {0.12f, 0.14f, 0.24f, 1.0f}));

  SceneObject& progress = platform::CreateChild(frame, "InviteProgress");
  PlaceRect(progress, {0.5f, 0.5f}, {0.0f, 20.0f}, {520.0f, 20.0f});
  Panel(progress, "InviteProgressTrack", {520.0f, 20.0f}, {0.30f, 0.30f, 0.36f, 1.0f});
  view->sliderInviteProgress = progress.AddComponent<platform::Slider>();
  // Must agree with the 5 that divides the step positions below, or the slider's value and the
  // marks no longer line up.
  view->sliderInviteProgress->SetMaxValue(5.0f);

  const int steps[] = {1, 3, 5};
  for (int id : steps) {
    // Spreads the steps over the 520 wide track, which runs from -260 to 260: step 1 lies at -156,
    // step 3 at 52 and step 5 at the right end, 260.
    const float x = -260.0f + 520.0f * static_cast<float>(id) / 5.0f;
    const std::string name = "InviteStep" + std::to_string(id);
    SceneObject& step = platform::CreateChild(frame, name);
    PlaceRect(step, {0.5f, 0.5f}, {x, 20.0f}, {70.0f, 70.0f});
    view->popUpTransforms.push_back(&step.GetTransform());
    InviteItemView item;
    // Render finds the step by this id, so it must equal the invitationCount of the config meant
    // for it.
    item.id = id;
    SceneObject& open = platform::CreateChild(step, "NotCompletedPoint");
    PlaceRect(open, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    Panel(open, "InviteStepOpen", {40.0f, 40.0f}, {0.55f, 0.55f, 0.60f, 1.0f});
    SceneObject& done = platform::CreateChild(step, "CompletedPoint");
    PlaceRect(done, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    Panel(done, "InviteStepDone", {40.0f, 40.0f}, {0.95f, 0.80f, 0.20f, 1.0f});
    // A new popup shows the step as open until SetComplete decides.
    done.SetActive(false);
    item.goNotCompletedPoint = &open;
    item.goCompletedPoint = &done;
    item.txtReward = popup_parts::CentredText(step, "Reward", {0.0f, -60.0f}, {120.0f, 36.0f}, 16.0f);
    // The list takes a copy, so the item's fields must all be set before this point. The copy's
    // pointers refer to objects the scene owns.
    view->inviteItemViews.push_back(item);
  }

  SceneObject& invite = popup_parts::Button<InvitePopupUiView>(frame, view, "InviteButton", {0.0f, -140.0f},
                                                               {0.20f, 0.75f, 0.30f, 1.0f},
                                                               &InvitePopupUiView::OnPressedInviteButton);
  popup_parts::Caption(invite, "InviteButtonText", "Invite");
  // Listed with the steps, so the button too is reset to zero scale and grows in with them.
  view->popUpTransforms.push_back(&invite.GetTransform());
  popup_parts::CloseButton<InvitePopupUiView>(frame, view, {290.0f, 180.0f},
                                              &InvitePopupUiView::OnPressedCloseButton);
}

}  // namespace kavrik::views
