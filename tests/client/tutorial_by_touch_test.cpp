// The tutorial on the assembled client as a player meets it, by touches alone through the event
// system, from the lobby's HOW TO PLAY card, in the basic and the variant form, at two screen
// sizes: every touch on a card lands where the card is seen and the event system meets that card
// first, also where the page has lifted it over the dark layer; page 8's three taps select the
// cards one by one and send the pointing hand to Discard; at page 10's throw each lifted card of
// the hand takes the touch at its screen point and a drag of a blocked card throws nothing.
// Played through, every page that asks for a throw goes on after a drag up or a double tap of its
// card, and the last page's exit leads back to the lobby.
// Leaving in the middle of a page's script (the exit button and the question's YES, or the
// variant's exit at once), also in the deal of page 5 of a fresh install, leaves a lobby that lives
// on for ten seconds of frames, logs no error of a page or a chain, takes touches and runs the next
// tutorial to page 6 as the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/prefs/binary_prefs.h"
#include "app/views/widgets/buttons/button_base.h"
#include "game/factories/game_funnels.h"
#include "game/model/table.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/settings_ui_view.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "tests/client/screens_as_shown.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/support/screen_checks.h"
#include "tests/tutorial/scripted_tutorial_player.h"
#include "tutorial/controllers/tutorial_controller.h"
#include "tutorial/views/tutorial_ui_view.h"
#include "views/cards/card_view.h"
#include "views/seats/hand_view.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
using testing::Shown;
using tutorial::controllers::TutorialController;
using tutorial::testing::ScriptedTutorialPlayer;

constexpr double kFrame = 1.0 / 60.0;

const checks::Resolution& ScreenNamed(const char* name) {
  for (const checks::Resolution& resolution : checks::kResolutions)
    if (std::string(resolution.name) == name) return resolution;
  return checks::kResolutions[0];
}

class ClientTutorialByTouch : public testing::ClientInTheLobby {
 protected:
  void TearDown() override {
    player_.reset();
    tutorial_.reset();
    hand_ = nullptr;
    ClientInTheLobby::TearDown();
    game::factories::GameFunnelSelector::ResetForTests();
  }

  // Signs in as a returning player (to the lobby) or as a fresh install (into the tutorial, which
  // opens by itself), the game server holding the basic or the variant funnel.
  void SignIn(bool variant, bool freshInstall) {
    if (freshInstall) {
      app::prefs::BinaryPrefs prefs(folder_.Path().string(), nullptr);
      prefs.SetBool("TutorialShowed", false);
      prefs.Save();
    }
    Start();
    AcceptLoginWithTheChallengeStarted(71 * testing::kHourMs, testing::kChips);
    ASSERT_TRUE(ServeUntil([&] { return Tutorial() != nullptr || LobbyShown(); }));
    // The experiment service assigns the variant funnels only; the basic form is the Default
    // funnel, which the client keeps when no assignment arrives.
    if (!variant) {
      ASSERT_EQ(Tutorial(), nullptr);
      game::factories::GameFunnelSelector::Instance().SetGameFunnel(game::factories::GameFunnelType::Default);
    }
    ASSERT_NE(game::factories::GameFunnelSelector::Instance().GetGameFunnelType() ==
                  game::factories::GameFunnelType::Default,
              variant);
  }

  static bool LobbyShown() {
    const auto lobbies = Shown<meta::LobbyUiView>();
    return !lobbies.empty() && Shown<tutorial::views::TutorialUiView>().empty();
  }
  static platform::SceneObject* LobbyButton(const std::string& name) {
    const auto lobbies = Shown<meta::LobbyUiView>();
    if (lobbies.empty()) return nullptr;
    for (app::ButtonBase* button : testing::ButtonsBelow(lobbies[0]->GetSceneObject()))
      if (button->GetSceneObject().Name() == name && testing::IsShown(button->GetSceneObject()))
        return &button->GetSceneObject();
    return nullptr;
  }
  // Taps the lobby's button `name` once a finger can reach it.
  bool TapLobbyButton(const std::string& name) {
    std::string problem = "no " + name + " is shown";
    const bool tapped = ServeUntil([&] {
      platform::SceneObject* button = LobbyButton(name);
      if (button == nullptr) return false;
      problem = checks::TapProblem(*button);
      if (!problem.empty()) return false;
      platform::Input::Instance().InjectTap(0, checks::ScreenPointOf(*button));
      return true;
    });
    EXPECT_TRUE(tapped) << problem;
    Frames(10);
    return tapped;
  }

