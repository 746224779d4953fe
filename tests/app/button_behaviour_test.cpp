/*
 * Sends pointer events to the button widgets by hand and checks the hooks, sprites, scales and
 * callbacks that follow. Two probe subclasses expose the behaviour of the shared base classes, and
 * the other tests use the real widgets. A test creates a widget, plays a gesture through Send and,
 * where a tween is involved, steps the engine or clears the widget to finish it. The engine and
 * tween manager are process-wide and are reset on both sides of each test. What a widget reads at
 * creation depends on when its parts are attached, so the order of the set-up lines matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/buttons/sprite_buttons.h"
#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "app/views/widgets/buttons/ui_switch_button.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app {
namespace {

using Journal = std::vector<std::string>;

// Records which hooks the pointer handling reached.
class ProbeButton : public ButtonBase {
 public:
  void OnClicked() override { journal.push_back("click"); }
  Journal journal;

 protected:
  void OnPointerDownStarted() override { journal.push_back("down"); }
  // The flag tells whether the pointer was still over the button at release, so both endings can
  // be told apart in the journal.
  void OnPointerDownEnded(bool inside) override { journal.push_back(inside ? "up inside" : "up outside"); }
  void OnHoverStarted() override { journal.push_back("enter"); }
  void OnHoverEnded() override { journal.push_back("exit"); }
};

// SpriteButtonBase's own press, release and tint, which its subclasses further down may keep.
class ProbeSpriteButton : public SpriteButtonBase {
 public:
  void OnClicked() override {}
  // Holds the last sprite the base class asked to show; null means either that none was set or
  // that a null sprite was passed.
  SpritePtr shown;
  platform::Color color{};

 protected:
  void OnInteractChanged(bool) override {}
  void SetSprite(const SpritePtr& sprite) override { shown = sprite; }
  void SetColor(platform::Color c) override { color = c; }
};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    // The click sound is shared by all buttons, and a test may install a lambda that refers to its
    // own local variables. Left in place, it would be called after those variables are gone.
    ButtonSounds::SetClickSound(nullptr);
  }
  static void Reset() {
    platform::Engine::Instance().ResetForTests();
    platform::TweenManager::Instance().ResetForTests();
  }
  // The rect transform is attached before the widget, so it is there when the widget is created.
  // The object is active from the start, so fields assigned to the result come too late for
  // anything the widget reads at creation; tests that depend on this build an inactive object
  // themselves.
  template <typename T>
  T& Make(const char* name = "button") {
    auto& object = platform::Engine::Instance().CreateSceneObject(name);
    platform::RectTransform::Of(object);
    return *object.AddComponent<T>();
  }
  static SpritePtr MakeSprite(const char* name) {
    platform::Sprite::Settings settings;
    settings.name = name;
    settings.size = {10, 10};
    return platform::Sprite::Create(settings);
  }
  static void Step(double seconds) { platform::Engine::Instance().Step(seconds); }

  // Each letter is one event: c click, d down, u up, e enter, x exit; other letters are skipped. A
  // press and release do not imply a click, so "du" sends none unless c is added.
  void Send(ButtonBase& button, const std::string& events) {
    for (char e : events) {
      switch (e) {
        case 'c': button.OnPointerClick(data_); break;
        case 'd': button.OnPointerDown(data_); break;
        case 'u': button.OnPointerUp(data_); break;
        case 'e': button.OnPointerEnter(data_); break;
        case 'x': button.OnPointerExit(data_); break;
      }
    }
  }
  platform::PointerEventData data_;
};

TEST_F(ButtonTest, FreezeAndInteractableGateThePointerEvents) {
  struct Case {
    const char* name;
    bool interactable;
    bool frozen;
    Journal expected;
  };
  const Case cases[] = {
      {"live", true, false, {"enter", "down", "up inside", "click", "exit"}},
      {"frozen clicks only", true, true, {"click"}},
      {"not interactable ignores all", false, false, {}},
      {"frozen and not interactable", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new button for each case starts with an empty journal.
    auto& button = Make<ProbeButton>();
    button.SetInteractable(c.interactable);
    button.SetFreeze(c.frozen);
    // A complete gesture. Freezing holds back the hover and press hooks but lets the click
    // through, whereas a button that is not interactable drops the click as well.
    Send(button, "educx");
    EXPECT_EQ(button.journal, c.expected);
  }
}

TEST_F(ButtonTest, ScaleButtonReleasedOutsideStillClicksAndRestores) {
  int sounds = 0;
  ButtonSounds::SetClickSound([&] { ++sounds; });
  auto& button = Make<ScaleButton>();
  int clicks = 0;
  // Registered first on purpose: an exception from one handler must not keep the next from
  // running.
  button.SetOnClickEvent([] { throw std::runtime_error("a faulty screen handler"); });
  button.SetOnClickEvent([&] { ++clicks; });  // still reached
  Send(button, "ed");
  // The shrink to 0.94 is visible without stepping the engine, and the sound belongs to the press,
  // not to the release or click.
  EXPECT_EQ(button.GetTransform().LocalScale().x, 0.94f);
  EXPECT_EQ(sounds, 1);
  // For this button the release raises the handlers, even when the pointer has left it.
  Send(button, "xu");  // dragged off, released outside
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.GetTransform().LocalScale().x, 1.0f);
  Send(button, "c");  // the click hook of a plain scale button adds nothing
  EXPECT_EQ(clicks, 1);

  button.clickSoundEnabled = false;
  // A frozen button ignores both press and release, so the click count stays at 1, and so does the
  // sound count.
  button.SetFreeze(true);
  Send(button, "du");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, 1);
}

TEST_F(ButtonTest, ScaleButtonEnabledLookAndExtras) {
  auto& button = Make<ScaleButtonWithExtras>();
  // Added after the button was created, so the button does not know this image and leaves it alone
  // when its state changes.
  auto* image = button.GetSceneObject().AddComponent<platform::Image>();
  const auto on = MakeSprite("on");
  image->SetSprite(on);
  button.disabledSprite = MakeSprite("off");
  auto& extraObject = platform::Engine::Instance().CreateSceneObject("extra");
  auto* extra = extraObject.AddComponent<platform::Image>();
  button.imgExtras = {extra};
  button.spriteDefaultExtra = MakeSprite("extra on");
  button.spriteDisableExtra = MakeSprite("extra off");

  int refusedTaps = 0;
  // Raised when a click arrives while the button is not interactable, which lets a screen react to
  // a refused tap. After interaction is enabled again, the same click leaves the count at 1.
  button.onClickedWhileNotInteractableEvent.AddListener([&] { ++refusedTaps; });
  button.DisableInteractable();
  Send(button, "c");
  EXPECT_EQ(refusedTaps, 1);
  button.EnableInteractable();
  Send(button, "c");
  EXPECT_EQ(refusedTaps, 1);
  button.SetButtonEnabled(true);  // no image was found at creation: only the extras change
  EXPECT_EQ(extra->GetSprite(), button.spriteDefaultExtra);
  button.SetButtonEnabled(false);
  EXPECT_EQ(extra->GetSprite(), button.spriteDisableExtra);
  EXPECT_FALSE(button.ButtonEnabled());
}

// Enabling shows the button's default picture and disabling its disabled one; a button without a
// picture for the state keeps the one it shows rather than drawing as a bare box.
TEST_F(ButtonTest, AScaleButtonShowsItsPictureForEachStateAndKeepsItsPictureWithoutOne) {
  struct Case {
    const char* name;
    bool withDisabled;
    const char* whenDisabled;
  };
  const Case cases[] = {{"both pictures", true, "off"}, {"no disabled picture", false, "on"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = platform::Engine::Instance().CreateSceneObject("tab");
    platform::RectTransform::Of(object);
    // Here the image and its sprite exist before the button is added, so the button takes "on" as
    // its default picture.
    auto* image = object.AddComponent<platform::Image>();
    image->SetSprite(MakeSprite("on"));
    auto* button = object.AddComponent<ScaleButton>();
    // Assigned after creation and still used, so the disabled picture is looked up when the state
    // changes.
    if (c.withDisabled) button->disabledSprite = MakeSprite("off");
    button->SetButtonEnabled(false);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Name(), c.whenDisabled);
    button->SetButtonEnabled(true);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Name(), "on");
  }
}

TEST_F(ButtonTest, ScrollScaleButtonClickedTwiceRaisesOnce) {
  auto& button = Make<ScrollScaleButton>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Send(button, "du");  // press and release do nothing on a scrolling list
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.GetTransform().LocalScale().x, 1.0f);
  Step(1.0 / 60);
  // The second click lands while the first one's animation is still running and must be swallowed.
  Send(button, "c");
  Send(button, "c");
  EXPECT_EQ(button.GetTransform().LocalScale().x, 0.94f);
  // Twelve frames of 1/60 second are 0.2 seconds, enough for the animation to end, the click to be
  // raised and the scale to return to 1.
  for (int i = 0; i < 12; ++i) Step(1.0 / 60);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.GetTransform().LocalScale().x, 1.0f);
  // Once the animation is over the button accepts clicks again; the guard is not permanent.
  Send(button, "c");
  for (int i = 0; i < 12; ++i) Step(1.0 / 60);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, SpriteBaseReleasedOutsideShowsDefaultLook) {
  auto& button = Make<ProbeSpriteButton>();
  button.defaultSprite = MakeSprite("default");
  button.pressedSprite = MakeSprite("pressed");
  Send(button, "e");
  EXPECT_EQ(button.color, button.hoveredColor_);
  // Pressing swaps the sprite and also drops the hover tint, although the pointer is still over
  // the button.
  Send(button, "d");
  EXPECT_EQ(button.shown, button.pressedSprite);
  EXPECT_EQ(button.color, button.defaultColor_);
  Send(button, "xu");
  EXPECT_EQ(button.shown, button.defaultSprite);
  EXPECT_EQ(button.color, button.defaultColor_);
  Send(button, "edu");  // released inside: hover tint
  EXPECT_EQ(button.color, button.hoveredColor_);
  // Make created the button before any sprite was assigned, so the default it fell back to was
  // null. That is why freezing shows null here and not the sprite named "default".
  button.SetFreeze(true);  // the disabled sprite was unset at creation, so it is the default
  EXPECT_EQ(button.shown, nullptr);
  // Selecting shows the pressed sprite and ends interaction, even though the button is still
  // frozen.
  button.SetSelected();
  EXPECT_FALSE(button.Interactable());
  EXPECT_EQ(button.shown, button.pressedSprite);
}

TEST_F(ButtonTest, SpriteButtonOnlyNudgesItsIcon) {
  auto& object = platform::Engine::Instance().CreateSceneObject("sprite button");
  auto& icon = platform::Engine::Instance().CreateSceneObject("icon");
  // The starting height of 2 is the reference for the nudge: a press lowers the icon by 0.05 to
  // 1.95 and the release puts it back.
  icon.GetTransform().SetLocalPosition({1, 2, 0});
  auto* renderer = object.AddComponent<platform::SpriteRenderer>();
  object.SetActive(false);  // parts are wired before the button wakes, as a prefab does
  auto* button = object.AddComponent<SpriteButton>();
  button->spRenderer = renderer;
  button->iconHolder = &icon.GetTransform();
  button->defaultSprite = MakeSprite("default");
  button->pressedSprite = MakeSprite("pressed");
  object.SetActive(true);
  // Set by the test itself, so that a sprite change caused by the press would show.
  renderer->SetSprite(button->defaultSprite);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Send(*button, "d");
  EXPECT_FLOAT_EQ(icon.GetTransform().LocalPosition().y, 1.95f);
  EXPECT_EQ(renderer->GetSprite(), button->defaultSprite);  // no pressed sprite
  Send(*button, "uc");
  EXPECT_FLOAT_EQ(icon.GetTransform().LocalPosition().y, 2.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TogglesRaiseOnlyOnClick) {
  auto& toggle = Make<SpriteToggleSpriteButton>();
  auto* renderer = toggle.GetSceneObject().AddComponent<platform::SpriteRenderer>();
  toggle.spRenderer = renderer;
  toggle.defaultSprite = MakeSprite("on");
  toggle.pressedSprite = MakeSprite("on pressed");
  toggle.offImage = MakeSprite("off");
  toggle.offImagePressed = MakeSprite("off pressed");
  std::vector<bool> raised;
  toggle.onToggle.AddListener([&](bool value) { raised.push_back(value); });

  // Setting the value changes the picture without raising the event; the list of raised values
  // below holds the two clicks alone.
  toggle.SetValue(false);
  EXPECT_EQ(renderer->GetSprite(), toggle.offImage);
  Send(toggle, "dxu");  // pressed and released outside: the pressed sprite stays
  EXPECT_EQ(renderer->GetSprite(), toggle.offImagePressed);
  // Two clicks flip the value from off to on and back, so the event carries the new value each
  // time, and the last picture is the plain off sprite, not the pressed one.
  Send(toggle, "c");
  Send(toggle, "c");
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
  EXPECT_EQ(renderer->GetSprite(), toggle.offImage);

  auto& uiToggle = Make<UiToggleSpriteButton>();
  auto* image = uiToggle.GetSceneObject().AddComponent<platform::Image>();
  uiToggle.image = image;
  std::vector<bool> uiRaised;
  uiToggle.onToggle.AddListener([&](bool value) { uiRaised.push_back(value); });
  uiToggle.SetValue(false);
  // This toggle shows its value by switching the image on and off instead of changing its sprite.
  EXPECT_FALSE(image->Enabled());
  Send(uiToggle, "c");
  EXPECT_TRUE(image->Enabled());
  EXPECT_EQ(uiRaised, (std::vector<bool>{true}));
}

TEST_F(ButtonTest, TabButtonSelectsOnlyWhileActive) {
  auto& parent = platform::Engine::Instance().CreateSceneObject("tabs");
  auto& other = platform::Engine::Instance().CreateSceneObject("other tab");
  auto& tab = Make<UiSpriteTabButton>("tab");
  // The order of these two calls puts the tab at sibling index 0 and the other at 1, which the
  // index checks below rely on.
  tab.GetTransform().SetParent(&parent.GetTransform());
  other.GetTransform().SetParent(&parent.GetTransform());
  tab.image = tab.GetSceneObject().AddComponent<platform::Image>();
  tab.rectTransform = &platform::RectTransform::Of(tab.GetSceneObject());
  tab.activeSprite = MakeSprite("active");
  tab.inactiveSprite = MakeSprite("inactive");
  tab.dynamicHeight = true;
  tab.activeHeight = 120;
  tab.inactiveHeight = 100;

  // While the tab is inactive, selecting it does nothing: no sprite is set and its place among the
  // siblings stays the same.
  tab.SetTabActive(false);
  tab.SetSelected(true);
  EXPECT_EQ(tab.image->GetSprite(), nullptr);
  EXPECT_EQ(tab.GetTransform().SiblingIndex(), 0u);

  tab.SetTabActive(true);
  tab.SetSelected(true);
  EXPECT_EQ(tab.image->GetSprite(), tab.activeSprite);
  EXPECT_EQ(tab.GetPressedSprite(), tab.activeSprite);
  // A selected tab takes no more input, and its image stops catching pointer hits. Deselecting
  // undoes the selected look, the height of 120 and the sibling position.
  EXPECT_FALSE(tab.Interactable());
  EXPECT_FALSE(tab.image->RaycastTarget());
  EXPECT_EQ(tab.rectTransform->SizeDelta().y, 120);
  EXPECT_EQ(tab.GetTransform().SiblingIndex(), 1u);  // drawn on top
  tab.SetSelected(false);
  EXPECT_EQ(tab.image->GetSprite(), tab.inactiveSprite);
  EXPECT_TRUE(tab.Interactable());
  EXPECT_EQ(tab.rectTransform->SizeDelta().y, 100);
  EXPECT_EQ(tab.GetTransform().SiblingIndex(), 0u);
}

TEST_F(ButtonTest, SwitchMovesItsIndicatorAndCallsBackOnChange) {
  auto& object = platform::Engine::Instance().CreateSceneObject("switch");
  auto& indicatorObject = platform::Engine::Instance().CreateSceneObject("indicator");
  auto& background = platform::Engine::Instance().CreateSceneObject("background");
  auto& onRect = platform::Engine::Instance().CreateSceneObject("on");
  auto& offRect = platform::Engine::Instance().CreateSceneObject("off");
  auto& indicator = platform::RectTransform::Of(indicatorObject);
  // This is the off position; the on position is its mirror image, so -30 becomes 30.
  indicator.SetAnchoredPosition({-30, 0});
  platform::RectTransform::Of(background).SetSizeDelta({120, 40});
  // The switch is wired while inactive, so its indicator and rectangles are in place when it
  // wakes.
  object.SetActive(false);
  auto* button = object.AddComponent<UiSwitchButton>();
  button->toggleIndicator = &indicator;
  button->backgroundImage = background.AddComponent<platform::Image>();
  button->onBackgroundRect = &platform::RectTransform::Of(onRect);
  button->offBackgroundRect = &platform::RectTransform::Of(offRect);
  object.SetActive(true);
  std::vector<bool> values;
  button->ValueChanged([&](bool value) { values.push_back(value); });

  button->SetIsOn(false);  // already off
  EXPECT_TRUE(values.empty());
  // Set from code, the change applies at once: the indicator is across and the on rectangle has
  // the full width of 120 without a step.
  button->SetIsOn(true);
  EXPECT_EQ(indicator.AnchoredPosition().x, 30);
  EXPECT_EQ(button->onBackgroundRect->SizeDelta().x, 120);
  EXPECT_EQ(button->offBackgroundRect->SizeDelta().x, 0);

  // The switch reacts to the press itself and needs no click. Listeners hear the new value at
  // once, while the indicator stays at 30 until its tween runs.
  button->OnPointerDown(data_);  // animated back to off
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  EXPECT_EQ(indicator.AnchoredPosition().x, 30);
  // The tweens are brought to their end values rather than dropped halfway. The rectangles trade
  // widths, 120 against 0, and both keep the height of 40.
  button->Clear();  // completes the tweens
  EXPECT_EQ(indicator.AnchoredPosition().x, -30);
  EXPECT_EQ(button->offBackgroundRect->SizeDelta(), (platform::Vector2{120, 40}));
  EXPECT_EQ(button->onBackgroundRect->SizeDelta(), (platform::Vector2{0, 40}));
}

}  // namespace
}  // namespace kavrik::app
