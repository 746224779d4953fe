// The lobby as a returning player meets it after the real sign-in, at every resolution of the
// table, the screen changed while the lobby is open: every button of the lobby lies on the screen
// inside the safe area where a finger can tap it, and a tap at each one's screen point reaches its
// handler, seen by what the handler does. The store (from its button and the free chips' button),
// the settings, the table selection, the reward center, the free spin and the player's card open
// from the lobby by a tap and close by a tap on their close button; quick play asks the game
// server for a table; and the how-to-play card starts the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/views/widgets/buttons/button_base.h"
#include "meta/views/free_spin_ui_views.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/reward_center_ui_view.h"
#include "meta/views/select_table_ui_view.h"
#include "meta/views/settings_ui_view.h"
#include "meta/views/store_ui_view.h"
#include "net/protocol/table_messages.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_target.h"
#include "platform/ui/scroll_snap.h"
#include "tests/client/screens_as_shown.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/support/screen_checks.h"
#include "tests/views/jpeg_capture.h"
#include "tutorial/views/tutorial_ui_view.h"
#include "views/profile/in_game_profile_ui_views.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
using testing::OnScreen;
using testing::Shown;

// The scene object of the T on screen, or null.
template <typename T>
platform::SceneObject* ShownView() {
  const auto views = Shown<T>();
  return views.empty() ? nullptr : &views[0]->GetSceneObject();
}

// A screen the lobby opens: the lobby's button, the view that shows it, and where its close
// button is tapped (its centre, unless it is a backdrop that a tap beside the panel closes).
struct LobbyScreen {
  const char* button;
  std::function<platform::SceneObject*()> view;
  const char* close;
  platform::Vector2 closeAt;
};

const std::vector<LobbyScreen>& LobbyScreens() {
  static const std::vector<LobbyScreen> screens = {
      {"StoreButton", ShownView<meta::StoreUiView>, "CloseButton", {0.5f, 0.5f}},
      {"FreeChipsButton", ShownView<meta::StoreUiView>, "CloseButton", {0.5f, 0.5f}},
      {"SettingsButton", ShownView<meta::SettingsUiView>, "CloseButton", {0.5f, 0.5f}},
      {"SelectTableCard", ShownView<meta::SelectTableUiView>, "CloseButton", {0.5f, 0.5f}},
      {"RewardCenterButton", ShownView<meta::RewardCenterUiView>, "CloseButton", {0.5f, 0.5f}},
      {"FreeSpinButton", ShownView<meta::FreeSpinUiView>, "CloseButton", {0.5f, 0.5f}},
      // The player's card closes on a tap on its backdrop beside the card.
      {"ProfileButton", ShownView<views::InGameUserProfileUiView>, "BgCloseButton", {0.95f, 0.5f}},
  };
  return screens;
}

class ClientLobbyScreens : public testing::ClientInTheLobby {
 protected:
  platform::SceneObject* Lobby() { return ShownView<meta::LobbyUiView>(); }

  // The shown button `name` below the screen `rootOf` finds, once a finger can tap it at `at`, or
  // null with a failure that names the button and what stops the tap. The screen is looked for
  // anew each frame: a view may be replaced by another instance while it opens.
  platform::SceneObject* TappableButton(const std::function<platform::SceneObject*()>& rootOf,
                                        const std::string& name, platform::Vector2 at) {
    platform::SceneObject* found = nullptr;
    std::string problem = "no button " + name + " is shown";
    const bool ready = ServeUntil([&] {
      platform::SceneObject* live = rootOf();
      for (app::ButtonBase* button :
           live != nullptr ? testing::ButtonsBelow(*live) : std::vector<app::ButtonBase*>{}) {
        platform::SceneObject& object = button->GetSceneObject();
        if (object.Name() != name || !testing::IsShown(object)) continue;
        found = &object;
        problem = checks::TapProblem(object, checks::ScreenPointOf(object, at));
        if (problem.empty()) return true;
      }
      return false;
    });
    if (!ready) ADD_FAILURE() << problem;
    return ready ? found : nullptr;
  }
  // Taps the button where a finger can; false, with the failure, when none can be tapped.
  bool TapButton(const std::function<platform::SceneObject*()>& rootOf, const std::string& name,
                 platform::Vector2 at = {0.5f, 0.5f}) {
    platform::SceneObject* button = TappableButton(rootOf, name, at);
    if (button == nullptr) return false;
    EXPECT_EQ(checks::Tap(*button, checks::ScreenPointOf(*button, at)), "");
    return true;
  }
  bool TapLobbyButton(const std::string& name) {
    return TapButton([this] { return Lobby(); }, name);
  }

