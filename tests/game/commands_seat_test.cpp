// The seat HUD's own looks: the discard count and its tint, the folded look and its reset, and
// the round result badge; each on real scene objects, stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/commands/player_ui_view_commands.h"
#include "platform/assets/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace kavrik::game::commands {
namespace {

using platform::Color;
using platform::Engine;
using tables::PlayerGameState;

// Runs the discard, fold and game state commands on a small HUD built from real images and labels,
// and reads colours, scale, text and active flags back from them. The data helpers bundle the
// fixture's objects into what each command takes, and Run steps the engine so that tweens and
// delays advance. Tests look both before and after the expected end, so a command that completes
// too early fails as well as one that is late. Within a test, later commands act on the look that
// earlier ones left behind.
constexpr Color kGrey{0.4F, 0.4F, 0.4F, 0.8F};
constexpr Color kRed{1.0F, 0.0F, 0.0F, 1.0F};

// Compares each channel within 0.001, since a tweened colour may miss its target by a rounding
// error.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-3F && std::abs(a.g - b.g) < 1e-3F && std::abs(a.b - b.b) < 1e-3F &&
         std::abs(a.a - b.a) < 1e-3F;
}

class SeatLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().ResetForTests();
    hud_ = &Engine::Instance().CreateSceneObject("Hud");
    avatar_ = platform::CreateChild(*hud_, "Avatar").AddComponent<platform::Image>();
    frame_ = platform::CreateChild(*hud_, "Frame").AddComponent<platform::Image>();
    name_ = platform::CreateChild(*hud_, "Name").AddComponent<platform::TextLabel>();
    count_ = platform::CreateChild(*hud_, "Count").AddComponent<platform::TextLabel>();
    counter_ = platform::CreateChild(*hud_, "Counter").AddComponent<platform::TextLabel>();
    for (const char* badge : {"Winner", "Tie", "Kavrik"}) {
      auto& object = platform::CreateChild(*hud_, badge);
      // All badges start hidden, so a badge found active was switched on by a command.
      object.SetActive(false);
      badges_.push_back(&object);
    }
  }
  void TearDown() override { Engine::Instance().ResetForTests(); }

  model::PlayerUiViewExpandShrinkAnimationData Look() const {
    model::PlayerUiViewExpandShrinkAnimationData look;
    look.profileRawImage = avatar_;
    look.ImageList = {frame_};
    look.TextList = {name_};
    look.FadeColor = kGrey;
    // The times in the tests are picked around this half second: 0.25 lies in the middle of the
    // animation and 0.55 just past it.
    look.Duration = 0.5F;
    return look;
  }
  // The counter label gets a colour of its own and isn't part of the look's text list, so it turns
  // red while the images turn grey.
  model::PlayerUiViewDiscardAnimationData Discard() const { return {Look(), count_, counter_, kRed}; }
  model::PlayerUiViewFoldAnimationData Fold() const { return {Look(), 0.85F, 10.0F, 0.0F}; }
  StateGameObjects Badges() const { return {badges_[0], badges_[1], badges_[2]}; }
  static void Run(double seconds) {
    // The small tolerance absorbs the error that builds up from subtracting 0.05: Run(0.55) makes
    // 11 steps, not a twelfth for a leftover near zero.
    for (double left = seconds; left > 1e-9; left -= 0.05) Engine::Instance().Step(0.05);
  }
  float NameScale() const { return name_->GetTransform().LocalScale().x; }

  // The engine's scene holds these objects; the fixture only points at them and deletes nothing,
  // so they are used before the reset in TearDown.
  platform::SceneObject* hud_ = nullptr;
  platform::Image* avatar_ = nullptr;
  platform::Image* frame_ = nullptr;
  platform::TextLabel* name_ = nullptr;
  platform::TextLabel* count_ = nullptr;
  platform::TextLabel* counter_ = nullptr;
  std::vector<platform::SceneObject*> badges_;
};

