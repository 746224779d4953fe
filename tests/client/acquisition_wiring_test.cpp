// User acquisition as the composition root installs it: the provider's container hands out the
// real tracker with the AppsFlyer partner over the provider's attribution settings, the account
// flow is wrapped by the registration bridge, the sign-in's enabler reaches the tracker; and the
// two bridges: completed purchases (the placeholder currency priced from the catalogue) and
// attachments (one registration per attached method, none for a failure).
#include <gtest/gtest.h>

#include <memory>

#include "client/acquisition_wiring.h"
#include "client/composition.h"
#include "core/storage/in_memory_preferences.h"
#include "kit/metrics/acquisition/apps_flyer_strategy.h"
#include "kit/metrics/acquisition/ua_package.h"
#include "kit/metrics/acquisition/ua_tracker.h"
#include "login/acquisition/ua_authentication_bridge.h"
#include "net/rest/environment.h"
#include "payments/purchasable_item.h"
#include "payments/purchase_request.h"
#include "platform/engine/application.h"
#include "services/acquisition/ua_payments_bridge.h"
#include "tests/client/client_fixture.h"

namespace kavrik::client {
namespace {

using kit::acquisition::OptParameters;
using kit::acquisition::OptString;
using kit::acquisition::OptTransaction;

// A started partner that records what reaches it.
class RecordingStrategy final : public kit::acquisition::TrackerStrategyBase {
 public:
  // One TrackEvent call as the partner received it. The optional fields stay optional, so a test
  // can tell a missing value from an empty one; a missing name alone is stored as an empty string.
  struct Event {
    std::string name;
    OptString currency;
    double revenue;
    OptTransaction transaction;
    OptParameters parameters;
  };
  // Switched on from the start, so events pass to this partner without a session having to be
  // opened first.
  RecordingStrategy() { enabled = true; }
  void OnApplicationPaused() override {}
  void OnApplicationResumed() override {}
  bool StartTrackingSession(const std::shared_ptr<kit::acquisition::SessionStartSettings>&) override {
    return true;
  }
  bool StartTrackingSession() override { return true; }
  bool TrackEvent(const OptString& name, const OptString& currency, double revenue,
                  const OptTransaction& transaction, const OptParameters& parameters) override {
    events.push_back({name.value_or(""), currency, revenue, transaction, parameters});
    return true;
  }
  bool HasCustomEventDefinition(const OptString&) override { return true; }
  OptString GetCurrentVID() override { return std::nullopt; }
  std::vector<Event> events;

