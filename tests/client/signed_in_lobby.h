// ClientInTheLobby: the whole client after the real sign-in of a returning player (the tutorial
// seen, the practice table's bonus shown, the welcome challenge's popup offered before), on the
// loopback servers of ClientSignIn. The game server answers what the lobby and the screens it opens
// ask for as a server would (the player's profile with the largest chip count and a high level,
// the table types, the reward center, quick play); the web backend the free spin and the store's
// free tab; the purchase library starts from the catalogue it stored on an earlier run. The
// lobby's carousel holds the welcome challenge's card (started at the login) and the invitation's.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/prefs/binary_prefs.h"
#include "core/util/time_util.h"
#include "meta/views/lobby_ui_view.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"
#include "payments/catalog_cache.h"
#include "platform/ui/input.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/text_label.h"
#include "tests/client/player_records.h"
#include "tests/client/scene_query.h"
#include "tests/client/sign_in_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/views/recorded_round.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::client::testing {

// A player who has played before signs in: the data folder holds the tutorial seen, the practice
// table's welcome bonus shown and the welcome challenge's popup offered once; the web login offers
// invitations; the game server starts the welcome challenge (two of five games played).
class ReturningPlayerSignIn : public ClientSignIn {
 protected:
  // What the data folder of a player who has been through the first games holds.
  void StoreReturningPlayer() {
    app::prefs::BinaryPrefs prefs(folder_.Path(), nullptr);
    prefs.SetBool("TutorialShowed", true);
    prefs.SetBool("PracticeGameShowWelcomeBonus", true);
    prefs.SetInt("PlayNowWelcomeChallengeShow", 1);
    prefs.Save();
  }
  // Moves the lobby's carousel to the card of `type` as the player does, with a swipe across the
  // card in view once the carousel rests on it: it turns by itself every few seconds, and a finger
  // put down while it turns may land beside the card.
  void SwipeTheCarouselTo(meta::PromoItemType type) {
    platform::ScrollSnap* snap = nullptr;
    std::string problem = "no carousel";
    ASSERT_TRUE(StepUntil([&] {
      const auto lobby = Shown<meta::LobbyUiView>();
      snap = lobby.empty() ? nullptr : lobby[0]->Promo()->Carousel();
      platform::SceneObject* panel = snap != nullptr ? snap->Panel(snap->CurrentPanel()) : nullptr;
      if (panel == nullptr) return false;
      const float rest = -static_cast<float>(snap->CurrentPanel()) * snap->PanelWidth();
      if (std::abs(snap->Content()->GetTransform().LocalPosition().x - rest) > screen_checks::kTolerance) {
        problem = "the carousel is turning";
        return false;
      }
      return Tappable(*panel, problem);
    })) << problem;
    for (int i = 0; i < snap->NumberOfPanels(); ++i) {
      const auto* item = snap->Panel(i)->GetComponent<meta::PromoItem>();
      if (item == nullptr || item->Type() != type || i == snap->CurrentPanel()) continue;
      const float dx = i > snap->CurrentPanel() ? -300.0f : 300.0f;
      ASSERT_EQ(screen_checks::Swipe(*snap->Panel(snap->CurrentPanel()), dx), "");
      return;
    }
  }
  // The web login offers `reward` chips for five invitations, `invited` of them made; the popup
  // itself waits for the card.
  void OfferInvitationsAtLogin(int invited, std::int64_t reward) {
    server_.SetHandler([this, invited, reward](const tests::RecordedRequest& request) {
      tests::TestReply reply = Answer(request);
      if (request.target.substr(0, request.target.find('?')) == "/login") {
        reply.body.insert(reply.body.size() - 1,
                          R"(,"invitation_popup_info":{"show_invite_popup":false,"current_invited_count":)" +
                              std::to_string(invited) +
                              R"(,"invitation_config":[{"invitationCount":5,"invitationReward":)" +
                              std::to_string(reward) + "}]}");
      }
      return reply;
    });
  }
  // The game server accepts the login and starts the welcome challenge (two of five games played,
  // `remainingMs` left, `rewardChips` to win), then holds the funnel the client declares.
  void AcceptLoginWithTheChallengeStarted(std::int64_t remainingMs, std::int64_t rewardChips) {
    ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::AuthenticateRequest>().empty(); }));
    auto accepted = std::make_shared<net::protocol::AuthenticateResponse>();
    accepted->IsFirstTimeUser = false;
    auto started = std::make_shared<net::protocol::WelcomeEventStartResponse>();
    started->WelcomeEvent = std::make_shared<net::protocol::WelcomeEvent>();
    started->WelcomeEvent->Progress = 2;
    started->WelcomeEvent->MaxProgress = 5;
    started->WelcomeEvent->RemainingTime = remainingMs;
    started->WelcomeEvent->RewardChips = rewardChips;
    game_.Send(net::socket::testing::ResponseFrames({accepted, started}));
    ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::SetVariantRequest>().empty(); }));
    auto variant = std::make_shared<net::protocol::SetVariantResponse>();
    variant->VariantGameFunnel = GameRequests<net::protocol::SetVariantRequest>()[0]->VariantGameFunnel;
    game_.Send(net::socket::testing::ResponseFrames({variant}));
  }
};

