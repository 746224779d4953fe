// The store against loopback servers: the process-wide game service on a real socket to a game
// server the test runs, the REST facade on a real HTTP server on 127.0.0.1 (answering "ad/info"
// and "ad/collect"), the real store view asset on the headless engine, the real controller
// framework and popups (popup views recording what they were filled with), and recording stand-ins
// for the purchaser's outcome, the ad manager's outcome, the tracker, the overlay, the crash
// notices and the local notification service.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ads/ad_manager.h"
#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/popup_views.h"
#include "app/notifications/local_notification_service.h"
#include "app/util/timer.h"
#include "core/storage/in_memory_preferences.h"
#include "game/model/game_services.h"
#include "meta/store/store_controller.h"
#include "meta/views/store_ui_view.h"
#include "meta/views/store_view_assets.h"
#include "net/foundation/engine_web_client.h"
#include "net/foundation/net_settings.h"
#include "net/rest/environment.h"
#include "net/rest/rest_service.h"
#include "net/rest/web_service.h"
#include "net/socket/game_service.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/service/io_service_base.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments/stores/simulation_store.h"
#include "services/notifications/local_notification_centers.h"
#include "tests/app/app_test_fixture.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/app/keeping_controllers_listener.h"
#include "tests/meta/lobby_fixture.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"
#include "tests/net/web_redirect.h"
#include "tests/net/web_test_server.h"
#include "tests/payments/payments_test_util.h"
#include "tests/payments/unscripted_service.h"

namespace kavrik::meta::testing {

using app::controllers::DirectoryPage;
using app::controllers::NavigationType;

// The payments service as the simulation store's records reach it: every record accepted.
class AcceptingPaymentsService final : public payments::testing::UnscriptedService {
 public:
  // One entry per CreateTransaction call, in call order, so a test can read back which records the
  // simulation store handed over.
  std::vector<payments::TransactionData> validated;
  ResultTask<payments::CreateTransactionResult> CreateTransaction(
      const payments::TransactionData& data, const std::optional<payments::PassthroughData>&) override {
    validated.push_back(data);
    // The reply echoes the record's own transaction id; a record without a purchase part gets
    // "srv". The task is already finished when it is returned.
    return platform::Task<payments::CreateTransactionResult>::FromResult(payments::CreateTransactionResult(
        data.Purchase() ? data.Purchase()->TransactionId : std::string("srv")));
  }
};

// The purchaser's contract with the store. Simulate buys through the simulation store, whose
// completed records come back through OnPurchaseCompletedEvent and are raised as the purchaser
// raises them; Hold leaves the outcome to the test; Refuse and Throw end the purchase at once.
class TestPurchaser final : public payments::testing::RecordingPurchaser {
 public:
  enum class Mode { Simulate, Hold, Refuse, Throw };
  // Hold is the default: unless a test picks another mode, the task of each purchase stays open
  // until Release runs, either directly or through Complete or Fail.
  Mode mode = Mode::Hold;
  std::vector<std::string> bought;
  std::vector<std::string> finished;
  // When false, FinishTransaction returns the "unknown transaction" error, yet the id is still
  // added to `finished`, so a test can count attempts as well as successes.
  bool finishSucceeds = true;

  // The simulation store over this purchaser (held weakly by the store).
  void UseSimulationStore(const std::shared_ptr<TestPurchaser>& self) {
    payments::InAppPurchaseSettings::Builder builder;
    builder.Environment = payments::Environment::Staging;
    // The passthrough repository sits on in-memory preferences, so each call of UseSimulationStore
    // starts with an empty one and nothing outlives the test.
    auto repository = std::make_shared<payments::PassthroughDataRepository>(
        std::make_shared<payments::PreferencesIOService>("", std::make_shared<core::InMemoryPreferences>()),
        "store_test");
    // `self` must be the pointer that owns this very object. This object owns simulation_ in turn,
    // which is why the reference back has to be weak: a strong one would form a cycle and neither
    // would be freed.
    simulation_ = std::make_shared<payments::SimulationStore>(payments::StoreDependencies{
        self, service, std::make_shared<payments::InAppPurchaseSettings>(builder.Build()), repository,
        std::make_shared<payments::testing::CountingTracker>(), nullptr});
    // The mode changes only once simulation_ exists, because Purchase dereferences it in Simulate
    // mode. Select that mode through this method rather than by setting the field.
    mode = Mode::Simulate;
  }

