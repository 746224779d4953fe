#include "meta/views/welcome_bonus_assets.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "meta/effects/welcome_bonus_popup.h"
#include "meta/views/asset_parts.h"
#include "meta/views/daily_bonus_assets.h"
#include "meta/views/welcome_bonus_ui_view.h"
#include "platform/anim/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "views/view_assets.h"

namespace kavrik::meta {

namespace {

using platform::SceneObject;

constexpr platform::Color kPanel{0.12f, 0.08f, 0.3f, 1.0f};
constexpr platform::Color kRibbon{0.95f, 0.75f, 0.15f, 1.0f};

std::shared_ptr<platform::AnimatorController> StartAnimations() {
  using Part = WelcomeBonusPopUpUiViewAnimationController;
  auto controller = std::make_shared<platform::AnimatorController>();
  controller->triggers.push_back(Part::Start);
  platform::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = "Idle";
  platform::AnimatorState idle{"Idle", {0.0, false, {}}, {}};
  idle.transitions.push_back(
      {kWelcomeBonusStartState, {{platform::AnimatorCondition::Kind::Trigger, Part::Start}}});
  layer.states.push_back(std::move(idle));
  layer.states.push_back({kWelcomeBonusStartState,
                          {kWelcomeBonusStartSeconds,
                           false,
                           {{kWelcomeBonusBurstAt, "ChipsFly02"},
                            {kWelcomeBonusChipFlightAt, "PlayChipMoveAnimation"},
                            {kWelcomeBonusRibbonFadeAt, "ImageFadeRibbon"},
                            {kWelcomeBonusBackgroundFadeAt, "FadeBackGround"},
                            {kWelcomeBonusOverlayFadeAt, "FadeOverlay"}}},
                          {}});
  controller->layers.push_back(std::move(layer));
  return controller;
}

}  // namespace

void BuildWelcomeBonusPopUpView(SceneObject& root) {
  assets::Cover(root);
  auto* view = root.AddComponent<WelcomeBonusUiPopUiView>();
  auto* part = root.AddComponent<WelcomeBonusPopUpUiViewAnimationController>();
  view->welcomeBonusPopUpUiViewAnimationController = part;

  SceneObject& overlay = platform::CreateChild(root, "Overlay");
  assets::Cover(overlay);
  overlay.AddComponent<platform::Image>()->SetSprite(
      assets::Solid("Overlay", assets::kScreen, {0.0f, 0.0f, 0.0f, 0.7f}));
  part->overlayImage = overlay.GetComponent<platform::Image>();

  SceneObject& panel = assets::Box(root, "Background", {0.0f, 60.0f}, {900.0f, 560.0f}, kPanel);
  part->backgroundImage = panel.GetComponent<platform::Image>();
  SceneObject& ribbon = assets::Box(panel, "Ribbon", {0.0f, 230.0f}, {640.0f, 90.0f}, kRibbon);
  view->welcomeBonusWalletText = assets::Label(panel, "WalletAmount", {0.0f, 40.0f});
  view->welcomeBonusInfoText = assets::Label(panel, "InfoText", {0.0f, -60.0f});

  // Where the chips land: my seat's place at the bottom of the screen.
  SceneObject& target = assets::Area(root, "Target", {0.0f, -420.0f}, {160.0f, 160.0f});
  assets::Box(target, WelcomeBonusPopup::kPlayerHolder, {0.0f, 0.0f}, {160.0f, 160.0f},
              {1.0f, 1.0f, 1.0f, 0.8f});
  part->target = &target.GetTransform();

  FillChipsBurst(*root.AddComponent<WelcomeBonusPopup>(), panel, target.GetTransform(),
                 kWelcomeBonusBurstChips);

  platform::Image* ribbonImage = ribbon.GetComponent<platform::Image>();
  part->RegisterMethod("ImageFadeRibbon", std::function<void()>([part, ribbonImage] {
                         part->ImageFade(ribbonImage, kWelcomeBonusRibbonFadeSeconds);
                       }));

  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(StartAnimations());
  animator->SetEnabled(false);
  part->animator = animator;
}

}  // namespace kavrik::meta
