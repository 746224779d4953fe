// Construction, store choice, initialisation, the products fetch with its periodic refresh,
// resume and disposal.
#include "payments/in_app_purchaser.h"

#include <utility>

#include "core/device/device_info_engine_common.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/date_time.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/enum_names.h"
#include "core/util/time_util.h"
#include "payments/service/io_service_base.h"
#include "payments/stores/simulation_store.h"
#include "payments/stores/store_choice.h"
#include "payments/task_errors.h"
#include "platform/assets/resources.h"

namespace kavrik::payments {

namespace {

using Log = core::Log<InAppPurchaser>;
using core::threading::VTaskExtensions;
using FetchTask = platform::Task<FetchProductsResult>;

std::string TimestampText(core::DateTime timestamp) {
  return core::FormatDateTime(timestamp, "o").value_or(std::string());
}

bool IsUsable(const CachedCatalog* catalog) { return catalog != nullptr && !catalog->Items.empty(); }

std::int64_t Seconds(core::TimeSpan span) {
  return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

}  // namespace

std::int32_t InAppPurchaser::refreshCount = 0;

std::shared_ptr<StoreBase>& InAppPurchaser::OverrideStore() {
  static std::shared_ptr<StoreBase> overrideStore;
  return overrideStore;
}

// --- factories ---

std::shared_ptr<InAppPurchaser> InAppPurchaser::Create(Collaborators collaborators,
                                                       std::optional<CachedCatalog> initialCatalog,
                                                       ServiceClient serviceClient) {
  auto purchaser = std::make_shared<InAppPurchaser>(Key(), std::move(collaborators),
                                                    std::move(initialCatalog), std::move(serviceClient));
  purchaser->Construct();
  return purchaser;
}

std::shared_ptr<InAppPurchaser> InAppPurchaser::CreateWithCatalogFromFile(
    Collaborators collaborators, const std::optional<std::string>& directory, ServiceClient serviceClient,
    const ResourceLoader& loader) {
  std::string path = directory.value_or(DefaultCatalogDirectory) + "/" +
                     (collaborators.settings ? collaborators.settings->CatalogFile() : std::string(".json"));
  if (const auto dot = path.rfind('.'); dot != std::string::npos) path.erase(dot);
  Log::Trace("Entered InAppPurchaser.CreateWithCatalogFromFile() path = {0}", path);
  const std::optional<std::string> text = loader ? loader(path) : FindResource(path);
  if (!text || text->empty()) {
    Log::Warn(
        "Could not load catalog at {0} - file present, but empty.  Make sure this file exists or your build "
        "process "
        "downloads the catalog here.  Continuing initialization with no catalog",
        path);
    return Create(std::move(collaborators), std::nullopt, std::move(serviceClient));
  }
  Log::Info("Loaded catalog at {0} with contents: {1}", path, *text);
  return CreateWithCatalogJSON(std::move(collaborators), *text, std::move(serviceClient));
}

std::shared_ptr<InAppPurchaser> InAppPurchaser::CreateWithCatalogJSON(Collaborators collaborators,
                                                                      const std::string& json,
                                                                      ServiceClient serviceClient) {
  std::optional<CachedCatalog> initial;
  if (collaborators.catalogService) {
    const FetchCatalogProductsResult parsed =
        collaborators.catalogService->ParseProducts(json, net::WebResult(nullptr, nullptr));
    if (parsed.IsSuccessful()) {
      Log::Info("Found {0} items in the initial catalog JSON.", parsed.CatalogProducts().size());
      CachedCatalog catalog;
      catalog.CatalogTimestamp = parsed.CatalogTimestamp();
      for (const CatalogProduct& product : parsed.CatalogProducts())
        catalog.Items.emplace_back(product, std::nullopt);
      initial = std::move(catalog);
    } else {
      Log::Warn("[CreateWithCatalogJSON]{0}", parsed.ErrorInfo()->Message());
    }
  } else {
    Log::Warn("[CreateWithCatalogJSON]{0}", "No catalog service to read the initial catalog with");
  }
  return Create(std::move(collaborators), std::move(initial), std::move(serviceClient));
}

std::optional<std::string> InAppPurchaser::FindResource(const std::string& path) {
  return platform::Resources::Instance().LoadText(path);
}

// --- construction ---

InAppPurchaser::InAppPurchaser(Key, Collaborators collaborators, std::optional<CachedCatalog> initial,
                               ServiceClient client)
    : threadDispatcher_(std::move(collaborators.threadDispatcher)),
      trackService_(std::move(collaborators.trackService)),
      inAppPurchaseService_(std::move(collaborators.inAppPurchaseService)),
      catalogService_(std::move(collaborators.catalogService)),
      catalogSerializer_(std::move(collaborators.catalogSerializer)),
      prefs_(std::move(collaborators.prefs)),
      serviceClient_(std::move(client)),
      settings_(std::move(collaborators.settings)),
      initialCatalog_(std::move(initial)) {
  sessionId_ = std::string(SessionIDPrefex) + core::DeviceInfoEngineCommon::NewGuid();
  if (!settings_)
    settings_ = std::make_shared<InAppPurchaseSettings>(InAppPurchaseSettings::Builder().Build());
  // Pending requests live in files under the persistent data folder; the preferences form is the
  // fallback of platforms without file storage.
  std::shared_ptr<IOServiceBase> storage;
  std::string legacyKey;
  if (FileIOService::IsSupported()) {
    storage = std::make_shared<FileIOService>("");
    legacyKey = settings_->PurchaseRequestsFileName().value_or("purchase_requests.json");
  } else {
    core::Preconditions::True(PreferencesIOService::IsSupported(), "PreferencesIOService.IsSupported");
    storage = std::make_shared<PreferencesIOService>("", prefs_);
    legacyKey = settings_->PurchaseRequestsPreferencesKey().value_or("IAPPurchaseRequestsCache");
  }
  passthroughDataRepository_ = std::make_shared<PassthroughDataRepository>(
      storage, settings_->PassthroughDataRepositoryFileKey().value_or("passthrough_data_repository"),
      std::make_shared<PurchaseRequestLegacySerializer>(storage, legacyKey));
}

InAppPurchaser::~InAppPurchaser() = default;

void InAppPurchaser::Construct() {
  store_ = CreateStore();
  transactionFactory_ = store_ ? store_->TransactionFactory() : nullptr;
  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  storeInitRetryer_ = std::make_unique<RetryHelper<core::Result<>>>(
      RetryOperation<core::Result<>>{"InAppPurchaser", "InitializeStore",
                                     [weak] {
                                       const auto self = weak.lock();
                                       return self ? self->InitializeStore() : ResultTask::FromCanceled();
                                     }},
      settings_->StoreInitMaxRetries(), settings_->StoreInitRetryInitialDelay(),
      settings_->StoreInitRetryIntervalMultiplier(), settings_->StoreInitMaxRetryDelay(), &Log::Instance(),
      settings_->ThreadDispatcher());
  transactionCompleteRetryer_ = std::make_unique<RetryHelper<core::Result<>>>(
      RetryOperation<core::Result<>>{"InAppPurchaser", "CompleteTransaction",
                                     [weak] {
                                       const auto self = weak.lock();
                                       return self ? self->CompleteTransaction() : ResultTask::FromCanceled();
                                     }},
      settings_->CompleteTransactionMaxRetries(), settings_->CompleteTransactionRetryInitialDelay(),
      settings_->CompleteTransactionRetryIntervalMultiplier(), settings_->CompleteTransactionMaxRetryDelay(),
      &Log::Instance(), settings_->ThreadDispatcher());
  // The start's task is kept as storeInitTask, which a later Initialize() gives back.
  if (settings_->InitializeInAppPurchaserOnConstruct()) (void)Initialize();
}

std::shared_ptr<StoreCommon> InAppPurchaser::CreateStore() {
  return payments::CreateStore(StoreDependencies{shared_from_this(), inAppPurchaseService_, settings_,
                                                 passthroughDataRepository_, trackService_, catalogService_});
}

std::shared_ptr<StoreBase> InAppPurchaser::Store() const {
  if (const auto& overridden = OverrideStore()) return overridden;
  return store_;
}

bool InAppPurchaser::RefusesSimulatedPurchases() const {
  return settings_->Environment() == Environment::Production &&
         std::dynamic_pointer_cast<SimulationStore>(Store()) != nullptr;
}

// --- tracking and events ---

void InAppPurchaser::Track(const Taxonomy& taxonomy, const Text& attribute,
                           std::optional<std::int64_t> value) const {
  if (trackService_) trackService_->LogCount("inAppPurchase", value, taxonomy, attribute);
}

core::Option<PurchaseRequestInfo> InAppPurchaser::InfoOf(const std::optional<PassthroughData>& data) {
  return data ? core::Option<PurchaseRequestInfo>::Some(data->ToPurchaseRequestInfo())
              : core::Option<PurchaseRequestInfo>::None();
}

std::string InAppPurchaser::RequestIdOrEmpty(const std::optional<PassthroughData>& data) {
  return data ? data->PurchaseRequestId : std::string();
}

// --- initialisation ---

platform::Task<core::Result<>> InAppPurchaser::Initialize() {
  Log::Trace("Entered InAppPurchaser.Initialize()");
  if (storeInitTask_) {
    Log::Warn("Initialize() was already called");
    return storeInitTask_;
  }
  storeInitTaskCompletionSource_.emplace();
  storeInitTask_ = storeInitTaskCompletionSource_->Task();
  const Text version = settings_->GameVersion();
  Track(Taxonomy{"initialize", "started", LibraryVersion, version, std::nullopt}, sessionId_);

  const CatalogLoadResult loaded =
      catalogSerializer_
          ? catalogSerializer_->Load()
          : CatalogLoadResult::Error(CatalogSerializerError::NoCacheFound, std::string("No catalog cache"));
  const bool loadedOk = loaded.IsSuccessful();
  const CachedCatalog* cached = loadedOk ? &loaded.SuccessValue() : nullptr;
  CachedCatalog chosen;
  if (!loadedOk || !IsUsable(cached)) {
    const std::string reason = loadedOk ? cached->ToString() : loaded.ErrorInfo()->ToString();
    constexpr std::string_view line =
        "Could not load catalog from the cache, using the initial catalog instead.  Error: {0}";
    if (!loadedOk && loaded.ErrorValue() == CatalogSerializerError::NoCacheFound) {
      Log::Info(line, reason);
    } else {
      Log::Warn(line, reason);
    }
    if (!IsUsable(initialCatalog_ ? &*initialCatalog_ : nullptr)) {
      Log::Warn(
          "Starting IAP with no initial catalog.  It is strongly advised that you provide an initial "
          "catalog.  This "
          "avoids errors when granting items when the catalog has not yet been loaded.");
      Track(Taxonomy{"initial_catalog", "load", "no_catalog", std::nullopt, std::nullopt}, sessionId_);
      chosen.CatalogTimestamp = core::kMinDateTime;
    } else {
      Track(Taxonomy{"initial_catalog", "load", "default_only",
                     TimestampText(initialCatalog_->CatalogTimestamp), std::nullopt},
            sessionId_);
      chosen = *initialCatalog_;
    }
  } else {
    Log::Trace("Cached catalog loaded successfully.");
    if (initialCatalog_ && initialCatalog_->CatalogTimestamp > cached->CatalogTimestamp) {
      Log::Trace(
          "Initial catalog is newer ({0}) than the cached catalog ({1}).  Populating the catalog with the "
          "initial "
          "catalog.",
          TimestampText(initialCatalog_->CatalogTimestamp), TimestampText(cached->CatalogTimestamp));
      Track(
          Taxonomy{"initial_catalog", "load", "default_selected",
                   TimestampText(initialCatalog_->CatalogTimestamp), TimestampText(cached->CatalogTimestamp)},
          sessionId_);
      chosen = *initialCatalog_;
    } else {
      Log::Trace("Populating the catalog with the cached catalog.");
      Track(
          Taxonomy{"initial_catalog", "load", "cached_selected",
                   initialCatalog_ ? TimestampText(initialCatalog_->CatalogTimestamp) : std::string("<none>"),
                   TimestampText(cached->CatalogTimestamp)},
          sessionId_);
      chosen = *cached;
    }
  }
  PopulateCatalog(chosen, PurchasableItemsStatus::CatalogAndStoreProductsNotFetched);

  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  if (serviceClient_) {
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)serviceClient_->WaitForReady().ContinueWith([weak](const platform::Task<bool>& ready) {
      const auto self = weak.lock();
      if (!self) return;
      Log::Trace("Entered InAppPurchaser serviceClient.WaitForReady() callback");
      if (ready.IsFaulted() || ready.IsCanceled()) {
        Log::Error(ready.IsFaulted() ? TakeFirstError(ready) : std::exception_ptr(),
                   "Faulted while waiting for services to become available.");
      } else if (self->serviceClient_->HasUserAuth()) {
        self->BeginStoreInitialization();
      } else {
        Log::Error("Services became available but the user has not been authenticated.");
      }
    });
  } else {
    Log::Warn("serviceClient is null. InAppPurchaser might initialize incorrectly.");
    BeginStoreInitialization();
  }

