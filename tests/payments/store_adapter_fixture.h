// Shared by the store adapter tests: the headless billing plugins on a Java host of their own, the
// plugin callback bridge on a fresh engine, a manual clock for the store's time-outs, a real
// pending-request file in a temporary folder, a recording purchaser, and a loopback payments
// service (KitWebTest's server on 127.0.0.1) for the tests that validate or reclaim.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/util/time_util.h"
#include "payments/service/in_app_purchase_service.h"
#include "payments/service/io_service_base.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments_test_util.h"
#include "platform/billing/headless_billing_plugins.h"
#include "platform/engine/application.h"
#include "platform/java/java_host.h"
#include "platform/tasks/manual_timer_service.h"
#include "tests/core/temp_folder.h"
#include "tests/kit/kit_web_test.h"
#include "unscripted_service.h"

namespace kavrik::payments::testing {

using platform::billing::CallbackKind;
using platform::billing::Delivery;
using platform::billing::HeadlessBillingPlugins;

// Validates every record at once with the store's own transaction id, and records what it got.
class AcceptingService : public UnscriptedService {
 public:
  std::vector<TransactionData> validated;
  std::vector<std::pair<std::string, std::string>> countryAsked;  // currency, preferred country
  ResultTask<CreateTransactionResult> CreateTransaction(const TransactionData& data,
                                                        const std::optional<PassthroughData>&) override {
    validated.push_back(data);
    return platform::Task<CreateTransactionResult>::FromResult(
        CreateTransactionResult(data.Purchase() ? data.Purchase()->TransactionId : std::string("srv")));
  }
  std::vector<std::string> reclaimed;  // the receipts sent
  ResultTask<RestorePurchasesResult> Reclaim(const OptionalText& receipt,
                                             const std::optional<core::JsonValue::List>&) override {
    reclaimed.push_back(receipt.value_or(""));
    return platform::Task<RestorePurchasesResult>::FromResult(RestorePurchasesResult(
        std::vector<RestoredPurchase>{{"com.kavrik.sub", "subscription", "1000000-r"}}));
  }
  ResultTask<VStoreDataResult> GetCountryOfPurchase(const std::string& currency,
                                                    const std::string& preferred) override {
    countryAsked.emplace_back(currency, preferred);
    return platform::Task<VStoreDataResult>::FromResult(VStoreDataResult("", preferred, currency));
  }
};

class StoreAdapterTest : public kit::testing::KitWebTest {
 protected:
  void SetUp() override {
    KitWebTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(clock_);
    platform::Application::Instance().SetPersistentDataPath(folder_.Path());
    plugins_ = NewDevice();
    builder_.ThreadDispatcher = dispatcher_;
    builder_.GooglePublicKey = std::string(392, 'K');
    builder_.StoreInitTimeout = std::chrono::seconds(15);
    builder_.StoreFetchProductsTimeout = std::chrono::seconds(10);
    builder_.TransactionRetryInitialDelay = std::chrono::milliseconds(5);
    builder_.TransactionMaxRetryDelay = std::chrono::milliseconds(20);
    repository_ = MakeRepository();
  }
  void TearDown() override {
    platform::JavaRuntime::Set(nullptr);
    core::TimeUtil::ClearOverrideDateTimeUtc();
    KitWebTest::TearDown();
  }

  // A new process on the same device: a fresh Java machine whose plugins keep their owned
  // purchases in the test's folder.
  std::shared_ptr<HeadlessBillingPlugins> NewDevice(const std::string& device = "device") {
    auto host = std::make_shared<platform::JavaHost>();
    auto plugins = std::make_shared<HeadlessBillingPlugins>();
    plugins->SetStorageFolder(folder_.Path() / device);
    host->Add(std::string(HeadlessBillingPlugins::kPackage), plugins);
    platform::JavaRuntime::Set(host);
    return plugins;
  }
  std::shared_ptr<PassthroughDataRepository> MakeRepository() {
    return std::make_shared<PassthroughDataRepository>(std::make_shared<FileIOService>(""),
                                                       "passthrough_data_repository");
  }
  std::shared_ptr<InAppPurchaseSettings> Settings() {
    return std::make_shared<InAppPurchaseSettings>(builder_.Build());
  }
  // The store's collaborators: the recording purchaser, `service` (the accepting one when null),
  // fresh settings from the builder, the test's repository and tracker, no catalogue service.
  StoreDependencies Dependencies(std::shared_ptr<InAppPurchaseServiceBase> service = nullptr) {
    return {purchaser_, service ? std::move(service) : service_, Settings(), repository_, tracker_, nullptr};
  }

