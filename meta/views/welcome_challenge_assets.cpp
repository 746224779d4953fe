/*
 * Builds two scene trees, the modal popup and the table widget, and registers how to make them.
 * Each builder adds its view component, then stores raw pointers to the parts it creates in the
 * view's public fields; the scene tree owns those parts. Most texts are left for the views to
 * fill, bars start empty, and effects and win chips start unseen, because the views' animations
 * bring them out. The popup's opening clip cues its view by method name, so that string and the
 * name the view registers must stay equal.
 */
#include "meta/views/welcome_challenge_assets.h"

#include <memory>
#include <string>

#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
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

constexpr platform::Color kButtonColor{0.2f, 0.7f, 0.3f, 1.0f};
constexpr const char* kPlayNowCaption = "PLAY NOW";

// A bar that starts empty. The views' FillTo moves the fill amount from there, which shows as a
// width only for the filled, horizontal type.
platform::Image* Bar(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  auto* bar = Box(parent, name, position, size, {0.95f, 0.75f, 0.15f, 1.0f}).GetComponent<platform::Image>();
  bar->SetType(platform::ImageType::Filled);
  bar->SetFillMethod(platform::FillMethod::Horizontal);
  bar->SetFillAmount(0.0f);
  return bar;
}

platform::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                           float fontSize = 14.0f) {
  return app::views::popup_parts::CentredText(parent, name.c_str(), position, size, fontSize);
}

// A single state that is also the default, so no trigger is needed. Its event sits at the very
// end, at 0.5 s; there the popup's view starts filling its bar, and the end of that fill is what
// makes the play button answer.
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

