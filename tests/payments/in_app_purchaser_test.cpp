// The purchaser over the Google Play stand-in: the catalogue choice on real cache files, the store
// waits and retries on a manual clock, and whole purchases through a loopback payments service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/json/json.h"
#include "core/util/collections_util.h"
#include "payments/in_app_purchase_package.h"
#include "payments/in_app_purchaser.h"
#include "payments/stores/google_play_store.h"
#include "payments/stores/simulation_store.h"
#include "payments/whole_file.h"
#include "tests/payments/signed_catalog.h"
#include "tests/payments/store_adapter_fixture.h"

namespace kavrik::payments {
namespace {

namespace fs = std::filesystem;
using core::JsonObject;
using platform::billing::GooglePlayBillingBridge;
using testing::CallbackKind;
using testing::Delivery;
using Outcome = GooglePlayBillingBridge::PurchaseOutcome;

// Both the packaged catalogue and the one the loopback server sends. It has two items, so a
// published count of 2 tells it from the cached catalogue of the first test, which gives 1.
constexpr const char* kTwoProducts =
    R"([{"product_code":"chips_1","product_id":"com.kavrik.chips1","usd_amount":"0.99"},
        {"product_code":"chips_2","product_id":"com.kavrik.chips2","usd_amount":"1.99"}])";

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, so a check
// that some text is gone also passes when the file itself is gone.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PurchaserTest : public testing::StoreAdapterTest {
 protected:
  void SetUp() override {
    StoreAdapterTest::SetUp();
    // One server for the catalogue file and the payments service, answering by path.
    server_ = std::make_unique<tests::WebTestServer>([this](const tests::RecordedRequest& request) {
      if (const auto routed = Routed(request.target)) return *routed;
      // Compares the end of the target, so what stands before it does not matter. A query string
      // prevents a match: /v3/transactions?page=2 does not end in /v3/transactions and gets the
      // empty object unless a test routes it.
      const auto endsWith = [&](std::string_view tail) {
        return request.target.size() >= tail.size() &&
               request.target.compare(request.target.size() - tail.size(), tail.size(), tail) == 0;
      };
      // catalog_ and initializeAnswer_ are read at each request but not under the lock that guards
      // the routes, so a test sets them before it makes its purchaser.
      if (endsWith(".json")) return Reply(catalog_);
      if (endsWith("/v3/transactions/initialize")) return Reply(initializeAnswer_);
      if (endsWith("/v3/transactions")) return Reply(R"({"transaction":{"transaction_identifier":"srv"}})");
      if (endsWith("/v3/getCountryOfPurchase")) return Reply(R"({"country":"US","currency":"USD"})");
      return Reply("{}");
    });
    client_ = MakeServiceClient();
    builder_.Platform = core::Platform::Android;
    builder_.Environment = Environment::Staging;
    builder_.GameVersion = "1.2.3";
    builder_.ClientSharedKey = testing::kCatalogKey;
    builder_.VarloAppId = "app-1";
    // The first and the longest delay are equal, so the wait between two attempts to start the
    // store does not grow.
    builder_.StoreInitRetryInitialDelay = std::chrono::seconds(1);
    builder_.StoreInitMaxRetryDelay = std::chrono::seconds(1);
    builder_.RefreshCatalogDelay = std::chrono::seconds(300);
    // Without retries a failed catalogue fetch ends at its first failure, which keeps the times
    // and counts in the tests easy to predict.
    builder_.StoreCatalogMaxRetries = 0;
    builder_.CatalogMaxRetries = 0;
    // The timestamp decides between this catalogue and a cached one in the first test, whose cases
    // are written around 1700000000.
    catalog_ = testing::Signed(kTwoProducts, R"("generatedTimestamp":1700000000,)");
  }
  void TearDown() override {
    // The purchaser is disposed before the base fixture is torn down. A test that has already
    // dropped its purchaser leaves null here.
    if (purchaser_) purchaser_->Dispose();
    purchaser_.reset();
    // The override is shared by all purchasers in the process, so one left set would reach the
    // next test.
    InAppPurchaser::OverrideStore() = nullptr;
    StoreAdapterTest::TearDown();
  }
  static tests::TestReply Reply(std::string body, int status = 200) {
    return tests::TestReply{status, std::move(body), {}, {}, false};
  }
  // Answers requests whose target holds `part` with `reply`, before the fixture's own answers.
  void Route(std::string part, tests::TestReply reply) {
    std::lock_guard lock(routesMutex_);
    // Setting a known part again replaces its reply in place, which lets a test turn a failure
    // into an answer half way. A new part goes to the end, and since Routed takes the first match,
    // a narrow part has to be added before a wider one that also fits.
    for (auto& [known, answer] : routes_)
      if (known == part) return void(answer = std::move(reply));
    routes_.emplace_back(std::move(part), std::move(reply));
  }
  // Returns a copy, because the stored reply may be replaced as soon as the lock is released.
  std::optional<tests::TestReply> Routed(const std::string& target) const {
    std::lock_guard lock(routesMutex_);
    for (const auto& [part, reply] : routes_)
      if (target.find(part) != std::string::npos) return reply;
    return std::nullopt;
  }
  // Gives one entry per matching request, repeats included, so its size is the number of calls
  // made.
  std::vector<std::string> TargetsWith(const std::string& part) const {
    std::vector<std::string> targets;
    for (const auto& request : server_->Requests())
      if (request.target.find(part) != std::string::npos) targets.push_back(request.target);
    return targets;
  }

  // Also the path given to the FileCatalogSerializer below, so what WriteCache stores is what the
  // purchaser loads.
  fs::path CachePath() const { return folder_.Path() / "IAP" / "cachedCatalog.json"; }
  // Takes the settings afresh on each call, so a change to builder_ counts from the next purchaser
  // on. Without a service of its own a test gets service_, not null; a test that wants no service
  // has to clear the field afterwards.
  InAppPurchaser::Collaborators Collaborators(std::shared_ptr<InAppPurchaseServiceBase> service = nullptr) {
    settings_ = Settings();
    auto catalog = std::make_shared<CatalogService>(
        MakeClient(std::chrono::seconds(5)), server_->BaseUrl() + "/GOOGLE_PLAY.json",
        std::chrono::seconds(5), Text(testing::kCatalogKey), settings_);
    // Filled by position, so the order here has to follow the members of the struct.
    return {catalog,
            service ? std::move(service) : service_,
            tracker_,
            settings_,
            std::make_shared<FileCatalogSerializer>(CachePath()),
            nullptr,
            dispatcher_};
  }
  // A purchaser with `initial` (a signed catalogue document) as its packaged catalogue.
  std::shared_ptr<InAppPurchaser> Make(const std::optional<std::string>& initial,
                                       std::shared_ptr<kit::ServiceClientBase> client = nullptr,
                                       std::shared_ptr<InAppPurchaseServiceBase> service = nullptr) {
    // Goes through the creation path that reads a packaged file, with a reader that answers from
    // memory. The purchaser is also kept in purchaser_, so that TearDown can dispose it when a
    // failed ASSERT ends the test early.
    purchaser_ = InAppPurchaser::CreateWithCatalogFromFile(
        Collaborators(std::move(service)), std::nullopt, std::move(client),
        [initial](const std::string& path) -> std::optional<std::string> {
          // The path is the store's SKU without .json. With a label or another store the purchaser
          // would ask for a different path and find no packaged catalogue.
          if (path != "IAP/GOOGLE_PLAY") return std::nullopt;
          return initial;
        });
    return purchaser_;
  }
  // The items are put in as they are, so they must already be a JSON array.
  void WriteCache(std::int64_t timestamp, const std::string& items) {
    WriteWholeFile(CachePath(),
                   R"({"timestamp":)" + std::to_string(timestamp) + R"(,"catalog":)" + items + "}");
  }

 public:
  // Public because the arrange lambdas of the refusal test reach it through a PurchaseFlowTest
  // reference, which protected access from a derived test class does not allow. It goes through
  // plugins_ each time, since that test swaps the device between cases.
  GooglePlayBillingBridge& Plugin() { return *plugins_->GooglePlay(); }

 protected:
  // Frames (with real sleeps for the loopback server) until `done` holds; bounded.
  template <typename F>
  bool FramesUntilTrue(F done, int limit = 3000) {
    // The condition is checked before the first frame, so one that already holds costs no frame.
    // When it never holds, the default limit means 3000 frames and at least three seconds of real
    // time.
    for (int i = 0; i < limit && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // The real service over client_, the same client that SignIn gives its session to. Its calls
  // therefore reach the loopback server, unlike those to service_.
  std::shared_ptr<InAppPurchaseService> LoopbackService() {
    return std::make_shared<InAppPurchaseService>(client_, Settings(),
                                                  std::make_shared<kit::testing::FakeDevice>());
  }
  // Needs client_, so it can run only after the base SetUp. The player id is derived from vid, and
  // the web store test builds its expected address from the same 12345, so the two have to change
  // together.
  void SignIn(std::int64_t vid = 12345) {
    auto session = std::make_shared<kit::ServiceSession>("pw", kit::Vid(vid), kit::Snid::Facebook,
                                                         kit::Snuid(std::string("fb-1")));
    // The token lasts an hour, well beyond the ten minutes by which the refusal test moves the
    // clock.
    session->SetToken(std::string("session-token-1"),
                      core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
    session->SetPlayerId(kit::Pid::FromVid(kit::Vid(vid)));
    client_->SetSession(session);
  }
  // The slot is metadata that has to come back with the completed purchase, so a test can tell
  // which request a purchase was matched with.
  PurchaseRequest RequestFor(const std::string& productId, int slot) {
    return PurchaseRequest(Text(productId), std::make_shared<const JsonObject>(JsonObject{{"slot", slot}}));
  }

  mutable std::mutex routesMutex_;
  std::vector<std::pair<std::string, tests::TestReply>> routes_;
  std::string catalog_;
  // Without a screen_result the purchase goes on to the store; the risk test puts a rejection
  // here.
  std::string initializeAnswer_ = "{}";
  std::shared_ptr<InAppPurchaseSettings> settings_;
  std::shared_ptr<InAppPurchaser> purchaser_;
};

TEST_F(PurchaserTest, TheCatalogueComesFromTheCacheOrThePackagedFileByTimestamp) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> cacheTimestamp;  // none: no cache file; 0: an unreadable one
    bool initial;                                // the packaged catalogue (generated at 1700000000)
    const char* clazz;
    std::size_t items;
  };
  // Two entries share a product code but not a product id. The second is skipped when the
  // catalogue is published, so this cache gives 1 item and not 2.
  const std::string cachedItems =
      R"([{"product_code":"cached_1","product_id":"com.kavrik.cached1"},{"product_code":"cached_1","product_id":"com.kavrik.cached2"}])";
  // With both sources at hand the cache wins a tie at 1700000000, while a cache from 1600000000
  // loses to the packaged file. An unreadable cache counts as none. With neither source an empty
  // catalogue is still published.
  for (const Case& c : {Case{"equal timestamps", 1700000000, true, "cached_selected", 1},
                        Case{"newer initial", 1600000000, true, "default_selected", 2},
                        Case{"unusable cache", 0, true, "default_only", 2},
                        Case{"neither", std::nullopt, false, "no_catalog", 0}}) {
    SCOPED_TRACE(c.name);
    // Each case leaves a cache file behind, which would otherwise take part in the choice of the
    // next case.
    fs::remove_all(CachePath().parent_path());
    // An empty optional is not equal to 0, so the case without a cache passes both branches and no
    // file is written.
    if (c.cacheTimestamp == 0) {
      WriteWholeFile(CachePath(), "{not json");
    } else if (c.cacheTimestamp) {
      WriteCache(*c.cacheTimestamp, cachedItems);
    }
    tracker_->Clear();
    // The listener has to be attached before Initialize, because the catalogue is published within
    // that call.
    builder_.InitializeInAppPurchaserOnConstruct = false;
    auto purchaser = Make(c.initial ? std::optional<std::string>(catalog_) : std::nullopt);
    std::vector<std::size_t> published;
    purchaser->CatalogUpdated().Subscribe([&](const InAppPurchaserBase&, const CatalogEventArgs& args) {
      EXPECT_TRUE(args.OldPurchasableItems().empty());
      published.push_back(args.NewPurchasableItems().size());
    });
    (void)purchaser->Initialize();
    ASSERT_EQ(published, std::vector<std::size_t>{c.items});  // at once, within Initialize
    // One index serves both lists of the tracker below, counts and attributes.
    const int load = tracker_->IndexOf("initial_catalog", "load");
    ASSERT_GE(load, 0);
    EXPECT_EQ(tracker_->counts[load].clazz, Text(c.clazz));
    EXPECT_EQ(tracker_->attributes[load], Text(purchaser->SessionId()));
    EXPECT_EQ(purchaser->PurchasableItems().size(), c.items);
    EXPECT_EQ(purchaser->PurchasableItemsById(), purchaser->PurchasableItemsByProductCode());
    // The cache holds every item received, the skipped duplicate included.
    const auto saved = core::Json::Deserialize(ReadText(CachePath()));
    ASSERT_NE(saved.GetIf<JsonObject>(), nullptr);
    const auto* items = saved.GetIf<JsonObject>()->Find("catalog")->GetIf<core::JsonValue::List>();
    // In the last case the file is written as well, with an empty list, so the cache can be parsed
    // after each of the four starts.
    EXPECT_EQ(items->size(), std::string(c.clazz) == "cached_selected" ? 2u : c.items);
    purchaser->Dispose();
  }
  EXPECT_GE(CountLogs("Initial catalog contains multiple items with the same product code: cached_1"), 1u);
}

