// A player's whole journey through the assembled client, in process: the composition root's own
// start-up, the headless engine stepping frames, one HTTP server on 127.0.0.1 as the identity
// service, the REST backend and the collector, a loopback TCP server as the game server, and a
// real data folder in a temporary directory. Each step checks what went on the wire, the log line
// it leaves and, where the client tracks it, the tracked event; the second start over the same
// folder signs in with the account the first one stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/views/widgets/buttons/button_base.h"
#include "meta/views/daily_bonus_ui_view.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/store_ui_view.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "tests/client/sign_in_fixture.h"
#include "tests/views/recorded_round.h"
#include "views/chat/chat_ui_view.h"
#include "views/decisions/decision_ui_views.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/gifts/gift_ui_view.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::client {
namespace {

namespace protocol = net::protocol;
using net::socket::GameService;
using net::socket::testing::ResponseFrames;

// The game server's user id of the player, as the web login names it.
constexpr std::int64_t kMe = 77;

template <typename T>
void Collect(const platform::Transform& transform, std::vector<T*>& found) {
  if (!transform.GetSceneObject().ActiveInHierarchy()) return;
  for (T* component : transform.GetSceneObject().GetComponents<T>()) found.push_back(component);
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) Collect(*transform.GetChild(i), found);
}

// Every T on screen.
template <typename T>
std::vector<T*> Shown() {
  std::vector<T*> found;
  for (platform::SceneObject* root : platform::Engine::Instance().RootObjects()) Collect(root->GetTransform(), found);
  return found;
}

template <typename T>
bool OnScreen() {
  return !Shown<T>().empty();
}

// The recorded table with the player in the first seat.
protocol::Record<protocol::TableInfo> MyTable(std::int64_t pot, std::int64_t chips) {
  auto info = views::testing::round_detail::Info(pot, chips);
  (*info->Users)[0]->Uid = kMe;
  return info;
}

void OwnSeat(const protocol::Record<protocol::GameUser>& user) {
  if (user != nullptr && user->Uid == views::testing::kMyUserId) user->Uid = kMe;
}
void OwnSeats(const protocol::List<protocol::Record<protocol::GameUser>>& users) {
  if (users != nullptr)
    for (const auto& user : *users) OwnSeat(user);
}
void OwnUid(std::int64_t& uid) {
  if (uid == views::testing::kMyUserId) uid = kMe;
}

// The recorded round after its join, with the player in the recorded local user's seat.
std::vector<std::shared_ptr<protocol::GameResponse>> MyRound() {
  auto round = views::testing::RecordedRound();
  round.erase(round.begin());
  for (const auto& response : round) {
    protocol::GameResponse* r = response.get();
    if (auto* update = dynamic_cast<protocol::UserInfoUpdateResponse*>(r)) {
      if (update->TableInfo) OwnSeats(update->TableInfo->Users);
    } else if (auto* hand = dynamic_cast<protocol::PlayerHandResponse*>(r)) {
      OwnUid(hand->Uid);
    } else if (auto* choice = dynamic_cast<protocol::CheckOrFoldResponse*>(r)) {
      OwnUid(choice->Uid);
    } else if (auto* checked = dynamic_cast<protocol::CheckOrFoldDecisionsResponse*>(r)) {
      OwnSeats(checked->Users);
    } else if (auto* exchanged = dynamic_cast<protocol::CardDiscardDecisionsResponse*>(r)) {
      OwnSeats(exchanged->Users);
    } else if (auto* turn = dynamic_cast<protocol::TurnInfoResponse*>(r)) {
      OwnUid(turn->Uid);
    } else if (auto* thrown = dynamic_cast<protocol::ThrownCardResponse*>(r)) {
      OwnUid(thrown->Uid);
    } else if (auto* trick = dynamic_cast<protocol::TurnResultResponse*>(r)) {
      OwnUid(trick->Uid);
      if (trick->TableInfo) OwnSeats(trick->TableInfo->Users);
    } else if (auto* end = dynamic_cast<protocol::RoundEndResponse*>(r)) {
      OwnSeats(end->Winners);
      OwnSeats(end->Kavriks);
    }
  }
  return round;
}

