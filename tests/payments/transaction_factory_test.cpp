/*
 * Runs transaction saves against a scripted payments service and checks what the purchaser, the
 * tracker and the log see. A test queues answers, builds a factory through the fixture and calls
 * Save; the factory asks the service, raises events on the recording purchaser and retries after a
 * delay. The fixture's delay function only notes the requested wait and finishes at once, and the
 * clock is fixed, so a whole series of retries runs inside Save. Tests that need an attempt to
 * stay open hold its task in a completion source and complete it later.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <numeric>
#include <stdexcept>

#include "core/util/time_util.h"
#include "payments/stores/transaction_factory_base.h"
#include "payments_test_util.h"
#include "platform/tasks/task_completion_source.h"
#include "unscripted_service.h"

namespace kavrik::payments {
namespace {

using namespace std::chrono_literals;
using core::logging::LogLevel;
using platform::Task;
using CreateTask = Task<CreateTransactionResult>;

CreateTask Ok(std::string transactionId) {
  return CreateTask::FromResult(CreateTransactionResult(std::move(transactionId)));
}
CreateTask Refused(CreateTransactionError error) {
  return CreateTask::FromResult(
      CreateTransactionResult(std::make_shared<core::ErrorInfo<CreateTransactionError>>(error)));
}
CreateTask Faulted() {
  return CreateTask::FromException(std::make_exception_ptr(std::runtime_error("socket closed")));
}
CreateTask Cancelled() { return CreateTask::FromCanceled(); }

// Answers each call with the next scripted answer; the last one repeats.
class ScriptedService : public testing::UnscriptedService {
 public:
  // Functions rather than finished tasks, so each attempt gets a newly made one. The queue must
  // not be empty when the service is called; tests that leave it empty expect no call.
  std::deque<std::function<CreateTask()>> answers;
  int calls = 0;

  CreateTask CreateTransaction(const TransactionData&, const std::optional<PassthroughData>&) override {
    ++calls;
    // The answer is copied before the pop, which would otherwise destroy the function about to be
    // called. Keeping the last entry lets one scripted answer serve all 101 attempts of the retry
    // test.
    auto answer = answers.front();
    if (answers.size() > 1) answers.pop_front();
    return answer();
  }
};

// Holds one LogCount call without the counter name, which the tracker checks on arrival.
struct TrackedCount {
  Taxonomy taxonomy;
  std::optional<std::int64_t> value;
  Text attribute;
};

class RecordingTracker : public IPurchaseTracker {
 public:
  std::vector<TrackedCount> counts;
  void LogCount(const std::string& counter, std::optional<std::int64_t> value, const Taxonomy& taxonomy,
                const Text& attribute) override {
    // The check sits inside the fake, so every test whose save logs under another counter name
    // fails.
    EXPECT_EQ(counter, "inAppPurchase");
    counts.push_back({taxonomy, value, attribute});
  }
  // Reduces the recorded counts to their phylum in call order, with an empty text for an absent
  // one, so a test can compare the whole sequence at once.
  std::vector<std::string> Phyla() const {
    std::vector<std::string> phyla;
    for (const auto& count : counts) phyla.push_back(taxonomy(count).phylum.value_or(""));
    return phyla;
  }

 private:
  static const Taxonomy& taxonomy(const TrackedCount& count) { return count.taxonomy; }
};

// Supplies the one Create overload needed to make plain transactions. The using-declaration for
// Create keeps the base class overloads visible; without it the override would hide them, and the
// last test could not pass a purchase request.
class TestFactory : public TransactionFactoryBase {
 public:
  using TransactionFactoryBase::Create;
  using TransactionFactoryBase::TransactionFactoryBase;
  std::shared_ptr<Transaction> Create(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthroughData) override {
    return std::make_shared<Transaction>(data, passthroughData);
  }
};

// Differs from the ordinary settings only in the store it reports, which is what lets records skip
// validation outside production.
class DirectPaySettings : public InAppPurchaseSettings {
 public:
  using InAppPurchaseSettings::InAppPurchaseSettings;
  // The return type needs its namespace, because inside the class the plain name Store refers to
  // this method.
  payments::Store Store() const override { return payments::Store::DirectPay; }
};

class TransactionFactoryTest : public testing::PaymentsLogTest {
 protected:
  void SetUp() override {
    PaymentsLogTest::SetUp();
    // Time stands still during a test, so the elapsed time reported to the tracker is exact.
    core::TimeUtil::SetOverrideDateTimeUtc(start_);
  }
  void TearDown() override {
    // The override is set through a static call and would outlast the fixture, so it has to be
    // cleared or later tests would run on the fixed clock.
    core::TimeUtil::ClearOverrideDateTimeUtc();
    PaymentsLogTest::TearDown();
  }

  // Each call makes a new factory around the fixture's same purchaser, service and tracker, so
  // their recorded events and counts add up across factories unless a test clears them.
  std::unique_ptr<TestFactory> Factory(std::shared_ptr<InAppPurchaseSettings> settings = nullptr) {
    if (!settings)
      settings = std::make_shared<InAppPurchaseSettings>(InAppPurchaseSettings::Builder().Build());
    return std::make_unique<TestFactory>(
        purchaser_, service_, tracker_, settings,
        [this](core::TimeSpan delay, const platform::CancellationToken&,
               const std::shared_ptr<core::threading::ThreadDispatcherBase>&) {
          // Recording the delay instead of waiting lets a test check hours of backoff instantly.
          // The cancellation token is not looked at here.
          delays_.push_back(delay);
          return Task<void>::CompletedTask();
        });
  }
  // Creates a new purchase part per call, but copies of the returned record share it. An empty
  // transaction id leaves room for the one the service assigns.
  TransactionData Record(TransactionState state, std::string transactionId = "t1") const {
    return TransactionData(
        "com.kavrik.chips", state, nullptr,
        std::make_shared<TransactionData::PurchaseData>(std::move(transactionId), "receipt", "d"));
  }
  // The purchase starts 1.5 seconds before the fixed clock time, which gives the 1500 that the
  // success count is expected to carry.
  PassthroughData Saved() const {
    return PassthroughData("r1", "com.kavrik.chips", start_ - 1500ms, nullptr,
                           std::make_shared<const PurchasableItem>(Text("com.kavrik.chips")));
  }

  core::DateTime start_ = core::MakeDateTime(2024, 6, 1, 12);
  std::shared_ptr<testing::RecordingPurchaser> purchaser_ = std::make_shared<testing::RecordingPurchaser>();
  std::shared_ptr<ScriptedService> service_ = std::make_shared<ScriptedService>();
  std::shared_ptr<RecordingTracker> tracker_ = std::make_shared<RecordingTracker>();
  std::vector<core::TimeSpan> delays_;
};

// No record here reaches the service: each either raises the event of its own state or, in the
// last two rows, raises nothing. A completed record skips validation because it has no purchase to
// validate; the failed, cancelled, approval and warning rows skip it even though they have one.
TEST_F(TransactionFactoryTest, RecordsThatNeedNoValidationGoStraightToTheirEvent) {
  const struct {
    const char* name;
    TransactionData record;
    std::vector<std::string> events;
  } cases[] = {
      {"completed without purchase", TransactionData("p", TransactionState::Completed), {"completed"}},
      {"failed with purchase", Record(TransactionState::Failed), {"failed"}},
      {"cancelled with purchase", Record(TransactionState::Cancelled), {"cancelled"}},
      {"pending approval", Record(TransactionState::PendingApproval), {"pending_approval"}},
      {"warning", Record(TransactionState::Warning), {"warning"}},
      {"pending without purchase", TransactionData("p", TransactionState::Pending), {}},
      {"unknown", Record(TransactionState::Unknown), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The purchaser is shared by all rows, so events of the previous row must go first.
    purchaser_->events.clear();
    auto factory = Factory();
    factory->Save(c.record, Saved(), "store said so");
    EXPECT_EQ(purchaser_->Kinds(), c.events);
    EXPECT_EQ(factory->GetSaveRetryingCount(), 0);
  }
  EXPECT_EQ(purchaser_->events.empty(), true);
  EXPECT_EQ(service_->calls, 0);
  // The log is not cleared between rows, so this counts one such error over the whole table.
  EXPECT_EQ(CountLogs(LogLevel::Error, "PostSave - Unknown TransactionState:"), 1u);
}

TEST_F(TransactionFactoryTest, AWarningRecordCarriesTheSavedWarningText) {
  // The third argument of Save becomes the message of the warning event. The record itself has no
  // place for it here, and missing passthrough data does not stop the event.
  Factory()->Save(Record(TransactionState::Warning), std::nullopt, "store said so");
  ASSERT_EQ(purchaser_->Kinds(), (std::vector<std::string>{"warning"}));
  EXPECT_EQ(purchaser_->events[0].message, "store said so");
}

TEST_F(TransactionFactoryTest, DirectPayHandsRecordsOnUnvalidatedOutsideProductionOnly) {
  InAppPurchaseSettings::Builder builder;
  builder.Environment = Environment::Staging;
  auto factory = Factory(std::make_shared<DirectPaySettings>(builder));
  factory->Save(Record(TransactionState::Completed), Saved(), "");
  factory->Save(Record(TransactionState::Pending), Saved(), "");
  EXPECT_EQ(purchaser_->Kinds(), (std::vector<std::string>{"completed", "pending"}));
  // False here, because this pending record is passed on as it is with no validation behind it. A
  // pending answer from the service sets the flag to true, as a later test shows.
  EXPECT_FALSE(purchaser_->events[1].willComplete);
  EXPECT_EQ(service_->calls, 0);
  // In production nothing completes without the payments service's validation.
  service_->answers = {[] { return Ok("srv-1"); }};
  builder.Environment = Environment::Production;
  Factory(std::make_shared<DirectPaySettings>(builder))
      ->Save(Record(TransactionState::Completed), Saved(), "");
  // The count was 0 after the two staging saves, so this one call comes from the production save.
  EXPECT_EQ(service_->calls, 1);
}

TEST_F(TransactionFactoryTest, AValidatedPendingPurchaseIsReportedCompletedWithTheServiceTransactionId) {
  service_->answers = {[] { return Ok("srv-1"); }};
  // The id starts empty, so the service's id can be stored; an id that is already there would be
  // kept.
  const TransactionData record = Record(TransactionState::Pending, "");
  Factory()->Save(record, Saved(), "");
  ASSERT_EQ(purchaser_->Kinds(), (std::vector<std::string>{"completed"}));
  const TransactionData& reported = purchaser_->events[0].data;
  EXPECT_EQ(reported.State(), TransactionState::Completed);
  EXPECT_EQ(reported.Purchase()->TransactionId, "srv-1");
  // The caller's own record shows the new id too, although it is const and was never completed,
  // because both records point to the same purchase part.
  EXPECT_EQ(record.Purchase()->TransactionId, "srv-1");
  ASSERT_EQ(tracker_->Phyla(), (std::vector<std::string>{"validation_started", "validation_success"}));
  const TrackedCount& success = tracker_->counts[1];
  // The product id is tracked in its sanitized form, and the service's transaction id comes after
  // it.
  EXPECT_EQ(success.taxonomy,
            (Taxonomy{"purchase", "validation_success", "chips.kavrik.com", "srv-1", std::nullopt}));
  // Milliseconds from the saved start to the fixed clock: 12:00:00 minus 11:59:58.5.
  EXPECT_EQ(success.value, 1500);
  EXPECT_EQ(success.attribute, "r1");
  EXPECT_EQ(CountLogs(LogLevel::Info, "Receipt validated transactionId=srv-1, RequestId=r1"), 1u);
}

TEST_F(TransactionFactoryTest, TheServiceMetadataReachesTheCompletedEvent) {
  service_->answers = {[] {
    CreateTransactionResult answer("srv-1");
    // The metadata travels on the service's answer, not on the saved request. The completed event
    // must carry it while keeping the request id r1 that was saved with the purchase.
    answer.SetRequestMetadata(std::make_shared<const core::JsonObject>(core::JsonObject{{"slot", 7}}));
    return CreateTask::FromResult(answer);
  }};
  Factory()->Save(Record(TransactionState::Completed), Saved(), "");
  ASSERT_EQ(purchaser_->Kinds(), (std::vector<std::string>{"completed"}));
  ASSERT_TRUE(purchaser_->events[0].passthrough.has_value());
  EXPECT_EQ(*purchaser_->events[0].passthrough->Metadata, (core::JsonObject{{"slot", 7}}));
  EXPECT_EQ(purchaser_->events[0].passthrough->PurchaseRequestId, "r1");
}

// A rejection is a final answer, unlike a network failure: one call, no delay, and a failed event
// without a warning before it.
TEST_F(TransactionFactoryTest, ARejectedReceiptFailsAtOnceWithoutRetry) {
  service_->answers = {[] { return Refused(CreateTransactionError::InvalidTransaction); }};
  auto factory = Factory();
  factory->Save(Record(TransactionState::Completed), Saved(), "");
  ASSERT_EQ(purchaser_->Kinds(), (std::vector<std::string>{"failed"}));
  const auto& failed = purchaser_->events[0].data.Failed();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->Error, TransactionErrorType::ReceiptValidationError);
  EXPECT_EQ(failed->ErrorMessage, "Server receipt validation failed");
  EXPECT_EQ(service_->calls, 1);
  EXPECT_TRUE(delays_.empty());
  EXPECT_EQ(tracker_->Phyla(), (std::vector<std::string>{"validation_started", "validation_failed"}));
  // The save no longer counts as retrying once it has ended, even when it ended in failure.
  EXPECT_EQ(factory->GetSaveRetryingCount(), 0);
}

TEST_F(TransactionFactoryTest, NetworkFailuresWarnOnEveryAttemptThenTheRetriesRunOut) {
  service_->answers = {[] { return Refused(CreateTransactionError::NetworkFailure); }};
  auto factory = Factory();
  factory->Save(Record(TransactionState::Completed), Saved(), "");
  // One first attempt plus 100 retries. Each of the 101 attempts raises a warning, the last
  // included, and one failed event follows, which makes 102 events.
  EXPECT_EQ(service_->calls, 101);
  ASSERT_EQ(purchaser_->events.size(), 102u);
  for (std::size_t i = 0; i < 101; ++i) {
    EXPECT_EQ(purchaser_->events[i].kind, "warning");
    EXPECT_EQ(purchaser_->events[i].message, "Validation failed.");
  }
  const auto& last = purchaser_->events.back();
  EXPECT_EQ(last.kind, "failed");
  EXPECT_EQ(last.data.Failed()->Error, TransactionErrorType::FinishRetryExceeded);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the error details after it open.
  EXPECT_EQ(last.data.Failed()->ErrorMessage.rfind(
                "Validate Transaction Retry Task was unsuccessful. errorInfo=", 0),
            0u);
  ASSERT_EQ(delays_.size(), 100u);
  // The wait doubles from 60 seconds and is capped at 300: the fourth would be 480 but becomes
  // 300.
  EXPECT_EQ((std::vector<core::TimeSpan>(delays_.begin(), delays_.begin() + 4)),
            (std::vector<core::TimeSpan>{60s, 120s, 240s, 300s}));
  // The sum checks the remaining delays without listing them: 60 + 120 + 240 = 420, plus 97 waits
  // of 300 = 29100, gives 29520 seconds.
  EXPECT_EQ(std::accumulate(delays_.begin(), delays_.end(), core::TimeSpan(0)), core::TimeSpan(29520s));
  EXPECT_EQ(factory->GetSaveRetryingCount(), 0);
}

// Each row fails once and then succeeds, so the completed event at the end proves the retry. A
// missing user login raises no event of its own, yet it is retried like the others.
TEST_F(TransactionFactoryTest, EachUnsuccessfulAttemptKindHasItsOwnEventAndIsRetried) {
  const struct {
    const char* name;
    std::function<CreateTask()> answer;
    std::vector<std::string> events;  // before the completed event of the successful retry
    std::string warning;
    std::string trackedPhylum;  // the count of the failed attempt, after validation_started
  } cases[] = {
      {"fault", Faulted, {"warning"}, "Exception during validation.", "failed"},
      {"cancellation", Cancelled, {"warning"}, "Validation canceled.", "canceled"},
      {"pending", [] { return Refused(CreateTransactionError::Pending); }, {"pending"}, "", ""},
      {"no user auth", [] { return Refused(CreateTransactionError::NoUserAuth); }, {}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    purchaser_->events.clear();
    tracker_->counts.clear();
    // The failing answer is used up by the first attempt; the success stays in the queue for the
    // second.
    service_->answers = {c.answer, [] { return Ok("t1"); }};
    Factory()->Save(Record(TransactionState::Completed), Saved(), "");
    std::vector<std::string> expected = c.events;
    expected.push_back("completed");
    ASSERT_EQ(purchaser_->Kinds(), expected);
    if (!c.warning.empty()) {
      EXPECT_EQ(purchaser_->events[0].message, c.warning);
    }
    if (c.events == std::vector<std::string>{"pending"}) {
      // The purchase is still being validated and will be retried, so listeners are told that
      // completion can follow.
      EXPECT_TRUE(purchaser_->events[0].willComplete);
    }
    if (!c.trackedPhylum.empty()) {
      // Index 1 is the count right after validation_started of the first attempt, before the retry
      // adds its own.
      EXPECT_EQ(tracker_->counts.at(1).taxonomy.phylum, c.trackedPhylum);
    }
  }
  // Only the fault row writes this line, so one match is expected across the whole table.
  EXPECT_EQ(CountExactLogs("Exception during validation, code=validating_transaction_exception, "
                           "request_id=r1 transaction_id=t1 product_id=chips.kavrik.com"),
            1u);
}

TEST_F(TransactionFactoryTest, AnExceptionWhileHandlingTheAnswerWarnsAndRetries) {
  service_->answers = {[] { return Ok("t1"); }};
  // The first completed event is recorded and then throws, which puts the failure in the handling
  // of a good answer rather than in the service call. The save treats it as a failed attempt and
  // asks the service again, so listeners can see completed twice for one purchase.
  purchaser_->completedEventsThatThrow = 1;
  Factory()->Save(Record(TransactionState::Completed), Saved(), "");
  EXPECT_EQ(purchaser_->Kinds(), (std::vector<std::string>{"completed", "warning", "completed"}));
  EXPECT_EQ(purchaser_->events[1].message, "Exception during saving transaction.");
  EXPECT_EQ(CountLogs(LogLevel::Error, "Error saving transaction, code=saving_transaction_failure"), 1u);
  EXPECT_EQ(service_->calls, 2);
}

TEST_F(TransactionFactoryTest, ASaveCountsUntilItEndsAndDisposeMakesTheRunningAttemptFinal) {
  platform::TaskCompletionSource<CreateTransactionResult> held;
  // The lambda holds a copy of the completion source, and copies share one task, so completing the
  // outer one below ends the attempt.
  service_->answers = {[held] { return held.Task(); }};
  auto factory = Factory();
  factory->Save(Record(TransactionState::Completed), Saved(), "");
  // Save has returned while the service's answer is still open, so the save is counted.
  EXPECT_EQ(factory->GetSaveRetryingCount(), 1);
  // Disposing does not cut off the open attempt. Its answer is still handled, but a network
  // failure, which would normally be retried, now ends the save as if the retries had run out,
  // with a single service call.
  factory->Dispose();
  held.SetResult(CreateTransactionResult(
      std::make_shared<core::ErrorInfo<CreateTransactionError>>(CreateTransactionError::NetworkFailure)));
  EXPECT_EQ(purchaser_->Kinds(), (std::vector<std::string>{"warning", "failed"}));
  EXPECT_EQ(purchaser_->events[1].data.Failed()->Error, TransactionErrorType::FinishRetryExceeded);
  EXPECT_EQ(service_->calls, 1);
  EXPECT_EQ(factory->GetSaveRetryingCount(), 0);
}

TEST_F(TransactionFactoryTest, ASaveOutlivesItsFactoryAndDropsOutcomesOfAGonePurchaser) {
  platform::TaskCompletionSource<CreateTransactionResult> held;
  service_->answers = {[held] { return held.Task(); }};
  // The factory is a temporary that is destroyed at the end of this statement, while its save is
  // still waiting for the service.
  Factory()->Save(Record(TransactionState::Completed), Saved(), "");
  // Must come before the answer arrives. The save does not keep the purchaser alive, so its
  // outcome has nowhere to go and is dropped with a log line instead of an event.
  purchaser_.reset();
  held.SetResult(CreateTransactionResult("t1"));
  EXPECT_EQ(CountLogs(LogLevel::Warn, "PostSave - the purchaser is gone"), 1u);
}

TEST_F(TransactionFactoryTest, AFactoryMissingAServiceRefusesToSave) {
  // Built directly because the fixture's helper would pass its own service. Save then logs an
  // error naming what is missing and raises no event, not even a failed one.
  TestFactory factory(purchaser_, nullptr, tracker_,
                      std::make_shared<InAppPurchaseSettings>(InAppPurchaseSettings::Builder().Build()));
  factory.Save(Record(TransactionState::Completed), std::nullopt, "");
  EXPECT_TRUE(purchaser_->events.empty());
  EXPECT_GE(CountLogs(LogLevel::Error, "service"), 1u);
}

TEST_F(TransactionFactoryTest, BuildersAndRequestDataCarryTheirValues) {
  auto factory = Factory();
  const TransactionData failed = factory->CreateFailed("p", TransactionErrorType::PurchaseError, "no");
  EXPECT_EQ(failed.State(), TransactionState::Failed);
  EXPECT_EQ(failed.Failed()->ErrorMessage, "no");
  EXPECT_EQ(failed.Purchase(), nullptr);
  const TransactionData pending = factory->CreatePending("p", "t", "r", "d");
  EXPECT_EQ(pending.State(), TransactionState::Pending);
  EXPECT_EQ(pending.Purchase()->ReceiptData, "r");
  // The warning record shares the pending record's purchase part; the comparison is between
  // pointers.
  EXPECT_EQ(factory->CreateWarning("p", pending.Purchase()).Purchase(), pending.Purchase());

  // No purchase request means no passthrough data, not an empty set of it.
  EXPECT_FALSE(TransactionFactoryBase::CreatePassthroughData(nullptr).has_value());
  auto metadata = std::make_shared<const core::JsonObject>(core::JsonObject{{"slot", 3}});
  const PurchaseRequest request(std::make_shared<const PurchasableItem>(Text("com.kavrik.chips")), metadata);
  // Calls a base class overload that takes the request by pointer. The resulting transaction must
  // report the request's id, metadata and item.
  const auto transaction = factory->Create(pending, &request);
  EXPECT_EQ(transaction->RequestId(), request.RequestId());
  EXPECT_EQ(transaction->Metadata(), *metadata);
  EXPECT_EQ(transaction->PurchasableItem(), request.PurchasableItem());
}

}  // namespace
}  // namespace kavrik::payments
