// After the real start-up, with the login screen, every seam of the controllers', the popups', the
// table models' and the login screen's services holds the production class, and start-up names
// none as left unset. A start-up without the login screen names the two it then leaves empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeindex>

#include "app/controllers/popups/top_popup_controller.h"
#include "client/app_wiring.h"
#include "client/game_wiring.h"
#include "client/net_wiring.h"
#include "client/popup_wiring.h"
#include "client/seams.h"
#include "client/server_notices.h"
#include "game/model/game_services.h"
#include "login/controllers/invitation_info_requests.h"
#include "login/controllers/loading_controllers.h"
#include "login/game/vis_authentication.h"
#include "login/legal/legal_popup_service.h"
#include "login/legal/legal_url_service.h"
#include "platform/share/share_sheet.h"
#include "services/ads/ad_manager.h"
#include "services/notifications/remote_notification_service.h"
#include "services/tracking/event_trackers.h"
#include "services/tracking/game_data_service.h"
#include "services/tracking/user_data_service.h"
#include "tests/client/sign_in_fixture.h"

namespace kavrik::client {
namespace {

using testing::ClientSignIn;

// Maps the name of each object seam to the exact class it must hold after start-up. Function and
// value seams are left out on purpose: the first test takes a name missing here as a seam that
// must carry no type. A new object seam therefore needs a row here, while a new function or value
// seam changes the counts added to this table's size in that test.
const std::map<std::string, std::type_index>& ProductionClasses() {
  using Tracker = services::tracking::KavrikApprovedEventTracker;
  using UserData = services::tracking::UserDataService;
  // Built once and returned by reference, so iterators from separate calls belong to the same map;
  // the comparison of find() with end() below depends on that.
  static const std::map<std::string, std::type_index> classes = {
      {"ControllerServices.gameConnection", typeid(GameConnection)},
      {"ControllerServices.loadingOverlay", typeid(login::LoadingController)},
      {"ControllerServices.topMessages", typeid(app::controllers::TopPopupController)},
      {"ControllerServices.crashNotifier", typeid(CrashReporterNotices)},
      {"ControllerServices.localizer", typeid(Localizer)},
      {"ControllerServices.eventTracker", typeid(Tracker)},
      {"ControllerServices.userDataCache", typeid(UserData)},
      {"ControllerServices.inLineLoading", typeid(login::InLineLoadingController)},
      {"PopupServices.eventTracker", typeid(Tracker)},
      {"PopupServices.gameState", typeid(TableState)},
      {"PopupServices.shareSheet", typeid(platform::HeadlessShareSheet)},
      {"PopupServices.inviteLinks", typeid(AttributionInviteLinks)},
      {"PopupServices.invitationInfo", typeid(login::RestInvitationInfoRequests)},
      {"PopupServices.legalService", typeid(login::LegalPopupService)},
      {"PopupServices.accountEmail", typeid(AccountStoreEmail)},
      {"GameServices.userData", typeid(UserData)},
      {"GameServices.gameData", typeid(services::tracking::GameDataService)},
      {"GameServices.eventTracker", typeid(Tracker)},
      {"GameServices.attribution", typeid(ProviderAttribution)},
      {"GameServices.adManager", typeid(services::ads::AdManager)},
      {"GameServices.pushNotifications", typeid(services::notifications::OneSignalService)},
      {"LoginScreenServices.ServerNotices", typeid(GameServiceNotices)},
  };
  return classes;
}

class ClientSeams : public ClientSignIn {
 protected:
  // Counts the log lines that report an unset seam, so the tests can check that nothing beyond the
  // expected seams was reported.
  std::size_t UnsetLines() const {
    const auto lines = Lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("seam left unset") != std::string::npos;
    }));
  }
};

