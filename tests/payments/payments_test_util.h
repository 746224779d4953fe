// Shared by the payments tests: log capture with search helpers, and a purchaser that records
// which event operation the library called with which record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "payments/in_app_purchaser_base.h"
#include "payments/purchase_tracking.h"
#include "tests/core/log_capture.h"

namespace kavrik::payments::testing {

class PaymentsLogTest : public core::testing::LogCaptureTest {
 protected:
  // Counts messages at any level, not occurrences: a message that holds the fragment twice adds
  // one. An empty fragment matches every message.
  std::size_t CountLogs(const std::string& fragment) const {
    // Kept in a local so that begin and end below belong to the same container.
    const auto messages = capture_->Messages();
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(),
                      [&](const std::string& m) { return m.find(fragment) != std::string::npos; }));
  }
  // The whole message must match, so added text before or after it makes the count drop to zero.
  std::size_t CountExactLogs(const std::string& message) const {
    const auto messages = capture_->Messages();
    return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
  }
  // Reads the entries instead of the messages because only they carry the level. A fragment logged
  // at another level is not counted.
  std::size_t CountLogs(core::logging::LogLevel level, const std::string& fragment) const {
    std::size_t count = 0;
    for (const auto& entry : capture_->Entries()) {
      if (entry.level == level && entry.message.find(fragment) != std::string::npos) ++count;
    }
    return count;
  }
};

// Keeps every tracked count in order: its taxonomy, attribute and value.
class CountingTracker : public IPurchaseTracker {
 public:
  // The three vectors run in parallel: index i in each describes the same LogCount call, so an
  // index from IndexOf can be used in all of them. The count's name, the first argument, is not
  // kept.
  std::vector<Taxonomy> counts;
  std::vector<Text> attributes;
  std::vector<std::optional<std::int64_t>> values;
  void LogCount(const std::string&, std::optional<std::int64_t> value, const Taxonomy& taxonomy,
                const Text& attribute) override {
    counts.push_back(taxonomy);
    attributes.push_back(attribute);
    values.push_back(value);
  }
  // All three are emptied together; clearing just one would break the shared index.
  void Clear() {
    counts.clear();
    attributes.clear();
    values.clear();
  }
  // The index of the first count with this kingdom and phylum (and class when given); -1 when none.
  int IndexOf(const std::string& kingdom, const std::string& phylum, const Text& clazz = std::nullopt) const {
    // Leaving the class out matches any class, so this cannot be used to ask for a count that has
    // none. Comparing two results shows which count was tracked first, provided neither is -1.
    for (std::size_t i = 0; i < counts.size(); ++i) {
      if (counts[i].kingdom == kingdom && counts[i].phylum == phylum && (!clazz || counts[i].clazz == clazz))
        return static_cast<int>(i);
    }
    return -1;
  }
  std::size_t Count(const std::string& kingdom, const std::string& phylum) const {
    std::size_t n = 0;
    // The comparison yields true or false, which adds 1 or 0. With three counts of which two match
    // both names, n ends at 2.
    for (const auto& taxonomy : counts) n += taxonomy.kingdom == kingdom && taxonomy.phylum == phylum;
    return n;
  }
};

// One call of an On...Event operation.
struct RecordedEvent {
  // Set by the On...Event overrides of RecordingPurchaser; tests compare these strings, so a
  // renamed kind must change in both places.
  std::string kind;  // "failed", "completed", "warning", ...
  TransactionData data;
  std::optional<PassthroughData> passthrough;
  std::string message;  // the warning text
  // Filled in for "pending" events alone; the other kinds leave the default false, whatever the
  // outcome.
  bool willComplete = false;
};

// The On...Event overrides append to a list and do not raise the matching PurchaseEvent, so a
// handler subscribed through the accessors is not called by them. RaiseCatalog is the exception
// that goes on to the base class.
class RecordingPurchaser : public InAppPurchaserBase {
 public:
  // Holds the events in call order, except restores, which have a list of their own.
  std::vector<RecordedEvent> events;
  int completedEventsThatThrow = 0;  // the next n completed events throw after being recorded

