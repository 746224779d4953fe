// A process buying through the Google Play stand-in is killed at random moments; a new process over
// the same folder goes on. Every purchase the plugin accepted (still owned by the device) reaches
// PurchaseCompleted there with its request id and metadata, and is consumed once; the pending
// request document always parses.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "core/json/json.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/util/collections_util.h"
#include "payments/in_app_purchaser.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/java/java_host.h"
#include "platform/tasks/manual_timer_service.h"
#include "tests/core/temp_folder.h"
#include "tests/payments/signed_catalog.h"
#include "tests/payments/store_adapter_fixture.h"

namespace kavrik::payments {
namespace {

namespace fs = std::filesystem;
using core::JsonObject;
using platform::billing::HeadlessBillingPlugins;

constexpr int kProducts = 150;

std::string ProductId(int n) { return "com.kavrik.chips" + std::to_string(n); }

// One process's purchase library: the stand-in plugins over `folder`, the pending requests and
// the catalogue cache in it, validation by an in-process service.
class Process {
 public:
  // `game` hears every completed purchase from the start, before the store reports any.
  using Game = std::function<void(Process&, const PurchaseCompleteEventArgs&)>;
  explicit Process(const fs::path& folder, Game game = nullptr) {
    platform::Engine::Instance().ResetForTests();
    platform::Application::Instance().SetPersistentDataPath(folder);
    auto host = std::make_shared<platform::JavaHost>();
    plugins_ = std::make_shared<HeadlessBillingPlugins>();
    plugins_->SetStorageFolder(folder / "device");
    host->Add(std::string(HeadlessBillingPlugins::kPackage), plugins_);
    platform::JavaRuntime::Set(host);
    InAppPurchaseSettings::Builder builder;
    builder.Platform = core::Platform::Android;
    builder.Environment = Environment::Staging;
    builder.GameVersion = "1.2.3";
    builder.ClientSharedKey = testing::kCatalogKey;
    builder.ThreadDispatcher = dispatcher_;
    builder.CatalogMaxRetries = 0;
    builder.StoreCatalogMaxRetries = 0;
    builder.TransactionRetryInitialDelay = std::chrono::milliseconds(5);
    auto settings = std::make_shared<InAppPurchaseSettings>(builder.Build());
    auto catalog = std::make_shared<CatalogService>(nullptr, "", std::chrono::seconds(1),
                                                    Text(testing::kCatalogKey), settings);
    purchaser_ = InAppPurchaser::CreateWithCatalogJSON(
        {catalog, std::make_shared<testing::AcceptingService>(), std::make_shared<testing::CountingTracker>(),
         settings, std::make_shared<FileCatalogSerializer>(folder / "IAP" / "cachedCatalog.json"), nullptr,
         dispatcher_},
        testing::Signed(testing::ProductsArray(kProducts)), nullptr);
    purchaser_->PurchaseCompleted().Subscribe(
        [this, game = std::move(game)](const InAppPurchaserBase&, const PurchaseCompleteEventArgs& args) {
          completed_.push_back(args);
          if (game) game(*this, args);
        });
    for (int i = 0; i < 10; ++i) Frame();  // the store starts
  }
  ~Process() {
    purchaser_->Dispose();
    purchaser_.reset();
    platform::JavaRuntime::Set(nullptr);
  }

  void Frame() {
    platform::Engine::Instance().Step(0.016);
    dispatcher_->ProcessQueue();
    timers_->AdvanceBy(std::chrono::milliseconds(16));
    dispatcher_->ProcessQueue();
  }
  template <typename F>
  bool FramesUntil(F done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }

  // Buys every product in turn and finishes every other purchase, writing a byte to `reports` as
  // each purchase completes; never returns before the kill.
  [[noreturn]] void BuyForever(int reports) {
    for (int n = 0; n < kProducts; ++n) {
      const std::size_t before = completed_.size();
      (void)purchaser_->Purchase(
          PurchaseRequest(Text(ProductId(n)), std::make_shared<const JsonObject>(JsonObject{{"n", n}})));
      if (!FramesUntil([&] { return completed_.size() > before; })) ::_exit(2);
      if (::write(reports, "p", 1) != 1) ::_exit(5);
      if (n % 2 == 0) {
        auto finish = purchaser_->FinishTransaction(completed_.back().TransactionId());
        if (!FramesUntil([&] { return finish.IsCompleted(); })) ::_exit(3);
      }
    }
    ::_exit(0);
  }

