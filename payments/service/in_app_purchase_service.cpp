#include "payments/service/in_app_purchase_service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/device/device_info.h"
#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/multi_preconditions.h"
#include "core/text/convert_invariant.h"
#include "core/text/format.h"
#include "core/text/string_util.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"
#include "core/util/uri_utils.h"
#include "kit/common/service_utils.h"
#include "payments/task_errors.h"

namespace kavrik::payments {

namespace {

using Log = core::Log<InAppPurchaseService>;
using core::CollectionsUtil;
using core::JsonObject;
using core::JsonValue;
using core::threading::VTaskExtensions;
using JsonTask = kit::ServiceClientBase::JsonTask;
using StringTask = kit::ServiceClientBase::StringTask;

template <typename R>
platform::Task<R> Now(R result) {
  return platform::Task<R>::FromResult(std::move(result));
}

ErrorInfoPtr MessageError(std::string message) {
  return std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::move(message));
}

// An error whose value is an exception named `name`, with `message`.
ErrorInfoPtr ExceptionError(const std::string& name, std::string message) {
  const core::Exception exception(name);
  return std::make_shared<core::ErrorInfo<>>(core::AnyValue::From(exception), std::move(message), nullptr,
                                             std::make_exception_ptr(exception));
}

// The HTTP status of a finished kit result, none when no answer arrived.
template <typename T>
std::optional<int> StatusOf(const kit::ServiceClientResult<T>& result) {
  if (!result.Response()) return std::nullopt;
  return result.Response()->Status();
}

std::string Serialize(const JsonObject& map) { return core::Json::Serialize(JsonValue(map)); }

JsonValue TextOrNull(const OptionalText& text) { return text ? JsonValue(*text) : JsonValue(); }

bool IsEmpty(const OptionalText& text) { return !text || text->empty(); }

std::string ErrorName(TransactionErrorType error) {
  const std::string_view name = kTransactionErrorTypeNames.Name(error);
  return name.empty() ? std::to_string(static_cast<std::int32_t>(error)) : std::string(name);
}

}  // namespace

std::string InAppPurchaseServiceBase::FormatDateTime(core::DateTime instant) {
  return core::FormatDateTime(instant, UTC_DATE_FORMAT).value_or(std::string());
}

InAppPurchaseService::InAppPurchaseService(ServiceClientPtr serviceClient, SettingsPtr settings)
    : InAppPurchaseService(std::move(serviceClient), std::move(settings), core::DeviceInfo::Instance()) {}

InAppPurchaseService::InAppPurchaseService(ServiceClientPtr serviceClient, SettingsPtr settings,
                                           std::shared_ptr<core::DeviceInfoBase> deviceInfo)
    : serviceClient_(std::move(serviceClient)),
      inAppPurchaseSettings_(std::move(settings)),
      deviceInfo_(std::move(deviceInfo)) {
  const Text& localIp = inAppPurchaseSettings_->LocalEnvironmentIp();
  if (inAppPurchaseSettings_->Environment() == Environment::Local && !IsEmpty(localIp)) {
    const auto current = this->serviceClient_->Settings();
    auto builder = current ? kit::ServicesSettings::Builder(*current) : kit::ServicesSettings::Builder();
    builder.SetVarloServiceUrl(*localIp).SetAllowCustomServiceUrl(true);
    overrideServicesSettings_ = builder.Build();
  }
}

std::string InAppPurchaseService::ServiceName() const {
  switch (inAppPurchaseSettings_->Environment()) {
    case Environment::Staging: return "iap-staging";
    case Environment::Smoke: return "iap-smoke";
    case Environment::Smoke2: return "iap-smoke-2";
    case Environment::Smoke3: return "iap-smoke-3";
    case Environment::Smoke4: return "iap-smoke-4";
    default: return "iap";
  }
}

JsonObject InAppPurchaseService::GetDevice() {
  const core::Platform platform = deviceInfo_->Platform();
  const std::string os =
      platform == core::Platform::Amazon ? "android" : std::string(core::ToString(platform));
  return JsonObject{
      {"device_id", deviceInfo_->DeviceUniqueIdentifier().value_or("")},
      {"os", os},
      {"os_version", deviceInfo_->OperatingSystem().value_or("")},
      {"form_factor", std::string(core::kFormFactorNames.Name(deviceInfo_->FormFactor()))},
      {"manufacturer", core::StringUtil::ToLowerInvariant(deviceInfo_->Manufacturer().value_or(""))},
      {"model", deviceInfo_->DeviceModel().value_or("")},
      {"game_version", inAppPurchaseSettings_->GameVersion().value_or("")},
      {"sdk_version", SdkVersion},
      {"store", inAppPurchaseSettings_->ActiveStoreName()},
  };
}

const JsonObject& InAppPurchaseService::DeviceDict() {
  if (!deviceDict_) deviceDict_ = GetDevice();
  return *deviceDict_;
}

JsonTask InAppPurchaseService::RequestJson(const std::string& path, net::WebMethod method,
                                           const std::optional<JsonObject>& parameters) {
  if (!requestHeader_)
    requestHeader_ = kit::ServiceClientBase::HeaderMap{{"IAP-User-Agent", std::string(IapUserAgent)}};
  if (!parameters)
    return serviceClient_->RequestJson(path, method, JsonObject(), nullptr, requestHeader_,
                                       overrideServicesSettings_);
  return serviceClient_->RequestJson(path, method, *parameters, nullptr, requestHeader_,
                                     overrideServicesSettings_);
}