  // Every mode first records the product id and the request, so `bought` counts refused and
  // failing purchases too. Only then does the mode decide how the returned task ends.
  platform::Task<void> Purchase(const payments::PurchaseRequest& request) override {
    bought.push_back(request.ProductId().value_or(""));
    // A copy of the request is kept because Complete, Fail and Raise need it after this call has
    // returned. They dereference it without a check, so a purchase must come before them.
    lastRequest = std::make_shared<payments::PurchaseRequest>(request);
    switch (mode) {
      case Mode::Simulate:
        // The simulation's task yields a core::Result while this method returns a Task<void>. The
        // continuation reads the result and drops it, so a failure reported in it does not show in
        // the returned task; outcomes reach the store as events.
        return simulation_->Purchase(lastRequest)
            .ContinueWith([](const platform::Task<core::Result<>>& done) { (void)done.Result(); });
      // Refuse finishes the task without raising an event, so the store sees the purchase end with
      // neither a completion nor a failure.
      case Mode::Refuse: return platform::Task<void>::CompletedTask();
      case Mode::Throw:
        // The exception travels inside the returned task; the call itself does not throw.
        return platform::Task<void>::FromException(
            std::make_exception_ptr(std::runtime_error("store broke")));
      case Mode::Hold: break;
    }
    // Each held purchase gets a fresh completion source in the single slot held_. A second one
    // replaces the first, and Release then ends only the newer, so hold one purchase at a time.
    held_ = std::make_shared<platform::TaskCompletionSource<void>>();
    return held_->Task();
  }
  platform::Task<core::Result<>> FinishTransaction(const std::string& transactionId) override {
    finished.push_back(transactionId);
    return platform::Task<core::Result<>>::FromResult(
        finishSucceeds ? core::Result<>::Success()
                       : core::Result<>::Error(core::AnyValue(), std::string("unknown transaction")));
  }
  // The base class handles the record first, then the same record is raised as the completed event
  // the store listens to.
  void OnPurchaseCompletedEvent(const payments::TransactionData& data,
                                const std::optional<payments::PassthroughData>& passthrough) override {
    RecordingPurchaser::OnPurchaseCompletedEvent(data, passthrough);
    // A record belongs to the last purchase only if its passthrough data carries that request's
    // id. Otherwise the event goes out without an item, as for a purchase the store did not start.
    // The null checks come first, so a record arriving before any purchase is handled too.
    const bool ours =
        passthrough && lastRequest != nullptr && passthrough->PurchaseRequestId == lastRequest->RequestId();
    PurchaseCompleted().Raise(
        *this, payments::PurchaseCompleteEventArgs(
                   payments::Text(data.ProductId()), Info(ours),
                   data.Purchase() ? data.Purchase()->TransactionId : std::string(), "", "", std::nullopt));
  }

