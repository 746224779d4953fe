#include "payments/purchase_results.h"

#include <utility>

#include "core/text/format.h"

namespace kavrik::payments {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

FetchProductsResult::FetchProductsResult(Items purchasableItems,
                                         std::optional<std::vector<std::string>> invalidProductIds,
                                         PurchasableItemsStatus status)
    : items_(std::move(purchasableItems)),
      invalidProductIds_(std::move(invalidProductIds).value_or(std::vector<std::string>())),
      status_(status) {}

FetchProductsResult::FetchProductsResult(FetchProductsError error, std::optional<std::string> message,
                                         std::shared_ptr<core::ErrorInfo<>> innerError,
                                         std::exception_ptr exception)
    : core::Result<FetchProductsError>(std::make_shared<core::ErrorInfo<FetchProductsError>>(
          error, std::move(message), std::move(innerError), std::move(exception))) {}

std::string TransactionHistoryRequest::ToString() const {
  return core::Format("[Page={0}, PerPage={1}]", Page, PerPage);
}

std::string DiagnosticInfo::ToString() const {
  return core::Format(
      "ActiveStoreName: {0}, IsActiveStoreMobile: {1}, IsStoreInitialized: {2}, PendingSave: {3}, "
      "PendingComplete: {4}",
      ActiveStoreName, BoolText(IsActiveStoreMobile), BoolText(IsStoreInitialized), PendingSave,
      PendingComplete);
}

}  // namespace kavrik::payments
