// The game server's maintenance and update notices reach the running client: the login screen's
// notice controllers listen through the composition's GameServiceNotices on the real game service,
// connected to a loopback game server, and open the shared popups of the lobby's screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/controllers/popups/popup_services.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "client/server_notices.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/ui/text_label.h"
#include "tests/client/scene_query.h"
#include "tests/client/sign_in_fixture.h"
#include "views/popups/message_bar_ui_views.h"
#include "views/popups/popup_ui_views.h"

namespace kavrik::client {
namespace {

using net::protocol::ForceMobileUpdateResponse;
using net::protocol::OptionalMobileUpdateResponse;
using net::protocol::QuickPlayRequest;
using net::protocol::QuickPlayResponse;
using net::protocol::ServerRestartResponse;
using net::socket::testing::ResponseFrames;

// Sent in the notice and then searched for in popups, top messages and logs, so a match shows that
// the server's text got through.
constexpr const char* kRestartTime = "03:30 UTC";

using testing::Shown;

// Builds a restart notice. The time is filled in even with a non-zero code, so when Restart(3)
// opens nothing, the code is the reason and not a missing time.
std::shared_ptr<ServerRestartResponse> Restart(int errorCode = 0) {
  auto notice = std::make_shared<ServerRestartResponse>();
  notice->ErrorCode = errorCode;
  notice->ServerRestartTime = kRestartTime;
  return notice;
}

// Serves both update notices, which share these fields. The caption is one the popups must not
// show: the test below expects CONTINUE on the button instead.
template <typename T>
std::shared_ptr<T> Update(const std::string& text) {
  auto notice = std::make_shared<T>();
  notice->text = text;
  notice->buttonCaption = "ignored";
  notice->buttonLink = "https://store.example/kavrik";
  return notice;
}

// A missing object counts as inactive, so a popup without the button and one with the button
// hidden both pass as having none.
bool Active(const platform::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }

// Runs the whole client against the loopback servers. The query helpers read the scene or the
// trace afresh on every call, so they can serve as conditions for StepUntil.
class ClientNotices : public testing::ClientSignIn {
 protected:
  // Returns without waiting for the client to handle the response; a test has to step frames until
  // it sees the effect.
  void Send(const std::shared_ptr<net::protocol::GameResponse>& response) {
    game_.Send(ResponseFrames({response}));
  }

  // The basic popups on screen whose body names the restart time.
  std::vector<views::BasicPopupUiView*> MaintenancePopups() const {
    std::vector<views::BasicPopupUiView*> found;
    for (auto* popup : Shown<views::BasicPopupUiView>()) {
      // Other basic popups may be open as well, so the body text picks out the right ones; a popup
      // without a body label is skipped.
      if (popup->bodyText != nullptr && popup->bodyText->Text().find(kRestartTime) != std::string::npos)
        found.push_back(popup);
    }
    return found;
  }
  // Matches the whole body text, which tells a forced and an optional update apart when both are
  // open. Returns null while no such popup is shown.
  views::WelcomePopUpUiView* UpdatePopup(const std::string& text) const {
    for (auto* popup : Shown<views::WelcomePopUpUiView>())
      if (popup->bodyText != nullptr && popup->bodyText->Text() == text) return popup;
    return nullptr;
  }
  // The view events the tracker stored while every logger traced, those of popups (not triggered
  // by the player) only.
  std::vector<std::string> PopupViewEvents() const {
    // Depends on TraceEveryLogger() having been called before the notice is sent.
    std::vector<std::string> events;
    for (const auto& line : trace_->Messages()) {
      if (line.find(R"("counter":"view")") != std::string::npos &&
          line.find(R"("class":"auto_trigger")") != std::string::npos)
        events.push_back(line);
    }
    return events;
  }
  static bool OnPage(const std::string& event, const std::string& page) {
    // The closing quote is part of the search, so page "Lobby" matches only the complete value and
    // not a longer name starting with it.
    return event.find(R"("phylum":")" + page + "\"") != std::string::npos;
  }

