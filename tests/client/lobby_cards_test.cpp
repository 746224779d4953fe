// The lobby's promotion cards on the assembled client: a returning player (the tutorial seen, the
// practice table's welcome bonus shown, the welcome challenge's popup offered once) signs in; the
// game server reports the welcome challenge started, the web login an invitation offer, and the
// lobby opens with both cards in its carousel. A tap on a card where the player sees it opens the
// card's popup; the welcome challenge's opening is tracked (the invitation's card and popup events
// are ones the provider's tracker keeps back).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meta/views/lobby_ui_view.h"
#include "meta/views/welcome_challenge_ui_views.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/ui/input.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/slider.h"
#include "tests/client/scene_query.h"
#include "tests/client/sign_in_fixture.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/support/screen_checks.h"
#include "views/popups/invite_popup_ui_view.h"

namespace kavrik::client {
namespace {

using testing::OnScreen;
using testing::Shown;
using testing::Tappable;

class ClientLobbyCards : public testing::ReturningPlayerSignIn {
 protected:
  void SetUp() override {
    ClientSignIn::SetUp();
    StoreReturningPlayer();
    // Five invitations pay 25,000.
    OfferInvitationsAtLogin(1, 25'000);
    restRoutes_["/track/events"] = tests::TestReply{200, R"({"batches":1})", {}, {}, false};
  }
  void TearDown() override {
    platform::Input::Instance().ResetForTests();
    ClientSignIn::TearDown();
  }

  // The lobby's card of `type`, once the carousel shows it and nothing covers it.
  platform::SceneObject* CardInView(meta::PromoItemType type) {
    platform::SceneObject* card = nullptr;
    std::string covered = "no such card";
    const bool ready = StepUntil([&] {
      for (meta::PromoItem* item : Shown<meta::PromoItem>()) {
        if (item->Type() != type) continue;
        card = &item->GetSceneObject();
        const auto lobby = Shown<meta::LobbyUiView>();
        const platform::ScrollSnap* snap = lobby.empty() ? nullptr : lobby[0]->Promo()->Carousel();
        if (snap == nullptr || snap->Panel(snap->CurrentPanel()) != card) {
          covered = "another card is in view";
          continue;
        }
        if (Tappable(*card, covered)) return true;
      }
      return false;
    });
    if (!ready) ADD_FAILURE() << "the " << meta::ToString(type) << " card: " << covered;
    return ready ? card : nullptr;
  }
};

TEST_F(ClientLobbyCards, ATapOnTheWelcomeChallengeCardOpensItsPopupAndATapOnTheInviteCardTheInvitePopup) {
  Start();
  AcceptLoginWithTheChallengeStarted(3'600'000, 10'000);  // an hour left
  ASSERT_TRUE(StepUntil([] { return OnScreen<meta::LobbyUiView>(); }));
  {
    SCOPED_TRACE("the welcome challenge's card");
    platform::SceneObject* card = CardInView(meta::PromoItemType::WelcomeChallenge);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(OnScreen<meta::WelcomeChallengePopupUiView>()) << "offered once before, not queued again";
    ASSERT_TRUE(TapOn(*card));
    ASSERT_TRUE(StepUntil([] { return OnScreen<meta::WelcomeChallengePopupUiView>(); }));
    EXPECT_TRUE(
        Collects("welcome_event", R"("kingdom":"progress_screen","phylum":"Lobby","class":"Open")", 1));
    ASSERT_TRUE(
        TapWhenShown("CloseButton", &Shown<meta::WelcomeChallengePopupUiView>()[0]->GetSceneObject()));
    ASSERT_TRUE(StepUntil([] { return !OnScreen<meta::WelcomeChallengePopupUiView>(); }));
  }
  {
    SCOPED_TRACE("the invitation's card");
    SwipeTheCarouselTo(meta::PromoItemType::Invite);
    platform::SceneObject* card = CardInView(meta::PromoItemType::Invite);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(OnScreen<views::InvitePopupUiView>());
    ASSERT_TRUE(TapOn(*card));
    ASSERT_TRUE(StepUntil([] { return OnScreen<views::InvitePopupUiView>(); }));
    const views::InvitePopupUiView* popup = Shown<views::InvitePopupUiView>()[0];
    ASSERT_NE(popup->sliderInviteProgress, nullptr);
    EXPECT_FLOAT_EQ(popup->sliderInviteProgress->Value(), 1.0f)
        << "one of the five invitations, from the login";
  }
}

// The carousel turns to its next card by itself after five seconds: on a 4:3 tablet, a wide phone
// and the big tablet, in every frame of the wait and of the slide, the cards and their titles
// show only inside the carousel's frame (the slide's middle checked on the rendered screen too).
TEST_F(ClientLobbyCards, TheCarouselTurnsByItselfShowingItsCardsOnlyInsideItsFrameOnEveryScreen) {
  Start();
  AcceptLoginWithTheChallengeStarted(3'600'000, 10'000);
  ASSERT_TRUE(StepUntil([] { return OnScreen<meta::LobbyUiView>(); }));
  ASSERT_NE(CardInView(meta::PromoItemType::WelcomeChallenge), nullptr);
  const screen_checks::Resolution screens[] = {
      {1024, 768, "1024x768"}, {2340, 1080, "2340x1080"}, {2732, 2048, "2732x2048"}};
  for (const screen_checks::Resolution& resolution : screens) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    const auto lobby = Shown<meta::LobbyUiView>();
    ASSERT_FALSE(lobby.empty());
    platform::ScrollSnap* snap = lobby[0]->Promo()->Carousel();
    ASSERT_NE(snap, nullptr);
    ASSERT_EQ(snap->NumberOfPanels(), 2);
    platform::SceneObject& content = *snap->Content();
    platform::SceneObject& frame = content.GetTransform().Parent()->GetSceneObject();
    const int from = snap->CurrentPanel();
    const float rest = content.GetTransform().LocalPosition().x;
    bool rendered = false;
    int sliding = 0;
    // Up to the turn (at most five seconds away), then through the slide to rest on the new card.
    int settled = 0;
    for (int f = 0; f < 6 * 60 && settled < 30; ++f) {
      StepFrame();
      if (snap->CurrentPanel() != from) ++settled;
      const bool moving = content.GetTransform().LocalPosition().x != rest;
      sliding += moving ? 1 : 0;
      const bool render = moving && !rendered && sliding == 6;
      rendered = rendered || render;
      const auto outside = screen_checks::DrawnOutside(content, frame, render);
      ASSERT_TRUE(outside.empty()) << "frame " << f << ":" << [&] {
        std::string text;
        for (const std::string& line : outside) text += "\n  " + line;
        return text;
      }();
    }
    EXPECT_NE(snap->CurrentPanel(), from) << "the carousel turned by itself";
    EXPECT_FLOAT_EQ(content.GetTransform().LocalPosition().x, -snap->PanelWidth() * snap->CurrentPanel());
    EXPECT_TRUE(rendered) << "the slide was seen on the rendered screen";
  }
}

}  // namespace
}  // namespace kavrik::client
