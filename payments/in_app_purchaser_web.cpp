// The web store address, the web currency, locale and country, the subscription calls and the
// diagnostic snapshot.
#include <utility>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/uri_utils.h"
#include "payments/in_app_purchaser.h"
#include "payments/task_errors.h"

namespace kavrik::payments {

namespace {

using Log = core::Log<InAppPurchaser>;
using VStoreTask = platform::Task<VStoreDataResult>;

// Used for refusals and failures alike, so the caller gets a completed task that carries an error
// and not a thrown exception. The exception argument is filled in only when one was caught while
// the address was being built.
VStoreDataResult VStoreError(std::string message, std::exception_ptr exception = nullptr) {
  return VStoreDataResult(std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::move(message), nullptr,
                                                              std::move(exception)));
}

// The deep link's value of a query parameter; empty (with the warning) when missing or blank.
std::string DeepLinkParameter(const core::QueryValues& query, std::string_view name,
                              std::string_view warning) {
  const std::optional<std::string> value = query.Get(name);
  if (!value || value->find_first_not_of(" \t\r\n") == std::string::npos) {
    Log::Warn(warning);
    return std::string();
  }
  // Returned untrimmed: the blank test only decides whether there is a value, so " a " keeps its
  // spaces.
  return *value;
}

}  // namespace

// Works in three stages: refuse when there is no init task, wait for the store through
// AfterStoreWait, then ask the store and pass its answer to AfterStoreVStoreData. The refusals
// here are completed tasks with an error result; the one canceled task comes from a purchaser that
// was destroyed while the store was answering.
platform::Task<VStoreDataResult> InAppPurchaser::GetVStoreData(const std::string& deepLinkUri) {
  Log::Trace("Entered InAppPurchaser.GetVStoreData()");
  if (!storeInitTask_) {
    Log::Error(kNotInitialized);
    return VStoreTask::FromResult(VStoreError(kNotInitialized));
  }
  // The link is captured by copy because the parameter is a reference, and the caller's string may
  // be gone when the wait ends.
  return AfterStoreWait<VStoreDataResult>([deepLinkUri](InAppPurchaser& self, StoreWait wait) -> VStoreTask {
    if (wait == StoreWait::TimedOut) {
      // The cast to seconds cuts off the fraction, so a timeout of 2500 ms is reported as "2s".
      const std::string message = core::Format(
          "Timed out after {0}s waiting for store to initialize. code=get_vstore_data_store_init_timed_out",
          std::chrono::duration_cast<std::chrono::seconds>(self.settings_->StoreInitTimeout()).count());
      Log::Warn("{0}", message);
      return VStoreTask::FromResult(VStoreError(message));
    }
    if (wait == StoreWait::Failed) {
      const std::string message = "Store failed to initialize. code=get_vstore_data_store_init_failed";
      Log::Warn("{0}", message);
      return VStoreTask::FromResult(VStoreError(message));
    }
    // The continuation holds the purchaser weakly, so a slow store call does not keep it alive. If
    // lock() fails there is no object left to build the address with.
    const std::weak_ptr<InAppPurchaser> weak = self.weak_from_this();
    // The continuation returns a task itself; the unwrapping form flattens it, so the caller waits
    // on one task and not on a task inside a task.
    return self.Store()->GetVStoreData().ContinueWithUnwrap(
        [weak, deepLinkUri](const VStoreTask& done) -> VStoreTask {
          const auto purchaser = weak.lock();
          if (!purchaser) return VStoreTask::FromCanceled();
          return purchaser->AfterStoreVStoreData(done, deepLinkUri);
        });
  });
}