  static std::shared_ptr<TutorialController> Tutorial() {
    for (auto* view : Shown<tutorial::views::TutorialUiView>())
      if (auto controller = std::dynamic_pointer_cast<TutorialController>(view->TutorialController()))
        return controller;
    return nullptr;
  }
  static tutorial::views::TutorialUiView* Overlay() {
    const auto views = Shown<tutorial::views::TutorialUiView>();
    return views.empty() ? nullptr : views[0];
  }
  int Page() const { return tutorial_ ? tutorial_->CommandExecutor().PageId() : -1; }

  // The tutorial on screen, with a player who acts through the finger helpers below.
  bool TakeOverTheTutorial() {
    if (!ServeUntil([] { return Tutorial() != nullptr && Overlay() != nullptr; })) return false;
    tutorial_ = Tutorial();
    hand_ = dynamic_cast<tutorial::views::BasicTutorialPlayerDeckView*>(
        tutorial_->ReferencesHolder()->MyPlayerDeckView().get());
    player_ = std::make_unique<ScriptedTutorialPlayer>(tutorial_, Overlay(), false);
    player_->UseTouches({[this](platform::SceneObject& object) { return TapObject(object); },
                         [this](kavrik::views::CardView& card) { return ThrowByTouch(card); }});
    return player_->Ready();
  }
  // A throw of `card` where the finger meets it: a drag up, or on the pages listed in
  // doubleTapPages_ a double tap. Records the page when the card reached the table.
  bool ThrowByTouch(kavrik::views::CardView& card) {
    if (!throwing_) return false;
    const std::optional<platform::Vector2> at = CardPoint(card);
    if (!at) return false;
    const auto& table = tutorial_->ReferencesHolder()->Table();
    const std::size_t thrown = table->ThrownCards().size();
    const int page = Page();
    const bool doubleTap = doubleTapPages_.count(page) != 0;
    if (doubleTap) {
      platform::Input::Instance().InjectTap(0, *at);
      Frames(3);
      platform::Input::Instance().InjectTap(0, *at);
      Frames(3);
    } else {
      DragUp(*at);
    }
    if (table->ThrownCards().size() > thrown) (doubleTap ? tappedThrows_ : draggedThrows_).push_back(page);
    return true;
  }
  // Taps HOW TO PLAY and takes the tutorial over.
  bool OpenTheTutorialByTouch() { return TapLobbyButton("HowToPlayCard") && TakeOverTheTutorial(); }

