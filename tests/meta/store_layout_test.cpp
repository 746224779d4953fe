// The store's real asset as its controller opens it against the loopback servers, on every screen
// the game must fit: the chips tab with a catalogue of six packs (one per chip picture, with the
// best-deal and most-popular marks), and the free tab with an offer in each of its states, reached
// by a tap from the chips tab's store; the wallet filled from the player's profile. Every button
// lies in the safe area where a tap reaches it and every text reads whole. Captured at 1280x720 and
// 2340x1080.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "net/protocol/session_messages.h"
#include "tests/meta/meta_screen.h"
#include "tests/meta/store_fixture.h"

namespace kavrik::meta::testing {
namespace {

constexpr std::int64_t kChips = 12'345'678'901;
constexpr std::int64_t kTickets = 250;

// One offer in each state a free tile draws.
constexpr const char* kOffers = R"({"ads":[
  {"type":"watch_and_earn_lobby_chips","status":"available","reward":{"type":"chips","amount":2500000}},
  {"type":"watch_and_earn_lobby_ticket","status":"limit_exceeded","countdown":3725,
   "next_reward":{"type":"ticket","amount":5}},
  {"type":"watch_and_earn_lobby_exp_bonus","status":"limit_exceeded","countdown":600,"expires_in":3000,
   "duration":3600,"next_reward":{"type":"exp_bonus","amount":50},"reward":{"type":"exp_bonus","amount":50}}]})";
constexpr const char* kLockedOffer = R"({"ads":[
  {"type":"watch_and_earn_lobby_exp_bonus","status":"locked_min_level_constraint","min_level":10,
   "reward":{"type":"exp_bonus","amount":50}}]})";

class StoreLayoutTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    screen_ = std::make_unique<ReferenceScreen>();
    texts_->Install();
    const std::int64_t chips[] = {50'000, 250'000, 1'000'000, 5'000'000, 25'000'000, 150'000'000};
    std::vector<std::shared_ptr<const payments::PurchasableItem>> packs;
    packs.reserve(std::size(chips));
    for (std::size_t i = 0; i < std::size(chips); ++i)
      packs.push_back(Pack("pack" + std::to_string(i), 1.99 + 10.0 * static_cast<double>(i), chips[i]));
    Catalogue(packs);
  }
  void TearDown() override {
    EnglishTexts::Uninstall();
    screen_.reset();
    StoreTest::TearDown();
  }

  // The store on `tab`, its wallet from the player's profile.
  StoreUiView* Open(NavigationType tab, bool freeTab) {
    StoreUiView* view = tab == NavigationType::Free
                            ? OpenStore(tab, freeTab, DirectoryPage::Lobby, DirectoryPage::W2EButton)
                            : OpenStore(tab, freeTab);
    if (view == nullptr) return nullptr;
    auto profile = std::make_shared<net::protocol::FetchUserProfileResponse>();
    profile->UserProfile = std::make_shared<net::protocol::UserProfile>();
    profile->UserProfile->User = std::make_shared<net::protocol::User>();
    profile->UserProfile->User->Uid = kMyUid;
    profile->UserProfile->User->ChipsForWallet = kChips;
    profile->UserProfile->User->Tickets = kTickets;
    Answer(profile);
    PumpUntil([&] { return view->CurrentUserChip() == kChips; });
    Wait(3.0);  // past the page's slide and the running bonus's fill
    return view;
  }
  // The store's close button, tapped where the player sees it.
  void Close(StoreUiView& view) {
    EXPECT_EQ(checks::Tap(*Named(view.GetSceneObject(), "CloseButton")), "");
    EXPECT_TRUE(PumpUntil([&] { return store_->UiView() == nullptr; }));
  }
  static std::string TextOf(platform::SceneObject& root, const std::string& name) {
    platform::SceneObject* object = Named(root, name);
    auto* label = object != nullptr ? object->GetComponent<platform::TextLabel>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
  }

  std::unique_ptr<ReferenceScreen> screen_;
  std::shared_ptr<EnglishTexts> texts_ = std::make_shared<EnglishTexts>();
};

