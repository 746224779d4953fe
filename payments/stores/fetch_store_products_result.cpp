/*
 * Renders a product fetch answer as one line of text: the error on failure, or both listing groups
 * on success.
 */
#include "payments/stores/fetch_store_products_result.h"

namespace kavrik::payments {
namespace {

// An absent list and an empty one both give empty text; two products give "A, B", with no trailing
// separator.
std::string Joined(const std::optional<std::vector<StoreProduct>>& products) {
  std::string text;
  if (!products) return text;
  for (const StoreProduct& product : *products) {
    if (!text.empty()) text += ", ";
    text += product.ToString();
  }
  return text;
}

}  // namespace

std::string FetchStoreProductsResult::ToString() const {
  std::string text = "FetchStoreProductsResult: [ IsSuccessful = ";
  if (!PeekSuccessful()) {
    return text + "False, ErrorInfo = " + (errorInfo() ? errorInfo()->ToString() : std::string()) + " ]";
  }
  return text + "True, StoreProducts = [ " + Joined(StoreProducts()) + " ], InvalidStoreProducts = [ " +
         Joined(InvalidStoreProducts()) + " ] ]";
}

}  // namespace kavrik::payments