  SetWebCurrency(settings_->InitialWebCurrency().value_or(""));
  SetWebLocale(settings_->InitialWebLocale().value_or(""));
  SetWebCountry(settings_->InitialWebCountry().value_or(""));
  // Not awaited: a failed fetch is logged by LogIfAnyErrors.
  (void)VTaskExtensions::LogIfAnyErrors(FetchProducts(), &Log::Instance(), "FetchProducts");
  return storeInitTask_;
}

void InAppPurchaser::PopulateCatalog(const CachedCatalog& catalog, PurchasableItemsStatus status) {
  Log::Trace("Entered InAppPurchaser.PopulateCatalog() cachedCatalog = {0}", catalog.ToString());
  Items items;
  ItemMap byCode;
  ItemMap byId;
  for (const PurchasableItem& item : catalog.Items) {
    const std::string code = item.ProductCode.value_or("");
    const std::string id = item.ProductId.value_or("");
    if (byCode.count(code) > 0) {
      Log::Warn(
          "Initial catalog contains multiple items with the same product code: {0}.  Skipping all but the "
          "first.",
          code);
      continue;
    }
    if (byId.count(id) > 0) {
      Log::Warn(
          "Initial catalog contains multiple items with the same product ID: {0}.  Skipping all but the "
          "first.",
          id);
      continue;
    }
    auto shared = std::make_shared<const PurchasableItem>(item);
    items.push_back(shared);
    byCode.emplace(code, shared);
    byId.emplace(id, shared);
  }
  Items old = purchasableItems_;
  purchasableItems_ = items;
  purchasableItemsByProductCode_ = std::move(byCode);
  purchasableItemsByProductId_ = std::move(byId);
  SetCatalogTimestamp(catalog.CatalogTimestamp);

  core::Result<> saved = catalogSerializer_
                             ? catalogSerializer_->Save(catalog)
                             : core::Result<>::Error(core::AnyValue(), std::string("No catalog cache"));
  const bool ok = saved.IsSuccessful();
  Track(Taxonomy{"catalog_cache", "save", ok ? "True" : "False",
                 ok ? std::string() : saved.ErrorInfo()->ToString(), std::nullopt},
        sessionId_);
  if (!ok) Log::Warn("Could not save cached catalog. {0}", saved.ErrorInfo()->ToString());
  RaiseCatalogUpdated(CatalogEventArgs(std::move(old), std::move(items), status));
}

void InAppPurchaser::BeginStoreInitialization() {
  Log::Trace("Entered InAppPurchaser.BeginStoreInitialization()");
  Track(Taxonomy{"initialize", "store_started", LibraryVersion, settings_->GameVersion(), std::nullopt},
        sessionId_);
  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)storeInitRetryer_->RunTask().ContinueWith([weak](const ResultTask& done) {
    const auto self = weak.lock();
    if (!self || !self->storeInitTaskCompletionSource_) return;
    if (done.IsCompletedSuccessfully() && done.Result().IsSuccessful()) {
      self->storeInitTaskCompletionSource_->TrySetResult(core::Result<>::Success());
      return;
    }
    self->Track(
        Taxonomy{"initialize", "failed", LibraryVersion, self->settings_->GameVersion(), "Max retries"},
        self->sessionId_);
    const std::string result = done.IsFaulted()    ? MessageOf(TakeFirstError(done))
                               : done.IsCanceled() ? std::string("Canceled")
                                                   : done.Result().ToString();
    Log::Error(
        "Begin store initialization failed, result={0} code=initialization_failed "
        "category=native_plugin_failed",
        result);
    self->storeInitTaskCompletionSource_->TrySetResult(
        core::Result<>::Error(core::AnyValue(), std::string("store initization failed")));
  });
}

