/*
 * Downloads a signed catalogue and turns it into usable products, or into an error value that
 * tells which stage failed. FetchProducts sends the request through a retry helper, and its
 * continuation hands the body to Parse, which checks the JSON shape, then the digest, and passes
 * the entries on to ReadProducts. ParseProducts enters the same path with a body the caller
 * already has. The client, address, key, settings and current retry helper live in one Shared
 * object, which pending work refers to instead of the service. Dispose drops the client from that
 * object, which makes a running fetch give up.
 */
#include "payments/catalog_service.h"

#include <cctype>
#include <vector>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/collections_util.h"
#include "core/util/crypto_util.h"
#include "core/util/time_util.h"

namespace kavrik::payments {

namespace {

using Log = core::Log<CatalogService>;
using core::JsonObject;
using core::JsonValue;
using WebTask = platform::Task<net::WebResult>;

FetchCatalogProductsResult Failure(FetchCatalogProductsError error, std::optional<std::string> message,
                                   std::shared_ptr<core::ErrorInfo<>> inner = nullptr) {
  return FetchCatalogProductsResult(error, std::move(message), std::move(inner));
}

// Whether `digest` is the hexadecimal HMAC-SHA256 of `data` under `key`, in either letter case.
// Only the received text is folded to lower case; the two hex texts are then compared in a time
// that does not depend on where they differ, and the computed digest never leaves this function.
bool DigestMatches(const std::string& key, const std::string& data, std::string_view digest) {
  const std::string computed = core::CryptoUtil::ToHex(core::CryptoUtil::ComputeHMACSHA256Hash(
      core::CryptoUtil::AsBytes(key), core::CryptoUtil::AsBytes(data)));
  std::string received(digest);
  // The cast to unsigned char is required: where char is signed, bytes above 127 are negative, and
  // std::tolower is undefined for negative values other than EOF.
  for (char& c : received) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return core::CryptoUtil::FixedTimeEquals(core::CryptoUtil::AsBytes(computed),
                                           core::CryptoUtil::AsBytes(received));
}

}  // namespace

// State that has to outlive the service while a fetch runs: the fetch's continuation holds a
// strong reference beside the service's own. The address, timeout and key are fixed at
// construction, whereas the retry limits are read from settings at the start of each fetch.
struct CatalogService::Shared {
  std::shared_ptr<net::WebClientBase> webClient;
  std::string catalogUrl;
  core::TimeSpan timeout;
  Text sharedKey;
  std::shared_ptr<InAppPurchaseSettings> settings;
  std::shared_ptr<RetryHelper<net::WebResult>> retryHelper;

  // Makes one attempt for the retry helper. When no request can be made, the caller gets a
  // completed task with an unsuccessful result and not an exception, so FetchProducts reports it
  // as RequestFailed like other web errors.
  WebTask CreateRequestAndSend() {
    Log::Trace("Entered CatalogService.CreateRequestAndSend()");
    // A missing client is treated like a disposed one: no request can be made.
    auto request =
        webClient ? webClient->CreateRequest(net::WebMethod::Get, catalogUrl, std::nullopt) : nullptr;
    if (!request) {
      // Stop comes before the failed result is returned; otherwise the helper would see an
      // ordinary failure and could schedule another attempt, which would have no client either.
      if (retryHelper) retryHelper->Stop();
      return WebTask::FromResult(net::WebResult(nullptr, nullptr, false, net::WebError::UnknownError,
                                                std::string("The web client has been disposed")));
    }
    request->SetTimeoutTimeSpan(timeout);
    return request->Send();
  }