TEST_F(PurchaserTest, AStoreThatNeverStartsEndsEachFetchAtItsTimeOutAndTheRefreshGoesOn) {
  builder_.StoreInitTimeout = std::chrono::seconds(15);
  builder_.RefreshCatalogDelay = std::chrono::seconds(40);
  builder_.InitializeInAppPurchaserOnConstruct = false;
  auto purchaser = Make(catalog_);
  // The store never reports that it has started, so only the manual clock can end a wait for it.
  Plugin().Answers().SetDelivery(CallbackKind::Initialization, Delivery::Never);
  (void)purchaser->Initialize();
  int updates = 0;
  // Attached after Initialize, so the packaged catalogue published there is not counted and
  // updates stays at 0 unless a fetch publishes something.
  purchaser->CatalogUpdated().Subscribe(
      [&](const InAppPurchaserBase&, const CatalogEventArgs&) { ++updates; });
  auto fetch = purchaser->FetchProducts();
  // One millisecond short of the 15 s limit, then exactly on it: the wait must end neither early
  // nor late.
  Advance(std::chrono::milliseconds(14999));
  EXPECT_FALSE(fetch.IsCompleted());
  Advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(fetch.IsCompleted());
  // A time-out here is not a failed result. It is successful with a status that says nothing was
  // fetched, and it carries the two packaged items, so the game still has a catalogue.
  EXPECT_TRUE(fetch.Result().IsSuccessful());
  EXPECT_EQ(fetch.Result().Status(), PurchasableItemsStatus::CatalogAndStoreProductsNotFetched);
  EXPECT_EQ(fetch.Result().PurchasableItems().size(), 2u);
  EXPECT_EQ(updates, 0);
  EXPECT_GE(CountLogs("code=store_init_timed_out"), 1u);
  // Every RefreshCatalogDelay after a fetch ends, a new one starts.
  const std::size_t started = tracker_->Count("get_products", "started");
  for (int round = 1; round <= 3; ++round) {
    // The delay runs from the end of a fetch and not from its start. Each round is thus 40 s of
    // delay and 15 s of waiting for the store, and the starts come 55 s apart.
    Advance(std::chrono::seconds(40));
    EXPECT_EQ(tracker_->Count("get_products", "started"), started + static_cast<std::size_t>(round));
    Advance(std::chrono::seconds(15));  // that fetch's own wait for the store
  }
  EXPECT_EQ(updates, 0);
}

