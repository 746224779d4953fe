// ControllersHandler: the lists it keeps, the close cascade, back and pause, auto-clear, the
// disconnect and reconnect flow, logout; and the controller factory that feeds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "handler_fixture.h"

namespace kavrik::app::testing {
namespace {

using ControllerList = std::vector<std::shared_ptr<Controller>>;

// A controller that ignores being forced to close.
class StubbornProbe : public PlainProbe {
 public:
  using PlainProbe::PlainProbe;
  void ForceToClose() override { Note("refused"); }
};

TEST_F(HandlerTest, InitOpensTheLoginScreenAndListsItButNotTheTransition) {
  bool opened = false;
  handler->Init([&opened] { opened = true; });
  Step(2);
  EXPECT_TRUE(opened);
  ASSERT_EQ(handler->ControllersStack().size(), 1u);
  EXPECT_EQ(handler->ControllersStack()[0]->ClassName(), "FakeLogin");
  ASSERT_EQ(handler->AllControllers().size(), 1u);
  EXPECT_EQ(handler->AllControllers()[0]->ClassName(), "FakeLogin");
}

TEST_F(HandlerTest, ClosingAParentForceClosesItsSubControllersNewestFirst) {
  auto parent = OpenProbe("P");
  std::vector<std::shared_ptr<PlainProbe>> subs{OpenProbe("S1"), OpenProbe("S2"), OpenProbe("S3")};
  for (auto& sub : subs) handler->OnControllerOpenedAsSub(*sub, *parent);
  journal.clear();
  parent->Close();
  EXPECT_EQ(journal, (Journal{"P:ViewUnloaded", "S3:ViewUnloaded", "P:SubClosed S3", "S2:ViewUnloaded",
                              "P:SubClosed S2", "S1:ViewUnloaded", "P:SubClosed S1"}));
  EXPECT_TRUE(handler->SubControllersOf(*parent).empty());
  EXPECT_TRUE(handler->ControllersStack().empty());
  EXPECT_EQ(handler->AllControllers().size(), 4u);
}

TEST_F(HandlerTest, ASubControllerClosingAloneTellsItsParentOnce) {
  auto parent = OpenProbe("P");
  auto sub = OpenProbe("S");
  handler->OnControllerOpenedAsSub(*sub, *parent);
  handler->OnControllerOpenedAsSub(*sub, *parent);  // listed once
  journal.clear();
  sub->Close();
  EXPECT_EQ(journal, (Journal{"S:ViewUnloaded", "P:SubClosed S"}));
  EXPECT_TRUE(handler->SubControllersOf(*parent).empty());
  EXPECT_EQ(handler->ControllersStack(), ControllerList{parent});
}

TEST_F(HandlerTest, ASubControllerThatCannotBeClosedDoesNotStopTheCascade) {
  auto parent = OpenProbe("P");
  auto first = OpenProbe("S1");
  auto stubborn = Controller::Make<StubbornProbe>(handler.get(), journal, "Stuck");
  stubborn->Open();
  Step(2);
  handler->OnControllerOpenedAsSub(*first, *parent);
  handler->OnControllerOpenedAsSub(*stubborn, *parent);
  journal.clear();
  parent->Close();
  EXPECT_EQ(journal, (Journal{"P:ViewUnloaded", "Stuck:refused", "S1:ViewUnloaded", "P:SubClosed S1"}));
  EXPECT_EQ(CountLogged("Controller Could not be closed: StubbornProbe"), 1);
  EXPECT_TRUE(handler->SubControllersOf(*parent).empty());
  // The parent and the closed sub left the stack; the one that is still open stays on it.
  EXPECT_EQ(handler->ControllersStack(), ControllerList{stubborn});
}

TEST_F(HandlerTest, BackAndPauseReachEveryLiveControllerInCreationOrder) {
  auto a = MakeProbe("A");
  auto b = OpenProbe("B");
  auto c = MakeProbe("C");
  journal.clear();
  handler->OnBack();
  handler->OnPaused(true);
  EXPECT_EQ(journal, (Journal{"A:OnBack", "B:OnBack", "C:OnBack", "A:Paused", "B:Paused", "C:Paused"}));
}

TEST_F(HandlerTest, AnAutoClearControllerIsForgottenWhenItCloses) {
  auto keep = OpenProbe("Keep");
  auto popup = MakeProbe("Popup");
  popup->autoClear = true;
  popup->Open();
  Step(2);
  popup->Close();
  EXPECT_EQ(handler->AllControllers(), ControllerList{keep});
  journal.clear();
  handler->OnBack();
  EXPECT_EQ(journal, (Journal{"Keep:OnBack"}));
}

TEST_F(HandlerTest, ADisconnectRunsTheReconnectThroughTheTransition) {
  handler->Init({});
  Step(2);
  auto lobby = OpenProbe("Lobby");
  journal.clear();
  services->disconnected.Raise();
  EXPECT_EQ(journal,
            (Journal{"Crash:Socket Disconnect/Disconnected",
                     "Top:<sprite=\"kavrik_sprite_assets\" name=\"wifi_icon\"><top_popup_connection_lost> "
                     "no-close",
                     "Loading:Show 30", "Track:Disconnect 22"}));
  journal.clear();
  Step(2);  // the transition screen arrives and opens
  EXPECT_EQ(journal, (Journal{"Transition:ViewLoaded", "Loading:Hide", "Lobby:ViewUnloaded",
                              "Login:ViewUnloaded", "Loading:Reset", "Game:Clear", "Login:OnReconnect",
                              "Track:Reconnect 22", "Transition:ViewUnloaded"}));
  EXPECT_EQ(LoggedAmong({"*** DISCONNECT ***", "*** RECONNECT ***"}),
            (std::vector<std::string>{"*** DISCONNECT ***", "*** RECONNECT ***"}));
  EXPECT_TRUE(handler->ControllersStack().empty());
}

TEST_F(HandlerTest, LogoutFromSettingsShowsTheOverlayAndTheTransition) {
  handler->Init({});
  Step(2);
  auto settings = OpenProbe("Settings");
  journal.clear();
  handler->OnLogout(false);
  Step(1);
  EXPECT_EQ(journal, (Journal{"Loading:Show 30", "Transition:ViewLoaded", "Loading:Hide", "Game:Logout",
                              "Game:Clear", "UserData:ClearCache", "Loading:Reset", "Settings:ViewUnloaded",
                              "Login:ViewUnloaded", "Login:OnLogout"}));
  journal.clear();
  Step(1);  // the login screen opens again, then the transition closes
  EXPECT_EQ(journal, (Journal{"Login:ViewLoaded", "Transition:ViewUnloaded"}));
  EXPECT_EQ(handler->ControllersStack().size(), 1u);
}

TEST_F(HandlerTest, LogoutFromTheLoginScreenShowsNeitherOverlayNorTransition) {
  handler->Init({});
  Step(2);
  journal.clear();
  handler->OnLogout(true);
  Step(2);
  EXPECT_EQ(journal, (Journal{"Game:Logout", "Game:Clear", "UserData:ClearCache", "Loading:Reset"}));
  journal.clear();
  handler->OnLoginWithNewAccount(true);
  EXPECT_EQ(journal, (Journal{"Game:Logout", "Game:Clear", "UserData:ClearCache", "Loading:Reset",
                              "Login:OnLoginWithNewAccount"}));
}

TEST_F(HandlerTest, TheFactoryBuildsANewControllerOnEachCall) {
  auto transition = controllerFactory->CreateTileTransitionController();
  auto first = controllerFactory->CreateLoginController(transition);
  auto second = controllerFactory->CreateLoginController(transition);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(controllers::ControllerFactory::Instance(), controllerFactory.get());
  const ControllerList all = handler->AllControllers();
  ASSERT_EQ(all.size(), 2u) << "the transition screen is built without a listener";
  EXPECT_EQ(all[0].get(), dynamic_cast<Controller*>(first.get()));
  EXPECT_EQ(all[1].get(), dynamic_cast<Controller*>(second.get()));
}

TEST_F(HandlerTest, AnUnregisteredKindIsAbsent) {
  EXPECT_EQ(controllerFactory->CreateImageTransitionController(), nullptr);
  EXPECT_TRUE(
      Logged("[DefaultControllerFactory]::CreateImageTransitionController: no builder is registered"));
}

}  // namespace
}  // namespace kavrik::app::testing
