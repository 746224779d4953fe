// The headless widgets the debug tools press and read: button, toggle and dropdown, and a device
// screen that cannot tell its density.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/clone.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

// Drives the button, toggle and dropdown from code, and the button also by an injected tap,
// checking which calls take effect and which reach the listeners. Listeners append to a local list
// or counter, so a single comparison at the end also proves that the refused or silent calls
// before it reported nothing. The last test covers how the simulated screen treats a zero and a
// negative density.
class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, AButtonClicksOnlyWhileInteractableAndLive) {
  MakeEventSystem();
  Canvas& canvas = MakeCanvas("Canvas");
  Image& image = MakeElement(canvas, "Button", {100, 100, 100, 50});
  auto& button = *image.GetSceneObject().AddComponent<Button>();
  // The label is only made a child of the button and never assigned to it; Caption() has to find
  // it there.
  SceneObject& caption = engine().CreateSceneObject("Caption");
  caption.GetTransform().SetParent(&button.GetTransform(), false);
  caption.AddComponent<TextLabel>()->SetText("Show");
  int clicks = 0;
  button.OnClick().Subscribe([&] { ++clicks; });

  // The tap is queued and takes effect in the next Frame(). The button covers x 100 to 200 and y
  // 100 to 150, so the point lies inside.
  input().InjectTap(0, {150.0f, 120.0f});
  Frame();
  EXPECT_EQ(clicks, 1);  // a real tap through the event system
  ASSERT_NE(button.Caption(), nullptr);
  EXPECT_EQ(button.Caption()->Text(), "Show");

  button.SetInteractable(false);
  EXPECT_FALSE(button.Press());
  input().InjectTap(0, {150.0f, 120.0f});
  Frame();
  // Covers both the refused Press() and the tap on the disabled button.
  EXPECT_EQ(clicks, 1);
  button.SetInteractable(true);
  button.GetSceneObject().SetActive(false);
  EXPECT_FALSE(button.Press());
  button.GetSceneObject().SetActive(true);
  // Press() calls the listeners before it returns; no frame is needed.
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, AToggleReportsOnlyRealChanges) {
  auto& toggle = *engine().CreateSceneObject("Toggle").AddComponent<Toggle>();
  std::vector<bool> changes;
  toggle.OnValueChanged().Subscribe([&](bool on) { changes.push_back(on); });
  EXPECT_TRUE(toggle.IsOn());
  toggle.SetIsOn(true);  // no change
  // Turns the toggle off without a report, so the Press() below flips it on and adds the first
  // entry, true.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_TRUE(toggle.Press());  // off -> on
  toggle.SetInteractable(false);
  EXPECT_FALSE(toggle.Press());
  // Interactable blocks Press() only, so this adds the second entry, false.
  toggle.SetIsOn(false);  // code still may change it
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, ADropdownSelectsWithinItsOptionsAndShowsTheChoice) {
  SceneObject& object = engine().CreateSceneObject("Dropdown");
  auto& list = *object.AddComponent<Dropdown>();
  SceneObject& captionObject = engine().CreateSceneObject("Caption");
  captionObject.GetTransform().SetParent(&object.GetTransform(), false);
  auto* caption = captionObject.AddComponent<TextLabel>();
  list.SetCaptionText(caption);
  std::vector<int> changes;
  list.OnValueChanged().Subscribe([&](int value) { changes.push_back(value); });
  // The first option becomes the choice and shows on the caption at once, without a change being
  // reported.
  list.AddOptions({"gam", "helium"});
  EXPECT_EQ(caption->Text(), "gam");

  const struct {
    const char* name;
    int index;
    // What Select() returns: whether the index was accepted, not whether the value changed.
    // Choosing the same option again gives true.
    bool taken;
    int value;
  } cases[] = {
      {"another option", 1, true, 1},      {"the same option again", 1, true, 1},
      {"below the options", -1, false, 1}, {"past the options", 2, false, 1},
      {"back to the first", 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list.Select(c.index), c.taken);
    EXPECT_EQ(list.Value(), c.value);
    EXPECT_EQ(caption->Text(), list.Options()[static_cast<std::size_t>(c.value)]);
  }
  // Five selections but two reports: the repeated one and the two out of range add nothing.
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
  list.SetValue(7);  // clamped to the last option
  EXPECT_EQ(list.Value(), 1);

  // A copy keeps the options and the choice, shows them on its own caption and has no listeners.
  SceneObject* copy = Clone(object);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<Dropdown>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Options(), list.Options());
  ASSERT_NE(copied->CaptionText(), nullptr);
  // The copy must point at its own cloned label, or changing it would rewrite the original's
  // caption.
  EXPECT_NE(copied->CaptionText(), caption);
  copied->SetValue(0);
  EXPECT_EQ(copied->CaptionText()->Text(), "gam");
  EXPECT_EQ(caption->Text(), "helium");
  // The last 1 came from the clamped SetValue(7) on the original; the copy's SetValue(0) added
  // nothing.
  EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));

  list.ClearOptions();
  // With no options left the value still reads 0, which is then not a valid index into Options().
  EXPECT_EQ(list.Value(), 0);
  EXPECT_EQ(caption->Text(), "");
  EXPECT_FALSE(list.Select(0));
}

TEST_F(WidgetsTest, TheScreenKeepsADeviceThatReportsNoDensity) {
  Screen& screen = Screen::Instance();
  screen.SimulateDevice(420, 560, 0.0f);
  // Zero is accepted and handed on as it is, so code that divides by the density has to check for
  // it.
  EXPECT_EQ(screen.Dpi(), 0.0f);
  EXPECT_EQ(screen.Width(), 420);
  // The refusal covers the whole call: the valid width of 100 is dropped along with the negative
  // density.
  screen.SimulateDevice(100, 100, -1.0f);  // refused: the device stays
  EXPECT_EQ(screen.Width(), 420);
  EXPECT_NE(ConsoleText().find("Screen::SimulateDevice refused"), std::string::npos);
}

}  // namespace
}  // namespace kavrik::platform