// A quit 10 s into a 30 s wait for the store: the wait ends as cancelled, never as the time-out,
// and the step after it (the fetch) does not run on the disposed purchaser.
TEST_F(PurchaserTest, AWaitForTheStoreEndedByDisposeSaysSoAndIsNoTimeOut) {
  builder_.StoreInitTimeout = std::chrono::seconds(30);
  builder_.InitializeInAppPurchaserOnConstruct = false;
  auto purchaser = Make(catalog_);
  Plugin().Answers().SetDelivery(CallbackKind::Initialization, Delivery::Never);
  (void)purchaser->Initialize();
  auto fetch = purchaser->FetchProducts();
  Advance(std::chrono::seconds(10));
  purchaser->Dispose();
  // Brings the total to 40 s, past the 30 s limit, so a wait that was still running would log its
  // time-out now.
  Advance(std::chrono::seconds(30));
  Frames(3);
  EXPECT_EQ(CountLogs("Timed out after"), 0u);
  EXPECT_GE(CountLogs("Stopped waiting for store to initialize: the purchaser was disposed."), 1u);
  // The fetch may stay open or be cancelled, but it must not end with a result.
  EXPECT_TRUE(!fetch.IsCompleted() || fetch.IsCanceled());
}

TEST_F(PurchaserTest, WithoutAListenerTheCompletionIsRetriedWithBackOffThenGivenUp) {
  builder_.StoreInitTimeout = std::chrono::seconds(15);
  auto purchaser = Make(catalog_);
  auto factory = purchaser->Store()->TransactionFactory();
  // Reports the completion straight to the purchaser, as a store does, while nobody listens to
  // PurchaseCompleted. The first attempt is made within this call.
  purchaser->OnPurchaseCompletedEvent(
      factory->CreateComplete("com.kavrik.chips1", "order-1", "receipt", "2024-06-01"), std::nullopt);
  const char* idle = "PurchaseCompleted callback is null. Cannot complete transaction(s)";
  EXPECT_EQ(CountLogs(idle), 1u);
  std::size_t attempts = 1;
  // The delay starts at 60 ms and doubles until it meets a limit: after 960 comes 1000 and not
  // 1920. These ten retries and the first attempt make 11.
  for (const int delay : {60, 120, 240, 480, 960, 1000, 1000, 1000, 1000, 1000}) {
    SCOPED_TRACE(delay);
    Advance(std::chrono::milliseconds(delay - 1));
    EXPECT_EQ(CountLogs(idle), attempts);
    Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(CountLogs(idle), ++attempts);
  }
  EXPECT_EQ(CountLogs("Complete transaction failed, result="), 1u);
  EXPECT_EQ(CountLogs("code=completetransaction_failed"), 1u);
  Advance(std::chrono::seconds(5));
  EXPECT_EQ(CountLogs(idle), 11u);
  // Giving up ends only the retries. The transaction stays in the queue and is still reported as
  // pending.
  EXPECT_EQ(purchaser->GetDiagnosticInfo().PendingComplete, 1);
}

