// The effect components on the table's real prefabs, as a player sees them: the table and jackpot
// views loaded by name with seven real seat HUDs, played through the table's and the jackpot's
// view operations (what the game's commands call) on the headless engine's frames, and watched
// frame by frame: the alpha and world position of each effect chip and the world scale of the
// drawn sprites the shakes move.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/views/screen_templates.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/game_services.h"
#include "game/model/gift.h"
#include "game/model/jackpot_types.h"
#include "meta/effects/effect_assets.h"
#include "meta/effects/effect_stage.h"
#include "meta/effects/jackpot_effects.h"
#include "meta/effects/scene_effects.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/texture.h"
#include "platform/ui/camera.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/views/jpeg_capture.h"
#include "tests/views/table_test_support.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::meta::testing {
namespace {

using game::tables::PlayerGameState;
using platform::SceneObject;
using platform::SpriteRenderer;
using platform::Transform;
using platform::Vector3;
using views::PlayerUiView;
using views::testing::LoadView;
using views::testing::Share;

// LoadHud gives this id to seat 0 and MyUser reports it as the signed-in user, so seat 0 is the
// local player's. The other seats get 101 to 106, which cannot collide with it.
constexpr std::int64_t kMyUserId = 7;
// Watch converts seconds to frames with this step, so the times in the tests are exact frame
// counts: 0.55 s is 33 frames and 1.5 s is 90.
constexpr double kFrame = 1.0 / 60.0;

// Only the id carries information here; the other answers are empty or zero, and updates are
// ignored, so the local player cannot change during a test.
class MyUser final : public game::model::IUserDataService {
 public:
  std::int64_t UserId() const override { return kMyUserId; }
  std::string CreateDate() const override { return {}; }
  std::int64_t ChipsForTotal() const override { return 0; }
  void UpdateUserData(const net::protocol::User*) override {}
};

// Compares x and y separately and ignores z, so a sprite drawn at another depth still counts as
// being on the point. The tolerance of 0.001 is tight enough that a chip one frame into its flight
// is normally no longer near its start.
bool Near(Vector3 a, Vector3 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }
float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// What one chip showed over a flight from `from` to `to`.
struct Flight {
  // Both ends are taken when the record is built, before the cue plays. The tests fill them by
  // position as {from, to}, so the order of these two fields matters.
  Vector3 from;
  Vector3 to;
  bool shownAtStart = false;  // drawn (alpha at least 0.9) on its start point
  bool shownMidway = false;   // drawn well away from both ends
  bool reached = false;       // at its target while still drawn (alpha above 0.5)

  // Called once after every frame. The flags only go from false to true, so a single matching
  // frame during the whole watch is enough, and a Flight must not be reused for a second cue.
  void See(const SpriteRenderer& chip) {
    const Vector3 at = chip.GetTransform().Position();
    const float alpha = chip.GetColor().a;
    if (alpha >= 0.9f && Near(at, from)) shownAtStart = true;
    // Needs a frame more than 0.2 away from both ends, so a chip that jumps straight from start to
    // target never sets it.
    if (alpha >= 0.9f && Distance(at, from) > 0.2f && Distance(at, to) > 0.2f) shownMidway = true;
    // The alpha limit is lower than the 0.9 above, so a chip that has begun to fade when it lands
    // still counts, while one that vanished on the way does not.
    if (alpha > 0.5f && Near(at, to)) reached = true;
  }
};

// The shake of a drawn sprite: its world scale against its parent's, so that what the views
// themselves scale around it does not count.
struct Shake {
  // Borrowed from the loaded view, which has to outlive this record. The transform needs a parent
  // with a nonzero x scale, because Own divides by it.
  const Transform* drawn = nullptr;
  float widest = 0.0f;  // the largest |scale - 1| seen