class ClientInTheLobby : public ReturningPlayerSignIn {
 protected:
  void SetUp() override {
    ClientSignIn::SetUp();
    StoreReturningPlayer();
    StoredCatalogue();
    // Five invitations pay a million.
    OfferInvitationsAtLogin(4, 1'000'000);
    restRoutes_["/track/events"] = tests::TestReply{200, R"({"batches":1})", {}, {}, false};
    restRoutes_["/free_spin/info"] = tests::TestReply{
        200, R"({"free_spin_info":)" + FreeSpinInfoJson("available", 0) + "}", {}, {}, false};
    restRoutes_["/ad/info"] = tests::TestReply{
        200,
        R"({"ads":[{"type":"watch_and_earn_lobby_chips","status":"available","limit":5,"watch_count":2,)"
        R"("reward":{"type":"chips","amount":250000}}]})",
        {},
        {},
        false};
  }
  void TearDown() override {
    platform::Input::Instance().ResetForTests();
    ClientSignIn::TearDown();
  }

  // Signs in and waits for the lobby with the player's profile on it: the client has read the game
  // server's answer to the lobby's profile request, which the profile card opened from the lobby
  // shows too (a card opened before it stays empty).
  void SignInToTheLobby() {
    Start();
    AcceptLoginWithTheChallengeStarted(71 * kHourMs, kChips);
    ASSERT_TRUE(ServeUntil([] { return OnScreen<meta::LobbyUiView>(); }));
    const std::string level = "Level: " + std::to_string(profile_()->User->Level);
    ASSERT_TRUE(ServeUntil([&] { return LobbyReads(level); })) << "the lobby never read " << level;
    Frames(60);
  }
  // Whether a text of the lobby shown reads `text`.
  static bool LobbyReads(const std::string& text) {
    for (meta::LobbyUiView* lobby : Shown<meta::LobbyUiView>()) {
      std::vector<platform::TextLabel*> labels;
      Collect(lobby->GetSceneObject().GetTransform(), labels);
      for (const platform::TextLabel* label : labels)
        if (label->Text() == text) return true;
    }
    return false;
  }

  // The game server answers what the screens ask before every frame, whatever the test waits for,
  // as the real one does: a wait that only steps frames (a tap waiting for its button to show)
  // would otherwise leave a request that came in after the last Serve unanswered, and the loading
  // overlay the request put up over the lobby would stay.
  void BeforeFrame() override {
    ReturningPlayerSignIn::BeforeFrame();
    Serve();
  }