TEST_F(StoreLayoutTest, EveryTabOfTheFilledStoreIsWhereThePlayerCanUseItOnEveryScreen) {
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    {
      SCOPED_TRACE("the chips tab, the free tab off");
      StoreUiView* view = Open(NavigationType::Chips, false);
      ASSERT_NE(view, nullptr);
      platform::SceneObject& root = view->GetSceneObject();
      EXPECT_EQ(TextOf(root, "TextUserChips"), "12,345,678,901");
      EXPECT_EQ(TextOf(root, "TextUserTicket"), "250");
      ASSERT_EQ(Tiles().size(), 6U);
      EXPECT_TRUE(checks::NotCoveringTheScreen(root).empty()) << checks::NotCoveringTheScreen(root);
      KAVRIK_EXPECT_LAID_OUT(root);
      if (Captured(resolution)) {
        const auto picture =
            views::testing::CaptureScreenAsJpeg(std::string("store_") + resolution.name + ".jpg");
        ASSERT_TRUE(picture.has_value());
        // The first pack's picture under its glow, 0.4 of the glow's gold over it.
        EXPECT_TRUE(Looks(SeenAt(*picture, *Named(Tiles()[0]->GetSceneObject(), "ImagePack"), {0.1f, 0.1f}),
                          {0.64f, 0.84f, 0.38f, 1.0f}));
      }
      Close(*view);
    }
    {
      SCOPED_TRACE("the free tab, then the chips tab by a tap");
      adInfo_ = {200, kOffers, {}, {}, false};
      StoreUiView* view = Open(NavigationType::Free, true);
      ASSERT_NE(view, nullptr);
      platform::SceneObject& root = view->GetSceneObject();
      ASSERT_EQ(Tiles().size(), 3U);
      EXPECT_EQ(TextOf(Tiles()[1]->GetSceneObject(), "NextInText"), "Next In 01h 02m");
      EXPECT_EQ(TextOf(Tiles()[2]->GetSceneObject(), "BonusText"), "Bonus is ON!");
      KAVRIK_EXPECT_LAID_OUT(root);
      ASSERT_EQ(checks::Tap(*Named(root, "ChipsTabButton")), "");
      ASSERT_TRUE(PumpUntil([&] { return Tiles().size() == 6U; }));
      Wait(1.0);
      EXPECT_TRUE(Named(root, "ChipsPage")->ActiveSelf());
      KAVRIK_EXPECT_LAID_OUT(root);
      // The premium-coin tab has no page of its own: a tap on it leaves the chips tab showing.
      ASSERT_EQ(checks::Tap(*Named(root, "KpCoinTabButton")), "");
      Pump(5);
      EXPECT_TRUE(Named(root, "ChipsPage")->ActiveSelf());
      EXPECT_EQ(view->CurrentNavigation(), NavigationType::Chips);
      Close(*view);
    }
    {
      SCOPED_TRACE("a locked offer");
      adInfo_ = {200, kLockedOffer, {}, {}, false};
      StoreUiView* view = Open(NavigationType::Free, true);
      ASSERT_NE(view, nullptr);
      ASSERT_EQ(Tiles().size(), 1U);
      EXPECT_EQ(TextOf(Tiles()[0]->GetSceneObject(), "TextLock"), "Unlocks at level 10");
      KAVRIK_EXPECT_LAID_OUT(view->GetSceneObject());
      Close(*view);
    }
  }
}

// The store as the lobby's FREE CHIPS opens it, then CHIPS and FREE tapped where the player sees
// them: after each switch the current tab shows its current picture and every other tab its
// normal one, and every tab's caption reads whole on its picture.
TEST_F(StoreLayoutTest, EveryTabShowsTheCurrentOrTheNormalPictureAfterEverySwitch) {
  adInfo_ = {200, kOffers, {}, {}, false};
  for (const checks::Resolution& resolution : {checks::kResolutions[1], checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    StoreUiView* view = Open(NavigationType::Free, true);
    ASSERT_NE(view, nullptr);
    platform::SceneObject& root = view->GetSceneObject();
    const auto expectPictures = [&](NavigationType current) {
      for (const StoreNavigation& tab : view->Navigations()) {
        SCOPED_TRACE(ToString(tab.navigationType));
        app::ScaleButton* button = tab.ButtonTab.Get();
        ASSERT_NE(button, nullptr);
        const auto* image = button->GetSceneObject().GetComponent<platform::Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->GetSprite(), nullptr) << "the tab is drawn without a picture";
        EXPECT_EQ(image->GetSprite(),
                  tab.navigationType == current ? tab.imageBtnDisable : tab.imageBtnNormal);
        auto* caption = Named(button->GetSceneObject(), "Caption")->GetComponent<platform::TextLabel>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(checks::TextProblems(*caption, root), std::vector<std::string>{});
      }
    };
    {
      SCOPED_TRACE("opened on the free tab");
      expectPictures(NavigationType::Free);
    }
    {
      SCOPED_TRACE("CHIPS tapped");
      ASSERT_EQ(checks::Tap(*Named(root, "ChipsTabButton")), "");
      ASSERT_TRUE(PumpUntil([&] { return Tiles().size() == 6U; }));
      Wait(1.0);
      expectPictures(NavigationType::Chips);
    }
    {
      SCOPED_TRACE("FREE tapped");
      ASSERT_EQ(checks::Tap(*Named(root, "FreeTabButton")), "");
      ASSERT_TRUE(PumpUntil([&] { return Tiles().size() == 3U; }));
      Wait(1.0);
      expectPictures(NavigationType::Free);
    }
    Close(*view);
  }
}

