// The lobby's promotion cards on the assembled client: a returning player (the tutorial seen, the
// practice table's welcome bonus shown, the welcome challenge's popup offered once) signs in; the
// game server reports the welcome challenge started, the web login an invitation offer, and the
// lobby opens with both cards in its carousel. A tap on a card where the player sees it opens the
// card's popup; the welcome challenge's opening is tracked (the invitation's card and popup events
// are ones the provider's tracker keeps back).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/prefs/binary_prefs.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/welcome_challenge_ui_views.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/session_messages.h"
#include "platform/ui/input.h"
#include "platform/ui/slider.h"
#include "tests/client/scene_query.h"
#include "tests/client/sign_in_fixture.h"
#include "tests/client/signed_in_lobby.h"
#include "views/popups/invite_popup_ui_view.h"

namespace kavrik::client {
namespace {

namespace protocol = net::protocol;
using testing::OnScreen;
using testing::Shown;
using testing::Tappable;

class ClientLobbyCards : public testing::ClientSignIn {
 protected:
  void SetUp() override {
    ClientSignIn::SetUp();
    ReturningPlayer();
    server_.SetHandler([this](const tests::RecordedRequest& request) {
      tests::TestReply reply = Answer(request);
      if (request.target.substr(0, request.target.find('?')) == "/login") {
        // Five invitations pay 25,000; the popup itself waits for the card.
        reply.body.insert(reply.body.size() - 1,
                          R"(,"invitation_popup_info":{"show_invite_popup":false,"current_invited_count":1,)"
                          R"("invitation_config":[{"invitationCount":5,"invitationReward":25000}]})");
      }
      return reply;
    });
    restRoutes_["/track/events"] = tests::TestReply{200, R"({"batches":1})", {}, {}, false};
  }
  void TearDown() override {
    platform::Input::Instance().ResetForTests();
    ClientSignIn::TearDown();
  }

  // What the data folder of a player who has been through the first games holds.
  void ReturningPlayer() {
    app::prefs::BinaryPrefs prefs(folder_.Path(), nullptr);
    prefs.SetBool("TutorialShowed", true);
    prefs.SetBool("PracticeGameShowWelcomeBonus", true);
    prefs.SetInt("PlayNowWelcomeChallengeShow", 1);
    prefs.Save();
  }

  // The game server accepts the login of a player who has played before and starts the welcome
  // challenge (three of five games to go, an hour left), then holds the funnel the client declares.
  void AcceptLoginWithTheChallengeStarted() {
    ASSERT_TRUE(StepUntil([&] { return !GameRequests<protocol::AuthenticateRequest>().empty(); }));
    auto accepted = std::make_shared<protocol::AuthenticateResponse>();
    accepted->IsFirstTimeUser = false;
    auto started = std::make_shared<protocol::WelcomeEventStartResponse>();
    started->WelcomeEvent = std::make_shared<protocol::WelcomeEvent>();
    started->WelcomeEvent->Progress = 2;
    started->WelcomeEvent->MaxProgress = 5;
    started->WelcomeEvent->RemainingTime = 3'600'000;
    started->WelcomeEvent->RewardChips = 10'000;
    game_.Send(net::socket::testing::ResponseFrames({accepted, started}));
    ASSERT_TRUE(StepUntil([&] { return !GameRequests<protocol::SetVariantRequest>().empty(); }));
    auto variant = std::make_shared<protocol::SetVariantResponse>();
    variant->VariantGameFunnel = GameRequests<protocol::SetVariantRequest>()[0]->VariantGameFunnel;
    game_.Send(net::socket::testing::ResponseFrames({variant}));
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
  AcceptLoginWithTheChallengeStarted();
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
