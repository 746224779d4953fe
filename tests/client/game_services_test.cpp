// The table models' services as start-up fills them: before any login the local user is "no user"
// and every seat is another player's; once the login names the user, the seating built by the
// model's own positioner puts that user's seat at the bottom of the table.
#include <gtest/gtest.h>

#include <memory>

#include "client/app_wiring.h"
#include "client/composition.h"
#include "game/model/game_services.h"
#include "game/model/game_users_positioner.h"
#include "login/game/logged_in_user.h"
#include "login/legal/legal_service_provider.h"
#include "platform/engine/application.h"
#include "platform/engine/key_value_store.h"
#include "tests/client/client_fixture.h"
#include "tests/core/temp_folder.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::client {
namespace {

using game::model::GameServices;
using game::model::GameUsersPositioner;
using game::model::testing::kMe;
using game::model::testing::User;

class GameServicesStartUp : public game::model::testing::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    login::LoggedInUser::Instance().Clear();
    platform::Application::Instance().SetPersistentDataPath(folder_.Path());
    platform::KeyValueStore::Open(folder_.Path());
    CompositionOptions options;
    options.withoutAudio = true;
    options.crashReporter = reporter_;
    RegisterStartUpTypes(reporter_);
    composition_ = std::make_shared<Composition>(std::move(options));
    game_ = std::make_unique<app::GameInitializer>(composition_->StartUpOptions());
    ASSERT_TRUE(game_->OnCreated());
  }
  void TearDown() override {
    game_.reset();
    // The legal service listens on the game service that the seats' fixture resets.
    login::LegalServiceProviderOnServer::ResetInstance();
    login::LoggedInUser::Instance().Clear();
    SeatsTest::TearDown();
  }
  // The table position of the local user's server seat (4) after a snapshot of three players.
  int LocalSeatPosition() {
    auto positioner = std::make_shared<GameUsersPositioner>(table_, decks_);
    positioner->SetDeckIndices();
    positioner->SetUp({User(20, 5), User(kMe, 4), User(22, 0)});
    return positioner->GetTablePosition(*positioner->GetServerPositionOf(kMe));
  }

  core::testing::TempFolder folder_;
  std::shared_ptr<testing::RecordingCrashReporter> reporter_ =
      std::make_shared<testing::RecordingCrashReporter>();
  std::shared_ptr<Composition> composition_;
  std::unique_ptr<app::GameInitializer> game_;
};

TEST_F(GameServicesStartUp, TheLocalSeatIsTheLoggedInUsers) {
  EXPECT_EQ(GameServices::Instance().MyUserId(), login::LoggedInUser::kNoUser);
  // Nobody is the local player: the seat keeps the server's numbering, like any other player's.
  EXPECT_EQ(LocalSeatPosition(), 4);

  net::rest::WebLoginResponse login;
  login.user.uid = kMe;
  login::LoggedInUser::Instance().Set(login);
  EXPECT_EQ(GameServices::Instance().MyUserId(), kMe);
  EXPECT_EQ(LocalSeatPosition(), GameUsersPositioner::MyPlayerIndex);
}

TEST_F(GameServicesStartUp, ALoginAnswerWithoutAUserKeepsNoUser) {
  net::rest::WebLoginResponse login;  // uid 0: the server named nobody
  login::LoggedInUser::Instance().Set(login);
  EXPECT_EQ(GameServices::Instance().MyUserId(), login::LoggedInUser::kNoUser);
}

}  // namespace
}  // namespace kavrik::client
