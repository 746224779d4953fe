// The lobby as a returning player meets it after the real sign-in, at every resolution of the
// table, the screen changed while the lobby is open: every button of the lobby lies on the screen
// inside the safe area where a finger can tap it, and a tap at each one's screen point reaches its
// handler, seen by what the handler does. The store (from its button and the free chips' button),
// the settings, the table selection, the reward center, the free spin and the player's card open
// from the lobby by a tap and close by a tap on their close button; quick play asks the game
// server for a table; and the how-to-play card starts the tutorial.
#include <gtest/gtest.h>

#include <functional>
#include <string>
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