StringTask InAppPurchaseService::Request(const std::string& path, net::WebMethod method,
                                         const JsonObject& parameters) {
  if (!requestHeader_)
    requestHeader_ = kit::ServiceClientBase::HeaderMap{{"IAP-User-Agent", std::string(IapUserAgent)}};
  return serviceClient_->RequestString(path, method, parameters, nullptr, requestHeader_,
                                       overrideServicesSettings_);
}

InAppPurchaseServiceResult InAppPurchaseService::ForwardServiceClientResult(const JsonTask& task) {
  const auto& result = task.Result();
  Log::Trace("Entered InAppPurchaseService.ForwardServiceClientResult() serviceClientTask = {0}",
             result.ToString());
  if (result.IsSuccessful()) return InAppPurchaseServiceResult(result.ResponseValue());
  Log::Warn("Encountered a ServiceClient error: {0}", result.TypedErrorInfo()->ToString());
  return InAppPurchaseServiceResult(std::static_pointer_cast<core::ErrorInfo<>>(result.TypedErrorInfo()));
}

platform::Task<InAppPurchaseServiceResult> InAppPurchaseService::Forwarded(const JsonTask& task,
                                                                           const char* label) {
  return VTaskExtensions::CallbackOrLogErrors(kit::ServiceUtils::CallbackDisposeRequestOnSuccess(task),
                                              &Log::Instance(), label, &ForwardServiceClientResult);
}

// --- purchase start and products ---

platform::Task<InAppPurchaseServiceResult> InAppPurchaseService::InitializePurchase(
    const std::shared_ptr<const PurchaseRequest>& request, const OptionalText& locale,
    const OptionalText& currency, const std::optional<TextList>& vendors, const OptionalText& language,
    const OptionalText& token) {
  Log::Trace("Entered InAppPurchaseService.InitializePurchase() request = {0}",
             request ? request->ToString() : std::string("null"));
  std::string refusal;
  if (!request) {
    refusal = "Unable to complete Initialize Purchase because PurchaseRequest is null";
  } else if (!serviceClient_->HasUserAuth()) {
    refusal = "No session is available to screen the user for risk.";
  }
  if (!refusal.empty()) {
    Log::Warn(refusal);
    return Now(InAppPurchaseServiceResult(MessageError(refusal)));
  }
  JsonValue vendorList;
  if (vendors) vendorList = JsonValue::List(vendors->begin(), vendors->end());
  JsonObject body{{"store", inAppPurchaseSettings_->ActiveStoreName()},
                  {"product_id", TextOrNull(request->ProductId())},
                  {"request_id", request->RequestId()},
                  {"request_date", FormatDateTime(request->StartTime())},
                  {"custom_attributes", request->ReadOnlyMetadata()},
                  {"client_id", GetClientId()},
                  {"vendors", std::move(vendorList)},
                  {"language", TextOrNull(language)},
                  {"token", TextOrNull(token)}};
  if (!IsEmpty(locale)) body.Set(std::string(LocaleArg), *locale);
  if (!IsEmpty(currency)) body.Set(std::string(LocalizedCurrencyArg), *currency);
  const std::string path = PathOf(InitializePurchaseResource);
  Log::Debug("Calling Initialize Purchase Request {0} with args {1}", path, Serialize(body));
  return Forwarded(RequestJson(path, net::WebMethod::Post, body), "InitializePurchase");
}

platform::Task<InAppPurchaseServiceResult> InAppPurchaseService::FetchProducts(const TextList& productIds,
                                                                               const OptionalText& currency,
                                                                               const OptionalText& locale) {
  Log::Trace("Entered InAppPurchaseService.FetchProducts() productIds = {0}",
             Serialize(JsonObject{{"product_ids", JsonValue::List(productIds.begin(), productIds.end())}}));
  // The body is built once the client is ready, from the settings of that moment; a service gone
  // by then sends nothing.
  auto send = [weak = weak_from_this(), productIds, currency,
               locale](const platform::Task<bool>&) -> platform::Task<InAppPurchaseServiceResult> {
    const auto self = weak.lock();
    if (!self) {
      return platform::Task<InAppPurchaseServiceResult>::FromResult(
          InAppPurchaseServiceResult(std::make_shared<core::ErrorInfo<>>(
              core::AnyValue(), std::string("The purchase service is disposed"))));
    }
    return self->SendFetchProducts(productIds, currency, locale);
  };
  return VTaskExtensions::CallbackOrLogErrors(serviceClient_->WaitForReady(), &Log::Instance(),
                                              "FetchProducts", std::move(send));
}

platform::Task<InAppPurchaseServiceResult> InAppPurchaseService::SendFetchProducts(
    const TextList& productIds, const OptionalText& currency, const OptionalText& locale) {
  JsonObject body{{"product_ids", JsonValue::List(productIds.begin(), productIds.end())},
                  {"locale", locale.value_or(std::string(DefaultLocale))},
                  {"currency", currency.value_or(std::string(DefaultCurrency))},
                  {"device", DeviceDict()}};
  if (!IsEmpty(inAppPurchaseSettings_->GameSkuLabel()))
    body.Set("game_sku", inAppPurchaseSettings_->GameSku());
  return Forwarded(RequestJson(PathOf(ProductsResource), net::WebMethod::Post, body), "FetchProducts");
}

