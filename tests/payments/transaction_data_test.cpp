/*
 * Pins down how a transaction record shares its purchase part with other records and what follows
 * from that for completion, late transaction ids, equality and text. A record holds the part
 * through a shared pointer, and ToCompleted hands the same part on, so an id set through one
 * record shows in the others. The tests therefore often compare part pointers, not part contents.
 */
#include <gtest/gtest.h>

#include "payments/stores/transaction_data.h"

namespace kavrik::payments {
namespace {

using Purchase = TransactionData::PurchaseData;

TEST(TransactionDataTest, ToCompletedKeepsThePartsAndLeavesRecordsWithoutPurchaseAlone) {
  auto purchase = std::make_shared<Purchase>("t1", "receipt", "date");
  const TransactionData pending("p", TransactionState::Pending, nullptr, purchase);
  const TransactionData completed = pending.ToCompleted();
  EXPECT_EQ(completed.State(), TransactionState::Completed);
  // This compares pointers: the completed record refers to the very same purchase part, not to a
  // copy. The original record keeps its own state.
  EXPECT_EQ(completed.Purchase(), purchase);
  EXPECT_EQ(pending.State(), TransactionState::Pending);

  const TransactionData bare("p", TransactionState::Pending);
  // With no purchase there is nothing to complete, so the result equals the original and stays
  // pending.
  EXPECT_EQ(bare.ToCompleted(), bare);
  EXPECT_EQ(bare.ToCompleted().State(), TransactionState::Pending);
  EXPECT_EQ(completed.ToCompleted(), completed);
}

TEST(TransactionDataTest, SetTransactionIdNeverOverwritesAndReachesEveryRecordOfThePart) {
  // The empty id matters, because SetTransactionId fills the id only while it is empty. The second
  // call returns false and srv-1 stays.
  auto purchase = std::make_shared<Purchase>("", "receipt", "date");
  TransactionData pending("p", TransactionState::Pending, nullptr, purchase);
  const TransactionData completed = pending.ToCompleted();
  EXPECT_TRUE(pending.SetTransactionId("srv-1"));
  EXPECT_EQ(completed.Purchase()->TransactionId, "srv-1");
  EXPECT_FALSE(pending.SetTransactionId("srv-2"));
  EXPECT_EQ(purchase->TransactionId, "srv-1");
  TransactionData bare("p", TransactionState::Cancelled);
  // A record without a purchase part has nowhere to store an id, so the call reports false.
  EXPECT_FALSE(bare.SetTransactionId("x"));
}

// Equality depends on which part object a record holds. A separate part with the same three texts
// makes the records unequal.
TEST(TransactionDataTest, EqualRecordsHoldTheSameParts) {
  auto purchase = std::make_shared<Purchase>("t1", "r", "d");
  const TransactionData a("p", TransactionState::Completed, nullptr, purchase);
  const TransactionData sameParts("p", TransactionState::Completed, nullptr, purchase);
  const TransactionData equalValues("p", TransactionState::Completed, nullptr,
                                    std::make_shared<Purchase>("t1", "r", "d"));
  EXPECT_TRUE(a == sameParts);
  EXPECT_EQ(a.GetHashCode(), sameParts.GetHashCode());
  EXPECT_FALSE(a == equalValues);
  EXPECT_FALSE(a == TransactionData("p", TransactionState::Warning, nullptr, purchase));
}

TEST(TransactionDataTest, TextFormsShowThePartsAsOptions) {
  TransactionData::GooglePlayData google{"sig", "com.kavrik", 17, "token"};
  const TransactionData record("com.kavrik.chips", TransactionState::Completed, nullptr,
                               std::make_shared<Purchase>("t1", "r", "d", google));
  // Receipt, signature and purchase token print as asterisks, which keeps them out of logs. The
  // sanitized id is empty at the front of this first text and filled in at its end.
  EXPECT_EQ(
      record.ToString(),
      "SanitizedProductId: , ProductId: com.kavrik.chips, State: Completed, Failed: None, Complete: "
      "Some(TransactionId: t1, ReceiptData: ***, Date: d, Amazon: None, GooglePlay: Some(Signature: ***, "
      "PackageName: com.kavrik, PurchaseTime: 17, PurchaseToken: ***), Simulator: None), "
      "SanitizedProductId: chips.kavrik.com");
  // By the second call the sanitized id is already known, so it leads the text. The 36 characters
  // are the 20 of the label with its space plus the 16 of the id. This check relies on the earlier
  // ToString call on the same record.
  EXPECT_EQ(record.ToString().substr(0, 36), "SanitizedProductId: chips.kavrik.com");

  const TransactionData::FailedData failed(TransactionErrorType::InvalidWebRequest, "bad");
  EXPECT_EQ(failed.ToString(), "Error: InvalidWebRequest, ErrorMessage: bad");
  // The error type reported to event listeners comes from a mapping and can have a different name
  // from the stored one.
  EXPECT_EQ(failed.EventArgErrorType(), PurchaseFailedErrorType::InvalidStripeRequest);
  EXPECT_EQ((TransactionData::AmazonData{"u1", true}).ToString(), "UserId: u1, Sandbox: True");
  EXPECT_EQ((TransactionData::SimulatorData{core::MakeDateTime(2024, 2, 3, 4, 5, 6)}).ToString(),
            "DelayedUntil: 2024-02-03T04:05:06Z");
}

}  // namespace
}  // namespace kavrik::payments
