// The welcome bonus popup on the headless engine: the real controller from the controller
// factory, the real "WelcomeBonusPopUp" asset loaded by the UI view factory and a real seat HUD,
// stepped frame by frame on the test clock. What the popup writes, what it tracks, the chip flight
// and the seat's punch and count-up, when it closes, a wallet that comes while the view loads, the
// fades it kills and the burst's fade of the seat's stand-in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/localization/localization.h"
#include "app/util/util.h"
#include "game/controllers/game_controller_factory.h"
#include "game/model/card_view_pool_handlers.h"
#include "meta/effects/welcome_bonus_popup.h"
#include "meta/views/welcome_bonus_assets.h"
#include "meta/views/welcome_bonus_ui_view.h"
#include "meta/welcome_bonus/welcome_bonus_popup_controller.h"
#include "meta/welcome_bonus/welcome_bonus_registration.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/random_source.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "tests/app/app_test_fixture.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/meta/meta_screen.h"
#include "tests/support/screen_checks.h"
#include "views/items/collect_item_view.h"
#include "views/seats/player_ui_view.h"
#include "views/view_assets.h"

namespace kavrik::meta::testing {
namespace {

using app::tracking::DirectoryPage;
using game::controllers::GameControllerFactory;
using game::tables::IPlayerUiView;
using Part = WelcomeBonusPopUpUiViewAnimationController;

// The popup is expected to write this amount as "1,500,000", with every digit and no short form.
constexpr std::int64_t kWallet = 1'500'000;
// Seconds that the tests add to their own clocks for each Step(). The time limits below hold only
// while one Step() is one frame of this length.
constexpr double kFrame = 1.0 / 60;
constexpr const char* kInfoLine = "Welcome! Here are your first chips.";

// Translates a single term and hands every other one back unchanged. A label that reads kInfoLine
// has therefore looked up BonusInfoString through the service.
class InfoLineTerms final : public app::localization::ILocalizationService {
 public:
  std::string GetTranslation(const std::string& term) override {
    return term == WelcomeBonusUiPopUiView::BonusInfoString ? kInfoLine : term;
  }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return std::string("EN"); }
};

// Keeps the view events in the order they arrive, so a test can check how many there were as well
// as what they carried.
class ViewEventTracker final : public tests::EventTrackerStub {
 public:
  struct ViewEvent {
    DirectoryPage placement;
    DirectoryPage page;
    bool userTrigger;
  };
  void TriggerViewEvent(DirectoryPage placement, DirectoryPage page, bool userTrigger) override {
    events.push_back({placement, page, userTrigger});
  }
  std::vector<ViewEvent> events;
};

// SetUp builds the chain from the bottom up: filled chip pool, prefab and controller builder,
// services, seat, then the controller. The tests drive it by hand with OpenPopup, GiveWallet and
// Step, and nothing advances between those calls. TearDown takes the chain apart from the popup
// downwards.
class WelcomeBonusPopupTest : public app::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // A new source built from the same 11 for each test, so no test's draws depend on how many an
    // earlier test made.
    platform::RandomSource::SetShared(std::make_shared<platform::UniformRandom>(11u));
    registration_ = views::RegisterViews();
    // The pool fills over several frames. Ten steps bound the wait, so a fill that hangs fails the
    // check below instead of blocking the run.
    auto filling = game::model::CollectItemViewPoolHandler::Instance()->InitializePool();
    for (int i = 0; i < 10 && !filling.IsCompleted(); ++i) Step();
    ASSERT_TRUE(filling.IsCompletedSuccessfully());
    // The base for the later counts: 40 idle items minus 10 in flight leaves 30, and 40 again
    // means that every chip came back.
    ASSERT_EQ(IdleItems(), 40U);
    // A null view loader registers the prefab and the controller builder without a panel list. The
    // registration test at the end passes a real loader to check the list.
    RegisterWelcomeBonusPopUp(platform::AssetLoader::Instance(), nullptr);
    // The test views' loader lists every view name under its test key; the popup's is the real asset.
    platform::AssetLoader::Instance().RegisterPrefab(
        app::testing::ViewKey(app::views::UiViewName::WelcomeBonusPopUp), BuildWelcomeBonusPopUpView);
    app::localization::Localization::SetService(std::make_shared<InfoLineTerms>());
    app::controllers::ControllerServices::Instance().eventTracker = tracker_;
    MakeSeat();
    // Must follow the registration above, because without a builder the factory returns null.
    popup_ = std::dynamic_pointer_cast<WelcomeBonusPopUpController>(
        GameControllerFactory::CreateWelcomeBonusPopUpController());
    ASSERT_NE(popup_, nullptr);
  }
  void TearDown() override {
    // The popup goes first, while the seat, the texts and the pool it may still use are there. The
    // seat is cleared next, and one frame runs before the services are taken away.
    if (popup_ != nullptr) popup_->ForceToClose();
    popup_.reset();
    // The scene owns the seat, so it may already be gone; the reference is asked before it is
    // used.
    if (hud_.IsAlive()) hud_->Clear();
    Step();
    app::localization::Localization::SetService(nullptr);
    // Drops the controller builder, which is shared by the whole process, so the next test starts
    // from its own registration.
    GameControllerFactory::ResetForTests();
    registration_.reset();
    views::CollectItemViewPool::ResetForTests();
    platform::RandomSource::SetShared(nullptr);
    AppTest::TearDown();
  }

  void MakeSeat() {
    platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("InGameProfile");
    views::BuildPlayerUiView(root, views::MakePlayerThemeProfiles(), views::MakeGiftSprites());
    views::PlayerUiView* hud = root.GetComponent<views::PlayerUiView>();
    ASSERT_NE(hud, nullptr);
    hud->Initialize();
    hud->SetTablePosition(0);
    // This reference can tell whether the scene object still lives. The shared pointer below
    // cannot, since its deleter does nothing and its count says nothing about the object.
    hud_ = hud;
    // The table's assembly holds its seats this way: the scene owns them.
    seat_ = std::shared_ptr<IPlayerUiView>(hud, [](views::PlayerUiView*) {});
  }

  // The pool is keyed by type, so this counts the idle CollectItemView entries. Items in flight
  // are not among them.
  static std::size_t IdleItems() {
    return views::CollectItemViewPool::Instance().IdleCount(std::type_index(typeid(views::CollectItemView)));
  }
  // Finds the items in flight through their renderers, since the pool is asked only for its idle
  // ones. An item counts when its renderer sits on the same object and that object is active in
  // the hierarchy; parked items are inactive and drop out.
  static std::vector<views::CollectItemView*> FlyingItems() {
    std::vector<views::CollectItemView*> shown;
    for (const auto& entry : platform::SpriteRenderer::Live()) {
      platform::SpriteRenderer* renderer = entry.component;
      if (renderer == nullptr || !renderer->GetSceneObject().ActiveInHierarchy()) continue;
      if (auto* item = renderer->GetSceneObject().GetComponent<views::CollectItemView>())
        shown.push_back(item);
    }
    return shown;
  }

  // Null while no view is loaded and after the popup has closed, because a dynamic_cast of null
  // gives null. Fetch it anew after each step that may load or unload the view.
  WelcomeBonusUiPopUiView* View() const { return dynamic_cast<WelcomeBonusUiPopUiView*>(popup_->UiView()); }
  Part* Animation() const {
    return View() != nullptr ? View()->welcomeBonusPopUpUiViewAnimationController : nullptr;
  }

  // Opens the popup and waits until it has opened.
  void OpenPopup() {
    bool opened = false;
    popup_->Open([&opened] { opened = true; });
    // Loading takes some frames, and the callback sets the flag that ends the loop. After ten
    // frames the check below fails rather than waiting on.
    for (int i = 0; i < 10 && !opened; ++i) Step();
    ASSERT_TRUE(opened);
    ASSERT_NE(View(), nullptr);
  }
  // The owner's part: the seat shows nothing, then the popup gets the wallet.
  void GiveWallet(std::int64_t wallet = kWallet) {
    // Zero comes first so that the end of the count-up shows as a change from 0 to the wallet.
    // With the wallet already on the seat, the tests could not see when it arrived.
    seat_->SetUserChips(0);
    popup_->SetWalletAndTarget(wallet, seat_);
  }
  // Steps until the chip flight has left; the seconds it took.
  double RunUntilTheFlightLeaves() {
    double seconds = 0.0;
    // At most 300 frames, which is 5 s. The animation part is asked for again on every pass, as is
    // its move command, which stays null until the flight starts.
    for (int i = 0; i < 300 && (Animation() == nullptr || Animation()->ChipMoveCommand() == nullptr); ++i) {
      Step();
      seconds += kFrame;
    }
    EXPECT_NE(Animation(), nullptr);
    EXPECT_NE(Animation()->ChipMoveCommand(), nullptr);
    return seconds;
  }

  std::shared_ptr<views::ViewRegistration> registration_;
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<ViewEventTracker> tracker_ = std::make_shared<ViewEventTracker>();
  platform::ObjectRef<views::PlayerUiView> hud_;
  std::shared_ptr<IPlayerUiView> seat_;
  std::shared_ptr<WelcomeBonusPopUpController> popup_;
};

