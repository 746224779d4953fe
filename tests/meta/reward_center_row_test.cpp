// The reward center's row of cards dragged by touch as a player drags it, on a 4:3 tablet, a wide
// phone and the big tablet: a third of the viewport to the left on a card, then twice most of the
// viewport to the right. In every frame the row is drawn only inside its viewport and a touch
// where a card runs past the viewport's edge meets no card; let go, the row springs back with every
// card whole in view, and each card's claim is then taken by a tap and reaches the loopback game
// server, and each card's flip button turns it. A capture at the reference phone shows the row
// held far to the right and back at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_target.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/scroll_rect.h"
#include "tests/meta/meta_screen.h"
#include "tests/meta/reward_center_fixture.h"
#include "tests/meta/reward_center_on_screen.h"
#include "tests/support/screen_checks.h"
#include "tests/views/jpeg_capture.h"

namespace kavrik::meta::testing {
namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vector2;

constexpr checks::Resolution kRowScreens[] = {
    {1024, 768, "1024x768"}, {2340, 1080, "2340x1080"}, {2732, 2048, "2732x2048"}};

class RewardCenterRowTest : public RewardCenterOnScreenTest {
 protected:
  void TearDown() override {
    platform::Input::Instance().ResetForTests();
    RewardCenterOnScreenTest::TearDown();
  }

  // Opens the screen on `state` and waits for the viewport's slide to end.
  void OpenRow(const std::shared_ptr<protocol::RewardCenterOutputResponse>& state) {
    server_.ClearReceived();
    ASSERT_EQ(Open(state), std::optional<bool>(true));
    SceneObject& viewport = Viewport();
    frame_ = checks::ScreenRectOf(viewport);
    ASSERT_TRUE(FramesUntil([&] {
      return !platform::TweenManager::Instance().IsTweening(platform::TweenTarget(viewport.GetTransform()));
    }));
  }

  SceneObject& Viewport() const { return *Named(Root(), "Viewport"); }
  SceneObject& Content() const { return *Named(Viewport(), "Content"); }
  platform::ScrollRect& Scroll() const {
    return *Named(Root(), "Scroll")->GetComponent<platform::ScrollRect>();
  }
  SceneObject& Front(int card) const {
    RewardCenterItemUiView* item = Screen()->Card(card);
    return card == 0 ? *item->levelItem->LevelFront.Get() : *item->vaultItem->VaultFront.Get();
  }
  SceneObject& ClaimOf(int card) const {
    RewardCenterItemUiView* item = Screen()->Card(card);
    return (card == 0 ? item->levelItem->ClaimButton : item->vaultItem->ClaimButton).Get()->GetSceneObject();
  }
  SceneObject& FlipOf(int card) const { return *Named(Screen()->Card(card)->GetSceneObject(), "InfoButton"); }

  // What of `rect` lies beyond the viewport's left or right edge and on the screen; empty rects
  // where nothing does.
  std::vector<Rect> HiddenParts(Rect rect) const {
    const Rect screen = checks::ScreenArea();
    std::vector<Rect> parts;
    const float yMin = std::max(rect.YMin(), screen.YMin());
    const float yMax = std::min(rect.YMax(), screen.YMax());
    const float leftMin = std::max(rect.XMin(), screen.XMin());
    const float leftMax = std::min(rect.XMax(), frame_.XMin() - 1.0f);
    const float rightMin = std::max(rect.XMin(), frame_.XMax() + 1.0f);
    const float rightMax = std::min(rect.XMax(), screen.XMax());
    if (leftMax > leftMin && yMax > yMin) parts.push_back(Rect::MinMax(leftMin, yMin, leftMax, yMax));
    if (rightMax > rightMin && yMax > yMin) parts.push_back(Rect::MinMax(rightMin, yMin, rightMax, yMax));
    return parts;
  }

  // One frame, then what the row shows of itself outside its viewport (on the rendered screen too
  // when `render`) and what a touch meets where a card runs past the viewport's edge.
  void Frame(bool render = false) {
    Pump(1);
    ++frames_;
    frame_ = checks::ScreenRectOf(Viewport());
    for (const std::string& line : checks::DrawnOutside(Content(), Viewport(), render))
      if (problems_.size() < 12) problems_.push_back("frame " + std::to_string(frames_) + ": " + line);
    for (int card = 0; card < RewardCenterUiView::kCards; ++card) {
      for (const Rect& part : HiddenParts(checks::ScreenRectOf(Front(card)))) {
        ++hiddenTouches_;
        for (const platform::RaycastResult& hit : platform::EventSystem::RaycastAll(part.Center())) {
          const SceneObject* object = hit.gameObject.Get();
          if (object != nullptr && checks::IsBelow(*object, Content()) && problems_.size() < 12)
            problems_.push_back("frame " + std::to_string(frames_) + ": " + checks::PathOf(*object) +
                                " takes a touch at " + checks::Describe(part.Center()));
        }
      }
    }
  }
  bool FramesUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }

