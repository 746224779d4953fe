/*
 * Runs a real SimulationStore against fake collaborators and checks what reaches them. A purchase
 * asks the controller for a simulated outcome; depending on the answer, the store hands a record
 * straight to the purchaser or has the service validate a transaction first. The fakes keep what
 * they receive in plain lists and return finished tasks, so a test can read Result() right after
 * the call without pumping a queue. The clock is overridden for the length of a test, which makes
 * dates exact.
 */
#include <gtest/gtest.h>

#include <regex>

#include "core/json/json.h"
#include "core/storage/in_memory_preferences.h"
#include "core/util/time_util.h"
#include "payments/service/io_service_base.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments/stores/simulation_store.h"
#include "payments_test_util.h"
#include "unscripted_service.h"

namespace kavrik::payments {
namespace {

using core::JsonObject;
using ConfigTask = platform::Task<SimulatorPurchaseConfig>;

// Accepts each transaction at once under the fixed id "srv-1" and keeps its data, so an empty
// `validated` means that no purchase went through validation.
class ValidatingService : public testing::UnscriptedService {
 public:
  std::vector<TransactionData> validated;
  // Returned as it stands at the time of the call, so a test replaces it before the fetch that
  // should see it.
  InAppPurchaseServiceResult products{JsonObject()};
  ResultTask<CreateTransactionResult> CreateTransaction(const TransactionData& data,
                                                        const std::optional<PassthroughData>&) override {
    validated.push_back(data);
    return platform::Task<CreateTransactionResult>::FromResult(CreateTransactionResult(std::string("srv-1")));
  }
  ResultTask<InAppPurchaseServiceResult> FetchProducts(const TextList&, const OptionalText& currency,
                                                       const OptionalText& locale) override {
    // Checked inside the fake, so a store that starts to send a currency or locale fails the test
    // that made it fetch.
    EXPECT_FALSE(currency.has_value());
    EXPECT_FALSE(locale.has_value());
    return platform::Task<InAppPurchaseServiceResult>::FromResult(products);
  }
};

class ScriptedController : public ISimulatorStoreController {
 public:
  // Must be set before the store asks: calling an empty std::function throws. It builds a new task
  // per call, which lets one controller serve several questions.
  std::function<ConfigTask()> answer;
  int unconsumedAsked = 0;
  ConfigTask OnPurchase(const PurchaseRequest&, const std::optional<AdditionalPurchaseParams>&) override {
    return answer();
  }
  ConfigTask OnUnconsumed(const PurchaseRequest&) override {
    // Both questions get the same answer, so this count is what tells an unconsumed check from a
    // purchase.
    ++unconsumedAsked;
    return answer();
  }
};

// `drop` asks the store to leave the request's passthrough data out of the record; `delay`
// postpones completion and is absent by default.
ConfigTask Config(SimulatorPurchaseStatus status, bool drop = false,
                  std::optional<core::TimeSpan> delay = std::nullopt) {
  return ConfigTask::FromResult(SimulatorPurchaseConfig(status, drop, delay));
}

class SimulationStoreTest : public testing::PaymentsLogTest {
 protected:
  void SetUp() override {
    PaymentsLogTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
    repository_ = std::make_shared<PassthroughDataRepository>(
        std::make_shared<PreferencesIOService>("", std::make_shared<core::InMemoryPreferences>()), "repo");
  }
  void TearDown() override {
    // The override is set through a static call and would outlive the fixture, so it is undone
    // here, before the next test reads the time.
    core::TimeUtil::ClearOverrideDateTimeUtc();
    PaymentsLogTest::TearDown();
  }

  // Builds a new store on each call, but around the fixture's one purchaser, service, repository
  // and tracker, so records from several stores in a test pile up in the same lists. A null
  // controller leaves the choice to the store's default.
  std::shared_ptr<SimulationStore> Store(std::shared_ptr<ISimulatorStoreController> controller,
                                         Environment environment = Environment::Staging) {
    InAppPurchaseSettings::Builder builder;
    builder.Environment = environment;
    builder.SimulatorStoreController = std::move(controller);
    return std::make_shared<SimulationStore>(
        StoreDependencies{purchaser_, service_, std::make_shared<InAppPurchaseSettings>(builder.Build()),
                          repository_, tracker_, nullptr});
  }
  // Each call makes a separate request, so a test that compares request ids has to hold on to the
  // one it passed in.
  std::shared_ptr<const PurchaseRequest> Request() const {
    return std::make_shared<const PurchaseRequest>(
        Text("com.kavrik.chips"), std::make_shared<const JsonObject>(JsonObject{{"slot", 1}}));
  }

