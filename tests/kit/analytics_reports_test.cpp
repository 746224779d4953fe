// The analytics service's reports of game and device facts, sent through the real batched track
// service to a loopback collector: economy actions with their taxonomy and balances, refused
// category paths, purchase checks, count parameters, game actions, level ups, the facts sent at
// authentication and the versions sent once per application version.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/storage/engine_preferences.h"
#include "core/threading/application_lifecycle.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "platform/engine/key_value_store.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::analytics {
namespace {

using track::testing::BatchedTrackTest;
using track::testing::ClientOnlyServicesCommon;
using track::testing::ServiceOnlyTrackPackage;

class AnalyticsReportsTest : public BatchedTrackTest {
 protected:
  void SetUp() override {
    BatchedTrackTest::SetUp();
    SetUpSignedInService();
    AnalyticsSettings::Builder builder("app-1", "2.0", device_);
    package_ = std::make_shared<AnalyticsPackage>(
        builder.Build(), std::make_shared<ServiceOnlyTrackPackage>(service_),
        std::make_shared<core::EnginePreferences>(), std::make_shared<ClientOnlyServicesCommon>(client_),
        lifecycle_, device_);
  }
  void TearDown() override {
    package_.reset();
    platform::KeyValueStore::ResetInstance();
    BatchedTrackTest::TearDown();
  }
  AnalyticsServiceBase& Service() { return *package_->AnalyticsService(); }

