// The seat HUD as loaded by name through the UI view factory: the turn ring's colour and the
// timer-almost-over sound of the own seat (once, stopped by EndTimer) against another seat's two
// glow loops; chips shown at once after the seat was emptied; the chat anchor by table position;
// gifts drawn by the receiver's state and landing on it; a gift id without a sprite refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/views/ui_view_factory.h"
#include "game/model/game_services.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "table_test_support.h"
#include "views/gifts/gift_view.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::views::testing {
namespace {

using app::audio::SoundType;
using game::tables::IPlayerUiView;
using net::protocol::GameUser;
using net::protocol::GiftPrint;
using net::protocol::Record;

// The id MyUser reports for the local player. A HUD given User(kMyUserId, ...) plays the own seat;
// tests use other ids, such as 30, 31 or 41, where the HUD must behave as another player's.
constexpr std::int64_t kMyUserId = 7;

class MyUser final : public game::model::IUserDataService {
 public:
  std::int64_t UserId() const override { return kMyUserId; }
  std::string CreateDate() const override { return {}; }
  std::int64_t ChipsForTotal() const override { return 0; }
  void UpdateUserData(const net::protocol::User*) override {}
};

Record<GameUser> User(std::int64_t uid, std::int64_t chips) {
  auto user = std::make_shared<GameUser>();
  user->Uid = uid;
  user->ChipsInTable = chips;
  user->Check = true;
  return user;
}

// GiftId alone sets one gift apart from another here; cost and type are fixed. Tests use 5 as an
// index into GiftSprites, and 99 and -1 as ids that have no sprite.
Record<GiftPrint> Gift(int id) {
  auto print = std::make_shared<GiftPrint>();
  print->GiftId = id;
  print->Cost = 100;
  print->Type = "Rose";
  return print;
}

class PlayerUiViewTest : public ViewsTest {
 protected:
  // The audio scope and the user data go in before a test loads a HUD. The gift pool gets three
  // frames to finish its asynchronous setup; if it has not, the fatal assert makes gtest skip the
  // test body while TearDown still runs.
  void SetUp() override {
    ViewsTest::SetUp();
    services_ = std::make_unique<TableServices>();
    audioScope_.emplace(audio);
    game::model::GameServices::Instance().userData = std::make_shared<MyUser>();
    auto gifts = game::model::GiftViewPoolHandler::Instance()->InitializePool();
    Frames(3);
    ASSERT_TRUE(gifts.IsCompletedSuccessfully());
  }
  void TearDown() override {
    // The HUDs are cleared first, while the services, the user data and the recording audio still
    // exist, and get one frame to settle. The rest is then undone in the reverse order of SetUp.
    for (PlayerUiView* hud : huds_) hud->Clear();
    Frames(1);
    game::model::GameServices::Instance() = {};
    audioScope_.reset();
    services_.reset();
    ViewsTest::TearDown();
  }
  // A HUD from the factory, as the game's assembly asks for one.
  PlayerUiView* Load(int tablePosition) {
    // Creation is asynchronous, so up to five frames are stepped, stopping as soon as the task is
    // done. A failed task or a view of another type yields nullptr, which is why callers assert on
    // the result before using it.
    auto task = factory_->CreateAsync<IPlayerUiView>(app::views::UiViewOperation::CreatePlayerView);
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    if (!task.IsCompletedSuccessfully()) return nullptr;
    auto* hud = dynamic_cast<PlayerUiView*>(task.Result());
    EXPECT_NE(hud, nullptr);
    if (hud != nullptr) {
      hud->SetTablePosition(tablePosition);
      huds_.push_back(hud);
    }
    return hud;
  }
  // Steps whole frames until the time is used up. The 1e-9 margin swallows the rounding of
  // repeated subtraction: 0.5 s at 0.01 s takes 50 frames, not a 51st for a tiny remainder. A time
  // that is no multiple of the step overshoots by part of a frame.
  static void Run(double seconds, double step = 0.01) {
    for (double left = seconds; left > 1e-9; left -= step) Frames(1, step);
  }
  static platform::Color Ring(const PlayerUiView& hud) { return hud.GetParts().radialBar->GetColor(); }
  static float GlowAlpha(const PlayerUiView& hud) { return hud.GetParts().radialBarGlow->GetColor().a; }

