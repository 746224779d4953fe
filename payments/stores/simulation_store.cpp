/*
 * Simulates purchases without contacting a store: a controller decides how a purchase ends, and
 * that decision becomes a transaction record. Purchase and CompleteUnconsumedPurchase both ask the
 * controller and hand its finished task to Outcome, which builds the record, saves it through the
 * transaction factory and then sends tracking counts. A simulated failure therefore shows up in
 * the saved record, not in the returned result. Listings take a separate path: the payments
 * service supplies them and ReadListings sorts them.
 */
#include "payments/stores/simulation_store.h"

#include "core/device/device_info_engine_common.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/collections_util.h"
#include "core/util/time_util.h"
#include "core/util/weak_self.h"
#include "payments/service/in_app_purchase_service_base.h"

namespace kavrik::payments {

namespace {

using Log = core::Log<SimulationStore>;
using core::threading::VTaskExtensions;
using ResultTask = platform::Task<core::Result<>>;

ResultTask Succeeded() { return ResultTask::FromResult(core::Result<>::Success()); }

std::string Now() { return InAppPurchaseServiceBase::FormatDateTime(core::TimeUtil::CurrentDateTime()); }

}  // namespace

std::shared_ptr<Transaction> SimulationTransactionFactory::Create(
    const TransactionData& data, const std::optional<PassthroughData>& passthroughData) {
  Log::Trace("Entered SimulationTransactionFactory.Create()");
  return std::make_shared<SimulationTransaction>(data, passthroughData);
}

// Builds the record as already Completed. delayedUntil only travels with the purchase data as
// SimulatorData; nothing here waits for that time.
TransactionData SimulationTransactionFactory::CreateSimulatorComplete(const std::string& productId,
                                                                      const std::string& transactionId,
                                                                      const std::string& receipt,
                                                                      const std::string& date,
                                                                      core::DateTime delayedUntil) {
  return TransactionData(productId, TransactionState::Completed, nullptr,
                         std::make_shared<TransactionData::PurchaseData>(
                             transactionId, receipt, date, TransactionData::SimulatorData{delayedUntil}));
}

// Positional: a key's slot decides which schema field it feeds, so reordering these strings would
// make ReadListings fill the wrong fields.
const StoreProductKeySchema SimulationStore::SimulationStoreProductKeySchema{
    "product_id", "name", "description", "display_price", "currency", "price_amount"};

// Leaves controller_ non-null however it is obtained; Purchase and CompleteUnconsumedPurchase rely
// on this when they dereference it unchecked.
SimulationStore::SimulationStore(const StoreDependencies& dependencies,
                                 std::shared_ptr<SimulationTransactionFactory> factory)
    : StoreCommon(dependencies),
      transactionFactory_(dependencies.FactoryOr(std::move(factory))),
      controller_(dependencies.settings ? dependencies.settings->SimulatorStoreController() : nullptr) {
  // Settings made without the provider carry no controller; simulated purchases then succeed.
  if (!controller_) controller_ = std::make_shared<SimulatorStoreControllerDefault>();
}

ResultTask SimulationStore::Initialize() {
  Log::Trace("Entered SimulationStore.Initialize()");
  return Succeeded();
}

// Runs the unconsumed check for the first purchasable item only: with items A, B and C, just A is
// put to the controller. The answer is true whether or not a check was started, also when the
// purchaser is gone or has no items.
bool SimulationStore::PostInitialize() {
  Log::Trace("Entered SimulationStore.PostInitialize()");
  const auto purchaser = inAppPurchaser.lock();
  if (inAppPurchaseSettings && inAppPurchaseSettings->Environment() == Environment::Production) {
    // A simulated unconsumed purchase would grant goods without any store.
    Log::Info("SimulationStore.PostInitialize: no unconsumed check in production");
  } else if (purchaser) {
    const auto items = purchaser->PurchasableItems();
    if (!items.empty() && items.front()) {
      // Not awaited: the check ends through the factory like any purchase.
      (void)CompleteUnconsumedPurchase(std::make_shared<const PurchaseRequest>(items.front()));
    }
  }
  return true;
}

void SimulationStore::Dispose() { Log::Info("Dispose"); }

// There is no store-side purchase to acknowledge, so the data is only logged and success is
// returned whatever its state.
ResultTask SimulationStore::FinishPurchase(const TransactionData& data) {
  Log::Trace("Entered SimulationStore.FinishPurchase() CompleteTransactionData = {0}", data.ToString());
  return Succeeded();
}

void SimulationStore::OnResume() { Log::Trace("Entered SimulationStore.OnResume()"); }

// Purchases here end in Outcome rather than in a callback, so this and the four handlers below
// just trace what they are given and change no state.
void SimulationStore::OnInitializationCallback(const CallbackResult& result) {
  Log::Trace("Entered SimulationStore.OnInitializationCallback() callbackData = {0}", result.ToString());
}
void SimulationStore::OnGetProductsCallback(const CallbackResult& result) {
  Log::Trace("Entered SimulationStore.OnGetProductsCallback() callbackData = {0}", result.ToString());
}
void SimulationStore::OnPurchaseCallback(const CallbackResult& result) {
  Log::Trace("Entered SimulationStore.OnPurchaseCallback() callbackData = {0}", result.ToString());
}
void SimulationStore::OnRestorePurchaseCallback(const CallbackResult& result) {
  Log::Trace("Entered SimulationStore.OnRestorePurchaseCallback() callbackData = {0}", result.ToString());
}
void SimulationStore::OnFinishPurchaseCallback(const CallbackResult& result) {
  Log::Trace("Entered SimulationStore.OnFinishPurchaseCallback() callbackData = {0}", result.ToString());
}

void SimulationStore::Track(Text clazz, const char* family, Text genus, const Text& attribute) {
  if (!trackService) return;
  trackService->LogCount(
      "inAppPurchase", 1,
      Taxonomy{"purchase", "purchase_callback", std::move(clazz), family, std::move(genus)}, attribute);
}

// Follows the same route as Purchase but asks OnUnconsumed and sends no start count. A null
// request ends as success with no record, whereas Purchase reports it as an error.
ResultTask SimulationStore::CompleteUnconsumedPurchase(const RequestPtr& request) {
  if (!core::Preconditions::NotNull(request, "request")) return Succeeded();
  Log::Trace("Entered SimulationStore.CompleteUnconsumedPurchase() request = {0}", request->ToString());
  // The controller may answer after the store is gone, so the callback holds the store weakly and
  // in that case returns success without saving a record. The request is captured as a shared
  // pointer, which keeps it alive until the answer arrives.
  const auto weak = core::WeakSelf(*this);
  return VTaskExtensions::Callback(controller_->OnUnconsumed(*request),
                                   [weak, request](const platform::Task<SimulatorPurchaseConfig>& done) {
                                     const auto store = weak.lock();
                                     return store ? store->Outcome(done, request) : core::Result<>::Success();
                                   });
}

ResultTask SimulationStore::Purchase(const RequestPtr& request,
                                     const std::optional<AdditionalPurchaseParams>& params) {
  if (!core::Preconditions::NotNull(request, "request")) {
    return ResultTask::FromResult(core::Result<>::Error(core::AnyValue(), PurchaseRequestIsNullString()));
  }
  Log::Trace("Entered SimulationStore.Purchase() request = {0}", request->ToString());
  const auto purchaser = inAppPurchaser.lock();
  // Sent before the controller is asked, so a purchase that later fails is counted as started too.
  // The session id is the attribute here; in Outcome it is the genus, and the request id is the
  // attribute.
  Track(std::string(), "start", std::nullopt, purchaser ? Text(purchaser->SessionId()) : std::nullopt);
  const auto weak = core::WeakSelf(*this);
  return VTaskExtensions::Callback(controller_->OnPurchase(*request, params),
                                   [weak, request](const platform::Task<SimulatorPurchaseConfig>& done) {
                                     const auto store = weak.lock();
                                     return store ? store->Outcome(done, request) : core::Result<>::Success();
                                   });
}

// Every path returns success, since the purchase's real ending is carried by the record's state.
// The record is chosen first, then saved, then counted, so no count is sent for an ending that
// produced no record.
core::Result<> SimulationStore::Outcome(const platform::Task<SimulatorPurchaseConfig>& done,
                                        const RequestPtr& request) {
  if (!core::Preconditions::NotNull(request, "request")) return core::Result<>::Success();
  const std::string productId = request->ProductId().value_or(std::string());
  std::string warning;
  std::optional<TransactionData> record;
  bool dropMetadata = false;
  auto& factory = *transactionFactory_;
  // Fault and cancellation are ruled out before Result is read, because only a task that finished
  // normally has a config. Both leave dropMetadata false, so their records are still saved with
  // the request's passthrough data.
  if (done.IsFaulted()) {
    done.MarkExceptionObserved();
    record = factory.CreateFailed(productId, TransactionErrorType::PurchaseError, "Simulated Failure");
  } else if (done.IsCanceled()) {
    record = factory.CreateCancelled(productId);
  } else {
    const SimulatorPurchaseConfig config = done.Result();
    dropMetadata = config.DropMetadata;
    const std::string id = core::DeviceInfoEngineCommon::NewGuid();
    // A delay takes precedence over Status, which this branch does not look at. With a 30-second
    // delay at 12:00:00 the record is Completed at once, dated 12:00:00, and its delayedUntil is
    // about 12:00:30.
    if (config.DelayDuration) {
      record = factory.CreateSimulatorComplete(productId, id, "", Now(),
                                               core::TimeUtil::CurrentDateTime() + *config.DelayDuration);
    } else {
      switch (config.Status) {
        case SimulatorPurchaseStatus::Failed:
          record = factory.CreateFailed(productId, TransactionErrorType::PurchaseError, "Simulated Failure");
          break;
        case SimulatorPurchaseStatus::Cancelled: record = factory.CreateCancelled(productId); break;
        case SimulatorPurchaseStatus::PurchasePendingApproval:
          record = factory.CreatePendingApproval(productId, id, "", Now());
          break;
        case SimulatorPurchaseStatus::PurchaseWarning:
          record = factory.CreateWarning(productId, id, "", Now());
          warning = "Simulated Warning";
          break;
        case SimulatorPurchaseStatus::Success:
          record = factory.CreateComplete(productId, id, "", Now());
          break;
        // A status without a case leaves the record empty, so returning here keeps the dereference
        // at Save valid; nothing is saved or counted.
        default: return core::Result<>::Success();
      }
    }
  }
  const std::optional<PassthroughData> passthrough =
      dropMetadata ? std::nullopt : TransactionFactoryBase::CreatePassthroughData(request.get());
  factory.Save(*record, passthrough, warning);
  const auto purchaser = inAppPurchaser.lock();
  const Text session = purchaser ? Text(purchaser->SessionId()) : std::nullopt;
  const Text sanitized = Transaction::GetSanitizedProductId(request->ProductId());
  Track(sanitized, "simulator_store", session, request->RequestId());
  // Tests the record's state, not config.Status, so a delayed purchase counts as complete as well.
  // A completed purchase thus sends two counts, simulator_store and then complete, while a failed
  // one sends only the first.
  if (record->State() == TransactionState::Completed)
    Track(sanitized, "complete", session, request->RequestId());
  return core::Result<>::Success();
}

platform::Task<FetchStoreProductsResult> SimulationStore::FetchStoreProducts(
    const std::vector<std::string>& productIds) {
  std::string ids;
  for (const auto& id : productIds) ids += (ids.empty() ? "" : ", ") + id;
  Log::Trace("Entered SimulationStore.FetchProducts() productIds = {0}", "[" + ids + "]");
  const auto weak = core::WeakSelf(*this);
  return VTaskExtensions::CallbackOrLogErrors(
      inAppPurchaseService->FetchProducts(productIds, std::nullopt, std::nullopt), &Log::Instance(),
      "FetchProducts", [weak](const platform::Task<InAppPurchaseServiceResult>& done) {
        const auto store = weak.lock();
        // A store destroyed during the fetch ends it as InvalidResponse without a message, so the
        // waiting caller still gets a result.
        if (!store) return FetchStoreProductsResult(FetchStoreProductsError::InvalidResponse, std::nullopt);
        return store->ReadListings(done.Result());
      });
}

// An unsuccessful service result becomes an error without text, and a response without a products
// list becomes one that quotes the result. An empty list is no error: it gives two empty lists.
FetchStoreProductsResult SimulationStore::ReadListings(const InAppPurchaseServiceResult& result) {
  if (!result.IsSuccessful())
    return FetchStoreProductsResult(FetchStoreProductsError::InvalidResponse, std::nullopt);
  const core::JsonObject* response = result.Response() ? &*result.Response() : nullptr;
  const core::JsonValue::List* products =
      response ? core::CollectionsUtil::GetList(*response, "products") : nullptr;
  if (products == nullptr) {
    return FetchStoreProductsResult(
        FetchStoreProductsError::InvalidResponse,
        "invalid response from Facebook Store Fetch Products (no products): " + result.ToString());
  }
  std::vector<StoreProduct> valid;
  std::vector<StoreProduct> invalid;
  for (const auto& entry : *products) {
    const auto* map = entry.GetIf<core::JsonObject>();
    if (map == nullptr) {
      Log::Warn(
          "Product in FetchProduct was not valid JSON and could not be parsed. code={0}, "
          "categlory=product_not_valid_json",
          GetProductsFailureString());
      // One bad entry does not fail the listing. Given a good product, one that fails validation
      // and a plain string, the result holds one valid and one invalid product, and the string is
      // in neither list.
      continue;
    }
    StoreProduct product = StoreProduct::FromDictionary(*map, SimulationStoreProductKeySchema);
    if (product.IsValid()) {
      valid.push_back(std::move(product));
    } else {
      // Logged before the move below, because the message still reads the product's fields. The
      // rejected product is kept, so callers can see which listings failed.
      Log::Warn(
          "StoreProducts is not valid. ProductId={0} code={1} category=store_product_not_valid "
          "validationMessage={2}",
          product.ProductId.value_or(""), GetProductsFailureString(),
          product.ValidationErrorInfo().Message());
      invalid.push_back(std::move(product));
    }
  }
  return FetchStoreProductsResult(std::move(valid), std::move(invalid));
}

}  // namespace kavrik::payments