// A whole purchase: Google Play stand-in, loopback payments service, the request on disk.
class PurchaseFlowTest : public PurchaserTest {
 protected:
  void SetUp() override {
    PurchaserTest::SetUp();
    // The client is made by the SetUp above, so the session can be set only after it.
    SignIn();
    builder_.StoreInitTimeout = std::chrono::seconds(15);
  }
  // Returns a purchaser whose store has started and whose first fetch is over, so a purchase in a
  // test meets neither wait. The listeners for completed and failed purchases are attached before
  // Initialize, so nothing reported during the start is missed.
  std::shared_ptr<InAppPurchaser> Ready() {
    builder_.InitializeInAppPurchaserOnConstruct = false;
    auto purchaser = Make(catalog_, client_, LoopbackService());
    purchaser->PurchaseCompleted().Subscribe(
        [this](const InAppPurchaserBase&, const PurchaseCompleteEventArgs& args) {
          completed_.push_back(args);
        });
    purchaser->PurchaseFailed().Subscribe(
        [this](const InAppPurchaserBase&, const PurchaseFailedEventArgs& args) { failed_.push_back(args); });
    // The ids are those in kTwoProducts. The last field is the price in millionths of the
    // currency: 990000 for 0,99 €.
    Plugin().AddListing({"com.kavrik.chips1", "Chips", "A pile of chips", "0,99 €", "EUR", "990000"});
    Plugin().AddListing({"com.kavrik.chips2", "More chips", "A pile of chips", "1,99 €", "EUR", "1990000"});
    // Reaches 2 in two steps: the packaged catalogue within Initialize, then the fetched one.
    int published = 0;
    const auto token = purchaser->CatalogUpdated().Subscribe(
        [&](const InAppPurchaserBase&, const CatalogEventArgs&) { ++published; });
    const auto ready = purchaser->Initialize();
    // Started, and the first fetch with the store's listings is in.
    EXPECT_TRUE(FramesUntilTrue([&] { return ready.IsCompleted() && published == 2; }));
    // The handler refers to the local published, so it has to be removed before this method
    // returns.
    purchaser->CatalogUpdated().Unsubscribe(token);
    return purchaser;
  }

 public:
  // The document of pending requests, named after the default of PassthroughDataRepositoryFileKey.
  // It is public for the same reason as Plugin.
  fs::path RepositoryFile() const { return folder_.Path() / "passthrough_data_repository.json"; }

  std::vector<PurchaseCompleteEventArgs> completed_;
  std::vector<PurchaseFailedEventArgs> failed_;
};

TEST_F(PurchaseFlowTest, ACompletedPurchaseIsSavedFirstRaisedUntilFinishedAndConsumedOnce) {
  auto purchaser = Ready();
  // Keeps the plugin's answer back until ReleaseHeld, so the test can look at the state between
  // asking the store and its answer.
  Plugin().Answers().SetDelivery(CallbackKind::Purchase, Delivery::Held);
  const PurchaseRequest first = RequestFor("com.kavrik.chips1", 1);
  auto done = purchaser->Purchase(first);
  ASSERT_TRUE(FramesUntilTrue([&] { return !CallsOf("purchase").empty(); }));
  // The plugin has the purchase; the request was on disk before it was asked.
  EXPECT_NE(ReadText(RepositoryFile()).find(first.RequestId()), std::string::npos);
  const int started = tracker_->IndexOf("purchase", "store_purchase_started");
  ASSERT_GE(started, 0);
  EXPECT_EQ(tracker_->counts[started].genus, Text("u-8cb2237d0679ca88db6464eac60da96345513964"));

  Plugin().Answers().ReleaseHeld();
  ASSERT_TRUE(FramesUntilTrue([&] { return completed_.size() == 1; }));
  // The purchase gets its request back through the saved document, so both the id and the metadata
  // must match what was passed to Purchase.
  ASSERT_TRUE(completed_[0].PurchaseRequestInfo().IsSet());
  EXPECT_EQ(completed_[0].PurchaseRequestInfo().Value().RequestId(), first.RequestId());
  EXPECT_EQ(*completed_[0].PurchaseRequestInfo().Value().Metadata(), (JsonObject{{"slot", 1}}));
  const int shown = tracker_->IndexOf("purchase", "completed");
  const int queued = tracker_->IndexOf("purchase", "complete_queued");
  ASSERT_GE(shown, 0);
  EXPECT_LT(shown, queued);  // raised within the completion call, counted as queued after

  // A second completion raises the unfinished first again.
  const PurchaseRequest second = RequestFor("com.kavrik.chips2", 2);
  (void)purchaser->Purchase(second);
  ASSERT_TRUE(FramesUntilTrue([&] { return CallsOf("purchase").size() == 2; }));
  Plugin().Answers().ReleaseHeld();
  // One event from before and two from this completion. A game must therefore expect the same
  // transaction more than once until it finishes it, and credit it only once.
  ASSERT_TRUE(FramesUntilTrue([&] { return completed_.size() == 3; }));
  std::vector<std::string> products;
  for (const auto& args : completed_) products.push_back(args.ProductId().value_or(""));
  EXPECT_EQ(products,
            (std::vector<std::string>{"com.kavrik.chips1", "com.kavrik.chips1", "com.kavrik.chips2"}));

  const std::string transaction = completed_[0].TransactionId();
  auto finish = purchaser->FinishTransaction(transaction);
  ASSERT_TRUE(FramesUntilTrue([&] { return finish.IsCompleted(); }));
  EXPECT_TRUE(finish.Result().IsSuccessful());
  // One call, although the purchase was raised twice: it is finishing that consumes, not raising.
  EXPECT_EQ(CallsOf("consumeAsync").size(), 1u);
  // Finishing also removes the saved request, so the document does not grow with purchases that
  // are done.
  EXPECT_EQ(ReadText(RepositoryFile()).find(first.RequestId()), std::string::npos);
  // The result is read without running a frame, because an unknown transaction is refused at once.
  EXPECT_FALSE(purchaser->FinishTransaction(transaction).Result().IsSuccessful());  // now unknown
  // The second purchase, of chips2, has not been finished and remains.
  EXPECT_EQ(purchaser->GetDiagnosticInfo().PendingComplete, 1);
  EXPECT_FALSE(AnyLogHolds("session-token-1"));
}

TEST_F(PurchaseFlowTest, ARiskRejectionFailsThePurchaseWithoutAskingTheStore) {
  // The rejection carries no text of its own, so the failure gets a fixed message and the log says
  // that the text was not there.
  initializeAnswer_ = R"({"screen_result":{"success":false}})";
  auto purchaser = Ready();
  (void)purchaser->Purchase(RequestFor("com.kavrik.chips1", 1));
  ASSERT_TRUE(FramesUntilTrue([&] { return !failed_.empty(); }));
  EXPECT_EQ(failed_[0].Error(), PurchaseFailedErrorType::RiskScreenFailed);
  EXPECT_EQ(failed_[0].ErrorMessage(), "Risk rejected transactions");
  EXPECT_TRUE(CallsOf("purchase").empty());
  EXPECT_EQ(CountLogs("screen error message not present in initialize purchase result"), 1u);
}

