// The error of a failed purchase as the purchase-failed event reports it. The numbers are those of
// a transaction record's failed part, so a record's error converts to it by value.
//
// Pure values; any thread.
#pragma once

#include <cstdint>

#include "core/util/enum_names.h"

namespace kavrik::payments {

enum class PurchaseFailedErrorType : std::int32_t {
  NotInitialized = -1000,
  RiskScreenFailed = -3000,
  PrePurchaseAuthFailed = -3001,
  PurchaseAlreadyInProgress = -3100,
  ReceiptValidationError = -4000,
  PurchaseError = -5000,
  FinishRetryExceeded = -6000,
  StripeAuthenticationError = -7001,
  StripeKeyNotFound = -7002,
  InvalidStripeRequest = -7003,
  InvalidStripeResponse = -7004,
  StripeJsError = -7005,
  StripePurchaseFailed = -7006,
  GooglePlayVersionTooOld = -8000,
};

inline constexpr auto kPurchaseFailedErrorTypeNames = core::MakeEnumTable<PurchaseFailedErrorType>(
    {{PurchaseFailedErrorType::NotInitialized, "NotInitialized"},
     {PurchaseFailedErrorType::RiskScreenFailed, "RiskScreenFailed"},
     {PurchaseFailedErrorType::PrePurchaseAuthFailed, "PrePurchaseAuthFailed"},
     {PurchaseFailedErrorType::PurchaseAlreadyInProgress, "PurchaseAlreadyInProgress"},
     {PurchaseFailedErrorType::ReceiptValidationError, "ReceiptValidationError"},
     {PurchaseFailedErrorType::PurchaseError, "PurchaseError"},
     {PurchaseFailedErrorType::FinishRetryExceeded, "FinishRetryExceeded"},
     {PurchaseFailedErrorType::StripeAuthenticationError, "StripeAuthenticationError"},
     {PurchaseFailedErrorType::StripeKeyNotFound, "StripeKeyNotFound"},
     {PurchaseFailedErrorType::InvalidStripeRequest, "InvalidStripeRequest"},
     {PurchaseFailedErrorType::InvalidStripeResponse, "InvalidStripeResponse"},
     {PurchaseFailedErrorType::StripeJsError, "StripeJsError"},
     {PurchaseFailedErrorType::StripePurchaseFailed, "StripePurchaseFailed"},
     {PurchaseFailedErrorType::GooglePlayVersionTooOld, "GooglePlayVersionTooOld"}});
constexpr const auto& EnumNamesOf(PurchaseFailedErrorType) { return kPurchaseFailedErrorTypeNames; }

}  // namespace kavrik::payments