// A catalogue of twice the chip pictures' packs: more than the safe area's width holds. The row
// shows the packs that fit from the dearest on, every one it draws lying whole on the screen and in
// the safe area; the others wait undrawn and untouchable until a swipe brings them in, and the
// swipe buys nothing.
TEST_F(StoreLayoutTest, MorePacksThanFitScrollIntoViewAndNoneIsDrawnOffTheSafeArea) {
  std::vector<std::shared_ptr<const payments::PurchasableItem>> packs(2 * kStoreChipPictures);
  for (std::size_t i = 0; i < packs.size(); ++i)
    packs[i] = Pack("pack" + std::to_string(i), 1.99 + 10.0 * static_cast<double>(i),
                    std::int64_t{50'000} * static_cast<std::int64_t>(i + 1));
  Catalogue(packs);
  purchaser_->mode = TestPurchaser::Mode::Refuse;
  const auto drawn = [this] {
    std::vector<std::size_t> shown;
    const std::vector<StoreItemUiView*> tiles = Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i)
      if (DrawnCentre(tiles[i]->GetSceneObject())) shown.push_back(i);
    return shown;
  };
  // Every drawn tile whole in the safe area; the others out of the screen checks, taking no tap.
  const auto expectRowShows = [this](const std::vector<std::size_t>& shown) {
    std::vector<platform::SceneObject*> away;
    const std::vector<StoreItemUiView*> tiles = Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      platform::SceneObject& tile = tiles[i]->GetSceneObject();
      if (std::find(shown.begin(), shown.end(), i) != shown.end()) {
        EXPECT_EQ(checks::OutsideSafeArea(tile), "");
      } else {
        away.push_back(&tile);
        EXPECT_NE(checks::TapProblem(*Named(tile, "BuyButton")), "") << "tile " << i << " takes a tap unseen";
      }
    }
    KAVRIK_EXPECT_LAID_OUT(View()->GetSceneObject(), away);
  };
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    StoreUiView* view = Open(NavigationType::Chips, false);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Tiles().size(), packs.size());
    std::vector<std::size_t> shown = drawn();
    ASSERT_GE(shown.size(), kStoreChipPictures - 1);
    ASSERT_LT(shown.size(), packs.size());
    EXPECT_EQ(shown.front(), 0U) << "the row starts at the dearest pack";
    expectRowShows(shown);
    CaptureScreen(resolution, "store_many_packs");

    Swipe(Tiles()[1]->GetSceneObject(), -checks::SafeArea().width);
    shown = drawn();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), packs.size() - 1) << "the swipe brings the cheapest pack in";
    EXPECT_NE(shown.front(), 0U);
    EXPECT_TRUE(purchaser_->bought.empty()) << "a swipe buys nothing";
    expectRowShows(shown);
    EXPECT_EQ(checks::Tap(*Named(Tiles().back()->GetSceneObject(), "BuyButton")), "");
    EXPECT_EQ(purchaser_->bought, std::vector<std::string>{"com.kavrik.pack0"});
    purchaser_->bought.clear();
    Close(*view);
  }
}

}  // namespace
}  // namespace kavrik::meta::testing