  std::shared_ptr<core::threading::ManualThreadDispatcher> dispatcher_ =
      std::make_shared<core::threading::ManualThreadDispatcher>(true);
  std::shared_ptr<platform::ManualTimerService> timers_ = std::make_shared<platform::ManualTimerService>();
  platform::ScopedDefaultTimerService scopedTimers_{timers_};
  std::shared_ptr<HeadlessBillingPlugins> plugins_;
  std::shared_ptr<InAppPurchaser> purchaser_;
  std::vector<PurchaseCompleteEventArgs> completed_;
};

// Whether the child reported one more completed purchase within a minute.
bool OneCompleted(int reports) {
  pollfd readable{reports, POLLIN, 0};
  char byte = 0;
  return ::poll(&readable, 1, 60'000) == 1 && ::read(reports, &byte, 1) == 1;
}

TEST(InAppPurchaserKillTest, AfterAKillEveryAcceptedPurchaseCompletesWithItsRequestAndIsConsumedOnce) {
  core::testing::TempFolder folder;
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  std::size_t recovered = 0;
  for (int round = 0; round < 8 && std::chrono::steady_clock::now() < deadline; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(reports[0]);
      Process(folder.Path()).BuyForever(reports[1]);
    }
    ::close(reports[1]);
    // The kill lands at a random moment after a random count of completed purchases, the second
    // at the earliest: the first is finished at once, the second stays owned. Counted, not timed,
    // so that a slow start of the child still leaves purchases behind.
    const int purchases = std::uniform_int_distribution<int>(2, 12)(random);
    int completed = 0;
    while (completed < purchases && OneCompleted(reports[0])) ++completed;
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30'000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Open until the child is gone: its next report must not end it before the kill does.
    ::close(reports[0]);
    ASSERT_EQ(completed, purchases) << "the child stopped before the kill";

    const fs::path document = folder.Path() / "passthrough_data_repository.json";
    if (fs::exists(document)) {
      std::ifstream in(document, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_NE(core::Json::Deserialize(text).GetIf<JsonObject>(), nullptr) << text.substr(0, 200);
    }

    // What the killed process left owned on the device: order id and purchase token per purchase.
    std::vector<std::pair<std::string, std::string>> owned;
    {
      const fs::path file = folder.Path() / "device" / std::string(HeadlessBillingPlugins::kGoogleOwnedFile);
      std::ifstream in(file, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const auto stored = core::Json::Deserialize(text);
      if (const auto* map = stored.GetIf<JsonObject>()) {
        if (const auto* list =
                map->Find("owned") ? map->Find("owned")->GetIf<core::JsonValue::List>() : nullptr) {
          for (const auto& entry : *list) {
            const auto* purchase = entry.GetIf<JsonObject>();
            if (purchase)
              owned.emplace_back(core::CollectionsUtil::GetString(*purchase, "orderId", ""),
                                 core::CollectionsUtil::GetString(*purchase, "purchaseToken", ""));
          }
        }
      }
    }
    std::set<std::string> finished;
    // The game: credits each purchase once and finishes it.
    Process next(folder.Path(), [&finished](Process& process, const PurchaseCompleteEventArgs& args) {
      if (finished.insert(args.TransactionId()).second)
        (void)process.purchaser_->FinishTransaction(args.TransactionId());
    });
    ASSERT_TRUE(next.FramesUntil([&] { return next.plugins_->GooglePlay()->Owned().empty(); }, 2000))
        << owned.size() << " owned, " << finished.size() << " finished";
    // Counted by the body's exact token: "token-inapp-10" is a prefix of "token-inapp-100".
    std::map<std::string, int> consumedByToken;
    for (const auto& call : next.plugins_->CallsOf("consumeAsync")) {
      const auto body = core::Json::Deserialize(std::get<std::string>(call.args.at(0)));
      const auto* fields = body.GetIf<JsonObject>();
      ASSERT_NE(fields, nullptr) << std::get<std::string>(call.args.at(0));
      ++consumedByToken[core::CollectionsUtil::GetString(*fields, "token", "")];
    }
    std::map<std::string, int> consumed;  // by order id
    for (const auto& [orderId, token] : owned) consumed[orderId] = consumedByToken[token];
    for (const auto& [orderId, token] : owned) {
      SCOPED_TRACE(orderId);
      EXPECT_EQ(consumed[orderId], 1);
      const auto reported = std::find_if(next.completed_.begin(), next.completed_.end(),
                                         [&, orderId = orderId](const PurchaseCompleteEventArgs& args) {
                                           return args.TransactionId() == orderId;
                                         });
      ASSERT_NE(reported, next.completed_.end());
      ASSERT_TRUE(reported->PurchaseRequestInfo().IsSet());
      EXPECT_FALSE(reported->PurchaseRequestInfo().Value().RequestId().empty());
      const auto& metadata = reported->PurchaseRequestInfo().Value().Metadata();
      ASSERT_NE(metadata, nullptr);
      const std::string product = reported->ProductId().value_or("");
      EXPECT_EQ(core::Json::Serialize(core::JsonValue(*metadata)),
                R"({"n":)" + product.substr(std::string("com.kavrik.chips").size()) + "}");
    }
    recovered += owned.size();
  }
  RecordProperty("recovered", static_cast<int>(recovered));
  EXPECT_GT(recovered, 0u) << "no kill landed after an accepted purchase";
}

}  // namespace
}  // namespace kavrik::payments