TEST_F(PurchaseFlowTest, EachRefusalGivesItsPurchaseFailedAndALateCallbackStillCompletes) {
  struct Case {
    const char* name;
    // The first case holds back the store's answer. The second puts a folder with an entry where
    // the request document belongs, so the document cannot be written and the purchase ends before
    // the store is asked.
    std::function<void(PurchaseFlowTest&)> arrange;
    PurchaseFailedErrorType error;
    const char* message;
    // Whether the purchase gets as far as the store. This follows from the order of the steps: the
    // request is saved first, and the store is asked only if that worked.
    bool storeAsked;
  };
  for (const Case& c : std::vector<Case>{
           {"store time-out",
            [](PurchaseFlowTest& t) {
              t.Plugin().Answers().SetDelivery(CallbackKind::Purchase, Delivery::Held);
            },
            PurchaseFailedErrorType::PurchaseError, "Store purchase timed out.", true},
           {"blocked document path",
            [](PurchaseFlowTest& t) { fs::create_directories(t.RepositoryFile() / "blocked"); },
            PurchaseFailedErrorType::PurchaseError, "Unable to save the purchase request.", false},
       }) {
    SCOPED_TRACE(c.name);
    // Has to remove a whole tree, since the path can be a folder here.
    fs::remove_all(RepositoryFile());
    failed_.clear();
    completed_.clear();
    builder_.StorePurchaseTimeout = std::chrono::minutes(10);
    builder_.RefreshCatalogDelay = std::chrono::hours(1);  // no refetch within the wait below
    auto purchaser = Ready();
    // A starting point, so that the comparison below counts only the calls of this case.
    const std::size_t asked = CallsOf("purchase").size();
    // Done after Ready, so that the store starts and the first fetch runs undisturbed.
    c.arrange(*this);
    auto done = purchaser->Purchase(RequestFor("com.kavrik.chips1", 7));
    // Ends at whichever comes first, the refusal or the call to the store; the next check tells
    // which one it was.
    FramesUntilTrue([&] { return !failed_.empty() || CallsOf("purchase").size() > asked; });
    EXPECT_EQ(CallsOf("purchase").size() > asked, c.storeAsked);
    if (c.storeAsked) {
      // Reaches StorePurchaseTimeout on the manual clock, while the plugin still holds its answer.
      Advance(std::chrono::minutes(10));
      ASSERT_TRUE(FramesUntilTrue([&] { return !failed_.empty(); }));
    }
    ASSERT_EQ(failed_.size(), 1u);
    EXPECT_EQ(failed_[0].Error(), c.error);
    EXPECT_EQ(failed_[0].ErrorMessage(), c.message);
    if (c.storeAsked) {
      // The answer comes after all: the purchase still completes with its request.
      Plugin().Answers().ReleaseHeld();
      ASSERT_TRUE(FramesUntilTrue([&] { return completed_.size() == 1; }));
      EXPECT_EQ(*completed_[0].PurchaseRequestInfo().Value().Metadata(), (JsonObject{{"slot", 7}}));
      Plugin().Answers().SetDelivery(CallbackKind::Purchase, Delivery::NextFrame);
    }
    purchaser->Dispose();
    purchaser_.reset();
    // The first case leaves chips1 bought but not finished. On a new device it is no longer owned,
    // so it cannot turn up in the next case. The purchaser is dropped first, because it was made
    // over the old device.
    plugins_ = NewDevice("device-" + std::string(c.name));
    fs::remove_all(RepositoryFile());
  }
}

TEST_F(PurchaseFlowTest, SimulatedPurchasesAreRefusedInProduction) {
  // The fixture otherwise runs in Staging, where this refusal would not be tested.
  builder_.Environment = Environment::Production;
  builder_.AndroidStoreOverride = std::nullopt;
  auto purchaser = Make(catalog_);
  purchaser->PurchaseFailed().Subscribe(
      [this](const InAppPurchaserBase&, const PurchaseFailedEventArgs& args) { failed_.push_back(args); });
  // Can be set only after Make, because the simulation store needs the purchaser and its request
  // repository. TearDown clears it.
  InAppPurchaser::OverrideStore() = std::make_shared<SimulationStore>(StoreDependencies{
      purchaser, service_, settings_, purchaser->GetPassthroughDataRepository(), tracker_, nullptr});
  (void)purchaser->Purchase(RequestFor("com.kavrik.chips1", 1));
  // No frame has been run since Purchase, so the refusal has to be raised within that call.
  ASSERT_EQ(failed_.size(), 1u);
  EXPECT_EQ(failed_[0].Error(), PurchaseFailedErrorType::PurchaseError);
  EXPECT_EQ(failed_[0].ErrorMessage(), "Simulated purchases are refused in production.");
  // Refused before anything is sent for validation.
  EXPECT_TRUE(service_->validated.empty());
}

TEST_F(PurchaseFlowTest, TheWebStoreAddressCarriesThePlayerTheDeepLinkAndTheToken) {
  auto purchaser = Ready();
  struct Case {
    const char* name;
    std::string deepLink;
    std::string expected;
    std::size_t warnings;
  };
  // The part both cases share. The player id is worked out from the vid that SignIn uses, and the
  // locale is the default of the settings.
  const std::string head = "https://store-staging.varlo.games/app-1?player_id=" +
                           kit::Pid::FromVid(kit::Vid(std::int64_t{12345})).ToString() + "&locale=en_US";
  // The country and currency come from the server's fixed answer. The value a%20b goes out as a+b,
  // so it is decoded and then encoded again. Without zt the parameter stays in the address with an
  // empty value, one warning is logged, and the call still succeeds.
  for (const Case& c :
       {Case{"zt and duuid", "https://kavrik.example/shop?zt=a%20b&duuid=d-1",
             head + "&currency=USD&country_of_purchase=US&zt=a+b&duuid=d-1&token=session-token-1", 0},
        Case{"no zt", "https://kavrik.example/shop?duuid=d-1",
             head + "&currency=USD&country_of_purchase=US&zt=&duuid=d-1&token=session-token-1", 1}}) {
    SCOPED_TRACE(c.name);
    // Both cases write to the same log, so only the difference counts.
    const std::size_t before = CountLogs("GetVStoreData: missing zt parameter.");
    auto task = purchaser->GetVStoreData(c.deepLink);
    ASSERT_TRUE(FramesUntilTrue([&] { return task.IsCompleted(); }));
    ASSERT_TRUE(task.Result().IsSuccessful());
    EXPECT_EQ(task.Result().VStoreURI(), c.expected);
    EXPECT_EQ(CountLogs("GetVStoreData: missing zt parameter.") - before, c.warnings);
  }
  // The finished address holds the session token and the duuid of the deep link, so it must not be
  // logged as it is.
  EXPECT_FALSE(AnyLogHolds("session-token-1"));
  EXPECT_FALSE(AnyLogHolds("d-1"));
}

