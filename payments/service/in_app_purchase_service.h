// InAppPurchaseService: the purchase library's client of the maker's payments web service. Each
// operation is one JSON request below the service name ("iap", "iap-staging", ...) sent through
// the service kit's client with the "IAP-User-Agent" header, and its answer read into a typed
// result. The answers are plain JSON objects; the HTTP status decides where the Algorithms say so,
// also when the kit counts the exchange as failed.
//
// Operations that need a user session refuse at once, without a request. Failures are values; the
// client throws nothing of its own. The header and the device block are built on first use and
// kept, so the device block keeps the store name and game version seen then; the service name is
// read from the settings at every request. With the Local environment and a local address set,
// requests go to that address.
//
// Main thread: one caller at a time; answers are read in the kit's task continuations. Holds the
// kit's client, the settings and the device information shared, owning none of them. The client
// must outlive a FetchProducts that waits for the kit's client to be ready (the purchase library
// that owns it outlives its requests).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/device_info_base.h"
#include "core/json/json_value.h"
#include "kit/common/service_client_base.h"
#include "kit/common/services_settings.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/service/in_app_purchase_service_base.h"

namespace kavrik::payments {

class InAppPurchaseService : public InAppPurchaseServiceBase,
                             public std::enable_shared_from_this<InAppPurchaseService> {
 public:
  using ServiceClientPtr = std::shared_ptr<kit::ServiceClientBase>;
  using SettingsPtr = std::shared_ptr<InAppPurchaseSettings>;

  static constexpr std::string_view ProductsResource = "/v3/products";
  static constexpr std::string_view TransactionsResource = "/v3/transactions";
  static constexpr std::string_view FailedTransactionResource = "/v3/failed_transactions";
  static constexpr std::string_view InitializePurchaseResource = "/v3/transactions/initialize";
  static constexpr std::string_view UnconsumedResource = "/v3/transactions/unconsumed";
  static constexpr std::string_view ConsumeResource = "/v3/transactions/unconsumed{0}/{1}/consume";
  static constexpr std::string_view WebPurchaseResource = "/v3/purchases";
  static constexpr std::string_view DeleteResource = "/v3/cards";
  static constexpr std::string_view WebConfigResource = "/v3/config";
  static constexpr std::string_view ReclaimResource = "/v3/reclaim";
  static constexpr std::string_view IOSReclaimResource = "/v3/subscriptions/ios/reclaim";
  static constexpr std::string_view AndroidReclaimResource = "/v3/subscriptions/google_play/reclaim";
  static constexpr std::string_view SubscriptionIntroductoryPricingEligibilityResource =
      "/v3/subscriptions/{0}/getSubscriptionIntroPriceEligible";
  static constexpr std::string_view UserSubscriptionInformation =
      "/v3/subscriptions/getUserSubscriptions?active={0}";
  static constexpr std::string_view CountryOfPurchaseResource = "/v3/getCountryOfPurchase";
  static constexpr std::string_view DefaultCurrency = "USD";
  static constexpr std::string_view DefaultLocale = "en_US";
  static constexpr std::string_view LocalizedCurrencyArg = "localized_currency";
  static constexpr std::string_view LocaleArg = "locale";
  static constexpr std::string_view IapUserAgent = "IAP/10.0.0";
  static constexpr std::string_view SdkVersion = "10.0.0";

  // Over the process-wide device information.
  InAppPurchaseService(ServiceClientPtr serviceClient, SettingsPtr settings);
  InAppPurchaseService(ServiceClientPtr serviceClient, SettingsPtr settings,
                       std::shared_ptr<core::DeviceInfoBase> deviceInfo);

  std::string ServiceName() const;
  const core::JsonObject& DeviceDict();
  std::int32_t GetClientId() const { return deviceInfo_->GetClientId(); }
  const kit::ServiceClientBase::SettingsPtr& OverrideServicesSettings() const {
    return overrideServicesSettings_;
  }

  ResultTask<InAppPurchaseServiceResult> InitializePurchase(
      const std::shared_ptr<const PurchaseRequest>& request, const OptionalText& locale,
      const OptionalText& currency, const std::optional<TextList>& vendors, const OptionalText& language,
      const OptionalText& token) override;
  ResultTask<InAppPurchaseServiceResult> FetchProducts(const TextList& productIds,
                                                       const OptionalText& currency,
                                                       const OptionalText& locale) override;
  ResultTask<FetchCatalogProductsResult> FetchCatalogProducts(
      const std::vector<StoreProduct>& storeProducts) override;
  ResultTask<CreateTransactionResult> CreateTransaction(
      const TransactionData& data, const std::optional<PassthroughData>& passthroughData) override;
  ResultTask<InAppPurchaseServiceResult> FailedTransaction(
      const TransactionData* data, const std::optional<PassthroughData>& passthroughData) override;
  ResultTask<InAppPurchaseServiceResult> FetchTransactionHistory(std::int32_t page,
                                                                 std::int32_t perPage) override;
  ResultTask<FetchUnconsumedResult> FetchUnconsumed(const OptionalText& token) override;
  ResultTask<ConsumeResult> Consume(const std::string& transactionId, bool includeStore) override;
  ResultTask<core::Result<>> SubscriptionReclaim(const OptionalText& receipt) override;
  ResultTask<core::Result<>> SubscriptionReclaim(const core::JsonValue::List& receiptsData) override;
  ResultTask<RestorePurchasesResult> Reclaim(const OptionalText& receipt,
                                             const std::optional<core::JsonValue::List>& receipts) override;
  ResultTask<SubscriptionIntroductoryPricingEligibilityResult> GetSubscriptionIntroductoryPricingStatus()
      override;
  ResultTask<UserSubscriptionsResult> GetUserSubscriptionsInformation(bool active) override;
  ResultTask<MakeWebPurchaseServiceResult> MakeWebPurchase(const std::string& id, const std::string& email,
                                                           const std::string& requestId,
                                                           const std::string& productId, bool usingSavedCard,
                                                           bool saveCard, const std::string& vendor,
                                                           const std::optional<core::JsonObject>& metadata,
                                                           const std::string& intentId) override;
  ResultTask<InAppPurchaseServiceResult> GetConfig() override;
  ResultTask<CardList> DeleteSavedCard(const TextList& cardIds) override;
  ResultTask<VStoreDataResult> GetCountryOfPurchase(const std::string& currency,
                                                    const std::string& preferredCountry) override;

  // The body of a validated or failed transaction.
  core::JsonObject TransactionToRequestArgs(const TransactionData& data,
                                            const std::optional<PassthroughData>& passthroughData);

 private:
  using JsonTask = kit::ServiceClientBase::JsonTask;
  using StringTask = kit::ServiceClientBase::StringTask;

  JsonTask RequestJson(const std::string& path, net::WebMethod method,
                       const std::optional<core::JsonObject>& parameters);
  StringTask Request(const std::string& path, net::WebMethod method, const core::JsonObject& parameters);
  std::string PathOf(std::string_view resource) const { return ServiceName() + std::string(resource); }
  ResultTask<InAppPurchaseServiceResult> SendFetchProducts(const TextList& productIds,
                                                           const OptionalText& currency,
                                                           const OptionalText& locale);
  static InAppPurchaseServiceResult ForwardServiceClientResult(const JsonTask& task);
  static ResultTask<InAppPurchaseServiceResult> Forwarded(const JsonTask& task, const char* label);
  ResultTask<core::Result<>> SendSubscriptionReclaim(std::string_view resource, const core::JsonObject& body);
  static core::Result<> HandleSubscriptionReclaimTask(const StringTask& task);
  core::JsonObject GetDevice();

  ServiceClientPtr serviceClient_;
  SettingsPtr inAppPurchaseSettings_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  std::optional<kit::ServiceClientBase::HeaderMap> requestHeader_;
  kit::ServiceClientBase::SettingsPtr overrideServicesSettings_;
  std::optional<core::JsonObject> deviceDict_;
};

}  // namespace kavrik::payments