  // Every shown button of the lobby: inside the safe area, and a finger can tap it there.
  void ExpectEveryLobbyButtonWithinReach() {
    platform::SceneObject* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    // A card sliding in with the auto-scroll is on its way, not where it rests: look once it rests.
    const auto lobbies = Shown<meta::LobbyUiView>();
    ASSERT_FALSE(lobbies.empty());
    platform::ScrollSnap* carousel = lobbies[0]->Promo()->Carousel();
    ASSERT_TRUE(carousel != nullptr && carousel->Content() != nullptr);
    ASSERT_TRUE(ServeUntil([&] {
      return !platform::TweenManager::Instance().IsTweening(
          platform::TweenTarget(carousel->Content()->GetTransform()));
    }));
    std::size_t shown = 0;
    for (app::ButtonBase* button : testing::ButtonsBelow(*lobby)) {
      platform::SceneObject& object = button->GetSceneObject();
      if (!testing::IsShown(object)) continue;
      ++shown;
      EXPECT_EQ(checks::OutsideSafeArea(object), "");
      EXPECT_EQ(checks::TapProblem(object), "");
    }
    // The top bar's five, the free spin, the three cards and the carousel's card in view.
    EXPECT_GE(shown, 10U);
  }
};

TEST_F(ClientLobbyScreens, EveryLobbyButtonIsWithinReachAndEveryScreenItOpensClosesByATapOnItsCloseButton) {
  SignInToTheLobby();
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    ExpectEveryLobbyButtonWithinReach();
    for (const LobbyScreen& screen : LobbyScreens()) {
      SCOPED_TRACE(screen.button);
      ASSERT_TRUE(TapLobbyButton(screen.button));
      ASSERT_TRUE(ServeUntil([&] { return screen.view() != nullptr; })) << "the tap opened nothing";
      ASSERT_TRUE(TapButton(screen.view, screen.close, screen.closeAt));
      ASSERT_TRUE(ServeUntil([&] { return screen.view() == nullptr; })) << "the close button left it open";
      ASSERT_TRUE(ServeUntil([&] { return OnScreen<meta::LobbyUiView>(); }));
    }
    SCOPED_TRACE("PlayNowCard");
    const std::size_t asked = Sent<net::protocol::QuickPlayRequest>();
    ASSERT_TRUE(TapLobbyButton("PlayNowCard"));
    EXPECT_TRUE(ServeUntil([&] { return Sent<net::protocol::QuickPlayRequest>() == asked + 1; }))
        << "quick play asked no table";
    // The refused quick play takes the loading overlay and its blocker down again.
    EXPECT_NE(TappableButton([this] { return Lobby(); }, "PlayNowCard", {0.5f, 0.5f}), nullptr);
  }
  SCOPED_TRACE("HowToPlayCard");
  ASSERT_TRUE(TapLobbyButton("HowToPlayCard"));
  EXPECT_TRUE(ServeUntil([] {
    return OnScreen<tutorial::views::TutorialUiView>() && !OnScreen<meta::LobbyUiView>();
  })) << "the tutorial did not start";
}

