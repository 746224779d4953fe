// The typed results of the payments service client: each operation's answer reduced to what its
// callers read. Status codes of the service keep their numbers as enumeration values.
//
// Values; copies share their error info. Not synchronized.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json_value.h"
#include "core/result/result.h"
#include "core/text/date_time.h"
#include "core/util/enum_names.h"
#include "payments/purchase_request.h"
#include "payments/stores/subscription_info.h"

namespace kavrik::payments {

using ErrorInfoPtr = std::shared_ptr<core::ErrorInfo<>>;

// A plain result that carries a JSON answer on success.
template <typename Tag>
class JsonAnswerResult : public core::Result<> {
 public:
  // A default-built result holds no error and no answer either, so a caller tests Response()
  // before reading it even after a success.
  JsonAnswerResult() = default;
  explicit JsonAnswerResult(core::JsonObject response) : response_(std::move(response)) {}
  explicit JsonAnswerResult(ErrorInfoPtr error) : core::Result<>(std::move(error)) {}
  // Goes through the pointer constructor, so response_ stays none. The error value is an empty
  // AnyValue, which leaves the message as the one description of the failure.
  static JsonAnswerResult Error(std::string message) {
    return JsonAnswerResult(std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::move(message)));
  }

  // The answer object; none on an error.
  const std::optional<core::JsonObject>& Response() const { return response_; }

 private:
  // Optional so that an answer of "{}" stays distinct from no answer at all.
  std::optional<core::JsonObject> response_;
};

// The tags are declared and never defined: they serve as template arguments that make the two
// aliases below separate types, so one kind of answer cannot be passed where the other is
// expected.
struct InAppPurchaseServiceTag;
struct IntroductoryPricingEligibilityTag;
using InAppPurchaseServiceResult = JsonAnswerResult<InAppPurchaseServiceTag>;
using SubscriptionIntroductoryPricingEligibilityResult = JsonAnswerResult<IntroductoryPricingEligibilityTag>;

struct RestoredPurchase {
  std::string ProductId;
  std::string Type;
  std::string TransactionId;
  // Compares the three texts exactly, so the same transaction under another Type is a different
  // purchase.
  friend bool operator==(const RestoredPurchase&, const RestoredPurchase&) = default;
};

class RestorePurchasesResult : public core::Result<> {
 public:
  explicit RestorePurchasesResult(std::vector<RestoredPurchase> purchases)
      : restoredPurchases_(std::move(purchases)) {}
  // The purchase list stays empty here. An empty list can therefore mean a failure or a success
  // that restored nothing; the result's own state tells them apart.
  explicit RestorePurchasesResult(ErrorInfoPtr error) : core::Result<>(std::move(error)) {}

  const std::vector<RestoredPurchase>& RestoredPurchases() const { return restoredPurchases_; }

 private:
  std::vector<RestoredPurchase> restoredPurchases_;
};

struct UnconsumedTransaction {
  std::string TransactionId;
  std::string TransactionDate;  // as received
  // None means that no receipt was set, which differs from an empty text.
  std::optional<std::string> ReceiptData;
  std::string RequestId;
  core::DateTime RequestDate{};
  std::string ProductId;
  ReadOnlyMap Metadata;  // never null
};

// The negative values lie outside the range of HTTP statuses, so they cannot be mistaken for a
// code the service answered.
enum class FetchUnconsumedError : std::int32_t {
  RequestFailed = -2100,
  EmptyResponse = -2110,
  InvalidResponse = -2120,
  NoUserAuth = 1,
  UnsupportedStore = 403,
};
// A new enumerator needs its row here as well; the compiler does not ask for it.
inline constexpr auto kFetchUnconsumedErrorNames =
    core::MakeEnumTable<FetchUnconsumedError>({{FetchUnconsumedError::RequestFailed, "RequestFailed"},
                                               {FetchUnconsumedError::EmptyResponse, "EmptyResponse"},
                                               {FetchUnconsumedError::InvalidResponse, "InvalidResponse"},
                                               {FetchUnconsumedError::NoUserAuth, "NoUserAuth"},
                                               {FetchUnconsumedError::UnsupportedStore, "UnsupportedStore"}});
// The parameter is unnamed because its type alone selects the table. Standing in the enumeration's
// namespace, the function is found by argument-dependent lookup from other namespaces too.
constexpr const auto& EnumNamesOf(FetchUnconsumedError) { return kFetchUnconsumedErrorNames; }

using FetchUnconsumedResult = core::Result<std::vector<UnconsumedTransaction>, FetchUnconsumedError>;

// This enumeration is itself the value of a consume task, so a failure arrives as an enumerator
// without a message. Its numbers must not be cast to a neighbouring enumeration: 403 is
// Unfulfilled here, Forbidden in ReclaimResult and UnsupportedStore in FetchUnconsumedError.
enum class ConsumeResult : std::int32_t {
  Successful = 200,
  Failed = 500,
  Unfulfilled = 403,
  BadRequest = 422
};
inline constexpr auto kConsumeResultNames =
    core::MakeEnumTable<ConsumeResult>({{ConsumeResult::Successful, "Successful"},
                                        {ConsumeResult::Failed, "Failed"},
                                        {ConsumeResult::Unfulfilled, "Unfulfilled"},
                                        {ConsumeResult::BadRequest, "BadRequest"}});
constexpr const auto& EnumNamesOf(ConsumeResult) { return kConsumeResultNames; }

enum class ReclaimResult : std::int32_t {
  NoUserAuth = 1,
  Successful = 200,
  Forbidden = 403,
  ReceiptNotFound = 404,
  InvalidReceipt = 422,
  NetworkFailure = 500,
};

// Both named states are 2xx statuses, so a test for that range alone does not tell them from a
// plain 200. StatusCode stays 0, which is no HTTP status, until it is filled in.
struct MakeWebPurchaseResult {
  static constexpr std::int32_t ReviewState = 201;
  static constexpr std::int32_t RequiresAuthAction = 202;

  std::int32_t StatusCode = 0;
  core::JsonObject Response;
};

using SubscriptionInfoMap = std::map<std::string, SubscriptionInfo>;
using UserSubscriptionsResult = core::Result<SubscriptionInfoMap, ErrorInfoPtr>;
using MakeWebPurchaseServiceResult = core::Result<MakeWebPurchaseResult, ErrorInfoPtr>;

class VStoreDataResult : public core::Result<> {
 public:
  VStoreDataResult(std::string vStoreUri, std::optional<std::string> countryOfPurchase, std::string currency)
      : vStoreUri_(std::move(vStoreUri)),
        countryOfPurchase_(std::move(countryOfPurchase)),
        currency_(std::move(currency)) {}
  // Leaves the two texts empty and the country none.
  explicit VStoreDataResult(ErrorInfoPtr error) : core::Result<>(std::move(error)) {}

  const std::string& VStoreURI() const { return vStoreUri_; }
  // May be none on a success too, so a missing country does not by itself mean that the request
  // failed.
  const std::optional<std::string>& CountryOfPurchase() const { return countryOfPurchase_; }
  const std::string& Currency() const { return currency_; }

 private:
  std::string vStoreUri_;
  std::optional<std::string> countryOfPurchase_;
  std::string currency_;
};

}  // namespace kavrik::payments
