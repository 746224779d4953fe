// The reward item, gift, play-now and welcome-event flights: staggered items that burst and land
// back in their pool (a ticket never turns, one seed gives the same flights), the gift's size by
// the receiver's state and its closing fade after a force, the play-now hint's timeline and the
// card back in its layout, and the welcome win driving the chips and completing once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/audio_manager.h"
#include "game/commands/welcome_event_completed_command.h"
#include "game/model/game.h"
#include "game/tables/basic_game_ui_view.h"
#include "platform/engine/random_source.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "tests/game/null_views.h"
#include "views/gifts/gift_view.h"
#include "views/gifts/move_gift_command.h"
#include "views/items/collect_item_view.h"
#include "views/items/move_collect_item_commands.h"
#include "views/items/play_now_animation_command.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

using app::audio::SoundType;
using game::commands::WelcomeEventCompletedCommand;
using platform::SceneObject;
using platform::Vector3;

// Holds what the flight tests share: both pools filled, sounds recorded instead of played, and a
// helper that flies a whole batch while sampling it. The gift and play-now fixtures derive from
// it, so their tests start from the same filled pools and recorder.
class ItemFlightTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    // The scope points the game's sounds at the recorder. It goes in after the base set-up and
    // comes out before the base tear-down, so it lives strictly inside the engine's lifetime.
    audioScope_.emplace(audio);
    // As the lobby does when it opens.
    Fill(game::model::CollectItemViewPoolHandler::Instance()->InitializePool());
    Fill(game::model::GiftViewPoolHandler::Instance()->InitializePool());
  }
  // Steps at most five frames, one at a time, until the pool's task is done. A failed ASSERT
  // leaves only this function, so SetUp would still go on to its next line.
  static void Fill(const platform::Task<void>& task) {
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    task.Wait();
  }
  void TearDown() override {
    // Fly puts a seeded generator into the process-wide slot. Taking it out here keeps the next
    // test from continuing this one's random sequence.
    platform::RandomSource::SetShared(nullptr);
    audioScope_.reset();
    ViewsTest::TearDown();
  }
  // Finds items through the live sprite renderers, because the pool is not asked what it has
  // handed out. An item resting in its pool is inactive and so is left out, which lets an empty
  // result mean that everything went back.
  static std::vector<CollectItemView*> ShownItems() {
    std::vector<CollectItemView*> shown;
    for (const auto& entry : platform::SpriteRenderer::Live()) {
      platform::SpriteRenderer* renderer = entry.component;
      if (renderer == nullptr) continue;
      auto* item = renderer->GetSceneObject().GetComponent<CollectItemView>();
      if (item != nullptr && renderer->GetSceneObject().ActiveInHierarchy()) shown.push_back(item);
    }
    return shown;
  }
  // Flies a batch of `count` items of `type` to its end, sampling every item's pose each frame.
  struct Flight {
    // One list per item, in the order of ShownItems. An item is sampled only while it is active,
    // so the lists may differ in length and the last entry is the item's last pose before it went
    // back to the pool.
    std::vector<std::vector<Vector3>> positions;
    std::vector<bool> turned;
    int itemsLanded = 0;
    std::vector<std::string> order;
    // Seconds from Execute to the end of the batch; stays at -1 when the batch does not end within
    // the frames allowed.
    double completedAt = -1.0;
  };
  Flight Fly(ItemType type, int count, std::uint32_t seed) {
    // The seed has to be in place before the batch is built, so that a random draw made by the
    // constructor or by Execute comes from this sequence.
    platform::RandomSource::SetShared(std::make_shared<platform::UniformRandom>(seed));
    Flight flight;
    MoveCollectItemsSettings item({-2.0f, -1.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, 0.5f, 0.1f, type,
                                  [&flight] { ++flight.itemsLanded; });
    auto batch = std::make_shared<MoveCollectItemsCommand>(MoveCollectItemSettings(
        item, [&flight] { flight.order.push_back("batch"); }, count));
    batch->OnCompleted().Subscribe([&flight] { flight.order.push_back("base"); });
    // The constructor has already taken the items from the pool, so they can be collected before
    // Execute. The pointers stay usable after landing because a landed item is pooled and not
    // destroyed.
    const std::vector<CollectItemView*> items = ShownItems();
    EXPECT_EQ(items.size(), static_cast<std::size_t>(count));
    flight.positions.resize(items.size());
    flight.turned.assign(items.size(), false);
    batch->Execute();
    // The cap of 200 frames of 0.02 s is 4 s, well above the longest flight the tests allow, so a
    // batch that hangs ends the loop instead of the test run.
    for (int frame = 1; frame <= 200 && !batch->IsCompleted(); ++frame) {
      Frames(1, 0.02);
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]->GetSceneObject().ActiveInHierarchy()) continue;
        flight.positions[i].push_back(items[i]->Transform().Position());
        const platform::Quaternion r = items[i]->Transform().LocalRotation();
        // A rotation that turns nothing has x, y and z at zero, so their absolute sum shows a turn
        // about any axis. The flag stays set once one frame has seen a turn.
        if (std::fabs(r.x) + std::fabs(r.y) + std::fabs(r.z) > 1e-4f) flight.turned[i] = true;
      }
      if (batch->IsCompleted()) flight.completedAt = frame * 0.02;
    }
    return flight;
  }

  // Declared before the scope that refers to it: members are destroyed in reverse order, so the
  // recorder outlives the scope.
  RecordingAudio audio;
  std::optional<AudioScope> audioScope_;
};