// The responses of `round` from `from` up to and including the first of type T (or all of them).
template <typename T>
std::vector<std::shared_ptr<protocol::GameResponse>> Through(const std::vector<std::shared_ptr<protocol::GameResponse>>& round,
                                                             std::size_t& from) {
  std::vector<std::shared_ptr<protocol::GameResponse>> part;
  while (from < round.size()) {
    part.push_back(round[from++]);
    if (dynamic_cast<T*>(part.back().get()) != nullptr) break;
  }
  return part;
}

class ClientJourney : public testing::ClientSignIn {
 protected:
  void SetUp() override {
    ClientSignIn::SetUp();
    // The player's wallet, which the gift panel's buy buttons weigh the price against.
    server_.SetHandler([this](const tests::RecordedRequest& request) {
      tests::TestReply reply = Answer(request);
      if (request.target.substr(0, request.target.find('?')) == "/login") {
        const std::string guest = R"("name":"Guest")";
        reply.body.replace(reply.body.find(guest), guest.size(), guest + R"(,"chips":50000)");
        // Today's bonus waits: the second day of the calendar.
        reply.body.insert(reply.body.size() - 1, R"(,"daily_bonus_info":)" + Calendar("available", "CURRENT_PRIZE"));
      }
      return reply;
    });
  }
  void TearDown() override {
    std::ofstream dump("/tmp/i59j_journey_dump.txt");
    for (const auto& line : Lines()) dump << "LINE " << line << "\n";
    for (const auto& line : trace_->Messages()) dump << "TRACE " << line << "\n";
    for (const auto& request : server_.Requests()) dump << "REQ " << request.target << " " << request.body.substr(0, 300) << "\n";
    ClientSignIn::TearDown();
  }

  void Send(const std::vector<std::shared_ptr<protocol::GameResponse>>& responses) {
    game_.Send(ResponseFrames(responses));
  }
  template <typename T>
  std::size_t Sent() {
    return GameRequests<T>().size();
  }
  // A line of the game's log or of any logger at Trace.
  bool Seen(const std::string& text) const {
    if (Logged(text)) return true;
    const auto traced = trace_->Messages();
    return std::any_of(traced.begin(), traced.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  // The tracked events the tracker stored of `counter` ("view", "click", ...).
  std::size_t Tracked(const std::string& counter, const std::string& with = {}) const {
    std::size_t count = 0;
    for (const auto& line : trace_->Messages())
      if (line.find(R"("counter":")" + counter + "\"") != std::string::npos &&
          (with.empty() || line.find(with) != std::string::npos))
        ++count;
    return count;
  }
  // A tap on the button of the object named `name`, as the event system delivers it.
  bool Tap(const std::string& name) {
    for (app::ButtonBase* button : Shown<app::ButtonBase>()) {
      if (button->GetSceneObject().Name() != name) continue;
      platform::PointerEventData data;
      button->OnPointerClick(data);
      return true;
    }
    return false;
  }
  // The daily bonus's week: the first day taken, the second `second`, the third to come.
  static std::string Calendar(const std::string& status, const std::string& second) {
    return R"({"status":")" + status + R"(","countdown":3600,"ad_reward_multiplier":2,"calendar":[)"
           R"({"status":"ALREADY_TAKEN","day":1,"rewards":[{"amount":1000,"rewardType":"CHIPS"}]},)"
           R"({"status":")" + second + R"(","day":2,"rewards":[{"amount":2000,"rewardType":"CHIPS"}]},)"
           R"({"status":"FUTURE_PRIZE","day":3,"rewards":[{"amount":3000,"rewardType":"CHIPS"}]}]})";
  }
  std::size_t RestCalls(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : server_.Requests())
      if (request.target.substr(0, request.target.find('?')) == path) ++count;
    return count;
  }
  // The seat of `uid` on screen.
  static views::PlayerUiView* SeatOf(std::int64_t uid) {
    for (views::PlayerUiView* seat : Shown<views::PlayerUiView>())
      if (seat->HasUser() && seat->GetUserId() == uid) return seat;
    return nullptr;
  }
  static std::size_t SeatedPlayers() {
    std::size_t count = 0;
    for (views::PlayerUiView* seat : Shown<views::PlayerUiView>()) count += seat->HasUser() ? 1 : 0;
    return count;
  }
  // A tap on the button of `object` or of the first object below it named `name`.
  static bool TapIn(platform::SceneObject& object, const std::string& name) {
    std::vector<app::ButtonBase*> buttons;
    Collect(object.GetTransform(), buttons);
    for (app::ButtonBase* button : buttons) {
      if (!name.empty() && button->GetSceneObject().Name() != name) continue;
      platform::PointerEventData data;
      button->OnPointerClick(data);
      return true;
    }
    return false;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) platform::Engine::Instance().Step(1.0 / 60.0);
  }

  // Quitting ends the process: what a new process finds is the data folder.
  void StartAgain() {
    ClientStartUp::game_.reset();
    login::LegalServiceProviderOnServer::ResetInstance();
    net::socket::NeighbourServices::Reset();
    app::controllers::DefaultControllerFactory::ResetForTests();
    app::controllers::UiQueueManager::ResetForTests();
    app::controllers::TopPopupController::ResetForTests();
    platform::Engine::Instance().ResetForTests();
    platform::Application::Instance().SetPersistentDataPath(folder_.Path());
    platform::KeyValueStore::Open(folder_.Path());
    RegisterStartUpTypes(reporter_);
    core::logging::Config::UnRegisterAppender("trace");
    Start();
    TraceEveryLogger();
  }
};

