// ControllersHandler: the lists it keeps, the close cascade, back and pause, auto-clear, the
// disconnect and reconnect flow, logout; and the controller factory that feeds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/notices/maintenance_controller.h"
#include "app/controllers/notices/mobile_update_controller.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "app/controllers/popups/legal_popup_controller.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/popups/verify_account_popup_controller.h"
#include "app/controllers/popups/welcome_popup_controller.h"
#include "handler_fixture.h"

namespace kavrik::app::testing {
namespace {

using ControllerList = std::vector<std::shared_ptr<Controller>>;

// A controller that ignores being forced to close.
class StubbornProbe : public PlainProbe {
 public:
  using PlainProbe::PlainProbe;
  // Leaves a journal entry and does none of the closing work, so after the call the handler faces
  // a controller that is still open. For the tag "Stuck" the entry reads "Stuck:refused".
  void ForceToClose() override { Note("refused"); }
};

// The transition screen is missing from both lists because the fixture builds it without passing
// the handler, while the login screen gets the handler as its listener.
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

// The parent's own view goes first, then the subs in reverse order of registration, each followed
// by its notice to the parent before the next one is touched. Closing takes a controller off the
// stack but not out of the full list, so the one parent and three subs still count as 4 there.
TEST_F(HandlerTest, ClosingAParentForceClosesItsSubControllersNewestFirst) {
  auto parent = OpenProbe("P");
  std::vector<std::shared_ptr<PlainProbe>> subs{OpenProbe("S1"), OpenProbe("S2"), OpenProbe("S3")};
  for (auto& sub : subs) handler->OnControllerOpenedAsSub(*sub, *parent);
  // Opening the probes also writes to the journal; clearing it here leaves just the entries caused
  // by the close.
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
  // A second registration that counted would show up here as a repeated "P:SubClosed S".
  EXPECT_EQ(journal, (Journal{"S:ViewUnloaded", "P:SubClosed S"}));
  EXPECT_TRUE(handler->SubControllersOf(*parent).empty());
  EXPECT_EQ(handler->ControllersStack(), ControllerList{parent});
}

// The refusing sub was registered last, so the cascade meets it first and must carry on to S1. The
// parent gets no SubClosed notice for it, yet its link to the parent is dropped along with the
// others.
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
  // The log names the class, whereas the journal uses the tag "Stuck".
  EXPECT_EQ(CountLogged("Controller Could not be closed: StubbornProbe"), 1);
  EXPECT_TRUE(handler->SubControllersOf(*parent).empty());
  // The parent and the closed sub left the stack; the one that is still open stays on it.
  EXPECT_EQ(handler->ControllersStack(), ControllerList{stubborn});
}

// A and C are made but never opened, so these calls follow the list of all controllers and not the
// stack. The order A, B, C is that of creation, although B is the one that was opened.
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
  // Set before opening, so the flag is in place when the close happens. The test still holds the
  // popup afterwards, so its absence from the list comes from the handler dropping it and not from
  // its destruction.
  popup->autoClear = true;
  popup->Open();
  Step(2);
  popup->Close();
  EXPECT_EQ(handler->AllControllers(), ControllerList{keep});
  journal.clear();
  handler->OnBack();
  EXPECT_EQ(journal, (Journal{"Keep:OnBack"}));
}

// The flow has two halves. Raising the signal reports the loss, shows the message and puts up the
// loading overlay at once, with no step needed. The rest waits until the transition screen has
// loaded, so that the screens are torn down behind it.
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
  // Lobby closes before Login because the stack is emptied from the newest down. The game state is
  // cleared before the login screen is told to reconnect, and the transition leaves last.
  EXPECT_EQ(journal, (Journal{"Transition:ViewLoaded", "Loading:Hide", "Lobby:ViewUnloaded",
                              "Login:ViewUnloaded", "Loading:Reset", "Game:Clear", "Login:OnReconnect",
                              "Track:Reconnect 22", "Transition:ViewUnloaded"}));
  EXPECT_EQ(LoggedAmong({"*** DISCONNECT ***", "*** RECONNECT ***"}),
            (std::vector<std::string>{"*** DISCONNECT ***", "*** RECONNECT ***"}));
  // The login screen was closed with the rest, and the fake one records OnReconnect without
  // opening again.
  EXPECT_TRUE(handler->ControllersStack().empty());
}

// The argument false means the logout did not start on the login screen. A single step stops the
// flow midway, with the old screens closed and the login screen told of the logout but not yet
// open again.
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
  // The new login view loads before the transition unloads, so one of the two is up throughout the
  // change. The stack then holds 1 entry, the login screen, since the transition is never listed.
  EXPECT_EQ(journal, (Journal{"Login:ViewLoaded", "Transition:ViewUnloaded"}));
  EXPECT_EQ(handler->ControllersStack().size(), 1u);
}

// With true, the same clean-up runs in the same order, but no view is unloaded or loaded: the
// login screen stays open and gets no OnLogout.
TEST_F(HandlerTest, LogoutFromTheLoginScreenShowsNeitherOverlayNorTransition) {
  handler->Init({});
  Step(2);
  journal.clear();
  handler->OnLogout(true);
  Step(2);
  EXPECT_EQ(journal, (Journal{"Game:Logout", "Game:Clear", "UserData:ClearCache", "Loading:Reset"}));
  journal.clear();
  handler->OnLoginWithNewAccount(true);
  // Switching account repeats the whole clean-up and then notifies the login screen, all within
  // the call, as no step comes between.
  EXPECT_EQ(journal, (Journal{"Game:Logout", "Game:Clear", "UserData:ClearCache", "Loading:Reset",
                              "Login:OnLoginWithNewAccount"}));
}