  RecordingAudio audio;
  // Optional so that it can start after ViewsTest::SetUp and end inside TearDown, before services_
  // goes. It is declared after `audio`, so the recorder outlives it.
  std::optional<AudioScope> audioScope_;
  std::unique_ptr<TableServices> services_;
  // Raw pointers to the loaded HUDs, kept only so that TearDown can clear them.
  std::vector<PlayerUiView*> huds_;
};

TEST_F(PlayerUiViewTest, TheRingRunsFromGreenToRedWithTheTimer) {
  PlayerUiView* hud = Load(2);
  ASSERT_NE(hud, nullptr);
  hud->SetUser(User(30, 1000));
  auto timer = app::util::Timer::Create(10.0f, nullptr);
  hud->StartTimer(timer);
  EXPECT_TRUE(hud->GetParts().radialBar->GetSceneObject().ActiveInHierarchy());
  struct Case {
    float remaining;
    platform::Color color;
  };
  // The middle row is the midpoint of the two ends: at 5 of 10 s red is (0 + 1) / 2 = 0.5 and
  // green is (1 + 0.1) / 2 = 0.55. The fill amount follows the same ratio, 5 / 10.
  for (const Case& c : {Case{10.0f, {0.0f, 1.0f, 0.0f, 1.0f}}, Case{5.0f, {0.5f, 0.55f, 0.0f, 1.0f}},
                        Case{0.0f, {1.0f, 0.1f, 0.0f, 1.0f}}}) {
    SCOPED_TRACE(c.remaining);
    timer->SetRemainingTime(c.remaining);
    Frames(1);
    const platform::Color ring = Ring(*hud);
    EXPECT_NEAR(ring.r, c.color.r, 1e-5f);
    EXPECT_NEAR(ring.g, c.color.g, 1e-5f);
    EXPECT_NEAR(ring.b, 0.0f, 1e-6f);
    EXPECT_NEAR(hud->GetParts().radialBar->FillAmount(), c.remaining / 10.0f, 1e-5f);
  }
  hud->EndTimer();
  EXPECT_FALSE(hud->GetParts().radialBar->GetSceneObject().ActiveInHierarchy());
  EXPECT_FALSE(hud->GetParts().radialBarGlow->GetSceneObject().ActiveInHierarchy());
  // The ring was taken down to 0 s, far below a quarter, so the silence comes from user 30 not
  // being the local player and not from a threshold that was missed.
  EXPECT_EQ(audio.Count(SoundType::TimerAlmostOver), 0u) << "another seat never sounds";
}

TEST_F(PlayerUiViewTest, TheOwnSeatSoundsOnceBelowAQuarterAndGlowsWithoutEnd) {
  PlayerUiView* mine = Load(0);
  PlayerUiView* other = Load(3);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(other, nullptr);
  mine->SetUser(User(kMyUserId, 1000));
  other->SetUser(User(31, 1000));
  // With 8 s a quarter is 2 s, so 2.0 lies on the threshold and 1.9 just below it. Both seats
  // share the one timer and so cross it together.
  auto timer = app::util::Timer::Create(8.0f, nullptr);
  // Read before either timer starts. Both HUDs come from the same factory operation, so the own
  // seat's value serves as the baseline for the other seat too.
  const float initialGlow = GlowAlpha(*mine);
  mine->StartTimer(timer);
  other->StartTimer(timer);
  timer->SetRemainingTime(2.0f);  // exactly a quarter: not yet
  Run(0.5);
  EXPECT_EQ(audio.Count(SoundType::TimerAlmostOver), 0u);
  timer->SetRemainingTime(1.9f);
  Run(0.3);
  timer->SetRemainingTime(0.5f);
  // Together with the 0.3 s above this makes 1.2 s below the threshold, longer than the other
  // seat's two loops of 0.5 s take.
  Run(0.9);
  EXPECT_EQ(audio.Count(SoundType::TimerAlmostOver), 1u) << "once, however long it stays below";
  // Two yoyo loops of 0.5 s: another seat's glow is back where it started and stays; the own
  // seat's glow goes on.
  EXPECT_NEAR(GlowAlpha(*other), initialGlow, 1e-4f);
  Run(0.55);  // halfway into the own seat's fifth loop
  EXPECT_NEAR(GlowAlpha(*other), initialGlow, 1e-4f);
  EXPECT_GT(GlowAlpha(*mine), initialGlow + 0.2f);
  mine->EndTimer();
  ASSERT_EQ(audio.stopped.size(), 1u);
  EXPECT_EQ(audio.stopped[0], 1u) << "the looping sound stops by its id";
  // The timer is still below a quarter, so one frame after the restart is enough for the sound to
  // start a second time.
  mine->StartTimer(timer);
  Frames(1);
  EXPECT_EQ(audio.Count(SoundType::TimerAlmostOver), 2u) << "EndTimer allows it again";
}

TEST_F(PlayerUiViewTest, ChipsAnimateOnlyAgainstKnownChips) {
  PlayerUiView* hud = Load(1);
  ASSERT_NE(hud, nullptr);
  platform::TextLabel* amount = hud->GetParts().chipWinLoseText;
  platform::TextLabel* chips = hud->GetParts().chipText;
  // Steps 30 frames of 0.02 s and returns the highest alpha the amount label reached, so a fade in
  // and out within those 0.6 s is not missed. Calling it moves the clock on.
  const auto amountShown = [&] {
    float most = 0.0f;
    for (int i = 0; i < 30; ++i) {
      Frames(1, 0.02);
      most = std::max(most, amount->GetColor().a);
    }
    return most;
  };
  hud->SetUser(User(30, 1000));
  EXPECT_EQ(chips->Text(), "$1,000");
  EXPECT_FLOAT_EQ(amountShown(), 0.0f) << "the first chips animate nothing";
  hud->SetUserChips(800);
  EXPECT_EQ(amount->Text(), "-$200");
  EXPECT_GT(amountShown(), 0.5f);
  // Lets the lose animation run out before the seat is emptied, so that nothing left of it is
  // taken for a new one further down.
  Run(1.0);
  hud->RemoveUser();
  // -1 stands for chips that are not known, unlike 0, which would be a real amount to compare the
  // next one with.
  EXPECT_EQ(hud->GetCurrentChips(), -1);
  EXPECT_EQ(hud->GetUserId(), -1);
  // The label still holds the old "-$200". Emptied by hand, it shows whether the next call writes
  // to it.
  amount->SetText("");
  // 500 is below the 800 shown before RemoveUser; a HUD that still remembered that amount would
  // announce a loss of $300.
  hud->SetUserChips(500);
  EXPECT_EQ(chips->Text(), "$500");
  EXPECT_EQ(amount->Text(), "") << "the first chips after RemoveUser play no lose animation";
  EXPECT_FLOAT_EQ(amountShown(), 0.0f);
  EXPECT_FLOAT_EQ(chips->GetTransform().LocalScale().x, 1.0f) << "and no pop";
  hud->SetUserChips(900);
  // Only 0.085 s, to catch the chip text while it is still enlarged by the step from 500 to 900.
  Frames(5, 0.017);
  EXPECT_GT(chips->GetTransform().LocalScale().x, 1.15f) << "a higher value pops the chip text";
  EXPECT_EQ(hud->GetCurrentChips(), 900);
}

TEST_F(PlayerUiViewTest, TheRoundEndKeepsTheStoredStateAndSoundsItOnTheOwnSeat) {
  PlayerUiView* hud = Load(0);
  ASSERT_NE(hud, nullptr);
  hud->SetUser(User(kMyUserId, 1000));
  hud->UpdatePlayerGameState(game::tables::PlayerGameState::Winner);
  EXPECT_TRUE(hud->GetParts().stateGameObjects.WinnerImage->ActiveSelf());
  hud->ResetState();
  EXPECT_FALSE(hud->GetParts().stateGameObjects.WinnerImage->ActiveSelf()) << "a new round hides the badges";
  hud->UpdatePlayerGameState(game::tables::PlayerGameState::RoundEnd);
  // RoundEnd is not stored itself: the Winner set before ResetState is still there, so ResetState
  // hides the badge without forgetting the state. The two PlayersWin sounds counted below span
  // both updates.
  EXPECT_EQ(hud->GetPlayerGameState(), game::tables::PlayerGameState::Winner);
  EXPECT_FALSE(hud->GetParts().stateGameObjects.WinnerImage->ActiveSelf()) << "RoundEnd shows no badge";
  EXPECT_EQ(audio.Count(SoundType::PlayersWin), 2u);
  hud->SetTrickCount(4);
  hud->SetChecked();
  EXPECT_EQ(hud->GetParts().trickText->Text(), "0") << "the count alone does not change the counter";
}

TEST_F(PlayerUiViewTest, UnblockingClearsOnlyTheBlockIcon) {
  PlayerUiView* hud = Load(2);
  ASSERT_NE(hud, nullptr);
  hud->SetUser(User(50, 1000));
  const platform::Image* holder = hud->GetParts().giftPlayerView.GiftHolder;
  hud->SetGiftsAfterAnimation(Gift(5), false);
  // Nothing is blocked at this point, so the call must leave the holder alone. Clearing the holder
  // on each unblock would wipe out gift 5.
  hud->SetBlockGifts(false, false);
  EXPECT_EQ(holder->GetSprite(), hud->GetParts().giftPlayerView.GiftSprites[5]) << "a real gift stays";
  hud->SetBlockGifts(true, false);
  // Sprite 0 is the block icon. It takes the place of gift 5 in the same holder, and unblocking
  // afterwards leaves the holder empty and hidden instead of bringing the gift back.
  EXPECT_EQ(holder->GetSprite(), hud->GetParts().giftPlayerView.GiftSprites[0]);
  EXPECT_NEAR(holder->GetTransform().LocalScale().x, 0.65f, 1e-6f);
  hud->SetBlockGifts(false, false);
  EXPECT_EQ(holder->GetSprite(), nullptr);
  EXPECT_FALSE(holder->GetSceneObject().ActiveSelf());
}

TEST_F(PlayerUiViewTest, PositionFourTakesTheSecondChatAnchor) {
  PlayerUiView* hud = Load(0);
  ASSERT_NE(hud, nullptr);
  const auto& anchors = hud->GetParts().chatBalloonSettings.ChatBalloonSnapSettingsMap;
  ASSERT_EQ(anchors.size(), 2u);
  for (int position = 0; position < 7; ++position) {
    SCOPED_TRACE(position);
    // One HUD is moved through positions 0 to 6, so the anchor must follow the current position
    // and not the 0 it was loaded with. Only 4 picks entry 1.
    hud->SetTablePosition(position);
    EXPECT_EQ(hud->GetPlayerUiViewChatSnapParent(), anchors[position == 4 ? 1 : 0].Holder);
  }
}

// A bought gift flies from the sender to a seat that is folded or not; a seat that starts blocking
// gifts flies the block icon into its own holder, folded or not.
TEST_F(PlayerUiViewTest, GiftsAreDrawnByTheSeatsStateAndLandOnIt) {
  PlayerUiView* sender = Load(0);
  ASSERT_NE(sender, nullptr);
  sender->SetUser(User(kMyUserId, 5000));
  // Taken from the sender but compared with images of the receivers too, which works because their
  // HUDs share the same sprite assets. The sender stays loaded for the whole test, so the
  // reference holds.
  const auto& sprites = sender->GetParts().giftPlayerView.GiftSprites;
  struct Case {
    bool blocked;
    bool folded;
    float scale;
  };
  // A new HUD takes part in each case: seats 1 to 4 with user ids 41 to 44. The seat number goes
  // up inside the User call, after Load has used it.
  int seat = 1;
  for (const Case& c : {Case{true, true, 0.5f}, Case{true, false, 0.65f}, Case{false, true, 0.85f},
                        Case{false, false, 1.0f}}) {
    SCOPED_TRACE(c.scale);
    PlayerUiView* hud = Load(seat);
    ASSERT_NE(hud, nullptr);
    hud->SetUser(User(40 + seat++, 1000));
    const auto shared = Share<IPlayerUiView>(hud);  // as the seat's deck view holds it
    if (c.folded) hud->SetFolded();
    Run(1.0);  // the fold look plays on the queue
    if (c.blocked) {
      // The second argument makes the icon fly. UnblockingClearsOnlyTheBlockIcon passes false and
      // finds the icon in the holder at once.
      hud->SetBlockGifts(true, true);
    } else {
      sender->SendGifts(Gift(5), {shared});
    }
    Frames(1);
    // The flying image hangs beside the HUDs, under their canvas.
    const auto& flown = sprites[c.blocked ? 0 : 5];
    std::vector<float> scales;
    const platform::Transform* canvas = hud->GetTransform().Parent();
    ASSERT_NE(canvas, nullptr);
    // Only direct children of the canvas are searched, so gifts that landed in a HUD's own holder
    // do not count. The first two cases both fly sprite 0, so finding exactly one also shows that
    // the earlier flight has left the canvas.
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
      const auto* image = canvas->GetChild(i)->GetSceneObject().GetComponent<platform::Image>();
      if (image != nullptr && image->GetSprite() == flown)
        scales.push_back(image->GetTransform().LocalScale().x);
    }
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_NEAR(scales[0], c.scale, 1e-6f);
    Run(2.2);
    const platform::Image* holder = hud->GetParts().giftPlayerView.GiftHolder;
    EXPECT_EQ(holder->GetSprite(), flown);
    EXPECT_TRUE(holder->GetSceneObject().ActiveInHierarchy());
    // Folding changes the scale in flight but not the one at rest: a gift to a folded seat flies
    // at 0.85 and ends at 1, and the block icon flies at 0.5 and ends at 0.65.
    EXPECT_NEAR(holder->GetTransform().LocalScale().x, c.blocked ? 0.65f : 1.0f, 1e-6f);
  }
}