  std::shared_ptr<core::DeviceInfoBase> device_ = std::make_shared<kit::testing::FakeDevice>();
  std::shared_ptr<core::threading::ApplicationLifecycle> lifecycle_ =
      std::make_shared<core::threading::ApplicationLifecycle>();
  std::shared_ptr<AnalyticsPackage> package_;
};

TEST_F(AnalyticsReportsTest, APaidSpendIsSentWithItsTaxonomyFlowAndBalances) {
  ASSERT_TRUE(Service().OnAppStarted());
  ASSERT_TRUE(Service().OnGameEconomyAction("chips", "store/bundle@sale", GameEconomy::Paid, -50, 950));
  SendBehindMarker([&] { return !RecordsWith("currencyFlow", "paid_spend").empty(); });
  const auto economy = RecordsWith("currencyFlow", "paid_spend");
  ASSERT_EQ(economy.size(), 1u) << DumpRecords();
  EXPECT_EQ(economy[0].Taxonomy(), "store|bundle|-|-|@sale");
  EXPECT_EQ(economy[0].Member("amount1"), "-50");
  EXPECT_EQ(economy[0].Member("currency1"), "chips");
  EXPECT_EQ(economy[0].Member("amount2"), "-50");
  EXPECT_EQ(economy[0].Member("amount3"), "0");
  EXPECT_EQ(economy[0].Member("totalAmount"), "950");
  const auto event = RecordsWith("currency2", "Paid");
  ASSERT_EQ(event.size(), 1u) << DumpRecords();
  EXPECT_EQ(event[0].Member("amount3"), "1000");  // paid start
  EXPECT_EQ(event[0].Member("amount4"), "950");   // paid end
  EXPECT_EQ(event[0].Member("currency3"), "1000");
  EXPECT_EQ(event[0].Member("currency4"), "950");
  EXPECT_EQ(event[0].Member("kingdom"), "store");
  EXPECT_EQ(event[0].Member("phylum"), "bundle");
}

TEST_F(AnalyticsReportsTest, EconomyPathsAndKindsThatBreakTheRulesAreRefused) {
  ASSERT_TRUE(Service().OnAppStarted());
  struct Case {
    const char* path;
    GameEconomy kind;
    std::optional<double> paid;
    const char* log;
  } cases[] = {
      {"@x", GameEconomy::Free, std::nullopt, "Category should be set, even if there is an @feature name."},
      {"a@b@c", GameEconomy::Free, std::nullopt, "Category can contain only at most one '@featureName'."},
      {"a\\b", GameEconomy::Free, std::nullopt, "Category should be using '/' and not '\\'."},
      {" /b", GameEconomy::Free, std::nullopt, "Non empty top category should be provided."},
      {"a/b", GameEconomy::MixedSpend, std::nullopt,
       "paidAmountIfMixed should be set for GameEconomy.MixedSpend."},
      {"a/b", GameEconomy::Paid, 3.0, "paidAmountIfMixed can only be set for GameEconomy.MixedSpend."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::size_t before = CountLogs(c.log);
    EXPECT_FALSE(Service().OnGameEconomyAction("chips", c.path, c.kind, -5, 10, c.paid));
    EXPECT_EQ(CountLogs(c.log), before + 1) << AllLogs();
  }
  EXPECT_FALSE(Service().OnGameEconomyAction("chips", "a/b", GameEconomy::Free, -5, -1));
  SendBehindMarker();
  EXPECT_TRUE(RecordsWith("currency1", "chips").empty()) << DumpRecords();
}

TEST_F(AnalyticsReportsTest, AMixedSpendSplitsItsAmountAndStartsTheTotalFromThePaidPart) {
  ASSERT_TRUE(Service().OnAppStarted());
  ASSERT_TRUE(Service().OnGameEconomyAction("gems", " shop / a / b / c / d / e ", GameEconomy::MixedSpend,
                                            -30, 70, -10.0));
  SendBehindMarker([&] { return !RecordsWith("currencyFlow", "mixed_spend").empty(); });
  const auto economy = RecordsWith("currencyFlow", "mixed_spend");
  ASSERT_EQ(economy.size(), 1u) << DumpRecords();
  EXPECT_EQ(economy[0].Taxonomy(), "shop|a|b|c|-");
  EXPECT_EQ(economy[0].Member("amount2"), "-10");
  EXPECT_EQ(economy[0].Member("amount3"), "-20");
  const auto event = RecordsWith("currency2", "MixedSpend");
  ASSERT_EQ(event.size(), 1u);
  EXPECT_EQ(event[0].Member("amount3"), "10");  // paid start = -P
  EXPECT_EQ(event[0].Member("amount4"), "0");
  EXPECT_EQ(event[0].Member("currency3"), "100");
  EXPECT_EQ(event[0].Member("currencyFlow"), "mixed");
}

TEST_F(AnalyticsReportsTest, APurchaseReportsEveryFailedCheckAndSendsNothing) {
  ASSERT_TRUE(Service().OnAppStarted());
  EXPECT_FALSE(Service().OnSuccessfulPurchase(TransactionInfo("", "r", "s"), "usd", 0, "", 0, 0));
  for (const char* text :
       {"Transaction info or transaction Id has not been set during OnSuccessfulPurchase() call.",
        "Currency 'usd' is not correct during OnSuccessfulPurchase() call.",
        "Local currency price '0' must be strictly positive.",
        "Game currency has not been set during OnSuccessfulPurchase() call.",
        "Amount of game currency '0' must be strictly positive.",
        "Product price '0' must be strictly positive."}) {
    EXPECT_EQ(CountLogs(text), 1u) << text << "\n" << AllLogs();
  }
  EXPECT_TRUE(
      Service().OnSuccessfulPurchase(TransactionInfo("tx-9", "r", "s"), "USD", 4.99, "chips", 25000.7, 4.99));
  SendBehindMarker([&] { return !RecordsWith("transId", "tx-9").empty(); });
  const auto payments = RecordsWith("transId", "tx-9");
  ASSERT_EQ(payments.size(), 1u) << DumpRecords();
  EXPECT_EQ(payments[0].Member("amount1"), "25000");
  EXPECT_EQ(payments[0].Member("currency1"), "chips");
  EXPECT_EQ(payments[0].Member("amount2"), "4");
  EXPECT_TRUE(AnalyticsService::IsCurrencyAccepted("XBT"));
  EXPECT_FALSE(AnalyticsService::IsCurrencyAccepted("XB"));
}

TEST_F(AnalyticsReportsTest, CountsGameActionsAndLevelUpsKeepOnlyTheUsableParameters) {
  ASSERT_TRUE(Service().OnAppStarted());
  EXPECT_TRUE(Service().Count("clicks", 3, {std::string(" a "), std::string(""), std::nullopt}));
  EXPECT_TRUE(Service().OnGameAction("spin", 2, {std::string("x"), std::nullopt, std::string(" y ")}));
  EXPECT_FALSE(Service().Count("", {}));
  EXPECT_TRUE(Service().OnLevelUp("7"));
  EXPECT_TRUE(Service().OnTutorialCompleted("intro"));
  SendBehindMarker([&] { return !RecordsWith("vtrackEvent", "level").empty(); });
  const auto clicks = RecordsWith("counter", "clicks");
  ASSERT_EQ(clicks.size(), 1u) << DumpRecords();
  EXPECT_EQ(clicks[0].Taxonomy(), "a|-|-|-|-");
  EXPECT_EQ(clicks[0].Member("value"), "3");
  EXPECT_EQ(clicks[0].Member("attribute"), *Service().SessionId());
  const auto actions = RecordsWith("attribute", *Service().SessionId());
  bool spin = false;
  for (const auto& r : actions)
    spin |= r.Member("counter") == "game_actions" && r.Taxonomy() == "spin|x|-|y|-";
  EXPECT_TRUE(spin) << DumpRecords();
  const auto tutorial = RecordsWith("attribute", "TutorialComplete");
  ASSERT_EQ(tutorial.size(), 1u);
  EXPECT_EQ(tutorial[0].Member("kingdom"), "intro");
  const auto levels = RecordsWith("vtrackEvent", "level");
  ASSERT_EQ(levels.size(), 1u) << DumpRecords();
  EXPECT_EQ(levels[0].Member("level"), "7");
}

TEST_F(AnalyticsReportsTest, PackageVersionsGoOutOncePerApplicationVersion) {
  ASSERT_TRUE(Service().OnAppStarted());
  SendBehindMarker();
  EXPECT_EQ(RecordsWith("phylum", "6.0.1").size(), 1u) << DumpRecords();  // the analytics package
  EXPECT_EQ(RecordsWith("genus", "Varlo.Metrics.Analytics").size(), 1u);
  EXPECT_EQ(RecordsWith("counter", "vdk_release").size(), 1u);
  EXPECT_EQ(core::EnginePreferences().GetString("Varlo_Metrics_Analytics_package_tracking_app_version_app-1"),
            "2.0");
}

TEST_F(AnalyticsReportsTest, AuthenticationSendsTheInstallVisitDemographicSkuAndDeviceFacts) {
  ASSERT_TRUE(Service().OnAppStarted());
  ASSERT_TRUE(Service().OnUserAuthenticated(Snid::Facebook));
  SendBehindMarker([&] {
    return !RecordsWith("vtrackEvent", "demographic").empty() && !RecordsWith("kingdom", "os_locale").empty();
  });
  EXPECT_EQ(RecordsWith("counter", "sku").size(), 1u) << DumpRecords();
  EXPECT_EQ(RecordsWith("counter", "notification").size(), 1u);
  EXPECT_EQ(RecordsWith("counter", "device_name").size(), 1u);
  EXPECT_EQ(RecordsWith("attribute", "screen_details").size(), 1u);
  EXPECT_EQ(RecordsWith("kingdom", "os_locale").size(), 1u);
  EXPECT_EQ(RecordsWith("vtrackEvent", "demographic").size(), 1u);
  // A second interactive start within the visit span sends no second visit.
  ASSERT_TRUE(Service().OnStartInteractive());
  SendBehindMarker();
  EXPECT_EQ(RecordsWith("vtrackEvent", "visit").size(), 1u) << DumpRecords();
}

}  // namespace
}  // namespace kavrik::kit::analytics