  // Empty before the first purchase. With withItem false the request id stays and only the item is
  // null, which lets a test raise a completion whose item is unknown.
  core::Option<payments::PurchaseRequestInfo> Info(bool withItem = true) const {
    if (lastRequest == nullptr) return {};
    return core::Option<payments::PurchaseRequestInfo>::Some(payments::PurchaseRequestInfo(
        lastRequest->RequestId(), nullptr, withItem ? lastRequest->PurchasableItem() : nullptr));
  }
  // The event is raised before the held task is released, so handlers run while the purchase is
  // still open. Swapping the two steps would change the order in which the store sees them.
  void Complete(const std::string& transactionId, bool withItem = true) {
    PurchaseCompleted().Raise(
        *this, payments::PurchaseCompleteEventArgs(lastRequest->ProductId(), Info(withItem), transactionId,
                                                   "receipt", "date", std::nullopt));
    Release();
  }
  // Same order as Complete: the event first, then the end of the held task. The item is included
  // whenever the request has one.
  void Fail(payments::PurchaseFailedErrorType error, const std::string& message) {
    PurchaseFailed().Raise(
        *this, payments::PurchaseFailedEventArgs(lastRequest->ProductId(), Info(), error, message));
    Release();
  }
  // The other outcomes by name: "cancelled", "warning", "restored", "reclaim failed", "pending",
  // "approval".
  void Raise(const std::string& kind) {
    // This is read for every kind, so even "restored" needs an earlier Purchase. Unlike Complete
    // and Fail, Raise leaves a held task open, and the test ends it with Release. A misspelt kind
    // raises nothing and reports nothing.
    const payments::Text product = lastRequest->ProductId();
    if (kind == "cancelled")
      PurchaseCancelled().Raise(*this, payments::PurchaseCanceledEventArgs(product, Info()));
    if (kind == "warning")
      PurchaseWarningOccurred().Raise(*this, payments::PurchaseWarningEventArgs(product, Info()));
    if (kind == "restored") PurchaseRestored().Raise(*this, payments::PurchaseRestoredEventArgs(true, {}));
    if (kind == "reclaim failed")
      PurchaseRestored().Raise(*this, payments::PurchaseRestoredEventArgs(false, {}));
    if (kind == "pending") {
      PurchasePending().Raise(
          *this, payments::PurchasePendingEventArgs(product, Info(), "tx", "", "", std::nullopt, true));
    }
    if (kind == "approval") {
      PurchasePendingApprovalOccurred().Raise(
          *this, payments::PurchasePendingApprovalEventArgs(product, Info(), "tx", "", "", std::nullopt));
    }
  }
  // Does nothing when no purchase is held, so Complete and Fail also work in the other modes and a
  // second Release is harmless.
  void Release() {
    if (held_ != nullptr) held_->TrySetResult();
    held_ = nullptr;
  }
  // Subscribed handlers of the completed event (0 once the store let go of it).
  std::size_t CompletedHandlers() { return PurchaseCompleted().HandlerCount(); }

  // Null until the first Purchase, then replaced by each one, whatever the mode.
  std::shared_ptr<payments::PurchaseRequest> lastRequest;
  std::shared_ptr<AcceptingPaymentsService> service = std::make_shared<AcceptingPaymentsService>();

 private:
  std::shared_ptr<platform::TaskCompletionSource<void>> held_;
  std::shared_ptr<payments::SimulationStore> simulation_;
};

// Answers each rewarded ad with the next scripted result.
class ScriptedAds final : public app::ads::IAdManager {
 public:
  // Used up from the front, one per ShowRewardedAd call. With two results queued, the third call
  // answers NotLoaded.
  std::vector<app::ads::RewardedAdResult> results;
  std::vector<DirectoryPage> shown;
  bool IsInitialized() const override { return true; }
  void Initialize(const std::string&, const std::string&) override {}
  void OnAppResumed() override {}
  void OnAppShutdown() override {}
  platform::Task<app::ads::RewardedAdResult> ShowRewardedAd(DirectoryPage page) override {
    shown.push_back(page);
    // The result is copied out before the erase, which would otherwise destroy the element being
    // returned.
    const auto result = results.empty() ? app::ads::RewardedAdResult::NotLoaded : results.front();
    if (!results.empty()) results.erase(results.begin());
    return platform::Task<app::ads::RewardedAdResult>::FromResult(result);
  }
  // True even when `results` is empty, so a caller that checks readiness still goes on to
  // ShowRewardedAd and meets NotLoaded there.
  bool IsRewardedAdReady() const override { return true; }
  platform::Task<app::ads::InterstitialAdShowResult> ShowXPromoAd() override {
    return platform::Task<app::ads::InterstitialAdShowResult>::FromResult(
        app::ads::InterstitialAdShowResult::NotLoaded);
  }
  bool IsXPromoAdReady() const override { return false; }
};

// Writes every store-relevant tracked event to the journal as one line.
class StoreTracker final : public tests::EventTrackerStub {
 public:
  explicit StoreTracker(Journal& journal) : journal_(journal) {}
  void TriggerPurchaseViewEvent(DirectoryPage page, DirectoryPage placement) override {
    // Pages are written as their enum numbers: page 3 with placement 7 gives "view 3/7".
    // Reordering DirectoryPage therefore changes the lines tests compare against.
    journal_.push_back("view " + std::to_string(static_cast<int>(page)) + "/" +
                       std::to_string(static_cast<int>(placement)));
  }
  void TriggerPurchaseClickEvent(const payments::PurchasableItem& item) override {
    journal_.push_back("click " + item.ProductId.value_or(""));
  }
  void TriggerPurchaseCompleteEvent(const payments::PurchasableItem& item) override {
    journal_.push_back("complete " + item.ProductId.value_or(""));
  }
  void TriggerTransactionSuccessfulEvent(const payments::PurchasableItem& item,
                                         const payments::PurchaseCompleteEventArgs& args) override {
    // The product id and transaction id are separated by a space, as in "transaction
    // com.kavrik.pack0 tx".
    journal_.push_back("transaction " + item.ProductId.value_or("") + " " + args.TransactionId());
  }
  void TriggerAdsPlacementPerformanceEvent(app::tracking::AdsType, DirectoryPage placement,
                                           app::tracking::AdsActionType action) override {
    journal_.push_back("ad " + std::to_string(static_cast<int>(placement)) + " " +
                       std::to_string(static_cast<int>(action)));
  }