  // Signs in to the game server; the lobby then asks it for a quick play.
  void SignInToTheLobby() {
    AcceptGameLogin();
    // The quick play request is the sign that the login went through and the lobby is running.
    ASSERT_TRUE(StepUntil([&] { return !GameRequests<QuickPlayRequest>().empty(); }));
  }
  // Signs in and refuses the lobby's quick play with `errorCode`.
  void RefuseTheQuickPlay(int errorCode) {
    // Signs in only if the lobby has not asked for a quick play yet, so a test may call this on
    // its own or after SignInToTheLobby() without logging in twice.
    if (GameRequests<QuickPlayRequest>().empty()) SignInToTheLobby();
    auto refused = std::make_shared<QuickPlayResponse>();
    refused->ErrorCode = errorCode;
    Send(refused);
  }
};

TEST_F(ClientNotices, TheLoginScreensControllersListenThroughTheGameService) {
  Start();
  const auto seams = composition_->Seams();
  const auto found = std::find_if(seams.begin(), seams.end(), [](const Seam& seam) {
    return seam.name == "LoginScreenServices.ServerNotices";
  });
  // Fatal, since the iterator is dereferenced next.
  ASSERT_NE(found, seams.end());
  ASSERT_TRUE(found->type.has_value());
  EXPECT_EQ(*found->type, std::type_index(typeid(GameServiceNotices)));
}

TEST_F(ClientNotices, ARestartNoticeInTheLobbyOpensTheBlockingPopupAndAnErrorCodeOnlyLogs) {
  Start();
  SignInToTheLobby();
  // The log text awaited below ends with this code, directly after the word "empty".
  Send(Restart(3));
  ASSERT_TRUE(
      StepUntil([&] { return Logged("[MaintenanceController]::ServerRestartResponse is null or empty3"); }));
  // The log line alone does not rule out a popup that opens a little later, so some more frames
  // pass before its absence is checked.
  for (int i = 0; i < 10; ++i) StepFrame();
  EXPECT_TRUE(MaintenancePopups().empty());

  // Started only now, so the events checked below come from the successful notice and not from the
  // sign-in.
  TraceEveryLogger();
  Send(Restart());
  // Waits for the event as well as the popup; with no event stored yet, the loop below would pass
  // without checking anything.
  ASSERT_TRUE(StepUntil([&] { return !MaintenancePopups().empty() && !PopupViewEvents().empty(); }));
  for (const auto& event : PopupViewEvents()) EXPECT_TRUE(OnPage(event, "Lobby")) << event;
  EXPECT_TRUE(
      Logged(std::string("[MaintenanceController]::ServerRestartResponse: ServerTime= ") + kRestartTime));
  EXPECT_TRUE(Logged(std::string("[MaintenanceController]::Open Pop Up message time: ") + kRestartTime));
  const auto* popup = MaintenancePopups().front();
  EXPECT_FALSE(Active(popup->greenButton)) << "no button";
  EXPECT_FALSE(Active(popup->closeButton)) << "it cannot be closed";
}

TEST_F(ClientNotices, AForcedUpdateOffersOneButtonAndAnOptionalOneTwo) {
  Start();
  SignInToTheLobby();
  Send(Update<ForceMobileUpdateResponse>("Update now"));
  Send(Update<OptionalMobileUpdateResponse>("A new version"));
  // Both popups must be found at the same time, so the second notice may not replace the first
  // one's popup.
  ASSERT_TRUE(StepUntil(
      [&] { return UpdatePopup("Update now") != nullptr && UpdatePopup("A new version") != nullptr; }));
  const auto* forced = UpdatePopup("Update now");
  const auto* optional = UpdatePopup("A new version");
  EXPECT_EQ(forced->firstButtonText->Text(), "CONTINUE");
  // The second button exists on the forced popup too and is merely inactive, so it can be
  // dereferenced here.
  EXPECT_FALSE(forced->secondButton->GetSceneObject().ActiveSelf());
  EXPECT_EQ(optional->firstButtonText->Text(), "CONTINUE");
  EXPECT_TRUE(optional->secondButton->GetSceneObject().ActiveSelf());
  EXPECT_EQ(optional->secondButtonText->Text(), "LATER");
}

TEST_F(ClientNotices, AQuickPlayRefusedForMaintenanceShowsTheAnnouncedTime) {
  Start();
  SignInToTheLobby();
  Send(Restart());
  // The notice must be handled before the refusal is sent. The refusal carries only an error code,
  // so the time in the second popup can come only from this notice.
  ASSERT_TRUE(StepUntil([&] { return MaintenancePopups().size() == 1; }));
  RefuseTheQuickPlay(5);
  // The count goes from one to two because the notice's own popup stays open beside the refusal's.
  ASSERT_TRUE(StepUntil([&] { return MaintenancePopups().size() == 2; }));
  const auto popups = MaintenancePopups();
  // The notice's popup has no active green button, as the lobby test above shows, so the one that
  // has it belongs to the refusal.
  const auto refusal =
      std::find_if(popups.begin(), popups.end(), [](auto* popup) { return Active(popup->greenButton); });
  ASSERT_NE(refusal, popups.end());
  EXPECT_EQ((*refusal)->buttonText->Text(), "OK");
}

TEST_F(ClientNotices, AQuickPlayRefusedForMaintenanceBeforeAnyNoticeOpensNothing) {
  Start();
  // Signs in by itself, as no quick play has been requested yet.
  RefuseTheQuickPlay(5);
  // Delivered in order: once this unsuccessful notice is logged, the refusal was handled.
  Send(Restart(3));
  ASSERT_TRUE(
      StepUntil([&] { return Logged("[MaintenanceController]::ServerRestartResponse is null or empty3"); }));
  for (int i = 0; i < 10; ++i) StepFrame();
  // Looks at every basic popup instead of using MaintenancePopups(), which finds only bodies with
  // the restart time and would miss a maintenance popup that names no time.
  for (auto* popup : Shown<views::BasicPopupUiView>()) {
    ASSERT_NE(popup->bodyText, nullptr);
    EXPECT_EQ(popup->bodyText->Text().find("maintenance"), std::string::npos) << popup->bodyText->Text();
  }
}

TEST_F(ClientNotices, ARestartNoticeAtATableShowsTheTopMessageAndOpensNoPopup) {
  Start();
  SignInToTheLobby();
  TraceEveryLogger();
  // What the online table's controller tells the game service once its view is up.
  net::socket::GameService::Instance().SetUserInGame(true);
  // Confirms the precondition: the flag set above is what makes the popup services report the
  // table as the current page.
  EXPECT_EQ(app::controllers::PopupServices::Instance().CurrentPage(), app::tracking::DirectoryPage::InGame);

  Send(Restart());
  // Written as a condition for StepUntil: it searches the shown bars again on each call, as the
  // bar appears some frames after the notice.
  const auto topMessage = [] {
    for (auto* bar : Shown<views::TopPopupUiView>())
      if (bar->messageText != nullptr && bar->messageText->Text().find(kRestartTime) != std::string::npos)
        return true;
    return false;
  };
  ASSERT_TRUE(StepUntil(topMessage));
  EXPECT_TRUE(Logged(std::string("[MaintenanceController]::Open Top Pop Up message time: ") + kRestartTime));
  EXPECT_TRUE(MaintenancePopups().empty());
  // Makes sure there is at least one event, so the loop below really checks something.
  ASSERT_TRUE(StepUntil([&] { return !PopupViewEvents().empty(); }));
  for (const auto& event : PopupViewEvents()) {
    EXPECT_TRUE(OnPage(event, "InGame")) << event;
    // Every popup event must name the top message, so a view event from a blocking popup would
    // fail here even if that popup had already gone.
    EXPECT_NE(event.find(R"("kingdom":"TopPopup")"), std::string::npos) << event;
  }
}

// The source on its own, over the game service connected to a loopback game server: each id removes
// exactly its listener, the notices carry the server's fields, and what is still registered goes
// with the source.
class GameServiceNoticesTest : public ::testing::Test {
 protected:
  void SetUp() override { socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_); }
  // The service is disconnected and reset while the socket is still held, and the next test starts
  // with a fresh instance.
  void TearDown() override {
    net::socket::GameService::Instance().Disconnect();
    net::socket::GameService::ResetInstance();
    socket_.reset();
  }
  // Sends the responses together and pumps the dispatcher until `done` holds. The condition must
  // be one that these responses can make true, or the wait fails.
  void Deliver(const std::vector<std::shared_ptr<net::protocol::GameResponse>>& responses,
               const std::function<bool()>& done) {
    server_.Send(ResponseFrames(responses));
    ASSERT_TRUE(net::socket::testing::PumpUntil(*dispatcher_, done));
  }

  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  // Declared last, so it is destroyed before the dispatcher and the server.
  std::shared_ptr<net::socket::SocketService> socket_;
};