namespace kavrik::meta::testing {
namespace {

// The screens a scrolled row must keep inside its viewport on: a 4:3 tablet, a wide phone and the
// big tablet.
constexpr checks::Resolution kScrollScreens[] = {
    {1024, 768, "1024x768"}, {2340, 1080, "2340x1080"}, {2732, 2048, "2732x2048"}};

// Nine packs, more than the viewport holds, dragged across by touch a third of a tile and then 0.8
// of a tile at a time. At rest after each drag nothing of the row is drawn outside the viewport, a
// touch on the hidden part of a tile cut by its edge reaches no tile (nor buys), and on the way
// every tile lies whole in view once and its buy button buys its pack.
TEST_F(StoreLayoutTest, TheDraggedRowShowsOnlyInsideItsViewportAndEveryTileIsBoughtWhereItShows) {
  constexpr std::size_t kPacks = 9;
  std::vector<std::shared_ptr<const payments::PurchasableItem>> packs(kPacks);
  for (std::size_t i = 0; i < kPacks; ++i)
    packs[i] = Pack("pack" + std::to_string(i), 1.99 + 10.0 * static_cast<double>(i),
                    std::int64_t{50'000} * static_cast<std::int64_t>(i + 1));
  Catalogue(packs);
  purchaser_->mode = TestPurchaser::Mode::Refuse;
  for (const checks::Resolution& resolution : kScrollScreens) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    purchaser_->bought.clear();
    StoreUiView* view = Open(NavigationType::Chips, false);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Tiles().size(), kPacks);
    platform::SceneObject& page = *Named(view->GetSceneObject(), "ChipsPage");
    platform::SceneObject& viewport = *Named(page, "Viewport");
    platform::SceneObject& content = *Named(viewport, "Content");
    const platform::Rect frame = checks::ScreenRectOf(viewport);
    const float tile = checks::ScreenRectOf(Tiles()[0]->GetSceneObject()).width;
    std::vector<bool> bought(kPacks, false);
    std::size_t hiddenTouches = 0;
    const auto atRest = [&](const std::string& when) {
      SCOPED_TRACE(when);
      const auto outside = DrawnOutside(content, viewport);
      EXPECT_TRUE(outside.empty()) << testing::Lines(outside);
      const std::vector<StoreItemUiView*> tiles = Tiles();
      for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        platform::SceneObject& buy = *Named(tiles[i]->GetSceneObject(), "BuyButton");
        const platform::Rect rect = checks::ScreenRectOf(buy);
        // Where the buy button runs past an edge of the viewport, on the screen: a touch there.
        for (const float x : {(rect.XMin() + frame.XMin()) / 2, (rect.XMax() + frame.XMax()) / 2}) {
          const bool hidden = (x < frame.XMin() && x > rect.XMin()) || (x >= frame.XMax() && x < rect.XMax());
          if (!hidden || x < 0.0f || x >= checks::ScreenArea().width) continue;
          ++hiddenTouches;
          const platform::Vector2 at{x, rect.Center().y};
          for (const platform::RaycastResult& hit : platform::EventSystem::RaycastAll(at)) {
            const platform::SceneObject* object = hit.gameObject.Get();
            EXPECT_FALSE(object != nullptr && checks::IsBelow(*object, content))
                << checks::PathOf(*object) << " takes a touch at " << checks::Describe(at);
          }
          const std::size_t before = purchaser_->bought.size();
          platform::Input::Instance().InjectTap(0, at);
          Pump(10);
          EXPECT_EQ(purchaser_->bought.size(), before) << "a touch on the hidden part buys";
        }
        if (bought[i] || !checks::Inside(frame, checks::ScreenRectOf(tiles[i]->GetSceneObject()))) continue;
        const std::size_t before = purchaser_->bought.size();
        ASSERT_EQ(checks::Tap(buy), "");
        Pump(10);
        ASSERT_EQ(purchaser_->bought.size(), before + 1) << "a tap on a whole tile's buy button buys";
        bought[i] = true;
      }
    };
    atRest("as opened");
    Swipe(viewport, -tile / 3.0f);
    atRest("dragged by a third of a tile");
    for (int drag = 1; drag <= 8 && std::find(bought.begin(), bought.end(), false) != bought.end(); ++drag) {
      Swipe(viewport, -0.8f * tile);
      atRest("dragged on " + std::to_string(drag) + " times by 0.8 of a tile");
    }
    for (std::size_t i = 0; i < kPacks; ++i) EXPECT_TRUE(bought[i]) << "tile " << i << " never whole in view";
    std::vector<std::string> distinct = purchaser_->bought;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()) - distinct.begin(),
              static_cast<std::ptrdiff_t>(kPacks))
        << "each tile bought its own pack";
    // Where the viewport stops short of the screen's edges, a finger reaches the hidden parts.
    if (frame.XMin() > 1.0f || frame.XMax() < checks::ScreenArea().width - 1.0f) {
      EXPECT_GT(hiddenTouches, 0U) << "no tile was cut by the viewport where a finger can touch";
    }
    std::cout << "[ measured ] " << resolution.name << ": viewport " << checks::Describe(frame) << ", tile "
              << tile << " px, " << hiddenTouches << " touches on hidden parts\n";
    Close(*view);
  }
}

}  // namespace
}  // namespace kavrik::meta::testing