  // Frames with the game server served and the player acting, until `done` or `seconds`.
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) {
      if (done()) return true;
      Frames(1);
      if (player_) player_->Step(kFrame);
    }
    return done();
  }

  // Where a finger meets `card` first: its middle, or else a part of it that the neighbours in the
  // fan leave uncovered. Empty with `problem` set when there is none.
  std::optional<platform::Vector2> CardPoint(kavrik::views::CardView& card) {
    const platform::Transform& transform = card.GetSceneObject().GetTransform();
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) return std::nullopt;
    for (const platform::Vector3 local : {platform::Vector3{0.0f, 0.0f, 0.0f},
                                          {-0.25f, 0.0f, 0.0f},
                                          {-0.3f, 0.4f, 0.0f},
                                          {0.25f, 0.0f, 0.0f},
                                          {0.0f, 0.45f, 0.0f}}) {
      const platform::Vector3 at = camera->WorldToScreenPoint(transform.TransformPoint(local));
      const platform::Vector2 point{at.x, at.y};
      problem_ = checks::TapProblem(card.GetSceneObject(), point);
      if (problem_.empty()) return point;
    }
    return std::nullopt;
  }
  // What a touch at `point` meets, first first, for the message of a touch that cannot land.
  static std::string HitsAt(platform::Vector2 point) {
    std::string hits;
    for (const platform::RaycastResult& hit : platform::EventSystem::RaycastAll(point))
      if (const platform::SceneObject* object = hit.gameObject.Get())
        hits += "\n  " + checks::PathOf(*object) + " at " +
                checks::Describe(checks::ScreenRectOf(const_cast<platform::SceneObject&>(*object)));
    return hits;
  }
  bool DarkLayerOn() const {
    const auto* overlay = Overlay();
    return overlay != nullptr && overlay->goDarkLayer != nullptr && overlay->goDarkLayer->ActiveInHierarchy();
  }

  // A tap where the object is seen: a button, or a card of the hand.
  bool TapObject(platform::SceneObject& object) {
    auto* card = object.GetComponent<kavrik::views::CardView>();
    std::optional<platform::Vector2> at;
    if (card != nullptr) {
      at = CardPoint(*card);
    } else {
      // Its middle, or else a part of it that nothing drawn over it covers (a lifted card may lie
      // over a corner of a decision button).
      for (const platform::Vector2 fraction : {platform::Vector2{0.5f, 0.5f},
                                               {0.25f, 0.5f},
                                               {0.75f, 0.5f},
                                               {0.5f, 0.75f},
                                               {0.1f, 0.5f},
                                               {0.9f, 0.5f},
                                               {0.5f, 0.9f},
                                               {0.1f, 0.9f},
                                               {0.9f, 0.9f}}) {
        const platform::Vector2 point = checks::ScreenPointOf(object, fraction);
        problem_ = checks::TapProblem(object, point);
        if (problem_.empty()) {
          at = point;
          break;
        }
      }
      if (!at) {
        problem_ += " in " + checks::Describe(checks::ScreenRectOf(object)) +
                    "; there:" + HitsAt(checks::ScreenPointOf(object));
      }
    }
    if (!at) return false;
    if (card != nullptr && DarkLayerOn()) ++liftedCardTouches_;
    const bool discardOnPage8 = Page() == 8 && card == nullptr;
    if (discardOnPage8) handAtDiscard_ = HandNear(object);
    platform::Input::Instance().InjectTap(0, *at);
    Frames(3);
    if (card != nullptr && Page() == 8)
      selections_.push_back(
          static_cast<int>(tutorial_->ReferencesHolder()->MyPlayerDeck()->GetSelectedCards().size()));
    return true;
  }
  // Whether the pointing hand is shown just above `button` (it bobs between one and two units over
  // it, a third of a unit to its left).
  static bool HandNear(platform::SceneObject& button) {
    const auto hands = Shown<kavrik::views::HandView>();
    if (hands.empty()) return false;
    const platform::Vector3 hand = hands[0]->GetSceneObject().GetTransform().Position();
    const platform::Vector3 target = button.GetTransform().Position();
    return std::abs(hand.x - target.x) < 1.0f && hand.y - target.y > 0.5f && hand.y - target.y < 2.5f;
  }

  // A finger drags from `from` up by a third of the screen over eight frames and lifts.
  void DragUp(platform::Vector2 from) {
    auto& input = platform::Input::Instance();
    const float dy = static_cast<float>(platform::Screen::Instance().Height()) / 3.0f;
    input.InjectTouchDown(0, from);
    for (int step = 1; step <= 8; ++step) {
      Frames(1);
      input.InjectTouchMove(0, {from.x, from.y + dy * static_cast<float>(step) / 8.0f});
    }
    Frames(1);
    input.InjectTouchUp(0, {from.x, from.y + dy});
    Frames(3);
  }

  // A drag of each blocked card of the hand where the finger meets it: none is thrown.
  void DragTheBlockedCards() {
    const auto& table = tutorial_->ReferencesHolder()->Table();
    for (auto* card : hand_->CardViews()) {
      if (!card->GetCard() || !hand_->CheckCardBlocked(*card->GetCard())) continue;
      const std::optional<platform::Vector2> at = CardPoint(*card);
      if (!at) continue;
      const std::size_t thrown = table->ThrownCards().size();
      DragUp(*at);
      Frames(30);
      EXPECT_EQ(table->ThrownCards().size(), thrown) << "a blocked card was thrown on page " << Page();
      ++blockedDrags_;
    }
  }

  // By touch from the first page to the first throw (page 10), the player's hand lifted over the
  // dark layer: page 8's three taps select the cards one by one and send the pointing hand to
  // Discard; on page 10 the event system meets each lifted card first at its screen point, and a
  // drag of a blocked card throws nothing. Then the exit button back to the lobby.
  void PlayToTheFirstThrow(bool variant) {
    ASSERT_TRUE(TakeOverTheTutorial());
    // It stops at the first throw, which the test makes itself.
    throwing_ = false;
    const auto throwable = [this] {
      for (auto* card : hand_->CardViews())
        if (card->GetCard() && !hand_->CheckCardBlocked(*card->GetCard())) return card;
      return static_cast<kavrik::views::CardView*>(nullptr);
    };
    ASSERT_TRUE(PlayUntil(
        [&] {
          return Page() == 10 && tutorial_->ReferencesHolder()->MyPlayerDeck()->IsTurnStarted() &&
                 throwable() != nullptr;
        },
        200.0))
        << "stuck on page " << Page() << ": " << problem_;
    player_.reset();
    EXPECT_EQ(selections_, (std::vector<int>{1, 2, 3})) << "page 8's taps each select one card";
    EXPECT_TRUE(handAtDiscard_) << "the pointing hand moves to Discard once three are selected";
    EXPECT_GT(liftedCardTouches_, 0) << "the lifted cards took page 8's taps over the dark layer";
    ASSERT_TRUE(DarkLayerOn());
    std::size_t met = 0;
    for (auto* card : hand_->CardViews()) {
      SCOPED_TRACE(card->GetCard() ? card->GetCard()->Id() : -1);
      EXPECT_TRUE(CardPoint(*card).has_value()) << "the lifted card takes the touch: " << problem_;
      ++met;
    }
    EXPECT_EQ(met, 5U);
    DragTheBlockedCards();
    EXPECT_EQ(blockedDrags_, 4);
    EXPECT_EQ(Page(), 10);
    LeaveByTouch(variant);
  }

  void ResetCounts() {
    selections_.clear();
    handAtDiscard_ = false;
    blockedDrags_ = liftedCardTouches_ = 0;
    throwing_ = true;
    draggedThrows_.clear();
    tappedThrows_.clear();
  }

  // The overlay's exit button; in the basic form the question's YES as soon as it can be tapped.
  // Then the lobby, once the tutorial has gone.
  void LeaveByTouch(bool variant) {
    player_.reset();
    auto* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(ServeUntil([&] { return TapObject(*overlay->goButtonExit); })) << problem_;
    if (!variant) {
      auto* big = dynamic_cast<tutorial::views::BigWomanBubbleUiView*>(
          tutorial_->ReferencesHolder()->BigWomanView().get());
      ASSERT_NE(big, nullptr);
      ASSERT_TRUE(ServeUntil([&] {
        return big->GetBubbleState() == tutorial::views::BubbleState::Opened &&
               TapObject(big->btnRight->GetSceneObject());
      })) << problem_;
    }
    tutorial_.reset();
    hand_ = nullptr;
    ASSERT_TRUE(ServeUntil([] { return LobbyShown(); }));
  }

  // Since the last call: a line at Error from a page, a chain or the page runner.
  std::vector<std::string> NewPageErrors() {
    std::vector<std::string> errors;
    const auto lines = Lines();
    for (std::size_t i = seenLines_; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.find("Error") == std::string::npos) continue;
      for (const char* source : {"Page", "Chain", "CommandSequence", "ReusableCommandExecutor", "Tutorial"})
        if (line.find(source) != std::string::npos) errors.push_back(line);
    }
    seenLines_ = lines.size();
    return errors;
  }

  std::shared_ptr<TutorialController> tutorial_;
  tutorial::views::BasicTutorialPlayerDeckView* hand_ = nullptr;
  std::unique_ptr<ScriptedTutorialPlayer> player_;
  std::string problem_;
  std::vector<int> selections_;
  bool handAtDiscard_ = false;
  int blockedDrags_ = 0;
  int liftedCardTouches_ = 0;
  std::size_t seenLines_ = 0;
  bool throwing_ = true;
  std::set<int> doubleTapPages_;
  std::vector<int> draggedThrows_;
  std::vector<int> tappedThrows_;
};

