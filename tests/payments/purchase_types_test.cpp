/*
 * Checks the value types that carry a purchase through its life: the request, the transaction, the
 * event arguments and the results, and lastly how catalogue listeners are notified. Transactions
 * are assembled from a TransactionData record, with optional failed and purchase parts, plus an
 * optional saved request, and the tests vary which of these are present. Two things are shared:
 * the log capture of the base fixture and the overridden clock in TimeUtil, which has to be reset
 * after each test.
 */
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "core/util/time_util.h"
#include "payments/purchase_event_args.h"
#include "payments/purchase_request.h"
#include "payments/purchase_results.h"
#include "payments/transaction.h"
#include "payments_test_util.h"

namespace kavrik::payments {
namespace {

using ErrorType = TransactionData::FailedData::ErrorType;

class PurchaseTypesTest : public testing::PaymentsLogTest {
 protected:
  // The clock override is static state that outlives the fixture, so a time frozen by one test
  // would leak into later ones. TearDown also runs after a failed ASSERT, which a reset at the end
  // of the test body would not.
  void TearDown() override {
    core::TimeUtil::ClearOverrideDateTimeUtc();
    PaymentsLogTest::TearDown();
  }

  // Builds a record with a failed part and no purchase part, so the error is the only thing that
  // varies between cases.
  static TransactionData FailedRecord(ErrorType error) {
    return TransactionData("p", TransactionState::Failed,
                           std::make_shared<TransactionData::FailedData>(error, "went wrong"));
  }
};

TEST_F(PurchaseTypesTest, SanitizedProductIdReversesTheDotPartsAndCutsAt45) {
  const std::string fifty(50, 'x');
  const struct {
    std::optional<std::string> id;
    // The reversal comes before the cut. In the last case 40 a's, a dot and 8 b's make 49
    // characters; reversed, the b's and the dot take 9, leaving room for 36 a's within 45. Cutting
    // first would have lost four b's instead. Empty parts between dots are kept, and a missing id
    // stays missing.
    std::optional<std::string> expected;
  } cases[] = {
      {"com.x.pack", "pack.x.com"},
      {"a..b", "b..a"},
      {"plain", "plain"},
      {fifty, fifty.substr(0, 45)},
      {"", ""},
      {std::nullopt, std::nullopt},
      {std::string(40, 'a') + ".bbbbbbbb", "bbbbbbbb." + std::string(36, 'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id.value_or("(none)"));
    EXPECT_EQ(Transaction::GetSanitizedProductId(c.id), c.expected);
  }
}

TEST_F(PurchaseTypesTest, TransactionErrorFollowsTheFailedPartByValue) {
  const struct {
    ErrorType recorded;
    // The mapping is not one to one: PrePurchaseAuthFailed is reported as RiskScreenFailed, and
    // the last three recorded errors have no reported counterpart.
    std::optional<TransactionError> reported;
  } cases[] = {
      {ErrorType::NotInitialized, TransactionError::NotInitialized},
      {ErrorType::RiskScreenFailed, TransactionError::RiskScreenFailed},
      {ErrorType::PrePurchaseAuthFailed, TransactionError::RiskScreenFailed},
      {ErrorType::PurchaseAlreadyInProgress, TransactionError::PurchaseAlreadyInProgress},
      {ErrorType::ReceiptValidationError, TransactionError::ReceiptValidationError},
      {ErrorType::PurchaseError, TransactionError::PurchaseError},
      {ErrorType::FinishRetryExceeded, TransactionError::FinishRetryExceeded},
      {ErrorType::StripeKeyNotFound, std::nullopt},
      {ErrorType::InvalidWebResponse, std::nullopt},
      {ErrorType::GooglePlayVersionTooOld, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.recorded));
    const Transaction transaction(FailedRecord(c.recorded), std::nullopt);
    EXPECT_EQ(transaction.Error(), c.reported);
    // The message is checked in every case, so it stays readable even where Error() gives nothing.
    EXPECT_EQ(transaction.ErrorMessage(), "went wrong");
  }
  // Without a failed part there is no error to report.
  EXPECT_EQ(Transaction(TransactionData("p", TransactionState::Completed), std::nullopt).Error(),
            std::nullopt);
}

TEST_F(PurchaseTypesTest, TransactionWithoutPartsReadsEmptyTexts) {
  // Neither a purchase part, a failed part nor a saved request is given. The accessors must cope
  // with that, and only PurchasableItem comes back as null.
  const Transaction transaction(TransactionData("com.a.b", TransactionState::Cancelled), std::nullopt);
  EXPECT_EQ(transaction.RequestId(), "");
  EXPECT_TRUE(transaction.Metadata().empty());
  EXPECT_EQ(transaction.PurchasableItem(), nullptr);
  EXPECT_EQ(transaction.TransactionId(), "");
  EXPECT_EQ(transaction.ReceiptData(), "");
  EXPECT_EQ(transaction.Date(), "");
  EXPECT_EQ(transaction.ErrorMessage(), "");
  EXPECT_EQ(transaction.SanitizedProductId(), "b.a.com");
  EXPECT_EQ(transaction.ToString(),
            "[RequestId=, PurchasableItem=null, ProductId=com.a.b, TransactionId=, State=Cancelled]");
}

TEST_F(PurchaseTypesTest, TransactionReadsTheSavedRequestAndIsEqualByTransactionId) {
  auto item = std::make_shared<const PurchasableItem>(Text("p"));
  auto metadata = std::make_shared<const core::JsonObject>(core::JsonObject{{"slot", 1}});
  const PassthroughData saved("r1", "p", core::TimeUtil::CurrentDateTime(), metadata, item);
  auto purchase = std::make_shared<TransactionData::PurchaseData>("t1", "receipt", "2024");
  const Transaction a(TransactionData("p", TransactionState::Completed, nullptr, purchase), saved);
  EXPECT_EQ(a.RequestId(), "r1");
  // This compares pointers: the transaction hands out the very item held by the saved request, not
  // a copy. The metadata on the next line is compared by content.
  EXPECT_EQ(a.PurchasableItem(), item);
  EXPECT_EQ(a.Metadata(), *metadata);
  EXPECT_EQ(a.TransactionId(), "t1");
  EXPECT_EQ(a.ReceiptData(), "receipt");

  // Product, state, receipt, date and saved request all differ from a; only the id t1 is shared,
  // and that alone must make the two equal with the same hash.
  const Transaction b(TransactionData("other", TransactionState::Failed, nullptr,
                                      std::make_shared<TransactionData::PurchaseData>("t1", "", "")),
                      std::nullopt);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // With no purchase part there is no transaction id to hash, and the hash is 0.
  EXPECT_EQ(Transaction(TransactionData("p", TransactionState::Unknown), std::nullopt).GetHashCode(), 0u);
}

TEST_F(PurchaseTypesTest, SetPurchaseRequestOnlyWarns) {
  Transaction transaction(TransactionData("p", TransactionState::Completed), std::nullopt);
  transaction.SetPurchaseRequest(PurchaseRequest(Text("p")));
  EXPECT_EQ(CountLogs(core::logging::LogLevel::Warn,
                      "Transaction is no longer Mutable. SetPurchaseRequest is now Obsolete."),
            1u);
  // The request passed in has to leave no trace: the id still reads as it does for a transaction
  // without a saved request.
  EXPECT_EQ(transaction.RequestId(), "");
}

TEST_F(PurchaseTypesTest, RequestExpiresOnlyAfterThirtyDaysToTheTick) {
  const core::DateTime start = core::MakeDateTime(2024, 1, 1);
  // The clock is fixed before the request is built, so that its age is counted from start.
  core::TimeUtil::SetOverrideDateTimeUtc(start);
  const PurchaseRequest request(Text("p"));
  const struct {
    core::TimeSpan elapsed;
    // The limit is exclusive: at exactly 30 days the request is still valid, and one tick later it
    // has expired.
    bool expired;
  } cases[] = {{std::chrono::days(29), false},
               {std::chrono::days(30), false},
               {std::chrono::days(30) + core::Ticks(1), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed.count());
    // The same request is asked again under a later clock, so HasExpired has to read the current
    // time on each call and not keep an earlier answer.
    core::TimeUtil::SetOverrideDateTimeUtc(start + c.elapsed);
    EXPECT_EQ(request.HasExpired(), c.expired);
  }
}

TEST_F(PurchaseTypesTest, RequestGetsALowerCaseGuidAndIsProcessingUntilATransactionIsAttached) {
  auto metadata = std::make_shared<const core::JsonObject>(core::JsonObject{{"k", "v"}});
  auto item = std::make_shared<const PurchasableItem>(Text("store.p"));
  PurchaseRequest request(item, metadata);
  // regex_match must cover the whole string, so upper-case digits, braces or extra characters
  // around the id would fail.
  EXPECT_TRUE(std::regex_match(request.RequestId(),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  EXPECT_EQ(request.ProductId(), "store.p");
  // Comparing addresses shows that the request refers to the metadata it was given and does not
  // copy it. A request made without metadata still returns an empty object, as the next check
  // shows.
  EXPECT_EQ(&request.ReadOnlyMetadata(), metadata.get());
  EXPECT_TRUE(PurchaseRequest(Text("p")).ReadOnlyMetadata().empty());
  EXPECT_TRUE(request.IsProcessing());
  // Attaching a transaction id is what ends processing; nothing else changes between the two
  // checks.
  request.SetTransactionId(Text("t"));
  EXPECT_FALSE(request.IsProcessing());

  PurchaseRequest copy = request;
  EXPECT_TRUE(copy == request);
  EXPECT_FALSE(PurchaseRequest(Text("p")) == request);
  // The lifetime is printed as days.hours:minutes:seconds, so 30 days reads 30.00:00:00.
  EXPECT_NE(request.ToString().find("Expires=30.00:00:00"), std::string::npos);
}

TEST_F(PurchaseTypesTest, EventArgumentTextsNameTheirFields) {
  auto item = std::make_shared<const PurchasableItem>(Text("p"));
  // A null item is logged but does not stop construction; the same info is used further down,
  // where the item prints as null.
  const PurchaseRequestInfo info("r1", std::make_shared<const core::JsonObject>(), nullptr);
  EXPECT_EQ(CountLogs("PurchasableItem is null when constructing PurchaseRequestInfo. RequestId=r1"), 1u);

  const PurchaseFailedEventArgs failed(Text("p"), core::Option<PurchaseRequestInfo>::None(),
                                       PurchaseFailedErrorType::FinishRetryExceeded, "gave up");
  EXPECT_EQ(failed.ToString(),
            "ProductId: p, PurchaseRequestInfo: None, Error: FinishRetryExceeded, ErrorMessage: gave up");

  const PurchaseCompleteEventArgs complete(Text("p"), core::Option<PurchaseRequestInfo>::Some(info), "t1",
                                           "rc", "d", Text("sig"));
  // The receipt passed in is rc, yet the text shows only ***, so receipt data stays out of
  // anything that prints these arguments. The metadata and GooglePlay pieces are built from their
  // own text functions, which keeps this check on the surrounding layout.
  EXPECT_EQ(
      complete.ToString(),
      "ProductId: p, PurchaseRequestInfo: Some(RequestId: r1, Metadata: " + MapText(info.Metadata().get()) +
          ", PurchasableItem: null), TransactionId: t1, ReceiptData: ***, Date: d, GooglePlay: Some(" +
          complete.GooglePlay().Value().ToString() + ")");
  ASSERT_TRUE(complete.GooglePlay().IsSet());
  EXPECT_EQ(complete.GooglePlay().Value().Signature, "sig");

  // The GooglePlay part depends on the signature: sig sets it above, while neither of these two
  // texts does.
  for (const Text& signature : {Text(), Text("")}) {
    const PurchasePendingEventArgs pending(Text("p"), core::Option<PurchaseRequestInfo>::None(), "t", "r",
                                           "d", signature, true);
    EXPECT_TRUE(pending.GooglePlay().IsEmpty());
    EXPECT_TRUE(pending.WillComplete());
  }
}

TEST_F(PurchaseTypesTest, ResultsAndSmallRecordsKeepTheirDefaultsAndTexts) {
  // No list of invalid ids is passed, and the accessor must then give an empty list to the caller.
  const FetchProductsResult success(FetchProductsResult::Items{}, std::nullopt,
                                    PurchasableItemsStatus::Successful);
  EXPECT_TRUE(success.IsSuccessful());
  EXPECT_TRUE(success.InvalidProductIds().empty());
  EXPECT_EQ(success.Status(), PurchasableItemsStatus::Successful);

  // This constructor takes no status, so a failed fetch has to supply its own: neither catalogue
  // nor store products were fetched.
  const FetchProductsResult failure(FetchProductsError::FetchCatalogFailed, std::string("no catalogue"));
  EXPECT_FALSE(failure.IsSuccessful());
  EXPECT_EQ(failure.ErrorValue(), FetchProductsError::FetchCatalogFailed);
  EXPECT_EQ(failure.Status(), PurchasableItemsStatus::CatalogAndStoreProductsNotFetched);

  EXPECT_EQ(TransactionHistoryRequest{}.ToString(), "[Page=1, PerPage=100]");
  EXPECT_EQ(
      (DiagnosticInfo{"google_play", true, false, 2, 1}).ToString(),
      "ActiveStoreName: google_play, IsActiveStoreMobile: True, IsStoreInitialized: False, PendingSave: 2, "
      "PendingComplete: 1");
}

TEST_F(PurchaseTypesTest, CatalogListenerThatThrowsEndsTheNotificationAndIsLogged) {
  // Three listeners are subscribed, and each adds its number to called, which therefore records
  // both who ran and in what order.
  testing::RecordingPurchaser purchaser;
  std::vector<int> called;
  purchaser.CatalogUpdated().Subscribe([&](const InAppPurchaserBase& sender, const CatalogEventArgs& args) {
    // The sender must be the purchaser itself, so its address is compared.
    EXPECT_EQ(&sender, &purchaser);
    EXPECT_EQ(args.Status(), PurchasableItemsStatus::Successful);
    called.push_back(1);
  });
  purchaser.CatalogUpdated().Subscribe([&](const InAppPurchaserBase&, const CatalogEventArgs&) {
    // The number is recorded before the throw, which proves that this listener was reached.
    called.push_back(2);
    throw std::runtime_error("listener broke");
  });
  purchaser.CatalogUpdated().Subscribe(
      [&](const InAppPurchaserBase&, const CatalogEventArgs&) { called.push_back(3); });

  const CatalogEventArgs args({}, {}, PurchasableItemsStatus::Successful);
  // The exception must stop inside the notification and not reach the code that raised it.
  EXPECT_NO_THROW(purchaser.RaiseCatalog(args));
  // Listeners run in the order they subscribed, and the throw ends the round: 3 is missing because
  // the third listener is not called.
  EXPECT_EQ(called, (std::vector<int>{1, 2}));
  EXPECT_EQ(CountLogs(core::logging::LogLevel::Error, "Exception in catalog updated event listener."), 1u);
}

}  // namespace
}  // namespace kavrik::payments
