/*
 * Implements the purchase record: its log texts, its lazily computed sanitized product id, and the
 * moves that fill in a transaction id or turn a record into a completed one. Copies of a record
 * share their failed and purchase parts through pointers, so a change made inside a part shows in
 * all of them. Equality and hash follow the part's address, not its content.
 */
#include "payments/stores/transaction_data.h"

#include <functional>
#include <utility>

#include "core/logging/secret_masker.h"
#include "core/text/format.h"
#include "payments/transaction.h"

namespace kavrik::payments {

std::string TransactionData::FailedData::ToString() const {
  return core::Format("Error: {0}, ErrorMessage: {1}", Error, ErrorMessage);
}

std::string TransactionData::AmazonData::ToString() const {
  return core::Format("UserId: {0}, Sandbox: {1}", UserId, Sandbox);
}

// The signature and the purchase token go through the masker because these texts end up in log
// lines; a new sensitive field needs the same treatment.
std::string TransactionData::GooglePlayData::ToString() const {
  using core::logging::SecretMasker;
  return core::Format("Signature: {0}, PackageName: {1}, PurchaseTime: {2}, PurchaseToken: {3}",
                      SecretMasker::Field(Signature), PackageName, PurchaseTime,
                      SecretMasker::Field(PurchaseToken));
}

// Nothing here converts the time, yet the pattern ends in a literal Z, so DelayedUntil is expected
// in UTC. A time that cannot be formatted leaves only the label.
std::string TransactionData::SimulatorData::ToString() const {
  return "DelayedUntil: " + core::FormatDateTime(DelayedUntil, "yyyy-MM-dd'T'HH:mm:ss'Z'").value_or("");
}

TransactionData::PurchaseData::PurchaseData(std::string transactionId, std::string receiptData,
                                            std::string date)
    : TransactionId(std::move(transactionId)), ReceiptData(std::move(receiptData)), Date(std::move(date)) {}

// This and the two overloads below delegate to the three-argument constructor and then fill one
// store part, so construction never sets two of them.
TransactionData::PurchaseData::PurchaseData(std::string transactionId, std::string receiptData,
                                            std::string date, AmazonData amazon)
    : PurchaseData(std::move(transactionId), std::move(receiptData), std::move(date)) {
  Amazon = std::move(amazon);
}

TransactionData::PurchaseData::PurchaseData(std::string transactionId, std::string receiptData,
                                            std::string date, GooglePlayData googlePlay)
    : PurchaseData(std::move(transactionId), std::move(receiptData), std::move(date)) {
  GooglePlay = std::move(googlePlay);
}

TransactionData::PurchaseData::PurchaseData(std::string transactionId, std::string receiptData,
                                            std::string date, SimulatorData simulator)
    : PurchaseData(std::move(transactionId), std::move(receiptData), std::move(date)) {
  Simulator = simulator;
}

// An empty id counts as not set. Starting from "", setting "A" returns true; setting "B"
// afterwards returns false and the id stays "A".
bool TransactionData::PurchaseData::SetTransactionId(std::string transactionId) {
  if (!TransactionId.empty()) return false;
  TransactionId = std::move(transactionId);
  return true;
}

std::string TransactionData::PurchaseData::ToString() const {
  return core::Format(
      "TransactionId: {0}, ReceiptData: {1}, Date: {2}, Amazon: {3}, GooglePlay: {4}, Simulator: {5}",
      TransactionId, core::logging::SecretMasker::Field(ReceiptData), Date, PartText(Amazon),
      PartText(GooglePlay), PartText(Simulator));
}

TransactionData::TransactionData(std::string productId, TransactionState state, FailedPart failed,
                                 PurchasePart purchase)
    : productId_(std::move(productId)),
      state_(state),
      failed_(std::move(failed)),
      purchase_(std::move(purchase)) {}

// The cached sanitized id is derived from the product id, so it has to be dropped here or
// SanitizedProductId would keep answering for the old one.
void TransactionData::SetProductId(std::string productId) {
  productId_ = std::move(productId);
  sanitizedProductId_.reset();
}

// Computes on first use and writes the mutable cache from a const method, so even concurrent reads
// need outside locking. An id that cannot be sanitized is cached as empty. The reference is good
// only until the product id changes or the record goes away.
const std::string& TransactionData::SanitizedProductId() const {
  if (!sanitizedProductId_) sanitizedProductId_ = Transaction::GetSanitizedProductId(productId_).value_or("");
  return *sanitizedProductId_;
}

// The copy goes through the constructor, so its sanitized id is computed afresh, while both parts
// are shared. A Pending record without a purchase part comes back still Pending, so callers cannot
// assume the result is Completed.
TransactionData TransactionData::ToCompleted() const {
  if (state_ == TransactionState::Completed || !purchase_) return *this;
  return TransactionData(productId_, TransactionState::Completed, failed_, purchase_);
}

// Writes into the shared part, so copies made earlier see the new id as well.
bool TransactionData::SetTransactionId(const std::string& transactionId) {
  return purchase_ && purchase_->SetTransactionId(transactionId);
}

std::optional<std::string> TransactionData::GooglePlaySignature() const {
  if (!purchase_ || !purchase_->GooglePlay) return std::nullopt;
  return purchase_->GooglePlay->Signature;
}

// Hashes the part addresses to agree with operator==. Filling in a transaction id later therefore
// leaves the hash alone, but changing the state, the product id or a part pointer moves it, which
// matters for a record used as a key.
std::size_t TransactionData::GetHashCode() const {
  std::size_t hash = productId_.empty() ? 0 : std::hash<std::string>()(productId_);
  hash = (hash * 397) ^ static_cast<std::size_t>(state_);
  hash = (hash * 397) ^ std::hash<const FailedData*>()(failed_.get());
  return (hash * 397) ^ std::hash<const PurchaseData*>()(purchase_.get());
}

std::string TransactionData::ToString() const {
  // Read before SanitizedProductId() fills the cache, so the first printed value tells whether the
  // id was already computed: the first call on a fresh record prints it empty, a second call
  // prints the same id at both ends.
  const std::string cached = sanitizedProductId_.value_or("");
  return core::Format(
      "SanitizedProductId: {0}, ProductId: {1}, State: {2}, Failed: {3}, Complete: {4}, "
      "SanitizedProductId: {5}",
      cached, productId_, state_, PartText(failed_), PartText(purchase_), SanitizedProductId());
}

}  // namespace kavrik::payments
