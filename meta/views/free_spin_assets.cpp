/*
 * Builds the free spin popup and the lobby's free spin button in code, along with the animation
 * graphs they play, and registers the popup's builder under its view name. Each builder creates
 * the scene objects, gathers pointers to them in a Parts value and hands that to the view
 * component once it is filled. The wheel's graph decides which of spin and collect is shown: its
 * states raise cues by name, and a small component on the wheel object answers them by switching
 * the two buttons.
 */
#include "meta/views/free_spin_assets.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/reference_layout.h"
#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/views/asset_parts.h"
#include "meta/views/free_spin_ui_views.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "views/panel_parts.h"
#include "views/view_assets.h"

namespace kavrik::meta {

namespace {

using platform::AnimatorCondition;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using views::panel_parts::Box;

// In the reference layout: the wheel in the middle of the safe area, the pointer over its top, the
// timer and the spin and collect buttons (which share one place) under it, close beside its top.
constexpr float kWheelRadius = 208.0f;
// The slots' amounts lie on a ring inside the wheel; a slot's rectangle is narrower than the ring's
// distance between two slots, so neighbouring amounts never draw over each other.
constexpr float kSlotRing = 0.75f * kWheelRadius;
// Neighbours on the ring are 24 degrees apart, so their centres lie 2 * 156 * sin(12 degrees),
// about 64.9, from each other. The width of 60 has to stay below that; a smaller ring or a smaller
// step lowers the limit.
constexpr Vector2 kSlotSize{60.0f, 24.0f};
constexpr Vector2 kButtonSize{167.0f, 50.0f};
// The lobby's button, and its countdown line under it.
constexpr Vector2 kFreeSpinButtonSize{125.0f, 125.0f};
constexpr Vector2 kFreeSpinCountdownSize{181.0f, 25.0f};
// The height is 125 + 6 + 25 = 156, which leaves a gap of 6 between button and countdown; the
// width is the countdown's, the wider of the two.
constexpr Vector2 kFreeSpinButtonViewSize{kFreeSpinCountdownSize.x,
                                          kFreeSpinButtonSize.y + 6.0f + kFreeSpinCountdownSize.y};
constexpr Color kButtonColor{0.2f, 0.7f, 0.3f, 1.0f};

// Spin and collect pass no press method here and reach the wheel's view through its Parts; only
// the close button binds a method of the popup.
app::ScaleButton* Button(SceneObject& parent, FreeSpinUiView* popup, const char* name, Vector2 position,
                         void (FreeSpinUiView::*press)() = nullptr) {
  return app::views::popup_parts::Button(parent, popup, name, position, kButtonColor, press, kButtonSize)
      .GetComponent<app::ScaleButton>();
}

platform::TextLabel* CentredLabel(SceneObject& parent, const std::string& name, Vector2 position,
                                  Vector2 size) {
  return app::views::popup_parts::CentredText(parent, name.c_str(), position, size, 14.0f);
}

// The asset's own cues: which of spin and collect the turn shows.
class FreeSpinWheelCues final : public platform::Component {
 public:
  void SetButtons(SceneObject* spin, SceneObject* collect) {
    spin_ = spin;
    collect_ = collect;
  }

 protected:
  void Awake() override {
    // The lambdas read the two references when a cue fires, not at registration, so SetButtons may
    // run before or after Awake. The names must equal the cue names in WheelAnimations, since only
    // the string ties them together.
    RegisterMethod("ShowSpinButton", [this] { Show(true); });
    RegisterMethod("ShowCollectButton", [this] { Show(false); });
  }