platform::Task<core::Result<>> InAppPurchaser::InitializeStore() {
  Log::Trace("Entered InAppPurchaser.InitializeStore()");
  const auto storeInUse = Store();
  if (!storeInUse)
    return ResultTask::FromResult(core::Result<>::Error(core::AnyValue(), std::string("No store")));
  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  return storeInUse->Initialize().ContinueWithUnwrap([weak](const ResultTask& done) -> ResultTask {
    const auto self = weak.lock();
    if (!self) return ResultTask::FromCanceled();
    const Text version = self->settings_->GameVersion();
    if (done.IsFaulted() || done.IsCanceled()) {
      const std::exception_ptr error = done.IsFaulted() ? TakeFirstError(done) : std::exception_ptr();
      self->Track(Taxonomy{"initialize", "failed", LibraryVersion, version,
                           error ? MessageOf(error) : std::string("cancelled")},
                  self->sessionId_);
      if (error) {
        Log::Warn(error, "InitializeStore faulted, code=initialization_failed");
        return ResultTask::FromException(error);
      }
      Log::Warn("InitializeStore canceled, code=initialization_failed");
      return ResultTask::FromCanceled();
    }
    const core::Result<>& result = done.Result();
    if (result.IsSuccessful()) {
      self->Track(Taxonomy{"initialize", "succeed", LibraryVersion, version, std::nullopt}, self->sessionId_);
      const auto storeInUse = self->Store();
      if (storeInUse->CanAccessInflightPurchases()) storeInUse->PruneNonInflightPassthroughData();
      storeInUse->PostInitialize();
      return ResultTask::FromResult(result);
    }
    self->Track(Taxonomy{"initialize", "failed", LibraryVersion, version, result.ErrorInfo()->Message()},
                self->sessionId_);
    Log::Warn(
        "InitializeStore unsuccessful, result={0} code=initialization_failed category=native_plugin_failed",
        result.ToString());
    return ResultTask::FromResult(result);
  });
}