TEST_F(HandlerTest, TheFactoryBuildsANewControllerOnEachCall) {
  auto transition = controllerFactory->CreateTileTransitionController();
  auto first = controllerFactory->CreateLoginController(transition);
  auto second = controllerFactory->CreateLoginController(transition);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // The shared instance is the factory the fixture has just built, which lets code without a
  // pointer to it reach the same one.
  EXPECT_EQ(controllers::ControllerFactory::Instance(), controllerFactory.get());
  const ControllerList all = handler->AllControllers();
  ASSERT_EQ(all.size(), 2u) << "the transition screen is built without a listener";
  // The factory's return type is not Controller, so the pointers are cast before their addresses
  // are compared with the list's entries.
  EXPECT_EQ(all[0].get(), dynamic_cast<Controller*>(first.get()));
  EXPECT_EQ(all[1].get(), dynamic_cast<Controller*>(second.get()));
}

// Each table row gives the expected class name, a way to build the controller and whether the
// handler should list it. Every operation is called twice to show that nothing is cached.
TEST_F(HandlerTest, EveryShellPopupOperationBuildsANewClosedControllerForTheHandler) {
  using Build = std::function<std::shared_ptr<Controller>(controllers::ControllerFactory&)>;
  struct Case {
    const char* className;
    Build build;
    bool listed;  // the top-of-screen message bar is built without a listener
  };
  // Two of the operations return a type that does not convert to Controller by itself. A failed
  // cast gives null, which the null checks in the loop catch.
  const auto asController = [](const auto& made) { return std::dynamic_pointer_cast<Controller>(made); };
  const Case cases[] = {
      {"BasicPopupController",
       [](controllers::ControllerFactory& f) { return f.CreateBasicPopupController(); }, true},
      {"DecisionPopupController",
       [](controllers::ControllerFactory& f) { return f.CreateDecisionPopupController(); }, true},
      {"AdsPopupController", [](controllers::ControllerFactory& f) { return f.CreateAdsPopupController(); },
       true},
      {"VerifyAccountPopupController",
       [](controllers::ControllerFactory& f) { return f.CreateVerifyAccountPopupController({}, {}); }, true},
      {"TopPopupController", [](controllers::ControllerFactory& f) { return f.CreateTopPopupController(); },
       false},
      {"LegalPopupController",
       [](controllers::ControllerFactory& f) { return f.CreateLegalPopupController({}); }, true},
      {"LevelTopPopUpController",
       [](controllers::ControllerFactory& f) { return f.CreateLevelTopPopUpController(); }, true},
      {"MaintenanceController",
       [&](controllers::ControllerFactory& f) {
         return asController(f.CreateMaintenanceController(nullptr));
       },
       true},
      {"WelcomePopUpController",
       [](controllers::ControllerFactory& f) { return f.CreateWelcomePopUpController(); }, true},
      {"MobileUpdateController",
       [&](controllers::ControllerFactory& f) {
         return asController(f.CreateMobileUpdateController(nullptr));
       },
       true},
      {"InvitePopupController",
       [](controllers::ControllerFactory& f) { return f.CreateInvitePopupController(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const std::shared_ptr<Controller> first = c.build(*controllers::ControllerFactory::Instance());
    const std::shared_ptr<Controller> second = c.build(*controllers::ControllerFactory::Instance());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ClassName(), c.className);
    // Building does not open: the caller has to do that.
    EXPECT_FALSE(first->IsActive());
    const ControllerList all = handler->AllControllers();
    // Counting by pointer keeps the result independent of whatever earlier rows left in the list.
    for (const auto& made : {first, second})
      EXPECT_EQ(std::count(all.begin(), all.end(), made), c.listed ? 1 : 0);
  }
}

// Unlike the cascade from a parent, which leaves a refusing sub on the stack, these two calls drop
// it from the stack although it never closed.
TEST_F(HandlerTest, CloseAllControllersEmptiesTheStackEvenPastAControllerThatWillNotClose) {
  struct Case {
    const char* name;
    std::function<void(controllers::ControllersHandler&)> closeAll;
  };
  const Case cases[] = {
      {"CloseAllControllers", [](auto& h) { h.CloseAllControllers(); }},
      {"OnReconnect", [](auto& h) { h.OnReconnect(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto below = OpenProbe("Below");
    auto stubborn = Controller::Make<StubbornProbe>(handler.get(), journal, "Stuck");
    stubborn->Open();
    Step(2);
    // Both rows share one handler, so on the second pass this also proves that the first left
    // nothing behind.
    ASSERT_EQ(handler->ControllersStack(), (ControllerList{below, stubborn}));
    journal.clear();
    c.closeAll(*handler);
    EXPECT_TRUE(handler->ControllersStack().empty());
    // Entries are counted one by one instead of comparing the whole journal, because the two calls
    // may write other entries. Exactly 1 refusal shows that the handler asks once and does not
    // keep retrying.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Stuck:refused"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Below:ViewUnloaded"), 1);
  }
}

// The fixture registers builders for the tile transition and the login screen but none for this
// kind. The factory answers with null and a log line, so callers must be ready for null.
TEST_F(HandlerTest, AnUnregisteredKindIsAbsent) {
  EXPECT_EQ(controllerFactory->CreateImageTransitionController(), nullptr);
  EXPECT_TRUE(
      Logged("[DefaultControllerFactory]::CreateImageTransitionController: no builder is registered"));
}

}  // namespace
}  // namespace kavrik::app::testing