TEST_F(ClientSeams, EverySeamHoldsTheProductionClassAfterStartUp) {
  Start();
  const std::vector<Seam> seams = composition_->Seams();
  std::size_t objects = 0;
  for (const Seam& seam : seams) {
    SCOPED_TRACE(seam.name);
    // Checked before the lookup, so function and value seams must be filled too.
    EXPECT_TRUE(seam.filled);
    const auto expected = ProductionClasses().find(seam.name);
    // A name without a row must be a seam without a type. An object seam added without its row
    // fails here instead of being skipped.
    if (expected == ProductionClasses().end()) {
      EXPECT_FALSE(seam.type.has_value()) << "an object seam without its production class in the table";
      continue;
    }
    ++objects;
    // Fatal, because the next line reads the optional.
    ASSERT_TRUE(seam.type.has_value());
    // Compares the exact dynamic class, so a subclass of the expected one would fail as well.
    EXPECT_EQ(*seam.type, expected->second);
  }
  // Catches a row whose name no seam carries: with 22 rows and one stale name, only 21 seams are
  // found.
  EXPECT_EQ(objects, ProductionClasses().size()) << "every production class above names a seam";
  // 22 object seams plus 7 and 4 make 33. The seven function seams are the ones named in the next
  // test.
  EXPECT_EQ(seams.size(), ProductionClasses().size() + 7 + 4) << "and seven function and four value seams";
  EXPECT_EQ(UnsetLines(), 0U);
}

TEST_F(ClientSeams, TheFunctionSeamsAnswerTheProvidersServices) {
  Start();
  const std::vector<Seam> seams = composition_->Seams();
  for (const char* name :
       {"GameServices.makeOnPausedNotificationIdentifier", "GameServices.makeOnDayOneNotificationIdentifier",
        "LoginScreenServices.Authentication", "LoginScreenServices.Preferences",
        "LoginScreenServices.LegalUrls", "LoginScreenServices.SaveServerEnvironment",
        "LoginScreenServices.OpenUrl"}) {
    SCOPED_TRACE(name);
    // A function seam has no class to compare, so this proves only that it exists and is filled.
    // What some of them return is checked below.
    EXPECT_TRUE(std::any_of(seams.begin(), seams.end(), [&](const Seam& seam) {
      return seam.name == name && seam.filled && !seam.type;
    }));
  }
  const auto& game = game::model::GameServices::Instance();
  EXPECT_NE(game.makeOnPausedNotificationIdentifier(), nullptr);
  EXPECT_NE(game.makeOnDayOneNotificationIdentifier(), nullptr);
  // Fatal, because the optional is dereferenced right after.
  ASSERT_TRUE(composition_->LoginScreen().has_value());
  const login::LoginScreenServices& screen = *composition_->LoginScreen();
  const auto facade = screen.Authentication();
  // The cast looks behind the interface for the concrete class; a null facade fails here too.
  EXPECT_NE(std::dynamic_pointer_cast<login::VisAuthenticationService>(facade), nullptr);
  // Compares identity, not just class: the seam must hand out the provider's own object, not a
  // second one.
  EXPECT_EQ(facade, Provider()->Get<login::IVisAuthenticationService>());
  EXPECT_EQ(screen.Preferences(), Provider()->Get<core::PreferencesBase>());
  EXPECT_NE(std::dynamic_pointer_cast<login::VarloLegalUrlService>(screen.LegalUrls()), nullptr);
}

TEST_F(ClientSeams, AStartUpWithoutTheLoginScreenNamesTheSeamsItLeavesEmpty) {
  // Has to be set before Start(), which decides then what to build.
  withLoginScreen_ = false;
  Start();
  // The exact count together with the two names below shows that no third seam was reported.
  EXPECT_EQ(UnsetLines(), 2U);
  EXPECT_TRUE(Logged("seam left unset: ControllerServices.loadingOverlay"));
  EXPECT_TRUE(Logged("seam left unset: ControllerServices.inLineLoading"));
}

}  // namespace
}  // namespace kavrik::client
