/*
 * Plays the native side of Apple purchases from scripted state, so a caller sees the same answers
 * on each run. The native operations log themselves in calls_; results leave as messages through
 * answers_, apart from the in-flight list and the country, which are returned directly. Purchase
 * files a sale in both inflight_ and transactions_, FinishPurchase takes it out of both, and
 * GetInflightPurchases reports what is left. Initialize belongs first, since it supplies the
 * receiver and the callbacks.
 */
#include "platform/billing/headless_apple_purchases.h"

#include <algorithm>

namespace kavrik::platform::billing {

void HeadlessApplePurchases::SetFinishFails(std::string errorCode, std::string message) {
  finishFailure_.emplace(std::move(errorCode), std::move(message));
}

void HeadlessApplePurchases::Initialize(std::string callbackObjectName, const std::string& callbacks) {
  calls_.push_back("Initialize");
  answers_.SetReceiver(std::move(callbackObjectName));
  answers_.SetCallbacks(callbacks);
  // The receiver and callbacks are stored before this first answer is made, so it already finds
  // them set.
  answers_.Answer(CallbackKind::Initialization, Json{{"status", true}});
}

void HeadlessApplePurchases::PostInitialize() { calls_.push_back("PostInitialize"); }

void HeadlessApplePurchases::GetProducts(const std::string& joinedIds) {
  calls_.push_back("GetProducts:" + joinedIds);
  Json products = Json::array();
  for (const auto& product : products_) {
    // The added commas force a whole-id match: in "coins10,gems" the product "coins1" is looked up
    // as ",coins1," and not found. Unlisted ids are left out without an error, and the answer
    // follows the order of products_, not of the request.
    if (("," + joinedIds + ",").find("," + product.id + ",") == std::string::npos) continue;
    products.push_back({{"product_identifier", product.id},
                        {"localized_name", product.name},
                        {"localized_desc", product.description},
                        {"price", product.price},
                        {"currency", product.currency},
                        {"price_amount", product.amount}});
  }
  answers_.Answer(CallbackKind::Products, Json{{"status", true}, {"products", products}});
}

void HeadlessApplePurchases::Purchase(const std::string& productId, const std::string& requestId) {
  calls_.push_back("Purchase:" + productId + ":" + requestId);
  PurchaseOutcome outcome;
  // Scripted outcomes are used up one per purchase, oldest first. With none queued the default
  // applies, which has state 1.
  if (!outcomes_.empty()) {
    outcome = outcomes_.front();
    outcomes_.pop_front();
  }
  // The counter also advances for a failed purchase, so no two purchases of this object share an
  // id. The first one gets "10000001".
  const std::string transactionId = "1000000" + std::to_string(++counter_);
  // State 2 is the failed one. It enters neither list, so finishing its id later removes nothing.
  if (outcome.state != 2) {
    inflight_.push_back(productId);
    transactions_.emplace_back(transactionId, productId);
  }
  Json data{{"product_identifier", productId},
            {"transaction_identifier", transactionId},
            {"transaction_state", outcome.state},
            {"transaction_receipt", receipt_},
            {"transaction_date", "2024-06-01T12:00:00Z"}};
  if (outcome.state == 2) {
    data["error_code"] = outcome.errorCode;
    data["error_domain"] = outcome.errorDomain;
    data["error_message"] = outcome.errorMessage;
  }
  answers_.Answer(CallbackKind::Purchase, data);
}

void HeadlessApplePurchases::RefreshReceipt(bool userAsked) {
  calls_.push_back(userAsked ? "RefreshReceipt:true" : "RefreshReceipt:false");
  answers_.Answer(CallbackKind::Restore, Json{{"status", true},
                                              {"isUserInitiatedRefreshReceipt", userAsked},
                                              {"transaction_receipt", receipt_}});
}

void HeadlessApplePurchases::FinishPurchase(const std::string& transactionId) {
  calls_.push_back("FinishPurchase:" + transactionId);
  const auto it = std::find_if(transactions_.begin(), transactions_.end(),
                               [&](const auto& entry) { return entry.first == transactionId; });
  if (it != transactions_.end()) {
    // inflight_ holds product ids, so the transaction is needed to find the product. Only one
    // entry is erased: with the same product bought twice, finishing one transaction leaves the
    // other in flight.
    const auto queued = std::find(inflight_.begin(), inflight_.end(), it->second);
    if (queued != inflight_.end()) inflight_.erase(queued);
    transactions_.erase(it);
  }
  // The scripted failure stays set once given, so later finishes answer with it too.
  if (finishFailure_) {
    answers_.Answer(CallbackKind::Finish, Json{{"status", false}},
                    Json{{"error_code", finishFailure_->first}, {"error_message", finishFailure_->second}});
  } else {
    answers_.Answer(CallbackKind::Finish, Json{{"status", true}});
  }
}

std::string HeadlessApplePurchases::GetInflightPurchases() {
  calls_.push_back("GetInflightPurchases");
  switch (inflightAnswer_) {
    case InflightAnswer::StatusFalse: return Json{{"status", false}}.dump();
    case InflightAnswer::Unreadable: return std::string(PluginAnswers::kUnreadableData);
    case InflightAnswer::Readable: break;
  }
  return Json{{"status", true}, {"product_identifiers", inflight_}}.dump();
}

void HeadlessApplePurchases::UnregisterCallbacks() {
  calls_.push_back("UnregisterCallbacks");
  answers_.SetCallbacks("");
}

std::string HeadlessApplePurchases::GetCountryOfPurchase() {
  calls_.push_back("GetCountryOfPurchase");
  return country_;
}

}  // namespace kavrik::platform::billing
