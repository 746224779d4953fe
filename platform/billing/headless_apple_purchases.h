// HeadlessApplePurchases: a headless, deterministic stand-in for the maker's native Apple purchase
// library. Its operations are those the Apple store adapter calls; like the native library it
// returns at once and answers by callback messages (plugin_answers.h) with the Apple keys:
// products ("product_identifier", "localized_name", "localized_desc", "price", "currency",
// "price_amount"), purchases ("product_identifier", "transaction_identifier",
// "transaction_state", "transaction_receipt", "transaction_date", "error_code", "error_domain",
// "error_message"), receipt refreshes ("status", "isUserInitiatedRefreshReceipt",
// "transaction_receipt", "error_message") and finishes ("status", error keys).
//
// A purchase stays in the payment queue (in flight) until it is finished, unless it failed.
// Scripted: listings, the outcome of each purchase, the app receipt, the country, and whether the
// in-flight list comes back readable. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/billing/plugin_answers.h"

namespace kavrik::platform::billing {

class HeadlessApplePurchases {
 public:
  struct Product {
    std::string id;
    std::string name;
    std::string description;
    std::string price;
    std::string currency;
    std::string amount;  // invariant decimal text
  };
  struct PurchaseOutcome {
    std::int32_t state = 1;  // the native transaction state
    std::int32_t errorCode = 0;
    std::string errorDomain;
    std::string errorMessage;
  };
  enum class InflightAnswer { Readable, StatusFalse, Unreadable };

  PluginAnswers& Answers() { return answers_; }
  std::vector<std::string>& Calls() { return calls_; }

  void AddProduct(Product product) { products_.push_back(std::move(product)); }
  void QueuePurchase(PurchaseOutcome outcome) { outcomes_.push_back(std::move(outcome)); }
  void SetReceipt(std::string receipt) { receipt_ = std::move(receipt); }
  void SetCountry(std::string country) { country_ = std::move(country); }
  void SetInflightAnswer(InflightAnswer answer) { inflightAnswer_ = answer; }
  void SetFinishFails(std::string errorCode, std::string message);
  const std::vector<std::string>& Inflight() const { return inflight_; }

  void Initialize(std::string callbackObjectName, const std::string& callbacks);
  void PostInitialize();
  void GetProducts(const std::string& joinedIds);
  void Purchase(const std::string& productId, const std::string& requestId);
  void RefreshReceipt(bool userAsked);
  void FinishPurchase(const std::string& transactionId);
  std::string GetInflightPurchases();
  void UnregisterCallbacks();
  std::string GetCountryOfPurchase();

 private:
  PluginAnswers answers_;
  std::vector<std::string> calls_;
  std::vector<Product> products_;
  std::deque<PurchaseOutcome> outcomes_;
  std::vector<std::string> inflight_;                              // product ids, in purchase order
  std::vector<std::pair<std::string, std::string>> transactions_;  // transaction id, product id
  std::string receipt_ = "MIIT-app-receipt";
  std::string country_;
  InflightAnswer inflightAnswer_ = InflightAnswer::Readable;
  std::optional<std::pair<std::string, std::string>> finishFailure_;
  std::int64_t counter_ = 0;
};

}  // namespace kavrik::platform::billing