  // Only x is measured. With a parent drawn at 1.2 and the sprite at 1.26 the result is 1.05, so a
  // view that scales as a whole leaves it at 1.
  float Own() const { return drawn->LossyScale().x / drawn->Parent()->LossyScale().x; }
  // Growing and shrinking count alike: scales of 0.97 and 1.02 leave 0.03 here.
  void See() { widest = std::max(widest, std::abs(Own() - 1.0f)); }
};

class TableEffectsTest : public views::testing::ViewsTest {
 protected:
  // The effects are placed on the prefabs before any view is loaded, because an instance gets its
  // effect components when it is built. A failed ASSERT leaves this method early, so TearDown has
  // to cope with views that were not loaded.
  void SetUp() override {
    ViewsTest::SetUp();
    ASSERT_TRUE(PlaceTableEffects(platform::AssetLoader::Instance()));
    services_ = std::make_unique<views::testing::TableServices>();
    // In place before LoadHud hands out its users, since seat 0 is recognised as the local player
    // by this id.
    game::model::GameServices::Instance().userData = std::make_shared<MyUser>();
    auto chips = game::model::ChipViewPoolHandler::Instance()->InitializePool();
    auto gifts = game::model::GiftViewPoolHandler::Instance()->InitializePool();
    // Both pools were started above and share these three frames; their completion is then
    // checked, not awaited.
    Frames(3);
    ASSERT_TRUE(chips.IsCompletedSuccessfully());
    ASSERT_TRUE(gifts.IsCompletedSuccessfully());
    table = LoadView<views::TableView>(app::views::ObjectName::Table, &ViewsTest::Frames);
    jackpot = LoadView<views::JackpotView>(app::views::ObjectName::Jackpot, &ViewsTest::Frames);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(jackpot, nullptr);
    // The index in this list is the seat number. The table and the jackpot both receive the same
    // list, so a winner's seat means the same HUD to each of them.
    std::vector<std::shared_ptr<game::tables::IPlayerUiView>> list;
    for (int seat = 0; seat < 7; ++seat) {
      PlayerUiView* hud = LoadHud(seat);
      ASSERT_NE(hud, nullptr);
      list.push_back(Share<game::tables::IPlayerUiView>(hud));
    }
    table->SetPlayerViews(list);
    // The two views are linked in both directions: the tests call operations of the table, and the
    // shaking frame and the winner's chips belong to the jackpot.
    table->SetJackpotView(Share<game::tables::IJackpotView>(jackpot));
    jackpot->SetTableView(Share<game::tables::ITableView>(table));
    jackpot->SetPlayerViews(list);
    // The component exists only if its anchors were found while the table was built, so this
    // assertion also covers the placing of the pot effect.
    pot = table->GetSceneObject().GetComponent<PotLimit>();
    ASSERT_NE(pot, nullptr);
  }
  // The views are cleared and given one more frame while the services are still set. The global
  // services are emptied before services_ goes, so that the next test does not see this user or
  // these services.
  void TearDown() override {
    for (PlayerUiView* hud : huds) hud->Clear();
    if (table != nullptr) table->Clear();
    if (jackpot != nullptr) jackpot->Clear();
    Frames(1);
    game::model::GameServices::Instance() = {};
    services_.reset();
    ViewsTest::TearDown();
  }

  // Steps at most five frames for the asynchronous creation and returns null if it failed or gave
  // another type. Each HUD is appended to huds, so the calls must come in seat order from 0 for
  // huds[seat] to be right.
  PlayerUiView* LoadHud(int seat) {
    auto task =
        factory_->CreateAsync<game::tables::IPlayerUiView>(app::views::UiViewOperation::CreatePlayerView);
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    if (!task.IsCompletedSuccessfully()) return nullptr;
    auto* hud = dynamic_cast<PlayerUiView*>(task.Result());
    if (hud == nullptr) return nullptr;
    hud->SetTablePosition(seat);
    auto user = std::make_shared<net::protocol::GameUser>();
    user->Uid = seat == 0 ? kMyUserId : 100 + seat;
    user->ChipsInTable = 1000;
    user->Check = true;
    hud->SetUser(user);
    huds.push_back(hud);
    return hud;
  }

  // Steps `seconds` at 60 frames a second, calling `each` after every frame.
  static void Watch(double seconds, const std::function<void()>& each) {
    // Rounded, not truncated: 0.55 divided by 1/60 may come out slightly below 33 in floating
    // point, and cutting it off would lose a frame and shift the timings that follow.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      Frames(1, kFrame);
      each();
    }
  }