// Both types run in one test, so the second round starts from pools that the first has already
// used.
TEST_F(ItemFlightTest, ItemsBurstFlyAndLandBackInTheirPool) {
  for (const ItemType type : {ItemType::Chips, ItemType::Tickets}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The recorder keeps adding up, so without this the second type would also see the first one's
    // sound.
    audio.played.clear();
    const Flight flight = Fly(type, 3, 7u);
    EXPECT_EQ(flight.itemsLanded, 3);
    // Subscribers of OnCompleted hear of the end before the callback given in the settings does.
    EXPECT_EQ(flight.order, (std::vector<std::string>{"base", "batch"}));
    // The slowest item: fade u <= 0.5, flight leaves by u + t + 0.4 <= 1.2 and takes t + 0.5 <= 0.8,
    // then 0.4 s of landing.
    EXPECT_GT(flight.completedAt, 0.0);
    // The worst case adds up to 1.2 + 0.8 + 0.4 = 2.4 s; the remaining 0.05 s allows for the end
    // being noticed only on a whole 0.02 s frame.
    EXPECT_LT(flight.completedAt, 2.45);
    EXPECT_EQ(audio.played, (std::vector<SoundType>{SoundType::ChipsCollect}));
    EXPECT_TRUE(ShownItems().empty()) << "every item is back in its pool";
    for (std::size_t i = 0; i < flight.positions.size(); ++i) {
      // back() on an empty vector is undefined, so an item that was never sampled has to stop the
      // test here.
      ASSERT_FALSE(flight.positions[i].empty());
      EXPECT_NEAR(flight.positions[i].back().x, 3.0f, 1e-3f) << "item " << i << " landed";
      EXPECT_NEAR(flight.positions[i].back().y, 4.0f, 1e-3f);
      EXPECT_EQ(flight.turned[i], type == ItemType::Chips) << "only a chip turns, item " << i;
    }
  }
}

TEST_F(ItemFlightTest, OneSeedGivesTheSameFlightsAndAnotherOtherFlights) {
  const Flight first = Fly(ItemType::Chips, 2, 11u);
  const Flight again = Fly(ItemType::Chips, 2, 11u);
  const Flight other = Fly(ItemType::Chips, 2, 12u);
  // The sizes are asserted, not just expected, because the loops below index both flights with the
  // first one's counts.
  ASSERT_EQ(first.positions.size(), again.positions.size());
  for (std::size_t i = 0; i < first.positions.size(); ++i) {
    ASSERT_EQ(first.positions[i].size(), again.positions[i].size());
    for (std::size_t f = 0; f < first.positions[i].size(); ++f) {
      // Compared exactly and not within a tolerance: the same draws and the same frame steps must
      // give the same floats, bit for bit.
      EXPECT_EQ(first.positions[i][f].x, again.positions[i][f].x);
      EXPECT_EQ(first.positions[i][f].y, again.positions[i][f].y);
    }
  }
  // A different number of samples already proves the flights differ. In that case the loop is
  // skipped, so it never reads past the end of the shorter list.
  bool differs = first.positions[0].size() != other.positions[0].size();
  for (std::size_t f = 0; !differs && f < first.positions[0].size(); ++f) {
    differs = first.positions[0][f].x != other.positions[0][f].x;
  }
  EXPECT_TRUE(differs);
}