 private:
  // One flag drives both buttons in opposite directions, so a cue that shows one also hides the
  // other. A reference that yields null is skipped.
  void Show(bool spin) {
    if (auto* object = spin_.Get()) object->SetActive(spin);
    if (auto* object = collect_.Get()) object->SetActive(!spin);
  }
  platform::ObjectRef<SceneObject> spin_;
  platform::ObjectRef<SceneObject> collect_;
};

// Start has no length and branches on the bool: true leads straight to Ready, false plays Unlock
// first. From Ready the path is Turn, then Collect.
std::shared_ptr<platform::AnimatorController> WheelAnimations() {
  auto controller = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = "Start";
  const std::string available = FreeSpinView::ParameterAvailableSpin;
  const std::string spin = FreeSpinView::TriggerSpin;
  layer.states.push_back({"Start",
                          {0.0, false, {}},
                          {{"Ready", {{AnimatorCondition::Kind::IfTrue, available}}, false},
                           {"Unlock", {{AnimatorCondition::Kind::IfFalse, available}}, false}}});
  // No condition guards this transition; its closing flag lets it go when the clip ends, so Ready
  // follows after kFreeSpinUnlockSeconds without another look at the bool.
  layer.states.push_back({"Unlock", {kFreeSpinUnlockSeconds, false, {}}, {{"Ready", {}, true}}});
  // The spin button is shown from time 0 of Ready, hence only after Unlock where that plays. The
  // state loops until the spin trigger arrives.
  layer.states.push_back({"Ready",
                          {1.0, true, {{0.0, "ShowSpinButton"}}},
                          {{"Turn", {{AnimatorCondition::Kind::Trigger, spin}}, false}}});
  // Both cues sit at the last moment of the turn, so collect does not appear while the wheel is
  // still moving. The stop is listed ahead of the button change.
  layer.states.push_back(
      {"Turn",
       {kFreeSpinTurnSeconds,
        false,
        {{kFreeSpinTurnSeconds, "OnHandledSpinStopped"}, {kFreeSpinTurnSeconds, "ShowCollectButton"}}},
       {{"Collect", {}, true}}});
  // No transition leaves Collect, so the graph by itself allows a single turn.
  layer.states.push_back({"Collect", {1.0, true, {}}, {}});
  controller->layers.push_back(std::move(layer));
  controller->triggers.push_back(spin);
  // With this default, a wheel whose bool is never set to false skips Unlock.
  controller->bools[available] = true;
  return controller;
}

// One looping state without cues or transitions, so the 1.5 second glow repeats for as long as the
// animator runs.
std::shared_ptr<platform::AnimatorController> ButtonAnimations() {
  auto controller = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = "Glow";
  layer.states.push_back({"Glow", {1.5, true, {}}, {}});
  controller->layers.push_back(std::move(layer));
  return controller;
}

}  // namespace

void BuildFreeSpinPopup(SceneObject& root) {
  app::views::parts::CoverScreen(root);
  // The dim sits on the root, which covers the screen, while the wheel and the buttons hang on the
  // safe area's frame below it.
  root.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("FreeSpinDim", app::screens::kReferenceResolution, {0.0f, 0.0f, 0.0f, 0.7f}));
  auto* popup = root.AddComponent<FreeSpinUiView>();
  SceneObject& frame = app::views::parts::SafeArea(root);

  SceneObject& wheelObject =
      Box(frame, "Wheel", {0.0f, 0.0f}, {2 * kWheelRadius, 2 * kWheelRadius}, {0.55f, 0.15f, 0.45f, 1.0f});
  FreeSpinView::Parts parts;
  parts.animator = wheelObject.AddComponent<platform::Animator>();
  parts.animator->SetController(WheelAnimations());
  for (int id = 0; id < static_cast<int>(FreeSpinView::kSlotCount); ++id) {
    // Slot 6 sits under the pointer at the top; the others follow clockwise, 24 degrees apart.
    const float angle =
        (90.0f - 24.0f * static_cast<float>(id - FreeSpinView::WinSlotId)) * 3.14159265f / 180.0f;
    // For example, slot 6 gets 90 degrees and lies at (0, 156), slot 7 gets 66 degrees and lies at
    // about (63.5, 142.5), and slot 0 gets 234 degrees and lies at about (-91.7, -126.2), on the
    // lower left.
    const Vector2 at{kSlotRing * std::cos(angle), kSlotRing * std::sin(angle)};
    platform::TextLabel* amount = CentredLabel(wheelObject, "Slot" + std::to_string(id), at, kSlotSize);
    auto* slot = amount->GetSceneObject().AddComponent<PrizeSlotView>();
    slot->SetParts(id, amount, id == 0);
    // Slots are added in id order, so a view's index in this list equals its slot id.
    parts.rewardViews.push_back(slot);
  }
  Box(frame, "Pointer", {0.0f, kWheelRadius + 14.0f}, {28.0f, 42.0f}, {1.0f, 0.85f, 0.2f, 1.0f});
  parts.txtTimer = app::views::popup_parts::CentredText(frame, "Timer", {0.0f, -kWheelRadius - 42.0f},
                                                        {278.0f, 33.0f}, 20.0f);
  parts.btnSpin = Button(frame, popup, "SpinButton", {0.0f, -kWheelRadius - 90.0f});
  app::views::parts::TranslatedCaption(parts.btnSpin->GetSceneObject(), "Caption", "freespin_button_spin",
                                       22.0f);
  parts.btnCollect = Button(frame, popup, "CollectButton", {0.0f, -kWheelRadius - 90.0f});
  app::views::parts::TranslatedCaption(parts.btnCollect->GetSceneObject(), "Caption", "button_collect",
                                       22.0f);
  // Both start hidden because they share one place and would overlap; the cues of Ready and Turn
  // then show one at a time.
  parts.btnSpin->GetSceneObject().SetActive(false);
  parts.btnCollect->GetSceneObject().SetActive(false);
  auto* cues = wheelObject.AddComponent<FreeSpinWheelCues>();
  cues->SetButtons(&parts.btnSpin->GetSceneObject(), &parts.btnCollect->GetSceneObject());
  auto* wheel = wheelObject.AddComponent<FreeSpinView>();
  // Handed over only now because the slots, the timer and both buttons had to be stored in it
  // first.
  wheel->SetParts(parts);

