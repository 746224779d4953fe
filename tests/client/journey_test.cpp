// A player's whole journey through the assembled client, in process: the composition root's own
// start-up, the headless engine stepping frames, one HTTP server on 127.0.0.1 as the identity
// service, the REST backend and the collector, a loopback TCP server as the game server, and a
// real data folder in a temporary directory. Each step checks what went on the wire, the log line
// it leaves and, where the client tracks it, the tracked event; the second start over the same
// folder signs in with the account the first one stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/views/widgets/buttons/button_base.h"
#include "core/util/time_util.h"
#include "meta/views/daily_bonus_ui_view.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/store_ui_view.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "payments/in_app_purchase_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/client/scene_query.h"
#include "tests/client/screens_as_shown.h"
#include "tests/client/sign_in_fixture.h"
#include "tests/kit/kit_test_util.h"
#include "tests/support/screen_checks.h"
#include "tests/views/jpeg_capture.h"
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
// The chips in the player's wallet, which the gift panel weighs a price against.
constexpr std::int64_t kWallet = 50'000;

using testing::Collect;
using testing::OnScreen;
using testing::PathOf;
using testing::ScreenPointOf;
using testing::Shown;
using testing::Tappable;

// Points the purchase library's catalogue download at the test's own port on 127.0.0.1: the
// Local environment names the catalogue host by its address, so a journey never asks the maker's
// catalogue server (the address waits in a slot for the one provider a test builds).
class LoopbackCatalog final : public core::Vdk::Dependency<> {
 public:
  static std::string& Address() {
    static std::string address;
    return address;
  }
  void Init(core::Vdk::Builder& builder) override {
    builder.AddDecorator<payments::InAppPurchaseSettings>(
        [](core::Vdk::Initializer&, const std::shared_ptr<payments::InAppPurchaseSettings>& settings) {
          payments::InAppPurchaseSettings::Builder local(*settings);
          local.Environment = payments::Environment::Local;
          local.LocalEnvironmentIp = Address();
          return std::make_shared<payments::InAppPurchaseSettings>(local.Build());
        });
  }
};

// The player's own seat: the player's id, and the wallet beside the chips on the table.
void OwnSeat(const protocol::Record<protocol::GameUser>& user) {
  if (user == nullptr || (user->Uid != views::testing::kMyUserId && user->Uid != kMe)) return;
  user->Uid = kMe;
  user->ChipsForTotal = kWallet;
}
// The recorded table with the player in the first seat.
protocol::Record<protocol::TableInfo> MyTable(std::int64_t pot, std::int64_t chips) {
  auto info = views::testing::round_detail::Info(pot, chips);
  OwnSeat((*info->Users)[0]);
  return info;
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
std::vector<std::shared_ptr<protocol::GameResponse>> Through(
    const std::vector<std::shared_ptr<protocol::GameResponse>>& round, std::size_t& from) {
  std::vector<std::shared_ptr<protocol::GameResponse>> part;
  while (from < round.size()) {
    part.push_back(round[from++]);
    if (dynamic_cast<T*>(part.back().get()) != nullptr) break;
  }
  return part;
}

// A shown button below `panel` whose own caption reads `word`, and that caption.
struct Worded {
  platform::SceneObject* button = nullptr;
  const platform::TextLabel* caption = nullptr;
};
Worded ButtonReading(platform::SceneObject& panel, const std::string& word) {
  std::vector<app::ButtonBase*> buttons;
  Collect(panel.GetTransform(), buttons);
  for (app::ButtonBase* button : buttons) {
    if (!testing::IsShown(button->GetSceneObject())) continue;
    std::vector<platform::TextLabel*> labels;
    Collect(button->GetSceneObject().GetTransform(), labels);
    for (const platform::TextLabel* label : labels)
      if (label->Text() == word && screen_checks::ButtonOf(*label, panel) == button)
        return {&button->GetSceneObject(), label};
  }
  return {};
}

// Empty when `worded`'s caption is drawn this frame, its glyphs centred on its button within 2 px;
// otherwise what is wrong.
std::string NotDrawnCentred(const Worded& worded) {
  const auto texts =
      screen_checks::DrawnTexts(platform::DrawList::Collect(platform::DrawList::Purpose::Render));
  const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const screen_checks::DrawnText& text) {
    return text.label == worded.caption;
  });
  if (drawn == texts.end()) return "\"" + worded.caption->Text() + "\" is not drawn";
  const platform::Rect box = screen_checks::ScreenRectOf(*worded.button);
  const float dx = drawn->glyphs.Center().x - box.Center().x;
  const float dy = drawn->glyphs.Center().y - box.Center().y;
  if (std::abs(dx) <= 2.0f && std::abs(dy) <= 2.0f && screen_checks::Inside(box, drawn->glyphs, 1.0f))
    return {};
  return "\"" + worded.caption->Text() + "\" drawn at " + screen_checks::Describe(drawn->glyphs) +
         " on its button at " + screen_checks::Describe(box);
}

