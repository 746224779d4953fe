#include "payments/purchase_event_args.h"

#include "core/logging/secret_masker.h"
#include "core/text/format.h"

namespace kavrik::payments {

std::string PurchaseEventArgs::ToString() const {
  return core::Format("ProductId: {0}, PurchaseRequestInfo: {1}", productId_, info_.ToString());
}

std::string PurchaseFailedEventArgs::ToString() const {
  return core::Format("{0}, Error: {1}, ErrorMessage: {2}", PurchaseEventArgs::ToString(), error_,
                      errorMessage_);
}

std::string GooglePlayData::ToString() const {
  return core::Format("Signature={0}", core::logging::SecretMasker::Field(Signature));
}

PurchaseCompleteEventArgs::PurchaseCompleteEventArgs(Text productId,
                                                     core::Option<payments::PurchaseRequestInfo> info,
                                                     std::string transactionId, std::string receiptData,
                                                     std::string date, const Text& signature)
    : PurchaseEventArgs(std::move(productId), std::move(info)),
      transactionId_(std::move(transactionId)),
      receiptData_(std::move(receiptData)),
      date_(std::move(date)),
      googlePlay_(signature && !signature->empty() ? core::Option<GooglePlayData>::Some({*signature})
                                                   : core::Option<GooglePlayData>::None()) {}

std::string PurchaseCompleteEventArgs::ToString() const {
  return core::Format("{0}, TransactionId: {1}, ReceiptData: {2}, Date: {3}, GooglePlay: {4}",
                      PurchaseEventArgs::ToString(), transactionId_,
                      core::logging::SecretMasker::Field(receiptData_), date_, googlePlay_.ToString());
}

}  // namespace kavrik::payments