  Vector3 Hole() const { return table->Parts().potHoleTransformForChipAnimation->Position(); }
  // The index is the seat number, as in huds.
  Vector3 SeatChipPoint(int seat) const {
    return table->Parts().deckTransformsForChipAnimation[seat]->Position();
  }
  Vector3 JackpotChipPoint() const { return jackpot->GetJackpotTransformForChips()->Position(); }
  // Looked up by name below the jackpot's root. WinChips needs the same object as an anchor, so
  // renaming it in the prefab breaks both the effect and these tests.
  const Transform* JackpotFrame() const {
    return effects::FindNamed(jackpot->GetTransform(), "JackpotFrame");
  }
  const Transform* Avatar(int seat) const {
    return &huds[seat]->GetParts().playerAvatarImage->GetTransform();
  }

  // Every effect sprite of the table, hidden.
  void ExpectNoEffectDrawn() const {
    // The container is searched among the table's direct children, and the sprites among the
    // container's direct children. The winner's chips belong to the jackpot, so the ace test
    // checks their alpha itself.
    const Transform* effects = nullptr;
    for (std::size_t i = 0; i < table->GetTransform().ChildCount(); ++i) {
      const Transform* child = table->GetTransform().GetChild(i);
      if (child->GetSceneObject().Name() == kEffectsChild) effects = child;
    }
    ASSERT_NE(effects, nullptr);
    for (std::size_t i = 0; i < effects->ChildCount(); ++i) {
      // Children without a renderer are passed over, as they draw nothing by themselves.
      const auto* sprite = effects->GetChild(i)->GetSceneObject().GetComponent<SpriteRenderer>();
      if (sprite != nullptr) {
        EXPECT_EQ(sprite->GetColor().a, 0.0f) << effects->GetChild(i)->GetSceneObject().Name();
      }
    }
  }

  std::unique_ptr<views::testing::TableServices> services_;
  views::TableView* table = nullptr;
  views::JackpotView* jackpot = nullptr;
  PotLimit* pot = nullptr;
  // Filled by LoadHud in seat order, so the index is the seat number.
  std::vector<PlayerUiView*> huds;
};