platform::Task<FetchCatalogProductsResult> InAppPurchaseService::FetchCatalogProducts(
    const std::vector<StoreProduct>& storeProducts) {
  JsonValue::List products;
  for (const auto& product : storeProducts) {
    products.emplace_back(JsonObject{{"name", TextOrNull(product.Name)},
                                     {"description", TextOrNull(product.Description)},
                                     {"display_price", TextOrNull(product.DisplayPrice)},
                                     {"price_amount", product.PriceAmount},
                                     {"currency", TextOrNull(product.Currency)},
                                     {"product_id", TextOrNull(product.ProductId)}});
  }
  const JsonObject body{{"store_products", std::move(products)}};
  Log::Trace("Entered InAppPurchaseService.FetchCatalogProducts() productIds = {0}", Serialize(body));
  const std::string path = PathOf(ProductsResource) + "/" + inAppPurchaseSettings_->ActiveStoreName();
  return VTaskExtensions::Callback(RequestJson(path, net::WebMethod::Post, body), [](const JsonTask& done) {
    if (!done.IsCompletedSuccessfully()) {
      if (done.IsFaulted()) TakeFirstError(done);
      return FetchCatalogProductsResult(FetchCatalogProductsError::RequestFailed, "Request faulted/canceled");
    }
    const auto& result = done.Result();
    if (!result.IsSuccessful()) {
      return FetchCatalogProductsResult(FetchCatalogProductsError::RequestFailed, "Request failed");
    }
    std::vector<CatalogProduct> kept;
    if (const auto* catalog = CollectionsUtil::GetList(result.ResponseValue(), "catalog")) {
      for (const auto& element : *catalog) {
        const auto product = CatalogProduct::FromDictionary(element.GetIf<JsonObject>());
        if (product && product->IsValid()) {
          kept.push_back(*product);
        } else {
          Log::Warn("Invalid product: {0}", core::Json::Serialize(element));
        }
      }
    }
    return FetchCatalogProductsResult(std::move(kept), core::TimeUtil::CurrentDateTime());
  });
}

// --- transactions ---

JsonObject InAppPurchaseService::TransactionToRequestArgs(
    const TransactionData& data, const std::optional<PassthroughData>& passthroughData) {
  JsonObject body{{"game_sku", inAppPurchaseSettings_->GameSku()},
                  {"product_id", data.ProductId()},
                  {"device", DeviceDict()},
                  {"client_id", GetClientId()}};
  const auto& purchase = data.Purchase();
  if (purchase) {
    body.Set("transaction_identifier", purchase->TransactionId);
    body.Set("receipt_data", purchase->ReceiptData);
    body.Set("transaction_date", purchase->Date);
  }
  if (const auto& failed = data.Failed()) {
    body.Set("error_code", ErrorName(failed->Error));
    body.Set("error_message", failed->ErrorMessage);
  }
  if (passthroughData) {
    body.Set("request_id", passthroughData->PurchaseRequestId);
    if (!inAppPurchaseSettings_->SendMetadataOnlyInInitialize()) {
      body.Set("metadata", passthroughData->Metadata ? *passthroughData->Metadata : JsonObject());
    }
    if (const auto& item = passthroughData->PurchasableItem) {
      body.Set("game_sku_id", item->GameSkuId);
      body.Set("localized_amount", item->PriceAmount);
      body.Set("localized_currency", TextOrNull(item->Currency));
    }
  }
  if (purchase && purchase->GooglePlay) body.Set("receipt_signature", purchase->GooglePlay->Signature);
  if (purchase && purchase->Amazon) {
    body.Set("receipt_user_id", purchase->Amazon->UserId);
    body.Set("sandbox", purchase->Amazon->Sandbox);
  }
  if (purchase && purchase->Simulator)
    body.Set("delayed_until", FormatDateTime(purchase->Simulator->DelayedUntil));
  return body;
}

namespace {

CreateTransactionResult CreateError(CreateTransactionError error) {
  return CreateTransactionResult(std::make_shared<core::ErrorInfo<CreateTransactionError>>(error));
}

// Status 200: the transaction id, and the request metadata the service sent back.
CreateTransactionResult ReadCreatedTransaction(const JsonObject* answer, bool hasRequestData) {
  const JsonObject* transaction = answer ? CollectionsUtil::GetDictionary(*answer, "transaction") : nullptr;
  const JsonValue* id = transaction ? transaction->Find("transaction_identifier") : nullptr;
  if (id == nullptr || id->GetIf<std::string>() == nullptr) {
    return CreateError(CreateTransactionError::InvalidTransaction);
  }
  CreateTransactionResult result(*id->GetIf<std::string>());
  const JsonValue* attributes = transaction->Find("customAttributes");
  if (hasRequestData && attributes != nullptr && attributes->GetIf<std::string>() != nullptr) {
    JsonValue parsed = core::Json::Deserialize(*attributes->GetIf<std::string>());
    if (auto* object = parsed.GetIf<JsonObject>()) {
      result.SetRequestMetadata(std::make_shared<const JsonObject>(std::move(*object)));
    } else {
      Log::Warn("Create Transaction - customAttributes is not a JSON object: {0}",
                *attributes->GetIf<std::string>());
    }
  }
  return result;
}

}  // namespace