// --- waiting for the store ---

platform::Task<InAppPurchaser::StoreWait> InAppPurchaser::WaitForStore() const {
  const auto classify = [](const ResultTask& done) {
    if (done.IsCompletedSuccessfully() && done.Result().IsSuccessful()) return StoreWait::Ready;
    if (done.IsFaulted()) done.MarkExceptionObserved();
    return StoreWait::Failed;
  };
  if (storeInitTask_.IsCompleted()) return platform::Task<StoreWait>::FromResult(classify(storeInitTask_));
  // The wait's delay is cancelled as soon as the store's start ends, and by Dispose, so no timer
  // of a finished wait (or of a disposed purchaser) stays queued on the dispatcher.
  platform::TaskCompletionSource<StoreWait> outcome;
  auto delayCancel = std::make_shared<platform::CancellationTokenSource>(
      platform::CancellationTokenSource::CreateLinkedTokenSource(lifetime_.Token()));
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)core::threading::TaskUtil::Delay(settings_->StoreInitTimeout(), delayCancel->Token(),
                                         settings_->ThreadDispatcher())
      .ContinueWith([outcome](const platform::Task<void>& delay) mutable {
        if (delay.IsFaulted()) delay.MarkExceptionObserved();
        // A delay cancelled before the store's start ended was cancelled by Dispose.
        outcome.TrySetResult(delay.IsCanceled() ? StoreWait::Cancelled : StoreWait::TimedOut);
      });
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)storeInitTask_.ContinueWith([outcome, delayCancel, classify](const ResultTask& done) mutable {
    outcome.TrySetResult(classify(done));
    delayCancel->Cancel();
  });
  return outcome.Task();
}