// The first list of chips serves the first Kavrik seat and the second list the second: with seats
// 2 and 5 they start from those two points, while with seat 4 alone the second list has no start
// and must not appear.
TEST_F(TableEffectsTest, TheKavrikChipsLeaveTheSeatsThatWentKavrikForTheHoleThenAreGone) {
  struct Case {
    const char* name;
    std::vector<int> kavriks;
  } cases[] = {{"two seats went Kavrik", {2, 5}}, {"one seat went Kavrik", {4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every seat is put back first; otherwise seats 2 and 5 of the first case would still count in
    // the second, which expects seat 4 alone.
    for (PlayerUiView* hud : huds) hud->UpdatePlayerGameState(PlayerGameState::None);
    for (int seat : c.kavriks) huds[seat]->UpdatePlayerGameState(PlayerGameState::Kavrik);
    const std::vector<ChipList*> lists = {&pot->kavrikUser01ChipsItems_, &pot->kavrikUser02ChipsItems_};
    std::vector<std::vector<Flight>> flights(lists.size());
    std::vector<float> brightest(lists.size(), 0.0f);
    for (std::size_t k = 0; k < lists.size(); ++k) {
      // The default point only fills the record of a list without a seat. Its flights are not
      // judged, because the loop below leaves such a list after checking its brightness.
      const Vector3 seat = k < c.kavriks.size() ? SeatChipPoint(c.kavriks[k]) : Vector3{};
      for (const SpriteRenderer* chip : *lists[k]) {
        // In the second case this also proves that the first one left the chips hidden.
        EXPECT_EQ(chip->GetColor().a, 0.0f) << "hidden before the cue";
        flights[k].push_back({seat, Hole()});
      }
    }
    std::vector<Shake> avatars;
    for (int seat : c.kavriks) avatars.push_back({Avatar(seat)});

    table->ShowPotLimitCloseHoleAnimationForKavrik(nullptr);
    Watch(1.5, [&] {
      for (std::size_t k = 0; k < lists.size(); ++k)
        for (std::size_t i = 0; i < lists[k]->size(); ++i) {
          flights[k][i].See(*(*lists[k])[i]);
          // The maximum over all 90 frames, so even a single frame in which an unused list is
          // faintly drawn fails the check for exactly zero.
          brightest[k] = std::max(brightest[k], (*lists[k])[i]->GetColor().a);
        }
      for (Shake& shake : avatars) shake.See();
    });

    for (std::size_t k = 0; k < lists.size(); ++k) {
      SCOPED_TRACE("list " + std::to_string(k + 1));
      if (k >= c.kavriks.size()) {
        EXPECT_EQ(brightest[k], 0.0f) << "no seat for this list: its chips stay hidden";
        continue;
      }
      for (const Flight& flight : flights[k]) {
        EXPECT_TRUE(flight.shownAtStart) << "drawn on the Kavrik seat's chip point";
        EXPECT_TRUE(flight.shownMidway) << "drawn on the way";
        EXPECT_TRUE(flight.reached) << "drawn as it reaches the hole";
      }
    }
    ExpectNoEffectDrawn();
    for (const Shake& shake : avatars) {
      EXPECT_GT(shake.widest, 0.01f) << "the Kavrik seat's avatar shook";
      // The world scale is compared here, not the ratio to the parent, so the objects around the
      // avatar must be back at 1 as well.
      EXPECT_FLOAT_EQ(shake.drawn->LossyScale().x, 1.0f);
    }
  }
}

TEST_F(TableEffectsTest, EveryOpeningOfThePotHoleFliesAllEightChipsToTheJackpotAndNothingStaysDrawn) {
  // Checked before anything else because chips 0 and 7 are indexed directly below.
  ASSERT_EQ(pot->jackpotChipsItems_.size(), static_cast<std::size_t>(kPotLimitChips));
  // The second round starts from whatever the first left behind, so it fails unless each chip has
  // returned to the hole and is hidden again.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    for (const SpriteRenderer* chip : pot->jackpotChipsItems_) {
      EXPECT_TRUE(Near(chip->GetTransform().Position(), Hole())) << "waiting on the pot hole";
      EXPECT_EQ(chip->GetColor().a, 0.0f);
    }
    std::vector<Flight> flights(pot->jackpotChipsItems_.size(), Flight{Hole(), JackpotChipPoint()});
    Shake frame{JackpotFrame()};
    table->ShowPotLimitOpenHoleAnimation(nullptr);
    // The cue comes 0.25 s into the clip; chip i leaves i x 0.05 s later and flies 0.5 s.
    Watch(0.55, [&] {
      for (std::size_t i = 0; i < flights.size(); ++i) flights[i].See(*pot->jackpotChipsItems_[i]);
    });
    // At 0.55 s chip 0, which left at 0.25 s, is 0.3 s into its flight. Chip 7 leaves at 0.25 + 7
    // x 0.05 = 0.60 s, so it must still be on the hole.
    EXPECT_FALSE(Near(pot->jackpotChipsItems_[0]->GetTransform().Position(), Hole()))
        << "the first is on its way";
    EXPECT_TRUE(Near(pot->jackpotChipsItems_[7]->GetTransform().Position(), Hole()))
        << "the last waits its stagger";
    // The last chip lands at 0.60 + 0.5 = 1.10 s and the watch runs to 1.5 s. The frame is
    // observed only from 0.55 s on, which is still ahead of the landing shake at 0.75 s.
    Watch(0.95, [&] {
      for (std::size_t i = 0; i < flights.size(); ++i) flights[i].See(*pot->jackpotChipsItems_[i]);
      frame.See();
    });
    for (std::size_t i = 0; i < flights.size(); ++i) {
      SCOPED_TRACE("chip " + std::to_string(i));
      EXPECT_TRUE(flights[i].shownMidway);
      EXPECT_TRUE(flights[i].reached) << "drawn as it lands on the jackpot";
    }
    EXPECT_GT(frame.widest, 0.01f) << "the jackpot's frame shook as the chips landed";
    EXPECT_FLOAT_EQ(frame.drawn->LossyScale().x, 1.0f);
    // Between two openings nothing of the effect is drawn.
    Watch(0.5, [&] { ExpectNoEffectDrawn(); });
  }
}

