// InAppPurchaseServiceBase: the payments service client as every part of the purchase library holds
// it — purchase start with its risk screen, receipt validation, failed purchases, history, price
// and catalogue look-ups, unconsumed transactions, reclaims, subscriptions, web purchases, saved
// cards and the country of purchase. CreateTransactionResult carries the service's transaction id
// on success (and the request metadata the service sent back, if any) and a CreateTransactionError
// otherwise.
//
// Every task ends exactly once (value, fault or cancellation); its continuation may run on the
// completing thread, so callers post to the main thread themselves. Expected failures are values,
// never exceptions.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result/result.h"
#include "core/util/enum_names.h"
#include "payments/fetch_catalog_products_result.h"
#include "payments/purchase_request.h"
#include "payments/service/additional_purchase_params.h"
#include "payments/service/in_app_purchase_service_results.h"
#include "payments/service/passthrough_data.h"
#include "payments/stores/store_product.h"
#include "payments/stores/transaction_data.h"
#include "platform/tasks/task.h"

namespace kavrik::payments {

enum class CreateTransactionError : std::int32_t {
  NoUserAuth = 1,
  Pending = 202,
  InvalidTransaction = 428,
  NetworkFailure = 500,
};
inline constexpr auto kCreateTransactionErrorNames = core::MakeEnumTable<CreateTransactionError>(
    {{CreateTransactionError::NoUserAuth, "NoUserAuth"},
     {CreateTransactionError::Pending, "Pending"},
     {CreateTransactionError::InvalidTransaction, "InvalidTransaction"},
     {CreateTransactionError::NetworkFailure, "NetworkFailure"}});
constexpr const auto& EnumNamesOf(CreateTransactionError) { return kCreateTransactionErrorNames; }

class CreateTransactionResult : public core::Result<CreateTransactionError> {
 public:
  explicit CreateTransactionResult(std::string transactionId) : transactionId_(std::move(transactionId)) {}
  explicit CreateTransactionResult(std::shared_ptr<core::ErrorInfo<CreateTransactionError>> error)
      : core::Result<CreateTransactionError>(std::move(error)) {}

  const std::string& TransactionId() const { return transactionId_; }
  void SetTransactionId(std::string transactionId) { transactionId_ = std::move(transactionId); }
  // The request data's metadata as the service answered it ("customAttributes"); null when the
  // answer carried none or no request data was sent. The caller makes it the request's metadata.
  const ReadOnlyMap& RequestMetadata() const { return requestMetadata_; }
  void SetRequestMetadata(ReadOnlyMap metadata) { requestMetadata_ = std::move(metadata); }

 private:
  std::string transactionId_;
  ReadOnlyMap requestMetadata_;
};

using OptionalText = std::optional<std::string>;
using TextList = std::vector<std::string>;

class InAppPurchaseServiceBase {
 public:
  template <typename T>
  using ResultTask = platform::Task<T>;

  static constexpr std::string_view UTC_DATE_FORMAT = "yyyy-MM-dd'T'HH:mm:ss'Z'";
  static constexpr std::string_view EN_US_CULTURE = "en-US";

  virtual ~InAppPurchaseServiceBase() = default;

  // The instant in UTC as "yyyy-MM-dd'T'HH:mm:ss'Z'", whole seconds.
  static std::string FormatDateTime(core::DateTime instant);

  virtual ResultTask<InAppPurchaseServiceResult> InitializePurchase(
      const std::shared_ptr<const PurchaseRequest>& request, const OptionalText& locale,
      const OptionalText& currency, const std::optional<TextList>& vendors, const OptionalText& language,
      const OptionalText& token) = 0;
  virtual ResultTask<InAppPurchaseServiceResult> FetchProducts(const TextList& productIds,
                                                               const OptionalText& currency,
                                                               const OptionalText& locale) = 0;
  virtual ResultTask<FetchCatalogProductsResult> FetchCatalogProducts(
      const std::vector<StoreProduct>& storeProducts) = 0;
  // Sends the record for server-side receipt validation.
  virtual ResultTask<CreateTransactionResult> CreateTransaction(
      const TransactionData& data, const std::optional<PassthroughData>& passthroughData) = 0;
  virtual ResultTask<InAppPurchaseServiceResult> FailedTransaction(
      const TransactionData* data, const std::optional<PassthroughData>& passthroughData) = 0;
  virtual ResultTask<InAppPurchaseServiceResult> FetchTransactionHistory(std::int32_t page,
                                                                         std::int32_t perPage) = 0;
  virtual ResultTask<FetchUnconsumedResult> FetchUnconsumed(const OptionalText& token) = 0;
  virtual ResultTask<ConsumeResult> Consume(const std::string& transactionId, bool includeStore) = 0;
  virtual ResultTask<core::Result<>> SubscriptionReclaim(const OptionalText& receipt) = 0;
  virtual ResultTask<core::Result<>> SubscriptionReclaim(const core::JsonValue::List& receiptsData) = 0;
  virtual ResultTask<RestorePurchasesResult> Reclaim(
      const OptionalText& receipt, const std::optional<core::JsonValue::List>& receipts) = 0;
  virtual ResultTask<SubscriptionIntroductoryPricingEligibilityResult>
  GetSubscriptionIntroductoryPricingStatus() = 0;
  virtual ResultTask<UserSubscriptionsResult> GetUserSubscriptionsInformation(bool active) = 0;
  virtual ResultTask<MakeWebPurchaseServiceResult> MakeWebPurchase(
      const std::string& id, const std::string& email, const std::string& requestId,
      const std::string& productId, bool usingSavedCard, bool saveCard, const std::string& vendor,
      const std::optional<core::JsonObject>& metadata, const std::string& intentId) = 0;
  virtual ResultTask<InAppPurchaseServiceResult> GetConfig() = 0;
  // None when the service could not be asked or refused.
  virtual ResultTask<CardList> DeleteSavedCard(const TextList& cardIds) = 0;
  virtual ResultTask<VStoreDataResult> GetCountryOfPurchase(const std::string& currency,
                                                            const std::string& preferredCountry) = 0;
};

}  // namespace kavrik::payments