// No frame is stepped here: with a count of 0 the batch has to complete inside Execute, still
// calling its own callback. The item callback can be null because no item lands.
TEST_F(ItemFlightTest, AnEmptyBatchCompletesAtOnceWithoutSound) {
  bool done = false;
  MoveCollectItemsSettings item({}, {1.0f, 1.0f, 0.0f}, 0.5f, 0.1f, ItemType::Chips, nullptr);
  auto batch = std::make_shared<MoveCollectItemsCommand>(MoveCollectItemSettings(
      item, [&] { done = true; }, 0));
  batch->Execute();
  EXPECT_TRUE(batch->IsCompleted());
  EXPECT_TRUE(done);
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(ItemFlightTest, AForcedItemStopsWhereItIsAndStillGoesBack) {
  int landed = 0;
  MoveCollectItemsSettings item({0.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, 1.0f, 0.0f, ItemType::Tickets,
                                [&] { ++landed; });
  auto batch = std::make_shared<MoveCollectItemsCommand>(MoveCollectItemSettings(item, nullptr, 1));
  CollectItemView* view = ShownItems().at(0);
  batch->Execute();
  // 0.6 s is less than the 1.0 s the settings give the flight, so the force catches the item under
  // way.
  Frames(30, 0.02);
  const Vector3 before = view->Transform().Position();
  batch->ForceToFinish();
  EXPECT_TRUE(batch->IsCompleted());
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(view->GetSceneObject().ActiveInHierarchy());
  // The pooled item keeps its last position, so it can still be read after it was switched off.
  EXPECT_NEAR(view->Transform().Position().x, before.x, 1e-5f) << "nothing jumps to its end";
  // A further 1.2 s would let a tween that survived the force run out and count a second landing.
  Frames(60, 0.02);
  EXPECT_EQ(landed, 1);
}

TEST_F(ItemFlightTest, AnItemTypeWithoutSpriteIsRefused) {
  CollectItemView* view = CollectItemViewPool::Instance().GetView(false);
  ASSERT_NE(view, nullptr);
  // A value outside the known types is refused with false and a logged error, and the view keeps
  // the type it had, here Chips.
  EXPECT_FALSE(view->SetSprite(static_cast<ItemType>(5)));
  EXPECT_EQ(view->RewardItemType(), ItemType::Chips);
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error, "no sprite for item type 5"));
}

// A gift flies from (-4, -2) to the receiver.
class GiftFlightTest : public ItemFlightTest {
 protected:
  // The engine owns the receiver object; the fixture only keeps a pointer to it, and can create it
  // only once the base set-up has prepared the engine.
  void SetUp() override {
    ItemFlightTest::SetUp();
    hud_ = &platform::Engine::Instance().CreateSceneObject("Hud");
  }
  GiftView* Take() { return GiftViewPool::Instance().GetView(false); }
  SceneObject* hud_ = nullptr;
};

