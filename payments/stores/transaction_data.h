// TransactionData: the record of one store purchase outcome — the product id, the state, and
// either a failed part (error and message) or a purchase part (transaction id, receipt, date and
// at most one store-specific part). A move to another state is a new record; the public
// Transaction and the purchaser's events read their values from it.
//
// The parts are shared objects with identity equality: ToCompleted's copy holds the same purchase
// part, so a transaction id the payments service supplies later (SetTransactionId) is seen by
// every record built from it. Two records are equal when product id and state are equal and they
// hold the very same parts (or none).
//
// Not synchronized; built and read on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/text/date_time.h"
#include "core/util/enum_names.h"
#include "payments/purchase_error_type.h"

namespace kavrik::payments {

enum class TransactionState : std::int32_t {
  Unknown = 0,
  Failed = 1,
  Pending = 2,
  PendingApproval = 3,
  Cancelled = 4,
  Warning = 5,
  Completed = 6,
};
inline constexpr auto kTransactionStateNames =
    core::MakeEnumTable<TransactionState>({{TransactionState::Unknown, "Unknown"},
                                           {TransactionState::Failed, "Failed"},
                                           {TransactionState::Pending, "Pending"},
                                           {TransactionState::PendingApproval, "PendingApproval"},
                                           {TransactionState::Cancelled, "Cancelled"},
                                           {TransactionState::Warning, "Warning"},
                                           {TransactionState::Completed, "Completed"}});
constexpr const auto& EnumNamesOf(TransactionState) { return kTransactionStateNames; }

class TransactionData {
 public:
  class FailedData {
   public:
    enum class ErrorType : std::int32_t {
      NotInitialized = -1000,
      RiskScreenFailed = -3000,
      PrePurchaseAuthFailed = -3001,
      PurchaseAlreadyInProgress = -3100,
      ReceiptValidationError = -4000,
      PurchaseError = -5000,
      FinishRetryExceeded = -6000,
      StripeAuthenticationError = -7001,
      StripeKeyNotFound = -7002,
      InvalidWebRequest = -7003,
      InvalidWebResponse = -7004,
      StripeJsError = -7005,
      StripePurchaseFailed = -7006,
      GooglePlayVersionTooOld = -8000,
    };

    FailedData(ErrorType error, std::string errorMessage)
        : Error(error), ErrorMessage(std::move(errorMessage)) {}

    ErrorType Error;
    std::string ErrorMessage;

    // The purchase-failed event's error with the same number.
    PurchaseFailedErrorType EventArgErrorType() const { return static_cast<PurchaseFailedErrorType>(Error); }
    std::string ToString() const;
  };

  struct AmazonData {
    std::string UserId;
    bool Sandbox = false;
    std::string ToString() const;
  };

  struct GooglePlayData {
    std::string Signature;
    std::string PackageName;
    std::int64_t PurchaseTime = 0;
    std::string PurchaseToken;
    std::string ToString() const;
  };

  struct SimulatorData {
    core::DateTime DelayedUntil{};
    std::string ToString() const;
  };

  class PurchaseData {
   public:
    PurchaseData(std::string transactionId, std::string receiptData, std::string date);
    PurchaseData(std::string transactionId, std::string receiptData, std::string date, AmazonData amazon);
    PurchaseData(std::string transactionId, std::string receiptData, std::string date,
                 GooglePlayData googlePlay);
    PurchaseData(std::string transactionId, std::string receiptData, std::string date,
                 SimulatorData simulator);

    std::string TransactionId;
    std::string ReceiptData;
    std::string Date;
    std::optional<AmazonData> Amazon;
    std::optional<GooglePlayData> GooglePlay;
    std::optional<SimulatorData> Simulator;

    // Stores the id only while none is set; an id the store gave is never overwritten.
    bool SetTransactionId(std::string transactionId);
    std::string ToString() const;
  };

  using FailedPart = std::shared_ptr<FailedData>;
  using PurchasePart = std::shared_ptr<PurchaseData>;

  TransactionData(std::string productId, TransactionState state, FailedPart failed = nullptr,
                  PurchasePart purchase = nullptr);

  const std::string& ProductId() const { return productId_; }
  void SetProductId(std::string productId);
  TransactionState State() const { return state_; }
  void SetState(TransactionState state) { state_ = state; }
  const FailedPart& Failed() const { return failed_; }
  void SetFailed(FailedPart failed) { failed_ = std::move(failed); }
  const PurchasePart& Purchase() const { return purchase_; }
  void SetPurchase(PurchasePart purchase) { purchase_ = std::move(purchase); }
  // The Google Play purchase's signature; none without a Google Play purchase part.
  std::optional<std::string> GooglePlaySignature() const;

  // The product id's parts in reverse order (Transaction::GetSanitizedProductId), kept once read.
  const std::string& SanitizedProductId() const;

  // This record when it is Completed already or has no purchase part; else a Completed copy
  // holding the same parts.
  TransactionData ToCompleted() const;
  // False without a purchase part; otherwise the purchase part's SetTransactionId.
  bool SetTransactionId(const std::string& transactionId);

  friend bool operator==(const TransactionData& a, const TransactionData& b) {
    return a.productId_ == b.productId_ && a.state_ == b.state_ && a.failed_ == b.failed_ &&
           a.purchase_ == b.purchase_;
  }
  std::size_t GetHashCode() const;
  std::string ToString() const;

 private:
  std::string productId_;
  TransactionState state_;
  FailedPart failed_;
  PurchasePart purchase_;
  mutable std::optional<std::string> sanitizedProductId_;
};

using TransactionErrorType = TransactionData::FailedData::ErrorType;
inline constexpr auto kTransactionErrorTypeNames = core::MakeEnumTable<TransactionErrorType>(
    {{TransactionErrorType::NotInitialized, "NotInitialized"},
     {TransactionErrorType::RiskScreenFailed, "RiskScreenFailed"},
     {TransactionErrorType::PrePurchaseAuthFailed, "PrePurchaseAuthFailed"},
     {TransactionErrorType::PurchaseAlreadyInProgress, "PurchaseAlreadyInProgress"},
     {TransactionErrorType::ReceiptValidationError, "ReceiptValidationError"},
     {TransactionErrorType::PurchaseError, "PurchaseError"},
     {TransactionErrorType::FinishRetryExceeded, "FinishRetryExceeded"},
     {TransactionErrorType::StripeAuthenticationError, "StripeAuthenticationError"},
     {TransactionErrorType::StripeKeyNotFound, "StripeKeyNotFound"},
     {TransactionErrorType::InvalidWebRequest, "InvalidWebRequest"},
     {TransactionErrorType::InvalidWebResponse, "InvalidWebResponse"},
     {TransactionErrorType::StripeJsError, "StripeJsError"},
     {TransactionErrorType::StripePurchaseFailed, "StripePurchaseFailed"},
     {TransactionErrorType::GooglePlayVersionTooOld, "GooglePlayVersionTooOld"}});
constexpr const auto& EnumNamesOf(TransactionErrorType) { return kTransactionErrorTypeNames; }

// "None", or "Some(" and the part's text and ")": how log lines show an optional part.
template <typename P>
std::string PartText(const P& part) {
  return part ? "Some(" + part->ToString() + ")" : std::string("None");
}

}  // namespace kavrik::payments
