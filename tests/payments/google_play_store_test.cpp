/*
 * Runs GooglePlayStore against a scripted billing plugin and checks the records, calls and log
 * lines that result. The store calls the plugin, whose answers return through registered callbacks
 * and are handled in a later frame, so tests script an answer, call the store, run frames and then
 * look at the fixture. Timeouts and retry delays follow a manual clock moved by Advance.
 * GooglePlayRestoreTest puts the real payments service and a loopback server behind the store, so
 * its loops also have to give real time to the network.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <utility>

#include "core/engine/plugin_callback_bridge.h"
#include "core/json/json.h"
#include "core/util/collections_util.h"
#include "payments/stores/google_play_store.h"
#include "store_adapter_fixture.h"

namespace kavrik::payments {
namespace {

using core::JsonObject;
using platform::billing::GooglePlayBillingBridge;
using platform::billing::Listing;
using Outcome = GooglePlayBillingBridge::PurchaseOutcome;

class GooglePlayStoreTest : public testing::StoreAdapterTest {
 protected:
  // Creates the store without starting it; tests of the start-up call Initialize themselves.
  // Without a service argument the tests read the fixture's service_ to see what was validated.
  std::shared_ptr<GooglePlayStore> Store(std::shared_ptr<InAppPurchaseServiceBase> service = nullptr) {
    return GooglePlayStore::Create(Dependencies(std::move(service)));
  }
  // Looked up on each call because tests replace plugins_ with a new device. A reference kept
  // across that would still point to the old device's plugin.
  GooglePlayBillingBridge& Plugin() { return *plugins_->GooglePlay(); }
  std::vector<std::string> Kinds() const { return purchaser_->Kinds(); }
};

TEST_F(GooglePlayStoreTest, PluginIsMadeWithTheBridgeKeyAndCallbacksAndDestroyedOnDispose) {
  auto store = Store();
  const auto made = plugins_->CallsOf("<init>");
  ASSERT_EQ(made.size(), 1u);
  // The first recorded call has to be the attachment of the thread, ahead of the plugin's
  // constructor.
  EXPECT_EQ(plugins_->Calls().front().method, "AttachCurrentThread");
  EXPECT_EQ(made[0].className, "GooglePlayBillingBridge");
  EXPECT_EQ(Arg(made[0], 0), "PluginCallbackBridge");
  EXPECT_EQ(Arg(made[0], 1), std::string(392, 'K'));
  const std::string callbacks = Arg(made[0], 2);
  EXPECT_EQ(callbacks, store->GetCallbacksInString());
  std::vector<std::string> ids;
  // Splits the callback list at each bar. For "a|b" the first pass takes "a" and moves start to 2;
  // the second finds no bar, takes the rest "b" and ends the loop through the npos check.
  for (std::size_t start = 0, bar = 0; bar != std::string::npos; start = bar + 1) {
    bar = callbacks.find('|', start);
    ids.push_back(callbacks.substr(start, bar == std::string::npos ? bar : bar - start));
  }
  ASSERT_EQ(ids.size(), 7u);

  store->Dispose();
  EXPECT_EQ(CallsOf("destroy").size(), 1u);
  EXPECT_TRUE(Plugin().Destroyed());
  // Unregistering an unknown id returns false, so false here means that Dispose had already
  // removed the callback.
  for (const auto& id : ids)
    EXPECT_FALSE(core::PluginCallbackBridge::Instance().UnregisterCallback(id)) << id;
}

TEST_F(GooglePlayStoreTest, AFullCallbackBridgeLeavesTheStoreWithoutPluginAndItsStartUpFails) {
  auto& bridge = core::PluginCallbackBridge::Instance();
  // Takes up the free places until registration is refused, so the store cannot register its own
  // callbacks.
  while (bridge.RegisterPluginCallback([](const core::PluginCallbackResult&) {}, true)) {
  }
  auto store = Store();
  EXPECT_TRUE(CallsOf("<init>").empty());
  auto started = store->Initialize();
  // The task is complete without a frame: with no plugin there is no answer to wait for.
  ASSERT_TRUE(started.IsCompleted());
  EXPECT_EQ(started.Result().ErrorInfo()->Message(), "The Google Play billing plugin is not available");
  EXPECT_EQ(
      CountLogs("Exception in GooglePlayStore.Initialize: The Google Play billing plugin is not available"),
      1u);
}

TEST_F(GooglePlayStoreTest, InitializationEndsByCallbackOrTimeout) {
  auto store = Store();
  auto ok = store->Initialize();
  EXPECT_FALSE(ok.IsCompleted());  // the answer comes with the next frame
  Frame();
  ASSERT_TRUE(ok.IsCompleted());
  EXPECT_TRUE(ok.Result().IsSuccessful());

  // Status, response code and message. A false status ends the start-up as a failure with both
  // values in the text, and does not keep a later start from being made.
  Plugin().SetInit({false, -2, "x"});
  auto refused = store->Initialize();
  Frame();
  ASSERT_TRUE(refused.IsCompleted());
  ASSERT_FALSE(refused.Result().IsSuccessful());
  EXPECT_EQ(refused.Result().ErrorInfo()->Message(),
            "Billing is not supported for this device ResponseCode=-2, SubMessage : x");

  // From here on the plugin takes the call but never answers, so the clock is the one thing that
  // can end the start-up.
  Plugin().Answers().SetDelivery(testing::CallbackKind::Initialization, testing::Delivery::Never);
  auto silent = store->Initialize();
  auto again = store->Initialize();
  // While a start-up is open, a second call returns the same task and just logs. The plugin
  // therefore sees three connections: the good one, the refused one and the silent one.
  EXPECT_TRUE(again == silent);
  EXPECT_EQ(CountLogs("Called GooglePlayStore.Initialize twice before the first one finished."), 1u);
  EXPECT_EQ(CallsOf("startServiceConnection").size(), 3u);
  Frames(3);
  // One millisecond short of the fifteen-second limit, then exactly on it. The frames before it
  // show that frames alone do not end the wait.
  Advance(std::chrono::milliseconds(14999));
  EXPECT_FALSE(silent.IsCompleted());
  Advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(silent.IsCompleted());
  EXPECT_EQ(silent.Result().ErrorInfo()->Message(), "GooglePlay Initialize timeout occurred.");
  EXPECT_EQ(CountLogs("GooglePlay Initialize timeout occurred, code=google_play_initialize_timeout."), 1u);
  auto next = store->Initialize();  // a timed-out start-up may be tried again
  EXPECT_FALSE(next == silent);
  EXPECT_EQ(CallsOf("startServiceConnection").size(), 4u);
  // Lets the repeated start-up time out as well, which shows that the new attempt has a full
  // timeout of its own.
  Advance(std::chrono::seconds(15));
  EXPECT_TRUE(next.IsCompleted());
}

TEST_F(GooglePlayStoreTest, PurchaseOutcomesBecomeRecords) {
  // An outcome is status, result code, response code and purchase state. Response 1 is a
  // cancellation with result 0 or -1, while result 5 is invalid whatever the response. State 2
  // means pending and wins over a false status. Response 7, already owned, makes the store query
  // the owned purchases once, which the last column counts.
  const struct {
    const char* name;
    Outcome outcome;
    std::string event;
    std::optional<TransactionErrorType> error;
    std::string messageStart;
    std::size_t getPurchases;
  } cases[] = {
      {"bought", {}, "completed", std::nullopt, "", 0},
      {"cancelled in the flow", Outcome(false, 0, 1, 0), "cancelled", std::nullopt, "", 0},
      {"cancelled by the user", Outcome(false, -1, 1, 0), "cancelled", std::nullopt, "", 0},
      {"already owned", Outcome(false, 0, 7, 0), "failed", TransactionErrorType::PurchaseError,
       "Item already owned", 1},
      {"pending with status false", Outcome(false, -1, 4, 2), "pending_approval", std::nullopt, "", 0},
      {"pending", Outcome(true, -1, 0, 2), "pending_approval", std::nullopt, "", 0},
      {"invalid result code", Outcome(false, 5, 6, 0), "failed", TransactionErrorType::PurchaseError,
       "Purchase failed due to invalid result code. ResultCode=5, response=", 0},
      {"too old", Outcome(false, 0, 5, 0).OldGooglePlay(), "failed",
       TransactionErrorType::GooglePlayVersionTooOld,
       "GooglePlay version too low. ResponseCode=5. request_id=null, code=google_play_purchase_failure", 0},
      {"native error", Outcome(false, 0, 6, 0).Error(0, "Service down"), "failed",
       TransactionErrorType::PurchaseError, "Service down ResponseCode=6. request_id=null", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    purchaser_->events.clear();
    // A device of its own for each case, so that calls and owned purchases of earlier cases do not
    // count here.
    plugins_ = NewDevice(c.name);
    auto store = Store();
    const auto request = Request("com.kavrik.chips");
    const auto saved = Save(request);
    Plugin().QueuePurchase(c.outcome);
    auto purchase = store->Purchase(request);
    Frame();
    ASSERT_EQ(Kinds(), std::vector<std::string>{c.event});
    const auto& event = purchaser_->events[0];
    EXPECT_EQ(event.data.ProductId(), "com.kavrik.chips");
    ASSERT_TRUE(event.passthrough.has_value());
    // The request comes back from the repository with the event, found by its product although the
    // plugin knows nothing of it.
    EXPECT_EQ(event.passthrough->PurchaseRequestId, saved.PurchaseRequestId);
    if (c.error) {
      ASSERT_NE(event.data.Failed(), nullptr);
      EXPECT_EQ(event.data.Failed()->Error, *c.error);
      EXPECT_EQ(event.data.Failed()->ErrorMessage.rfind(c.messageStart, 0), 0u)
          << event.data.Failed()->ErrorMessage;
    }
    // A pending purchase may still be approved, so its task stays open; the other outcomes end it
    // within the frame.
    EXPECT_EQ(purchase.IsCompleted(), c.event != "pending_approval");
    EXPECT_EQ(CallsOf("getPurchases").size(), c.getPurchases);
    store->Dispose();
    // The cases buy the same product, so a request left behind could be matched to the next one's
    // purchase.
    repository_->Remove(saved.PurchaseRequestId);
  }
}

TEST_F(GooglePlayStoreTest, OrderIdFallsBackToTheTokenDigestAndMissingBothCreatesNothing) {
  auto store = Store();
  const auto request = Request("com.kavrik.chips");
  Save(request);
  // The token is there but no order id, so the transaction id becomes a hex digest of the token.
  // It depends on nothing else, which gives the same purchase the same id when it is reported
  // again.
  Plugin().QueuePurchase(Outcome().WithoutOrderId("token-abc"));
  EXPECT_TRUE(FramesUntilDone(store->Purchase(request)));
  ASSERT_EQ(service_->validated.size(), 1u);
  EXPECT_EQ(service_->validated[0].Purchase()->TransactionId, "4c39d5e1463a8a69fe074b81a6abbddcbb37d1e5");
  EXPECT_EQ(CountLogs("Order id is empty. Using a hash of the purchase token instead."), 1u);

  // With neither order id nor token there is nothing to identify the transaction by. The callback
  // logs an exception, nothing more is validated, and the second purchase stays open.
  Plugin().QueuePurchase(Outcome().WithoutOrderId(std::nullopt));
  const auto second = Request("com.kavrik.gold");
  Save(second);
  auto open = store->Purchase(second);
  Frame();
  EXPECT_FALSE(open.IsCompleted());  // no record: the product of the broken answer is not known
  EXPECT_EQ(CountLogs("Exception in GooglePlayStore.OnPurchaseCallback: "), 1u);
  EXPECT_EQ(service_->validated.size(), 1u);
}

// Reads prices the way the plugin writes them, whatever the device's number format.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
};

TEST_F(GooglePlayStoreTest, ListingsReadMicroUnitsCultureInvariantly) {
  // The locale takes ownership of the facet and deletes it, so the bare new does not leak. A
  // locale built this way has no name, and the standard does not promise that making it global
  // changes the C locale, which is why setlocale is called separately.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // The C locale is swapped only while no other thread of the test runs.
  const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);  // NOLINT(concurrency-mt-unsafe)
  // If the system lacks this locale the call returns null and changes nothing; the C++ locale
  // above still has its decimal comma.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // NOLINT(concurrency-mt-unsafe): where the system has it
  auto store = Store();
  // The last field is the price in millionths: 990000 / 1000000 = 0.99. An empty amount gives 0,
  // and "12x" is logged as unreadable, yet both products stay in the list.
  Plugin().AddListing({"com.kavrik.chips", "Chips", "A pile", "0,99 €", "EUR", "990000"});
  Plugin().AddListing({"com.kavrik.gold", "Gold", "A bar", "1,99 €", "EUR", ""});
  Plugin().AddListing({"com.kavrik.none", "", "", "", "EUR", "12x"});
  auto listed = store->FetchStoreProducts({"com.kavrik.chips", "com.kavrik.gold", "com.kavrik.none"});
  Frame();
  // Both locales are restored before the first assertion, because a failing ASSERT returns at once
  // and would leave them changed for the tests that follow.
  std::locale::global(previous);
  std::setlocale(LC_NUMERIC, previousC.c_str());  // NOLINT(concurrency-mt-unsafe): as above
  ASSERT_TRUE(listed.IsCompleted());
  const auto& result = listed.Result();
  ASSERT_TRUE(result.IsSuccessful());
  ASSERT_EQ(result.StoreProducts()->size(), 3u);
  EXPECT_DOUBLE_EQ((*result.StoreProducts())[0].PriceAmount, 0.99);
  EXPECT_EQ((*result.StoreProducts())[0].Currency, Text("EUR"));
  EXPECT_DOUBLE_EQ((*result.StoreProducts())[1].PriceAmount, 0);
  EXPECT_EQ(CountLogs("Could not convert 12x to decimal"), 1u);
  // The plugin receives the ids as one JSON array in the order asked.
  EXPECT_EQ(Arg(CallsOf("getProductDetailsAsync")[0], 0),
            R"(["com.kavrik.chips","com.kavrik.gold","com.kavrik.none"])");
}

TEST_F(GooglePlayStoreTest, ListingFailures) {
  auto store = Store();
  auto none = store->FetchStoreProducts({});
  // No frame is needed: an empty request fails by itself without waiting for the plugin.
  ASSERT_TRUE(none.IsCompleted());
  EXPECT_EQ(none.Result().ErrorValue(), FetchStoreProductsError::EmptyResponse);
  EXPECT_EQ(CallsOf("getProductDetailsAsync").size(), 1u);  // asked all the same
  Frame();                                                  // its answer arrives and is dropped

  // An answer arrives but cannot be parsed. It is reported as a store that could not be reached,
  // and the task ends instead of waiting for the timeout.
  Plugin().Answers().SetDelivery(testing::CallbackKind::Products, testing::Delivery::Unreadable);
  auto unreadable = store->FetchStoreProducts({"com.kavrik.chips"});
  Frame();
  ASSERT_TRUE(unreadable.IsCompleted());
  EXPECT_EQ(unreadable.Result().ErrorValue(), FetchStoreProductsError::CouldNotReachStore);

  Plugin().Answers().SetDelivery(testing::CallbackKind::Products, testing::Delivery::Never);
  auto lost = store->FetchStoreProducts({"com.kavrik.chips"});
  Advance(std::chrono::seconds(10));
  ASSERT_TRUE(lost.IsCompleted());
  // A listing that times out after ten seconds is cancelled and has no error result, unlike a
  // start-up. Callers have to check for cancellation before they read the result.
  EXPECT_TRUE(lost.IsCanceled());
  EXPECT_EQ(CountLogs("GooglePlay FetchProducts timeout occurred, code=google_play_fetch_products_timeout."),
            1u);
}

TEST_F(GooglePlayStoreTest, FinishConsumesAllButDurableItems) {
  // The consumed column is the expected number of consume calls. Finishing a durable item succeeds
  // without one, so the purchase stays owned. The item type tells the plugin whether the token
  // belongs to a product or a subscription.
  const struct {
    const char* name;
    bool subscription;
    std::string type;
    std::size_t consumed;
    std::string itemType;
  } cases[] = {{"consumable", false, "consumable", 1, "inapp"},
               {"subscription", true, "subscription", 1, "subs"},
               {"durable", false, "durable", 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service_->validated.clear();
    plugins_ = NewDevice(c.name);
    auto store = Store();
    const auto request = Request("com.kavrik." + std::string(c.name), c.subscription, c.type);
    // FinishPurchase needs the product's type to decide about consuming, and takes it from the
    // offered items.
    Offer({request});
    Save(request);
    EXPECT_TRUE(FramesUntilDone(store->Purchase(request)));
    ASSERT_EQ(service_->validated.size(), 1u);
    // Calls made before the finish are subtracted, so the comparison counts just what
    // FinishPurchase itself caused.
    const std::size_t before = CallsOf("consumeAsync").size();
    auto finished = store->FinishPurchase(service_->validated[0]);
    FramesUntil(finished);
    ASSERT_TRUE(finished.IsCompleted());
    EXPECT_TRUE(finished.Result().IsSuccessful());
    const auto consumed = CallsOf("consumeAsync");
    ASSERT_EQ(consumed.size() - before, c.consumed);
    if (c.consumed == 1) {
      EXPECT_EQ(Arg(consumed.back(), 0),
                core::Json::Serialize(core::JsonValue(
                    JsonObject{{"token", service_->validated[0].Purchase()->GooglePlay->PurchaseToken},
                               {"itemType", c.itemType}})));
    }
    store->Dispose();
  }
  auto store = Store();
  const auto unknown =
      TransactionData("com.kavrik.gone", TransactionState::Completed, nullptr,
                      std::make_shared<TransactionData::PurchaseData>(
                          "t", "r", "d", TransactionData::GooglePlayData{"s", "p", 1, "tok"}));
  // The product was never offered, so the store fetches the products first, and that fetch fails.
  // Below, the fetch succeeds with an empty list, and the error changes from a failed fetch to an
  // invalid product id.
  auto failedFetch = store->FinishPurchase(unknown);
  ASSERT_TRUE(failedFetch.IsCompleted());
  EXPECT_EQ(failedFetch.Result().ErrorInfo()->Message(), "Error trying to fetchproducts");
  purchaser_->fetchProductsAnswer = platform::Task<FetchProductsResult>::FromResult(
      FetchProductsResult({}, std::nullopt, PurchasableItemsStatus::Successful));
  auto missing = store->FinishPurchase(unknown);
  ASSERT_TRUE(missing.IsCompleted());
  EXPECT_EQ(missing.Result().ErrorInfo()->Message(), "Invalid productId com.kavrik.gone");
  // The count runs over the whole test. Both fetches come from the unknown product, so the offered
  // ones in the loop were resolved without any.
  EXPECT_EQ(purchaser_->fetchProductsCalls, 2);
  // Without purchase data the preconditions fail at once, and the result can be read without a
  // frame.
  auto bare = store->FinishPurchase(TransactionData("p", TransactionState::Completed));
  EXPECT_EQ(bare.Result().ErrorInfo()->Message().rfind(
                "Unable to Finish Transaction. Preconditions were not met. ", 0),
            0u);
}

TEST_F(GooglePlayStoreTest, NativeLogCodesAreCountedAsConnectionStates) {
  auto store = Store();
  // Two codes mean disconnected, 10011 and -1. A null name marks a code that is no connection
  // state: it is logged as unknown and must not be counted.
  const struct {
    int code;
    const char* clazz;
  } cases[] = {{10011, "disconnected"},
               {-1, "disconnected"},
               {10012, "Reconnected"},
               {10013, "Connected"},
               {10004, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    tracker_->counts.clear();
    Plugin().SendNativeLog(c.code, "m", "GooglePlayBillingBridge", 2);
    Frame();
    if (c.clazz == nullptr) {
      EXPECT_TRUE(tracker_->counts.empty());
      EXPECT_EQ(
          CountLogs("TrackOnNativeStateChange:: Default switch case. Unknown log code. Log code = 10004"),
          1u);
    } else {
      ASSERT_EQ(tracker_->counts.size(), 1u);
      EXPECT_EQ(tracker_->counts[0],
                (Taxonomy{"native_plugin_android", "state_change", c.clazz, std::nullopt, std::nullopt}));
    }
  }
  // Code 10004 is still handled as a message of its own, beside the line about the unknown state.
  EXPECT_EQ(CountLogs("Receipt signature validation failed. Please make sure the GooglePlayKey is valid "
                      "ResponseCode=10004"),
            1u);
}

// Restores go to the loopback payments service.
class GooglePlayRestoreTest : public GooglePlayStoreTest {
 protected:
  void SetUp() override {
    GooglePlayStoreTest::SetUp();
    // The real service sends its requests through client_, so the client gets a session with a
    // token and a player id. The lambda is called on the spot and hands over the finished session.
    client_->SetSession([this] {
      auto session = SessionWithToken();
      session->SetPlayerId(kit::Pid::FromVid(kit::Vid(std::int64_t{77})));
      return session;
    }());
    builder_.GameVersion = "1.2.3";
  }
  // A new service on each call, built from the builder's current settings, so changes to builder_
  // have to come first.
  std::shared_ptr<InAppPurchaseService> Service() {
    return std::make_shared<InAppPurchaseService>(client_, Settings(),
                                                  std::make_shared<kit::testing::FakeDevice>());
  }
};

TEST_F(GooglePlayRestoreTest, ReceiptsArePostedAsPairsWithAtMostFiveRetries) {
  auto store = Store(Service());
  auto request = Request("com.kavrik.chips");
  Save(request);
  // The purchase goes through on the device but its answer never arrives. That leaves an owned
  // receipt for the restore to find, and no validation request mixes with the reclaims counted
  // below.
  Plugin().Answers().SetDelivery(testing::CallbackKind::Purchase, testing::Delivery::Never);
  (void)store->Purchase(request);
  reply_ = tests::TestReply{500, "{}", {}, {}, false};
  store->RestorePurchases();
  // Each round moves the manual clock by 20 ms for the retry delays and sleeps 1 ms for the
  // loopback server, whose work takes real time. The limit of 400 rounds, 8 seconds on the manual
  // clock, keeps a broken retry from hanging the test.
  for (int i = 0; i < 400 && server_->Requests().size() < 6; ++i) {
    Frame();
    Advance(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The sixth request has been seen, but its reply may still be on the way; these frames let the
  // final failure reach the purchaser.
  Frames(5);
  const auto requests = server_->Requests();
  ASSERT_EQ(requests.size(), 6u);  // the first attempt and five retries
  EXPECT_EQ(requests[0].target, "/iap/v3/reclaim");
  const auto body = core::Json::Deserialize(requests[0].body);
  const auto* pairs = body.GetIf<JsonObject>()->Find("receipt_pairs");
  ASSERT_NE(pairs, nullptr);
  const auto& owned = Plugin().Owned().at(0);
  const auto* first = pairs->GetIf<core::JsonValue::List>()->at(0).GetIf<JsonObject>();
  EXPECT_EQ(core::CollectionsUtil::GetString(*first, "receipt_signature", ""), owned.signature);
  // The receipt data is the purchase itself and contains the token; the signature travels beside
  // it, so each pair can be checked on its own.
  EXPECT_NE(core::CollectionsUtil::GetString(*first, "receipt_data", "").find(owned.purchaseToken),
            std::string::npos);
  EXPECT_EQ(CountLogs("GooglePlayStore.OnRestorePurchaseCallback():: Result is not successful."), 1u);
  // The restore event comes once, after the last attempt, and its first value tells that the
  // restore failed.
  ASSERT_EQ(purchaser_->restores.size(), 1u);
  EXPECT_FALSE(purchaser_->restores[0].first);
}

// Disposed while its restore waits to retry: no further request leaves and no restore event is
// raised, however far the clock runs.
TEST_F(GooglePlayRestoreTest, DisposeStopsTheRestoreRetries) {
  auto store = Store(Service());
  auto request = Request("com.kavrik.chips");
  Save(request);
  Plugin().Answers().SetDelivery(testing::CallbackKind::Purchase, testing::Delivery::Never);
  (void)store->Purchase(request);
  reply_ = tests::TestReply{500, "{}", {}, {}, false};
  store->RestorePurchases();
  // The clock stands still here, unlike in the test above, so the first retry cannot fall due
  // before the store is disposed.
  for (int i = 0; i < 400 && server_->Requests().empty(); ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Lets the store take in the refusal, so that Dispose meets a restore waiting for its retry and
  // not one waiting for its reply.
  Frames(5);
  ASSERT_EQ(server_->Requests().size(), 1u);
  store->Dispose();
  // Fifty seconds on the manual clock, with frames and real time for the server, so a surviving
  // retry would show up as a second request.
  for (int i = 0; i < 50; ++i) {
    Frame();
    Advance(std::chrono::seconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(server_->Requests().size(), 1u);
  EXPECT_TRUE(purchaser_->restores.empty());
}

TEST_F(GooglePlayRestoreTest, OwnedPurchaseOfAnEndedProcessIsValidatedAfterRestart) {
  auto request = Request("com.kavrik.chips");
  const auto saved = Save(request);
  {
    // The store ends with this block and without Dispose, as it would when a process is killed.
    auto store = Store(Service());
    Plugin().Answers().SetDelivery(testing::CallbackKind::Purchase, testing::Delivery::Never);
    (void)store->Purchase(request);  // bought, but the process ends before the answer arrives
  }
  // A copy, because the plugin that holds the purchase is replaced below.
  const auto owned = Plugin().Owned().at(0);
  // Stands for the restart. The engine's state is dropped, so the data path has to be set again
  // before the repository is made: it must read the same folder to find the request saved above.
  platform::Engine::Instance().ResetForTests();
  platform::Application::Instance().SetPersistentDataPath(folder_.Path());
  plugins_ = NewDevice();
  repository_ = MakeRepository();
  // The reply names the order id of the owned purchase. customAttributes is a JSON text inside a
  // string, hence the escaped quotes, and should come out as the metadata {"slot": 4}.
  reply_ = tests::TestReply{200,
                            R"({"transaction":{"transaction_identifier":")" + owned.orderId +
                                R"(","customAttributes":"{\"slot\":4}"}})",
                            {},
                            {},
                            false};
  auto store = Store(Service());
  // The new plugin still reports the purchase, which belongs to the device and not to the ended
  // process.
  ASSERT_EQ(Plugin().Owned().size(), 1u);
  EXPECT_TRUE(store->PostInitialize());
  // Validation goes over the loopback server, so the loop gives it real time between frames. It
  // stops at the first event or after 2000 rounds.
  for (int i = 0; i < 2000 && purchaser_->events.empty(); ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(Kinds(), std::vector<std::string>{"completed"});
  const auto& event = purchaser_->events[0];
  EXPECT_EQ(event.data.Purchase()->TransactionId, owned.orderId);
  ASSERT_TRUE(event.passthrough.has_value());
  // The purchase is matched to the request saved before the restart, and line by line the new
  // repository now also finds that request by its transaction id.
  EXPECT_EQ(event.passthrough->PurchaseRequestId, saved.PurchaseRequestId);
  ASSERT_NE(event.passthrough->Metadata, nullptr);
  EXPECT_EQ(*event.passthrough->Metadata, (JsonObject{{"slot", 4}}));
  EXPECT_EQ(repository_->FindByTransactionId(owned.orderId)->PurchaseRequestId, saved.PurchaseRequestId);
  ASSERT_EQ(server_->Requests().size(), 1u);
  EXPECT_EQ(server_->Requests()[0].target, "/iap/v3/transactions");
  // Token, signature and purchase data are sent to the service but must not appear in a log.
  EXPECT_FALSE(AnyLogHolds(owned.purchaseToken));
  EXPECT_FALSE(AnyLogHolds(owned.signature));
  EXPECT_FALSE(AnyLogHolds("packageName"));  // the purchase data itself
}

TEST_F(GooglePlayRestoreTest, NoReceiptsNoRequest) {
  // Nothing was bought on this device, so the restore finds no receipts and ends as a success
  // without asking the service.
  auto store = Store(Service());
  store->RestorePurchases();
  Frames(3);
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_EQ(CountLogs("User has no purchases. Returning success without making a request."), 1u);
  // Now the query itself fails, which is not the same as having no purchases: code and message are
  // logged, and again no request is sent. The manual subscription reclaim meets the same failure.
  Plugin().SetRestoreFails(6, "broken");
  store->SubscriptionManualReclaim();
  Frames(2);
  EXPECT_EQ(CountLogs("Status is false. ResponseCode = 6, ErrorMessage = broken"), 1u);
  EXPECT_TRUE(server_->Requests().empty());
}

}  // namespace
}  // namespace kavrik::payments