platform::Task<CreateTransactionResult> InAppPurchaseService::CreateTransaction(
    const TransactionData& data, const std::optional<PassthroughData>& passthroughData) {
  Log::Trace("Entered InAppPurchaseService.CreateTransaction() transactionData = {0}, passthroughData = {1}",
             data.ToString(), passthroughData ? passthroughData->ToString() : std::string("null"));
  if (!serviceClient_->HasUserAuth()) return Now(CreateError(CreateTransactionError::NoUserAuth));
  if (!data.Purchase()) return Now(CreateError(CreateTransactionError::InvalidTransaction));
  const std::string path = PathOf(TransactionsResource);
  Log::Debug("Calling Create Transaction {0}", path);
  const JsonObject body = TransactionToRequestArgs(data, passthroughData);
  const bool hasRequestData = passthroughData.has_value();
  return VTaskExtensions::Callback(
      RequestJson(path, net::WebMethod::Post, body), [hasRequestData](const JsonTask& done) {
        if (!done.IsCompletedSuccessfully()) {
          if (const auto error = done.IsFaulted() ? TakeFirstError(done) : nullptr) {
            Log::Info(error, "Create Transaction Exception Handled. Exception={0}", MessageOf(error));
          }
          return CreateError(CreateTransactionError::NetworkFailure);
        }
        const auto& result = done.Result();
        result.PreventUncheckedError();
        const auto status = StatusOf(result);
        if (!status) {
          Log::Error("Create Transaction - Task Result Response is null");
          return CreateError(CreateTransactionError::NetworkFailure);
        }
        switch (*status) {
          case 1:
          case 202:
          case 428:
          case 500: return CreateError(static_cast<CreateTransactionError>(*status));
          case 200:
            return ReadCreatedTransaction(result.PeekSuccessful() ? &result.ResponseValue() : nullptr,
                                          hasRequestData);
          default: return CreateError(CreateTransactionError::NetworkFailure);
        }
      });
}

platform::Task<InAppPurchaseServiceResult> InAppPurchaseService::FailedTransaction(
    const TransactionData* data, const std::optional<PassthroughData>& passthroughData) {
  core::MultiPreconditions checks;
  checks.NotNull(data, "transactionData");
  if (data) checks.True(data->State() == TransactionState::Failed, "transactionData.State");
  if (!checks.IsSuccessful()) return Now(InAppPurchaseServiceResult(MessageError(checks.ErrorMessage())));
  Log::Trace("Entered InAppPurchaseService.Failed() transactionData = {0}, passthroughData = {1}",
             data->ToString(), passthroughData ? passthroughData->ToString() : std::string("null"));
  if (!serviceClient_->HasUserAuth()) {
    return Now(InAppPurchaseServiceResult::Error("No session is available to fail the transaction."));
  }
  const JsonObject body = TransactionToRequestArgs(*data, passthroughData);
  return Forwarded(RequestJson(PathOf(FailedTransactionResource), net::WebMethod::Post, body), "Failed");
}

platform::Task<InAppPurchaseServiceResult> InAppPurchaseService::FetchTransactionHistory(
    std::int32_t page, std::int32_t perPage) {
  Log::Trace("Entered InAppPurchaseService.FetchTransactionHistory() page = {0}, perPage = {1}", page,
             perPage);
  if (!serviceClient_->HasUserAuth()) {
    return Now(InAppPurchaseServiceResult::Error(
        "No session is available with a user to get transaction history for."));
  }
  const auto session = serviceClient_->Session();
  if (!session || !session->HasPlayerId()) {
    return Now(
        InAppPurchaseServiceResult::Error("User does not have a player ID to get transaction history for."));
  }
  if (page < 1) {
    Log::Warn("Page cannot be less than 1 - changed value to 1.");
    page = 1;
  }
  if (perPage < 0 || perPage > 100) {
    Log::Warn("PerPage cannot be less than 0 or greater than 100 - changed value to 100");
    perPage = 100;
  }
  const std::string path =
      PathOf(TransactionsResource) + "?page=" + std::to_string(page) + "&per_page=" + std::to_string(perPage);
  return Forwarded(RequestJson(path, net::WebMethod::Get, std::nullopt), "FetchTransactionHistory");
}

// --- unconsumed transactions ---

namespace {

// One element of "transactions", or none (logged) when it is not a complete transaction.
std::optional<UnconsumedTransaction> ReadUnconsumed(const JsonValue& element, const JsonObject& answer) {
  const auto* object = element.GetIf<JsonObject>();
  if (object == nullptr) {
    Log::Warn(
        "FetchUnconsumed - invalid transaction in list of unconsumed transactions. fetch_unconsumed_list={0}",
        Serialize(answer));
    return std::nullopt;
  }
  for (const char* key :
       {"transaction_id", "transaction_date", "purchase_request_id", "purchase_request_date", "product_id"}) {
    if (CollectionsUtil::GetString(*object, key, "").empty()) {
      Log::Warn(
          "FetchUnconsumed - a transaction is missing keys or values in list of unconsumed transactions. "
          "unconsumed_transaction={0}",
          Serialize(*object));
      return std::nullopt;
    }
  }
  const JsonValue* receipt = object->Find("receipt_data");
  const std::string requestDate = CollectionsUtil::GetString(*object, "purchase_request_date", "");
  return UnconsumedTransaction{
      CollectionsUtil::GetString(*object, "transaction_id", ""),
      CollectionsUtil::GetString(*object, "transaction_date", ""),
      receipt && !receipt->IsNull() ? OptionalText(CollectionsUtil::GetString(*object, "receipt_data", ""))
                                    : std::nullopt,
      CollectionsUtil::GetString(*object, "purchase_request_id", ""),
      core::ConvertInvariant::TryParseDateTime(requestDate).value_or(core::kMinDateTime),
      CollectionsUtil::GetString(*object, "product_id", ""),
      std::make_shared<const JsonObject>(
          CollectionsUtil::GetDictionaryOrDefault(*object, "custom_attributes"))};
}

}  // namespace

