// InvitePopupUiView: the invite-friends offer with its reward steps (InviteItemView) and the
// progress slider.
//
// Render (info) first resets the look (the fade and background images transparent, the pop-in
// parts at zero scale). Without info, steps or configs it stops there and the popup stays
// invisible. Otherwise the background fades to an alpha of 0.71 in 0.5 s; then the holder pops in
// (scale 1, one jump of power 2.5 to the local position (0, 1, 0) in 0.45 s), the background images
// turn opaque in 0.5 s and the pop-in parts scale to 1 in 0.5 s after 0.5 s. Each config fills the
// first step whose id is its invitation count (completed when that many invitations were made); a
// config without a step is skipped. The slider shows the invited count.
//
// InviteItemView is one step's scene parts, not a view: SetInfo writes the reward as a full chip
// amount without a dollar sign, SetComplete shows the completed or the open mark.
//
// The invite and close buttons reach IInvitePopupController on the controller the framework gave
// the view. BuildInvitePopup is the "InvitePopup" prefab (steps for 1, 3 and 5 invitations, a
// slider from 0 to 5). Components owned by their scene object; main thread only.
#pragma once

#include <vector>

#include "app/controllers/popups/popup_services.h"
#include "app/controllers/popups/popup_views.h"
#include "app/views/mono_ui_view.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace kavrik::platform {
class SceneObject;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::views {

struct InviteItemView {
  int id = 0;  // the number of invitations the step stands for
  platform::TextLabel* txtReward = nullptr;
  platform::SceneObject* goNotCompletedPoint = nullptr;
  platform::SceneObject* goCompletedPoint = nullptr;

  int Id() const { return id; }
  void SetInfo(const app::controllers::InviteConfig& config) const;
  void SetComplete(bool completed) const;
};

class InvitePopupUiView : public app::views::MonoUiView, public app::controllers::IInvitePopupUiView {
 public:
  static constexpr float kFadeAlpha = 0.71f;
  static constexpr double kFadeSeconds = 0.5;
  static constexpr double kJumpSeconds = 0.45;
  static constexpr float kJumpPower = 2.5f;
  static constexpr double kPopInSeconds = 0.5;
  static constexpr double kPopInDelay = 0.5;

  platform::Image* backgroundFadeImage = nullptr;
  platform::Transform* popUpHolder = nullptr;
  std::vector<platform::Image*> backgroundImages;
  std::vector<platform::Transform*> popUpTransforms;
  platform::Slider* sliderInviteProgress = nullptr;
  std::vector<InviteItemView> inviteItemViews;

  void Render(const app::controllers::InvitationPopupInfo& info) override;

  // Bound to the buttons.
  void OnPressedInviteButton();
  void OnPressedCloseButton();

 private:
  void ResetAnimation();
  void PlayOpenAnimation();
  void PopIn();
};

void BuildInvitePopup(platform::SceneObject& root);

}  // namespace kavrik::views