void InAppPurchaser::LogStoreWaitCancelled() const {
  Log::Info("Stopped waiting for store to initialize: the purchaser was disposed.");
}

// --- products ---

FetchProductsResult InAppPurchaser::CurrentItemsResult(std::vector<std::string> invalidIds,
                                                       PurchasableItemsStatus status) const {
  return FetchProductsResult(purchasableItems_, std::move(invalidIds), status);
}

platform::Task<FetchProductsResult> InAppPurchaser::FetchProducts() {
  Log::Trace("Entered InAppPurchaser.FetchProducts()");
  if (!core::Preconditions::False(isDisposed_, "Unable to Fetch Products. IAP SDK was Disposed.")) {
    return FetchTask::FromResult(FetchProductsResult(
        FetchProductsError::NotInitialized, std::string("Unable to Fetch Products. IAP SDK was Disposed.")));
  }
  if (!storeInitTask_) {
    Log::Error(kNotInitialized);
    return FetchTask::FromResult(
        FetchProductsResult(FetchProductsError::NotInitialized,
                            std::string("Unable to Fetch Products. InAppPurchaser was not initialized.")));
  }
  if (refreshCancelSource_) {
    Log::Info("Canceling future request to refresh the catalog -- we are updating now.");
    CancelRefresh();
  }
  Track(Taxonomy{"get_products", "started", std::nullopt, std::nullopt, std::nullopt}, sessionId_);
  return AfterStoreWait<FetchProductsResult>([](InAppPurchaser& self, StoreWait wait) -> FetchTask {
    if (wait != StoreWait::Ready) {
      if (wait == StoreWait::TimedOut) {
        Log::Warn(
            "Timed out after {0}s waiting for store to initialize.  Using catalog listing without store "
            "information. "
            "code=store_init_timed_out",
            Seconds(self.settings_->StoreInitTimeout()));
      } else {
        Log::Warn(
            "Store failed to initialize. Using catalog listing without store information. "
            "code=store_init_failed");
      }
      self.Track(Taxonomy{"get_products", "failed",
                          wait == StoreWait::TimedOut ? "store_init_timed_out" : "store_init_failed",
                          std::nullopt, std::nullopt},
                 self.sessionId_);
      self.KickOffCatalogRefresh();
      return FetchTask::FromResult(
          self.CurrentItemsResult({}, PurchasableItemsStatus::CatalogAndStoreProductsNotFetched));
    }
    const std::weak_ptr<InAppPurchaser> weak = self.weak_from_this();
    return self.Store()->FetchProducts().ContinueWith([weak](const FetchTask& done) {
      const auto purchaser = weak.lock();
      if (!purchaser) throw platform::TaskCanceledException();
      return purchaser->AfterStoreFetch(done);
    });
  });
}