// A cue whose shake starts while an earlier one still moves the same sprite: both shake it from
// its rest scale, and once the last has ended it is drawn at scale 1 again, however often they
// overlap.
TEST_F(TableEffectsTest, AShakeCuedDuringAnotherOnTheSameSpriteEndsOnItsRestScale) {
  struct Case {
    const char* name;
    std::function<const Transform*()> shaken;
    std::function<void()> first;
    double gap;  // from the first call to the second
    std::function<void()> second;
    double secondShakeStarts;  // after the second call
  };
  const auto open = [this] { table->ShowPotLimitOpenHoleAnimation(nullptr); };
  const auto close = [this] { table->ShowPotLimitCloseHoleAnimationForKavrik(nullptr); };
  // An opening's landing shakes start 0.75 s after it (its cue, then the shake's delay); a
  // closing's avatar shakes 0.4 s after it; the jackpot ace's 0.8 s after the trump reveal.
  const Case cases[] = {
      {"a second opening while the first's landing shakes the jackpot's frame",
       [this] { return JackpotFrame(); }, open, 0.5, open, 0.75},
      {"an opening while the jackpot ace shakes the jackpot's frame", [this] { return JackpotFrame(); },
       [this] { table->ShowTrumpCardAnimation(3, true, true, false); }, 0.35, open, 0.75},
      {"a second closing while the first shakes the Kavrik seat's avatar", [this] { return Avatar(2); },
       close, 0.3, close, 0.4},
  };
  // Set once for all cases; only the closing needs a Kavrik seat, and it is seat 2 whose avatar
  // the last case watches.
  huds[2]->UpdatePlayerGameState(PlayerGameState::Kavrik);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shake shake{c.shaken()};
    const auto see = [&] { shake.See(); };
    // Repeated without a reset, so a shake that took a moved scale as its rest scale would leave
    // an error that the next rounds start from.
    for (int overlap = 1; overlap <= 3; ++overlap) {
      SCOPED_TRACE("overlap " + std::to_string(overlap));
      c.first();
      Watch(c.gap, see);
      c.second();
      // Stops one frame before the second shake, so the movement seen next can only be the first
      // one's. For the ace the later shake is due at 0.35 + 0.75 = 1.10 s, inside the ace's own
      // shake from 0.8 to 1.2 s.
      Watch(c.secondShakeStarts - kFrame, see);
      EXPECT_GT(std::abs(shake.Own() - 1.0f), 1e-3f) << "the earlier shake moves it as the later one starts";
      // Long enough for everything cued to end before the next round. The ace also starts the
      // jackpot's whole winning sequence, which the next test follows for 7.8 s; here it gets
      // about 8.1 s.
      Watch(7.0, see);
      EXPECT_NEAR(shake.Own(), 1.0f, 1e-4f);
      EXPECT_NEAR(shake.drawn->LossyScale().x, 1.0f, 1e-4f);
    }
    EXPECT_GT(shake.widest, 0.01f) << "it shook";
  }
}

// Seat 0 carries the local user's id, so the case with winner 0 is the one that passes false for
// the opponent.
TEST_F(TableEffectsTest, TheDealersJackpotAceShakesTheJackpotAndSendsTheWinnersChipsToTheWinningSeat) {
  struct Case {
    const char* name;
    int winner;
    bool opponent;
  } cases[] = {{"an opponent won", 3, true}, {"the local player won", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* win = jackpot->GetSceneObject().GetComponent<WinChips>();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->profileChipsItems_.size(), static_cast<std::size_t>(kWinnerChips));
    // The target is the position the table reports for the winner's view, not the deck point from
    // which the Kavrik chips start.
    const Vector3 seat = table->GetPlayerUiViewPosition(c.winner);
    std::vector<Flight> flights(win->profileChipsItems_.size(), Flight{JackpotChipPoint(), seat});
    // The same frame gets two records because it shakes twice. Each record sees only its own
    // stretch of time, so the ace's shake cannot pass for the one that comes with the chips.
    Shake aceShake{JackpotFrame()};
    Shake winShake{JackpotFrame()};
    Shake avatar{Avatar(c.winner)};
    table->ShowTrumpCardAnimation(c.winner, true, c.opponent, false);
    // The ace's shake: 0.4 s from its cue 0.8 s into the clip.
    Watch(1.3, [&] { aceShake.See(); });
    EXPECT_GT(aceShake.widest, 0.01f) << "the jackpot ace shook the jackpot's frame";
    // The ace's shake ends at 0.8 + 0.4 = 1.2 s, so at 1.3 s the frame has had 0.1 s to rest
    // before the next shake.
    EXPECT_FLOAT_EQ(aceShake.Own(), 1.0f);
    // Then the jackpot's own shake, its winning clip and the chips' cue a second into it.
    Watch(3.0, [&] {
      for (std::size_t i = 0; i < flights.size(); ++i) flights[i].See(*win->profileChipsItems_[i]);
      winShake.See();
      avatar.See();
    });
    for (std::size_t i = 0; i < flights.size(); ++i) {
      SCOPED_TRACE("chip " + std::to_string(i));
      EXPECT_TRUE(flights[i].shownMidway);
      EXPECT_TRUE(flights[i].reached) << "drawn as it reaches the winning seat";
      // A chip must be drawn at the seat and be gone by the end of the watch, so it has to fade
      // after landing, not before.
      EXPECT_EQ(win->profileChipsItems_[i]->GetColor().a, 0.0f) << "absorbed by the seat";
    }
    EXPECT_GT(winShake.widest, 0.01f) << "the jackpot's frame shook as the chips left";
    EXPECT_GT(avatar.widest, 0.01f) << "the winning seat's avatar shook";
    Watch(3.5, [] {});  // the seat's own jackpot animation ends
    EXPECT_FLOAT_EQ(JackpotFrame()->LossyScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Avatar(c.winner)->LossyScale().x, 1.0f);
  }
}