// The left and right buttons of the decision panel `panel` read `left` and `right`, each drawn
// centred on its button.
void ExpectReads(platform::SceneObject& panel, const std::string& left, const std::string& right) {
  const Worded onLeft = ButtonReading(panel, left);
  const Worded onRight = ButtonReading(panel, right);
  ASSERT_NE(onLeft.button, nullptr) << "no button reads " << left;
  ASSERT_NE(onRight.button, nullptr) << "no button reads " << right;
  EXPECT_EQ(onLeft.button->Name(), "LeftButton");
  EXPECT_EQ(onRight.button->Name(), "RightButton");
  EXPECT_LT(ScreenPointOf(*onLeft.button).x, ScreenPointOf(*onRight.button).x)
      << left << " lies left of " << right;
  EXPECT_EQ(NotDrawnCentred(onLeft), "");
  EXPECT_EQ(NotDrawnCentred(onRight), "");
}

// What the player reads wrong on the screens of the table now shown (CaptionProblemsOf of each).
std::vector<std::string> TableCaptionProblems(const std::string& where, std::size_t& checked) {
  std::vector<platform::SceneObject*> roots;
  for (auto* view : Shown<views::BasicGameUiView>()) roots.push_back(&view->GetSceneObject());
  for (auto* view : Shown<views::CheckOrFoldUiView>()) roots.push_back(&view->GetSceneObject());
  for (auto* view : Shown<views::StandOrDiscardUiView>()) roots.push_back(&view->GetSceneObject());
  for (auto* view : Shown<views::InGameOptionsUiView>()) roots.push_back(&view->GetSceneObject());
  for (auto* view : Shown<views::PlayerUiView>()) roots.push_back(&view->GetSceneObject());
  std::vector<std::string> problems;
  for (platform::SceneObject* root : roots) {
    std::vector<std::string> found = testing::CaptionProblemsOf(*root, where, checked);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append("\n  ").append(line);
  return text;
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
        reply.body.insert(reply.body.size() - 1,
                          R"(,"daily_bonus_info":)" + Calendar("available", "CURRENT_PRIZE"));
      }
      return reply;
    });
    // The collector takes every batch of tracked events.
    restRoutes_["/track/events"] = tests::TestReply{200, R"({"batches":1})", {}, {}, false};
    LoopbackCatalog::Address() = "127.0.0.1:" + std::to_string(server_.Port());
  }
  void Start() { ClientSignIn::Start({core::DependencyType::Of<LoopbackCatalog>()}); }
  // The address the purchase library downloads its catalogue from.
  std::string CatalogUrl() const { return Provider()->Get<payments::InAppPurchaseSettings>()->CatalogUrl(); }
  void TearDown() override {
    platform::Input::Instance().ResetForTests();
    ClientSignIn::TearDown();
  }

  // The game server stamps each response with its clock when it sends it; the client counts
  // its decision and turn times from those stamps.
  void Send(const std::vector<std::shared_ptr<protocol::GameResponse>>& responses) {
    const auto now = static_cast<std::int64_t>(
        core::TimeUtil::DateTimeToMillisecondsTimestamp(core::TimeUtil::CurrentDateTime()));
    for (const auto& response : responses) response->Time = now;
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
  // The daily bonus's week: the first day taken, the second `second`, the third to come.
  static std::string Calendar(const std::string& status, const std::string& second) {
    return R"({"status":")" + status +
           R"(","countdown":3600,"ad_reward_multiplier":2,"calendar":[)"
           R"({"status":"ALREADY_TAKEN","day":1,"rewards":[{"amount":1000,"rewardType":"CHIPS"}]},)"
           R"({"status":")" +
           second +
           R"(","day":2,"rewards":[{"amount":2000,"rewardType":"CHIPS"}]},)"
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
  void Frames(int count) {
    for (int i = 0; i < count; ++i) StepFrame();
  }

  // Quitting ends the process: what a new process finds is the data folder.
  void StartAgain() {
    ClientStartUp::game_.reset();
    // As the executable does once its frame loop ends.
    ASSERT_TRUE(platform::KeyValueStore::Instance().Save());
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

TEST_F(ClientJourney, APlayerSignsInPlaysARoundGiftsChatsLeavesCollectsTheBonusQuitsAndIsSignedInAgain) {
  {
    SCOPED_TRACE("sign-in: an anonymous account from the identity service, the web login, the game server");
    Start();
    TraceEveryLogger();
    EXPECT_TRUE(
        CatalogUrl().starts_with("https://127.0.0.1:" + std::to_string(server_.Port()) + "/iap/catalog/"))
        << CatalogUrl();
    ASSERT_TRUE(StepUntil([&] { return Sent<protocol::AuthenticateRequest>() == 1; }));
    EXPECT_EQ(login::testing::CountPath(server_.Requests(), "account/create"), 1U);
    ASSERT_EQ(WebLogins().size(), 1U);
    EXPECT_EQ(GameRequests<protocol::AuthenticateRequest>()[0]->Token, testing::kGameToken);
    EXPECT_TRUE(Seen("[GameInitializer]::Initialize done, first install: True"));
    EXPECT_TRUE(Collects("vis_auth", "", 1)) << "the sign-in is tracked";
  }
  {
    SCOPED_TRACE("post-login steps: the funnel declared to the game server, the login funnel collected");
    AcceptGameLogin();
    ASSERT_TRUE(StepUntil([&] { return Seen("[GameFunnelDeclareCommand]"); }));
    // The main screen's step, 7, goes out when the practice table's cover closes, which may come
    // before or after the login time's step reaches the collector: all eight are awaited.
    ASSERT_TRUE(StepUntil([&] { return CollectorSteps().size() >= 8; }));
    auto steps = CollectorSteps();
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  }
  {
    SCOPED_TRACE("play now: a fresh install's funnel asks for a table at once");
    ASSERT_TRUE(StepUntil([&] { return Sent<protocol::QuickPlayRequest>() == 1; }));
  }
  {
    SCOPED_TRACE("seated: the server's join opens the table under its cover");
    auto join = std::make_shared<protocol::JoinTableResponse>();
    join->TableInfo = MyTable(0, 10'000);
    Send({std::make_shared<protocol::QuickPlayResponse>(), join});
    ASSERT_TRUE(StepUntil(
        [&] { return OnScreen<views::BasicGameUiView>() && GameService::Instance().UserInGame(); }));
    EXPECT_TRUE(Seen("[LobbyController]::OnOpenGameCommand"));
    EXPECT_FALSE(OnScreen<meta::LobbyUiView>());
    EXPECT_TRUE(StepUntil([&] { return SeatedPlayers() == 4 && SeatOf(kMe) != nullptr; }));
  }
  const auto round = MyRound();
  std::size_t at = 0;
  {
    SCOPED_TRACE("the round: the player checks on the check-or-fold panel's own button");
    Send(Through<protocol::GameStartResponse>(round, at));
    ASSERT_TRUE(StepUntil([] { return OnScreen<views::CheckOrFoldUiView>(); }));
    Frames(30);
    platform::SceneObject& panel = Shown<views::CheckOrFoldUiView>()[0]->GetSceneObject();
    ExpectReads(panel, "FOLD", "CHECK");
    const Worded check = ButtonReading(panel, "CHECK");
    ASSERT_NE(check.button, nullptr);
    ASSERT_TRUE(TapOn(*check.button));
    EXPECT_EQ(NotDrawnCentred(check), "") << "the chosen button still reads what it chose";
    ASSERT_TRUE(StepUntil([&] { return Sent<protocol::CheckOrFoldRequest>() == 1; }));
    EXPECT_TRUE(GameRequests<protocol::CheckOrFoldRequest>()[0]->Choice) << "the right button checks";
  }
  {
    SCOPED_TRACE("the round: the player stands on the stand-or-discard panel's own button");
    Send(Through<protocol::StartDiscardResponse>(round, at));
    ASSERT_TRUE(StepUntil([] { return OnScreen<views::StandOrDiscardUiView>(); }));
    Frames(45);
    platform::SceneObject& panel = Shown<views::StandOrDiscardUiView>()[0]->GetSceneObject();
    ExpectReads(panel, "STAND", "DISCARD");
    const Worded stand = ButtonReading(panel, "STAND");
    ASSERT_NE(stand.button, nullptr);
    ASSERT_TRUE(TapOn(*stand.button));
    EXPECT_EQ(NotDrawnCentred(stand), "") << "the chosen button still reads what it chose";
    ASSERT_TRUE(StepUntil([&] { return Sent<protocol::DiscardCardRequest>() == 1; }))
        << Sent<protocol::CheckOrFoldRequest>() << " check-or-fold requests";
    const auto discard = GameRequests<protocol::DiscardCardRequest>()[0];
    EXPECT_TRUE(discard->CardIds == nullptr || discard->CardIds->empty()) << "standing exchanges nothing";
  }
  {
    SCOPED_TRACE("the round's end: five tricks, the player goes Kavrik");
    Send(Through<protocol::RoundEndResponse>(round, at));
    EXPECT_TRUE(StepUntil([&] {
      return Seen("[TableView]::TricksAddedToDeck") &&
             Seen(
                 "[Jackpot]::SetAmountAndLimit: JackpotStatus: Default NewAmount: 40000 NewRatio: 0.4 "
                 "UpdateAfterAnimation: True");
    }));
    Send(std::vector<std::shared_ptr<protocol::GameResponse>>(round.begin() + static_cast<std::ptrdiff_t>(at),
                                                              round.end()));
    Frames(120);
    EXPECT_TRUE(GameService::Instance().UserInGame()) << "the player stays for the next round";
  }
  {
    SCOPED_TRACE("a chat line, picked on the chat panel the table's chat button opens");
    ASSERT_TRUE(TapWhenShown("ChatButton"));
    ASSERT_TRUE(StepUntil([&] { return OnScreen<views::ChatUiView>(); }));
    ASSERT_FALSE(Shown<views::ChatUiView>()[0]->chatMessages.empty());
    const int phrase = Shown<views::ChatUiView>()[0]->chatMessages[0].MessageId;
    ASSERT_TRUE(TapWhenShown("Phrase" + std::to_string(phrase)));
    ASSERT_TRUE(StepUntil([&] { return Sent<protocol::SendChatMessageRequest>() == 1; }));
    EXPECT_EQ(GameRequests<protocol::SendChatMessageRequest>()[0]->MessageId, phrase);
    EXPECT_TRUE(Seen("[ChatUiController]::Requested chat message id = " + std::to_string(phrase)));
  }
  {
    SCOPED_TRACE("a gift to the player in the next seat, bought on the gift panel its seat opens");
    views::PlayerUiView* next = SeatOf(11);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(TapWhenShown("GiftButton", &next->GetSceneObject()));
    ASSERT_TRUE(StepUntil(
        [&] { return Sent<protocol::FetchAllGiftsRequest>() == 1 && OnScreen<views::GiftUiView>(); }));
    auto gifts = std::make_shared<protocol::FetchAllGiftsResponse>();
    auto energyDrink = std::make_shared<protocol::GiftPrint>();
    energyDrink->GiftId = 1;
    energyDrink->Cost = 200;
    energyDrink->Type = std::string("EnergyDrink");
    energyDrink->Category = std::string("FoodAndDrink");
    gifts->GiftPrints = std::make_shared<std::vector<protocol::Record<protocol::GiftPrint>>>(
        std::vector<protocol::Record<protocol::GiftPrint>>{energyDrink});
    Send({gifts});
    // The panel's opening can still lie over its first item for a few frames on a slow run.
    std::string covered;
    ASSERT_TRUE(StepUntil([&] {
      return OnScreen<views::GiftItemUiView>() &&
             Tappable(Shown<views::GiftItemUiView>()[0]->GetSceneObject(), covered);
    })) << covered;
    ASSERT_TRUE(TapOn(Shown<views::GiftItemUiView>()[0]->GetSceneObject()));
    // A tile of the scrolling grid takes its pick a moment after the tap.
    ASSERT_TRUE(StepUntil([] { return Shown<views::GiftItemUiView>()[0]->choseHolder->ActiveSelf(); }));
    ASSERT_TRUE(TapWhenShown("BuyGiftButton"));
    ASSERT_TRUE(StepUntil([&] { return Sent<protocol::SendGiftRequest>() == 1; }));
    const auto gift = GameRequests<protocol::SendGiftRequest>()[0];
    EXPECT_EQ(gift->GiftId, 1);
    EXPECT_EQ(gift->ReceiverId, 11);
    EXPECT_FALSE(gift->SendToAll);
  }
  {
    SCOPED_TRACE("leaving: the options menu asks for the table's state, its confirmed exit for the leave");
    ASSERT_TRUE(TapWhenShown("OptionsButton"));
    ASSERT_TRUE(StepUntil([&] {
      return Sent<protocol::FetchGameStateRequest>() == 1 && OnScreen<views::InGameOptionsUiView>();
    }));
    auto state = std::make_shared<protocol::FetchGameStateResponse>();
    state->CanLeave = true;
    state->IsOnPosition = true;
    Send({state});
    ASSERT_TRUE(TapWhenShown("ExitToLobbyButton"));
    // The exit asks first; its red button leaves.
    ASSERT_TRUE(TapWhenShown("RedButton"));
    ASSERT_TRUE(StepUntil([&] { return Sent<protocol::LeaveTableRequest>() == 1; }));
    auto left = std::make_shared<protocol::LeaveTableResponse>();
    left->UserId = kMe;
    left->Position = 0;
    Send({left});
    ASSERT_TRUE(
        StepUntil([&] { return OnScreen<meta::LobbyUiView>() && !GameService::Instance().UserInGame(); }));
    EXPECT_TRUE(Seen("[BasicGameController]::ExitGame: Starting... | Reason=GameToLobby"));
    EXPECT_FALSE(OnScreen<views::BasicGameUiView>());
  }
  {
    SCOPED_TRACE("the daily bonus, offered in the lobby: a tap to collect, then the claim");
    // The answer keeps the day just collected as the current prize: the chips that fly are read from it.
    restRoutes_["/daily_bonus/collect"] = tests::TestReply{
        200, R"({"daily_bonus_info":)" + Calendar("not_available", "CURRENT_PRIZE") + "}", {}, {}, false};
    ASSERT_TRUE(StepUntil([] { return OnScreen<meta::DailyBonusUiView>(); }));
    ASSERT_TRUE(TapWhenShown("TapToCollectButton"));
    ASSERT_TRUE(TapWhenShown("ClaimButton"));
    ASSERT_TRUE(StepUntil([&] { return RestCalls("/daily_bonus/collect") == 1; }));
    EXPECT_TRUE(StepUntil(
        [&] { return Seen("[DailyBonusController]::OnPressedClaimButton: Collect response success."); }));
    EXPECT_TRUE(StepUntil([] { return !OnScreen<meta::DailyBonusUiView>(); }));
  }
  {
    SCOPED_TRACE("the store, from the lobby's store button");
    ASSERT_TRUE(TapWhenShown("StoreButton"));
    EXPECT_TRUE(StepUntil([] { return OnScreen<meta::StoreUiView>(); }));
  }
  {
    SCOPED_TRACE("quit: the process's end closes its socket");
    ClientStartUp::game_->OnApplicationQuit();
    EXPECT_TRUE(Seen("[GameInitializer]::OnApplicationQuit"));
    GameService::Instance().Disconnect();
    Frames(30);
  }
  {
    SCOPED_TRACE("the second start refreshes the stored account instead of creating one, and signs in again");
    routes_.Set("token/refresh/v2",
                login::testing::IdentityRoutes::Data(
                    login::testing::RefreshedAccount("VISTOKEN-AGAIN").ToJson().ToString()));
    const std::size_t before = server_.Requests().size();
    StartAgain();
    ASSERT_TRUE(
        StepUntil([&] { return game_.Accepted() == 2 && Sent<protocol::AuthenticateRequest>() == 1; }));
    const auto requests = server_.Requests();
    const std::vector<tests::RecordedRequest> after(requests.begin() + static_cast<std::ptrdiff_t>(before),
                                                    requests.end());
    EXPECT_EQ(login::testing::CountPath(after, "account/create"), 0U);
    ASSERT_EQ(login::testing::CountPath(after, "token/refresh/v2"), 1U);
    for (const auto& request : after) {
      if (request.target.find("token/refresh/v2") == std::string::npos) continue;
      EXPECT_NE(request.body.find(R"("id":"3001")"), std::string::npos) << request.body;
    }
    ASSERT_EQ(WebLogins().size(), 2U);
    EXPECT_EQ(testing::Member(WebLogins()[1].body, "vis_token"), "VISTOKEN-AGAIN");
  }
  // The collector: events the first run queued and had not sent by its quit leave with the second
  // run, from the queue files the first one left in the data folder.
  struct Event {
    const char* step;
    const char* counter;
    const char* with;
  };
  const Event events[] = {
      {"sign-in", "vis_auth", R"("phylum":"create","class":"success")"},
      {"post-login steps", "app_open", R"("kingdom":"anonymous")"},
      {"seated", "game_funnel", R"("kingdom":"table_sit")"},
      {"the round", "game_funnel", R"("kingdom":"game_start")"},
      {"the round's end", "game_funnel", R"("kingdom":"game_end")"},
      {"leaving", "view", R"("kingdom":"InGameOption")"},
      {"leaving", "game_funnel", R"("kingdom":"table_exit")"},
      {"the daily bonus", "daily_bonus", R"("kingdom":"view")"},
      {"the store", "purchase_funnel", R"("class":"StoreButton")"},
      {"the store", "view", R"("kingdom":"Store")"},
      {"quit", "session", R"("kingdom":"ended")"},
      {"the second start", "vis_auth", R"("phylum":"refresh","class":"success")"},
  };
  for (const Event& event : events) {
    SCOPED_TRACE(std::string("tracked: ") + event.step);
    EXPECT_TRUE(Collects(event.counter, event.with, 1)) << event.counter << " " << event.with;
  }
  // Every text the journey showed came from the packaged table: none was asked for in vain.
  EXPECT_FALSE(Seen("[Localization]::Localized: no text"));
}

// At a dealt table, on the reference phone and a wide one: every button of the table's screens that
// takes a touch says what it does, no text is a name from the code, the check-or-fold panel reads
// FOLD on the left and CHECK on the right, and a tap on FOLD folds. The in-game options menu reads
// its rows as words. Captures of the table with the panel open and of the options menu.
TEST_F(ClientJourney, AtADealtTableEveryButtonSaysWhatItDoesAndTheOneReadingFoldFolds) {
  Start();
  ASSERT_TRUE(StepUntil([&] { return Sent<protocol::AuthenticateRequest>() == 1; }));
  AcceptGameLogin();
  ASSERT_TRUE(StepUntil([&] { return Sent<protocol::QuickPlayRequest>() == 1; }));
  auto join = std::make_shared<protocol::JoinTableResponse>();
  join->TableInfo = MyTable(0, 10'000);
  Send({std::make_shared<protocol::QuickPlayResponse>(), join});
  ASSERT_TRUE(StepUntil([&] { return OnScreen<views::BasicGameUiView>() && SeatedPlayers() == 4; }));
  const auto round = MyRound();
  std::size_t at = 0;
  Send(Through<protocol::GameStartResponse>(round, at));
  ASSERT_TRUE(StepUntil([] { return OnScreen<views::CheckOrFoldUiView>(); }));
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[1], screen_checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    Frames(30);
    ASSERT_TRUE(OnScreen<views::CheckOrFoldUiView>());
    ExpectReads(Shown<views::CheckOrFoldUiView>()[0]->GetSceneObject(), "FOLD", "CHECK");
    std::size_t checked = 0;
    const auto problems = TableCaptionProblems("the dealt table", checked);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    EXPECT_GE(checked, 10U) << "the table's bar, the panel and the seats";
    if (resolution.width == 1334) {
      const auto picture = views::testing::CaptureScreenAsJpeg("table_check_or_fold_1334x750.jpg");
      ASSERT_TRUE(picture.has_value());
    }
  }
  screen_checks::UseScreen(screen_checks::kResolutions[1]);
  const Worded fold = ButtonReading(Shown<views::CheckOrFoldUiView>()[0]->GetSceneObject(), "FOLD");
  ASSERT_NE(fold.button, nullptr);
  ASSERT_TRUE(TapOn(*fold.button));
  ASSERT_TRUE(StepUntil([&] { return Sent<protocol::CheckOrFoldRequest>() == 1; }));
  EXPECT_FALSE(GameRequests<protocol::CheckOrFoldRequest>()[0]->Choice) << "the button reading FOLD folds";
  if (OnScreen<views::CheckOrFoldUiView>()) {
    EXPECT_EQ(NotDrawnCentred(fold), "") << "the chosen button still reads what it chose";
  }

  // The options menu, as its state arrives.
  ASSERT_TRUE(TapWhenShown("OptionsButton"));
  ASSERT_TRUE(StepUntil([&] {
    return Sent<protocol::FetchGameStateRequest>() == 1 && OnScreen<views::InGameOptionsUiView>();
  }));
  auto state = std::make_shared<protocol::FetchGameStateResponse>();
  state->CanLeave = true;
  state->IsOnPosition = true;
  Send({state});
  Frames(60);
  ASSERT_TRUE(OnScreen<views::InGameOptionsUiView>());
  platform::SceneObject& menu = Shown<views::InGameOptionsUiView>()[0]->GetSceneObject();
  const std::pair<const char*, const char*> rows[] = {
      {"ExitToLobbyButton", "Exit to Lobby"}, {"StandUpButton", "Stand Up"}, {"NewTableButton", "New Table"}};
  for (const auto& [button, words] : rows) {
    SCOPED_TRACE(words);
    const Worded row = ButtonReading(menu, words);
    ASSERT_NE(row.button, nullptr);
    EXPECT_EQ(row.button->Name(), button);
    EXPECT_EQ(NotDrawnCentred(row), "");
  }
  std::size_t checked = 0;
  const auto problems = TableCaptionProblems("the options menu", checked);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  const auto picture = views::testing::CaptureScreenAsJpeg("in_game_options_1334x750.jpg");
  ASSERT_TRUE(picture.has_value());
}

}  // namespace
}  // namespace kavrik::client