  // Steps frames, answering the game server's requests as they come (each frame serves first),
  // until `done` or the wait.
  bool ServeUntil(const std::function<bool()>& done) { return StepUntil(done); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) StepFrame();
  }
  template <typename T>
  std::size_t Answered() const {
    const auto found = answered_.find(typeid(T));
    return found != answered_.end() ? found->second : 0;
  }
  // Quick play seats the player at a table of four.
  void SeatAtATable() {
    quickPlay_ = [] {
      auto join = std::make_shared<net::protocol::JoinTableResponse>();
      join->TableInfo = views::testing::round_detail::Info(0, kChipsAtTheTable);
      auto& me = (*join->TableInfo->Users)[0];
      me->Uid = kMyUid;
      me->Name = std::string(kPlayerName);
      me->ChipsForTotal = kChips;
      return std::vector<std::shared_ptr<net::protocol::GameResponse>>{
          std::make_shared<net::protocol::QuickPlayResponse>(), join};
    };
    ASSERT_TRUE(TapWhenShown("PlayNowCard"));
    ASSERT_TRUE(ServeUntilSeated()) << "the player was not seated at the table";
    Frames(60);
  }
  // What the game server answers to quick play for a player who joins a table watching: the table
  // of four's other players seated, the player's own first seat free.
  static std::vector<std::shared_ptr<net::protocol::GameResponse>> JoinWatching() {
    auto join = std::make_shared<net::protocol::JoinTableResponse>();
    join->TableInfo = views::testing::round_detail::Info(0, kChipsAtTheTable);
    join->TableInfo->Users->erase(join->TableInfo->Users->begin());
    return {std::make_shared<net::protocol::QuickPlayResponse>(), join};
  }
  // Serves the game server's requests until the table shows, the lobby gone, with its four players.
  bool ServeUntilSeated() {
    return ServeUntil([] {
      std::size_t seated = 0;
      for (views::PlayerUiView* seat : Shown<views::PlayerUiView>()) seated += seat->HasUser() ? 1 : 0;
      return OnScreen<views::BasicGameUiView>() && !OnScreen<meta::LobbyUiView>() && seated == 4;
    });
  }
  // The client signed in again on a new connection to the game server: what it sent on the old
  // one is gone, so every kind counts as answered from nothing.
  void ForgetAnswered() { answered_.clear(); }
  template <typename T>
  std::size_t Sent() {
    return GameRequests<T>().size();
  }

  // The player's profile as the game server holds it now.
  std::function<net::protocol::Record<net::protocol::UserProfile>()> profile_ = [] { return MyProfile(); };
  // The profiles of other players the game server answers with, by user id.
  std::map<std::int64_t, net::protocol::Record<net::protocol::UserProfile>> profiles_;
  // What the game server answers to quick play: by default that no table is free.
  std::function<std::vector<std::shared_ptr<net::protocol::GameResponse>>()> quickPlay_ = [] {
    auto none = std::make_shared<net::protocol::QuickPlayResponse>();
    none->ErrorCode = 2;
    return std::vector<std::shared_ptr<net::protocol::GameResponse>>{none};
  };

 private:
  // The catalogue an earlier run of the purchase library stored: six chip packs.
  void StoredCatalogue() {
    payments::CachedCatalog catalogue;
    const struct {
      const char* code;
      double price;
      const char* shown;
      std::int64_t chips;
    } packs[] = {{"chips_6", 999.99, "$999.99", kChips},    {"chips_5", 499.99, "$499.99", 4'000'000'000},
                 {"chips_4", 99.99, "$99.99", 500'000'000}, {"chips_3", 19.99, "$19.99", 50'000'000},
                 {"chips_2", 4.99, "$4.99", 5'000'000},     {"chips_1", 0.99, "$0.99", 500'000}};
    for (const auto& pack : packs) {
      payments::PurchasableItem item(payments::Text(std::string("com.kavrik.") + pack.code));
      item.ProductCode = pack.code;
      item.Name = std::string("Chips ") + pack.code;
      item.Type = "consumable";
      item.PriceAmount = pack.price;
      item.DisplayPrice = pack.shown;
      item.Currency = "USD";
      item.Adjustments = payments::AdjustmentList{{"chips", pack.chips}};
      catalogue.Items.push_back(item);
    }
    catalogue.CatalogTimestamp = core::TimeUtil::CurrentDateTime();
    const std::filesystem::path file = folder_.Path() / "IAP" / "cachedCatalog.json";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(payments::FileCatalogSerializer(file).Save(catalogue).IsSuccessful());
  }

  // Answers each request of a kind the screens ask for that came in since the last call.
  void Serve() {
    namespace protocol = net::protocol;
    {
      // Each asked user's profile: another player's as set in profiles_, the player's own (profile_) else.
      std::size_t& done = answered_[typeid(protocol::FetchUserProfileRequest)];
      const auto asked = GameRequests<protocol::FetchUserProfileRequest>();
      for (; done < asked.size(); ++done) {
        auto profile = std::make_shared<protocol::FetchUserProfileResponse>();
        const auto other = profiles_.find(asked[done]->userId);
        profile->UserProfile = other != profiles_.end() ? other->second : profile_();
        game_.Send(net::socket::testing::ResponseFrames({profile}));
      }
    }
    AnswerNew<protocol::TableTypesOutputRequest>([] {
      auto types = std::make_shared<protocol::TableTypesOutputInfoResponse>();
      types->TablePropertiesPrints = Tables();
      return std::vector<std::shared_ptr<protocol::GameResponse>>{types};
    });
    AnswerNew<protocol::FetchRewardCenterInfoRequest>(
        [] { return std::vector<std::shared_ptr<protocol::GameResponse>>{RewardCenterState()}; });
    AnswerNew<protocol::QuickPlayRequest>(quickPlay_);
  }
  template <typename Request>
  void AnswerNew(const std::function<std::vector<std::shared_ptr<net::protocol::GameResponse>>()>& answer) {
    std::size_t& done = answered_[typeid(Request)];
    for (const std::size_t asked = GameRequests<Request>().size(); done < asked; ++done)
      game_.Send(net::socket::testing::ResponseFrames(answer()));
  }

  std::map<std::type_index, std::size_t> answered_;
};

}  // namespace kavrik::client::testing