TEST_F(GiftFlightTest, TheGiftIsDrawnBySizeOfTheReceiversStateAndLandsOnIt) {
  struct Case {
    bool blocked;
    bool folded;
    float scale;
  };
  // Each case reads blocked, folded, scale. The scale for both together is a value of its own and
  // not the product of the single ones, as 0.65 x 0.85 would give 0.5525.
  for (const Case& c : {Case{true, true, 0.5f}, Case{true, false, 0.65f}, Case{false, true, 0.85f},
                        Case{false, false, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.scale));
    GiftView* view = Take();
    ASSERT_NE(view, nullptr);
    platform::Image* image = view->GetImage();
    int completed = 0;
    // The call takes folded before blocked, the reverse of the order in Case. Both are bool, so
    // the compiler would not notice a swap; the 0.65 and 0.85 cases would.
    view->StartGiftViewAnimation(nullptr, c.folded, c.blocked, &hud_->GetTransform(), {-4.0f, -2.0f},
                                 {2.0f, 1.5f}, [&] { ++completed; });
    EXPECT_NEAR(image->GetTransform().LocalScale().x, c.scale, 1e-6f);
    // Only the image moves under the receiver while it flies; the view stays where it was, which
    // is why the image has to be handed back at the end.
    EXPECT_TRUE(image->GetTransform().IsChildOf(hud_->GetTransform()));
    EXPECT_NEAR(image->GetTransform().Position().x, -4.0f, 1e-5f);
    Frames(89, 0.02);  // 1.78 s: the flight ends at 1.8 s
    EXPECT_EQ(completed, 0);
    // Frame 91 is 1.82 s, just past the landing. The fade takes about 0.2 s more, so the callback
    // is due near 2.0 s and the next ten frames, up to 2.02 s, cover it.
    Frames(2, 0.02);
    EXPECT_NEAR(image->GetTransform().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(image->GetTransform().Position().y, 1.5f, 1e-4f);
    EXPECT_EQ(completed, 0) << "the closing fade runs first";
    Frames(10, 0.02);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(view->GetSceneObject().ActiveInHierarchy()) << "back in the gift pool";
    // A view pooled without its image would leave the next taker nothing to draw, and the image
    // would share the fate of the receiver's object.
    EXPECT_FALSE(image->GetTransform().IsChildOf(hud_->GetTransform()))
        << "the image went back under its view";
  }
}

// The command is given an image that sits on the receiver object itself, so here it is that
// object's own transform that moves.
TEST_F(GiftFlightTest, AForcedGiftCompletesOnceAfterItsClosingFade) {
  auto* image = hud_->AddComponent<platform::Image>();
  int completed = 0;
  auto gift = std::make_shared<MoveGiftCommand>(image, false, false, platform::Vector2{3.0f, 3.0f}, nullptr,
                                                [&] { ++completed; });
  gift->Execute();
  Frames(30, 0.02);
  const float x = hud_->GetTransform().Position().x;
  gift->ForceToFinish();
  // Unlike a forced item batch, a forced gift does not complete at once: the force ends the flight
  // and starts the closing fade.
  EXPECT_FALSE(gift->IsCompleted());
  // A second force and a terminate during the fade may neither cut it short nor restart it: after
  // 9 frames (0.18 s) nothing has completed, after 11 (0.22 s) it has.
  gift->ForceToFinish();
  gift->Terminate();
  Frames(9, 0.02);
  EXPECT_EQ(completed, 0);
  Frames(2, 0.02);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(gift->IsCompleted());
  EXPECT_NEAR(hud_->GetTransform().Position().x, x, 1e-5f) << "it stopped where it was";
  // The fade's end gives the image its full alpha back, so whoever uses it next does not get an
  // invisible one.
  EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
  // Another 2 s is more than the 1.2 s of flight that were left at the force, so a flight still
  // running would complete a second time.
  Frames(100, 0.02);
  EXPECT_EQ(completed, 1);
}

// The lobby's cards: three cards and the dimming overlay under "Cards", next to a sibling panel.
class PlayNowTest : public ItemFlightTest {
 protected:
  // The order of creation sets the sibling indices the tests check: Header 0, Cards 1, Footer 2,
  // Hint 3, and under Cards Practice 0, PlayNow 1, Tournament 2, Overlay 3.
  void SetUp() override {
    ItemFlightTest::SetUp();
    SceneObject& screen = platform::Engine::Instance().CreateSceneObject("Lobby");
    platform::CreateChild(screen, "Header");
    cards = &platform::CreateChild(screen, "Cards");
    platform::CreateChild(screen, "Footer");
    layout = cards->AddComponent<platform::HorizontalLayoutGroup>();
    platform::CreateChild(*cards, "Practice");
    card = &platform::CreateChild(*cards, "PlayNow");
    platform::CreateChild(*cards, "Tournament");
    overlay = &platform::CreateChild(*cards, "Overlay");
    overlay->SetActive(false);
    tutorial = &platform::CreateChild(screen, "Hint");
    tutorial->SetActive(false);
    references.overlayObject = overlay;
    references.overlayImage = overlay->AddComponent<platform::Image>();
    references.playNowCard = card;
    references.tutorialObject = tutorial;
    references.tutorialObjectCanvasGroup = tutorial->AddComponent<platform::CanvasGroup>();
    references.tfCards = cards;
    references.horizontalLayoutGroup = layout;
    // Overlay and hint start both inactive and fully transparent, so the command has to switch
    // them on as well as fade them in.
    references.overlayImage.Get()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    references.tutorialObjectCanvasGroup.Get()->SetAlpha(0.0f);
  }
  void ExpectPutBack() {
    EXPECT_EQ(card->GetTransform().SiblingIndex(), 1u);
    // The card returns to its old index, but the Cards object does not: it began at 1, behind
    // Header, and is left at 0, drawn before its siblings.
    EXPECT_EQ(cards->GetTransform().SiblingIndex(), 0u);
    EXPECT_TRUE(layout->Enabled());
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(tutorial->ActiveSelf());
  }
  SceneObject* cards = nullptr;
  SceneObject* card = nullptr;
  SceneObject* overlay = nullptr;
  SceneObject* tutorial = nullptr;
  platform::HorizontalLayoutGroup* layout = nullptr;
  PlayNowAnimationReferences references;
};

TEST_F(PlayNowTest, TheHintWigglesPulsesAndEndsAt6Point8WithTheCardBackInItsPlace) {
  auto hint = std::make_shared<PlayNowAnimationCommand>(references);
  hint->Execute();
  // Moved behind the overlay, the card is last: Practice 0, Tournament 1, Overlay 2, PlayNow 3. It
  // is then drawn over the dimming while the other two cards lie under it.
  EXPECT_EQ(card->GetTransform().SiblingIndex(), 3u) << "right after the overlay";
  EXPECT_EQ(cards->GetTransform().SiblingIndex(), 3u) << "the cards drawn last";
  // An enabled layout group would place the children by their new order and shift the card along
  // the row.
  EXPECT_FALSE(layout->Enabled());
  EXPECT_TRUE(overlay->ActiveSelf());
  float maxTurn = 0.0f;
  float maxScale = 0.0f;
  // 675 frames of 0.01 s stop at 6.75 s, just short of the end; the seven frames after the loop
  // reach 6.82 s.
  for (int frame = 1; frame <= 675; ++frame) {
    Frames(1, 0.01);
    // For a turn about z this component is the sine of half the angle, so the 0.02 asked for below
    // is a tilt of about 0.04 rad, or 2.3 degrees.
    const platform::Quaternion r = card->GetTransform().LocalRotation();
    maxTurn = std::max(maxTurn, std::fabs(r.z));
    maxScale = std::max(maxScale, card->GetTransform().LocalScale().x);
    // At 0.5 s both fades have to be finished: the overlay stays partly see-through at 0.85, the
    // hint is fully shown.
    if (frame == 50) {
      EXPECT_NEAR(references.overlayImage.Get()->GetColor().a, 0.85f, 0.02f);
      EXPECT_NEAR(references.tutorialObjectCanvasGroup.Get()->Alpha(), 1.0f, 0.02f);
    }
  }
  EXPECT_FALSE(hint->IsCompleted());
  EXPECT_GT(maxTurn, 0.02f) << "the card wiggled";
  EXPECT_GT(maxScale, 1.02f) << "the card pulsed";
  Frames(7, 0.01);
  EXPECT_TRUE(hint->IsCompleted());
  EXPECT_NEAR(references.tutorialObjectCanvasGroup.Get()->Alpha(), 0.0f, 1e-4f);
  ExpectPutBack();
}

TEST_F(PlayNowTest, AForcedHintStopsAndPutsTheCardBackOnce) {
  auto hint = std::make_shared<PlayNowAnimationCommand>(references);
  int completed = 0;
  hint->OnCompleted().Subscribe([&] { ++completed; });
  hint->Execute();
  // 2 s is inside the hint's 6.8 s, so the force interrupts it. The 6 s stepped later pass the
  // moment it would have ended by itself.
  Frames(100, 0.02);
  hint->ForceToFinish();
  EXPECT_TRUE(hint->IsCompleted());
  ExpectPutBack();
  const float scale = card->GetTransform().LocalScale().x;
  Frames(300, 0.02);
  hint->Terminate();
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, scale) << "no tween runs on";
}