// Covers what the popup writes and tracks at the moment the wallet arrives, then feeds the view
// more amounts directly to check the digit grouping.
TEST_F(WelcomeBonusPopupTest, TheWalletReadsWithEveryDigitTheInfoLineIsLocalizedAndTheShowIsTracked) {
  OpenPopup();
  EXPECT_TRUE(tracker_->events.empty()) << "nothing is tracked before the wallet arrives";
  GiveWallet();
  EXPECT_EQ(View()->welcomeBonusWalletText->Text(), "1,500,000");
  EXPECT_EQ(View()->welcomeBonusInfoText->Text(), kInfoLine);
  // One wallet gives one event, and it is marked as not triggered by the user, because the popup
  // comes up by itself.
  ASSERT_EQ(tracker_->events.size(), 1U);
  EXPECT_EQ(tracker_->events[0].placement, DirectoryPage::WelcomeBonusAnimation);
  EXPECT_EQ(tracker_->events[0].page, DirectoryPage::InGameOption);
  EXPECT_FALSE(tracker_->events[0].userTrigger);
  // The trigger is only set when the wallet arrives. The animator needs a frame to enter the
  // state.
  Step();
  EXPECT_EQ(Animation()->animator->CurrentStateName(), kWelcomeBonusStartState)
      << "the trigger \"start\" plays it";

  struct Case {
    std::int64_t wallet;
    const char* text;
  };
  // Three sizes: 999 takes no separator, 1,000,000 takes two, and 12,345,678,901 does not fit in
  // 32 bits, so a narrowing anywhere on the way would change its text.
  for (const Case& c :
       {Case{999, "999"}, Case{1'000'000, "1,000,000"}, Case{12'345'678'901, "12,345,678,901"}}) {
    SCOPED_TRACE(c.text);
    View()->SetWalletAmount(c.wallet);
    View()->ShowWelcomeBonus();
    EXPECT_EQ(View()->welcomeBonusWalletText->Text(), c.text);
  }
}

// Follows one flight from its start: first the items and their settings, then the seat's reaction
// on a clock that begins when the flight leaves.
TEST_F(WelcomeBonusPopupTest, TenChipsFlyAtScaleTenOnTheGameLayerAndTheSeatPunchesAndCountsUpLater) {
  OpenPopup();
  GiveWallet();
  RunUntilTheFlightLeaves();
  // 40 items were idle before and 10 have been taken out for the flight.
  EXPECT_EQ(IdleItems(), 30U);
  const std::vector<views::CollectItemView*> items = FlyingItems();
  ASSERT_EQ(items.size(), 10U);
  for (views::CollectItemView* item : items) {
    EXPECT_EQ(item->SpriteRenderer()->SortingLayerName(), "Game");
    EXPECT_EQ(item->SpriteRenderer()->SortingOrder(), -10);
  }
  // Built from empty arguments, because only the count, the times and the item type are read here
  // and no place of the flight is.
  const views::MoveCollectItemSettings flight = Part::ChipFlight({}, {});
  EXPECT_EQ(flight.RewardItemCount(), 10);
  EXPECT_FLOAT_EQ(flight.MoveRewardItemSettings().Duration(), 1.1f);
  EXPECT_FLOAT_EQ(flight.MoveRewardItemSettings().Delay, 0.05f);
  EXPECT_EQ(flight.MoveRewardItemSettings().RewardItemType(), views::ItemType::Chips);

  // The seat from the flight's start: still until 1.75 s, then a punch of at most 0.09 that is
  // over 1.1 s later; the "+" amount shows only after 1.5 s.
  platform::Transform& profile = hud_->GetParts().profileHolder->GetTransform();
  platform::TextLabel* amount = hud_->GetParts().chipWinLoseText;
  // The text is already set when the flight leaves, while the label is still transparent. That is
  // why the loop below judges by the colour's alpha and not by the text.
  EXPECT_EQ(amount->Text(), app::Util::ChipFormat("+", kWallet, true, true));
  double elapsed = 0.0;
  float largestPunch = 0.0f;
  bool grewEarly = false;
  bool amountShownEarly = false;
  bool amountShown = false;
  // These frames bring elapsed to 1 s, so the checks for an early punch or amount in the next loop
  // start from there.
  for (int frame = 0; frame < 60; ++frame) {  // half a second in: the items have grown to their scale
    Step();
    elapsed += kFrame;
  }
  // The pointers from the flight's start are still good, since items are pooled and not destroyed.
  // At 1 s the flight of 1.1 s has not ended yet.
  for (views::CollectItemView* item : items) {
    ASSERT_TRUE(item->GetSceneObject().ActiveInHierarchy()) << "still in the air";
    EXPECT_NEAR(item->Transform().LocalScale().x, 10.0f, 1e-3f);
  }
  // 200 more frames take the clock to about 4.3 s, well past the punch's end at 1.75 + 1.1 = 2.85
  // s.
  for (int frame = 0; frame < 200; ++frame) {
    Step();
    elapsed += kFrame;
    const float deviation = std::fabs(profile.LocalScale().x - 1.0f);
    // One frame of slack before the limit, since the summed clock and the tween's own clock may
    // differ by a frame.
    if (elapsed < 1.75 - kFrame && deviation > 1e-6f) grewEarly = true;
    // Keeps the largest deviation in either direction, because a punch can swing below 1 as well
    // as above it.
    if (elapsed > 1.75) largestPunch = std::max(largestPunch, deviation);
    const bool visible = amount->GetColor().a > 1e-4f;
    if (elapsed < 1.5 - kFrame && visible) amountShownEarly = true;
    if (visible) amountShown = true;
  }
  EXPECT_FALSE(grewEarly);
  // The lower bound shows that a punch took place at all; without it a seat that never moved would
  // pass the upper bound.
  EXPECT_GT(largestPunch, 0.01f);
  EXPECT_LE(largestPunch, 0.09f + 1e-4f);
  EXPECT_NEAR(profile.LocalScale().x, 1.0f, 1e-4f) << "the punch is over 2.85 s after the flight left";
  EXPECT_FALSE(amountShownEarly);
  EXPECT_TRUE(amountShown);
}

// Records the frame of three separate events, which are the chips landing, the wallet showing on
// the seat and the popup closing, then compares them.
TEST_F(WelcomeBonusPopupTest, TheSeatEndsAtTheWalletAndThePopupClosesWhenTheCountUpEndsNotWhenTheChipsLand) {
  bool closed = false;
  OpenPopup();
  GiveWallet();
  RunUntilTheFlightLeaves();
  // Held weakly so that the test does not keep the command alive. A command that is gone counts as
  // landed, just like one that reports completion.
  const std::weak_ptr<views::MoveCollectItemsCommand> flight = Animation()->ChipMoveCommand();
  int frame = 0;
  int landedAt = -1;
  int walletAt = -1;
  int closedAt = -1;
  // Runs on after the popup has closed until all 40 items are idle, because the last chips may
  // still be on their way. 600 frames, or 10 s, end it in any case.
  for (; frame < 600 && (closedAt < 0 || IdleItems() < 40U); ++frame) {
    if (closedAt < 0 && seat_->GetCurrentChips() != kWallet) {
      EXPECT_EQ(seat_->GetCurrentChips(), 0) << "the seat shows the wallet only when its count-up ends";
    }
    Step();
    const auto running = flight.lock();
    if (landedAt < 0 && (running == nullptr || running->IsCompleted())) landedAt = frame;
    // Read after the same Step() as the closing check below, so equal frame numbers mean that both
    // happened within one frame.
    if (walletAt < 0 && seat_->GetCurrentChips() == kWallet) walletAt = frame;
    if (closedAt < 0 && !popup_->IsActive()) {
      closedAt = frame;
      // Noted in the very frame the popup turned inactive; a view unloaded some frames later would
      // not pass.
      closed = popup_->UiView() == nullptr;
    }
  }
  ASSERT_GE(walletAt, 0);
  EXPECT_EQ(closedAt, walletAt) << "the count-up's end closes the popup";
  EXPECT_TRUE(closed) << "closing unloads the view";
  EXPECT_EQ(hud_->GetParts().chipText->Text(), app::Util::ChipFormat(kWallet, true, true));
  ASSERT_GE(landedAt, 0);
  EXPECT_EQ(IdleItems(), 40U) << "every chip is back in its pool, also when the popup went first";
  // Two more seconds without the popup: nothing left running may move the seat off the wallet.
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_EQ(seat_->GetCurrentChips(), kWallet);
}

// The wallet must be kept while there is no view to write it to, then shown and tracked once when
// the view arrives.
TEST_F(WelcomeBonusPopupTest, AWalletThatArrivesWhileTheViewLoadsIsShownOnceItHasLoaded) {
  bool opened = false;
  popup_->Open([&opened] { opened = true; });
  // No frame has run since Open, so the view cannot have arrived yet. This guards the premise of
  // the test.
  ASSERT_TRUE(popup_->ViewLoading());
  GiveWallet();
  EXPECT_TRUE(popup_->HasPendingWallet());
  EXPECT_TRUE(tracker_->events.empty());
  for (int i = 0; i < 10 && !opened; ++i) Step();
  ASSERT_TRUE(opened);
  ASSERT_NE(View(), nullptr);
  // The kept wallet is used up by showing it. The single event below confirms that it was not
  // shown twice.
  EXPECT_FALSE(popup_->HasPendingWallet());
  EXPECT_EQ(View()->welcomeBonusWalletText->Text(), "1,500,000");
  EXPECT_EQ(tracker_->events.size(), 1U);
  Step();
  EXPECT_EQ(Animation()->animator->CurrentStateName(), kWelcomeBonusStartState);
  for (int i = 0; i < 600 && popup_->IsActive(); ++i) Step();
  EXPECT_FALSE(popup_->IsActive());
  EXPECT_EQ(seat_->GetCurrentChips(), kWallet);
}

// Two cases that must leave nothing behind: a wallet sent before Open, which is logged and
// dropped, and one kept for a view that is closed before it has loaded.
TEST_F(WelcomeBonusPopupTest, AWalletForAPopupThatIsNotOpenIsDroppedAndAClosedPopupForgetsAKeptOne) {
  GiveWallet();
  EXPECT_FALSE(popup_->HasPendingWallet());
  EXPECT_TRUE(
      Logged("[WelcomeBonusPopUpController]::SetWalletAndTarget: the popup is not open; the wallet is "
             "dropped. Wallet=1500000"));
  popup_->Open();
  GiveWallet();
  ASSERT_TRUE(popup_->HasPendingWallet());
  popup_->Close();  // closed while loading: the view arrives and goes at once
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(popup_->IsActive());
  EXPECT_FALSE(popup_->HasPendingWallet());
  // No view event means that the kept wallet was not shown in the moment between the view's
  // arrival and its removal.
  EXPECT_TRUE(tracker_->events.empty());
  EXPECT_EQ(IdleItems(), 40U) << "nothing flew";
}

// Calls the animation part's close handler while the popup is still open, which separates what the
// handler stops from what Close does.
TEST_F(WelcomeBonusPopupTest, TheAssetsCloseEventKillsTheFadesAndDropsTheCompletionAndCloseUnloadsTheView) {
  OpenPopup();
  GiveWallet();
  Part* part = Animation();
  ASSERT_NE(part, nullptr);
  // Into the background's fade.
  for (int i = 0;
       i < 60 * (kWelcomeBonusBackgroundFadeAt + 0.25) && part->backgroundImage->GetColor().a > 0.99f; ++i) {
    Step();
  }
  // Six more frames into the fade, so that alpha lies strictly between the ends. At 1 or 0 a
  // stopped fade and a finished one would look alike.
  for (int i = 0; i < 6; ++i) Step();
  const float fading = part->backgroundImage->GetColor().a;
  ASSERT_LT(fading, 0.99f);
  ASSERT_GT(fading, 0.0f);
  part->OnViewClosed();
  // The tween manager is asked by the image as target, so this covers whatever tween runs on it.
  EXPECT_FALSE(platform::TweenManager::Instance().IsTweening(platform::TweenTarget(*part->backgroundImage)));
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_FLOAT_EQ(part->backgroundImage->GetColor().a, fading) << "the fade stopped where it was";
  // The background fades by a tween, which the handler kills, while the overlay is moved by the
  // animator's clip, which it leaves running.
  EXPECT_LT(part->overlayImage->GetColor().a, 0.7f) << "the clip still runs: the overlay's fade came later";
  // The count-up still ends on the wallet, but without a completion the popup stays.
  for (int i = 0; i < 360; ++i) Step();
  EXPECT_EQ(seat_->GetCurrentChips(), kWallet);
  // The popup normally closes when the count-up ends. That completion was dropped, so after six
  // seconds it is still open and needs the explicit Close below.
  ASSERT_TRUE(popup_->IsActive());
  // Taken before Close, because the part's pointer must not be followed once its view is unloaded;
  // the reference can still be asked.
  const platform::ObjectRef<platform::SceneObject> object(&part->GetSceneObject());
  bool closed = false;
  popup_->Close([&closed] { closed = true; });
  // No step in between: the callback has run by the time Close returns.
  EXPECT_TRUE(closed);
  EXPECT_FALSE(popup_->IsActive());
  EXPECT_EQ(popup_->UiView(), nullptr);
  EXPECT_FALSE(object.IsAlive()) << "the view's asset is given back";
}

// Works on the bare asset without a controller or a wallet, so the burst is the only thing started
// and its timing can be read alone.
TEST_F(WelcomeBonusPopupTest, TheBurstFadesTheSeatsStandInOutBeforeItsTrailsShow) {
  platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("WelcomeBonusPopUp");
  BuildWelcomeBonusPopUpView(root);
  auto* burst = root.GetComponent<WelcomeBonusPopup>();
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(burst->chipTarget, nullptr);
  platform::Image* holder =
      WelcomeBonusPopup::ChildImage(*burst->chipTarget, WelcomeBonusPopup::kPlayerHolder);
  ASSERT_NE(holder, nullptr);
  const float before = holder->GetColor().a;
  ASSERT_GT(before, 0.0f);
  ASSERT_FALSE(burst->ChipsItemTrails.empty());
  burst->ChipsFly02();
  double elapsed = 0.0;
  float last = before;
  while (elapsed < burst->trailDelay - 2 * kFrame) {
    Step();
    elapsed += kFrame;
    EXPECT_LE(holder->GetColor().a, last);
    last = holder->GetColor().a;
    for (platform::SceneObject* trail : burst->ChipsItemTrails) EXPECT_FALSE(trail->ActiveSelf());
  }
  // Still visible just before the delay ends, so the fade takes up the whole delay and is not over
  // early.
  EXPECT_GT(holder->GetColor().a, 0.0f);
  EXPECT_LT(holder->GetColor().a, before);
  // Four frames lead from two before the delay to about two after it, enough for the fade to end
  // and the trails to switch on.
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_FLOAT_EQ(holder->GetColor().a, 0.0f);
  for (platform::SceneObject* trail : burst->ChipsItemTrails) EXPECT_TRUE(trail->ActiveSelf());
  // This object was made by the test and not by the popup's loader, so TearDown would not remove
  // it through the controller.
  platform::Engine::Instance().DestroyImmediate(root);
}

// Checks the registration from both sides: without a builder the factory gives null, and after
// registering with a loader the view is listed and the controller can be built.
TEST_F(WelcomeBonusPopupTest, TheRegistrationListsThePrefabAndBuildsTheRealController) {
  EXPECT_TRUE(platform::AssetLoader::Instance().IsRegistered(platform::AssetReference("WelcomeBonusPopUp")));
  GameControllerFactory::ResetForTests();
  EXPECT_EQ(GameControllerFactory::CreateWelcomeBonusPopUpController(), nullptr) << "no builder: no popup";
  app::views::UiViewLoader* loader = app::views::UiViewLoader::Instance();
  ASSERT_NE(loader, nullptr);
  // The loader already lists other panels, so the check is for one more entry than before, and for
  // that entry being the last.
  const std::size_t listed = loader->PanelRefPairs().size();
  RegisterWelcomeBonusPopUp(platform::AssetLoader::Instance(), loader);
  ASSERT_EQ(loader->PanelRefPairs().size(), listed + 1);
  EXPECT_EQ(loader->PanelRefPairs().back().name, app::views::UiViewName::WelcomeBonusPopUp);
  EXPECT_NE(std::dynamic_pointer_cast<WelcomeBonusPopUpController>(
                GameControllerFactory::CreateWelcomeBonusPopUpController()),
            nullptr);
}

// ---- The popup on every screen ----

class WelcomeBonusScreenTest : public WelcomeBonusPopupTest {
 protected:
  // The English texts are set after the base class has set its one-term service and replace it for
  // these tests.
  void SetUp() override {
    WelcomeBonusPopupTest::SetUp();
    screens_.emplace();
    ASSERT_TRUE(english_->Loaded());
    app::localization::Localization::SetService(english_);
  }
  void TearDown() override {
    WelcomeBonusPopupTest::TearDown();
    // Dropped after the base class has closed the popup, so the view is taken down while its
    // screen still stands.
    screens_.reset();
  }

  // Optional, so that it is made in SetUp after the engine fixture and not when the test object is
  // constructed.
  std::optional<ReferenceScreen> screens_;
  std::shared_ptr<EnglishTexts> english_ = std::make_shared<EnglishTexts>();
};

TEST_F(WelcomeBonusScreenTest, TheWalletAndItsLineReadWholeOverADimmedScreenOnEveryScreen) {
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    // A new controller for each screen, because the one before has closed at the end of the
    // previous pass.
    popup_ = std::dynamic_pointer_cast<WelcomeBonusPopUpController>(
        GameControllerFactory::CreateWelcomeBonusPopUpController());
    OpenPopup();
    // Eleven digits make a long line, so a label too narrow for a large wallet shows up on the
    // small screens.
    GiveWallet(12'345'678'901);
    Step(10);
    EXPECT_EQ(View()->welcomeBonusInfoText->Text(), "Welcome to Kavrik Plus! Here are your starting chips.");
    platform::SceneObject& root = View()->GetSceneObject();
    platform::SceneObject& overlay = Animation()->overlayImage->GetSceneObject();
    std::size_t buttons = 0;
    // The overlay is named as the dimmer since it covers the screen on purpose. The popup has no
    // buttons, which the count of 0 confirms.
    EXPECT_EQ(ScreenProblems(root, {&overlay}, &buttons), std::vector<std::string>{});
    EXPECT_EQ(buttons, 0U);
    EXPECT_EQ(screen_checks::OutsideSafeArea(Animation()->target->GetSceneObject()), "") << "my seat's place";
    CaptureScreen(resolution, "welcome_bonus");
    // The burst's chips spread around the panel they start on, wherever the screen puts it.
    const auto* burst = root.GetComponent<WelcomeBonusPopup>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(BurstSpreadProblems(
                  *burst, screen_checks::ScreenPointOf(Animation()->backgroundImage->GetSceneObject()),
                  [] { Step(); }),
              std::vector<std::string>{});
    // Waits for the popup to close by itself before the next resolution is set, so that no two
    // popups overlap. The limit is 600 frames.
    ASSERT_TRUE([&] {
      for (int i = 0; i < 600 && popup_->IsActive(); ++i) Step();
      return !popup_->IsActive();
    }()) << "it closes once the seat has counted up";
  }
}

}  // namespace
}  // namespace kavrik::meta::testing
