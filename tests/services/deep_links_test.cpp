/*
 * Feeds the process-wide DeepLinker link parameters, attribution events and notification payloads,
 * then consumes the active link and checks its actions, the log and the requests sent. Requests go
 * to a loopback server that answers with one replaceable reply, and the tests step engine frames
 * while they wait for them. Setting a link, announcing it and consuming it are separate steps: a
 * link can be announced without being ready, and a consumed link stays reachable but no longer
 * counts as active.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/localization/localization.h"
#include "core/json/json.h"
#include "net/rest/rest_service.h"
#include "net/rest/web_service.h"
#include "platform/attribution/attribution_sdk.h"
#include "services/deeplink/deep_linker.h"
#include "services/deeplink/kavrik_apps_flyer_wrapper.h"
#include "tests/net/web_redirect.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::services::deeplink {
namespace {

using tests::RecordedRequest;
using tests::TestReply;

// Prefixes the key instead of translating it, so a popup text such as "L:gift_by_link_won" proves
// both which key was used and that it went through localization.
class KeyLocalization final : public app::localization::ILocalizationService {
 public:
  std::string GetTranslation(const std::string& term) override { return "L:" + term; }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return "EN"; }
};

// Takes only text whose top level is a JSON object, since the result of GetIf is dereferenced
// unchecked.
core::JsonObject Params(const std::string& json) {
  return *core::Json::Deserialize(json).GetIf<core::JsonObject>();
}

// A loopback game web service on 127.0.0.1 and a fresh deep linker for every test.
class DeepLinksTest : public net::testing::WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    DeepLinker::ResetForTests();
    app::localization::Localization::SetService(std::make_shared<KeyLocalization>());
    net::rest::ClientParameters::Current() =
        net::rest::ClientParameters{"77", "1.2.3", 42, core::Platform::Android};
    client_ = MakeClient(std::chrono::seconds(2));
    service_ = std::make_shared<net::rest::RestService>(client_);
    net::rest::WebService::Instance().SetWebService(service_);
    // Needs the client and the service, whose environment supplies the base URL to redirect, so it
    // comes after both are made.
    kavrik::tests::RedirectToServer(
        *client_, net::rest::EnvironmentExtension::BaseUrl(service_->Environment()), server_);
    // Reads the reply for each request, so a SetBody() made later in a test still takes effect.
    server_.SetHandler([this](const RecordedRequest&) { return reply_.Get(); });
    // An announcement does not mean a new active link: a TableInvite raises this counter and
    // leaves the previous link in place.
    linker().OnDeepLinkReceived().Subscribe([this] { ++announced_; });
    // Read when the linker asks, so a test can change its own user id between two links.
    linker().SetOwnUserIdSource([this] { return ownUserId_; });
  }
  void TearDown() override {
    // The static holders let go of the fixture's objects and of callbacks that capture `this`
    // before the fixture is destroyed.
    net::rest::WebService::Instance().ResetForTests();
    app::localization::Localization::SetService(nullptr);
    DeepLinker::ResetForTests();
    platform::AttributionSdk::Set(nullptr);
    WebTest::TearDown();
  }
  static DeepLinker& linker() { return DeepLinker::Instance(); }

  // Runs frames until `done` or 10 s.
  template <typename F>
  void RunUntil(F done) {
    // Running out of time is not reported, so callers have to assert the condition again
    // afterwards.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      // The step advances engine time only; the sleep gives the server's threads real time to
      // work.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Frames for a while, for checking that nothing was sent.
  void RunFrames(int count) {
    // Twenty frames are 0.32 s of engine time and at least 20 ms of real time for a stray request
    // to show up.
    for (int i = 0; i < count; ++i) {
      platform::Engine::Instance().Step(0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Returns only the actions delivered before Consume() returns, and needs an active link object.
  // The callback refers to the local vector, so use this only for links that answer within the
  // call or not at all; the promo test keeps its own vector for its late answer.
  std::vector<DeepLinkAction> ConsumeActive() {
    std::vector<DeepLinkAction> actions;
    linker().ActiveDeepLink()->Consume(
        [&actions](const DeepLinkAction& action) { actions.push_back(action); });
    return actions;
  }

  // Before the server, which copies it until its threads are joined.
  tests::SharedReply reply_{TestReply{200, "{}", {}, std::chrono::milliseconds(0), false}};
  tests::WebTestServer server_;
  std::shared_ptr<net::EngineWebClient> client_;
  std::shared_ptr<net::rest::RestService> service_;
  int announced_ = 0;
  std::int64_t ownUserId_ = -1;
};

TEST_F(DeepLinksTest, NavigationLinksIgnoreLetterCaseAndNoneIsAnnouncedButNeverReady) {
  linker().SetDeepLinkParams(Params(R"({"link_type":"navigation","navigate_to":"freespin"})"));
  EXPECT_EQ(announced_, 1);
  ASSERT_TRUE(linker().HasActiveDeepLink());
  const auto actions = ConsumeActive();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].Type, DeepLinkActionType::Navigate);
  EXPECT_EQ(actions[0].NavigateDestination, DeepLinkNavigation::FreeSpin);
  EXPECT_TRUE(linker().ActiveDeepLink()->IsConsumed());
  // The linker still holds the link, as the line above shows; being consumed is what makes it
  // inactive.
  EXPECT_FALSE(linker().HasActiveDeepLink());

  linker().SetDeepLinkParams(Params(R"({"link_type":"Navigation","navigate_to":"None"})"));
  EXPECT_EQ(announced_, 2);
  // "None" is a valid destination as far as parsing goes, so the link is stored and announced, but
  // it has nowhere to lead.
  EXPECT_FALSE(linker().ActiveDeepLink()->IsReady());
}

TEST_F(DeepLinksTest, TableInvitesAndUnreadableTypesKeepThePreviousLink) {
  linker().SetDeepLinkParams(Params(R"({"link_type":"Navigation","navigate_to":"Store"})"));
  const auto previous = linker().ActiveDeepLink();
  linker().SetDeepLinkParams(Params(R"({"link_type":"TableInvite"})"));
  EXPECT_EQ(announced_, 2);
  // Compares pointers, so an equal link built anew would fail here.
  EXPECT_EQ(linker().ActiveDeepLink(), previous);
  // In order: an unknown type, a type that is not text, a missing type beside a valid destination,
  // and an empty object.
  for (const char* bad :
       {R"({"link_type":"Teleport"})", R"({"link_type":3})", R"({"navigate_to":"Store"})", "{}"}) {
    SCOPED_TRACE(bad);
    linker().SetDeepLinkParams(Params(bad));
  }
  linker().SetDeepLinkParams(std::nullopt);
  EXPECT_EQ(announced_, 2) << "nothing unreadable is announced";
  EXPECT_EQ(linker().ActiveDeepLink(), previous);
}

TEST_F(DeepLinksTest, APromoLinkCollectsItsGiftOnceAndShowsTheLocalizedPopup) {
  reply_.SetBody(R"({"gift_by_link_info":{"status":"GIFT_WON","gifts":[]}})");
  linker().SetDeepLinkParams(Params(R"({"link_type":"Promo","event_id":"41","token":"promo-secret-77"})"));
  ASSERT_TRUE(linker().HasActiveDeepLink());
  std::vector<DeepLinkAction> actions;
  // Held here so that both consumes and the final check work on the same link object.
  const auto link = linker().ActiveDeepLink();
  link->Consume([&actions](const DeepLinkAction& action) { actions.push_back(action); });
  // Finds the first call's request still running and answers None at once. That makes actions[0]
  // the answer to this second call, while actions[1] is the first call's popup, delivered once the
  // reply is in.
  link->Consume([&actions](const DeepLinkAction& action) { actions.push_back(action); });
  ASSERT_EQ(actions.size(), 1u) << "a consume while the request runs answers None at once";
  EXPECT_EQ(actions[0].Type, DeepLinkActionType::None);
  RunUntil([&actions] { return actions.size() == 2; });
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[1].Type, DeepLinkActionType::ShowPopup);
  EXPECT_EQ(actions[1].PopupTitle, "L:deep_link_action_popup_success_title");
  EXPECT_EQ(actions[1].PopupMessage, "L:gift_by_link_won");
  EXPECT_TRUE(link->IsConsumed());
  const auto requests = server_.Requests();
  // Two consumes but one request: the gift is not collected twice.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].target.find("gift/by_link/collect"), std::string::npos);
  // The link gave the id as the text "41"; the request sends it as a number.
  EXPECT_NE(requests[0].body.find("\"event_id\":41"), std::string::npos);
  EXPECT_EQ(AllLogs().find("promo-secret-77"), std::string::npos) << "the token reaches no log line";
}

TEST_F(DeepLinksTest, APromoLinkWithoutEventIdOrTokenAnswersNoneWithoutARequest) {
  for (const char* params : {R"({"link_type":"Promo","event_id":0,"token":"abcdefgh"})",
                             R"({"link_type":"Promo","event_id":"5","token":""})"}) {
    SCOPED_TRACE(params);
    linker().SetDeepLinkParams(Params(params));
    EXPECT_FALSE(linker().ActiveDeepLink()->IsReady());
    // A link that is not ready can still be consumed and gives its None within the call.
    const auto actions = ConsumeActive();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].Type, DeepLinkActionType::None);
  }
  RunFrames(20);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(DeepLinksTest, DeferredReferralsNeedANonZeroIdAndNeverTheOwnOne) {
  auto sdk = std::make_shared<platform::RecordingAttributionSdk>();
  platform::AttributionSdk::Set(sdk);
  sdk->OnDeepLinkReceived().Subscribe(
      [](const void* sender, const std::any& args) { linker().OnAppsFlyerDeeplinkEvent(sender, args); });
  // The `true` marks the link as deferred, and the referrer id travels as text under
  // "deep_link_sub1".
  auto raiseReferral = [&sdk](const std::string& referrer) {
    sdk->RaiseDeepLink(
        {platform::DeepLinkStatus::FOUND, true, platform::AttributionData{{"deep_link_sub1", referrer}}});
  };
  // Zero and text that is not a number create no link at all, unlike the own id below, which
  // creates one that is refused only when consumed.
  raiseReferral("0");
  raiseReferral("x");
  EXPECT_FALSE(linker().ActiveDeepLink());
  EXPECT_NE(AllLogs().find("[DeepLinker]::IsReferrerIdAvailable: Not Available"), std::string::npos);

  ownUserId_ = 12345;
  raiseReferral("12345");
  ASSERT_TRUE(linker().HasActiveDeepLink());
  EXPECT_TRUE(ConsumeActive().size() == 1u) << "the own invitation is refused with None";
  RunFrames(20);
  EXPECT_TRUE(server_.Requests().empty());

  // The same referrer now differs from the own id, so the invitation that was refused above is
  // accepted.
  ownUserId_ = 777;
  raiseReferral("12345");
  const auto link = std::dynamic_pointer_cast<InviteDeepLink>(linker().ActiveDeepLink());
  ASSERT_TRUE(link);
  EXPECT_EQ(link->ReferrerVid(), 12345);
  EXPECT_TRUE(ConsumeActive().empty()) << "accepting an invitation yields no action";
  // Waits until the server has seen the request, so the next consume comes after the accept was
  // sent.
  RunUntil([this] { return !server_.Requests().empty(); });
  EXPECT_TRUE(ConsumeActive().size() == 1u) << "later consumes answer None";
  RunFrames(20);
  const auto requests = server_.Requests();
  // One request in total, so neither the refused invitation nor the repeated consume sent one.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].target.find("invitation/accept"), std::string::npos);
  EXPECT_NE(requests[0].body.find("\"inviter_vid\":12345"), std::string::npos);
}

TEST_F(DeepLinksTest, AttributionEventsAreReadByStatusAndKey) {
  using platform::AttributionData;
  using platform::DeepLinkEventArgs;
  using platform::DeepLinkStatus;
  // The argument holds an int instead of DeepLinkEventArgs; the linker logs this as null arguments
  // and goes on.
  linker().OnAppsFlyerDeeplinkEvent(nullptr, std::any(42));
  linker().OnAppsFlyerDeeplinkEvent(nullptr,
                                    std::any(DeepLinkEventArgs{DeepLinkStatus::NOT_FOUND, false, {}}));
  linker().OnAppsFlyerDeeplinkEvent(nullptr, std::any(DeepLinkEventArgs{DeepLinkStatus::ERROR, false, {}}));
  const std::string logs = AllLogs();
  EXPECT_NE(logs.find("[DeepLinker]::OnAppsFlyerDeeplinkEvent deepLinkEventArgs is null!"),
            std::string::npos);
  EXPECT_NE(logs.find("[DeepLinker]::OnAppsFlyerDeeplinkEvent NOT_FOUND"), std::string::npos);
  EXPECT_NE(logs.find("[DeepLinker]::OnAppsFlyerDeeplinkEvent Error"), std::string::npos);

  // The value of "click_event" is itself JSON text, which is parsed into the link parameters.
  linker().OnAppsFlyerDeeplinkEvent(
      nullptr,
      std::any(DeepLinkEventArgs{
          DeepLinkStatus::FOUND, false,
          AttributionData{{"click_event", R"({"link_type":"Navigation","navigate_to":"RewardCenter"})"}}}));
  ASSERT_TRUE(linker().HasActiveDeepLink());
  EXPECT_EQ(std::dynamic_pointer_cast<NavigationDeepLink>(linker().ActiveDeepLink())->NavigateTo(),
            DeepLinkNavigation::RewardCenter);
  // A click_event that is plain text falls through to the referrer key.
  linker().OnAppsFlyerDeeplinkEvent(
      nullptr,
      std::any(DeepLinkEventArgs{DeepLinkStatus::FOUND, true,
                                 AttributionData{{"click_event", "abc"}, {"deep_link_sub1", "99"}}}));
  EXPECT_EQ(linker().ActiveDeepLink()->Type(), DeepLinkType::Referral);
  EXPECT_NE(AllLogs().find("This is a deferred deep link"), std::string::npos);
}

TEST_F(DeepLinksTest, ALocalNotificationIdIsAppliedOncePerRun) {
  const std::string payload = R"({"link_type":"Navigation","navigate_to":"FreeSpin"})";
  linker().OnLocalNotificationPayloadReceived("900002", payload);
  ASSERT_TRUE(linker().HasActiveDeepLink());
  // Without this the first link would still be active, and the check after the repeated id could
  // not tell a skipped payload from an applied one.
  ConsumeActive();
  linker().OnLocalNotificationPayloadReceived("900002", payload);
  EXPECT_FALSE(linker().HasActiveDeepLink());
  // Both ids are new, so it is the payloads, not a repeated id, that keep these two from being
  // announced.
  linker().OnLocalNotificationPayloadReceived("900001", "");
  linker().OnLocalNotificationPayloadReceived("900003", "not json");
  EXPECT_EQ(announced_, 1);
}

TEST_F(DeepLinksTest, TheGameWrapperPreparesTheInvitationForTheCustomerAndHandsOverDeepLinks) {
  auto sdk = std::make_shared<platform::RecordingAttributionSdk>();
  platform::AttributionSdk::Set(sdk);
  KavrikAppsFlyerWrapper wrapper;
  ASSERT_TRUE(wrapper.CreateAppsFlyerObject());
  ASSERT_TRUE(wrapper.KavrikAppsFlyerService());
  // Set before Initialize(), which builds the invitation link: the id has to be known by then to
  // appear in the link request below.
  wrapper.SetCustomerUserId(std::string("555"));
  auto settings = std::make_shared<app::AppsFlyerSettings>();
  settings->DevKey = "DevKeyAbcdefghijklmnop";
  settings->AppId = "id123";
  // This handler is the only path from the SDK to the linker in this test, so the event raised at
  // the end shows that Initialize() connected it.
  settings->DeeplinkEventHandler = [](const void* sender, const std::any& args) {
    linker().OnAppsFlyerDeeplinkEvent(sender, args);
  };
  wrapper.Initialize(settings);
  const auto names = sdk->CallNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "setAppInviteOneLinkID"), names.end());
  ASSERT_EQ(sdk->LinkRequests().size(), 1u);
  // The customer id appears under two keys. "deep_link_sub1" is the key the linker reads the
  // referrer from when such a link is opened. The whole map is compared, so an extra parameter
  // fails as well.
  const platform::AttributionParameters expected = {{"Channel", "mobile_share"},
                                                    {"Campaign", "invite_and_win"},
                                                    {"deep_link_sub1", "555"},
                                                    {"af_sub1", "555"},
                                                    {"link_type", "Referral"}};
  EXPECT_EQ(sdk->LinkRequests()[0], expected);
  EXPECT_NE(AllLogs().find("[KavrikAppsFlyerWrapper]::InitializeInvite: VID=555 LinkId=erJK"),
            std::string::npos);
  EXPECT_EQ(AllLogs().find("DevKeyAbcdefghijklmnop"), std::string::npos);

  // The link fields stand directly in the attribution data here, without a "click_event" around
  // them, and still produce a link.
  sdk->RaiseDeepLink({platform::DeepLinkStatus::FOUND, false,
                      platform::AttributionData{{"link_type", "Navigation"}, {"navigate_to", "DailyBonus"}}});
  EXPECT_TRUE(linker().HasActiveDeepLink());
}

}  // namespace
}  // namespace kavrik::services::deeplink