// Decides the final result from the store's answer: a failure stays a failure, an empty deep link
// gives country and currency without an address, and otherwise the web store address is built from
// the link, the session and the settings.
platform::Task<VStoreDataResult> InAppPurchaser::AfterStoreVStoreData(
    const platform::Task<VStoreDataResult>& done, const std::string& deepLinkUri) const {
  // Must come before Result() is read, since a task that faulted or was canceled has no result to
  // give. Only a faulted task holds an exception that needs marking as observed.
  if (done.IsFaulted() || done.IsCanceled()) {
    if (done.IsFaulted()) done.MarkExceptionObserved();
    Log::Error("Unable to get vStore data, task was cancelled or faulted.");
    return VStoreTask::FromResult(VStoreError("Task was cancelled or faulted."));
  }
  const VStoreDataResult& answer = done.Result();
  // Handed back unchanged, so the store's own error reaches the caller.
  if (!answer.PeekSuccessful()) return VStoreTask::FromResult(answer);
  const std::string country = answer.CountryOfPurchase().value_or("");
  // Leaves before the session is looked at, so country and currency can be had without one.
  if (deepLinkUri.empty()) return VStoreTask::FromResult(VStoreDataResult("", country, answer.Currency()));
  // Whatever is thrown from here on, the two invalid_argument cases included, ends in the handler
  // below and becomes an error result.
  try {
    if (!core::UriUtils::IsAbsolute(deepLinkUri))
      throw std::invalid_argument("The deep link is not an absolute URI");
    // A missing service client and a client without a session both end as a null session and share
    // one error.
    const auto session = serviceClient_ ? serviceClient_->Session() : nullptr;
    if (!session) throw std::invalid_argument("There is no session to build the web store address for");
    const std::size_t queryStart = deepLinkUri.find('?');
    std::string query = queryStart == std::string::npos ? std::string() : deepLinkUri.substr(queryStart + 1);
    if (const std::size_t fragment = query.find('#'); fragment != std::string::npos) query.erase(fragment);
    const core::QueryValues values = core::HttpUtility::ParseQueryString(query);
    // A missing zt or duuid is not an error: the address is still built, with "&zt=" or "&duuid="
    // and nothing after it.
    const std::string zt = DeepLinkParameter(values, "zt", "GetVStoreData: missing zt parameter.");
    const std::string duuid = DeepLinkParameter(values, "duuid", "GetVStoreData: missing duuid parameter.");
    const auto escape = [](std::string_view text) { return core::HttpUtility::UrlEncode(text); };
    // Values are escaped so that an '&' or '=' inside one cannot begin another parameter; the host
    // is joined as it stands. The finished address ends with the session token, so it needs the
    // same care in logs as the deep link.
    std::string address = "https://" + settings_->WebStoreHost() + "/" +
                          escape(settings_->VarloAppId().value_or("")) +
                          "?player_id=" + escape(session->PlayerId().ToString()) +
                          "&locale=" + escape(settings_->InitialWebLocale().value_or(""));
    // Currency and country are left out when empty, while the locale parameter is written even
    // without a value.
    if (!answer.Currency().empty()) address += "&currency=" + escape(answer.Currency());
    if (!country.empty()) address += "&country_of_purchase=" + escape(country);
    address += "&zt=" + escape(zt) + "&duuid=" + escape(duuid) + "&token=" + escape(session->Token());
    return VStoreTask::FromResult(VStoreDataResult(std::move(address), country, answer.Currency()));
  } catch (...) {
    // Taken inside the handler, where the exception is still current; the error result then
    // carries both its text and the exception itself.
    const std::exception_ptr error = std::current_exception();
    // The deep link carries the player's store session: it stays out of the log.
    Log::Error(error, "Error processing URL: {0}", "<deep link withheld>");
    return VStoreTask::FromResult(VStoreError(MessageOf(error), error));
  }
}