TEST_F(PlayerUiViewTest, AGiftWithoutASpriteIsRefusedAndShowsNothing) {
  PlayerUiView* sender = Load(0);
  PlayerUiView* receiver = Load(1);
  ASSERT_NE(sender, nullptr);
  ASSERT_NE(receiver, nullptr);
  receiver->SetUser(User(41, 1000));
  // Taken before the refused gifts and compared at the end: a view taken from the pool and kept
  // would leave one fewer idle.
  const std::size_t pooled = GiftViewPool::Instance().IdleCount(typeid(GiftView));
  sender->SendGifts(Gift(99), {Share<IPlayerUiView>(receiver)});
  receiver->SetGiftsAfterAnimation(Gift(-1), false);
  // Longer than the 2.2 s in which the gifts of the test above land, so a late landing would show.
  Run(2.5);
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error,
                        "[PlayerUiView]::SendGifts: no gift sprite for GiftId=99, so nothing is shown."));
  EXPECT_TRUE(log_->Has(
      app::testing::LogLevel::Error,
      "[PlayerUiView]::SetGiftsAfterAnimation: no gift sprite for GiftId=-1, so nothing is shown."));
  EXPECT_EQ(receiver->GetParts().giftPlayerView.GiftHolder->GetSprite(), nullptr);
  EXPECT_FALSE(receiver->GetParts().giftPlayerView.GiftHolder->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(GiftViewPool::Instance().IdleCount(typeid(GiftView)), pooled) << "no gift view was taken";
}

