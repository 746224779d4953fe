// The lobby's own views on the headless engine: the three transition covers and what they tell
// their controller, the lobby screen's count-up and flights with the pooled collect items, the
// collect item's sorting and reset, and the promotion carousel's cards, dots and auto-scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/controllers/i_controller.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/lobby_view_assets.h"
#include "meta/views/transition_ui_views.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_data.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/sorting_layers.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "tests/views/views_test_fixture.h"
#include "views/items/collect_item_view.h"

namespace kavrik::meta {
namespace {

using app::testing::LogLevel;
using platform::SceneObject;
using views::CollectItemView;

// Records which ends a view reported.
class EndsController final : public app::controllers::IController {
 public:
  void OnOpenAnimationEnded() override { ends.push_back("open"); }
  void OnCloseAnimationEnded() override { ends.push_back("close"); }
  void Open(Action) override {}
  void Close(Action) override {}
  void OnSubControllerClosed(app::controllers::Controller&) override {}
  void ForceToClose() override {}
  void Clear() override {}
  bool IsActive() const override { return true; }
  bool IsAutoClear() const override { return false; }
  std::vector<std::string> ends;
};

class LobbyViewsTest : public views::testing::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    audioScope_ = std::make_unique<views::testing::AudioScope>(audio_);
  }
  void TearDown() override {
    audioScope_.reset();
    ViewsTest::TearDown();
  }

  template <typename View>
  View& Build(void (*build)(SceneObject&), const char* name) {
    SceneObject& root = platform::Engine::Instance().CreateSceneObject(name);
    build(root);
    View* view = root.GetComponent<View>();
    view->Initialize();
    return *view;
  }
  template <typename View>
  View& BuildWithController(void (*build)(SceneObject&), const char* name) {
    View& view = Build<View>(build, name);
    view.SetController(controller_);
    return view;
  }

  static void FillCollectItemPool() {
    auto task = game::model::CollectItemViewPoolHandler::Instance()->InitializePool();
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    task.Wait();
  }
  static std::size_t IdleItems() {
    return views::CollectItemViewPool::Instance().IdleCount(std::type_index(typeid(CollectItemView)));
  }

  views::testing::RecordingAudio audio_;
  std::unique_ptr<views::testing::AudioScope> audioScope_;
  std::shared_ptr<EndsController> controller_ = std::make_shared<EndsController>();
};

// --- Transition covers ---------------------------------------------------------------------------

TEST_F(LobbyViewsTest, EachCoverReportsItsOpenEndThenItsCloseEndAndHidesAgain) {
  struct Case {
    const char* name;
    void (*build)(SceneObject&);
    int framesToCover;
  };
  // 60 frames a second: the tiles' clip is 0.6 s, the image fade 1.0 s / 0.5 s, the plain fade 0.3 s.
  const Case cases[] = {{"TileTransition", BuildTileTransition, 40},
                        {"ImageTransition", BuildImageTransition, 65},
                        {"Transition", BuildTransition, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller_->ends.clear();
    SceneObject& root = platform::Engine::Instance().CreateSceneObject(c.name);
    c.build(root);
    auto* view = root.GetComponent<TransitionViewBase>();
    ASSERT_NE(view, nullptr);
    view->Initialize();
    view->SetController(controller_);
    EXPECT_FALSE(root.ActiveSelf());

    view->Show();
    EXPECT_TRUE(root.ActiveSelf());
    Frames(2);
    EXPECT_TRUE(controller_->ends.empty()) << "the cover is not up yet";
    Frames(c.framesToCover);
    EXPECT_EQ(controller_->ends, std::vector<std::string>{"open"});

    view->Hide();
    Frames(c.framesToCover);
    EXPECT_EQ(controller_->ends, (std::vector<std::string>{"open", "close"}));
    EXPECT_FALSE(root.ActiveSelf());
  }
}

TEST_F(LobbyViewsTest, APlainFadeHiddenHalfWayTurnsAroundAndReportsOnlyTheCloseEnd) {
  auto& view = BuildWithController<TransitionUiView>(BuildTransition, "Transition");
  view.Show();
  Frames(6);  // 0.1 s of the 0.3 s fade in
  ASSERT_TRUE(controller_->ends.empty());
  const float reached = view.image->GetColor().a;
  EXPECT_GT(reached, 0.0f);
  EXPECT_LT(reached, 1.0f);

  view.Hide();
  Frames(40);
  EXPECT_EQ(controller_->ends, std::vector<std::string>{"close"});
  EXPECT_FLOAT_EQ(view.image->GetColor().a, 0.0f);
  EXPECT_FALSE(view.IsFading());
}

TEST_F(LobbyViewsTest, ForceCloseReportsTheCloseEndAtOnceAndTheTilesPlayTheirSounds) {
  auto& tiles = BuildWithController<TileTransitionUiView>(BuildTileTransition, "TileTransition");
  tiles.Show();
  tiles.Hide();
  tiles.ForceCloseAnimation();
  EXPECT_EQ(controller_->ends, std::vector<std::string>{"close"});
  EXPECT_EQ(audio_.played,
            (std::vector<app::audio::SoundType>{app::audio::SoundType::ChipsTransitionIn,
                                                app::audio::SoundType::ChipsTransitionOut}));

  controller_->ends.clear();
  auto& image = BuildWithController<ImageTransitionUiView>(BuildImageTransition, "ImageTransition");
  image.Show();
  Frames(10);
  image.ForceCloseAnimation();
  Frames(70);  // the stopped fade never reports its open end
  EXPECT_EQ(controller_->ends, std::vector<std::string>{"close"});
}

// --- Lobby screen: count-up and flights ----------------------------------------------------------

TEST_F(LobbyViewsTest, ACountUpShowsTheStartFirstAndLandsExactlyOnTheTargetAfterOneSecond) {
  auto& lobby = Build<LobbyUiView>(BuildLobbyView, "Lobby");
  lobby.SetChips(1000);
  lobby.PlayUserChipUpdateAnimation(2000);
  std::vector<std::int64_t> shown{lobby.CurrentUserChip()};
  for (int frame = 0; frame < 70; ++frame) {
    Frames(1);
    shown.push_back(lobby.CurrentUserChip());
  }
  EXPECT_EQ(shown.front(), 1000);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), 2000) << "never more than the target";
  EXPECT_LT(shown[59], 2000) << "still short of the target before the second has passed";
  EXPECT_EQ(shown[62], 2000);
  EXPECT_EQ(shown.back(), 2000);
  EXPECT_EQ(lobby.RunningCountUps(), 0);
  EXPECT_EQ(lobby.txtChipAmount->Text(), "2,000");
  EXPECT_TRUE(log_->Has(LogLevel::Info,
                        "[LobbyUiView]::PlayUserChipUpdateAnimation: CurrentChip=1000 TargetChip=2000 NewChip=1000"));
}