TEST_F(ClientJourney, APlayerSignsInPlaysLeavesQuitsAndIsSignedInAgainWithTheStoredAccount) {
  // Sign-in: an anonymous account from the identity service, the web login, then the game server.
  Start();
  TraceEveryLogger();
  ASSERT_TRUE(StepUntil([&] { return Sent<protocol::AuthenticateRequest>() == 1; }));
  EXPECT_EQ(login::testing::CountPath(server_.Requests(), "account/create"), 1U);
  ASSERT_EQ(WebLogins().size(), 1U);
  EXPECT_EQ(GameRequests<protocol::AuthenticateRequest>()[0]->Token, testing::kGameToken);

  // The post-login steps: the funnel declared to the game server, the login funnel collected.
  AcceptGameLogin();
  ASSERT_TRUE(StepUntil([&] { return Seen("[GameFunnelDeclareCommand]"); }));
  ASSERT_TRUE(StepUntil([&] { return CollectorSteps().size() >= 7; }));
  auto steps = CollectorSteps();
  std::sort(steps.begin(), steps.end());
  EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "8"}));

  // Play now: a fresh install's funnel asks for a table at once.
  ASSERT_TRUE(StepUntil([&] { return Sent<protocol::QuickPlayRequest>() == 1; }));

  // Seated: the server's join opens the table under its cover.
  auto join = std::make_shared<protocol::JoinTableResponse>();
  join->TableInfo = MyTable(0, 10'000);
  Send({std::make_shared<protocol::QuickPlayResponse>(), join});
  ASSERT_TRUE(StepUntil([&] { return OnScreen<views::BasicGameUiView>() && GameService::Instance().UserInGame(); }));
  EXPECT_TRUE(Seen("[LobbyController]::OnOpenGameCommand"));
  EXPECT_FALSE(OnScreen<meta::LobbyUiView>());
  // The join's snapshot seats the four players, the player among them.
  EXPECT_TRUE(StepUntil([&] { return SeatedPlayers() == 4 && SeatOf(kMe) != nullptr; }));

  // A round: the player checks and stands through the decision panels' own buttons, the server
  // plays the tricks and ends the round.
  {
    const auto round = MyRound();
    std::size_t at = 0;
    Send(Through<protocol::GameStartResponse>(round, at));
    EXPECT_TRUE(StepUntil([] { return OnScreen<views::CheckOrFoldUiView>(); }));
    if (OnScreen<views::CheckOrFoldUiView>()) {
      EXPECT_TRUE(TapIn(Shown<views::CheckOrFoldUiView>()[0]->GetSceneObject(), "RightButton"));
    }
    EXPECT_TRUE(StepUntil([&] { return Sent<protocol::CheckOrFoldRequest>() == 1; }));
    if (Sent<protocol::CheckOrFoldRequest>() == 1) {
      EXPECT_TRUE(GameRequests<protocol::CheckOrFoldRequest>()[0]->Choice);
    }
    EXPECT_TRUE(Seen("[CheckOrFoldController]::SendCheck: Choice = "));
    Send(Through<protocol::StartDiscardResponse>(round, at));
    EXPECT_TRUE(StepUntil([] { return OnScreen<views::StandOrDiscardUiView>(); }));
    if (OnScreen<views::StandOrDiscardUiView>()) {
      EXPECT_TRUE(TapIn(Shown<views::StandOrDiscardUiView>()[0]->GetSceneObject(), "LeftButton"));
    }
    EXPECT_TRUE(StepUntil([&] { return Sent<protocol::DiscardCardRequest>() == 1; }));
    if (Sent<protocol::DiscardCardRequest>() == 1) {
      const auto& cards = GameRequests<protocol::DiscardCardRequest>()[0]->CardIds;
      EXPECT_TRUE(cards == nullptr || cards->empty()) << "standing exchanges nothing";
    }
    Send(Through<protocol::RoundEndResponse>(round, at));
    EXPECT_TRUE(StepUntil([&] { return Seen("[RoundEndCommand]::Execute"); }));
    EXPECT_TRUE(Seen("[Player]::OnRoundEnd: " + std::to_string(kMe)));
    Send(std::vector<std::shared_ptr<protocol::GameResponse>>(round.begin() + static_cast<std::ptrdiff_t>(at), round.end()));
    Frames(60);
  }

  // A chat line, picked on the chat panel the table's chat button opens.
  EXPECT_TRUE(Tap("ChatButton"));
  EXPECT_TRUE(StepUntil([&] { return OnScreen<views::ChatUiView>(); }));
  if (OnScreen<views::ChatUiView>() && !Shown<views::ChatUiView>()[0]->chatMessages.empty()) {
    const int phrase = Shown<views::ChatUiView>()[0]->chatMessages[0].MessageId;
    EXPECT_TRUE(Tap("Phrase" + std::to_string(phrase)));
    EXPECT_TRUE(StepUntil([&] { return Sent<protocol::SendChatMessageRequest>() == 1; }));
    if (Sent<protocol::SendChatMessageRequest>() == 1) {
      EXPECT_EQ(GameRequests<protocol::SendChatMessageRequest>()[0]->MessageId, phrase);
    }
    EXPECT_TRUE(Seen("[ChatUiController]::Requested chat message id = " + std::to_string(phrase)));
  }

  // A gift to the player in the next seat: its seat's gift button opens the panel, which asks for
  // the catalogue; the first gift is chosen and bought.
  if (views::PlayerUiView* next = SeatOf(11)) {
    EXPECT_TRUE(TapIn(next->GetSceneObject(), "GiftButton"));
  } else {
    ADD_FAILURE() << "no seat for player 11";
  }
  EXPECT_TRUE(StepUntil([&] { return Sent<protocol::FetchAllGiftsRequest>() == 1 && OnScreen<views::GiftUiView>(); }));
  auto gifts = std::make_shared<protocol::FetchAllGiftsResponse>();
  auto energyDrink = std::make_shared<protocol::GiftPrint>();
  energyDrink->GiftId = 1;
  energyDrink->Cost = 200;
  energyDrink->Type = std::string("EnergyDrink");
  energyDrink->Category = std::string("FoodAndDrink");
  gifts->GiftPrints = std::make_shared<std::vector<protocol::Record<protocol::GiftPrint>>>(
      std::vector<protocol::Record<protocol::GiftPrint>>{energyDrink});
  Send({gifts});
  EXPECT_TRUE(StepUntil([] { return OnScreen<views::GiftItemUiView>(); }));
  if (OnScreen<views::GiftItemUiView>()) {
    EXPECT_TRUE(TapIn(Shown<views::GiftItemUiView>()[0]->GetSceneObject(), ""));
    Frames(5);
    EXPECT_TRUE(Tap("BuyGiftButton"));
    EXPECT_TRUE(StepUntil([&] { return Sent<protocol::SendGiftRequest>() == 1; }));
    if (Sent<protocol::SendGiftRequest>() == 1) {
      const auto gift = GameRequests<protocol::SendGiftRequest>()[0];
      EXPECT_EQ(gift->GiftId, 1);
      EXPECT_EQ(gift->ReceiverId, 11);
      EXPECT_FALSE(gift->SendToAll);
    }
  }

  // Leaving: the options menu asks for the table's state, its exit for the leave; the server's
  // answer takes the player back to the lobby.
  ASSERT_TRUE(Tap("OptionsButton"));
  ASSERT_TRUE(StepUntil([&] { return Sent<protocol::FetchGameStateRequest>() == 1 && OnScreen<views::InGameOptionsUiView>(); }));
  auto state = std::make_shared<protocol::FetchGameStateResponse>();
  state->CanLeave = true;
  state->IsOnPosition = true;
  Send({state});
  Frames(10);
  ASSERT_TRUE(Tap("ExitToLobbyButton"));
  ASSERT_TRUE(StepUntil([&] { return Sent<protocol::LeaveTableRequest>() == 1; }));
  auto left = std::make_shared<protocol::LeaveTableResponse>();
  left->UserId = kMe;
  left->Position = 0;
  Send({left});
  ASSERT_TRUE(StepUntil([&] { return OnScreen<meta::LobbyUiView>() && !GameService::Instance().UserInGame(); }));
  EXPECT_TRUE(Seen("[LobbyController]::CloseGame: LeaveTableReason=GameToLobby"));
  EXPECT_FALSE(OnScreen<views::BasicGameUiView>());

  // The daily bonus, offered in the lobby: a tap to collect, then the claim, which the REST backend
  // answers with the calendar's next state.
  restRoutes_["/daily_bonus/collect"] =
      tests::TestReply{200, R"({"daily_bonus_info":)" + Calendar("not_available", "ALREADY_TAKEN") + "}", {}, {}, false};
  EXPECT_TRUE(StepUntil([] { return OnScreen<meta::DailyBonusUiView>(); }));
  EXPECT_TRUE(Seen("[DailyBonusController]::Open: "));
  EXPECT_TRUE(Tap("TapToCollectButton"));
  Frames(30);
  EXPECT_TRUE(Tap("ClaimButton"));
  EXPECT_TRUE(StepUntil([&] { return RestCalls("/daily_bonus/collect") == 1; }));
  EXPECT_TRUE(StepUntil([&] { return Seen("[DailyBonusController]::OnPressedClaimButton: Collect response success."); }));
  EXPECT_TRUE(StepUntil([] { return !OnScreen<meta::DailyBonusUiView>(); }));

  // The store, from the lobby's store button: opened on the chips tab, tracked as the lobby's.
  const std::size_t storeViews = Tracked("view", "Store");
  if (OnScreen<meta::LobbyUiView>()) Shown<meta::LobbyUiView>()[0]->OnStoreButtonPressed();
  EXPECT_TRUE(StepUntil([] { return OnScreen<meta::StoreUiView>(); }));
  EXPECT_TRUE(StepUntil([&] { return Tracked("view", "Store") > storeViews; }));

  // Quit; the process's end closes its socket.
  ClientStartUp::game_->OnApplicationQuit();
  EXPECT_TRUE(Seen("[GameInitializer]::OnApplicationQuit"));
  GameService::Instance().Disconnect();
  Frames(30);

  // The second start refreshes the stored account instead of creating one, and signs in again.
  routes_.Set("token/refresh/v2",
              login::testing::IdentityRoutes::Data(login::testing::RefreshedAccount("VISTOKEN-AGAIN").ToJson().ToString()));
  const std::size_t before = server_.Requests().size();
  StartAgain();
  ASSERT_TRUE(StepUntil([&] { return game_.Accepted() == 2 && Sent<protocol::AuthenticateRequest>() == 1; }));
  const auto requests = server_.Requests();
  const std::vector<tests::RecordedRequest> after(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end());
  EXPECT_EQ(login::testing::CountPath(after, "account/create"), 0U);
  ASSERT_EQ(login::testing::CountPath(after, "token/refresh/v2"), 1U);
  for (const auto& request : after) {
    if (request.target.find("token/refresh/v2") == std::string::npos) continue;
    EXPECT_NE(request.body.find(R"("id":"3001")"), std::string::npos) << request.body;
  }
  ASSERT_EQ(WebLogins().size(), 2U);
  EXPECT_EQ(testing::Member(WebLogins()[1].body, "vis_token"), "VISTOKEN-AGAIN");
}

}  // namespace
}  // namespace kavrik::client