  // Needs the shared pointer that owns this object, since the operation's weak reference is made
  // from it. An exception thrown while the helper is built or started becomes a failed WebResult,
  // so the caller has a single error path.
  WebTask FetchCatalogAndRetry(const std::shared_ptr<Shared>& self) {
    Log::Trace("Entered CatalogService.FetchCatalogAndRetry()");
    try {
      std::weak_ptr<Shared> weak = self;
      // The helper keeps this operation and Shared keeps the helper, so a strong capture would
      // form a cycle that is never freed. The lock holds the state alive for the length of the
      // call.
      RetryOperation<net::WebResult> operation{"CatalogService", "CreateRequestAndSend", [weak]() {
                                                 const auto alive = weak.lock();
                                                 if (!alive)
                                                   throw core::InvalidOperationException("disposed");
                                                 return alive->CreateRequestAndSend();
                                               }};
      // Stored before RunTask, because the first attempt may already need this member in order to
      // stop the retries.
      retryHelper = std::make_shared<RetryHelper<net::WebResult>>(
          std::move(operation), settings->CatalogMaxRetries(), settings->CatalogRetryInitialDelay(),
          settings->CatalogRetryIntervalMultiplier(), settings->CatalogMaxRetryDelay(), nullptr,
          settings->ThreadDispatcher());
      return retryHelper->RunTask();
    } catch (...) {
      const auto error = std::current_exception();
      return WebTask::FromResult(net::WebResult(nullptr, nullptr, true, net::WebError::UnknownError,
                                                core::DescribeException(error).message, nullptr, error));
    }
  }
};

CatalogService::CatalogService(std::shared_ptr<net::WebClientBase> webClient, std::string catalogUrl,
                               core::TimeSpan timeout, Text sharedKey,
                               std::shared_ptr<InAppPurchaseSettings> settings)
    : shared_(std::make_shared<Shared>(Shared{std::move(webClient), std::move(catalogUrl), timeout,
                                              std::move(sharedKey), std::move(settings), nullptr})) {}

void CatalogService::Dispose() {
  // Without a client the next attempt fails at once and stops the retries; the wait before it is
  // cut short, so no retry wait outlives the service's owner.
  shared_->webClient.reset();
  // The local copy keeps the helper alive through both calls. A FetchProducts made after Dispose
  // builds a new helper, finds no client and ends as RequestFailed.
  if (const auto helper = shared_->retryHelper) {
    helper->Stop();
    helper->ForceRetryNow();
  }
}

platform::Task<FetchCatalogProductsResult> CatalogService::FetchProducts() {
  Log::Trace("Entered CatalogService.FetchProducts()");
  auto self = shared_;
  const std::string url = self->catalogUrl;
  return core::threading::VTaskExtensions::CallbackOrLogErrors(
      self->FetchCatalogAndRetry(self), &Log::Instance(), "FetchProducts", [self, url](const WebTask& done) {
        const net::WebResult& result = done.Result();
        if (!result.IsSuccessful()) {
          return Failure(FetchCatalogProductsError::RequestFailed,
                         core::Format("Web request Error downloading the catalog at: {0}. Result={1}, "
                                      "code=s3_catalog_failure, category=s3_request_failed",
                                      url, result.ToString()),
                         result.ErrorInfo());
        }
        // Stays unset when the result has no response; Parse reports that as EmptyResponse, the
        // same as a body of zero length.
        std::optional<std::string> text;
        if (result.Response()) text = result.Response()->Text();
        return Parse(*self, text, result);
      });
}

// Uses no service state. A missing input and a digest that does not match both give InvalidDigest,
// and only the message tells them apart.
core::Result<FetchCatalogProductsError> CatalogService::VerifyCatalog(const std::optional<std::string>& data,
                                                                      const Text& digest, const Text& key) {
  Log::Trace("Verifying catalog. data={0} digest={1}", data.value_or(""), digest.value_or(""));
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(data ? data->c_str() : nullptr, "data");
  checks.NotNullStruct(digest, "digest");
  checks.NotNullStruct(key, "key");
  // This return has to come before the comparison below, which dereferences all three optionals.
  if (!checks.IsSuccessful()) {
    return core::Result<FetchCatalogProductsError>::Error(FetchCatalogProductsError::InvalidDigest,
                                                          checks.ErrorMessage());
  }
  if (DigestMatches(*key, *data, *digest)) return core::Result<FetchCatalogProductsError>();
  // The valid digest and the data stay out of the message: with them anyone who reads a log
  // could sign a catalogue of their own under the client's key.
  return core::Result<FetchCatalogProductsError>::Error(
      FetchCatalogProductsError::InvalidDigest,
      core::Format(
          "Invalid catalog digest. code=s3_catalog_failure category=s3_catalog_invalid_digest digest={0} "
          "digest_length={1} data_length={2}",
          *digest, digest->size(), data->size()));
}

FetchCatalogProductsResult CatalogService::ParseProducts(const std::optional<std::string>& strResponse,
                                                         const net::WebResult& result) {
  return Parse(*shared_, strResponse, result);
}

// The first check that fails decides the error. Entries are turned into products only after the
// digest has matched, so CatalogProduct::FromDictionary is not run on an unverified list. The web
// result serves for messages only.
FetchCatalogProductsResult CatalogService::Parse(const Shared& shared,
                                                 const std::optional<std::string>& strResponse,
                                                 const net::WebResult& result) {
  const std::string& url = shared.catalogUrl;
  Log::Trace("Entered CatalogService.FetchCatalogProductsResult() strResponse = {0}, result = {1}",
             strResponse.value_or(""), result.ToString());
  if (!strResponse || strResponse->empty()) {
    return Failure(FetchCatalogProductsError::EmptyResponse,
                   core::Format("Catalog response is empty. Check S3 content at: {0}. Result={1}, "
                                "code=s3_catalog_failure, category=s3_response_null_or_empty",
                                url, result.ToString()));
  }
  const JsonValue parsed = core::Json::Deserialize(*strResponse);
  const auto* document = parsed.GetIf<JsonObject>();
  if (document == nullptr) {
    return Failure(
        FetchCatalogProductsError::InvalidResponse,
        core::Format("Could not parse the catalog response. strResponse={0}, code=s3_catalog_failure, "
                     "category=s3_catalog_invalid",
                     *strResponse));
  }
  // A missing digest and a JSON null both become an unset Text and not an empty one, so
  // VerifyCatalog reports an absent argument and not a mismatch.
  const JsonValue* digestValue = document->Find("digest");
  const Text digest = digestValue && !digestValue->IsNull()
                          ? Text(core::CollectionsUtil::GetString(*document, "digest", ""))
                          : std::nullopt;
  const auto generated =
      core::CollectionsUtil::GetNullableLong(*document, "generatedTimestamp", std::nullopt);
  const core::DateTime timestamp =
      generated ? core::TimeUtil::TimestampToDateTime(*generated) : core::TimeUtil::CurrentDateTime();
  // A missing list is EmptyResponse, but an empty one goes on: it is serialized as [], needs a
  // matching digest like any other, and then ends as NoProducts in ReadProducts.
  const auto* catalog = core::CollectionsUtil::GetList(*document, "catalog");
  if (catalog == nullptr) {
    return Failure(FetchCatalogProductsError::EmptyResponse,
                   core::Format("Catalog cannot be null.  strResponse={0} url={1} code=s3_catalog_failure "
                                "category=s3_catalog_empty",
                                *strResponse, url));
  }
  // Spacing in the download does not matter, as [ {"a": 1} ] is hashed as [{"a":1}]. Member order
  // and the way numbers are written do matter, so a change in the serializer's output would make
  // correctly signed catalogues fail.
  const std::string catalogText = core::Json::Serialize(JsonValue(*catalog));
  const auto verified = VerifyCatalog(catalogText, digest, shared.sharedKey);
  if (!verified.IsSuccessful()) {
    return Failure(FetchCatalogProductsError::InvalidDigest, verified.ErrorInfo()->Message());
  }
  return ReadProducts(*catalog, catalogText, timestamp);
}

// Sorts entries into valid products, entries that are not JSON objects, and objects that give no
// valid product. A bad entry does not spoil the rest: of five entries with one string and one
// invalid object, three products are returned and the warning counts 1 and 1. Order is kept and
// duplicates are not filtered.
FetchCatalogProductsResult CatalogService::ReadProducts(const core::JsonValue::List& catalog,
                                                        const std::string& catalogText,
                                                        core::DateTime timestamp) {
  std::vector<CatalogProduct> valid;
  JsonValue::List invalidJson;
  JsonValue::List invalidProducts;
  for (const auto& entry : catalog) {
    const auto* object = entry.GetIf<JsonObject>();
    if (object == nullptr) {
      invalidJson.push_back(entry);
      continue;
    }
    auto product = CatalogProduct::FromDictionary(object);
    if (product && product->IsValid()) {
      valid.push_back(std::move(*product));
    } else {
      invalidProducts.push_back(entry);
    }
  }
  // Logged before the check for an empty result, since NoProducts carries no message and the
  // rejected entries would otherwise leave no record.
  if (!invalidJson.empty() || !invalidProducts.empty()) {
    Log::Warn(
        "ParseProducts: {0} valid catalog products. {1} invalid JSON string products. {2} invalid catalog "
        "products. invalid_json_products={3} invalid_products={4} catalog_string={5}",
        valid.size(), invalidJson.size(), invalidProducts.size(),
        core::Json::Serialize(JsonValue(invalidJson)), core::Json::Serialize(JsonValue(invalidProducts)),
        catalogText);
  }
  if (valid.empty()) return Failure(FetchCatalogProductsError::NoProducts, std::nullopt);
  return FetchCatalogProductsResult(std::move(valid), timestamp);
}

}  // namespace kavrik::payments