 protected:
  void Dispose(bool) override {}
};

class AcquisitionBridges : public ::testing::Test {
 protected:
  // Must be declared before the tracker: members are initialised in declaration order, and the
  // tracker's initialiser below puts this strategy into its array.
  std::shared_ptr<RecordingStrategy> strategy_ = std::make_shared<RecordingStrategy>();
  std::shared_ptr<kit::acquisition::UATracker> tracker_ = std::make_shared<kit::acquisition::UATracker>(
      std::make_shared<core::InMemoryPreferences>(), false, nullptr, nullptr,
      kit::acquisition::StrategyArray{strategy_});
};

// Builds the arguments of a completed purchase. The price in the item's own currency and the
// dollar amount from the catalogue are set separately, so a test can see which of the two was
// reported. Without an item the request info stays empty.
payments::PurchaseCompleteEventArgs Purchase(std::optional<std::string> currency, double price, double usd,
                                             const payments::Text& signature = std::nullopt,
                                             bool withItem = true) {
  auto item = std::make_shared<payments::PurchasableItem>(std::string("chips_500"));
  item->Currency = std::move(currency);
  item->PriceAmount = price;
  payments::CatalogProduct catalogue;
  catalogue.UsdAmount = usd;
  item->CatalogInfo = catalogue;
  core::Option<payments::PurchaseRequestInfo> info;
  if (withItem)
    info =
        core::Option<payments::PurchaseRequestInfo>(true, payments::PurchaseRequestInfo("r1", nullptr, item));
  return payments::PurchaseCompleteEventArgs(std::string("chips_500"), info, "t1", "receipt", "2026-12-31",
                                             signature);
}

// The placeholder currency is recognised in lower and upper case and replaced by dollars with the
// catalogue amount. A real currency keeps its own price: the EUR case reports 4.99 and not the
// 5.49 from the catalogue.
TEST_F(AcquisitionBridges, CompletedPurchasesReachTheTrackerInTheirCurrency) {
  const struct {
    const char* currency;
    double price;
    double usd;
    const char* trackedCurrency;
    double trackedRevenue;
  } cases[] = {
      {"xxx", 1.0, 5.0, "USD", 5.0}, {"XXX", 1.0, 2.5, "USD", 2.5}, {"EUR", 4.99, 5.49, "EUR", 4.99}};
  for (const auto& c : cases) {
    strategy_->events.clear();
    ASSERT_TRUE(services::acquisition::TrackCompletedPurchase(
        *tracker_, Purchase(std::string(c.currency), c.price, c.usd)));
    ASSERT_EQ(strategy_->events.size(), 1u) << c.currency;
    const auto& event = strategy_->events[0];
    EXPECT_EQ(event.name, "Purchase");
    EXPECT_EQ(event.currency, std::optional<std::string>(c.trackedCurrency));
    EXPECT_DOUBLE_EQ(event.revenue, c.trackedRevenue);
    ASSERT_TRUE(event.transaction.has_value());
    EXPECT_EQ(event.transaction->TransactionId, std::optional<std::string>("t1"));
    EXPECT_EQ(event.transaction->ReceiptData, std::optional<std::string>("receipt"));
    // A purchase without a signature reaches the partner with an empty string, not with a missing
    // value.
    EXPECT_EQ(event.transaction->ReceiptSignature, std::optional<std::string>(""));
    EXPECT_EQ(event.transaction->ProductId, std::optional<std::string>("chips_500"));
  }
  strategy_->events.clear();
  ASSERT_TRUE(services::acquisition::TrackCompletedPurchase(
      *tracker_, Purchase(std::string("USD"), 4.99, 4.99, std::string("gp-signature"))));
  EXPECT_EQ(strategy_->events[0].transaction->ReceiptSignature, std::optional<std::string>("gp-signature"));
  // A purchase without an item has no price or currency to report, so the call returns false and
  // the event count stays at 1.
  EXPECT_FALSE(services::acquisition::TrackCompletedPurchase(
      *tracker_, Purchase(std::string("USD"), 4.99, 4.99, std::nullopt, false)));
  EXPECT_EQ(strategy_->events.size(), 1u);
}

// An account flow whose attachments answer as told; every other operation is never reached.
class AttachingFlow final : public login::AuthenticationFlowBase {
 public:
  login::LoginTask Login(bool) override { return {}; }
  login::LoginTask Login(const std::optional<login::AccountDetails>&) override { return {}; }
  login::LoginTask Login(kit::identity::AuthenticationMethod, bool) override { return {}; }
  login::LoginTask Login(const std::optional<kit::identity::SsoToken>&, bool) override { return {}; }
  login::LoginTask Login(const std::optional<kit::identity::LoginCredentials>&, bool) override { return {}; }
  login::LoginTask LoginNew(bool) override { return {}; }
  login::LoginTask LoginExisting() override { return {}; }
  login::AttachTask Attach(kit::identity::AuthenticationMethod) override { return Answer(); }
  login::AttachTask Attach(const std::optional<kit::identity::SsoToken>&) override { return Answer(); }
  ImpersonateTask Impersonate(const std::optional<kit::identity::AccountImpersonated>&) override {
    return {};
  }
  login::LoginTask RecoverWithCredentials(const std::optional<kit::identity::InstallCredentials>&) override {
    return {};
  }
  login::AttachTask UpdateEmail() override { return {}; }
  VerifyTask VerifyAccount() override { return {}; }
  platform::Task<login::LogoutResult> Logout() override { return {}; }
  ChannelList LoginChannels() const override { return {}; }
  std::optional<login::AccountDetails> Account() const override { return std::nullopt; }

  // Decides how both Attach overloads answer. The test flips it between calls, while the bridge
  // keeps using the same flow.
  bool succeed = true;
  bool disposed = false;

 protected:
  void Dispose(bool) override { disposed = true; }