TEST_F(TableEffectsTest, TheTrumpRevealLightsItsGlowsOnTheTrumpPoint) {
  auto* trump = table->GetSceneObject().GetComponent<CardsTrump>();
  ASSERT_NE(trump, nullptr);
  table->ShowTrumpCardAnimation(2, false, true, false);
  Watch(1.0, [] {});
  for (const SpriteRenderer* glow : {trump->trumpGlow00, trump->trumpGlow01, trump->tableTrumpArea}) {
    EXPECT_GT(glow->GetColor().a, 0.5f) << "lit half a second after the cue";
    // The glows are compared with the trump card's own transform, so moving that point in the
    // prefab does not break the test.
    EXPECT_TRUE(Near(glow->GetTransform().Position(), table->Parts().trumpCardTm->Position()));
  }
  // By 3.5 s after the call the glows have to be at an alpha of exactly zero, not merely dim.
  Watch(2.5, [] {});
  ExpectNoEffectDrawn();
}

TEST_F(TableEffectsTest, AMidFlightCaptureShowsThePotLimitChips) {
  table->ShowPotLimitOpenHoleAnimation(nullptr);
  // Chip 2 leaves at 0.25 + 2 x 0.05 = 0.35 s, so at 0.65 s it is 0.3 s into its flight of 0.5 s.
  Watch(0.65, [] {});
  const SpriteRenderer* chip = pot->jackpotChipsItems_[2];
  // This and the distance below are preconditions for the picture: on a faded or waiting chip the
  // sampled pixel would say nothing about the flight.
  ASSERT_GE(chip->GetColor().a, 0.9f);
  ASSERT_GT(Distance(chip->GetTransform().Position(), Hole()), 0.5f) << "mid-flight";
  const auto picture = views::testing::CaptureScreenAsJpeg("pot_limit_chips_mid_flight.jpg");
  ASSERT_TRUE(picture.has_value());
  // The chip's centre is projected to the screen, so the sampled pixel follows the chip if its
  // path or the camera changes.
  const Vector3 pixel = platform::Camera::Main()->WorldToScreenPoint(chip->GetTransform().Position());
  const platform::Color32 seen =
      picture->GetPixel32(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
  // The chips' gold (0.95, 0.78, 0.25), give or take the JPEG's loss.
  EXPECT_NEAR(seen.r, 242, 30);
  // 0.78 x 255 is 198.9, hence 199; blue, 0.25 x 255, gives 64 and is allowed a wider error.
  EXPECT_NEAR(seen.g, 199, 30);
  EXPECT_NEAR(seen.b, 64, 40);
}

// The real prefabs, built once more with one anchor renamed away before the effects are placed, on
// the client's screen: the table's canvases follow its screen handler.
class MissingAnchorTest : public views::testing::ViewsTest {
 protected:
  // The effects are not placed here, because each case must rename its anchor first.
  void SetUp() override {
    ViewsTest::SetUp();
    app::views::RegisterScreenTemplates();
  }
};

TEST_F(MissingAnchorTest, AMissingAnchorIsOneConsoleErrorAndItsEffectIsNotPlaced) {
  // Each row takes away one anchor and names the effect that depends on it. The prefab matters
  // too: ChipPoint belongs to PotLimit on the table but to WinChips on the jackpot.
  struct Case {
    const char* prefab;
    const char* anchor;
    const char* effect;
    std::function<bool(SceneObject&)> placed;
  } cases[] = {
      {"Table", "TrumpPoint", "CardsTrump",
       [](SceneObject& o) { return o.GetComponent<CardsTrump>() != nullptr; }},
      {"Table", "PotHole", "PotLimit", [](SceneObject& o) { return o.GetComponent<PotLimit>() != nullptr; }},
      {"Table", "ChipPoint", "PotLimit",
       [](SceneObject& o) { return o.GetComponent<PotLimit>() != nullptr; }},
      {"Jackpot", "JackpotFrame", "WinChips",
       [](SceneObject& o) { return o.GetComponent<WinChips>() != nullptr; }},
      {"Jackpot", "ChipPoint", "WinChips",
       [](SceneObject& o) { return o.GetComponent<WinChips>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + " without " + c.anchor);
    // Each case starts from freshly registered prefabs; otherwise the anchors renamed by earlier
    // rows would stay missing and add errors of their own.
    registration_.reset();
    platform::AssetLoader::Instance().ResetForTests();
    registration_ = views::RegisterViews();
    const std::string anchor = c.anchor;
    // Has to be added before PlaceTableEffects, so that the anchor already has its new name when
    // the effect looks for it. The name is captured by value, so the callback does not depend on
    // this loop's variables.
    ASSERT_TRUE(platform::AssetLoader::Instance().ExtendPrefab(c.prefab, [anchor](SceneObject& root) {
      if (Transform* found = effects::FindNamed(root.GetTransform(), anchor.c_str()))
        found->GetSceneObject().SetName(anchor + "Gone");
    }));
    // Expected to succeed even without the anchor: the error is counted from the instantiation
    // below, after the listener is in place.
    ASSERT_TRUE(PlaceTableEffects(platform::AssetLoader::Instance()));
    std::vector<std::string> errors;
    const auto subscription = platform::Console::Instance().LogMessageReceived().Subscribe(
        [&errors](const std::string& message, const std::string&, platform::LogType type) {
          if (type == platform::LogType::Error) errors.push_back(message);
        });
    auto task = platform::AssetLoader::Instance().InstantiateAsync(platform::AssetReference(c.prefab));
    Frames(2);
    // Comes before the next ASSERT, which may leave the test: the listener holds a reference to
    // the local errors and must not outlive it.
    platform::Console::Instance().LogMessageReceived().Unsubscribe(subscription);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    const std::string expected =
        std::string("The anchor \"") + c.anchor + "\" for the effect \"" + c.effect + "\" is missing";
    // Comparing the whole list demands this one message and no other error, so a cascade of
    // follow-up errors fails too.
    EXPECT_EQ(errors, std::vector<std::string>{expected});
    EXPECT_FALSE(c.placed(*task.Result().Get())) << "never played at the origin";
    // Released before the next round resets the loader.
    platform::AssetLoader::Instance().ReleaseInstance(*task.Result().Get());
  }
}

// The clips the instances share are copied, never added to.
class EffectClipsTest : public views::testing::ViewsTest {};

// Two tables are built from one prefab and the second is inspected: if placing added cues to the
// shared clip, the second instance would carry those of the first as well and count 2.
TEST_F(EffectClipsTest, EveryInstanceCallsEachEffectOnceWhateverCameBefore) {
  ASSERT_TRUE(PlaceTableEffects(platform::AssetLoader::Instance()));
  auto first = platform::AssetLoader::Instance().InstantiateAsync(platform::AssetReference("Table"));
  auto second = platform::AssetLoader::Instance().InstantiateAsync(platform::AssetReference("Table"));
  Frames(2);
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  int calls = 0;
  int stages = 0;
  for (const auto& layer : second.Result().Get()->GetComponent<platform::Animator>()->Controller()->layers)
    for (const auto& state : layer.states)
      for (const auto& cue : state.clip.cues) {
        // The comparison adds 1 for a match and 0 otherwise, summed over every state of every
        // layer.
        calls += cue.method == "JackpotGo";
        stages += cue.method == kStagePotLimitJackpotGo;
      }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(stages, 1);
}

}  // namespace
}  // namespace kavrik::meta::testing