FetchProductsResult InAppPurchaser::AfterStoreFetch(const platform::Task<FetchProductsResult>& done) {
  std::vector<std::string> invalid;
  PurchasableItemsStatus status = PurchasableItemsStatus::Unknown;
  if (done.IsFaulted() || done.IsCanceled()) {
    const std::exception_ptr error = done.IsFaulted() ? TakeFirstError(done) : std::exception_ptr();
    Track(Taxonomy{"get_products", "failed", "store_products_exception",
                   error ? Text(MessageOf(error)) : std::nullopt, std::nullopt},
          std::nullopt);
    Log::Warn(error, "Error occurred fetching store products. code=fetch_products_failed");
  } else if (const FetchProductsResult& result = done.Result(); result.IsSuccessful()) {
    invalid = result.InvalidProductIds();
    status = result.Status();
    CachedCatalog catalog;
    catalog.CatalogTimestamp = core::TimeUtil::CurrentDateTime();
    for (const auto& item : result.PurchasableItems()) {
      if (item) catalog.Items.push_back(*item);
    }
    PopulateCatalog(catalog, status);
  } else {
    const FetchProductsError code = result.ErrorValue();
    Track(Taxonomy{"get_products", "failed", "fetch_products_not_found", core::EnumName(code), std::nullopt},
          std::nullopt);
    switch (code) {
      case FetchProductsError::FetchStoreProductsFailed:
        status = PurchasableItemsStatus::StoreProductsNotFetched;
        break;
      case FetchProductsError::FetchCatalogFailed:
      case FetchProductsError::FetchingProductsAlreadyInProgress:
      case FetchProductsError::NotInitialized:
        status = PurchasableItemsStatus::CatalogAndStoreProductsNotFetched;
        break;
      default: status = PurchasableItemsStatus::Unknown; break;
    }
  }
  KickOffCatalogRefresh();
  return CurrentItemsResult(std::move(invalid), status);
}