TEST_F(ClientTutorialByTouch, TheBasicTutorialIsPlayedByTouchToItsFirstThrowAtTwoScreenSizes) {
  SignIn(false, false);
  for (const char* screen : {"1334x750", "2340x1080"}) {
    SCOPED_TRACE(screen);
    checks::UseScreen(ScreenNamed(screen));
    ResetCounts();
    ASSERT_TRUE(TapLobbyButton("HowToPlayCard"));
    PlayToTheFirstThrow(false);
    EXPECT_EQ(NewPageErrors(), std::vector<std::string>{});
  }
}

TEST_F(ClientTutorialByTouch, TheVariantTutorialIsPlayedByTouchToItsFirstThrowAtTwoScreenSizes) {
  SignIn(true, false);
  for (const char* screen : {"1334x750", "2340x1080"}) {
    SCOPED_TRACE(screen);
    checks::UseScreen(ScreenNamed(screen));
    ResetCounts();
    ASSERT_TRUE(TapLobbyButton("HowToPlayCard"));
    PlayToTheFirstThrow(true);
    EXPECT_EQ(NewPageErrors(), std::vector<std::string>{});
  }
}

// The whole tutorial by touch: every page that asks for a throw goes on after a drag up (or, on the
// pages of `doubleTapPages`, a double tap) of its card, a drag of a blocked card at the first throw
// throws nothing, and the closing bubble's exit button (the overlay's in the variant, whose bubble
// has none) leads back to the lobby.
class ClientTutorialPlayedThrough : public ClientTutorialByTouch {
 protected:
  void PlayThrough(bool variant) {
    SignIn(variant, false);
    for (const char* screen : {"1334x750", "2340x1080"}) {
      SCOPED_TRACE(screen);
      checks::UseScreen(ScreenNamed(screen));
      ResetCounts();
      doubleTapPages_ = {11, 23};
      ASSERT_TRUE(OpenTheTutorialByTouch());
      ASSERT_TRUE(PlayUntil(
          [&] {
            if (Page() == 10 && blockedDrags_ == 0 &&
                tutorial_->ReferencesHolder()->MyPlayerDeck()->IsTurnStarted())
              DragTheBlockedCards();
            return tutorial_->CommandExecutor().IsCompleted();
          },
          300.0))
          << "stuck on page " << Page() << ": " << problem_;
      EXPECT_GT(blockedDrags_, 0);
      EXPECT_EQ(draggedThrows_, (std::vector<int>{10, 12, 13, 14, 24, 24, 24, 25}));
      EXPECT_EQ(tappedThrows_, (std::vector<int>{11, 23}));
      EXPECT_EQ(selections_, (std::vector<int>{1, 2, 3}));
      player_.reset();
      auto* big = dynamic_cast<tutorial::views::BigWomanBubbleUiView*>(
          tutorial_->ReferencesHolder()->BigWomanView().get());
      ASSERT_NE(big, nullptr);
      ASSERT_TRUE(ServeUntil([&] { return big->GetBubbleState() == tutorial::views::BubbleState::Opened; }));
      if (variant) {
        // The variant's closing bubble has no exit button of its own; the overlay's leaves at once.
        EXPECT_FALSE(big->goExitButton->ActiveInHierarchy());
        LeaveByTouch(true);
      } else {
        ASSERT_TRUE(ServeUntil([&] { return TapObject(big->btnExitButton->GetSceneObject()); })) << problem_;
        tutorial_.reset();
        hand_ = nullptr;
        ASSERT_TRUE(ServeUntil([] { return LobbyShown(); }));
      }
      EXPECT_EQ(NewPageErrors(), std::vector<std::string>{});
    }
  }
};