  // Gives the order of events as plain strings, so a test can compare a whole sequence at once.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& event : events) kinds.push_back(event.kind);
    return kinds;
  }
  void RaiseCatalog(const CatalogEventArgs& args) { RaiseCatalogUpdated(args); }

  PurchaseEvent<PurchaseWarningEventArgs>& PurchaseWarningOccurred() override { return warning_; }
  PurchaseEvent<PurchaseCompleteEventArgs>& PurchaseCompleted() override { return complete_; }
  PurchaseEvent<PurchaseFailedEventArgs>& PurchaseFailed() override { return failed_; }
  PurchaseEvent<PurchaseCanceledEventArgs>& PurchaseCancelled() override { return cancelled_; }
  PurchaseEvent<PurchasePendingEventArgs>& PurchasePending() override { return pending_; }
  PurchaseEvent<PurchaseRestoredEventArgs>& PurchaseRestored() override { return restored_; }
  PurchaseEvent<PurchasePendingApprovalEventArgs>& PurchasePendingApprovalOccurred() override {
    return approval_;
  }

  // The item list and the map by product id are really stored. The maps by id and by product code
  // read as empty, and what is set for them is dropped, so code under test must not depend on
  // those.
  Items PurchasableItems() const override { return items_; }
  void SetPurchasableItems(Items items) override { items_ = std::move(items); }
  ItemMap PurchasableItemsById() const override { return {}; }
  ItemMap PurchasableItemsByProductCode() const override { return {}; }
  void SetPurchasableItemsByProductCode(ItemMap) override {}
  ItemMap PurchasableItemsByProductId() const override { return byProductId_; }
  void SetPurchasableItemsByProductId(ItemMap items) override { byProductId_ = std::move(items); }
  core::JsonObject SubscriptionIntroductoryPricingEligibility() const override { return {}; }
  void SetSubscriptionIntroductoryPricingEligibility(core::JsonObject) override {}
  std::string SessionId() const override { return "session"; }
  void SetSessionId(std::string) override {}

  void Dispose() override {}
  void OnResume() override {}
  platform::Task<core::Result<>> Initialize() override { return {}; }
  // What FetchProducts answers (a refetch of the catalogue, as the stores ask for one).
  platform::Task<FetchProductsResult> fetchProductsAnswer =
      platform::Task<FetchProductsResult>::FromCanceled();
  int fetchProductsCalls = 0;
  // Counted before answering, so a cancelled answer counts as a call too. Each call gets the same
  // task; a test that needs a catalogue has to replace the answer beforehand, as the default is a
  // cancelled task.
  platform::Task<FetchProductsResult> FetchProducts() override {
    ++fetchProductsCalls;
    return fetchProductsAnswer;
  }
  platform::Task<void> Purchase(const PurchaseRequest&) override { return {}; }
  platform::Task<FetchTransactionHistoryResult> FetchTransactionHistory(
      const TransactionHistoryRequest&) override {
    return {};
  }
  platform::Task<core::Result<>> FinishTransaction(const std::string&) override { return {}; }
  platform::Task<FetchProductsResult> UpdateWebCurrency(const std::string&) override { return {}; }
  platform::Task<FetchProductsResult> UpdateWebLocale(const std::string&) override { return {}; }
  platform::Task<FetchProductsResult> UpdateWebCountry(const std::string&) override { return {}; }
  DiagnosticInfo GetDiagnosticInfo() override { return {}; }
  void GetSubscriptionIntroductoryPricingEligibility() override {}
  platform::Task<SubscriptionsResult> GetUserSubscriptionsInformation(bool) override { return {}; }
  void SubscriptionManualReclaim() override {}
  platform::Task<VStoreDataResult> GetVStoreData(const std::string&) override { return {}; }
  void RestorePurchases() override {}

  void OnPurchaseWarningEvent(const TransactionData& data, const std::optional<PassthroughData>& passthrough,
                              const std::string& message) override {
    events.push_back({"warning", data, passthrough, message});
  }
  void OnPurchaseCompletedEvent(const TransactionData& data,
                                const std::optional<PassthroughData>& passthrough) override {
    events.push_back({"completed", data, passthrough, ""});
    // The event is already recorded when the exception leaves, so a test sees the attempt. The
    // first comparison keeps the counter from going below zero: starting at 2, two calls throw and
    // the third returns normally.
    if (completedEventsThatThrow > 0 && completedEventsThatThrow-- > 0)
      throw std::runtime_error("handler broke");
  }
  void OnPurchaseCancelledEvent(const TransactionData& data,
                                const std::optional<PassthroughData>& passthrough) override {
    events.push_back({"cancelled", data, passthrough, ""});
  }
  void OnPurchaseFailedEvent(const TransactionData& data,
                             const std::optional<PassthroughData>& passthrough) override {
    events.push_back({"failed", data, passthrough, ""});
  }
  void OnPurchasePendingApprovalEvent(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthrough) override {
    events.push_back({"pending_approval", data, passthrough, ""});
  }
  void OnPurchasePendingEvent(const TransactionData& data, const std::optional<PassthroughData>& passthrough,
                              bool willComplete) override {
    events.push_back({"pending", data, passthrough, "", willComplete});
  }
  void OnPurchaseRestoredEvent(bool status,
                               const std::vector<payments::PurchaseRestored>& restored) override {
    // Kept apart from events because a restore carries a status and a list instead of one
    // transaction, so it does not show up in Kinds().
    restores.emplace_back(status, restored);
  }
  std::vector<std::pair<bool, std::vector<payments::PurchaseRestored>>> restores;

 private:
  // Written by the setters above and returned as they are; nothing here keeps the list and the map
  // in step with each other.
  Items items_;
  ItemMap byProductId_;
  PurchaseEvent<PurchaseWarningEventArgs> warning_;
  PurchaseEvent<PurchaseCompleteEventArgs> complete_;
  PurchaseEvent<PurchaseFailedEventArgs> failed_;
  PurchaseEvent<PurchaseCanceledEventArgs> cancelled_;
  PurchaseEvent<PurchasePendingEventArgs> pending_;
  PurchaseEvent<PurchaseRestoredEventArgs> restored_;
  PurchaseEvent<PurchasePendingApprovalEventArgs> approval_;
};

}  // namespace kavrik::payments::testing