platform::Task<FetchUnconsumedResult> InAppPurchaseService::FetchUnconsumed(const OptionalText& token) {
  Log::Trace("Entered InAppPurchaseService.FetchUnconsumed()");
  if (!serviceClient_->HasUserAuth())
    return Now(FetchUnconsumedResult::Error(FetchUnconsumedError::NoUserAuth));
  const std::string store = inAppPurchaseSettings_->ActiveStoreName();
  std::string path = PathOf(UnconsumedResource) + "?store=" + store;
  // A store token may hold "&", "/" or "=": encoded, it stays one query value.
  if (token) path += "&token=" + core::HttpUtility::UrlEncode(*token);
  Log::Debug("Calling Fetch Unconsumed {0}", path);
  return VTaskExtensions::CallbackOrForwardErrors(
      RequestJson(path, net::WebMethod::Get, std::nullopt), [store](const JsonTask& done) {
        const auto& result = done.Result();
        if (StatusOf(result) == 403) {
          return FetchUnconsumedResult::Error(FetchUnconsumedError::UnsupportedStore,
                                              "FetchUnconsumed Unsupported Store - " + store);
        }
        if (!result.IsSuccessful()) {
          return FetchUnconsumedResult::Error(FetchUnconsumedError::RequestFailed,
                                              "FetchUnconsumed Task Unsuccessful", result.TypedErrorInfo());
        }
        const JsonObject& answer = result.ResponseValue();
        const auto* transactions = CollectionsUtil::GetList(answer, "transactions");
        if (transactions == nullptr) {
          return FetchUnconsumedResult::Error(FetchUnconsumedError::EmptyResponse,
                                              "FetchUnconsumed Response missing transactions");
        }
        std::vector<UnconsumedTransaction> list;
        for (const auto& element : *transactions) {
          if (auto transaction = ReadUnconsumed(element, answer)) list.push_back(std::move(*transaction));
        }
        return FetchUnconsumedResult::Success(std::move(list));
      });
}

platform::Task<ConsumeResult> InAppPurchaseService::Consume(const std::string& transactionId,
                                                            bool includeStore) {
  const std::string storePart =
      includeStore ? "/" + inAppPurchaseSettings_->ActiveStoreName() : std::string();
  const std::string path =
      ServiceName() + core::Format(ConsumeResource, storePart, core::HttpUtility::UrlEncode(transactionId));
  if (!serviceClient_->HasUserAuth()) return Now(ConsumeResult::Failed);
  Log::Debug("Calling Consume {0}", path);
  return VTaskExtensions::Callback(Request(path, net::WebMethod::Post, JsonObject()),
                                   [](const StringTask& done) {
                                     if (!done.IsCompletedSuccessfully()) {
                                       if (done.IsFaulted()) TakeFirstError(done);
                                       return ConsumeResult::Failed;
                                     }
                                     const auto& result = done.Result();
                                     result.PreventUncheckedError();
                                     switch (StatusOf(result).value_or(0)) {
                                       case 200: return ConsumeResult::Successful;
                                       case 403: return ConsumeResult::Unfulfilled;
                                       case 422: return ConsumeResult::BadRequest;
                                       default: return ConsumeResult::Failed;
                                     }
                                   });
}

// --- reclaims ---

namespace {

RestorePurchasesResult RestoreError(const std::string& message) {
  Log::Error(message);
  return RestorePurchasesResult(MessageError(message));
}

RestorePurchasesResult ReadRestored(const JsonTask& done) {
  if (!done.IsCompletedSuccessfully()) {
    if (done.IsFaulted()) TakeFirstError(done);
    return RestoreError("Reclaim:: Task is faulted or canceled.");
  }
  const auto& result = done.Result();
  result.PreventUncheckedError();
  const auto status = StatusOf(result);
  if (!status) return RestoreError("Reclaim:: Task response was null.");
  const JsonObject* answer = result.PeekSuccessful() ? &result.ResponseValue() : nullptr;
  Log::Trace("Reclaim:: Result is {0}", answer ? Serialize(*answer) : std::string("null"));
  if (*status != 200)
    return RestoreError(core::Format("Reclaim:: Default case with response status = {0}", *status));
  if (answer == nullptr) return RestoreError("Reclaim:: ResponseValue is null");
  std::vector<RestoredPurchase> restored;
  if (const auto* products = CollectionsUtil::GetList(*answer, "products")) {
    for (const auto& element : *products) {
      const auto* product = element.GetIf<JsonObject>();
      if (product == nullptr) {
        Log::Warn("Reclaim:: restore product null entry");
        continue;
      }
      RestoredPurchase purchase{CollectionsUtil::GetString(*product, "product_id", ""),
                                CollectionsUtil::GetString(*product, "type", ""),
                                CollectionsUtil::GetString(*product, "transaction_id", "")};
      if (purchase.ProductId.empty() || purchase.Type.empty() || purchase.TransactionId.empty()) {
        Log::Warn("Reclaim:: restore product missing information {0} ", Serialize(*product));
        continue;
      }
      restored.push_back(std::move(purchase));
    }
  }
  return RestorePurchasesResult(std::move(restored));
}

}  // namespace