 private:
  // Borrowed, so the journal must outlive the tracker. StoreTest ensures this by declaring
  // journal_ before tracker_.
  Journal& journal_;
};

// A popup view that notes what it was filled with and closes at once.
class NotingPopupView final : public app::testing::TestView, public app::controllers::IBasicPopupUiView {
 public:
  void SetMessage(const std::string& message, const std::optional<std::string>& title) override {
    Note("popup " + title.value_or("<none>") + " / " + message);
  }
  void SetButtonText(const std::optional<std::string>&) override {}
  void SetCloseDisabled() override {}
  void SetWarningColor() override {}
};

class RecordingNotifications final : public app::notifications::ILocalNotificationService {
 public:
  struct Scheduled {
    std::int32_t id;
    std::int32_t seconds;
  };
  // A history, not the set of pending reminders: cancelling removes nothing here, and
  // CheckNotificationIsScheduled answers false even for an id in this list.
  std::vector<Scheduled> scheduled;
  void ScheduleNotification(std::int32_t identifier, const std::string&, const std::string&,
                            const std::string&, std::int32_t seconds, const std::string&,
                            std::function<void(const std::string&)>) override {
    scheduled.push_back({identifier, seconds});
  }
  void CancelScheduledNotification(std::int32_t) override {}
  std::optional<app::notifications::NotificationPayload> GetLastRespondedNotificationPayload() override {
    return {};
  }
  void OnApplicationPause(bool) override {}
  void OnApplicationQuit() override {}
  bool CheckNotificationIsScheduled(std::int32_t) const override { return false; }
  bool CheckNotificationIsDelivered(std::int32_t) const override { return false; }
  void ClearDeliveredNotification(std::int32_t) override {}
  void ClearAllDeliveredNotifications() override {}
  core::Event<bool>& OnApplicationPauseHandler() override { return paused_; }
  core::Event<>& OnApplicationQuitHandler() override { return quit_; }