  // One engine frame: queued plugin answers arrive, then posted work runs.
  void Frame() {
    platform::Engine::Instance().Step(0.016);
    dispatcher_->ProcessQueue();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Advance(std::chrono::milliseconds elapsed) {
    clock_ += elapsed;
    core::TimeUtil::SetOverrideDateTimeUtc(clock_);
    timers_->AdvanceBy(elapsed);
    dispatcher_->ProcessQueue();
  }
  // Frames until the task ends (bounded).
  template <typename T>
  void FramesUntil(const platform::Task<T>& task, int limit = 20) {
    for (int i = 0; i < limit && !task.IsCompleted(); ++i) Frame();
  }

  template <typename T>
  bool FramesUntilDone(const platform::Task<T>& task, int limit = 20) {
    FramesUntil(task, limit);
    return task.IsCompleted();
  }

  std::shared_ptr<const PurchaseRequest> Request(const std::string& productId, bool subscription = false,
                                                 const std::string& type = "consumable") {
    auto item = std::make_shared<PurchasableItem>(Text(productId));
    item->ProductCode = productId + "_code";
    item->Subscription = subscription;
    item->Type = type;
    item->Currency = "EUR";
    return std::make_shared<const PurchaseRequest>(
        std::shared_ptr<const PurchasableItem>(item),
        std::make_shared<const core::JsonObject>(core::JsonObject{{"slot", 4}}));
  }
  // What the purchaser does before it asks the store: the request saved as pending.
  PassthroughData Save(const std::shared_ptr<const PurchaseRequest>& request) {
    auto data = *TransactionFactoryBase::CreatePassthroughData(request.get());
    repository_->Add(data);
    return data;
  }
  void Offer(const std::vector<std::shared_ptr<const PurchaseRequest>>& requests) {
    InAppPurchaserBase::Items items;
    InAppPurchaserBase::ItemMap byId;
    for (const auto& request : requests) {
      items.push_back(request->PurchasableItem());
      byId[*request->ProductId()] = request->PurchasableItem();
    }
    purchaser_->SetPurchasableItems(items);
    purchaser_->SetPurchasableItemsByProductId(byId);
  }
  std::vector<HeadlessBillingPlugins::Call> CallsOf(const std::string& method) const {
    return plugins_->CallsOf(method);
  }
  static std::string Arg(const HeadlessBillingPlugins::Call& call, std::size_t index) {
    const auto* text = std::get_if<std::string>(&call.args.at(index));
    return text ? *text : std::string("<not text>");
  }
  bool AnyLogHolds(const std::string& secret) const {
    for (const auto& message : capture_->Messages()) {
      if (message.find(secret) != std::string::npos) return true;
    }
    return false;
  }

  core::testing::TempFolder folder_;
  std::shared_ptr<platform::ManualTimerService> timers_ = std::make_shared<platform::ManualTimerService>();
  platform::ScopedDefaultTimerService scopedTimers_{timers_};
  core::DateTime clock_ = core::MakeDateTime(2024, 6, 1, 12);
  std::shared_ptr<HeadlessBillingPlugins> plugins_;
  InAppPurchaseSettings::Builder builder_;
  std::shared_ptr<PassthroughDataRepository> repository_;
  std::shared_ptr<RecordingPurchaser> purchaser_ = std::make_shared<RecordingPurchaser>();
  std::shared_ptr<AcceptingService> service_ = std::make_shared<AcceptingService>();
  std::shared_ptr<CountingTracker> tracker_ = std::make_shared<CountingTracker>();
};

}  // namespace kavrik::payments::testing