platform::Task<RestorePurchasesResult> InAppPurchaseService::Reclaim(
    const OptionalText& receipt, const std::optional<JsonValue::List>& receipts) {
  if (!serviceClient_->HasUserAuth()) {
    Log::Error("Client does not have user authentication.");
    return Now(RestorePurchasesResult(
        ExceptionError("Not Authorized", "Client does not have user authentication.")));
  }
  if (!receipt && !receipts) {
    Log::Error("Invalid Receipts.");
    return Now(RestorePurchasesResult(ExceptionError("Invalid Receipts", "Invalid Receipts.")));
  }
  Log::Debug("Reclaim:: ServiceName variable value = {0}", ServiceName());
  JsonObject body{{"gameSku", inAppPurchaseSettings_->GameSku()},
                  {"device", DeviceDict()},
                  {"clientId", GetClientId()},
                  {"store", inAppPurchaseSettings_->ActiveStoreName()}};
  if (receipt) body.Set("receipts", *receipt);
  if (receipts) body.Set("receipt_pairs", *receipts);
  return VTaskExtensions::Callback(RequestJson(PathOf(ReclaimResource), net::WebMethod::Post, body),
                                   &ReadRestored);
}

platform::Task<core::Result<>> InAppPurchaseService::SubscriptionReclaim(const OptionalText& receipt) {
  Log::Trace("SubscriptionReclaim:: Entered InAppPurchaseService.SubscriptionReclaim() receipt = {0}",
             receipt ? std::string(core::logging::SecretMasker::Field(*receipt)) : std::string("null"));
  if (!serviceClient_->HasUserAuth()) {
    return Now(core::Result<>(ExceptionError("Not Authorized", "Client does not have user authentication.")));
  }
  if (!core::Preconditions::NotNullOrEmpty(receipt ? receipt->c_str() : nullptr,
                                           "Receipt cannot be Null or Empty")) {
    return Now(core::Result<>(ExceptionError(
        "Invalid Receipt", core::Format("Receipt is invalid. Receipt = {0}", receipt.value_or("")))));
  }
  return SendSubscriptionReclaim(IOSReclaimResource,
                                 JsonObject{{"gameSku", inAppPurchaseSettings_->GameSku()},
                                            {"receipt", *receipt},
                                            {"device", DeviceDict()},
                                            {"clientId", GetClientId()}});
}

platform::Task<core::Result<>> InAppPurchaseService::SubscriptionReclaim(
    const JsonValue::List& receiptsData) {
  Log::Trace("SubscriptionReclaim:: Entered InAppPurchaseService.SubscriptionReclaim() receiptsData = {0}",
             core::logging::SecretMasker::Mask(core::Json::Serialize(JsonValue(receiptsData))));
  if (!serviceClient_->HasUserAuth()) {
    return Now(core::Result<>(ExceptionError("Not Authorized", "Client does not have user authentication.")));
  }
  return SendSubscriptionReclaim(AndroidReclaimResource,
                                 JsonObject{{"gameSku", inAppPurchaseSettings_->GameSku()},
                                            {"receipts", receiptsData},
                                            {"device", DeviceDict()},
                                            {"clientId", GetClientId()}});
}

platform::Task<core::Result<>> InAppPurchaseService::SendSubscriptionReclaim(std::string_view resource,
                                                                             const JsonObject& body) {
  const std::string path = PathOf(resource);
  Log::Debug("SubscriptionReclaim:: ServiceName variable value = {0}", ServiceName());
  Log::Debug("SubscriptionReclaim:: Calling Reclaim endpoint = {0}", path);
  return VTaskExtensions::Callback(Request(path, net::WebMethod::Post, body), &HandleSubscriptionReclaimTask);
}

core::Result<> InAppPurchaseService::HandleSubscriptionReclaimTask(const StringTask& task) {
  constexpr std::string_view kPrefix = "InAppPurchaseService.HandleSubscriptionReclaimTask:: ";
  auto fail = [&](std::string_view text, std::string message) {
    Log::Error(std::string(kPrefix) + std::string(text));
    return core::Result<>(MessageError(std::move(message)));
  };
  if (task.IsFaulted()) {
    const auto error = TakeFirstError(task);
    const std::string text = std::string(kPrefix) + "Task is faulted.";
    Log::Error(error, text);
    return core::Result<>(
        std::make_shared<core::ErrorInfo<>>(core::AnyValue::From(error), text, nullptr, error));
  }
  if (task.IsCanceled()) {
    const std::string text = std::string(kPrefix) + "Task is cancelled.";
    return fail("Task is cancelled.", text);
  }
  try {
    const auto& result = task.Result();
    result.PreventUncheckedError();
    Log::Debug(std::string(kPrefix) + "Task = {0}", result.ToString());
    Log::Debug(std::string(kPrefix) + "Task Result = {0}", result.ToString());
    if (!result.Response()) return fail("Task Result Response is null.", "Task result response is null");
    Log::Debug(std::string(kPrefix) + "Task Result Response = {0}", result.Response()->ToString());
    const int status = result.Response()->Status();
    switch (status) {
      case static_cast<int>(ReclaimResult::Successful):
        Log::Info(std::string(kPrefix) + "Succeeded.");
        return core::Result<>::Success();
      case 403:
      case 404:
      case 422:
      case 500: {
        const std::string text =
            core::Format(std::string(kPrefix) + "Something went wrong with code = {0} ", status);
        Log::Error(text);
        return core::Result<>(MessageError(text));
      }
      default:
        Log::Error(std::string(kPrefix) + "Not handled case for code = {0}", status);
        return core::Result<>(MessageError("Unhandled Status code."));
    }
  } catch (...) {
    const auto error = std::current_exception();
    const std::string text = core::Format(
        std::string(kPrefix) + "Exception while switching task result with message = {0}", MessageOf(error));
    Log::Error(error, text);
    return core::Result<>(
        std::make_shared<core::ErrorInfo<>>(core::AnyValue::From(error), text, nullptr, error));
  }
}

// --- subscriptions ---