  // Half the button's width of 167 is 83.5, so an offset of 84 from the wheel's edge just keeps
  // the two apart.
  app::ScaleButton* close = Button(frame, popup, "CloseButton", {kWheelRadius + 84.0f, kWheelRadius},
                                   &FreeSpinUiView::OnPressedCloseButton);
  app::views::parts::SymbolCaption(close->GetSceneObject(), "CloseButtonGlyph",
                                   app::views::parts::kCloseSymbol, 32.0f);
  popup->SetParts(wheel, &close->GetSceneObject());
}

FreeSpinButtonView* BuildFreeSpinButton(SceneObject& parent, std::function<void()> onPressed) {
  // The view holds the button and, under it, the countdown: a line of its own beside the button
  // rather than its caption, as wide as "Next Spin In 23h 59m" reads.
  SceneObject& object = assets::Area(parent, "FreeSpin", {0.0f, 0.0f}, kFreeSpinButtonViewSize);
  SceneObject& buttonObject =
      Box(object, "FreeSpinButton", {0.0f, 0.0f}, kFreeSpinButtonSize, {0.5f, 0.2f, 0.6f, 1.0f});
  // Moves the button from the middle of the view to its top edge, which frees the lowest 31 units
  // for the gap and the countdown.
  app::views::parts::Pin(buttonObject, app::views::parts::kTop, {0.0f, 0.0f}, kFreeSpinButtonSize);
  FreeSpinButtonView::Parts parts;
  parts.animator = object.AddComponent<platform::Animator>();
  parts.animator->SetController(ButtonAnimations());
  parts.button = assets::ScaleButtonOn(buttonObject);
  // An empty callback is not set, so the button is then built without a click event from here.
  if (onPressed) parts.button->SetOnClickEvent(std::move(onPressed));
  for (int i = 0; i < 8; ++i) {
    // Eight lights at steps of 45 degrees close the circle: light 0 lies at (56, 0) on the right,
    // light 2 at (0, 56) on top.
    const float angle = 45.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
    parts.goLights.push_back(&Box(buttonObject, "Light" + std::to_string(i),
                                  {56.0f * std::cos(angle), 56.0f * std::sin(angle)}, {10.0f, 10.0f},
                                  {1.0f, 0.95f, 0.5f, 1.0f}));
  }
  parts.goFreeDailySpin =
      &Box(buttonObject, "FreeDailySpin", {0.0f, 0.0f}, {97.0f, 97.0f}, {0.9f, 0.7f, 0.2f, 1.0f});
  parts.goChain = &Box(buttonObject, "Chain", {0.0f, 0.0f}, {104.0f, 28.0f}, {0.5f, 0.5f, 0.55f, 1.0f});
  // Over the lights and the chain, which only dress the button.
  app::views::parts::TranslatedCaption(buttonObject, "Caption", "lobby_button_free_spin", 18.0f);
  parts.txtRemainingTime = CentredLabel(object, "RemainingTime", {0.0f, 0.0f}, kFreeSpinCountdownSize);
  // The countdown is not part of the button, so its text is kept from catching presses.
  parts.txtRemainingTime->SetRaycastTarget(false);
  app::views::parts::Pin(parts.txtRemainingTime->GetSceneObject(), app::views::parts::kBottom, {0.0f, 0.0f},
                         kFreeSpinCountdownSize);
  auto* view = object.AddComponent<FreeSpinButtonView>();
  view->SetParts(parts);
  return view;
}

void RegisterFreeSpinViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  // One row per panel: view name, prefab name and builder belong together. The lobby button has no
  // row, as its builder takes a parent and a callback and is called directly.
  const app::views::PanelPrefab views[] = {
      {"FreeSpin", app::views::UiViewName::FreeSpin, BuildFreeSpinPopup},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, views);
}

}  // namespace kavrik::meta