// Stands in for the table's view: the win animation only stores what it is given, so the test
// decides when its step and its end happen. The other methods do nothing.
class WelcomeUi final : public game::tables::IBasicGameUiView {
 public:
  void SetController(std::weak_ptr<app::controllers::IController>) override {}
  void Initialize() override {}
  void Show() override {}
  void Hide() override {}
  void Highlight() override {}
  void BringToBack() override {}
  void Release() override {}
  void SetController(std::shared_ptr<app::controllers::IWelcomeEventController>) override {}
  void OnJackpotInfoPressed(bool) override {}
  platform::RectTransform* GetJackpotRectTransform() const override { return nullptr; }
  void SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus) override {}
  void SetMiniGameButtonStatus(bool) override {}
  void SetActiveMiniGameButton(bool) override {}
  void UpdateChatButton(bool) override {}
  // The end callback comes before the step callback here, while the command's constructor takes
  // the step first. Both have the same type, so only the test's order of events would reveal a
  // mix-up.
  void PlayWelcomeEventWinAnimation(game::tables::IPlayerUiView* hud, std::function<void()> onCompleted,
                                    std::function<void()> onStepCompleted) override {
    seat = hud;
    end = std::move(onCompleted);
    step = std::move(onStepCompleted);
  }
  game::tables::IPlayerUiView* seat = nullptr;
  std::function<void()> end;
  std::function<void()> step;
};