void InAppPurchaser::KickOffCatalogRefresh() {
  if (isDisposed_) return;  // a fetch that ends after Dispose schedules nothing
  if (refreshCancelSource_) refreshCancelSource_->Dispose();
  refreshCancelSource_.emplace();
  const platform::CancellationToken token = refreshCancelSource_->Token();
  const std::int32_t number = refreshCount++;
  Log::Info("Starting delay for refresh catalog, #{0}", number);
  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)core::threading::TaskUtil::Delay(settings_->RefreshCatalogDelay(), token,
                                         settings_->ThreadDispatcher())
      .ContinueWith([weak, number, token](const platform::Task<void>& delay) {
        const auto self = weak.lock();
        if (!self) return;
        // A newer refresh replaced this one's source: leave that one alone.
        if (self->refreshCancelSource_ && self->refreshCancelSource_->Token() == token) {
          self->refreshCancelSource_->Dispose();
          self->refreshCancelSource_.reset();
        }
        Log::Info("Delay ended for refresh catalog #{0}, canceled: {1}", number,
                  delay.IsCanceled() ? "True" : "False");
        if (delay.IsCanceled()) {
          Log::Info("Delay Task is cancelled");
        } else if (delay.IsFaulted()) {
          Log::Error(TakeFirstError(delay), "Exception while delaying the refresh catalog task.");
        } else if (!self->isDisposed_) {
          Log::Info("Refreshing catalog after {0}ms.", std::chrono::duration_cast<std::chrono::milliseconds>(
                                                           self->settings_->RefreshCatalogDelay())
                                                           .count());
          // Not awaited: a failed fetch is logged by LogIfAnyErrors.
          (void)VTaskExtensions::LogIfAnyErrors(self->FetchProducts(), &Log::Instance(), "RefreshCatalog");
        }
      });
}

void InAppPurchaser::CancelRefresh() {
  // Taken out first: the cancelled delay's continuation runs inside Cancel and looks at the member.
  platform::CancellationTokenSource pending = std::move(*refreshCancelSource_);
  refreshCancelSource_.reset();
  pending.Cancel();
  pending.Dispose();
}

platform::Task<FetchProductsResult> InAppPurchaser::OnLocaleCurrencyOrCountryChanged() {
  Log::Info("IAP SDK - Locale, Currency, or Country has changed. Refreshing the catalog.");
  FetchTask fetch = FetchProducts();
  // Not awaited: a failed fetch is logged by LogIfAnyErrors.
  (void)VTaskExtensions::LogIfAnyErrors(fetch, &Log::Instance(), "OnLocaleCurrencyOrCountryChanged");
  return fetch;
}

// --- resume and disposal ---

void InAppPurchaser::OnResume() {
  Log::Trace("Entered InAppPurchaser.OnResume()");
  if (storeInitTask_ && storeInitTask_.IsCompletedSuccessfully() &&
      storeInitTask_.Result().PeekSuccessful()) {
    if (const auto storeInUse = Store()) storeInUse->OnResume();
  }
}

void InAppPurchaser::Dispose() {
  Log::Trace("Entered InAppPurchaser.Dispose()");
  if (isDisposed_) return;
  isDisposed_ = true;
  if (refreshCancelSource_) CancelRefresh();
  lifetime_.Cancel();
  // Neither retryer may start another attempt on a purchaser that is going away.
  if (storeInitRetryer_) storeInitRetryer_->Stop();
  if (transactionCompleteRetryer_) transactionCompleteRetryer_->Stop();
  for (const auto& weak : eligibilityRetryers_) {
    if (const auto helper = weak.lock()) {
      helper->Stop();
      helper->ForceRetryNow();  // its next attempt is refused at once
    }
  }
  eligibilityRetryers_.clear();
  if (transactionFactory_) transactionFactory_->Dispose();
  if (const auto storeInUse = Store()) storeInUse->Dispose();
  if (store_) store_->StopRetries();
}

}  // namespace kavrik::payments