// Shared body of the three web updates; `set` is the base-class setter for the value in question.
// Both checks come before the setter, so a refused value changes nothing and starts no new fetch:
// the caller gets a completed FetchCatalogFailed result with the collected message.
platform::Task<FetchProductsResult> InAppPurchaser::UpdateWebValue(
    const std::string& value, const char* emptyMessage, const char* mobileMessage,
    void (InAppPurchaserBase::*set)(std::string)) {
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(value.c_str(), emptyMessage);
  checks.False(settings_->IsActiveStoreMobile(), mobileMessage);
  if (!checks.IsSuccessful()) {
    return platform::Task<FetchProductsResult>::FromResult(
        FetchProductsResult(FetchProductsError::FetchCatalogFailed, checks.ErrorMessage()));
  }
  (this->*set)(value);
  // Runs after the setter, so the change handler already finds the new value in place.
  return OnLocaleCurrencyOrCountryChanged();
}

platform::Task<FetchProductsResult> InAppPurchaser::UpdateWebCurrency(const std::string& currency) {
  Log::Trace("Entered InAppPurchaser.UpdateWebCurrency() currency = {0}", currency);
  return UpdateWebValue(
      currency, "Unable to update the Web Store's Currency. code=iap_update_web_currency_null_or_empty",
      "Unable to update the Locale for Mobile Stores. code=iap_update_web_currency_unsupported",
      &InAppPurchaserBase::SetWebCurrency);
}

platform::Task<FetchProductsResult> InAppPurchaser::UpdateWebLocale(const std::string& locale) {
  Log::Trace("Entered InAppPurchaser.UpdateWebLocale() locale = {0}", locale);
  return UpdateWebValue(locale,
                        "Unable to update the Web Store's Locale. code=iap_update_web_locale_null_or_empty",
                        "Unable to update the Web Store's Locale. code=iap_update_web_locale_null_or_empty",
                        &InAppPurchaserBase::SetWebLocale);
}

platform::Task<FetchProductsResult> InAppPurchaser::UpdateWebCountry(const std::string& country) {
  Log::Trace("Entered InAppPurchaser.UpdateWebCountry() country = {0}", country);
  return UpdateWebValue(country,
                        "Unable to update the Web Store's Country. code=iap_update_web_country_null_or_empty",
                        "Unable to update the Web Store's Locale. code=iap_update_web_country_null_or_empty",
                        &InAppPurchaserBase::SetWebCountry);
}