class WelcomeGame final : public game::model::IBasicGame {
 public:
  void Clear() override {}
  void TestJackpotAnimation() override {}
  int GetServerPosition(int position) override { return position; }
  int GetUserCount() override { return 3; }
  bool GetMyUserBlockGifts() override { return false; }
  void PlayWinChipsAnimation(int deckIndex, std::int64_t chips, std::function<void()> onCompleted) override {
    // Writes the call as text, such as "2:12500" for seat 2 and 12,500 chips, with "+cb" added
    // when a completion callback came along.
    calls.push_back(std::to_string(deckIndex) + ":" + std::to_string(chips) + (onCompleted ? "+cb" : ""));
  }
  std::shared_ptr<game::tables::IPlayerUiView> GetPlayerUiView(int) override { return nullptr; }
  std::vector<std::string> calls;
};

TEST_F(ItemFlightTest, TheWelcomeWinFliesTheChipsAtItsStepAndCompletesOnce) {
  auto ui = std::make_shared<WelcomeUi>();
  auto game = std::make_shared<WelcomeGame>();
  auto hud = std::make_shared<game::testing::NullPlayerUiView>();
  std::vector<std::string> order;
  auto command = std::make_shared<WelcomeEventCompletedCommand>(
      ui, game, hud, 2, 12'500, [&] { order.push_back("step"); }, [&] { order.push_back("done"); });
  command->OnStarted().Subscribe([&] { order.push_back("started"); });
  command->OnCompleted().Subscribe([&] { order.push_back("base"); });
  command->Execute();
  EXPECT_EQ(ui->seat, hud.get());
  EXPECT_EQ(audio.played, (std::vector<SoundType>{SoundType::ChipsCollect}));
  ui->step();
  // No "+cb": the command does not wait for the chips to land, its end depends on the view's
  // animation alone.
  EXPECT_EQ(game->calls, (std::vector<std::string>{"2:12500"}));
  // The force and the view's own end both try to finish the command; whichever comes second must
  // add nothing to the order.
  command->ForceToFinish();
  ui->end();
  // Here the command's own callback runs before the OnCompleted subscribers, the opposite of the
  // item batch.
  EXPECT_EQ(order, (std::vector<std::string>{"started", "step", "done", "base"}));
}

TEST_F(ItemFlightTest, AWelcomeWinTerminatedBeforeItRanShowsNothing) {
  auto ui = std::make_shared<WelcomeUi>();
  int done = 0;
  auto command = std::make_shared<WelcomeEventCompletedCommand>(ui, std::make_shared<WelcomeGame>(), nullptr,
                                                                0, 0, nullptr, [&] { ++done; });
  // Terminating completes the command even though it never ran, so its callback fires once and the
  // Execute after it must do nothing. The view's end callback still being empty shows the
  // animation was never asked for.
  command->Terminate();
  command->Execute();
  EXPECT_TRUE(command->IsCompleted());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ui->end, nullptr);
  EXPECT_TRUE(audio.played.empty());
}

}  // namespace
}  // namespace kavrik::views::testing