TEST_F(SeatLookTest, TheDiscardLookTintsOverItsDurationAndCompletesAfterTheDelay) {
  // Starts the name at zero, so that the scale of 1 read below must come from the command.
  name_->GetTransform().SetLocalScale({0, 0, 0});
  const auto command = std::make_shared<PlayerUiViewDiscardCommand>(Discard(), 2, 0.3F, false);
  command->Execute();
  EXPECT_EQ(count_->Text(), "2") << "the count shows at once";
  // 0.55 s is past the 0.5 s tint and also longer than the 0.3 s delay. The command is still open,
  // so the delay counts from the end of the tint; the total of 0.9 s below passes 0.5 + 0.3 = 0.8.
  Run(0.55);
  EXPECT_TRUE(Near(avatar_->GetColor(), kGrey));
  EXPECT_TRUE(Near(frame_->GetColor(), kGrey));
  EXPECT_TRUE(Near(counter_->GetColor(), kRed));
  EXPECT_FLOAT_EQ(NameScale(), 1.0F);
  EXPECT_FALSE(command->IsCompleted()) << "the delay is still running";
  Run(0.35);
  EXPECT_TRUE(command->IsCompleted());

  const auto reset = std::make_shared<PlayerUiViewDiscardCommand>(Discard(), 0, 0.0F, true);
  reset->Execute();
  EXPECT_TRUE(reset->IsCompleted()) << "nothing animates in the reset";
  EXPECT_EQ(count_->Text(), "");
  EXPECT_TRUE(Near(avatar_->GetColor(), Color::White()));
  EXPECT_TRUE(Near(counter_->GetColor(), Color::White()));
  EXPECT_FLOAT_EQ(NameScale(), 0.0F);
}

TEST_F(SeatLookTest, TheFoldLookFadesTextsToHalfTheFadeAlphaAndItsResetBringsThemBack) {
  struct Case {
    std::string name;
    bool reset;
    Color image;
    float textAlpha;
  };
  // The order matters: the reset case starts from the folded look of the first. The text alpha is
  // half of the grey's alpha, 0.8 / 2 = 0.4.
  const Case cases[] = {{"fold", false, kGrey, 0.4F}, {"reset", true, Color::White(), 1.0F}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const auto command = std::make_shared<PlayerUiViewFoldCommand>(Fold(), test.reset);
    command->Execute();
    // Both directions are animated, so even the reset is unfinished at 0.25 s, unlike the discard
    // reset, which is done inside Execute.
    Run(0.25);
    EXPECT_FALSE(command->IsCompleted());
    Run(0.3);
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_TRUE(Near(avatar_->GetColor(), test.image));
    EXPECT_NEAR(name_->GetColor().a, test.textAlpha, 1e-3F);
  }
}

TEST_F(SeatLookTest, AForcedLookStopsWhereItStandsAndCompletes) {
  const auto command = std::make_shared<PlayerUiViewFoldCommand>(Fold(), false);
  command->Execute();
  // Halfway through the half second, so the avatar's colour lies between white and grey, and a
  // jump to either end would show.
  Run(0.25);
  command->ForceToFinish();
  EXPECT_TRUE(command->IsCompleted());
  const Color stopped = avatar_->GetColor();
  EXPECT_FALSE(Near(stopped, kGrey));
  EXPECT_FALSE(Near(stopped, Color::White()));
  // Longer than the 0.25 s that were left, so a tween that survived the force would have moved the
  // colour by now.
  Run(0.5);
  EXPECT_TRUE(Near(avatar_->GetColor(), stopped));
}

TEST_F(SeatLookTest, TheResultBadgeShowsForItsStateAndTheResetHidesAll) {
  struct Case {
    PlayerGameState state;
    std::vector<bool> shown;  // winner, tie, kavrik
  };
  // The rows build on each other: without the reset flag a command switches its own badge on and
  // hides none. Tie therefore leaves the winner badge showing, and None changes nothing.
  const Case cases[] = {{PlayerGameState::Winner, {true, false, false}},
                        {PlayerGameState::Tie, {true, true, false}},
                        {PlayerGameState::None, {true, true, false}},
                        {PlayerGameState::Kavrik, {true, true, true}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.state));
    const auto command = std::make_shared<PlayerUiViewGameStateCommand>(test.state, Badges(), false);
    command->Execute();
    EXPECT_TRUE(command->IsCompleted());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(badges_[i]->ActiveSelf(), test.shown[i]) << i;
  }
  // The command is dropped as soon as the statement ends, which works because the hiding is done
  // inside Execute.
  std::make_shared<PlayerUiViewGameStateCommand>(PlayerGameState::None, Badges(), true)->Execute();
  for (const auto* badge : badges_) EXPECT_FALSE(badge->ActiveSelf());
}

}  // namespace
}  // namespace kavrik::game::commands