// --- restoring, history, finishing, web values, eligibility and the package ---

TEST_F(PurchaserTest, ARestoreBeforeInitializeOrWithoutAReadyStoreReportsNothingRestored) {
  builder_.StoreInitTimeout = std::chrono::seconds(15);
  struct Case {
    const char* name;
    // Without Initialize the answer comes within RestorePurchases itself. After it, the call waits
    // for the store until the time-out.
    bool initialize;
    const char* log;
  } cases[] = {
      {"not initialized", false, "InAppPurchaser was not initialized"},
      {"store never ready", true,
       "Timed out after 15s waiting for store to initialize during restore purchases."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    builder_.InitializeInAppPurchaserOnConstruct = false;
    auto purchaser = Make(catalog_);
    Plugin().Answers().SetDelivery(CallbackKind::Initialization, Delivery::Never);
    std::vector<std::pair<bool, std::size_t>> restored;
    purchaser->PurchaseRestored().Subscribe(
        [&](const InAppPurchaserBase&, const PurchaseRestoredEventArgs& args) {
          restored.emplace_back(args.Restored(), args.RestoredProductIds().size());
        });
    if (c.initialize) (void)purchaser->Initialize();
    purchaser->RestorePurchases();
    if (c.initialize) {
      Advance(std::chrono::milliseconds(14999));
      EXPECT_TRUE(restored.empty()) << "still waiting for the store";
      Advance(std::chrono::milliseconds(1));
    }
    // Exactly one event in either case, with nothing restored, so a game that waits for this event
    // is not left waiting.
    EXPECT_EQ(restored, (std::vector<std::pair<bool, std::size_t>>{{false, 0u}}));
    EXPECT_EQ(CountLogs(c.log), 1u) << AllLogs();
    const int tracked = tracker_->IndexOf("purchase", "restored");
    ASSERT_GE(tracked, 0);
    EXPECT_EQ(tracker_->counts[tracked].clazz, Text("False"));
    purchaser->Dispose();
    purchaser_.reset();
    // IndexOf in the next case would otherwise find the entry of this one.
    tracker_->Clear();
  }
}

TEST_F(PurchaserTest, FinishTransactionRefusesWithTheReasonItCouldNotFinish) {
  builder_.StoreInitTimeout = std::chrono::seconds(15);
  builder_.InitializeInAppPurchaserOnConstruct = false;
  auto purchaser = Make(catalog_);
  Plugin().Answers().SetDelivery(CallbackKind::Initialization, Delivery::Never);
  // Expects the task to be over and refused, and gives its message, or a dash when the result
  // carries no error.
  const auto message = [](const platform::Task<core::Result<>>& task) {
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().IsSuccessful());
    return task.Result().ErrorInfo() ? task.Result().ErrorInfo()->Message() : std::string("-");
  };
  EXPECT_EQ(message(purchaser->FinishTransaction("order-1")), "InAppPurchaser was not initialized");

  (void)purchaser->Initialize();
  // Refused at once although the store is not ready: the transaction is looked up before any wait
  // for the store begins.
  EXPECT_EQ(message(purchaser->FinishTransaction("nope")),
            "Unable to FinishTransaction because it is not valid. TransactionId=nope");
  const int initiated = tracker_->IndexOf("finishPurchase", "initiated");
  const int failed = tracker_->IndexOf("finishPurchase", "failed");
  ASSERT_GE(initiated, 0);
  // Both events are tracked, in this order, so a refused finish can be told from one that was
  // never tried.
  ASSERT_GT(failed, initiated);
  EXPECT_EQ(tracker_->counts[initiated].clazz, Text(""));
  EXPECT_EQ(tracker_->counts[failed].family, Text("could_not_find_transaction"));
  EXPECT_EQ(tracker_->counts[failed].genus, Text("nope"));

  // Known, but the store never becomes ready: refused at the time-out, and still queued.
  purchaser->PurchaseCompleted().Subscribe(
      [](const InAppPurchaserBase&, const PurchaseCompleteEventArgs&) {});
  // The empty listener above keeps the completion from being retried. It does not finish the
  // transaction, which therefore stays known for the call below.
  auto factory = purchaser->Store()->TransactionFactory();
  purchaser->OnPurchaseCompletedEvent(
      factory->CreateComplete("com.kavrik.chips1", "order-1", "receipt", "2024-06-01"), std::nullopt);
  auto late = purchaser->FinishTransaction("order-1");
  Advance(std::chrono::milliseconds(14999));
  EXPECT_FALSE(late.IsCompleted());
  Advance(std::chrono::milliseconds(1));
  // The message gives the parts of the product id in reverse order: com.kavrik.chips1 becomes
  // chips1.kavrik.com.
  EXPECT_EQ(message(late),
            "Timed out after 15s waiting for store to initialize.  Not finishing transaction for product ID "
            "chips1.kavrik.com, transaction_id=order-1. code=finish_transaction_store_init_timed_out");
  EXPECT_EQ(purchaser->GetDiagnosticInfo().PendingComplete, 1);
}

