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
#include "platform/ui/input.h"
#include "platform/ui/slider.h"
#include "tests/client/scene_query.h"
#include "tests/client/sign_in_fixture.h"
#include "tests/client/signed_in_lobby.h"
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
    testing::SwipeTheCarouselTo(meta::PromoItemType::Invite);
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

}  // namespace
}  // namespace kavrik::client