// Shakes cued while another runs: the profile ends each at the scale it rested at, as the player
// sees the seat settle, and it did shake on the way.
TEST_F(PlayerUiViewTest, AShakeCuedWhileAnotherRunsLeavesTheProfileAtItsRestScale) {
  enum class Shake { Seat, ChipsLose };
  struct Case {
    const char* name;
    Shake first;
    double after;  // seconds into the first
    Shake second;
  };
  const Case cases[] = {
      {"a seat's shake cued again 1.05 s into the first", Shake::Seat, 1.05, Shake::Seat},
      {"a chips-lose shake 0.05 s into another", Shake::ChipsLose, 0.05, Shake::ChipsLose},
      {"a chips-lose shake 0.05 s into a seat's shake", Shake::Seat, 1.05, Shake::ChipsLose},
      {"a seat's shake 0.3 s into a chips-lose shake", Shake::ChipsLose, 0.3, Shake::Seat},
  };
  PlayerUiView* hud = Load(3);
  ASSERT_NE(hud, nullptr);
  hud->SetUser(User(30, 1000));
  Frames(2);
  platform::Transform& profile = hud->GetParts().profileHolder->GetTransform();
  // Measured once, before the first cue. All cases compare with it, so a small offset left behind
  // by one case would also fail the ones after it.
  const platform::Vector3 rest = profile.LocalScale();
  // A lost amount shakes the profile as the seat's chips drop.
  std::int64_t chips = 1000;
  const auto cue = [hud, &chips](Shake shake) {
    if (shake == Shake::Seat) {
      hud->PlayShakeAnimation();
    } else {
      // The chips fall by 50 with each cue and never rise, so the HUD sees a loss each time. The
      // four cases cue it four times in all and end at 800.
      chips -= 50;
      hud->SetUserChips(chips);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cue(c.first);
    Run(c.after);
    cue(c.second);
    float moved = 0.0f;
    // 300 frames of 0.01 s give both shakes 3 s to finish before the end scale is read.
    for (int frame = 0; frame < 300; ++frame) {
      Frames(1, 0.01);
      const platform::Vector3 now = profile.LocalScale();
      moved = std::max({moved, std::abs(now.x - rest.x), std::abs(now.y - rest.y)});
      // A shake about the rest never strays further than its strength.
      ASSERT_LE(std::abs(now.x - rest.x), 0.09f + 1e-4f) << "frame " << frame;
    }
    // Without this the checks on the end scale would also pass for a profile that never moved.
    EXPECT_GT(moved, 0.005f) << "the profile shook";
    const platform::Vector3 end = profile.LocalScale();
    EXPECT_NEAR(end.x, rest.x, 1e-4f);
    EXPECT_NEAR(end.y, rest.y, 1e-4f);
    EXPECT_NEAR(end.z, rest.z, 1e-4f);
  }
}

}  // namespace
}  // namespace kavrik::views::testing