// The lobby after the real sign-in and each screen it opens, on the reference phone and a wide one:
// every button that takes a touch says what it does and no text is a name from the code
// (CaptionProblemsOf). Captures of the free spin and the reward center at 1334x750.
TEST_F(ClientLobbyScreens, TheLobbyAndEveryScreenItOpensSayWhatEachButtonDoes) {
  SignInToTheLobby();
  for (const checks::Resolution& resolution : {checks::kResolutions[1], checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    ExpectEveryLobbyButtonWithinReach();
    std::size_t checked = 0;
    std::vector<std::string> problems = testing::CaptionProblemsOf(*Lobby(), "the lobby", checked);
    EXPECT_GE(checked, 10U);
    for (const LobbyScreen& screen : LobbyScreens()) {
      SCOPED_TRACE(screen.button);
      ASSERT_TRUE(TapLobbyButton(screen.button));
      // Its content is in when its close button takes a tap.
      ASSERT_NE(TappableButton(screen.view, screen.close, screen.closeAt), nullptr);
      Frames(30);
      std::size_t onScreen = 0;
      for (std::string& problem : testing::CaptionProblemsOf(*screen.view(), screen.button, onScreen))
        problems.push_back(std::move(problem));
      EXPECT_GE(onScreen, 1U);
      if (resolution.width == 1334) {
        const std::string name = screen.button;
        if (name == "FreeSpinButton") {
          EXPECT_TRUE(views::testing::CaptureScreenAsJpeg("free_spin_1334x750.jpg").has_value());
        } else if (name == "RewardCenterButton") {
          EXPECT_TRUE(views::testing::CaptureScreenAsJpeg("reward_center_1334x750.jpg").has_value());
        }
      }
      ASSERT_TRUE(TapButton(screen.view, screen.close, screen.closeAt));
      ASSERT_TRUE(ServeUntil([&] { return screen.view() == nullptr; }));
      ASSERT_TRUE(ServeUntil([&] { return OnScreen<meta::LobbyUiView>(); }));
    }
    std::string all;
    for (const std::string& problem : problems) all.append("\n  ").append(problem);
    EXPECT_TRUE(problems.empty()) << problems.size() << ":" << all;
  }
}

// The object named `name` below `root`, or null.
platform::SceneObject* Below(platform::SceneObject& root, const std::string& name) {
  std::vector<platform::Transform*> pending{&root.GetTransform()};
  while (!pending.empty()) {
    platform::Transform* at = pending.back();
    pending.pop_back();
    if (at->GetSceneObject().Name() == name) return &at->GetSceneObject();
    for (std::size_t i = 0; i < at->ChildCount(); ++i) pending.push_back(at->GetChild(i));
  }
  return nullptr;
}

// What `slot` says on the wheel, with what keeps a player from reading it whole: its text must be
// drawn, on the screen, inside its own rectangle and covered by nothing of the popup (the wheel's
// artwork lies under it).
std::string SlotProblems(const meta::PrizeSlotView& slot, const platform::SceneObject& popup,
                         const std::vector<platform::DrawItem>& items) {
  const auto* label = slot.GetSceneObject().GetComponent<platform::TextLabel>();
  if (label == nullptr) return "slot " + std::to_string(slot.SlotId()) + " has no text";
  const std::vector<checks::DrawnText> drawn = checks::DrawnTexts(items);
  if (std::none_of(drawn.begin(), drawn.end(),
                   [&](const checks::DrawnText& text) { return text.label == label; }))
    return "slot " + std::to_string(slot.SlotId()) + " \"" + label->Text() + "\" is not drawn";
  std::string problems;
  for (const std::string& problem : checks::TextProblems(*label, popup, items)) problems += problem + "; ";
  return problems;
}

// The free spin as a player meets it after the real sign-in, on the reference phone and a wide one:
// the lobby's FREE SPIN button opens the wheel with each of its fifteen slots reading its prize in
// chips (no dollar sign, millions short), all drawn whole over the wheel; SPIN turns the wheel, and
// where it stops, under the pointer, the win slot reads the prize the server awarded while the
// prize that stood there moves to the award's old slot. Collect closes the popup, and once the next
// spin's countdown has run out the button opens the wheel again.
TEST_F(ClientLobbyScreens, TheFreeSpinWheelReadsEveryPrizeAndStopsOnTheAwardedOne) {
  // The award is the prize of slot 12; slot 6 under the pointer first holds 10,000. The next spin
  // comes two seconds later.
  std::string collected = testing::FreeSpinInfoJson("not_available", 2);
  collected.insert(collected.size() - 1,
                   R"(,"spin_result_prize":{"idx":12,"type":"chips","amount":2000000})");
  restRoutes_["/free_spin/collect"] =
      tests::TestReply{200, R"({"free_spin_info":)" + collected + "}", {}, {}, false};
  const std::vector<std::string> before = {"1,000",   "25,000", "5,000",  "1.00 M", "2,500",
                                           "100,000", "10,000", "50,000", "7,500",  "250,000",
                                           "500",     "75,000", "2.00 M", "15,000", "500,000"};
  std::vector<std::string> after = before;
  after[meta::FreeSpinView::WinSlotId] = "2.00 M";
  after[12] = "10,000";
  SignInToTheLobby();
  const auto popup = [] { return ShownView<meta::FreeSpinUiView>(); };
  for (const checks::Resolution& resolution : {checks::kResolutions[1], checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    // After the first spin the button counts down to the next one before it takes a tap.
    ASSERT_NE(TappableButton([this] { return Lobby(); }, "FreeSpinButton", {0.5f, 0.5f}), nullptr);
    ASSERT_TRUE(TapLobbyButton("FreeSpinButton"));
    ASSERT_NE(TappableButton(popup, "SpinButton", {0.5f, 0.5f}), nullptr);
    Frames(10);
    const auto wheelReads = [&](const std::vector<std::string>& amounts) {
      const auto views = Shown<meta::FreeSpinUiView>();
      ASSERT_FALSE(views.empty());
      meta::FreeSpinView* wheel = views[0]->Wheel();
      ASSERT_NE(wheel, nullptr);
      ASSERT_EQ(wheel->Slots().size(), 15U);
      const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
      for (const auto& ref : wheel->Slots()) {
        const meta::PrizeSlotView* slot = ref.Get();
        ASSERT_NE(slot, nullptr);
        SCOPED_TRACE("slot " + std::to_string(slot->SlotId()));
        EXPECT_EQ(slot->AmountText(), amounts[static_cast<std::size_t>(slot->SlotId())]);
        EXPECT_EQ(SlotProblems(*slot, views[0]->GetSceneObject(), items), "");
      }
      // The win slot is the one right under the pointer: on its column, and the nearest to it.
      platform::SceneObject* pointer = Below(views[0]->GetSceneObject(), "Pointer");
      ASSERT_NE(pointer, nullptr);
      const platform::Rect tip = checks::ScreenRectOf(*pointer);
      const auto distance = [&](const meta::PrizeSlotView& slot) {
        const platform::Vector2 at =
            checks::ScreenPointOf(const_cast<platform::SceneObject&>(slot.GetSceneObject()));
        return std::hypot(at.x - tip.Center().x, at.y - tip.Center().y);
      };
      const meta::PrizeSlotView* win = wheel->Slots()[meta::FreeSpinView::WinSlotId].Get();
      EXPECT_NEAR(checks::ScreenPointOf(const_cast<platform::SceneObject&>(win->GetSceneObject())).x,
                  tip.Center().x, 1.0f);
      for (const auto& ref : wheel->Slots()) {
        if (ref.Get() != win) {
          EXPECT_LT(distance(*win), distance(*ref.Get())) << ref.Get()->SlotId();
        }
      }
    };
    {
      SCOPED_TRACE("before the spin");
      wheelReads(before);
    }
    if (resolution.width == 1334) {
      EXPECT_TRUE(views::testing::CaptureScreenAsJpeg("free_spin_1334x750.jpg").has_value());
    }
    ASSERT_TRUE(TapButton(popup, "SpinButton"));
    // The wheel turns until the collect button shows where the spin button was.
    ASSERT_NE(TappableButton(popup, "CollectButton", {0.5f, 0.5f}), nullptr);
    Frames(10);
    {
      SCOPED_TRACE("after the spin");
      wheelReads(after);
    }
    if (resolution.width == 1334) {
      EXPECT_TRUE(views::testing::CaptureScreenAsJpeg("free_spin_won_1334x750.jpg").has_value());
    }
    ASSERT_TRUE(TapButton(popup, "CollectButton"));
    ASSERT_TRUE(ServeUntil([&] { return popup() == nullptr; })) << "collect left the wheel open";
    ASSERT_TRUE(ServeUntil([&] { return OnScreen<meta::LobbyUiView>(); }));
  }
}

// The own profile opened from the lobby, its Level page pressed: a tap beside the card still closes
// it, and the lobby's buttons take touches again.
TEST_F(ClientLobbyScreens, TheOwnProfilesLevelPageStillClosesByATapBesideTheCard) {
  SignInToTheLobby();
  using views::InGameUserProfileUiView;
  ASSERT_TRUE(TapLobbyButton("ProfileButton"));
  ASSERT_TRUE(ServeUntil([] { return ShownView<InGameUserProfileUiView>() != nullptr; }));
  Frames(30);
  ASSERT_TRUE(TapButton(ShownView<InGameUserProfileUiView>, "LevelButton"));
  Frames(30);
  const auto cards = Shown<InGameUserProfileUiView>();
  ASSERT_FALSE(cards.empty());
  EXPECT_TRUE(cards[0]->inGameUserLevelUiView->GetSceneObject().ActiveSelf()) << "the level page shows";
  ASSERT_TRUE(TapButton(ShownView<InGameUserProfileUiView>, "BgCloseButton", {0.95f, 0.5f}));
  EXPECT_TRUE(ServeUntil([] { return ShownView<InGameUserProfileUiView>() == nullptr; }))
      << "the profile stayed open";
  ExpectEveryLobbyButtonWithinReach();
}

}  // namespace
}  // namespace kavrik::client