 private:
  // The task is already finished when it is returned, so the test can read Result straight after
  // Attach without running any frames.
  login::AttachTask Answer() const {
    if (succeed) return login::AttachTask::FromResult(login::AttachResult::Success(login::AccountDetails()));
    return login::AttachTask::FromResult(
        login::AttachResult::Error(login::AttachError(login::LoginErrorInfo{})));
  }
};

// The bridge passes Attach on to the wrapped flow and reports registrations once the answer is a
// success. A token with two methods gives two events, and a single method adds a third.
TEST_F(AcquisitionBridges, AttachmentsReportOneRegistrationPerMethod) {
  auto flow = std::make_shared<AttachingFlow>();
  login::acquisition::AuthenticationFlowUserAcquisitionBridge bridge(flow, tracker_);
  kit::identity::SsoToken token;
  token.AuthenticationContexts = {kit::identity::AuthenticationMethod::Facebook,
                                  kit::identity::AuthenticationMethod::VarloEmailPassword};
  ASSERT_TRUE(bridge.Attach(token).Result().IsSuccessful());
  ASSERT_EQ(strategy_->events.size(), 2u);
  for (const auto& event : strategy_->events) EXPECT_EQ(event.name, "Registration");
  // The e-mail method comes first although the token lists it second, so the events do not follow
  // the order written above. The expected name is looked up through the same identity tables the
  // application uses, while the other method is compared with its literal text.
  EXPECT_EQ(strategy_->events[0].parameters->at(0).second,
            kit::kSnidNames.Name(kit::identity::IdentityServiceUtils::ToSnid(
                kit::identity::AuthenticationMethod::VarloEmailPassword)));
  EXPECT_EQ(strategy_->events[1].parameters->at(0),
            (std::pair<std::string, std::string>{"registrar", "Facebook"}));

  ASSERT_TRUE(bridge.Attach(kit::identity::AuthenticationMethod::Facebook).Result().IsSuccessful());
  EXPECT_EQ(strategy_->events.size(), 3u);

  // The same two calls with a failing flow return the error to the caller and leave the event
  // count at 3.
  flow->succeed = false;
  EXPECT_FALSE(bridge.Attach(token).Result().IsSuccessful());
  EXPECT_FALSE(bridge.Attach(kit::identity::AuthenticationMethod::Facebook).Result().IsSuccessful());
  EXPECT_EQ(strategy_->events.size(), 3u);
  // The bridge owns the end of the wrapped flow: disposing the outer one has to dispose the inner
  // one too.
  bridge.Dispose();
  EXPECT_TRUE(flow->disposed);
}

class AcquisitionWiring : public ::testing::Test {
 protected:
  // The data path is pointed at a temporary folder first, so anything stored from here on stays
  // out of the real application data. The start-up types have to be registered before a test
  // builds its composition.
  void SetUp() override {
    platform::Application::Instance().SetPersistentDataPath(folder_.Path());
    RegisterStartUpTypes(reporter_);
  }
  core::testing::TempFolder folder_;
  std::shared_ptr<testing::RecordingCrashReporter> reporter_ =
      std::make_shared<testing::RecordingCrashReporter>();
};

TEST_F(AcquisitionWiring, TheProviderHoldsTheRealTrackerAndTheBridgedFlow) {
  CompositionOptions options;
  // The composition gets the same reporter that the start-up types were registered with, so both
  // report to one place.
  options.crashReporter = reporter_;
  auto composition = std::make_shared<Composition>(std::move(options));
  // The provider is made through the start-up options, the way the application obtains it, and
  // then cast to the concrete type whose attribution settings are compared below.
  auto provider =
      std::dynamic_pointer_cast<app::KavrikPackageProvider>(composition->StartUpOptions().makeProvider());
  ASSERT_NE(provider, nullptr);
  const auto tracker = std::dynamic_pointer_cast<kit::acquisition::UATracker>(
      provider->Get<kit::acquisition::UserAcquisitionPackageBase>()->Tracker());
  ASSERT_NE(tracker, nullptr);
  ASSERT_EQ(tracker->Strategies().size(), 1u);
  const auto strategy =
      std::dynamic_pointer_cast<kit::acquisition::AppsFlyerTrackerStrategy>(tracker->Strategies()[0]);
  ASSERT_NE(strategy, nullptr);
  // The partner must work with the very settings the provider holds. With separate ones, changes
  // made on the provider would not reach the partner.
  EXPECT_EQ(strategy->Settings(), provider->AppsFlyerSettings());
  // Asking the container for the plain account flow has to yield the bridge; otherwise attachments
  // would work but no registration would be reported.
  EXPECT_NE(std::dynamic_pointer_cast<login::acquisition::AuthenticationFlowUserAcquisitionBridge>(
                provider->Get<login::AuthenticationFlowBase>()),
            nullptr);
  // No session yet (the service client is not ready): enabling starts nothing, so nothing is sent.
  UserAcquisitionEnabler(provider)();
  // Enabled and started are separate states: the enabler sets the first at once, while the second
  // needs a session.
  EXPECT_TRUE(tracker->Enabled());
  EXPECT_FALSE(tracker->Started());
  // Disposed explicitly while the temporary folder and the reporter, which belong to the fixture,
  // still exist.
  provider->Dispose();
}

}  // namespace
}  // namespace kavrik::client