  // A finger down at `from` moved by `dx` over twelve frames, still down.
  void Hold(Vector2 from, float dx) {
    auto& input = platform::Input::Instance();
    input.InjectTouchDown(0, from);
    Frame();
    for (int step = 1; step <= 12; ++step) {
      input.InjectTouchMove(0, {from.x + dx * static_cast<float>(step) / 12.0f, from.y});
      Frame();
    }
  }
  // The finger lifted at `at`; the frames until the row is at rest again.
  int LetGo(Vector2 at) {
    platform::Input::Instance().InjectTouchUp(0, at);
    const int before = frames_;
    Frame();
    EXPECT_TRUE(FramesUntil([&] { return Scroll().AtRest(); })) << "the row never came to rest";
    return frames_ - before;
  }
  // While the row is held: a second finger taps every hidden part of a claim or flip button that
  // runs past the viewport's edge; how many taps it made.
  int TapHiddenButtons() {
    int taps = 0;
    for (int card = 0; card < RewardCenterUiView::kCards; ++card) {
      for (SceneObject* button : {&ClaimOf(card), &FlipOf(card)}) {
        for (const Rect& part : HiddenParts(checks::ScreenRectOf(*button))) {
          platform::Input::Instance().InjectTap(1, part.Center());
          Frame();
          ++taps;
        }
      }
    }
    return taps;
  }

  // How much of card `card` shows inside the viewport, 0 to 1.
  float ShownShare(int card) const {
    const Rect rect = checks::ScreenRectOf(Front(card));
    const float shown = std::min(rect.XMax(), frame_.XMax()) - std::max(rect.XMin(), frame_.XMin());
    return std::max(0.0f, shown) / rect.width;
  }

  // Taps card `card`'s claim where it shows and waits for its request; the game server confirms it
  // and sends the state after it, the player takes the reward in the popup and it closes.
  void Claim(int card, std::shared_ptr<protocol::RewardCenterOutputResponse>& state) {
    server_.ClearReceived();
    ASSERT_EQ(checks::Tap(ClaimOf(card), 0), "");
    if (card == 0) {
      ASSERT_TRUE(FramesUntil([&] { return !RequestsOf<protocol::TakeRewardRequest>().empty(); }));
      EXPECT_EQ(RequestsOf<protocol::TakeRewardRequest>().front()->Level, 7);
      auto taken = Response<protocol::LevelRewardIsTakenResponse>();
      taken->RewardPrint = state->LevelRewards->front();
      state->LevelRewards->clear();
      server_.ClearReceived();
      Answer(taken);
    } else {
      ASSERT_TRUE(FramesUntil([&] { return !RequestsOf<protocol::VaultRewardIsTakenRequest>().empty(); }));
      EXPECT_EQ(RequestsOf<protocol::VaultRewardIsTakenRequest>().front()->VaultTypeId, card);
      // The opened vault waits six hours and took its tickets.
      auto& vault = (*state->Vaults)[static_cast<std::size_t>(card - 1)];
      vault->remainingTime = 6LL * 3600 * 1000;
      state->Tickets -= vault->TicketCost;
      server_.ClearReceived();
      Answer(Taken(card, 6));
    }
    ASSERT_TRUE(FramesUntil([&] { return !RequestsOf<protocol::FetchRewardCenterInfoRequest>().empty(); }));
    Answer(state);
    RewardCenterPopUpUiView* popup = PopUp();
    SceneObject& take = *Named(popup->GetSceneObject(), "ClaimButton");
    ASSERT_TRUE(FramesUntil([&] {
      return popup->IsOpen() && take.GetTransform().LocalScale().x >= 1.0f &&
             checks::TapProblem(take).empty();
    }));
    ASSERT_EQ(checks::Tap(take, 0), "");
    ASSERT_TRUE(FramesUntil([&] { return !popup->IsOpen(); }));
    EXPECT_TRUE(FramesUntil([&] {
      return !ClaimOf(card).GetComponent<app::ScaleButton>()->Interactable() && Scroll().Enabled();
    })) << "the claimed card offers its claim no more";
  }

  Rect frame_;
  int frames_ = 0;
  int hiddenTouches_ = 0;
  std::vector<std::string> problems_;
};

