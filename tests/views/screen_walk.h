// The walk every screen family's layout test makes at the screen size in use (screen_checks::
// UseScreen): a screen opened as a player meets it must cover what it covers, keep every button
// it shows in the safe area, draw every text whole, and answer a tap at each button's screen
// point, made through the event system, with that button's own action.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/views/widgets/buttons/button_base.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/text_label.h"
#include "tests/support/screen_checks.h"

namespace kavrik::views::testing {

// One screen as shown.
struct ShownScreen {
  platform::SceneObject* root = nullptr;
  // What must cover the whole screen: backdrops, dimmers, the shade a tap outside a panel lands on.
  std::vector<platform::SceneObject*> covers;
  // What must lie in the safe area besides the shown buttons.
  std::vector<platform::SceneObject*> inside;
  // Labels that stand on a button without being its caption (a tile's price under its icon): they
  // must read whole, but need not be centred on the button.
  std::vector<const platform::TextLabel*> notCaptions = {};
};

struct ScreenCase {
  std::string name;
  // Opens a fresh screen in the state the case names; `close` closes what it opened.
  std::function<ShownScreen()> open;
  std::function<void()> close;
  // Each shown button's name and what shows that its tap reached its action; none for an action
  // with nothing of its own to see, whose button's click is then what is checked.
  std::map<std::string, std::function<bool()>> taps;
  // Where a finger aims at a button that the screen covers in part (a shade under a panel), as a
  // fraction of the button's rectangle; the centre for every button not named.
  std::map<std::string, platform::Vector2> aimAt = {};
};

template <typename Pointer>
bool IsOneOf(const void* object, const std::vector<Pointer>& objects) {
  for (const Pointer listed : objects)
    if (listed == object) return true;
  return false;
}

// Every shown text's problems (screen_checks::TextProblems), `notCaptions` spared the centring rule.
inline std::vector<std::string> TextProblemsOf(const ShownScreen& screen) {
  return screen_checks::TextProblemsOf(*screen.root, [&screen](const platform::TextLabel& label) {
    return IsOneOf(&label, screen.notCaptions) ? INFINITY : 2.0f;
  });
}

// Checks `c` at the screen size in use; the names of the shown buttons that take taps (the
// interactable ones), in hierarchy order.
inline std::vector<std::string> ExpectShownAsLaidOut(const ScreenCase& c) {
  std::vector<std::string> names;
  const ShownScreen screen = c.open();
  EXPECT_NE(screen.root, nullptr);
  if (screen.root != nullptr) {
    for (platform::SceneObject* cover : screen.covers)
      EXPECT_EQ(screen_checks::NotCoveringTheScreen(*cover), "");
    for (platform::SceneObject* part : screen.inside) EXPECT_EQ(screen_checks::OutsideSafeArea(*part), "");
    for (const std::string& problem : TextProblemsOf(screen)) ADD_FAILURE() << problem;
    for (platform::SceneObject* button : screen_checks::ShownButtons(*screen.root)) {
      if (!IsOneOf(button, screen.covers)) {
        EXPECT_EQ(screen_checks::OutsideSafeArea(*button), "");
      }
      if (button->GetComponent<app::ButtonBase>()->Interactable()) names.push_back(button->Name());
    }
  }
  c.close();
  return names;
}

// Taps the button named `name` of `screen` where the player sees it: its click must be raised.
inline void ExpectTapClicks(const ShownScreen& screen, const std::string& name,
                            platform::Vector2 aim = {0.5f, 0.5f}) {
  SCOPED_TRACE(name);
  app::ScaleButton* found = nullptr;
  if (screen.root != nullptr)
    for (platform::SceneObject* shown : screen_checks::ShownButtons(*screen.root))
      if (shown->Name() == name) found = shown->GetComponent<app::ScaleButton>();
  EXPECT_NE(found, nullptr) << "a shown scale button";
  if (found == nullptr) return;
  bool clicked = false;
  found->onClick.AddListener([&clicked] { clicked = true; });
  platform::SceneObject& object = found->GetSceneObject();
  EXPECT_EQ(screen_checks::Tap(object, screen_checks::ScreenPointOf(object, aim)), "");
  EXPECT_TRUE(clicked) << "the tap raised its click";
}

// The whole walk of `c` at the screen size in use. A tap whose action shows is made on a fresh
// screen of its own; the taps whose actions have nothing of their own to see share one, in turn.
inline platform::Vector2 AimOf(const ScreenCase& c, const std::string& name) {
  const auto aim = c.aimAt.find(name);
  return aim != c.aimAt.end() ? aim->second : platform::Vector2{0.5f, 0.5f};
}

inline void ExpectScreenWalk(const ScreenCase& c) {
  SCOPED_TRACE(c.name);
  std::vector<std::string> clickOnly;
  for (const std::string& name : ExpectShownAsLaidOut(c)) {
    const auto reached = c.taps.find(name);
    if (reached == c.taps.end()) {
      ADD_FAILURE() << name << ": a button the test does not know";
      continue;
    }
    if (!reached->second) {
      clickOnly.push_back(name);
      continue;
    }
    ExpectTapClicks(c.open(), name, AimOf(c, name));
    EXPECT_TRUE(reached->second()) << name << ": the tap reached its action";
    c.close();
  }
  if (clickOnly.empty()) return;
  const ShownScreen shared = c.open();
  for (const std::string& name : clickOnly) ExpectTapClicks(shared, name, AimOf(c, name));
  c.close();
}

// A check that the journal's last entry is `entry`, for the taps of a case.
inline std::function<bool()> LastIs(const std::vector<std::string>& journal, std::string entry) {
  return [&journal, entry = std::move(entry)] { return !journal.empty() && journal.back() == entry; };
}

}  // namespace kavrik::views::testing