TEST_F(PurchaserTest, EachWebValueIsRefusedOnTheMobileStoreWithEveryFailureNamed) {
  builder_.InitializeInAppPurchaserOnConstruct = false;
  auto purchaser = Make(catalog_);
  constexpr const char* kNotEmpty =
      "Precondition Failed! String is null or empty when it's supposed to be not null or empty. ";
  constexpr const char* kNotMobile = "Precondition Failed! Statement is not false. ";
  using Update = platform::Task<FetchProductsResult> (InAppPurchaser::*)(const std::string&);
  using Current = const std::string& (InAppPurchaserBase::*)() const;
  struct Case {
    const char* name;
    // Pointers to members let one loop drive the three update methods and read the value that
    // belongs to each.
    Update update;
    Current current;
    const char* empty;
    const char* mobile;
  } cases[] = {
      {"currency", &InAppPurchaser::UpdateWebCurrency, &InAppPurchaserBase::WebCurrency,
       "Unable to update the Web Store's Currency. code=iap_update_web_currency_null_or_empty",
       "Unable to update the Locale for Mobile Stores. code=iap_update_web_currency_unsupported"},
      {"locale", &InAppPurchaser::UpdateWebLocale, &InAppPurchaserBase::WebLocale,
       "Unable to update the Web Store's Locale. code=iap_update_web_locale_null_or_empty",
       "Unable to update the Web Store's Locale. code=iap_update_web_locale_null_or_empty"},
      {"country", &InAppPurchaser::UpdateWebCountry, &InAppPurchaserBase::WebCountry,
       "Unable to update the Web Store's Country. code=iap_update_web_country_null_or_empty",
       "Unable to update the Web Store's Locale. code=iap_update_web_country_null_or_empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = ((*purchaser).*c.current)();
    // The empty value fails both checks and EUR only the one on the store. EUR serves for the
    // locale and the country as well, since on this store the value is refused whatever it says.
    for (const std::string value : {"", "EUR"}) {
      auto refused = ((*purchaser).*c.update)(value);
      // Refused without a frame being run, so no fetch is started.
      ASSERT_TRUE(refused.IsCompleted());
      ASSERT_FALSE(refused.Result().IsSuccessful());
      EXPECT_EQ(refused.Result().ErrorValue(), FetchProductsError::FetchCatalogFailed);
      // Each failed check in its precondition form, in the order checked.
      const std::string emptyFailure = std::string(kNotEmpty) + c.empty;
      const std::string mobileFailure = std::string(kNotMobile) + c.mobile;
      std::string expected;
      // The messages are joined by a semicolon and a line break. The one on the empty value comes
      // first, and nothing follows the last.
      if (value.empty()) expected.append(emptyFailure).append(";\n");
      expected += mobileFailure;
      EXPECT_EQ(refused.Result().ErrorInfo()->Message(), expected);
    }
    // A refused update leaves the value as it was.
    EXPECT_EQ(((*purchaser).*c.current)(), before);
  }
}

TEST_F(PurchaserTest, ThePackagePublishesItsPurchaserUntilItIsDisposed) {
  builder_.InitializeInAppPurchaserOnConstruct = false;
  const auto device = std::make_shared<kit::testing::FakeDevice>();
  auto first =
      InAppPurchasePackage::Create(nullptr, nullptr, nullptr, Settings(), nullptr, dispatcher_, device);
  ASSERT_NE(first->InAppPurchaser(), nullptr);
  // Create itself publishes the new package, and a later one takes the place of an earlier one
  // that is still alive.
  EXPECT_EQ(InAppPurchasePackage::Instance(), first);
  auto second =
      InAppPurchasePackage::Create(nullptr, nullptr, nullptr, Settings(), nullptr, dispatcher_, device);
  EXPECT_EQ(InAppPurchasePackage::Instance(), second);
  EXPECT_NE(second->InAppPurchaser(), first->InAppPurchaser());
  // Disposing the older package leaves the newer one published.
  first->Dispose();
  EXPECT_EQ(first->InAppPurchaser(), nullptr);
  EXPECT_EQ(InAppPurchasePackage::Instance(), second);
  second->Dispose();
  // A second Dispose has no further effect.
  second->Dispose();
  // Nothing is published any more: an earlier package does not come back when the current one
  // goes.
  EXPECT_EQ(InAppPurchasePackage::Instance(), nullptr);
  EXPECT_EQ(second->InAppPurchaser(), nullptr);
}

TEST_F(PurchaseFlowTest, ARestoreSendsTheDevicesReceiptsAndReportsWhatTheServiceRestored) {
  // The second product has an empty id. It is left out of the event and logged once, while the
  // first one still gets through.
  Route("/v3/reclaim",
        Reply(R"({"products":[{"product_id":"com.kavrik.chips1","type":"consumable","transaction_id":"t-9"},)"
              R"({"product_id":"","type":"consumable","transaction_id":"t-0"}]})"));
  auto purchaser = Ready();
  (void)purchaser->Purchase(RequestFor("com.kavrik.chips1", 1));
  // The purchase is left unfinished, so the device still owns it and there is a receipt for the
  // restore to send.
  ASSERT_TRUE(FramesUntilTrue([&] { return completed_.size() == 1; }));
  ASSERT_EQ(Plugin().Owned().size(), 1u) << "not finished, so still owned";
  std::vector<PurchaseRestored> restored;
  int events = 0;
  bool status = false;
  purchaser->PurchaseRestored().Subscribe(
      [&](const InAppPurchaserBase&, const PurchaseRestoredEventArgs& args) {
        ++events;
        status = args.Restored();
        restored = args.RestoredProductIds();
      });
  purchaser->RestorePurchases();
  ASSERT_TRUE(FramesUntilTrue([&] { return events == 1; })) << AllLogs();
  EXPECT_TRUE(status);
  EXPECT_EQ(restored,
            (std::vector<PurchaseRestored>{{Text("com.kavrik.chips1"), Text("consumable"), Text("t-9")}}));
  std::vector<std::string> bodies;
  for (const auto& request : server_->Requests())
    if (request.target.find("/v3/reclaim") != std::string::npos) bodies.push_back(request.body);
  // The receipts go out in a single request.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(bodies[0].find(Plugin().Owned()[0].signature), std::string::npos)
      << "the receipt's signature goes along";
  EXPECT_EQ(CountLogs("Reclaim:: restore product missing information"), 1u);
}

TEST_F(PurchaseFlowTest, TransactionHistoryComesNewestFirstAndABadDateTakesTheCurrentTime) {
  // Added before the wider part below, because the first match answers. The other way round page 3
  // would get the list meant for page 2.
  Route("page=3", Reply(R"({"transactions":[]})"));
  Route(
      "/v3/transactions?page=",
      Reply(
          R"({"transaction_history":[)"
          R"({"transaction_identifier":"jan","product_id":"p1","os":"android","occurred_at":"2024-01-02T10:00:00+00:00"},)"
          R"({"transaction_identifier":"mar","product_id":"p2","os":"ios","occurred_at":"2024-03-04T10:00:00+02:00"},)"
          R"({"transaction_identifier":"bad","occurred_at":"abc"},7]})"));
  // The purchaser is never initialized in this test; the history comes from the payments service
  // and needs no store.
  builder_.InitializeInAppPurchaserOnConstruct = false;
  auto purchaser = Make(catalog_, client_, LoopbackService());
  // The page and the number of entries per page, as the query checked below shows.
  auto task = purchaser->FetchTransactionHistory({2, 10});
  ASSERT_TRUE(FramesUntilTrue([&] { return task.IsCompleted(); }));
  ASSERT_TRUE(task.Result().IsSuccessful());
  const auto& history = task.Result().TransactionsHistory();
  std::vector<Text> ids;
  ids.reserve(history.size());

  for (const auto& entry : history) ids.push_back(entry.TransactionId);
  // The list also holds a 7, which is not an object and is skipped, so three entries remain.
  EXPECT_EQ(ids, (std::vector<Text>{Text("bad"), Text("mar"), Text("jan")}));  // the clock is in June 2024
  EXPECT_EQ(history[1].ProductId, Text("p2"));
  EXPECT_EQ(history[1].os, Text("ios"));
  // The hour is the one written in the text: 10:00 with an offset of +02:00 gives 10 and not 8.
  EXPECT_EQ(history[1].TransactionDate(), core::MakeDateTime(2024, 3, 4, 10));
  EXPECT_EQ(CountLogs("Transaction date abc is not in an acceptable format"), 1u);
  EXPECT_EQ(TargetsWith("/v3/transactions?page=2&per_page=10").size(), 1u);

  // This answer has a transactions list but no transaction_history, so it is an error and not an
  // empty history.
  auto missing = purchaser->FetchTransactionHistory({3, 10});
  ASSERT_TRUE(FramesUntilTrue([&] { return missing.IsCompleted(); }));
  ASSERT_FALSE(missing.Result().IsSuccessful());
  EXPECT_EQ(missing.Result().ErrorInfo()->Message(), "History list could not be found in response");
  EXPECT_EQ(CountLogs("Failed to retrieve transaction history"), 1u);
}

TEST_F(PurchaserTest, WithoutAPaymentsServiceEachServiceCallFailsWithOneError) {
  builder_.InitializeInAppPurchaserOnConstruct = false;
  auto collaborators = Collaborators();
  // Cleared by hand, because Collaborators puts service_ in when it is given no service.
  collaborators.inAppPurchaseService = nullptr;
  purchaser_ = InAppPurchaser::CreateWithCatalogFromFile(std::move(collaborators), std::nullopt, client_,
                                                         [](const std::string&) { return std::nullopt; });
  ASSERT_NE(purchaser_, nullptr);
  // Counts entries at error level only, so a warning with the same code would not do.
  const auto errors = [&](const std::string& fragment) {
    std::size_t count = 0;
    for (const auto& entry : capture_->Entries())
      count +=
          entry.level == core::logging::LogLevel::Error && entry.message.find(fragment) != std::string::npos;
    return count;
  };

  const auto history = purchaser_->FetchTransactionHistory({1, 10});
  // The task itself succeeds and the failure is in its result, so a caller has to look at the
  // result and cannot rely on an exception.
  ASSERT_TRUE(history.IsCompletedSuccessfully());
  ASSERT_FALSE(history.Result().IsSuccessful());
  EXPECT_EQ(history.Result().ErrorInfo()->Message(),
            "Unable to FetchTransactionHistory because there is no payments service. "
            "code=iap_fetch_transaction_history_no_service");
  EXPECT_EQ(errors("code=iap_fetch_transaction_history_no_service"), 1u);

  const auto subscriptions = purchaser_->GetUserSubscriptionsInformation(true);
  ASSERT_TRUE(subscriptions.IsCompletedSuccessfully());
  ASSERT_FALSE(subscriptions.Result().IsSuccessful());
  EXPECT_EQ(subscriptions.Result().ErrorInfo()->Message(),
            "Unable to GetUserSubscriptionsInformation because there is no payments service. "
            "code=iap_get_user_subscriptions_no_service");
  EXPECT_EQ(errors("code=iap_get_user_subscriptions_no_service"), 1u);

  // Returns nothing to look at, so the logged error is the only sign of the failure.
  purchaser_->GetSubscriptionIntroductoryPricingEligibility();
  EXPECT_EQ(errors("code=iap_subscription_intro_pricing_no_service"), 1u);
  EXPECT_TRUE(purchaser_->SubscriptionIntroductoryPricingEligibility().empty());
}

TEST_F(PurchaseFlowTest, TheEligibilityCallIsRetriedWithBackOffAndStopsWithThePurchaser) {
  constexpr const char* kPath = "getSubscriptionIntroPriceEligible";
  Route(kPath, Reply(R"({"error":"busy"})", 503));
  builder_.InitializeInAppPurchaserOnConstruct = false;
  auto purchaser = Make(catalog_, client_, LoopbackService());
  const auto calls = [&] { return TargetsWith(kPath).size(); };
  // The condition never holds, so this simply runs 40 frames. They let the loopback answer arrive
  // and the next retry be scheduled before the clock moves; otherwise Advance could run ahead of a
  // timer that has not started.
  const auto settle = [&] { FramesUntilTrue([] { return false; }, 40); };
  purchaser->GetSubscriptionIntroductoryPricingEligibility();
  ASSERT_TRUE(FramesUntilTrue([&] { return calls() == 1u; }));
  settle();
  // Two retries, 5 s and then 10 s after each failure.
  for (const int delay : {5000, 10000}) {
    SCOPED_TRACE(delay);
    // Taken per round: one millisecond before the delay is over the count must be the same, and at
    // the full delay one higher.
    const std::size_t before = calls();
    Advance(std::chrono::milliseconds(delay - 1));
    settle();
    EXPECT_EQ(calls(), before);
    Advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(FramesUntilTrue([&] { return calls() == before + 1; }));
    settle();
  }
  // Logged once, after the last retry has failed, and not for each attempt.
  ASSERT_TRUE(FramesUntilTrue([&] {
    return CountLogs("GetSubscriptionIntroductoryPricingStatus:: Result is not successful.") == 1u;
  }));
  // Far longer than either retry delay, so a fourth request would show up here: one call and two
  // retries make 3.
  Advance(std::chrono::seconds(60));
  settle();
  EXPECT_EQ(calls(), 3u);
  EXPECT_TRUE(purchaser->SubscriptionIntroductoryPricingEligibility().empty());

  // A new call that is answered replaces the map.
  Route(kPath, Reply(R"({"com.kavrik.pass":true})"));
  // The failed call before it does not block a new one.
  purchaser->GetSubscriptionIntroductoryPricingEligibility();
  ASSERT_TRUE(
      FramesUntilTrue([&] { return !purchaser->SubscriptionIntroductoryPricingEligibility().empty(); }));
  EXPECT_EQ(purchaser->SubscriptionIntroductoryPricingEligibility(), (JsonObject{{"com.kavrik.pass", true}}));

  // A call still retrying when the purchaser goes makes no further request.
  Route(kPath, Reply(R"({"error":"busy"})", 503));
  purchaser->GetSubscriptionIntroductoryPricingEligibility();
  const std::size_t before = calls();
  ASSERT_TRUE(FramesUntilTrue([&] { return calls() == before + 1; }));
  settle();
  // The first failure has been answered and a retry is waiting for the clock. Dispose has to end
  // that wait, or the 60 s below would bring another request.
  purchaser->Dispose();
  Advance(std::chrono::seconds(60));
  settle();
  EXPECT_EQ(calls(), before + 1);
  // The call ends as cancelled and is logged as such, apart from the message for a result that is
  // not successful.
  EXPECT_GE(CountLogs("GetSubscriptionIntroductoryPricingStatus:: Either Faulted or cancelled"), 1u);
}
}  // namespace
}  // namespace kavrik::payments