TEST_F(ClientTutorialPlayedThrough,
       TheBasicTutorialIsPlayedByTouchToItsLastPageAndBackToTheLobbyAtTwoScreenSizes) {
  PlayThrough(false);
}

TEST_F(ClientTutorialPlayedThrough,
       TheVariantTutorialIsPlayedByTouchToItsLastPageAndBackToTheLobbyAtTwoScreenSizes) {
  PlayThrough(true);
}

// Where the player leaves: on which pages, how far into each page's script; one tutorial each.
struct LeaveAt {
  int page;
  double into;  // seconds
};

class ClientTutorialLeft : public ClientTutorialByTouch {
 protected:
  // Signs in and leaves a tutorial at each of `leaves` in turn; after each, ten seconds of frames in
  // the lobby, which then runs a new tutorial to page 6 by touch.
  void LeaveAtEach(bool variant, bool freshInstall, const std::vector<LeaveAt>& leaves) {
    SignIn(variant, freshInstall);
    checks::UseScreen(ScreenNamed("1334x750"));
    // A fresh install meets the tutorial at once unless its funnel waits for HOW TO PLAY.
    bool opened = freshInstall && Tutorial() != nullptr;
    for (const LeaveAt& leave : leaves) {
      SCOPED_TRACE(::testing::Message() << "page " << leave.page << ", " << leave.into << " s in");
      ASSERT_TRUE(opened ? TakeOverTheTutorial() : OpenTheTutorialByTouch());
      opened = false;
      ASSERT_TRUE(PlayUntil([&] { return Page() == leave.page; }, 120.0))
          << "stuck on page " << Page() << ": " << problem_;
      // The player waits into the page's script, then leaves.
      for (double t = 0.0; t < leave.into; t += kFrame) Frames(1);
      ASSERT_EQ(Page(), leave.page);
      LeaveByTouch(variant);
      // Ten seconds in the lobby: nothing of the tutorial runs on.
      Frames(600);
      EXPECT_TRUE(LobbyShown());
      EXPECT_EQ(NewPageErrors(), std::vector<std::string>{});
      // The lobby takes touches: HOW TO PLAY runs a new tutorial, to page 6 by touch.
      ASSERT_TRUE(OpenTheTutorialByTouch());
      EXPECT_TRUE(PlayUntil([&] { return Page() == 6; }, 120.0))
          << "stuck on page " << Page() << ": " << problem_;
      LeaveByTouch(variant);
      Frames(60);
      EXPECT_EQ(NewPageErrors(), std::vector<std::string>{});
    }
  }
};

TEST_F(ClientTutorialLeft, TheBasicFormLeftByExitAndYesInPageScriptsLeavesALobbyThatRunsTheNextTutorial) {
  LeaveAtEach(false, false, {{5, 0.5}, {3, 0.1}, {4, 0.5}, {8, 0.2}, {9, 0.7}});
}

TEST_F(ClientTutorialLeft, TheVariantFormLeftByExitInPageFivesDealLeavesALobbyThatRunsTheNextTutorial) {
  LeaveAtEach(true, false, {{5, 0.5}, {5, 2.5}});
}

TEST_F(ClientTutorialLeft, AFreshInstallLeavingTheVariantInPageFivesDealKeepsALobbyThatRunsTheNextTutorial) {
  LeaveAtEach(true, true, {{5, 0.5}});
}

}  // namespace
}  // namespace kavrik::client
