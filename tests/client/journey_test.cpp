// A player's whole journey through the assembled client, in process: the composition root's own
// start-up, the headless engine stepping frames, one HTTP server on 127.0.0.1 as the identity
// service, the REST backend and the collector, a loopback TCP server as the game server, and a
// real data folder in a temporary directory. Each step checks what went on the wire, the log line
// it leaves and, where the client tracks it, the tracked event; the second start over the same
// folder signs in with the account the first one stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "meta/views/lobby_ui_view.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "tests/client/sign_in_fixture.h"
#include "tests/views/recorded_round.h"
#include "views/game_screen/game_screen_panels.h"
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

class ClientJourney : public testing::ClientSignIn {
 protected:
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

TEST_F(ClientJourney, APlayerSignsInIsSeatedAtATableQuitsAndIsSignedInAgainWithTheStoredAccount) {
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