platform::Task<SubscriptionIntroductoryPricingEligibilityResult>
InAppPurchaseService::GetSubscriptionIntroductoryPricingStatus() {
  using R = SubscriptionIntroductoryPricingEligibilityResult;
  Log::Trace(
      "GetSubscriptionIntroductoryPricingStatus:: Entered "
      "InAppPurchaseService.GetSubscriptionIntroductoryPricingStatus()");
  const std::string path = ServiceName() + core::Format(SubscriptionIntroductoryPricingEligibilityResource,
                                                        inAppPurchaseSettings_->GameSku());
  return VTaskExtensions::Callback(
      RequestJson(path, net::WebMethod::Get, std::nullopt), [](const JsonTask& done) {
        auto fail = [](const std::string& text) {
          Log::Error(text);
          return R::Error(text);
        };
        if (!done.IsCompletedSuccessfully()) {
          const std::string text =
              "GetSubscriptionIntroductoryPricingStatus:: Task is either cancelled or faulted.";
          if (done.IsFaulted()) {
            Log::Error(TakeFirstError(done), text);
            return R::Error(text);
          }
          return fail(text);
        }
        const auto& result = done.Result();
        result.PreventUncheckedError();
        const JsonObject* answer = result.PeekSuccessful() ? &result.ResponseValue() : nullptr;
        Log::Trace("GetSubscriptionIntroductoryPricingStatus:: Result is {0}",
                   answer ? Serialize(*answer) : "null");
        const auto status = StatusOf(result);
        if (!status) return fail("GetSubscriptionIntroductoryPricingStatus:: Task response was null.");
        if (*status != 200 || answer == nullptr) {
          return fail(core::Format(
              "GetSubscriptionIntroductoryPricingStatus:: Default case with response status = {0}", *status));
        }
        Log::Trace("GetSubscriptionIntroductoryPricingStatus:: Intro price dictionary = {0}",
                   Serialize(*answer));
        return R(*answer);
      });
}

namespace {

UserSubscriptionsResult SubscriptionsError(const std::string& text) {
  Log::Error(text);
  return UserSubscriptionsResult::Error(MessageError(text), text);
}

UserSubscriptionsResult ReadSubscriptions(const JsonTask& done) {
  if (!done.IsCompletedSuccessfully()) {
    if (done.IsFaulted()) TakeFirstError(done);
    Log::Info("GetUserSubscriptionsInformation:: Either Faulted or cancelled");
    return UserSubscriptionsResult::Error(MessageError("Task faulted or cancelled."),
                                          "Task faulted or cancelled.");
  }
  const auto& result = done.Result();
  Log::Trace("GetUserSubscriptionsInformation:: Result ResponseValue is {0}",
             result.PeekSuccessful() ? Serialize(result.ResponseValue()) : std::string("null"));
  if (!result.IsSuccessful()) {
    const auto error = std::static_pointer_cast<core::ErrorInfo<>>(result.TypedErrorInfo());
    Log::Info("GetUserSubscriptionsInformation:: Result is not successful. Message = {0}.", error->Message());
    return UserSubscriptionsResult::Error(error, error->Message());
  }
  const int status = StatusOf(result).value_or(0);
  if (status != 200) {
    return SubscriptionsError(
        core::Format("GetUserSubscriptionsInformation:: Default case with response status = {0}", status));
  }
  const JsonObject& answer = result.ResponseValue();
  Log::Info("GetUserSubscriptionsInformation:: Result is successful. Response dictionary = {0}, count = {1}",
            Serialize(answer), answer.size());
  SubscriptionInfoMap subscriptions;
  const JsonValue* value = answer.Find("subscriptions");
  if (value == nullptr) return UserSubscriptionsResult::Success(std::move(subscriptions));
  const auto* list = value->GetIf<JsonValue::List>();
  if (list == nullptr) return SubscriptionsError("Could not parse subscription array. Array is null.");
  Log::Trace("GetUserSubscriptionsInformation:: responseArray = {0}, size = {1}, type = {2}",
             core::Json::Serialize(*value), list->size(), "List");
  for (const auto& element : *list) {
    Log::Trace("GetUserSubscriptionsInformation:: Item = {0}", core::Json::Serialize(element));
    const auto* item = element.GetIf<JsonObject>();
    if (item == nullptr) {
      Log::Warn("GetUserSubscriptionsInformation:: skipped an element that is not an object: {0}",
                core::Json::Serialize(element));
      continue;
    }
    SubscriptionInfo info = SubscriptionInfo::FromDictionary(*item);
    std::string productId = info.ProductId;
    subscriptions.insert_or_assign(std::move(productId), std::move(info));
  }
  return UserSubscriptionsResult::Success(std::move(subscriptions));
}

}  // namespace

platform::Task<UserSubscriptionsResult> InAppPurchaseService::GetUserSubscriptionsInformation(bool active) {
  const std::string activeText = active ? "True" : "False";
  Log::Trace(
      "GetUserSubscriptionsInformation:: Entered InAppPurchaseService.GetUserSubscriptionsInformation(active "
      "= {0})",
      activeText);
  const std::string path = ServiceName() + core::Format(UserSubscriptionInformation, activeText);
  return VTaskExtensions::Callback(RequestJson(path, net::WebMethod::Get, std::nullopt), &ReadSubscriptions);
}

// --- web store ---