TEST_F(GameServiceNoticesTest, EachIdRemovesItsListenerAndTheRestGoWithTheSource) {
  using app::controllers::MobileUpdateKind;
  // The listeners capture this by reference. Declared before the source, it outlives them even
  // when the test ends early.
  std::vector<std::string> heard;
  auto notices = std::make_unique<GameServiceNotices>();
  // The last argument sets the order of listeners: this one has -1 and the next has 0, and the
  // expected list shows 0 being called first although it registered later.
  const auto first = notices->RegisterServerRestart(
      [&](const app::controllers::ServerRestartNotice& n) {
        heard.push_back("first " + n.ServerRestartTime);
      },
      -1);
  notices->RegisterServerRestart(
      [&](const app::controllers::ServerRestartNotice& n) {
        heard.push_back("second " + std::to_string(n.ErrorCode));
      },
      0);
  notices->RegisterMobileUpdate(
      MobileUpdateKind::Force,
      [&](const app::controllers::MobileUpdateNotice& n) {
        heard.push_back("force " + n.text + " " + n.buttonLink);
      },
      -1);
  notices->RegisterMobileUpdate(
      MobileUpdateKind::Optional,
      [&](const app::controllers::MobileUpdateNotice& n) { heard.push_back("optional " + n.text); }, -1);
  // Three notices make four entries, because both restart listeners hear the first one: 2 + 1 + 1.
  Deliver(
      {Restart(), Update<ForceMobileUpdateResponse>("now"), Update<OptionalMobileUpdateResponse>("later")},
      [&] { return heard.size() == 4; });
  EXPECT_EQ(heard, (std::vector<std::string>{"second 0", std::string("first ") + kRestartTime,
                                             "force now https://store.example/kavrik", "optional later"}));

  heard.clear();
  notices->Unregister(first);
  // Unregistering an id again changes nothing: the count goes from 4 to 3 and stays there, and no
  // other listener is removed.
  notices->Unregister(first);
  EXPECT_EQ(notices->RegisteredCount(), 3U);
  // The source passes a notice with an error code on to its listeners, code included; in the
  // running client it is the controller that opens no popup for it.
  Deliver({Restart(4)}, [&] { return heard.size() == 1; });
  EXPECT_EQ(heard, (std::vector<std::string>{"second 4"}));

  heard.clear();
  // Three listeners are still registered here, so this tests the removal done by the destructor.
  notices.reset();
  // Delivered after a sentinel listener of the service itself: nothing of the source hears it.
  bool sentinel = false;
  // Registered after the source is gone. Without it, an empty `heard` could just mean that the
  // notice had not arrived yet.
  const auto key = net::socket::GameService::Instance().RegisterForResponse<ServerRestartResponse>(
      [&](const std::shared_ptr<ServerRestartResponse>&) { sentinel = true; });
  Deliver({Restart(), Update<ForceMobileUpdateResponse>("again")}, [&] { return sentinel; });
  // The sentinel hears only the restart notice, sent first; the extra time lets the update notice
  // behind it arrive too.
  net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(50));
  EXPECT_TRUE(heard.empty());
  // The listener refers to a local variable, so it is removed before that variable goes out of
  // scope.
  net::socket::GameService::Instance().UnregisterForResponse<ServerRestartResponse>(key);
}

}  // namespace
}  // namespace kavrik::client