 private:
  core::Event<bool> paused_;
  core::Event<> quit_;
};

using KeepingListener = app::testing::KeepingControllersListener;

class StoreTest : public app::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The view journal is a global pointer into this fixture, so TearDown sets it back to null
    // before journal_ is destroyed.
    ViewJournal() = &journal_;
    timers_ = std::make_unique<app::util::TimerHandlerImpl>();
    auto& loader = platform::AssetLoader::Instance();
    loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::InAppPurchaser), BuildStoreView);
    for (const auto name : {app::views::UiViewName::AdsPopup, app::views::UiViewName::BasicPopup}) {
      loader.RegisterPrefab(app::testing::ViewKey(name),
                            [](platform::SceneObject& root) { root.AddComponent<NotingPopupView>(); });
    }
    auto& services = app::controllers::ControllerServices::Instance();
    services.loadingOverlay = overlay_;
    services.crashNotifier = crash_;
    services.localizer = std::make_shared<IdentityLocalizer>();
    services.eventTracker = tracker_;
    // Cleared as a whole before the two fields are filled, so no service set by an earlier test
    // remains.
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<MyUser>();
    game::model::GameServices::Instance().adManager = ads_;
    // The lambda reads purchaser_ through `this` on each call, so it must not outlive the fixture;
    // TearDown resets StoreServices for that reason.
    StoreServices::Instance().purchaser = [this] { return purchaser_; };
    services::notifications::LocalNotificationCenter::SetServiceSource([this] { return notifications_; });
    // Midday, so a reminder falls due exactly its countdown later.
    const core::LocalDateTime noon{core::MakeDateTime(2026, 12, 31, 12, 0), std::chrono::minutes(0)};
    // The clock stands still: it returns the same noon on every call, however many frames a test
    // runs.
    services::notifications::LocalNotificationCenter::SetLocalClock([noon] { return noon; });
    StartRest();
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    // Made last, when the services, the notification clock, the REST facade and the socket are all
    // in place.
    store_ = app::controllers::Controller::Make<StoreController>(nullptr);
  }

  void TearDown() override {
    // The store goes first, while the services and connections it was opened with still exist. The
    // null check covers a SetUp that stopped before creating it.
    if (store_ != nullptr) store_->Clear();
    store_.reset();
    listener_.kept.clear();
    net::socket::GameService::Instance().Disconnect();
    net::socket::GameService::ResetInstance();
    socket_.reset();
    net::rest::WebService::Instance().ResetForTests();
    // The source lambda captured this fixture, so it has to be replaced before the fixture goes
    // away.
    services::notifications::LocalNotificationCenter::SetServiceSource({});
    services::notifications::LocalNotificationCenter::SetLocalClock({});
    StoreServices::Instance() = {};
    game::model::GameServices::Instance() = {};
    ViewJournal() = nullptr;
    timers_.reset();
    AppTest::TearDown();
  }

  void StartRest() {
    net::NetSettings::Builder builder;
    builder.SetDefaultTimeoutTimeSpan(std::chrono::seconds(5));
    webClient_ = std::make_shared<net::EngineWebClient>(builder.Build(), webDispatcher_);
    rest_ = std::make_shared<net::rest::RestService>(webClient_);
    net::rest::WebService::Instance().SetWebService(rest_);
    kavrik::tests::RedirectToServer(*webClient_,
                                    net::rest::EnvironmentExtension::BaseUrl(rest_->Environment()), web_);
    // The handler reads adInfo_ and adCollect_ when a request arrives, so a test can assign a new
    // reply between two openings of the store. Any other path gets a 404.
    web_.SetHandler([this](const tests::RecordedRequest& request) {
      // Drops the query before comparing: "/ad/info?a=1" becomes "/ad/info". Without a '?', find
      // returns npos and the whole target is kept.
      const std::string path = request.target.substr(0, request.target.find('?'));
      if (path == "/ad/info") return adInfo_;
      if (path == "/ad/collect") return adCollect_;
      return tests::TestReply{404, "", {}, {}, false};
    });
  }

  // One turn of the socket and the web client, then one engine frame.
  void Pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Network work comes before the frame, so whatever this turn delivers is already visible to
      // the frame that follows.
      net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(2));
      webDispatcher_->ProcessQueue();
      Step();
    }
  }
  // `done` is tested before each frame and once more at the end, so a condition met by the last
  // frame still counts. It can run again after returning true, so it should have no side effects.
  // The sleep gives the loopback servers real time to answer: at least 0.6 s over the default 600
  // frames.
  bool PumpUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      Pump(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Frames of `seconds` of engine time with no socket turn.
  void Wait(double seconds) {
    // Engine time runs at 60 frames a second: 3.0 gives 180 frames, 0.5 gives 30. Rounding keeps a
    // product just under a whole number from losing a frame, but a wait below 1/120 s becomes no
    // frame at all.
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    Step(frames);
  }

  // Only sends. The client handles the response during a later Pump or PumpUntil; Wait does not
  // turn the socket and so will not deliver it.
  void Answer(const std::shared_ptr<net::protocol::GameResponse>& response) {
    server_.Send(net::socket::testing::ResponseFrames({response}));
  }
  static std::shared_ptr<net::protocol::ChipChangeForMyUserResponse> ChipChange(std::int64_t chips) {
    auto response = std::make_shared<net::protocol::ChipChangeForMyUserResponse>();
    response->Chips = chips;
    return response;
  }

  static std::shared_ptr<const payments::PurchasableItem> Pack(const std::string& code, double price,
                                                               std::int64_t chips = 1000) {
    auto item = std::make_shared<payments::PurchasableItem>(payments::Text("com.kavrik." + code));
    item->ProductCode = code;
    item->PriceAmount = price;
    // Cuts the price to two decimals: 1.99 prints as "1.990000", the point is at index 1, and the
    // first 1 + 3 characters give "$1.99". It cuts rather than rounds, so 0.999 reads "$0.99".
    item->DisplayPrice = "$" + std::to_string(price).substr(0, std::to_string(price).find('.') + 3);
    item->Adjustments = payments::AdjustmentList{{"chips", chips}};
    return item;
  }
  void Catalogue(const std::vector<std::shared_ptr<const payments::PurchasableItem>>& items) {
    purchaser_->SetPurchasableItems(items);
  }

  // Opens the store and pumps until its view is on screen.
  StoreUiView* OpenStore(NavigationType tab, bool freeTab, DirectoryPage page = DirectoryPage::Lobby,
                         DirectoryPage placement = DirectoryPage::StoreButton) {
    bool opened = false;
    store_->Open(page, placement, tab, freeTab, [&opened] { opened = true; });
    // EXPECT rather than ASSERT, because ASSERT works only in functions returning void. After a
    // failure the method still returns View(), which may be null, so callers check the pointer.
    EXPECT_TRUE(PumpUntil([&] { return opened; })) << "the store never showed";
    return View();
  }
  StoreUiView* View() const {
    // Null when the store has no view or the view is of another type.
    auto* view = dynamic_cast<StoreUiView*>(store_->UiView());
    return view;
  }
  // The pointers are borrowed from the view and the list is empty without one. Ask again after a
  // tab switch or a reopening instead of keeping an old list.
  std::vector<StoreItemUiView*> Tiles() const {
    std::vector<StoreItemUiView*> tiles;
    if (StoreUiView* view = View()) {
      for (const auto& tile : view->Tiles()) tiles.push_back(tile.Get());
    }
    return tiles;
  }
  std::vector<std::string> WebCalls() const {
    std::vector<std::string> calls;
    // The target keeps its query string, so an expected entry must include it after the method and
    // path.
    for (const auto& request : web_.Requests()) calls.push_back(request.method + " " + request.target);
    return calls;
  }
  long Lines(const std::string& prefix) const {
    long n = 0;
    // rfind with position 0 tests only the start of the line. Lines("ad 1") also counts "ad 12 0";
    // end the prefix with a space to match one placement. An empty prefix counts every line.
    for (const auto& line : journal_) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  Journal journal_;
  std::unique_ptr<app::util::TimerHandlerImpl> timers_;
  std::shared_ptr<CountingOverlay> overlay_ = std::make_shared<CountingOverlay>();
  std::shared_ptr<RecordingCrashNotes> crash_ = std::make_shared<RecordingCrashNotes>();
  std::shared_ptr<StoreTracker> tracker_ = std::make_shared<StoreTracker>(journal_);
  std::shared_ptr<ScriptedAds> ads_ = std::make_shared<ScriptedAds>();
  std::shared_ptr<TestPurchaser> purchaser_ = std::make_shared<TestPurchaser>();
  std::shared_ptr<RecordingNotifications> notifications_ = std::make_shared<RecordingNotifications>();
  // By default the server answers with no offers; tests assign their own reply before opening the
  // free tab.
  tests::TestReply adInfo_{200, R"({"ads":[]})", {}, {}, false};
  tests::TestReply adCollect_{200, "{}", {}, {}, false};
  // Declared after the two replies its handler reads, so it is destroyed before them.
  tests::WebTestServer web_;
  std::shared_ptr<core::threading::ManualThreadDispatcher> webDispatcher_ =
      std::make_shared<core::threading::ManualThreadDispatcher>(true);
  std::shared_ptr<net::EngineWebClient> webClient_;
  std::shared_ptr<net::rest::RestService> rest_;
  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<net::socket::SocketService> socket_;
  KeepingListener listener_;
  // Holds the address of listener_, which must therefore stay declared above it.
  app::controllers::DefaultControllerFactory controllerFactory_{&listener_};
  std::shared_ptr<StoreController> store_;
};

}  // namespace kavrik::meta::testing
