// The table models' services as start-up fills them: before any login the local user is "no user"
// and every seat is another player's; once the login names the user, the seating built by the
// model's own positioner puts that user's seat at the bottom of the table. The provider's one event
// tracker serves the table, the pop-ups and the controllers; a track adapter registered by the test
// records what reaches it.
#include <gtest/gtest.h>

#include <memory>

#include "app/controllers/controller_services.h"
#include "app/controllers/controllers_handler.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/popup_services.h"
#include "client/app_wiring.h"
#include "client/composition.h"
#include "game/model/game_data.h"
#include "game/model/game_services.h"
#include "game/model/game_users_positioner.h"
#include "login/legal/legal_service_provider.h"
#include "platform/engine/application.h"
#include "platform/engine/key_value_store.h"
#include "services/tracking/track_service.h"
#include "services/tracking/user_data_service.h"
#include "tests/app/popup_test_views.h"
#include "tests/client/client_fixture.h"
#include "tests/core/temp_folder.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::client {
namespace {

using game::model::GameServices;
using game::model::GameUsersPositioner;
using game::model::testing::kMe;
using game::model::testing::User;
constexpr std::int64_t kNoUser = -1;

// The track adapter of this build: every event the tracker hands it, as "counter kingdom".
class RecordingTrackService final : public services::tracking::ITrackService {
 public:
  static std::shared_ptr<RecordingTrackService>& Current() {
    static auto current = std::make_shared<RecordingTrackService>();
    return current;
  }
  void StartPingLog() override {}
  void Track(const app::tracking::AnalyticsEvent& e) override {
    events.push_back(e.Counter + " " + e.Kingdom.value_or("") + " " + e.Class.value_or(""));
  }
  void TrackDevice(const std::string&, const std::string&, const app::tracking::AnalyticsEvent&) override {}
  void LogAssociate(const services::tracking::UserData&) override {}
  void LogLevel(std::int32_t) override {}
  void LogTosShow() override {}
  void LogTosAccept() override {}
  std::vector<std::string> events;
};

class KavrikDependencyRecordingTrack final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override {
    builder.SetFactory<services::tracking::ITrackService>(
        [](core::Vdk::Initializer&) { return RecordingTrackService::Current(); });
  }
};

class GameServicesStartUp : public game::model::testing::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    platform::Application::Instance().SetPersistentDataPath(folder_.Path());
    platform::KeyValueStore::Open(folder_.Path());
    CompositionOptions options;
    options.withoutAudio = true;
    options.withoutLoginScreen = true;
    options.crashReporter = reporter_;
    RecordingTrackService::Current() = std::make_shared<RecordingTrackService>();
    options.extraPackages = {core::DependencyType::Of<KavrikDependencyRecordingTrack>()};
    RegisterStartUpTypes(reporter_);
    composition_ = std::make_shared<Composition>(std::move(options));
    game_ = std::make_unique<app::GameInitializer>(composition_->StartUpOptions());
    ASSERT_TRUE(game_->OnCreated());
  }
  void TearDown() override {
    game_.reset();
    // The legal service listens on the game service that the seats' fixture resets.
    login::LegalServiceProviderOnServer::ResetInstance();
    SeatsTest::TearDown();
  }
  // The table position of the local user's server seat (4) after a snapshot of three players.
  int LocalSeatPosition() {
    auto positioner = std::make_shared<GameUsersPositioner>(table_, decks_);
    positioner->SetDeckIndices();
    positioner->SetUp({User(20, 5), User(kMe, 4), User(22, 0)});
    return positioner->GetTablePosition(*positioner->GetServerPositionOf(kMe));
  }

  // The logged-in user's record the start-up installed.
  static services::tracking::IUserDataService& UserData() {
    return dynamic_cast<services::tracking::IUserDataService&>(*GameServices::Instance().userData);
  }
  static void Login(const net::rest::WebLoginResponse& login) {
    UserData().SetUserData(services::tracking::UserData::FromWebLogin(login));
  }

  core::testing::TempFolder folder_;
  std::shared_ptr<testing::RecordingCrashReporter> reporter_ =
      std::make_shared<testing::RecordingCrashReporter>();
  std::shared_ptr<Composition> composition_;
  std::unique_ptr<app::GameInitializer> game_;
};

TEST_F(GameServicesStartUp, TheLocalSeatIsTheLoggedInUsers) {
  EXPECT_EQ(GameServices::Instance().MyUserId(), kNoUser);
  // Nobody is the local player: the seat keeps the server's numbering, like any other player's.
  EXPECT_EQ(LocalSeatPosition(), 4);

  net::rest::WebLoginResponse login;
  login.user.uid = kMe;
  Login(login);
  EXPECT_EQ(GameServices::Instance().MyUserId(), kMe);
  EXPECT_EQ(LocalSeatPosition(), GameUsersPositioner::MyPlayerIndex);
}

TEST_F(GameServicesStartUp, ALoginAnswerWithoutAUserKeepsNoUser) {
  net::rest::WebLoginResponse login;  // uid 0: the server named nobody
  Login(login);
  EXPECT_EQ(GameServices::Instance().MyUserId(), kNoUser);
}

TEST_F(GameServicesStartUp, ATableRoundAPopupAndAReconnectSendTheirCountsThroughTheOneTracker) {
  using namespace game::model::testing;
  const auto& tracker = GameServices::Instance().eventTracker;
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(app::controllers::ControllerServices::Instance().eventTracker, tracker);
  EXPECT_EQ(app::controllers::PopupServices::Instance().eventTracker, tracker);

  net::rest::WebLoginResponse login;
  login.user.uid = kMe;
  Login(login);
  net::protocol::TableInfo table;
  table.TableId = "t1";
  table.RoundId = "r:3";
  table.Users = ListOf<net::protocol::Record<net::protocol::GameUser>>({User(kMe, 4), User(20, 5)});
  GameServices::Instance().gameData->SetGameData(std::make_shared<game::model::GameData>(table));
  auto start = Response<net::protocol::UserInfoUpdateResponse>();
  start->TableInfo = std::make_shared<net::protocol::TableInfo>(table);
  Receive(start);
  GameServices::Instance().gameData->Update(game::model::CheckOrFoldType::Check, true);
  auto end = Response<net::protocol::RoundEndResponse>();
  end->Winners = ListOf<net::protocol::Record<net::protocol::GameUser>>({User(kMe, 4)});
  end->Kavriks = ListOf<net::protocol::Record<net::protocol::GameUser>>({});
  Receive(end);

  // The build has no basic pop-up view yet: the pop-up tests' recording view stands in.
  platform::AssetLoader::Instance().RegisterPrefab("test:BasicPopup", [](platform::SceneObject& root) {
    root.AddComponent<app::testing::TestDecisionView>();
  });
  auto* loader = app::views::UiViewLoader::Instance();
  ASSERT_NE(loader, nullptr);
  loader->PanelRefPairs().push_back(
      {app::views::UiViewName::BasicPopup, platform::AssetReference("test:BasicPopup")});
  auto popup = app::controllers::Controller::Make<app::controllers::BasicPopupController>(nullptr);
  popup->SetTitle("Welcome Bonus");
  popup->Open();
  Frames(0.2);

  app::controllers::ControllersHandler handler;
  handler.OnReconnect();

  EXPECT_EQ(RecordingTrackService::Current()->events,
            (std::vector<std::string>{
                "game_funnel game_start Normal:0:0", "game_funnel game_end Winner:False:None:0:0",
                "view welcome_bonus_popup auto_trigger", "connection reconnect Foreground"}));
}

}  // namespace
}  // namespace kavrik::client
