/*
 * Assembles the popup's scene tree under the given root and wires it by hand: both view components
 * sit on the root, and the images, texts and landing point made here are stored in their public
 * fields. The start clip reaches the animation part only through method names, so renaming an
 * event in the clip without its registration breaks that cue; the ribbon's method is registered
 * here, the part's others in its Awake. The animator is left disabled until the part's SetTarget
 * enables it.
 */
#include "meta/views/welcome_bonus_assets.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/screens/reference_layout.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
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

// The only way out of "Idle" is the trigger, and the start state has no transition of its own, so
// it is not left again. Its events lie in time order inside the 2.0 s length. The fades they start
// are tweens with their own duration: the overlay's starts at 1.6 s and lasts 0.5 s, so it ends at
// 2.1 s, a little after the clip.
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
  app::views::parts::CoverScreen(root);
  auto* view = root.AddComponent<WelcomeBonusUiPopUiView>();
  auto* part = root.AddComponent<WelcomeBonusPopUpUiViewAnimationController>();
  view->welcomeBonusPopUpUiViewAnimationController = part;

  SceneObject& overlay = platform::CreateChild(root, "Overlay");
  app::views::parts::FillParent(overlay);
  overlay.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("Overlay", app::screens::kReferenceResolution, {0.0f, 0.0f, 0.0f, 0.7f}));
  part->overlayImage = overlay.GetComponent<platform::Image>();

  // The panel in the middle of the safe area, my seat's place at its bottom.
  SceneObject& frame = app::views::parts::SafeArea(root);
  SceneObject& panel = assets::Box(frame, "Background", {0.0f, 42.0f}, {625.0f, 389.0f}, kPanel);
  part->backgroundImage = panel.GetComponent<platform::Image>();
  SceneObject& ribbon = assets::Box(panel, "Ribbon", {0.0f, 160.0f}, {445.0f, 63.0f}, kRibbon);
  view->welcomeBonusWalletText =
      app::views::popup_parts::CentredText(panel, "WalletAmount", {0.0f, 28.0f}, {445.0f, 48.0f}, 36.0f);
  view->welcomeBonusInfoText =
      app::views::popup_parts::CentredText(panel, "InfoText", {0.0f, -62.0f}, {560.0f, 72.0f}, 20.0f);

  // Where the chips land: my seat's place at the bottom of the screen.
  SceneObject& target = platform::CreateChild(frame, "Target");
  app::views::parts::Pin(target, app::views::parts::kBottom, {0.0f, 28.0f}, {111.0f, 111.0f});
  assets::Box(target, WelcomeBonusPopup::kPlayerHolder, {0.0f, 0.0f}, {111.0f, 111.0f},
              {1.0f, 1.0f, 1.0f, 0.8f});
  // PlayChipMoveAnimation reads this transform's position when the flight starts; left null, the
  // chips would fly to the very point they start from.
  part->target = &target.GetTransform();

  FillChipsBurst(*root.AddComponent<WelcomeBonusPopup>(), panel, target.GetTransform(),
                 kWelcomeBonusBurstChips);

  platform::Image* ribbonImage = ribbon.GetComponent<platform::Image>();
  // A clip event carries only a name, so the image and the duration are bound into the registered
  // call. Both captured pointers belong to the tree under this root.
  part->RegisterMethod("ImageFadeRibbon", std::function<void()>([part, ribbonImage] {
                         part->ImageFade(ribbonImage, kWelcomeBonusRibbonFadeSeconds);
                       }));

  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(StartAnimations());
  // ShowWelcomeBonus calls SetTarget, which enables the animator, before PlayAnimation sets the
  // trigger.
  animator->SetEnabled(false);
  part->animator = animator;
}

}  // namespace kavrik::meta
