/*
 * Starts the whole client on headless notification and push doubles and checks which services it
 * ends up with. The fixture installs the doubles before a test runs, and the test prepares a
 * tapped reminder and a push state before start-up, which has to pick both up. Afterwards it
 * checks the provider's services, the log and the one deep linker that tapped notifications and
 * attribution events both feed.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "game/model/game_services.h"
#include "platform/attribution/attribution_sdk.h"
#include "platform/notifications/notification_centre.h"
#include "platform/push/push_sdk.h"
#include "services/deeplink/deep_linker.h"
#include "services/experiments/vexp_experiment_manager.h"
#include "services/notifications/local_notification_service.h"
#include "services/notifications/remote_notification_service.h"
#include "tests/client/client_fixture.h"

namespace kavrik::client {
namespace {

using testing::ClientStartUp;

class GameServicesWiring : public ClientStartUp {
 protected:
  void SetUp() override {
    ClientStartUp::SetUp();
    // The deep linker is one instance for the whole process, so it is reset here and again in
    // TearDown; a link left active by one test would satisfy another's check.
    services::deeplink::DeepLinker::ResetForTests();
    platform::NotificationCentre::Set(centre_);
    platform::PushSdk::Set(push_);
  }
  void TearDown() override {
    // The base tears down first, while both doubles are still installed; only then are they unset.
    ClientStartUp::TearDown();
    platform::NotificationCentre::Set(nullptr);
    platform::PushSdk::Set(nullptr);
    services::deeplink::DeepLinker::ResetForTests();
  }

  // Shared with the platform's global slot, so the test can drive and inspect the same object the
  // client uses.
  std::shared_ptr<platform::HeadlessNotificationCentre> centre_ =
      std::make_shared<platform::HeadlessNotificationCentre>();
  std::shared_ptr<platform::HeadlessPushSdk> push_ = std::make_shared<platform::HeadlessPushSdk>();
};

TEST_F(GameServicesWiring, TheClientRunsTheRealExperimentsNotificationsAndDeepLinks) {
  // A reminder of an earlier run that the player tapped to start the game.
  centre_->SendNotificationWithExplicitId(
      {"t", "b", "icon", 5, R"({"link_type":"Navigation","navigate_to":"FreeSpin"})"}, "kavrik_plus", 900002);
  // Matches the 5 given in the reminder, so it is due before the tap.
  centre_->Advance(5);
  ASSERT_TRUE(centre_->Tap(900002));
  push_->SetSubscriptionState(platform::PushSubscriptionState{"push-user-7", false, std::nullopt, false});
  Start();
  game_->Start();

  const auto provider = Provider();
  // The cast yields null for any other implementation, so this checks the concrete type.
  EXPECT_TRUE(
      std::dynamic_pointer_cast<services::experiments::VexpExperimentManager>(provider->ExperimentManager()));
  EXPECT_TRUE(std::dynamic_pointer_cast<services::notifications::AndroidLocalNotificationService>(
      provider->LocalNotificationService()));
  ASSERT_TRUE(provider->RemoteNotificationService());
  EXPECT_EQ(provider->RemoteNotificationService()->GetUserId(), "push-user-7");
  const std::size_t absent = LineOf("packages not in this build");
  // LineOf gives an index; one past the last line means nothing was reported absent, and there is
  // no line to search.
  if (absent < Lines().size()) {
    EXPECT_EQ(Lines()[absent].find("vexp"), std::string::npos);
    EXPECT_EQ(Lines()[absent].find("notifications"), std::string::npos);
  }
  EXPECT_TRUE(Logged("InitRemoteNotificationService done, permission: NotDetermined"));
  EXPECT_EQ(push_->Calls().back(), "Prompt") << "an undecided player is asked";
  EXPECT_TRUE(Logged("CheckLocalNotificationPayload done: a tapped notification goes to the deep linker"));
  auto& linker = services::deeplink::DeepLinker::Instance();
  ASSERT_TRUE(linker.HasActiveDeepLink());

  // The game screen's reminders are the real ones, on the device's centre.
  const auto reminder = game::model::GameServices::Instance().makeOnPausedNotificationIdentifier();
  reminder->ScheduleNotificationIfNeededForOnBackground(15);
  EXPECT_TRUE(centre_->Scheduled().count(900009));

  // The attribution SDK's deep links reach the deep linker.
  const auto handler = provider->AppsFlyerSettings()->DeeplinkEventHandler;
  ASSERT_TRUE(handler);
  handler(nullptr, std::any(platform::DeepLinkEventArgs{
                       platform::DeepLinkStatus::FOUND, false,
                       platform::AttributionData{{"link_type", "Navigation"}, {"navigate_to", "Store"}}}));
  // The tapped reminder's link named FreeSpin, so finding Store here shows that the handler's
  // event replaced it.
  const auto link =
      std::dynamic_pointer_cast<services::deeplink::NavigationDeepLink>(linker.ActiveDeepLink());
  ASSERT_TRUE(link);
  EXPECT_EQ(link->NavigateTo(), services::deeplink::DeepLinkNavigation::Store);
}

}  // namespace
}  // namespace kavrik::client
