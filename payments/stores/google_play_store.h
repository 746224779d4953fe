// The Google Play store adapter: drives the Google Play billing plugin (the Java class
// GooglePlayBillingBridge, reached through the engine's Java bridge) and turns its callback
// messages into the shared store results: listings, transaction records saved through its own
// transaction factory, finish results per purchase token, and restore results.
//
// Requests return at once and are answered by the plugin's callbacks, which arrive on the main
// thread through the plugin callback bridge. The initialization ends by its callback or by the
// settings' StoreInitTimeout; a second Initialize while one is pending gets the same task. A
// product fetch ends by its callback or StoreFetchProductsTimeout (cancelled). A purchase ends
// when a purchase callback for its product yields a final record; a pending-approval record keeps
// it open. A finish ends by the finish callback of its token (at once for durable items).
//
// Plugin answers are read culture-invariantly (micro-unit prices included), and every callback
// text that reaches a log line or a failure message has its purchase data, signature and tokens
// masked.
//
// Main thread; no locks. Made by Create (the callbacks hold a weak handle to the store); Dispose
// unregisters the callbacks and destroys the plugin object.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "payments/stores/billing_plugin_store.h"
#include "payments/stores/java_plugin.h"
#include "payments/stores/store_common.h"
#include "payments/transaction.h"

namespace kavrik::payments {

class GooglePlayTransaction : public Transaction {
 public:
  GooglePlayTransaction(TransactionData data, std::optional<PassthroughData> passthroughData);

  const std::string& Signature() const { return signature_; }
  const std::string& PackageName() const { return packageName_; }
  std::int64_t PurchaseTime() const { return purchaseTime_; }
  const std::string& PurchaseToken() const { return purchaseToken_; }

 private:
  std::string signature_;
  std::string packageName_;
  std::int64_t purchaseTime_ = 0;
  std::string purchaseToken_;
};

class GooglePlayTransactionFactory : public TransactionFactoryBase {
 public:
  using TransactionFactoryBase::Create;
  using TransactionFactoryBase::TransactionFactoryBase;

  std::shared_ptr<Transaction> Create(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthroughData) override;
  TransactionData CreateGooglePlayComplete(const std::string& productId, const std::string& transactionId,
                                           const std::string& receiptData, const std::string& date,
                                           const std::string& signature, const std::string& packageName,
                                           std::int64_t purchaseTime, const std::string& purchaseToken);
};

// The parsed purchase callback.
class PurchaseGoogleCallbackResponse {
 public:
  static constexpr std::int32_t ResultOk = -1;
  static constexpr std::int32_t ResultCancelled = 0;
  static constexpr std::int32_t BillingResponseResultFeatureNotSupported = -2;
  static constexpr std::int32_t BillingResponseResultUnknown = -1;
  static constexpr std::int32_t BillingResponseResultOk = 0;
  static constexpr std::int32_t BillingResponseResultUserCanceled = 1;
  static constexpr std::int32_t BillingResponseResultServiceUnavailable = 2;
  static constexpr std::int32_t BillingResponseResultBillingUnavailable = 3;
  static constexpr std::int32_t BillingResponseResultItemUnavailable = 4;
  static constexpr std::int32_t BillingResponseResultDeveloperError = 5;
  static constexpr std::int32_t BillingResponseResultError = 6;
  static constexpr std::int32_t BillingResponseResultItemAlreadyOwned = 7;
  static constexpr std::int32_t BillingResponseResultItemNotOwned = 8;
  static constexpr std::int32_t PurchaseStateUnknown = 0;
  static constexpr std::int32_t PurchaseStatePurchased = 1;
  static constexpr std::int32_t PurchaseStatePending = 2;

  bool Status = false;
  std::int32_t ResultCode = 0;
  std::int32_t ResponseCode = -1;
  std::string ProductId;
  std::string OrderId;
  std::string PackageName;
  std::optional<std::string> PurchaseToken;
  std::optional<std::string> PurchaseData;
  std::optional<std::string> Signature;
  std::int32_t PurchaseState = 0;
  std::int64_t PurchaseTime = 0;
  std::shared_ptr<const payments::PurchaseRequest> PurchaseRequest;
  std::int32_t ErrorCode = 0;
  std::optional<std::string> ErrorMessage;
  bool DoNotCreateTransaction = false;
  bool OldGooglePlayVersion = false;
  std::shared_ptr<const payments::PurchasableItem> PurchasableItem;

  // Throws for purchase data without order id and purchase token, or for values of the wrong kind.
  static PurchaseGoogleCallbackResponse Parse(const core::JsonObject& response,
                                              const InAppPurchaserBase* purchaser);
  // None when the text is not a JSON object.
  static std::optional<PurchaseGoogleCallbackResponse> Parse(std::string_view json,
                                                             const InAppPurchaserBase* purchaser);