// An effect shows over what it lies on but takes no taps: the button under the twirl stays pressable.
SceneObject& Effect(SceneObject& parent, const std::string& name, Vector2 position = {0.0f, 0.0f}) {
  SceneObject& effect = Box(parent, name, position, {40.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
  effect.GetComponent<platform::Image>()->SetRaycastTarget(false);
  effect.SetActive(false);
  return effect;
}

}  // namespace

void BuildWelcomeChallengePopup(SceneObject& root) {
  namespace popup_parts = app::views::popup_parts;
  // A modal popup: the lobby dimmed behind the panel, which keeps its own colour.
  SceneObject& panel = popup_parts::ModalPanel(root, "WelcomeChallengePanel", {520.0f, 340.0f});
  panel.GetComponent<platform::Image>()->SetSprite(
      views::SolidSprite("WelcomeChallengePopup", {520.0f, 340.0f}, {0.10f, 0.10f, 0.25f, 1.0f}));
  auto* view = root.AddComponent<WelcomeChallengePopupUiView>();
  view->txtDescription = Label(panel, "Description", {0.0f, 76.0f}, {460.0f, 52.0f}, 18.0f);
  view->txtTimer = Label(panel, "Timer", {0.0f, 30.0f}, {300.0f, 28.0f}, 20.0f);
  view->txtPrize = Label(panel, "Prize", {0.0f, -2.0f}, {300.0f, 28.0f}, 20.0f);
  view->imgBarGameCount = Bar(panel, "GameCountBar", {0.0f, -40.0f}, {222.0f, 17.0f});
  // The view ignores the press until the bar has filled, though the button shows from the start.
  SceneObject& playNow =
      popup_parts::Button(panel, view, "PlayNowButton", {0.0f, -110.0f}, kButtonColor,
                          &WelcomeChallengePopupUiView::OnPlayNowButtonPressed, {139.0f, 42.0f});
  popup_parts::Caption(playNow, "Caption", kPlayNowCaption, 18.0f);
  SceneObject& close =
      popup_parts::CloseButton(panel, view, {0.0f, 0.0f}, &WelcomeChallengePopupUiView::OnCloseButtonPressed);
  // Pinning replaces the position given above: the button is set 12 units in from the panel's top
  // right corner on both axes.
  app::views::parts::Pin(close, app::views::parts::kTopRight, {-12.0f, -12.0f},
                         popup_parts::kCloseButtonSize);
  root.AddComponent<platform::Animator>()->SetController(PopupAnimations());
}

WelcomeChallengeGameUiView* BuildWelcomeChallengeWidget(SceneObject& parent) {
  SceneObject& root = platform::CreateChild(parent, "WelcomeChallengeGame");
  views::PlaceRect(root, {0.5f, 0.5f}, {540.0f, 200.0f}, {160.0f, 160.0f});
  auto* view = root.AddComponent<WelcomeChallengeGameUiView>();
  SceneObject& main = Box(root, "WeChallengeMain", {0.0f, 0.0f}, {96.0f, 96.0f}, {0.9f, 0.4f, 0.1f, 1.0f});
  // The click asks a handle instead of holding the view's pointer, so a press after the view is
  // gone does nothing.
  main.AddComponent<app::ScaleButton>()->SetOnClickEvent(
      [self = platform::ObjectRef<WelcomeChallengeGameUiView>(view)] {
        if (WelcomeChallengeGameUiView* widget = self.Get()) widget->OnPressedWelcomeChallengeButton();
      });
  view->weChallengeMain = &main.GetTransform();
  view->weChallengeMainTwirlParticle = &Effect(root, "TwirlParticle");
  // The button's caption lies over it and over its twirl, which would otherwise draw across the word.
  auto* caption =
      app::views::popup_parts::CentredText(root, "WeChallengeCaption", {0.0f, 0.0f}, {96.0f, 96.0f}, 14.0f);
  // The label covers the whole 96 by 96 button and would otherwise catch the taps meant for it.
  caption->SetRaycastTarget(false);
  caption->SetText(app::views::parts::CaptionText("welcome_challenge_button"));
  // The tooltip opens beside the button, towards the middle of the screen, so that it neither
  // covers the button nor runs off the screen's edge. It only shows: open or faded out, the taps
  // meant for the table under it pass through.
  SceneObject& tooltip =
      Box(root, "WeChallengeTooltip", {-236.0f, 0.0f}, {360.0f, 200.0f}, {0.1f, 0.1f, 0.3f, 0.95f});
  view->weChallengeTooltip = &tooltip.GetTransform();
  view->canvasTooltip = tooltip.AddComponent<platform::Canvas>();
  auto* fade = tooltip.AddComponent<platform::CanvasGroup>();
  // Closed simply means transparent: the object stays active, and PlayOpenAnimation fades this
  // group to 1.
  fade->SetAlpha(0.0f);
  fade->SetBlocksRaycasts(false);
  view->txtDescription = Label(tooltip, "Description", {0.0f, 70.0f}, {330.0f, 30.0f}, 16.0f);
  view->txtTimer = Label(tooltip, "Timer", {0.0f, 35.0f}, {330.0f, 28.0f}, 16.0f);
  view->txtRewardName = Label(tooltip, "RewardName", {-80.0f, 0.0f}, {150.0f, 28.0f}, 16.0f);
  view->txtRewardAmount = Label(tooltip, "RewardAmount", {80.0f, 0.0f}, {150.0f, 28.0f}, 16.0f);
  view->txtGameCount = Label(tooltip, "GameCount", {0.0f, -35.0f}, {330.0f, 28.0f}, 16.0f);
  constexpr Vector2 kBarAt{0.0f, -70.0f};
  view->imgProgressBar = Bar(tooltip, "ProgressBar", kBarAt, {320.0f, 24.0f});
  // The bar's glow on the bar, clear of the texts above it.
  view->stepLoadingBarParticleGlow = &Effect(tooltip, "BarGlow", kBarAt);
  view->weChallengeTooltipAreaParticle = &Effect(tooltip, "AreaParticle");
  view->winParticles = &Effect(tooltip, "WinParticles");
  // Each chip gets a spread point, a bare object used only for its position. With six chips the
  // points stand at x = -100, -60, -20, 20, 60 and 100, even about the tooltip's middle; the start
  // and the step are fixed, so another count would shift the row off centre.
  for (int i = 0; i < kWelcomeWinChips; ++i) {
    const std::string name = "WinChip" + std::to_string(i);
    // Alpha 0 hides the chip until PlayChipFlight fades it in.
    platform::Image& chipImage = app::views::parts::FadingImage(tooltip, name, {0.0f, 0.0f}, {32.0f, 32.0f},
                                                                {0.95f, 0.8f, 0.2f, 0.0f});
    SceneObject& chip = chipImage.GetSceneObject();
    SceneObject& spreadTo = platform::CreateChild(tooltip, name + "Spread");
    views::PlaceRect(spreadTo, {0.5f, 0.5f}, {-100.0f + 40.0f * static_cast<float>(i), 60.0f}, {1.0f, 1.0f});
    AnimationItem item;
    item.tfChipItem = &chip.GetTransform();
    item.imgChipItem = &chipImage;
    // The trail is a child of the chip, so it moves and shrinks with it.
    item.goChipItemTrail = &Effect(chip, "Trail");
    item.tfCircularPosition = &spreadTo.GetTransform();
    view->animationItems.push_back(item);
  }
  // Switched off only after the tree is complete. Show switches it on, and only an active widget
  // gets its static texts and countdown.
  root.SetActive(false);
  return view;
}

void RegisterWelcomeChallengeViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  const app::views::PanelPrefab views[] = {
      {"WelcomeChallengePopup", app::views::UiViewName::WelcomeChallengePopup, BuildWelcomeChallengePopup},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, views);
  // The stated return type turns the concrete view into the interface the game screen's assets
  // take. No ownership passes with the pointer, as the view belongs to its scene object.
  views::SetWelcomeChallengeWidgetBuilder(
      [](SceneObject& parent) -> game::tables::IWelcomeChallengeGameUiView* {
        return BuildWelcomeChallengeWidget(parent);
      });
}

}  // namespace kavrik::meta
