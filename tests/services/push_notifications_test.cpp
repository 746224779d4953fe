/*
 * Runs the push notification service against a headless SDK that records its calls as text, so the
 * tests compare exact call texts and their order. The fixture owns that SDK and a list of
 * deep-link payloads, and the service under test writes to both. A test puts the SDK into a state,
 * calls the service, lets the SDK open a notification or answer a prompt, and then reads back what
 * arrived. The final test covers the no-op service, which needs no SDK.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/push/push_sdk.h"
#include "services/deeplink/deep_linker.h"
#include "services/notifications/remote_notification_service.h"
#include "tests/core/log_capture.h"

namespace kavrik::services::notifications {
namespace {

using Strings = std::vector<std::string>;
using platform::PushSubscriptionState;

class PushNotificationsTest : public core::testing::LogCaptureTest {
 protected:
  // The service gets a raw pointer to sdk_ and a callback that captures the fixture, so it must
  // not outlive the test. Each test therefore keeps it in a local.
  std::shared_ptr<OneSignalService> Make(OneSignalSettings settings = {}) {
    return std::make_shared<OneSignalService>(
        std::move(settings), &sdk_,
        [this](const std::optional<core::JsonObject>& data) { deepLinks_.push_back(data); });
  }
  // Copies the calls from index `first` to the end. `first` must not exceed the number of calls,
  // or the start iterator passes the end.
  Strings CallsFrom(std::size_t first) const {
    return Strings(sdk_.Calls().begin() + static_cast<std::ptrdiff_t>(first), sdk_.Calls().end());
  }

  platform::HeadlessPushSdk sdk_;
  std::vector<std::optional<core::JsonObject>> deepLinks_;
};

TEST_F(PushNotificationsTest, TagsAreSentOnlyWhenTheyChangeAfterDeletingTheUserId) {
  const auto service = Make();
  service->SendUserTags(0, 0, 0, false);
  EXPECT_TRUE(sdk_.Calls().empty()) << "the first values equal the start values";
  service->SendUserTags(7, 12500, 31, true);
  EXPECT_EQ(sdk_.Calls(),
            (Strings{"DeleteTag User_id",
                     "SendTags status=0,Level=7,Chip=12500,game_count=31,tutorial_complete=True"}));
  service->SendUserTags(7, 12500, 31, true);
  EXPECT_EQ(sdk_.Calls().size(), 2u) << "an identical repeat sends nothing";
  // Only the chips differ (12500 to 12600), yet the delete and the whole tag set go out again: a
  // change is never sent as a single tag.
  service->SendUserTags(7, 12600, 31, true);
  EXPECT_EQ(CallsFrom(2),
            (Strings{"DeleteTag User_id",
                     "SendTags status=0,Level=7,Chip=12600,game_count=31,tutorial_complete=True"}));
  service->OnUserBanned(2);
  EXPECT_EQ(sdk_.Calls().back(), "SendTag status=2");
}

TEST_F(PushNotificationsTest, ThePermissionStatusFollowsTheSubscriptionState) {
  const auto service = Make();
  struct Case {
    const char* name;
    std::optional<PushSubscriptionState> state;
    app::notifications::NotificationPermissionStatus status;
  };
  using S = app::notifications::NotificationPermissionStatus;
  // The last field of the state, push disabled, outranks the subscription: the second row is
  // subscribed and still Denied. Not subscribed is NotDetermined rather than Denied, the same as
  // having no state.
  const Case cases[] = {
      {"no state", std::nullopt, S::NotDetermined},
      {"push disabled although subscribed", PushSubscriptionState{"u1", true, "t1", true}, S::Denied},
      {"subscribed", PushSubscriptionState{"u1", true, "t1", false}, S::Authorized},
      {"not subscribed", PushSubscriptionState{"u1", false, std::nullopt, false}, S::NotDetermined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk_.SetSubscriptionState(c.state);
    EXPECT_EQ(service->GetPermissionStatus(), c.status);
  }
  // A missing token or a missing state reads as an empty string, so callers need no check for an
  // absent value.
  sdk_.SetSubscriptionState(PushSubscriptionState{"push-user-9", true, std::nullopt, false});
  EXPECT_EQ(service->GetUserId(), "push-user-9");
  EXPECT_EQ(service->GetDeviceToken(), "");
  sdk_.SetSubscriptionState(std::nullopt);
  EXPECT_EQ(service->GetUserId(), "");
}

TEST_F(PushNotificationsTest, InitializeStartsTheSdkOnceAndAnOpenedNotificationReachesTheDeepLinker) {
  // The state must be set before Initialize: with it the recorded calls end in "Prompt", while
  // without any state they stop at "ClearNotifications".
  sdk_.SetSubscriptionState(PushSubscriptionState{"u1", true, "t1", false});
  const auto service = Make();
  service->Initialize();
  service->Initialize();
  EXPECT_EQ(sdk_.Calls(), (Strings{"Subscribe opened", "Subscribe will-show",
                                   "Initialize b7d3a9e2-6c14-4f8b-a5e0-93c1d7f4e268",
                                   "SetLaunchURLsInApp False", "ClearNotifications", "Prompt"}));
  EXPECT_FALSE(sdk_.Arrive("n-1")) << "a notification arriving in play is not shown";

  sdk_.Open({"Opened", true, R"({"link_type":"Navigation","navigate_to":"Store"})"});
  // The handler runs for this event too, with nullopt, which is why two entries are expected.
  sdk_.Open({"ActionTaken", false, std::nullopt});
  ASSERT_EQ(deepLinks_.size(), 2u);
  ASSERT_TRUE(deepLinks_[0]);
  EXPECT_EQ(*deepLinks_[0]->Find("navigate_to"), core::JsonValue("Store"));
  EXPECT_FALSE(deepLinks_[1]) << "an event without a notification carries no parameters";
}

TEST_F(PushNotificationsTest, ThePushAppIdIsASettingAndThePromptAnswersTrueOnlyWhenAuthorised) {
  OneSignalSettings settings;
  settings.AppId = "0f0e0d0c-0000-4000-8000-000000000001";
  const auto service = Make(settings);
  service->Initialize();
  // Index 2 is the call after the two "Subscribe" entries.
  EXPECT_EQ(sdk_.Calls()[2], "Initialize 0f0e0d0c-0000-4000-8000-000000000001");
  EXPECT_EQ(sdk_.Calls().back(), "ClearNotifications") << "no state: no prompt at start";

  std::vector<bool> answers;
  // Provisional counts as not granted, so the three answers are true, false, false.
  for (const auto answer : {platform::PushPermission::Authorized, platform::PushPermission::Denied,
                            platform::PushPermission::Provisional}) {
    sdk_.SetPromptAnswer(answer);
    const std::size_t before = answers.size();
    service->PromptForPermission([&answers](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(answers.size(), before) << "the answer never comes inside the call";
    sdk_.AnswerPrompts();
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
}

TEST_F(PushNotificationsTest, WithoutItsOwnHandlerAnOpenedNotificationGoesToTheRunsDeepLinker) {
  // The deep linker is one instance for the whole process, so a link left by another test could
  // satisfy the check below.
  deeplink::DeepLinker::ResetForTests();
  // Built without the callback that Make passes, which leaves the service to use the shared deep
  // linker.
  const auto service = std::make_shared<OneSignalService>(OneSignalSettings{}, &sdk_);
  service->Initialize();
  sdk_.Open({"Opened", true, R"({"link_type":"Navigation","navigate_to":"WelcomeChallenge"})"});
  const auto link = std::dynamic_pointer_cast<deeplink::NavigationDeepLink>(
      deeplink::DeepLinker::Instance().ActiveDeepLink());
  ASSERT_TRUE(link);
  EXPECT_EQ(link->NavigateTo(), deeplink::DeepLinkNavigation::WelcomeChallenge);
  deeplink::DeepLinker::ResetForTests();
}

TEST(RemoteNotificationServiceNoOpTest, AnswersAuthorisedAndSendsNothing) {
  RemoteNotificationServiceNoOp service;
  bool called = false;
  // The callback is dropped, not answered later, so a caller must not wait for it even though the
  // status reads Authorized.
  service.PromptForPermission([&called](bool) { called = true; });
  service.SendUserTags(3, 4, 5, true);
  EXPECT_FALSE(called);
  EXPECT_EQ(service.GetPermissionStatus(), app::notifications::NotificationPermissionStatus::Authorized);
  EXPECT_EQ(service.GetUserId(), "");
}

}  // namespace
}  // namespace kavrik::services::notifications