  bool IsPurchaseSuccess() const {
    return Status && ResultCode == ResultOk && ResponseCode == BillingResponseResultOk;
  }
  bool IsPurchaseCancelled() const {
    return (ResultCode == ResultOk || ResultCode == ResultCancelled) &&
           ResponseCode == BillingResponseResultUserCanceled;
  }
  bool IsPurchaseAlreadyOwned() const {
    return ResultCode == ResultCancelled && ResponseCode == BillingResponseResultItemAlreadyOwned;
  }
  bool IsGooglePlayTooOld() const {
    return OldGooglePlayVersion && ResultCode == ResultCancelled &&
           ResponseCode == BillingResponseResultDeveloperError;
  }
  bool IsPurchaseFailed() const {
    return !Status || ResponseCode != BillingResponseResultUserCanceled || PurchasableItem == nullptr;
  }
  bool IsPurchaseStatePending() const {
    return ResultCode == ResultOk && PurchaseState == PurchaseStatePending;
  }
  // The purchase time in UTC as the payments service writes dates; empty when it cannot be shown.
  std::string ISO8601_PurchaseTime() const;
  void SetPurchaseRequestData(std::shared_ptr<const payments::PurchaseRequest> request);
};

class GooglePlayStore : public BillingPluginStore<GooglePlayStore, GooglePlayTransactionFactory> {
 public:
  static constexpr std::int32_t ReclaimMaxRetries = 5;
  static constexpr std::int32_t UnexpectedException = 10000;
  static constexpr std::int32_t RemoteException = 10001;
  static constexpr std::int32_t JsonException = 10002;
  static constexpr std::int32_t InvalidSignature = 10004;
  static constexpr std::int32_t NullInAppBillingService = 10010;
  static constexpr std::int32_t BillingServiceDisconnected = 10011;
  static constexpr std::int32_t BillingServiceReconnected = 10012;
  static constexpr std::int32_t BillingServiceConnected = 10013;
  static constexpr const char* ItemTypeSubs = "subs";
  static constexpr const char* ItemTypeInApp = "inapp";
  static constexpr const char* ReclaimKeyReceiptData = "receipt_data";
  static constexpr const char* ReclaimKeyReceiptSignature = "receipt_signature";
  static constexpr double MicroUnits = 1000000;
  static constexpr std::string_view BillingBridgeClass = "com.varlo.iap.googleplay.GooglePlayBillingBridge";

  // Made by Create, which also makes the plugin object over the settings' Google public key.
  GooglePlayStore(Key, const StoreDependencies& dependencies,
                  std::shared_ptr<GooglePlayTransactionFactory> factory);

  std::string StorePrefix() const override { return "google_play_"; }
  std::string GetMessageForNativeLogCode(std::int32_t code) const override;
  platform::Task<core::Result<>> Initialize() override;
  bool PostInitialize() override;
  void Dispose() override;
  void OnResume() override;
  platform::Task<FetchStoreProductsResult> FetchStoreProducts(
      const std::vector<std::string>& productIds) override;
  platform::Task<core::Result<>> Purchase(const RequestPtr& request,
                                          const std::optional<AdditionalPurchaseParams>& params) override;
  using StoreBase::Purchase;
  platform::Task<core::Result<>> FinishPurchase(const TransactionData& data) override;
  void RestorePurchases() override;
  void SubscriptionManualReclaim() override;
  platform::Task<VStoreDataResult> GetVStoreData() override;

  void OnInitializationCallback(const CallbackResult& result) override;
  void OnGetProductsCallback(const CallbackResult& result) override;
  void OnPurchaseCallback(const CallbackResult& result) override;
  void OnRestorePurchaseCallback(const CallbackResult& result) override;
  void OnFinishPurchaseCallback(const CallbackResult& result) override;
  void OnNativeLogCallback(const CallbackResult& result) override;

  // The products callback's text as a listing result.
  FetchStoreProductsResult ParseProducts(const std::optional<std::string>& text) const;
  std::string LogPurchaseMessage(const PurchaseGoogleCallbackResponse& response,
                                 const std::string& callbackJson) const;

 private:
  void UsePluginCallbacks(const std::string& callbacks) override;
  std::optional<TransactionData> RecordFor(const PurchaseGoogleCallbackResponse& response,
                                           const std::string& callbackJson);
  void FinishWithItem(const TransactionData& data, const Source& source);
  void ReportRestore(const platform::Task<RestorePurchasesResult>& done);
  void TrackNativeStateChange(const core::JsonObject& merged);

  std::optional<Source> initializationCompletionSource_;
  std::optional<platform::TaskCompletionSource<std::optional<std::string>>>
      nativeFetchProductsCompletionSource_;
  std::shared_ptr<JavaPlugin> billingService_;
};

}  // namespace kavrik::payments
