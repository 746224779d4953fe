#include "meta/views/welcome_challenge_assets.h"

#include <memory>
#include <string>

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/views/asset_parts.h"
#include "meta/views/welcome_challenge_ui_views.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "views/game_screen/game_screen_assets.h"
#include "views/view_assets.h"

namespace kavrik::meta {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

using assets::Box;
using assets::Label;

platform::Image* Bar(SceneObject& parent, const std::string& name, Vector2 position) {
  auto* bar = Box(parent, name, position, {320.0f, 24.0f}, {0.95f, 0.75f, 0.15f, 1.0f})
                  .GetComponent<platform::Image>();
  bar->SetType(platform::ImageType::Filled);
  bar->SetFillAmount(0.0f);
  return bar;
}

template <typename View, typename Press>
void Button(SceneObject& parent, View* view, const std::string& name, Vector2 position, Press press) {
  SceneObject& object = Box(parent, name, position, {200.0f, 60.0f}, {0.2f, 0.7f, 0.3f, 1.0f});
  object.AddComponent<app::ScaleButton>()->SetOnClickEvent([self = platform::ObjectRef<View>(view), press] {
    if (View* target = self.Get()) press(*target);
  });
}

std::shared_ptr<platform::AnimatorController> PopupAnimations() {
  auto controller = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = "Open";
  layer.states.push_back(
      {"Open",
       {kWelcomePopupOpenSeconds, false, {{kWelcomePopupOpenSeconds, "OnCompletedProgressBarAnimation"}}},
       {}});
  controller->layers.push_back(std::move(layer));
  return controller;
}

SceneObject& Effect(SceneObject& parent, const std::string& name) {
  SceneObject& effect = Box(parent, name, {0.0f, 0.0f}, {40.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
  effect.SetActive(false);
  return effect;
}

}  // namespace

void BuildWelcomeChallengePopup(SceneObject& root) {
  views::PlaceRect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 480.0f});
  root.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("WelcomeChallengePopup", {720.0f, 480.0f}, {0.10f, 0.10f, 0.25f, 0.95f}));
  auto* view = root.AddComponent<WelcomeChallengePopupUiView>();
  view->txtDescription = Label(root, "Description", {0.0f, 150.0f});
  view->txtTimer = Label(root, "Timer", {0.0f, 90.0f});
  view->txtPrize = Label(root, "Prize", {0.0f, 30.0f});
  view->imgBarGameCount = Bar(root, "GameCountBar", {0.0f, -40.0f});
  Button(root, view, "PlayNowButton", {0.0f, -140.0f},
         [](WelcomeChallengePopupUiView& v) { v.OnPlayNowButtonPressed(); });
  Button(root, view, "CloseButton", {320.0f, 200.0f},
         [](WelcomeChallengePopupUiView& v) { v.OnCloseButtonPressed(); });
  root.AddComponent<platform::Animator>()->SetController(PopupAnimations());
}

WelcomeChallengeGameUiView* BuildWelcomeChallengeWidget(SceneObject& parent) {
  SceneObject& root = platform::CreateChild(parent, "WelcomeChallengeGame");
  views::PlaceRect(root, {0.5f, 0.5f}, {540.0f, 200.0f}, {160.0f, 160.0f});
  auto* view = root.AddComponent<WelcomeChallengeGameUiView>();
  SceneObject& main = Box(root, "WeChallengeMain", {0.0f, 0.0f}, {96.0f, 96.0f}, {0.9f, 0.4f, 0.1f, 1.0f});
  main.AddComponent<app::ScaleButton>()->SetOnClickEvent(
      [self = platform::ObjectRef<WelcomeChallengeGameUiView>(view)] {
        if (WelcomeChallengeGameUiView* widget = self.Get()) widget->OnPressedWelcomeChallengeButton();
      });
  view->weChallengeMain = &main.GetTransform();
  view->weChallengeMainTwirlParticle = &Effect(root, "TwirlParticle");
  SceneObject& tooltip =
      Box(root, "WeChallengeTooltip", {0.0f, 0.0f}, {360.0f, 200.0f}, {0.1f, 0.1f, 0.3f, 0.95f});
  view->weChallengeTooltip = &tooltip.GetTransform();
  view->canvasTooltip = tooltip.AddComponent<platform::Canvas>();
  tooltip.AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
  view->txtDescription = Label(tooltip, "Description", {0.0f, 70.0f});
  view->txtTimer = Label(tooltip, "Timer", {0.0f, 35.0f});
  view->txtRewardName = Label(tooltip, "RewardName", {-80.0f, 0.0f});
  view->txtRewardAmount = Label(tooltip, "RewardAmount", {80.0f, 0.0f});
  view->txtGameCount = Label(tooltip, "GameCount", {0.0f, -35.0f});
  view->imgProgressBar = Bar(tooltip, "ProgressBar", {0.0f, -70.0f});
  view->stepLoadingBarParticleGlow = &Effect(tooltip, "BarGlow");
  view->weChallengeTooltipAreaParticle = &Effect(tooltip, "AreaParticle");
  view->winParticles = &Effect(tooltip, "WinParticles");
  for (int i = 0; i < kWelcomeWinChips; ++i) {
    const std::string name = "WinChip" + std::to_string(i);
    SceneObject& chip = Box(tooltip, name, {0.0f, 0.0f}, {32.0f, 32.0f}, {0.95f, 0.8f, 0.2f, 0.0f});
    SceneObject& spreadTo = platform::CreateChild(tooltip, name + "Spread");
    views::PlaceRect(spreadTo, {0.5f, 0.5f}, {-100.0f + 40.0f * static_cast<float>(i), 60.0f}, {1.0f, 1.0f});
    AnimationItem item;
    item.tfChipItem = &chip.GetTransform();
    item.imgChipItem = chip.GetComponent<platform::Image>();
    item.goChipItemTrail = &Effect(chip, "Trail");
    item.tfCircularPosition = &spreadTo.GetTransform();
    view->animationItems.push_back(item);
  }
  root.SetActive(false);
  return view;
}

void RegisterWelcomeChallengeViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  const app::views::PanelPrefab views[] = {
      {"WelcomeChallengePopup", app::views::UiViewName::WelcomeChallengePopup, BuildWelcomeChallengePopup},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, views);
  views::SetWelcomeChallengeWidgetBuilder(
      [](SceneObject& parent) -> game::tables::IWelcomeChallengeGameUiView* {
        return BuildWelcomeChallengeWidget(parent);
      });
}

}  // namespace kavrik::meta