  core::DateTime now_ = core::MakeDateTime(2024, 6, 1, 12);
  std::shared_ptr<testing::RecordingPurchaser> purchaser_ = std::make_shared<testing::RecordingPurchaser>();
  std::shared_ptr<ValidatingService> service_ = std::make_shared<ValidatingService>();
  std::shared_ptr<testing::CountingTracker> tracker_ = std::make_shared<testing::CountingTracker>();
  std::shared_ptr<PassthroughDataRepository> repository_;
};

// With no controller given, the purchase succeeds and is validated under a generated id of
// 8-4-4-4-12 lower-case hexadecimal digits. Its receipt is empty and its date is the overridden
// clock's.
TEST_F(SimulationStoreTest, DefaultControllerCompletesAndValidatesWithAFreshGuid) {
  auto store = Store(nullptr);
  EXPECT_TRUE(store->Initialize().Result().IsSuccessful());
  const auto request = Request();
  EXPECT_TRUE(store->Purchase(request).Result().IsSuccessful());
  ASSERT_EQ(service_->validated.size(), 1u);
  const auto& purchase = service_->validated[0].Purchase();
  ASSERT_NE(purchase, nullptr);
  EXPECT_TRUE(std::regex_match(purchase->TransactionId,
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  EXPECT_EQ(purchase->ReceiptData, "");
  EXPECT_EQ(purchase->Date, "2024-06-01T12:00:00Z");
  ASSERT_EQ(purchaser_->Kinds(), (std::vector<std::string>{"completed"}));
  ASSERT_TRUE(purchaser_->events[0].passthrough.has_value());
  EXPECT_EQ(purchaser_->events[0].passthrough->PurchaseRequestId, request->RequestId());
  std::vector<Taxonomy> counted;  // the factory tracks its validation beside the store's own counts
  for (const auto& count : tracker_->counts) {
    if (count.phylum == Text("purchase_callback")) counted.push_back(count);
  }
  // Asserted before indexing. The order matters too: the start, then the session with the
  // sanitized product id, then the completion.
  ASSERT_EQ(counted.size(), 3u);
  EXPECT_EQ(counted[0], (Taxonomy{"purchase", "purchase_callback", "", "start", std::nullopt}));
  EXPECT_EQ(counted[1], (Taxonomy{"purchase", "purchase_callback",
                                  Transaction::GetSanitizedProductId(Text("com.kavrik.chips")),
                                  "simulator_store", "session"}));
  EXPECT_EQ(counted[2].family, Text("complete"));
}

// Each row gives a controller answer, the kinds of record the purchaser should get, and whether
// the first record carries the request's passthrough data. The last two rows end the controller's
// task with an exception and a cancellation, which must be turned into records as well.
TEST_F(SimulationStoreTest, ControllerAnswersBecomeRecords) {
  const struct {
    const char* name;
    std::function<ConfigTask()> answer;
    std::vector<std::string> events;
    bool withRequest;
  } cases[] = {
      {"failed", [] { return Config(SimulatorPurchaseStatus::Failed); }, {"failed"}, true},
      {"cancelled", [] { return Config(SimulatorPurchaseStatus::Cancelled); }, {"cancelled"}, true},
      {"warning", [] { return Config(SimulatorPurchaseStatus::PurchaseWarning); }, {"warning"}, true},
      {"approval",
       [] { return Config(SimulatorPurchaseStatus::PurchasePendingApproval); },
       {"pending_approval"},
       true},
      {"unknown", [] { return Config(SimulatorPurchaseStatus::Unknown); }, {}, true},
      {"dropped metadata",
       [] { return Config(SimulatorPurchaseStatus::Success, true); },
       {"completed"},
       false},
      {"faulted",
       [] { return ConfigTask::FromException(std::make_exception_ptr(std::runtime_error("x"))); },
       {"failed"},
       true},
      {"canceled", [] { return ConfigTask::FromCanceled(); }, {"cancelled"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The purchaser is shared by all rows, so records of the previous row would otherwise be
    // counted in this one.
    purchaser_->events.clear();
    auto controller = std::make_shared<ScriptedController>();
    controller->answer = c.answer;
    // The call itself succeeds in every row, even for a faulted controller; the outcome is
    // reported only through the purchaser.
    EXPECT_TRUE(Store(controller)->Purchase(Request()).Result().IsSuccessful());
    ASSERT_EQ(purchaser_->Kinds(), c.events);
    // An Unknown status leaves no record, so there is no first event to look at.
    if (c.events.empty()) continue;
    const testing::RecordedEvent& event = purchaser_->events[0];
    EXPECT_EQ(event.passthrough.has_value(), c.withRequest);
    // Reached by the Failed status and by the faulted controller alike: the exception's own text
    // "x" does not show up in the record.
    if (c.events[0] == "failed") {
      ASSERT_NE(event.data.Failed(), nullptr);
      EXPECT_EQ(event.data.Failed()->ErrorMessage, "Simulated Failure");
      EXPECT_EQ(event.data.Failed()->Error, TransactionErrorType::PurchaseError);
    }
    if (c.events[0] == "warning") {
      EXPECT_EQ(event.message, "Simulated Warning");
    }
  }
}

// The status says Failed, yet the five-minute delay sends the purchase to validation and it
// completes. With the clock at 12:00, DelayedUntil is 12:05.
TEST_F(SimulationStoreTest, ADelayWinsOverTheStatusAndIsSentAsDelayedUntil) {
  auto controller = std::make_shared<ScriptedController>();
  controller->answer = [] { return Config(SimulatorPurchaseStatus::Failed, false, std::chrono::minutes(5)); };
  EXPECT_TRUE(Store(controller)->Purchase(Request()).Result().IsSuccessful());
  ASSERT_EQ(service_->validated.size(), 1u);
  const auto& purchase = service_->validated[0].Purchase();
  ASSERT_TRUE(purchase && purchase->Simulator);
  EXPECT_EQ(purchase->Simulator->DelayedUntil, now_ + std::chrono::minutes(5));
  EXPECT_EQ(purchaser_->Kinds(), (std::vector<std::string>{"completed"}));
}

// With no items the controller is not asked; with "a" and "b" it is asked once, not twice. The
// Unknown answer keeps the purchaser's events empty.
TEST_F(SimulationStoreTest, PostInitializeChecksTheFirstItemOnly) {
  auto controller = std::make_shared<ScriptedController>();
  controller->answer = [] { return Config(SimulatorPurchaseStatus::Unknown); };
  auto store = Store(controller);
  EXPECT_TRUE(store->PostInitialize());
  EXPECT_EQ(controller->unconsumedAsked, 0);
  purchaser_->SetPurchasableItems({std::make_shared<const PurchasableItem>(Text("a")),
                                   std::make_shared<const PurchasableItem>(Text("b"))});
  EXPECT_TRUE(store->PostInitialize());
  EXPECT_EQ(controller->unconsumedAsked, 1);
  EXPECT_TRUE(purchaser_->events.empty());
  // In production a simulated unconsumed purchase would grant goods without a store: no check.
  EXPECT_TRUE(Store(controller, Environment::Production)->PostInitialize());
  // The controller is shared by both stores, so an unchanged total shows that the production store
  // did not ask.
  EXPECT_EQ(controller->unconsumedAsked, 1);
}

// Of three entries, "a" is complete and becomes a listing, "b" has no price fields and is reported
// as invalid, and 7 is not an object, so it is logged and left out of both lists. One bad entry
// does not fail the fetch.
TEST_F(SimulationStoreTest, ListingsFromThePaymentsService) {
  service_->products = InAppPurchaseServiceResult(core::Json::Deserialize(R"({"products":[
      {"product_id":"a","name":"A","description":"d","display_price":"$1","currency":"USD","price_amount":1},
      {"product_id":"b","name":"B","description":"d","currency":"USD"},
      7]})")
                                                      .GetIf<JsonObject>()[0]);
  auto store = Store(nullptr);
  const auto listed = store->FetchStoreProducts({"a", "b"}).Result();
  ASSERT_TRUE(listed.IsSuccessful());
  ASSERT_EQ(listed.StoreProducts()->size(), 1u);
  EXPECT_EQ((*listed.StoreProducts())[0].DisplayPrice, Text("$1"));
  ASSERT_EQ(listed.InvalidStoreProducts()->size(), 1u);
  EXPECT_EQ((*listed.InvalidStoreProducts())[0].ProductId, Text("b"));
  EXPECT_EQ(CountLogs("code=simulation_get_products_failure, categlory=product_not_valid_json"), 1u);

  // A response without a "products" key fails the whole fetch, unlike a bad entry inside the list.
  service_->products = InAppPurchaseServiceResult(JsonObject{{"other", 1}});
  const auto empty = store->FetchStoreProducts({"a"}).Result();
  ASSERT_FALSE(empty.IsSuccessful());
  EXPECT_EQ(empty.ErrorValue(), FetchStoreProductsError::InvalidResponse);
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(empty.ErrorInfo()->Message().rfind(
                "invalid response from Facebook Store Fetch Products (no products): ", 0),
            0u);
  // A failure from the service itself surfaces as the same error value as a malformed response.
  service_->products = InAppPurchaseServiceResult::Error("down");
  EXPECT_EQ(store->FetchStoreProducts({"a"}).Result().ErrorValue(), FetchStoreProductsError::InvalidResponse);
}

}  // namespace
}  // namespace kavrik::payments