// Returns nothing to the caller: the request runs in the background with retries, and a success
// shows up through SetSubscriptionIntroductoryPricingEligibility, a failure only in the log.
void InAppPurchaser::GetSubscriptionIntroductoryPricingEligibility() {
  Log::Trace("Entered InAppPurchaser.GetSubscriptionIntroductoryPricingEligibility()");
  using Eligibility = SubscriptionIntroductoryPricingEligibilityResult;
  // This copy is captured by the retry operation, so the service stays alive for later attempts
  // even if the purchaser is gone.
  const std::shared_ptr<InAppPurchaseServiceBase> service = inAppPurchaseService_;
  if (!service) {
    Log::Error(
        "Unable to GetSubscriptionIntroductoryPricingEligibility because there is no payments service. "
        "code=iap_subscription_intro_pricing_no_service");
    return;
  }
  // The operation holds this token and not the purchaser. Each attempt tests it first, so once the
  // lifetime is canceled a pending retry ends as canceled and does not call the service again.
  const platform::CancellationToken alive = lifetime_.Token();
  auto retryer = std::make_shared<RetryHelper<Eligibility>>(
      RetryOperation<Eligibility>{"InAppPurchaseServiceBase", "GetSubscriptionIntroductoryPricingStatus",
                                  [service, alive] {
                                    if (alive.IsCancellationRequested())
                                      return platform::Task<Eligibility>::FromCanceled();
                                    return service->GetSubscriptionIntroductoryPricingStatus();
                                  }},
      settings_->SubscriptionIntroPricingEligibilityMaxRetry(),
      settings_->SubscriptionIntroPricingEligibilityInitialDelay(),
      settings_->SubscriptionIntroPricingEligibilityIntervalMultiplier(),
      settings_->SubscriptionIntroPricingEligibilityMaxRetryDelay(), &Log::Instance(),
      settings_->ThreadDispatcher());
  // The list holds weak entries; dropping the expired ones before adding keeps it from growing
  // with every call.
  std::erase_if(eligibilityRetryers_, [](const auto& weak) { return weak.expired(); });
  eligibilityRetryers_.push_back(retryer);
  // The purchaser is captured weakly but the retryer strongly: the list above does not own it, so
  // the continuation's copy keeps it alive until the outcome arrives.
  const std::weak_ptr<InAppPurchaser> weak = weak_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)retryer->RunTask().ContinueWith([weak, retryer](const platform::Task<Eligibility>& done) {
    if (done.IsFaulted() || done.IsCanceled()) {
      if (done.IsFaulted()) done.MarkExceptionObserved();
      Log::Info("GetSubscriptionIntroductoryPricingStatus:: Either Faulted or cancelled");
      return;
    }
    const Eligibility& result = done.Result();
    if (!result.IsSuccessful()) {
      Log::Info("GetSubscriptionIntroductoryPricingStatus:: Result is not successful. Message = {0}.",
                result.ErrorInfo() ? result.ErrorInfo()->Message() : std::string());
      return;
    }
    // A success without a response is passed on as an empty object, not skipped.
    const core::JsonObject response = result.Response().value_or(core::JsonObject());
    Log::Info(
        "GetSubscriptionIntroductoryPricingStatus:: Result is successful. Response dictionary = {0}, count = "
        "{1}",
        core::Json::Serialize(core::JsonValue(response)), response.size());
    // If the purchaser has been destroyed meanwhile, the answer is logged and then dropped.
    if (const auto self = weak.lock()) self->SetSubscriptionIntroductoryPricingEligibility(response);
  });
}

// Without a service the caller gets a completed error result; otherwise the service's own task is
// returned as it is, so its faults and cancellation reach the caller.
platform::Task<InAppPurchaserBase::SubscriptionsResult> InAppPurchaser::GetUserSubscriptionsInformation(
    bool active) {
  Log::Trace("GetUserSubscriptionsInformation:: Entered with active = {0}", active ? "True" : "False");
  if (!inAppPurchaseService_) {
    constexpr const char* kNoService =
        "Unable to GetUserSubscriptionsInformation because there is no payments service. "
        "code=iap_get_user_subscriptions_no_service";
    Log::Error(kNoService);
    return platform::Task<SubscriptionsResult>::FromResult(SubscriptionsResult::Error(
        std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::string(kNoService)), kNoService));
  }
  return inAppPurchaseService_->GetUserSubscriptionsInformation(active);
}

void InAppPurchaser::SubscriptionManualReclaim() {
  Log::Trace("Entered InAppPurchaser.SubscriptionManualReclaim()");
  // The store is held in a local for the length of the call; with no store the request does
  // nothing.
  if (const auto storeInUse = Store()) storeInUse->SubscriptionManualReclaim();
}

// Reads the current state without waiting for anything, so an initialization still under way
// counts as not initialized.
DiagnosticInfo InAppPurchaser::GetDiagnosticInfo() {
  DiagnosticInfo info;
  info.ActiveStoreName = settings_->ActiveStoreName();
  info.IsActiveStoreMobile = settings_->IsActiveStoreMobile();
  // The order matters: Result() is read only once the task is known to exist and to have
  // completed. A task that completed with an unsuccessful result also gives false.
  info.IsStoreInitialized =
      storeInitTask_ && storeInitTask_.IsCompletedSuccessfully() && storeInitTask_.Result().PeekSuccessful();
  info.PendingSave = transactionFactory_ ? transactionFactory_->GetSaveRetryingCount() : 0;
  info.PendingComplete = static_cast<std::int32_t>(transactionsPendingCompletion_.size());
  return info;
}

}  // namespace kavrik::payments