TEST_F(LobbyViewsTest, TheChipCounterLevelAndShortFormat) {
  auto& lobby = Build<LobbyUiView>(BuildLobbyView, "Lobby");
  EXPECT_TRUE(lobby.freeChipsButton->ActiveSelf()) << "shown once the view is made";
  lobby.SetChips(1'500'000);
  EXPECT_EQ(lobby.txtChipAmount->Text(), "1.50 M");
  lobby.SetLevel(7, 0.25f);
  EXPECT_EQ(lobby.txtLevelAmount->Text(), "Level: 7");
}

TEST_F(LobbyViewsTest, AChipFlightOfZeroDoesNothingAndTwentyChipsComeBackToThePool) {
  FillCollectItemPool();
  auto& lobby = Build<LobbyUiView>(BuildLobbyView, "Lobby");
  ASSERT_EQ(IdleItems(), 40u);

  int completed = 0;
  lobby.PlayProfileChipAnimation(0, [&] { ++completed; });
  Frames(120);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(IdleItems(), 40u);

  lobby.SetChips(100);
  lobby.PlayProfileNewChipAnimation(900, [&] { ++completed; });
  EXPECT_EQ(IdleItems(), 20u) << "twenty chips in the air";
  lobby.PlayTicketAnimationToRewardCenter([&] { ++completed; });
  EXPECT_EQ(IdleItems(), 15u);
  Frames(240);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(IdleItems(), 40u);
  Frames(70);
  EXPECT_EQ(lobby.CurrentUserChip(), 1000) << "counted up by the amount once the chips landed";
}

// --- Collect item ----------------------------------------------------------------------------------

TEST_F(LobbyViewsTest, ACollectItemSortsItsSpriteAboveItsTrailAboveItsParticlesAndResetsToThePoolState) {
  FillCollectItemPool();
  CollectItemView* item = views::CollectItemViewPool::Instance().GetView(false);
  ASSERT_NE(item, nullptr);
  SceneObject& object = item->GetSceneObject();
  std::vector<platform::TrailRenderer*> trails;
  std::vector<platform::ParticleSystem*> particles;
  for (const auto& effect : item->Effects()) {
    trails.push_back(effect.trail.Get());
    particles.push_back(effect.particle.Get());
  }
  ASSERT_FALSE(trails.empty());
  ASSERT_FALSE(particles.empty());
  const int ui = platform::SortingLayers::Instance().NameToId("UI");

  const auto expectOrders = [&](int sprite, int trail, int particle) {
    EXPECT_EQ(item->SpriteRenderer()->SortingOrder(), sprite);
    EXPECT_EQ(item->SpriteRenderer()->SortingLayerId(), ui);
    for (auto* t : trails) {
      EXPECT_EQ(t->SortingOrder(), trail);
      EXPECT_EQ(t->SortingLayerId(), ui);
    }
    for (auto* p : particles) {
      EXPECT_EQ(p->SortingOrder(), particle);
      EXPECT_EQ(p->SortingLayerId(), ui);
    }
  };
  item->SetSortingLayer("UI", 50);
  expectOrders(50, 49, 48);

  object.GetTransform().SetPosition({3.0f, -2.0f, 0.0f});
  object.GetTransform().SetLocalScale({10.0f, 10.0f, 10.0f});
  item->SpriteRenderer()->SetColor(platform::Color::White());
  item->Reset();
  expectOrders(-1, -2, -3);
  EXPECT_FLOAT_EQ(item->SpriteRenderer()->GetColor().a, 0.0f);
  EXPECT_EQ(object.GetTransform().Position(), platform::Vector3::Zero());
  EXPECT_EQ(object.GetTransform().LocalScale(), platform::Vector3::One());
}

