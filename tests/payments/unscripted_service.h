// A payments service whose every operation faults: the base of test doubles that script only the
// operations their test drives, so an unexpected call shows up as a fault instead of a silent answer.
#pragma once

#include <stdexcept>

#include "payments/service/in_app_purchase_service_base.h"

namespace kavrik::payments::testing {

// The overrides leave their parameters unnamed because none of them reads its arguments: each just
// names its result type to Unscripted, so the fault is the same for any input, empty or null
// included. A double derives from this class and overrides what its test drives; whatever it
// leaves alone keeps faulting. A pure virtual operation added to the base needs an override here
// too, or doubles that don't supply one stay abstract and can't be created.
class UnscriptedService : public InAppPurchaseServiceBase {
 public:
  // T has to be given explicitly, since there is no argument to deduce it from, and the task must
  // convert to the caller's ResultTask<T>. Being static and public, it can also be returned by a
  // derived double for a branch its test doesn't expect.
  template <typename T>
  static platform::Task<T> Unscripted() {
    // The exception is stored in the task, not thrown: the call itself returns normally, and the
    // logic_error surfaces where the task's outcome is read. The text is the same for each
    // operation, so it doesn't tell which one was called.
    return platform::Task<T>::FromException(std::make_exception_ptr(std::logic_error("not scripted")));
  }

  ResultTask<InAppPurchaseServiceResult> InitializePurchase(const std::shared_ptr<const PurchaseRequest>&,
                                                            const OptionalText&, const OptionalText&,
                                                            const std::optional<TextList>&,
                                                            const OptionalText&,
                                                            const OptionalText&) override {
    return Unscripted<InAppPurchaseServiceResult>();
  }
  ResultTask<InAppPurchaseServiceResult> FetchProducts(const TextList&, const OptionalText&,
                                                       const OptionalText&) override {
    return Unscripted<InAppPurchaseServiceResult>();
  }
  ResultTask<FetchCatalogProductsResult> FetchCatalogProducts(const std::vector<StoreProduct>&) override {
    return Unscripted<FetchCatalogProductsResult>();
  }
  ResultTask<CreateTransactionResult> CreateTransaction(const TransactionData&,
                                                        const std::optional<PassthroughData>&) override {
    return Unscripted<CreateTransactionResult>();
  }
  // Takes a pointer where CreateTransaction takes a reference. It isn't dereferenced here, so a
  // null transaction gives the same fault.
  ResultTask<InAppPurchaseServiceResult> FailedTransaction(const TransactionData*,
                                                           const std::optional<PassthroughData>&) override {
    return Unscripted<InAppPurchaseServiceResult>();
  }
  ResultTask<InAppPurchaseServiceResult> FetchTransactionHistory(std::int32_t, std::int32_t) override {
    return Unscripted<InAppPurchaseServiceResult>();
  }
  ResultTask<FetchUnconsumedResult> FetchUnconsumed(const OptionalText&) override {
    return Unscripted<FetchUnconsumedResult>();
  }
  ResultTask<ConsumeResult> Consume(const std::string&, bool) override { return Unscripted<ConsumeResult>(); }
  // The two overloads share one name: a double that overrides just one of them hides the other for
  // calls made through the double's own type, unless it adds a using-declaration. Calls through
  // the base class still find both.
  ResultTask<core::Result<>> SubscriptionReclaim(const OptionalText&) override {
    return Unscripted<core::Result<>>();
  }
  ResultTask<core::Result<>> SubscriptionReclaim(const core::JsonValue::List&) override {
    return Unscripted<core::Result<>>();
  }
  ResultTask<RestorePurchasesResult> Reclaim(const OptionalText&,
                                             const std::optional<core::JsonValue::List>&) override {
    return Unscripted<RestorePurchasesResult>();
  }
  ResultTask<SubscriptionIntroductoryPricingEligibilityResult> GetSubscriptionIntroductoryPricingStatus()
      override {
    return Unscripted<SubscriptionIntroductoryPricingEligibilityResult>();
  }
  ResultTask<UserSubscriptionsResult> GetUserSubscriptionsInformation(bool) override {
    return Unscripted<UserSubscriptionsResult>();
  }
  ResultTask<MakeWebPurchaseServiceResult> MakeWebPurchase(const std::string&, const std::string&,
                                                           const std::string&, const std::string&, bool, bool,
                                                           const std::string&,
                                                           const std::optional<core::JsonObject>&,
                                                           const std::string&) override {
    return Unscripted<MakeWebPurchaseServiceResult>();
  }
  ResultTask<InAppPurchaseServiceResult> GetConfig() override {
    return Unscripted<InAppPurchaseServiceResult>();
  }
  ResultTask<CardList> DeleteSavedCard(const TextList&) override { return Unscripted<CardList>(); }
  ResultTask<VStoreDataResult> GetCountryOfPurchase(const std::string&, const std::string&) override {
    return Unscripted<VStoreDataResult>();
  }
};

}  // namespace kavrik::payments::testing
