// The lobby's real asset as its controller opens it, on every screen the game must fit: filled by
// the logged-in player's profile from the loopback game server, both promotion cards in the
// carousel and the free spin counting down. Every button lies in the safe area where a tap
// reaches it, every text reads whole, the carousel swipes and its cards answer a tap, and the
// lobby is captured at 1280x720 and 2340x1080.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/views/lobby_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "net/protocol/session_messages.h"
#include "tests/meta/lobby_fixture.h"
#include "tests/meta/meta_screen.h"

namespace kavrik::meta::testing {
namespace {

class LobbyLayoutTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    screen_ = std::make_unique<ReferenceScreen>();
    platform::AssetLoader::Instance().RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::Lobby),
                                                     BuildLobbyView);
  }
  void TearDown() override {
    screen_.reset();
    LobbyTest::TearDown();
  }

  // The lobby on `resolution` as a returning player meets it.
  LobbyUiView* OpenFilled(const checks::Resolution& resolution) {
    checks::UseScreen(resolution);
    OpenLobby();
    auto* view = dynamic_cast<LobbyUiView*>(lobby_->UiView());
    if (view == nullptr) return nullptr;
    Answer(Profile(9'876'543'210, 57, 100));
    PumpUntil([&] { return view->CurrentUserChip() == 9'876'543'210; });
    lobby_->AddPromo(PromoItemType::WelcomeChallenge, 0, [this] { ++welcomeTaps_; });
    lobby_->AddPromo(PromoItemType::Invite, 1, [this] { ++inviteTaps_; });
    lobby_->ActivePromoView();
    FreeSpinData spin;
    spin.FreeSpinTimerData->TotalRemainingTime = 3725;
    lobby_->OnFreeSpinButtonNotAvailable(spin);
    Pump(5);
    return view;
  }
  void CloseLobby() {
    lobby_->ForceToClose();
    Pump(3);
  }

  static std::shared_ptr<net::protocol::FetchUserProfileResponse> Profile(std::int64_t chips, int level,
                                                                          int maxLevel) {
    auto response = Response<net::protocol::FetchUserProfileResponse>();
    response->UserProfile = std::make_shared<net::protocol::UserProfile>();
    response->UserProfile->User = std::make_shared<net::protocol::User>();
    auto& user = *response->UserProfile->User;
    user.Uid = kMyUid;
    user.Name = "Alexandra Featherstonehaugh";
    user.Level = level;
    user.MaxLevel = maxLevel;
    user.ChipsForTotal = chips;
    return response;
  }

  static std::string TextOf(platform::SceneObject& root, const std::string& name) {
    platform::SceneObject* object = Named(root, name);
    auto* label = object != nullptr ? object->GetComponent<platform::TextLabel>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
  }
  // The carousel's cards other than the one in view.
  static std::vector<platform::SceneObject*> CardsAway(const PromoView& promo) {
    std::vector<platform::SceneObject*> away;
    const platform::ScrollSnap* snap = promo.Carousel();
    for (int i = 0; i < snap->NumberOfPanels(); ++i)
      if (i != snap->CurrentPanel()) away.push_back(snap->Panel(i));
    return away;
  }
  // The lobby's layout problems, the carousel's cards out of view left out.
  static std::vector<std::string> Problems(platform::SceneObject& root, const PromoView& promo) {
    return ScreenProblems(root, {}, nullptr, CardsAway(promo));
  }

  std::unique_ptr<ReferenceScreen> screen_;
  int welcomeTaps_ = 0;
  int inviteTaps_ = 0;
};

TEST_F(LobbyLayoutTest, EveryButtonAndTextOfTheFilledLobbyIsWhereThePlayerCanUseItOnEveryScreen) {
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    LobbyUiView* view = OpenFilled(resolution);
    ASSERT_NE(view, nullptr);
    platform::SceneObject& root = view->GetSceneObject();
    EXPECT_EQ(TextOf(root, "ChipAmount"), "9,876.54 M");
    EXPECT_EQ(TextOf(root, "LevelAmount"), "Level: 57");
    EXPECT_EQ(TextOf(root, "RemainingTime"), "Next Spin In 01h 02m");
    EXPECT_EQ(view->Promo()->CardCount(), 2);
    EXPECT_TRUE(checks::NotCoveringTheScreen(root).empty()) << checks::NotCoveringTheScreen(root);
    for (const char* button :
         {"StoreButton", "FreeChipsButton", "RewardCenterButton", "ProfileButton", "SettingsButton",
          "FreeSpinButton", "PlayNowCard", "SelectTableCard", "HowToPlayCard"}) {
      platform::SceneObject* object = Named(root, button);
      ASSERT_NE(object, nullptr) << button;
      EXPECT_TRUE(object->ActiveInHierarchy()) << button;
    }
    const auto problems = Problems(root, *view->Promo());
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    if (Captured(resolution)) {
      const auto picture =
          views::testing::CaptureScreenAsJpeg(std::string("lobby_") + resolution.name + ".jpg");
      ASSERT_TRUE(picture.has_value());
      EXPECT_TRUE(Looks(SeenAt(*picture, *Named(root, "PlayNowCard")), {0.2f, 0.6f, 0.3f, 1.0f}));
      EXPECT_TRUE(Looks(SeenAt(*picture, *Named(root, "StoreButton")), {0.25f, 0.45f, 0.75f, 1.0f}));
    }
    // The play-now hint darkens the whole screen and takes every tap but the play-now card's.
    view->ShowPlayNowAnimation();
    Step(60);
    platform::SceneObject& overlay = *Named(root, "Overlay");
    EXPECT_EQ(checks::NotCoveringTheScreen(overlay), "");
    EXPECT_EQ(checks::TapProblem(*Named(root, "PlayNowCard")), "");
    EXPECT_NE(checks::TapProblem(*Named(root, "StoreButton")).find("covered by " + checks::PathOf(overlay)),
              std::string::npos);
    view->TerminatePlayNowAnimation();
    CloseLobby();
  }
}

TEST_F(LobbyLayoutTest, TheButtonsAnswerATapAndTheCarouselSwipesToTheNextCardWhichAnswersItsOwn) {
  for (const checks::Resolution& resolution : {checks::kResolutions[0], checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    store_->opens.clear();
    welcomeTaps_ = inviteTaps_ = 0;
    LobbyUiView* view = OpenFilled(resolution);
    ASSERT_NE(view, nullptr);
    platform::SceneObject& root = view->GetSceneObject();
    for (const char* button : {"StoreButton", "FreeChipsButton"})
      EXPECT_EQ(checks::Tap(*Named(root, button)), "");
    ASSERT_EQ(store_->opens.size(), 2U);
    EXPECT_EQ(store_->opens[0].placement, app::controllers::DirectoryPage::StoreButton);
    EXPECT_EQ(store_->opens[1].placement, app::controllers::DirectoryPage::W2EButton);
    EXPECT_EQ(checks::Tap(*Named(root, "PlayNowCard")), "");
    EXPECT_TRUE(WaitForRequest<net::protocol::QuickPlayRequest>());

    PromoView& promo = *view->Promo();
    platform::SceneObject& first = *promo.Carousel()->Panel(0);
    EXPECT_EQ(checks::Tap(first), "");
    EXPECT_EQ(welcomeTaps_, 1);
    // Across two fifths of the safe area: past a fifth of a card's panel, which is a screen wide.
    Swipe(first, -0.4f * checks::SafeArea().width);
    EXPECT_EQ(promo.Carousel()->CurrentPanel(), 1);
    EXPECT_EQ(welcomeTaps_ + inviteTaps_, 1) << "a swipe is no tap";
    platform::SceneObject& second = *promo.Carousel()->Panel(1);
    const auto problems = Problems(root, promo);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    EXPECT_EQ(checks::Tap(second), "");
    EXPECT_EQ(inviteTaps_, 1);
    CloseLobby();
  }
}

// A finger drags the first card of the carousel away and lets go, and then drags the second back:
// in every frame of each drag and of the slide that follows, the cards and their titles show only
// inside the carousel's frame, on a 4:3 tablet, a wide phone and the big tablet.
TEST_F(LobbyLayoutTest, CardsSlidingThroughTheCarouselShowOnlyInsideItsFrameInEveryFrame) {
  const checks::Resolution screens[] = {
      {1024, 768, "1024x768"}, {2340, 1080, "2340x1080"}, {2732, 2048, "2732x2048"}};
  for (const checks::Resolution& resolution : screens) {
    SCOPED_TRACE(resolution.name);
    LobbyUiView* view = OpenFilled(resolution);
    ASSERT_NE(view, nullptr);
    PromoView& promo = *view->Promo();
    platform::ScrollSnap& snap = *promo.Carousel();
    platform::SceneObject& frame = *Named(snap.GetSceneObject(), "Viewport");
    platform::SceneObject& content = *snap.Content();
    auto& input = platform::Input::Instance();
    const auto slide = [&](int from, float dx, int to) {
      SCOPED_TRACE("from card " + std::to_string(from));
      const platform::Vector2 start = checks::ScreenPointOf(*snap.Panel(from));
      input.InjectTouchDown(0, start);
      Step();
      int frames = 0;
      const auto check = [&](bool render) {
        SCOPED_TRACE("frame " + std::to_string(frames++));
        const auto outside = DrawnOutside(content, frame, render);
        EXPECT_TRUE(outside.empty()) << Lines(outside);
      };
      for (int i = 1; i <= 8; ++i) {
        input.InjectTouchMove(0, {start.x + dx * static_cast<float>(i) / 8.0f, start.y});
        Step();
        check(i == 4);
      }
      input.InjectTouchUp(0, {start.x + dx, start.y});
      for (int i = 0; i < 30; ++i) {
        Step();
        check(i == 5);
      }
      EXPECT_EQ(snap.CurrentPanel(), to);
      // At rest the card in view shows whole in the frame.
      EXPECT_TRUE(checks::Inside(checks::ScreenRectOf(frame), checks::ScreenRectOf(*snap.Panel(to))));
    };
    slide(0, -0.4f * checks::SafeArea().width, 1);
    slide(1, 0.4f * checks::SafeArea().width, 0);
    CloseLobby();
  }
}

}  // namespace
}  // namespace kavrik::meta::testing