// --- Carousel ------------------------------------------------------------------------------------

class CarouselTest : public LobbyViewsTest {
 protected:
  void SetUp() override {
    LobbyViewsTest::SetUp();
    lobby_ = &Build<LobbyUiView>(BuildLobbyView, "Lobby");
    promo_ = lobby_->goPromoView;
    snap_ = promo_->simpleScrollSnap;
  }
  std::size_t Dots() const { return snap_->Pagination()->GetTransform().ChildCount(); }

  LobbyUiView* lobby_ = nullptr;
  PromoView* promo_ = nullptr;
  platform::ScrollSnap* snap_ = nullptr;
};

TEST_F(CarouselTest, ACardTypeIsShownOnceAndOneCardHidesTheDotsAndStopsDragging) {
  int clicks = 0;
  lobby_->Add(PromoItemType::Invite, 1, [&] { ++clicks; });
  lobby_->Add(PromoItemType::Invite, 1, [] {});
  EXPECT_TRUE(log_->Has(LogLevel::Warn, "[PromoView]::Add: PromoItem is existing. PromoItemType=Invite Index=1"));
  EXPECT_EQ(snap_->NumberOfPanels(), 1);
  EXPECT_EQ(Dots(), 1u);
  EXPECT_FALSE(snap_->Pagination()->ActiveSelf());
  EXPECT_FALSE(snap_->DragEnabled());
  snap_->Panel(0)->GetComponent<PromoItem>()->OnClick();
  EXPECT_EQ(clicks, 1) << "the first card's action is kept";

  lobby_->Add(PromoItemType::WelcomeChallenge, 0, [] {});
  EXPECT_EQ(snap_->NumberOfPanels(), 2);
  EXPECT_EQ(snap_->Panel(0)->GetComponent<PromoItem>()->promoItemType, PromoItemType::WelcomeChallenge);
  EXPECT_EQ(Dots(), 2u);
  EXPECT_TRUE(snap_->Pagination()->ActiveSelf());
  EXPECT_TRUE(snap_->DragEnabled());
}

TEST_F(CarouselTest, ActiveNeedsACardAndRemovingTheLastDeactivates) {
  lobby_->Active();
  EXPECT_FALSE(lobby_->IsActive());
  lobby_->Add(PromoItemType::WelcomeChallenge, 0, [] {});
  lobby_->Add(PromoItemType::Invite, 1, [] {});
  lobby_->Active();
  EXPECT_TRUE(lobby_->IsActive());
  EXPECT_TRUE(promo_->goLine->ActiveSelf());

  lobby_->Remove(PromoItemType::WelcomeChallenge);
  EXPECT_TRUE(lobby_->IsActive());
  EXPECT_EQ(snap_->NumberOfPanels(), 1);
  EXPECT_EQ(snap_->Panel(0)->GetComponent<PromoItem>()->promoItemType, PromoItemType::Invite);
  EXPECT_FALSE(snap_->DragEnabled());
  lobby_->Remove(PromoItemType::Invite);
  EXPECT_FALSE(lobby_->IsActive());
  EXPECT_EQ(snap_->NumberOfPanels(), 0);
  EXPECT_EQ(Dots(), 0u);
  EXPECT_FALSE(promo_->goLine->ActiveSelf());
}

TEST_F(CarouselTest, AutoScrollGoesFromTheLastPanelBackToTheFirstAndADragPausesIt) {
  lobby_->Add(PromoItemType::WelcomeChallenge, 0, [] {});
  lobby_->Add(PromoItemType::Invite, 1, [] {});
  lobby_->EnableAutoScroll();
  EXPECT_FALSE(promo_->IsAutoScrolling()) << "not while inactive";
  lobby_->Active();
  lobby_->EnableAutoScroll();
  ASSERT_TRUE(promo_->IsAutoScrolling());

  Frames(4 * 60);
  EXPECT_EQ(snap_->CurrentPanel(), 0);
  Frames(65);
  EXPECT_EQ(snap_->CurrentPanel(), 1);
  Frames(5 * 60);
  EXPECT_EQ(snap_->CurrentPanel(), 0) << "from the last panel back to the first";

  platform::PointerEventData drag;
  promo_->OnBeginDrag(drag);
  EXPECT_FALSE(promo_->IsAutoScrolling());
  Frames(6 * 60);
  EXPECT_EQ(snap_->CurrentPanel(), 0);
  promo_->OnEndDrag(drag);
  EXPECT_TRUE(promo_->IsAutoScrolling());
  Frames(5 * 60 + 5);
  EXPECT_EQ(snap_->CurrentPanel(), 1);
}

}  // namespace
}  // namespace kavrik::meta