platform::Task<MakeWebPurchaseServiceResult> InAppPurchaseService::MakeWebPurchase(
    const std::string& id, const std::string& email, const std::string& requestId,
    const std::string& productId, bool usingSavedCard, bool saveCard, const std::string& vendor,
    const std::optional<JsonObject>& metadata, const std::string& intentId) {
  JsonObject body{{"device", DeviceDict()},
                  {"product_id", productId},
                  {"request_id", requestId},
                  {"client_id", GetClientId()},
                  {"save_card", saveCard && !usingSavedCard},
                  {"vendor", vendor}};
  if (vendor == "BRAINTREE") {
    body.Set("braintree_nonce", id);
  } else {
    body.Set(usingSavedCard ? "card_to_charge" : "payment_source_id", id);
    if (vendor == "APPLE_PAY_STRIPE" || vendor == "GOOGLE_WALLET_STRIPE")
      body.Set("payment_intent_id", intentId);
  }
  if (!email.empty()) body.Set("receipt_email", email);
  if (metadata) body.Set("metadata", *metadata);
  return VTaskExtensions::Callback(
      RequestJson(PathOf(WebPurchaseResource), net::WebMethod::Post, body), [](const JsonTask& done) {
        if (!done.IsCompletedSuccessfully()) {
          if (done.IsFaulted()) TakeFirstError(done);
          return MakeWebPurchaseServiceResult::Error(
              MessageError("MakeWebPurchase Web Request task was cancelled or faulted."));
        }
        const auto& result = done.Result();
        if (result.IsSuccessful()) {
          return MakeWebPurchaseServiceResult::Success(
              MakeWebPurchaseResult{StatusOf(result).value_or(0), result.ResponseValue()});
        }
        return MakeWebPurchaseServiceResult::Error(
            std::static_pointer_cast<core::ErrorInfo<>>(result.TypedErrorInfo()),
            result.Response() ? result.Response()->Text() : "Unknown");
      });
}

platform::Task<InAppPurchaseServiceResult> InAppPurchaseService::GetConfig() {
  if (!serviceClient_->HasUserAuth()) {
    return Now(
        InAppPurchaseServiceResult::Error("No session is available to request the IAP SDK config info."));
  }
  const std::string path = PathOf(WebConfigResource) + "?store=" + inAppPurchaseSettings_->ActiveStoreName();
  return Forwarded(RequestJson(path, net::WebMethod::Get, std::nullopt), "GetConfig");
}

platform::Task<CardList> InAppPurchaseService::DeleteSavedCard(const TextList& cardIds) {
  const std::string path = PathOf(DeleteResource);
  Log::Debug("Calling 'Delete saved card' endpoint {0}", path);
  const JsonObject body{{"cards_to_delete", JsonValue::List(cardIds.begin(), cardIds.end())}};
  return VTaskExtensions::Callback(RequestJson(path, net::WebMethod::Post, body), [](const JsonTask& done) {
    if (!done.IsCompletedSuccessfully()) {
      if (done.IsFaulted()) TakeFirstError(done);
      Log::Error(
          "Could not delete the saved card. Task was cancelled or faulted. code=delete_card_exception");
      return CardList();
    }
    const auto& result = done.Result();
    if (!result.IsSuccessful()) {
      Log::Error("Could not delete the saved card. Task was unsuccessful. code=delete_card_failed error=" +
                 result.TypedErrorInfo()->Message());
      return CardList();
    }
    auto cards = std::make_shared<std::vector<WebStoreCardInfo>>();
    if (const auto* active = CollectionsUtil::GetList(result.ResponseValue(), "active_cards")) {
      for (const auto& element : *active) {
        if (const auto* card = element.GetIf<JsonObject>()) {
          cards->push_back(WebStoreCardInfo::FromDictionary(*card, WebStoreCardInfo::ServerKeySchema));
        }
      }
    }
    return CardList(std::move(cards));
  });
}

platform::Task<VStoreDataResult> InAppPurchaseService::GetCountryOfPurchase(
    const std::string& currency, const std::string& preferredCountry) {
  Log::Trace("Entered InAppPurchaseService.GetCountryOfPurchase() currency = {0}, country = {1}", currency,
             preferredCountry);
  if (!serviceClient_->HasUserAuth()) {
    return Now(
        VStoreDataResult(ExceptionError("Not Authorized", "Client does not have user authentication.")));
  }
  JsonObject body{{"currency", currency}};
  if (!preferredCountry.empty()) body.Set("country", preferredCountry);
  return VTaskExtensions::Callback(
      RequestJson(PathOf(CountryOfPurchaseResource), net::WebMethod::Post, body),
      [currency](const JsonTask& done) {
        if (!done.IsCompletedSuccessfully()) {
          if (done.IsFaulted()) TakeFirstError(done);
          Log::Error(
              "Could not get country of purchase. Task was cancelled or faulted. "
              "code=get_country_of_purchase_exception");
          return VStoreDataResult(MessageError("Task was cancelled or faulted."));
        }
        const auto& result = done.Result();
        if (!result.IsSuccessful()) {
          const auto error = std::static_pointer_cast<core::ErrorInfo<>>(result.TypedErrorInfo());
          Log::Error(
              "Could not get country of purchase. Task was unsuccessful. code=get_country_of_purchase_failed "
              "error={0}",
              error->Message());
          return VStoreDataResult(error);
        }
        const JsonObject& answer = result.ResponseValue();
        const JsonValue* country = answer.Find("country");
        OptionalText countryText;
        if (country != nullptr && !country->IsNull())
          countryText = CollectionsUtil::GetString(answer, "country", "");
        return VStoreDataResult("", std::move(countryText),
                                CollectionsUtil::GetString(answer, "currency", currency));
      });
}

}  // namespace kavrik::payments