TEST_F(RewardCenterRowTest, TheDraggedRowShowsOnlyInsideItsViewportSpringsBackAndEveryClaimIsTakenByATap) {
  for (const checks::Resolution& resolution : kRowScreens) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    auto state = State();
    hiddenTouches_ = 0;
    OpenRow(state);
    const float y = checks::ScreenRectOf(Front(0)).Center().y;

    // A third of the viewport to the left, on the Silver card.
    const Vector2 silver = checks::ScreenPointOf(Front(2));
    ASSERT_EQ(checks::TapProblem(Front(2), silver), "");
    Hold(silver, -frame_.width / 3.0f);
    const float pulledLeft = frame_.XMin() - checks::ScreenRectOf(Front(0)).XMin();
    const int firstRest = LetGo({silver.x - frame_.width / 3.0f, y});
    // Twice most of the viewport to the right, from the level card.
    int taps = 0;
    float pulledRight = 0.0f;
    for (int drag = 0; drag < 2; ++drag) {
      SCOPED_TRACE(drag);
      const Vector2 level = checks::ScreenPointOf(Front(0));
      Hold(level, 0.8f * frame_.width);
      Frame(drag == 0);
      pulledRight = checks::ScreenRectOf(Front(3)).XMax() - frame_.XMax();
      taps += TapHiddenButtons();
      LetGo({level.x + 0.8f * frame_.width, y});
    }
    EXPECT_TRUE(problems_.empty()) << Lines(problems_);
    EXPECT_GT(pulledLeft, 0.0f) << "the first drag pulls the level card past the left edge";
    EXPECT_GT(pulledRight, 0.0f) << "a long drag pulls the gold card past the right edge";
    EXPECT_GT(hiddenTouches_, 0) << "no card ran past an edge where a finger can touch";
    for (int card = 0; card < RewardCenterUiView::kCards; ++card) {
      SCOPED_TRACE(card);
      EXPECT_FALSE(Screen()->Card(card)->IsFlipped()) << "a tap on its hidden flip button turned it";
      EXPECT_FLOAT_EQ(ShownShare(card), 1.0f);
    }
    EXPECT_TRUE(RequestsOf<protocol::TakeRewardRequest>().empty());
    EXPECT_TRUE(RequestsOf<protocol::VaultRewardIsTakenRequest>().empty()) << "a hidden claim took a tap";
    std::cout << "[ measured ] " << resolution.name << ": viewport " << checks::Describe(frame_)
              << ", level card pulled " << pulledLeft << " px past the left edge, gold " << pulledRight
              << " px past the right, at rest " << firstRest << " frames after the first drag, "
              << hiddenTouches_ << " touches and " << taps << " taps on hidden parts\n";

    for (int card = 0; card < RewardCenterUiView::kCards; ++card) {
      SCOPED_TRACE("claim " + std::to_string(card));
      Claim(card, state);
      ASSERT_FALSE(HasFatalFailure());
    }
    for (int card = 0; card < RewardCenterUiView::kCards; ++card) {
      SCOPED_TRACE("flip " + std::to_string(card));
      ASSERT_EQ(checks::Tap(FlipOf(card), 0), "");
      Frame();
      EXPECT_TRUE(Screen()->Card(card)->IsFlipped());
    }
    EXPECT_TRUE(problems_.empty()) << Lines(problems_);
    std::cout << "[ measured ] " << resolution.name << ": " << frames_ << " frames\n";
    rewardCenter_->ForceToClose();
    Pump(3);
  }
}

// The reference phone's capture of the row held far to the right (the cards cut at the viewport's
// edge) and back at rest after it is let go.
TEST_F(RewardCenterRowTest, TheRowHeldFarToTheRightAndLetGoIsCaptured) {
  const checks::Resolution& resolution = checks::kResolutions[1];
  checks::UseScreen(resolution);
  OpenRow(State());
  const Vector2 level = checks::ScreenPointOf(Front(0));
  Hold(level, 0.8f * frame_.width);
  Frame(true);
  core::testing::TempFolder folder;
  views::testing::WriteScreenAsJpeg(folder.Path(), "reward_center_long_drag_held_1334x750.jpg");
  EXPECT_GT(checks::ScreenRectOf(Front(3)).XMax(), frame_.XMax() + 1.0f);
  LetGo({level.x + 0.8f * frame_.width, level.y});
  const auto picture = views::testing::CaptureScreenAsJpeg("reward_center_after_long_drag_1334x750.jpg");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width(), resolution.width);
  EXPECT_TRUE(problems_.empty()) << Lines(problems_);
  for (int card = 0; card < RewardCenterUiView::kCards; ++card) EXPECT_FLOAT_EQ(ShownShare(card), 1.0f);
}

}  // namespace
}  // namespace kavrik::meta::testing
