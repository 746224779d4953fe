// The analytics service's reports of game and device facts: counts and game actions, level ups,
// tutorials and registrations, languages, notifications, purchases, economy actions and crashes,
// and the reports its lifecycle runs (visit, install, sku, device facts, versions).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "core/device/device_records.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/release_info.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/text/string_util.h"
#include "kit/common/service_session.h"
#include "kit/metrics/analytics/analytics_hooks.h"
#include "kit/metrics/analytics/analytics_sampler.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "kit/metrics/analytics/demographic.h"
#include "kit/metrics/analytics/log_service_base.h"
#include "kit/metrics/analytics/package_info_registry.h"
#include "kit/metrics/analytics/report_completion.h"
#include "kit/track/schemas/named_schemas.h"
#include "kit/track/track_enums.h"
#include "kit/track/track_utils.h"
#include "platform/engine/engine_version.h"

namespace kavrik::kit::analytics {
namespace {

using Log = core::Log<AnalyticsService>;
using core::Preconditions;
using track::Taxonomy;
using track::TaxonomyPtr;

// Read in steps of four characters, three for the code and one for the space. The space that ends
// each literal belongs to that rhythm: dropping one would shift the codes that follow it, so that
// they would be cut in the wrong place.
constexpr std::string_view kCurrencyCodes =
    "AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB BOV BRL BSD BTN BWP BYR BZD "
    "CAD CDF "
    "CHE CHF CHW CLF CLP CNY COP COU CRC CUC CUP CVE CZK DJF DKK DOP DZD EGP ERN ETB EUR FJD FKP GBP GEL GHS "
    "GIP GMD "
    "GNF GTQ GYD HKD HNL HRK HTG HUF IDR ILS INR IQD IRR ISK JMD JOD JPY KES KGS KHR KMF KPW KRW KWD KYD KZT "
    "LAK LBP "
    "LKR LRD LSL LYD MAD MDL MGA MKD MMK MNT MOP MRO MUR MVR MWK MXN MXV MYR MZN NAD NGN NIO NOK NPR NZD OMR "
    "PAB PEN "
    "PGK PHP PKR PLN PYG QAR RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SLL SOS SRD SSP STD SYP SZL THB TJS "
    "TMT TND "
    "TOP TRY TTD TWD TZS UAH UGX USD USN USS UYI UYU UZS VEF VND VUV WST XAF XAG XAU XBA XBB XBC XBD XCD XDR "
    "XFU XOF "
    "XPD XPF XPT XSU XTS XUA XXX YER ZAR ZMW CNH CNT GGP JEP IMP KID SLS PRB TVD BTC XBT ";

// The client version the device-identifier reports name.
constexpr std::string_view kClientVersion = "6.0.1";
// The lower-case name of the language of the kit edition this client is built on.
constexpr std::string_view kKitLanguage = "c_plus_plus";

// Folds null, empty and blank into one absent value, so that a report never carries an empty level
// made here. For example " gold " becomes "gold" and "   " becomes absent.
std::optional<std::string> Trimmed(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string value(core::StringUtil::Trim(*text));
  if (value.empty()) return std::nullopt;
  return value;
}

// The safe parameter at `index`: trimmed, absent when missing, null or blank.
std::optional<std::string> SafeParameter(const AnalyticsServiceBase::Parameters& parameters,
                                         std::size_t index) {
  return index < parameters.size() ? Trimmed(parameters[index]) : std::nullopt;
}

// What the hooks and the sampler see: the parameters as given, a null one as the empty text.
StringList HookParameters(const AnalyticsServiceBase::Parameters& parameters) {
  // Positions and count are kept and nothing is trimmed, unlike in the taxonomy. From {"a", null,
  // " b "} the hooks see "a", "" and " b ", while SafeParameter gives "a", absent and "b".
  StringList out;
  out.reserve(parameters.size());
  for (const auto& parameter : parameters) out.push_back(parameter.value_or(""));
  return out;
}

// Levels left out at the end stay absent. The track service's calls take this shared constant
// form, whereas the Count overload used in this code takes a plain Taxonomy.
TaxonomyPtr MakeTaxonomy(std::optional<std::string> kingdom, std::optional<std::string> phylum = std::nullopt,
                         std::optional<std::string> klass = std::nullopt,
                         std::optional<std::string> family = std::nullopt,
                         std::optional<std::string> genus = std::nullopt) {
  return std::make_shared<const Taxonomy>(std::move(kingdom), std::move(phylum), std::move(klass),
                                          std::move(family), std::move(genus));
}

std::string TriStateText(core::TriState state, std::string_view whenTrue, std::string_view whenFalse) {
  // There is no default label, so a compiler that checks switches can point out a new state.
  // Whatever is not matched falls through to "unknown", which is sent as a value of its own and
  // not dropped.
  switch (state) {
    case core::TriState::True: return std::string(whenTrue);
    case core::TriState::False: return std::string(whenFalse);
    case core::TriState::Unknown: break;
  }
  return "unknown";
}

}  // namespace

bool AnalyticsService::IsCurrencyAccepted(std::string_view currency) {
  // Built on the first call and reused; the language makes that initialization run once even with
  // several threads. The transparent comparison lets a string_view be looked up without making a
  // string.
  static const std::set<std::string, std::less<>> codes = [] {
    std::set<std::string, std::less<>> set;
    // Takes the codes at 0, 4, 8 and so on, the first two being "AED" and "AFN". Adding to the
    // index instead of subtracting from the size avoids unsigned wraparound, and the last code
    // would be found even without a space after it.
    for (std::size_t at = 0; at + 3 <= kCurrencyCodes.size(); at += 4)
      set.emplace(kCurrencyCodes.substr(at, 3));
    return set;
  }();
  // The comparison is exact, so "USD" is accepted while "usd" and " USD" are not.
  return !currency.empty() && codes.contains(currency);
}

// Guard and Run in one step, for reports without arguments to refuse. Methods that check their
// arguments call the two themselves, with the checks in between, so that a refused argument
// neither reports nor raises a hook. Being defined in a source file, the template can be used only
// by code here.
template <typename F>
bool AnalyticsService::Report(std::string_view methodName, bool needsStart, F&& body) {
  if (!Guard(methodName, needsStart)) return false;
  // The bodies capture the caller's arguments by reference, so they have to finish before the call
  // returns. What a later completion needs must be captured by value, as StoreOnSuccess does.
  return Run(methodName, std::forward<F>(body));
}

bool AnalyticsService::OnSetGameLanguage(const std::string& inGameLocale, const std::string& localeType) {
  // The guard comes before the argument check, so a call it refuses is not also reported for its
  // argument.
  if (!Guard("OnSetGameLanguage", true)) return false;
  if (!Preconditions::False(inGameLocale.empty(),
                            "OnSetGameLanguage() has been called with an empty or null inGameLocale.")) {
    return false;
  }
  return Run("OnSetGameLanguage", [&] {
    // The sampler decides about the tracking alone. The hook and the heartbeat below run for a
    // language that was not sampled too, and the other sampled reports keep to the same split.
    if (sampler_->ShouldTrackGameLanguage()) {
      track::TrackServiceBase& track = *sharedState_->TrackService;
      AttachReportCompletion(track.LogLanguage(inGameLocale, std::nullopt, std::nullopt,
                                               MakeTaxonomy("game_locale"), true, std::nullopt),
                             "LogLanguage", inGameLocale);
      // One change of language is sent three ways: as a language record, as a "locale" count and
      // as an event. An empty type stands for "game_ui_lang". The count keeps the type's own text,
      // but the event knows just two values, so "keyboard" is counted as "keyboard" and sent in
      // the event as GameboardLang.
      const std::string type = localeType.empty() ? std::string("game_ui_lang") : localeType;
      Count("locale", 1, Taxonomy(inGameLocale, type), std::nullopt);
      track::VTrackGameLocale event;
      event.SetKingdom(inGameLocale);
      event.SetPhylum(type == "game_ui_lang" ? track::VTrackGameLocale::EPhylum::GameUiLang
                                             : track::VTrackGameLocale::EPhylum::GameboardLang);
      // Not awaited: an event that fails is the track service's to report.
      (void)LogEvent(event.ToTrackEvent());
    }
    hooks_->RaiseSetGameLanguage(inGameLocale);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnLevelUp(const std::string& level) {
  if (!Guard("OnLevelUp", true)) return false;
  if (!Preconditions::False(level.empty(), "OnLevelUp() has been called with an empty or null level."))
    return false;
  return Run("OnLevelUp", [&] {
    if (sampler_->ShouldTrackLevelUp()) {
      // The track service wants a number while games may name their levels, so -1 marks a level
      // that is not wholly an integer in range.
      std::int32_t number = -1;
      const char* end = level.data() + level.size();
      // The end pointer must be checked as well as the error: "12a" parses without an error,
      // leaves 12 in number and stops at the "a", so it has to be put back to -1. "12" gives 12,
      // while "+5", " 7" and "99999999999" fail to parse and give -1. The hook below still
      // receives the text as it was passed.
      if (const auto parsed = std::from_chars(level.data(), end, number);
          parsed.ec != std::errc() || parsed.ptr != end)
        number = -1;
      AttachReportCompletion(sharedState_->TrackService->LogLevel(number, std::nullopt), "LogLevel", level);
    }
    hooks_->RaiseLevelUp(level);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnFtueCompleted() {
  return Report("OnFtueCompleted", true, [&] {
    // The last argument of this count is the action's name, where Count() and OnGameAction() pass
    // the session id. The tutorial and registration reports below do as this one does.
    if (sampler_->ShouldTrackFtueCompleted())
      Count("game_actions", 1, Taxonomy(), std::string("FTUEComplete"));
    hooks_->RaiseFtueCompleted();
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnTutorialCompleted(const std::string& tutorialName) {
  return Report("OnTutorialCompleted", true, [&] {
    // The tutorial's name is both what the sampler decides on and the first level of the taxonomy,
    // so it is passed on untrimmed and may be empty: unlike a level or a counter, it is not
    // checked.
    if (sampler_->ShouldTrackTutorialCompleted(tutorialName))
      Count("game_actions", 1, Taxonomy(tutorialName), std::string("TutorialComplete"));
    hooks_->RaiseTutorialCompleted(tutorialName);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnUserRegistered(Snid snid) {
  return Report("OnUserRegistered", true, [&] {
    // No sampler is asked here, so a registration that passes the guard is counted.
    Count("game_actions", 1, Taxonomy(ToString(snid)), std::string("Registration"));
    hooks_->RaiseUserRegistered(snid);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::Count(const std::string& counter, std::int32_t value, const Parameters& parameters) {
  if (!Guard("Count", true)) return false;
  if (!Preconditions::False(counter.empty(), "Count() has been called with an empty or null counter."))
    return false;
  return Run("OnCount", [&] {
    // Made once for both the sampler and the hook. The sampler has to look at it first, because
    // the hook call below moves it away.
    StringList hookParameters = HookParameters(parameters);
    if (sampler_->ShouldTrackCount(counter, hookParameters)) {
      // Calls the overload that takes a taxonomy, not this method again. Positions 0 to 4 fill its
      // five levels; a shorter list leaves levels absent, and a sixth parameter reaches just the
      // sampler and the hook.
      Count(counter, value,
            Taxonomy(SafeParameter(parameters, 0), SafeParameter(parameters, 1), SafeParameter(parameters, 2),
                     SafeParameter(parameters, 3), SafeParameter(parameters, 4)),
            sharedState_->SessionId);
    }
    hooks_->RaiseCountPerformed(counter, value, std::move(hookParameters));
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnGameAction(const std::string& gameAction, std::int32_t value,
                                    const Parameters& parameters) {
  if (!Guard("OnGameAction", true)) return false;
  if (!Preconditions::False(gameAction.empty(),
                            "OnGameAction() has been called with an empty or null gameAction.")) {
    return false;
  }
  return Run("OnGameAction", [&] {
    StringList hookParameters = HookParameters(parameters);
    if (sampler_->ShouldTrackGameAction(gameAction, hookParameters)) {
      // The action itself takes the first level, which leaves room for four parameters, one fewer
      // than in Count(). With "win" and {"a", "b", "c", "d", "e"} the levels are win, a, b, c and
      // d, while "e" goes to the sampler and the hook alone.
      Count("game_actions", value,
            Taxonomy(gameAction, SafeParameter(parameters, 0), SafeParameter(parameters, 1),
                     SafeParameter(parameters, 2), SafeParameter(parameters, 3)),
            sharedState_->SessionId);
    }
    hooks_->RaiseGameAction(gameAction, value, std::move(hookParameters));
    HeartBeat(false);
    return true;
  });
}

namespace {

// With no client or no session the answer is an empty list, not an absent one, so a notification
// can still be reported before a player is known.
track::VidList Recipients(const std::shared_ptr<ServiceClientBase>& client) {
  const auto session = client ? client->Session() : nullptr;
  if (!session) return std::vector<Vid>();
  return std::vector<Vid>{session->Vid()};
}

// Scheduling, canceling and clicking share this form, so the three reports about one notification
// carry the same levels. Template "daily" with id "42" gives the family "daily|42".
TaxonomyPtr NotificationTaxonomy(const std::string& templateName, const std::string& notificationId) {
  return MakeTaxonomy("game_client", std::nullopt, std::nullopt, templateName + "|" + notificationId);
}

}  // namespace

bool AnalyticsService::OnLocalNotificationScheduled(const std::string& templateName,
                                                    const std::string& notificationId,
                                                    core::DateTime utcDeliveryTime) {
  if (!Guard("OnLocalNotificationScheduled", true)) return false;
  // Both guards run, so that every failed one is reported.
  const bool named = static_cast<bool>(
      Preconditions::False(templateName.empty() || notificationId.empty(),
                           "OnLocalNotificationScheduled() has been called with an empty or null "
                           "templateName or notificationId."));
  // Strictly later than the shared state's clock: a delivery time equal to now is refused.
  const bool inFuture = static_cast<bool>(
      Preconditions::True(utcDeliveryTime > sharedState_->UtcNow(),
                          "OnLocalNotificationScheduled() has been called with a deliveryTime not in "
                          "the future or not UTC."));
  if (!named || !inFuture) return false;
  return Run("OnLocalNotificationScheduled", [&] {
    // The sampler is asked by template, not by notification id, and the cancel and click reports
    // ask it the same question.
    if (sampler_->ShouldTrackLocalNotification(templateName)) {
      AttachReportCompletion(
          sharedState_->TrackService->LogMessage(
              Recipients(serviceClient_), std::string("local_notif"), std::nullopt, std::nullopt,
              std::nullopt, std::nullopt, std::nullopt, std::nullopt, utcDeliveryTime, std::nullopt,
              NotificationTaxonomy(templateName, notificationId), std::nullopt, std::nullopt, std::nullopt,
              std::string("c:scheduled")),
          "LogMessage", "local_notif");
    }
    hooks_->RaiseLocalNotificationScheduled(templateName, notificationId, utcDeliveryTime);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnLocalNotificationCanceled(const std::string& templateName,
                                                   const std::string& notificationId) {
  if (!Guard("OnLocalNotificationCanceled", true)) return false;
  if (!Preconditions::False(
          templateName.empty() || notificationId.empty(),
          "OnLocalNotificationCanceled() has been called with an empty or null templateName or "
          "notificationId.")) {
    return false;
  }
  return Run("OnLocalNotificationCanceled", [&] {
    if (sampler_->ShouldTrackLocalNotification(templateName)) {
      // The same message report as for scheduling, told apart by its last argument and by having
      // no delivery time.
      AttachReportCompletion(
          sharedState_->TrackService->LogMessage(
              Recipients(serviceClient_), std::string("local_notif"), std::nullopt, std::nullopt,
              std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
              NotificationTaxonomy(templateName, notificationId), std::nullopt, std::nullopt, std::nullopt,
              std::string("d:canceled")),
          "LogMessage", "local_notif");
    }
    hooks_->RaiseLocalNotificationCanceled(templateName, notificationId);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnLocalNotificationClicked(const std::string& templateName,
                                                  const std::string& notificationId) {
  if (!Guard("OnLocalNotificationClicked", true)) return false;
  if (!Preconditions::False(
          templateName.empty() || notificationId.empty(),
          "OnLocalNotificationClicked() has been called with an empty or null templateName or "
          "notificationId.")) {
    return false;
  }
  return Run("OnLocalNotificationClicked", [&] {
    if (sampler_->ShouldTrackLocalNotification(templateName)) {
      // A click has its own call on the track service. It names no recipients, whereas scheduling
      // and canceling pass the current player.
      AttachReportCompletion(
          sharedState_->TrackService->LogMessageClick(
              std::nullopt, std::string("local_notif"), std::nullopt, std::nullopt, std::nullopt,
              std::nullopt, std::nullopt, std::string("click"), std::nullopt, std::nullopt,
              NotificationTaxonomy(templateName, notificationId), std::nullopt, std::nullopt, std::nullopt,
              std::nullopt, std::nullopt, std::nullopt),
          "LogMessageClick", "local_notif");
    }
    hooks_->RaiseLocalNotificationClicked(templateName, notificationId);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnPushNotificationClicked(const std::string& sendKey) {
  if (!Guard("OnPushNotificationClicked", true)) return false;
  if (!Preconditions::False(sendKey.empty(),
                            "OnPushNotificationClicked() has been called with an empty or null sendKey.")) {
    return false;
  }
  return Run("OnPushNotificationClicked", [&] {
    if (sampler_->ShouldTrackPushNotification()) {
      // The completion is given an empty detail in place of the send key, while the hook below
      // does receive the key.
      AttachReportCompletion(sharedState_->TrackService->LogMessageClickSendKey(
                                 sendKey, std::string("click"), std::nullopt, std::nullopt, std::nullopt,
                                 std::nullopt, std::nullopt),
                             "LogMessageClickSendKey", "");
    }
    hooks_->RaisePushNotificationClicked(sendKey);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnSuccessfulPurchase(const std::optional<TransactionInfo>& transactionInfo,
                                            const std::string& localCurrency, double priceInLocalCurrency,
                                            const std::string& gameCurrency,
                                            double amountOfGameCurrencyPurchased, double priceInUSD) {
  if (!Guard("OnSuccessfulPurchase", true)) return false;
  // The rules are collected, not checked one at a time, so a purchase with a wrong currency and a
  // price of zero gets both reported. One failed rule is enough to refuse the purchase, and then
  // neither the payment nor the hook follows.
  core::MultiPreconditions checks;
  // The has_value test must stay in front: it keeps the id from being read out of an empty
  // optional. The body below relies on this check when it dereferences transactionInfo.
  checks.True(transactionInfo.has_value() && !transactionInfo->TransactionId.empty(),
              "Transaction info or transaction Id has not been set during OnSuccessfulPurchase() call.");
  checks.True(IsCurrencyAccepted(localCurrency),
              "Currency '{0}' is not correct during OnSuccessfulPurchase() call.", localCurrency);
  // A comparison with NaN is false, so the "greater than zero" rules refuse NaN along with zero
  // and negative amounts.
  checks.True(priceInLocalCurrency > 0, "Local currency price '{0}' must be strictly positive.",
              priceInLocalCurrency);
  checks.True(!gameCurrency.empty(), "Game currency has not been set during OnSuccessfulPurchase() call.");
  checks.True(amountOfGameCurrencyPurchased > 0, "Amount of game currency '{0}' must be strictly positive.",
              amountOfGameCurrencyPurchased);
  checks.True(priceInUSD > 0, "Product price '{0}' must be strictly positive.", priceInUSD);
  if (!checks.IsSuccessful()) return false;
  return Run("OnSuccessfulPurchase", [&] {
    // No sampler is asked for payments. The record takes its two amounts as 32-bit integers,
    // whereas the hook receives the original doubles, the currency code and the dollar price.
    AttachReportCompletion(
        sharedState_->TrackService->LogPayment(
            track::TrackUtils::ToInt32Truncated(amountOfGameCurrencyPurchased), gameCurrency,
            track::Provider::Android, transactionInfo->TransactionId, std::nullopt, std::nullopt,
            std::nullopt, track::TrackUtils::ToInt32Truncated(priceInLocalCurrency), std::nullopt),
        "LogPayment", transactionInfo->TransactionId);
    hooks_->RaiseSuccessfulPurchase(*transactionInfo, localCurrency, priceInLocalCurrency, gameCurrency,
                                    amountOfGameCurrencyPurchased, priceInUSD);
    HeartBeat(false);
    return true;
  });
}

namespace {

// The top category sits in levels[0], with up to three below it. The feature keeps its leading
// "@", which tells it from a category once both are levels of one taxonomy.
struct EconomyPath {
  std::optional<std::string> levels[4];
  std::optional<std::string> feature;
};

// The category levels and feature of "top/sub/...@feature", or nothing with the refusal reported.
std::optional<EconomyPath> ParseEconomyPath(const std::string& categoryAndFeaturePath) {
  // Traced through: " shop/daily/bundle/gold/extra@sale " is trimmed, then split at the "@" into
  // the category "shop/daily/bundle/gold/extra" and the feature "@sale". The levels become shop,
  // daily, bundle and gold, and "extra" is dropped.
  const std::string path(core::StringUtil::Trim(categoryAndFeaturePath));
  if (!Preconditions::False(path.starts_with('@'),
                            "Category should be set, even if there is an @feature name."))
    return std::nullopt;
  // With no "@" this is npos, and the substr(0, at) below then takes the whole path. A path that
  // ends in "@" is allowed and gives the feature "@".
  const std::size_t at = path.find('@');
  if (!Preconditions::True(at == std::string::npos || path.find('@', at + 1) == std::string::npos,
                           "Category can contain only at most one '@featureName'.")) {
    return std::nullopt;
  }
  EconomyPath parsed;
  const std::string category = path.substr(0, at);
  if (at != std::string::npos) parsed.feature = "@" + path.substr(at + 1);
  // The caller refuses just an empty string, so a path of blanks gets this far and is refused
  // here, after trimming. The backslash test looks at the category and leaves the feature's text
  // alone.
  if (!Preconditions::False(category.empty(), "Non empty category should be provided.") ||
      !Preconditions::False(category.find('\\') != std::string::npos,
                            "Category should be using '/' and not '\\'.")) {
    return std::nullopt;
  }
  std::vector<std::string> segments;
  // A segment is stored before the loop can end, so segments[0] exists even without a slash, and
  // the check below can read it. A trailing slash adds an empty segment: "shop/" gives "shop" and
  // "".
  for (std::size_t from = 0;;) {
    const std::size_t slash = category.find('/', from);
    segments.push_back(category.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  // Just the top level is required, so "/gold" is refused. An empty segment further down becomes
  // an absent level and keeps its place: "shop//gold" has no second level and "gold" as its third.
  if (!Preconditions::False(core::StringUtil::Trim(segments[0]).empty(),
                            "Non empty top category should be provided."))
    return std::nullopt;
  // The top category leads; up to four levels follow from the start, further segments are dropped.
  for (std::size_t i = 0; i < 4 && i < segments.size(); ++i) parsed.levels[i] = Trimmed(segments[i]);
  return parsed;
}

}  // namespace

bool AnalyticsService::OnGameEconomyAction(const std::string& currency,
                                           const std::string& categoryAndFeaturePath, GameEconomy gameEconomy,
                                           double amount, double balanceAfter,
                                           std::optional<double> paidAmountIfMixedSpend) {
  // Comes before the guard, so a negative balance is reported even for a call the guard would
  // refuse. NaN is refused as well, because the comparison is false.
  if (!Preconditions::True(balanceAfter >= 0, "balanceAfter >= 0")) return false;
  if (!Guard("OnGameEconomyAction", true)) return false;
  if (!Preconditions::False(currency.empty(), "Currency can't be null or empty.") ||
      !Preconditions::False(categoryAndFeaturePath.empty(), "Category can't be null or empty.")) {
    return false;
  }
  // Parsed before Run, like the other checks, so a malformed path is refused whether or not the
  // sampler would have tracked the action. The sampler and the hook receive the path as given, not
  // the parsed levels.
  const std::optional<EconomyPath> path = ParseEconomyPath(categoryAndFeaturePath);
  if (!path) return false;
  // The paid and free parts add up to the amount: an action that is wholly paid or wholly free
  // puts everything on one side, and a mixed one is split by paidAmountIfMixedSpend.
  std::string flow;
  double paidPart = 0;
  double freePart = 0;
  switch (gameEconomy) {
    case GameEconomy::MixedSpend:
      if (!Preconditions::True(paidAmountIfMixedSpend.has_value(),
                               "paidAmountIfMixed should be set for GameEconomy.MixedSpend.")) {
        return false;
      }
      // A mixed spend has one flow name whatever the sign. An amount of -100 with a paid amount of
      // -30 gives a paid part of -30 and a free part of -70.
      flow = "mixed_spend";
      paidPart = *paidAmountIfMixedSpend;
      freePart = amount - *paidAmountIfMixedSpend;
      break;
    case GameEconomy::Paid:
    case GameEconomy::Free:
      // A paid amount passed along with a purely paid or free action is refused instead of
      // ignored, since it would contradict the kind of action.
      if (!Preconditions::False(paidAmountIfMixedSpend.has_value(),
                                "paidAmountIfMixed can only be set for GameEconomy.MixedSpend.")) {
        return false;
      }
      if (gameEconomy == GameEconomy::Paid) {
        // The sign picks the direction: -30 is a spend and 30 a credit. Zero counts as a credit.
        flow = amount < 0 ? "paid_spend" : "paid_credit";
        paidPart = amount;
      } else {
        flow = amount < 0 ? "free_spend" : "free_credit";
        freePart = amount;
      }
      break;
  }
  return Run("OnGameEconomyAction", [&] {
    if (sampler_->ShouldTrackGameEconomyAction(currency, categoryAndFeaturePath)) {
      const auto& c = path->levels;
      // The amount is cut to whole units with its sign kept, so -30.7 becomes -30, while the two
      // parts and the balance go out as given. The four category levels fill the taxonomy from the
      // top, and the feature always takes the fifth level, even when levels in between are absent.
      AttachReportCompletion(
          sharedState_->TrackService->LogEconomy(
              std::trunc(amount), currency, MakeTaxonomy(c[0], c[1], c[2], c[3], path->feature), std::nullopt,
              std::nullopt, std::nullopt, flow, paidPart, freePart, std::nullopt, balanceAfter, std::nullopt),
          "LogEconomy", "");
      // The event counts in whole units, and the casts cut toward zero. A paid amount that was not
      // given becomes 0.
      const auto a = static_cast<std::int64_t>(amount);
      const auto b = static_cast<std::int64_t>(balanceAfter);
      const std::int64_t p = paidAmountIfMixedSpend ? static_cast<std::int64_t>(*paidAmountIfMixedSpend) : 0;
      // The caller gives the balance after the action, so the one before it is worked out
      // backwards: an amount of -30 that leaves 70 started from 100. For a free action this is the
      // final result, with the paid balances left at 0.
      std::int64_t paidStart = 0, paidEnd = 0, totalStart = b - a, totalEnd = b;
      // A paid action shows the same movement in the paid balances as in the totals, so the
      // example above gives 100 and 70 in both.
      if (gameEconomy == GameEconomy::Paid) {
        paidStart = b - a;
        paidEnd = b;
      } else if (gameEconomy == GameEconomy::MixedSpend && paidAmountIfMixedSpend) {
        if (p <= 0) {
          paidStart = -p;
        } else {
          totalStart = b + a - p;
        }
      }
      using Flow = track::VTrackGameEconomy::ECurrencyFlow;
      track::VTrackGameEconomy event;
      event.SetCurrency(currency);
      event.SetAmount(a);
      // The event has room for the first three levels. The fourth level and the feature are sent
      // with the economy record alone.
      event.SetAction(c[0]);
      event.SetSourceType(c[1]);
      event.SetSourceId(c[2]);
      event.SetCurrencyFlow(gameEconomy == GameEconomy::Paid         ? Flow::Paid
                            : gameEconomy == GameEconomy::MixedSpend ? Flow::Mixed
                                                                     : Flow::Free);
      event.SetGameCurrencyCategory(std::string(kGameEconomyNames.Name(gameEconomy)));
      event.SetPaidAmountIfMixedSpend(p);
      event.SetAggregatePaidStartingBalance(paidStart);
      event.SetAggregatePaidEndingBalance(paidEnd);
      event.SetAggregateTotalStartingBalance(totalStart);
      event.SetAggregateTotalEndingBalance(totalEnd);
      // Not awaited: an event that fails is the track service's to report.
      (void)LogEvent(event.ToTrackEvent());
    }
    hooks_->RaiseGameEconomyAction(currency, categoryAndFeaturePath, gameEconomy, amount, balanceAfter,
                                   paidAmountIfMixedSpend);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnCrash(const std::string& crashInfo) {
  // Passes false for needsStart, unlike the other reports that go through Guard here, so that a
  // crash before the service has started can be reported. The steps that depend on a start are
  // tested one by one further down.
  return Report("OnCrash", false, [&] {
    // The replacement text for an empty crash also goes to the hook at the end.
    const std::string info = crashInfo.empty() ? std::string("None") : crashInfo;
    // Whole seconds since the session began. ZeroUtcValue means that no session start is known,
    // and subtracting it would yield a huge length, so the duration is 0 then.
    const std::int64_t duration =
        startSessionUtc_ == SharedState::ZeroUtcValue
            ? 0
            : std::chrono::duration_cast<std::chrono::seconds>(sharedState_->UtcNow() - startSessionUtc_)
                  .count();
    // The crash goes one way or the other, never both: to the log service when a facade is there,
    // otherwise as a "crash" count whose value is the duration and whose fifth level is the app
    // version.
    if (const auto facade = sharedState_->LogServiceFacade()) {
      LogCrashBuilder builder;
      sharedState_->FillBuilder(builder);
      builder.Category = "crash";
      builder.CrashInfo = info;
      builder.SessionDuration = static_cast<double>(duration);
      facade->LogCrash(builder);
    } else {
      Count("crash", duration,
            Taxonomy("error", std::nullopt, std::nullopt, std::nullopt, sharedState_->Settings->AppVersion),
            info);
    }
    // Done whether or not the service has started, because the process may not get another chance
    // to note the end of the session.
    RecordPotentialEndOfSession(true);
    if (sharedState_->HasStarted) AppLoadId(false, "OnCrash");
    hooks_->RaiseCrash(info);
    if (sharedState_->HasStarted) HeartBeat(false);
    return true;
  });
}

void AnalyticsService::ReportVisit() {
  const core::DateTime now = sharedState_->UtcNow();
  // A default DateTime means no visit was logged yet. The comparison is strict, so with a span of
  // 30 minutes and a last visit at 12:00, a call at 12:29 does nothing and one at 12:30 reports.
  if (lastDAUTimeUtc_ != core::DateTime{} &&
      lastDAUTimeUtc_ + sharedState_->Settings->BetweenVisitLogTimeSpan > now)
    return;
  // Before a network is authenticated the channel is empty, and the visit is still sent.
  const std::string channel = authenticatedSnid_ ? ToString(*authenticatedSnid_) : std::string();
  AttachReportCompletion(
      sharedState_->TrackService->LogVisit(afterStartInteractive_, nullptr, channel, std::nullopt,
                                           std::nullopt, std::nullopt, std::nullopt, std::nullopt),
      "LogVisit", channel);
  // Set as soon as the report has been handed over, not when it completes, so the span runs from
  // the attempt. The install report below does the opposite and waits for its completion.
  lastDAUTimeUtc_ = now;
}

void AnalyticsService::ReportInstall() {
  core::PreferencesBase& prefs = *sharedState_->Preferences;
  // The flag lives in the preferences and is set by the completion below, so an install whose
  // report did not succeed stays due for a later call.
  if (prefs.GetInt(keys_.installed) != 0) return;
  const std::int32_t installTs = prefs.GetInt(keys_.installedUtc);
  const std::string channel = authenticatedSnid_ ? ToString(*authenticatedSnid_) : std::string();
  track::TrackServiceBase& track = *sharedState_->TrackService;
  // Zero stands for no stored install time. The overload without a time is used then, so that the
  // zero is not sent as a date.
  const auto task = installTs != 0
                        ? track.LogInstall(channel, std::nullopt, nullptr, std::nullopt,
                                           SharedState::TimestampToDateTimeUtc(installTs), std::nullopt)
                        : track.LogInstall(channel, std::nullopt, nullptr, std::nullopt);
  // Not saved here: the next save of the preferences keeps it.
  AttachReportCompletion(
      task, "LogInstall", channel,
      [preferences = sharedState_->Preferences, key = keys_.installed] { preferences->SetInt(key, 1); });
}

void AnalyticsService::ReportSku() {
  // Held in memory and set right after the call, without waiting for a result, so it limits the
  // report per service object and not per device.
  if (skuLogged_) return;
  Count("sku", 1,
        Taxonomy(sharedState_->Settings->AppVersion, deviceInfo_->OperatingSystem(),
                 deviceInfo_->DeviceModel(), deviceInfo_->CarrierName(), deviceInfo_->ConnectionType()),
        sharedState_->SessionId);
  skuLogged_ = true;
}

// A report rate-limited by a stored timestamp: nothing while the last success is within `span`.
bool AnalyticsService::DueSince(const std::string& key, core::TimeSpan span, std::int64_t nowTs) const {
  // Widened to 64 bits before the span is added, so the sum cannot overflow the 32-bit stored
  // value. With 1000 stored and a span of 600 seconds, the report is due from 1600 on, that second
  // included. Fractions of a second in the span are dropped.
  const std::int64_t last = sharedState_->Preferences->GetInt(key);
  return last + std::chrono::duration_cast<std::chrono::seconds>(span).count() <= nowTs;
}

std::function<void()> AnalyticsService::StoreOnSuccess(const std::string& key, std::int64_t nowTs) const {
  // The time kept is the one at which the report was made, not the one at which it completed. The
  // captures are by value, with a shared hold on the preferences, so the callback does not depend
  // on the service still being there. The value is narrowed because DueSince reads it back as an
  // int.
  return [preferences = sharedState_->Preferences, key, nowTs] {
    preferences->SetInt(key, static_cast<std::int32_t>(nowTs));
  };
}

void AnalyticsService::ReportDeviceLanguage(std::int64_t nowTs) {
  const std::string key = GetPrefsKey("language_utc_timestamp");
  if (!DueSince(key, sharedState_->Settings->BetweenLanguageLogTimeSpan, nowTs)) return;
  // A device that gives no locale is still reported, with an empty text. The "os_locale" level
  // tells this record from the "game_locale" one that OnSetGameLanguage sends.
  const std::string locale = deviceInfo_->LocaleCode().value_or("");
  AttachReportCompletion(
      sharedState_->TrackService->LogLanguage(locale, std::nullopt, std::nullopt, MakeTaxonomy("os_locale"),
                                              false, std::nullopt),
      "LogLanguage", locale, StoreOnSuccess(key, nowTs));
}

void AnalyticsService::ReportDemographic(std::int64_t nowTs) {
  const std::string key = GetPrefsKey("demographic");
  if (!DueSince(key, sharedState_->Settings->BetweenDemographicLogTimeSpan, nowTs)) return;
  const Demographic& d = *sharedState_->Settings->Demographic;
  // The personal fields go into this one call. The completion gets a fixed name and an empty
  // detail, so none of them passes through it.
  AttachReportCompletion(
      sharedState_->TrackService->LogDemographic(
          d.Age, d.FirstName, d.LastName, d.UserName, track::TrackEnums::StringToGender(d.Gender), d.Email,
          d.Locale, d.Timezone, d.AgeMax, d.AgeMin, d.Birthdate, d.City, d.State, d.Country, d.Zipcode, d.Ip,
          d.IpCountry, d.Phone, d.PictureURL, d.EmailStatus, d.Education, std::nullopt),
      "Demographic", "", StoreOnSuccess(key, nowTs));
}

void AnalyticsService::ReportNotificationPermission(std::int64_t nowTs) {
  const std::string key = GetPrefsKey("notification");
  if (!DueSince(key, sharedState_->Settings->BetweenNotificationLogTimeSpan, nowTs)) return;
  // Calls the track service directly and not the Count helper, because the task is needed to store
  // the timestamp on completion. A state the device cannot tell is sent as "unknown", so the
  // report goes out in that case too.
  const auto task = sharedState_->TrackService->LogCount(
      std::string("notification"), 1,
      MakeTaxonomy("game", "push_notif", "all",
                   TriStateText(deviceInfo_->AreRemoteNotificationsEnabled(), "enabled", "disabled"),
                   TriStateText(deviceInfo_->AreNotificationsDisplayed(), "displayed", "hidden")),
      sharedState_->SessionId, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  AttachReportCompletion(task, "LogCount", "notification", StoreOnSuccess(key, nowTs));
}

// The device's two identifiers, each associated with the player under its category. The ids are
// sent, never logged: a failure is logged by the completion with the category only.
void AnalyticsService::ReportDeviceIdentifiers() {
  // The flag says whether tracking is limited, the opposite of the device's "enabled".
  const std::string limit = TriStateText(deviceInfo_->IsAdTrackingEnabled(), "false", "true");
  const std::string environment = ToString(sharedState_->Settings->Environment);
  // The category paired with an id here becomes the fourth level of its record, which is what
  // tells the two associations apart.
  const std::pair<std::string_view, core::DeviceText> identifiers[] = {
      {"Android_id", deviceInfo_->AndroidId()}, {"Google_aid", deviceInfo_->GoogleAdvertisingId()}};
  for (const auto& [category, id] : identifiers) {
    // Whatever logs the call later (a request's trace line, a failure), a real id stays out of it.
    // The placeholders a device gives when it has none are ordinary words: masking them would
    // blank every other log line that holds them.
    if (id && *id != core::DeviceInfoConstants::UnknownValue && *id != core::DeviceInfoConstants::ZeroedIDFA)
      core::logging::SecretMasker::AddSecret(*id);
    // Sent even when the id is absent or a placeholder; just the masking above is skipped for
    // those. With ad tracking enabled, the levels for the first id are "false", "6.0.1", the
    // environment, "Android_id" and "Client".
    AttachReportCompletion(
        sharedState_->TrackService->LogAssociate(std::string("unique_device_identifier"), id,
                                                 MakeTaxonomy(limit, std::string(kClientVersion), environment,
                                                              std::string(category), std::string("Client")),
                                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                 std::nullopt, std::nullopt),
        "LogAssociate", "unique_device_identifier");
  }
}

// Has no rate limit of its own, so the identifiers, the screen and the device name go out whenever
// it is called.
void AnalyticsService::ReportScreenAndDevice() {
  ReportDeviceIdentifiers();
  const core::Size size = deviceInfo_->MainDisplaySize();
  // Fractions are cut before the text is made, so a display of 1080 by 2400 at 420.5 dpi is sent
  // as "1080*2400" and "420". They take the third and fourth levels, and the first two are left
  // absent.
  const auto width = static_cast<std::int64_t>(size.Width);
  const auto height = static_cast<std::int64_t>(size.Height);
  const auto dpi = static_cast<std::int64_t>(deviceInfo_->MainDisplayDpi());
  AttachReportCompletion(
      sharedState_->TrackService->LogAssociate(
          std::string("screen_details"), std::string(),
          MakeTaxonomy(std::nullopt, std::nullopt, std::to_string(width) + "*" + std::to_string(height),
                       std::to_string(dpi)),
          std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
      "LogAssociate", "screen_details");
  // The name is put in the fifth level with the other four absent, so whoever reads the count has
  // to look there.
  Count("device_name", 1,
        Taxonomy(std::nullopt, std::nullopt, std::nullopt, std::nullopt, deviceInfo_->DeviceName()),
        sharedState_->SessionId);
}

void AnalyticsService::ReportAuthenticationFacts() {
  // Taken once, so the reports limited by a stored timestamp compare against, and later store, the
  // same second. The visit reads the clock itself.
  const std::int64_t nowTs = SharedState::DateTimeToTimestampUtc(sharedState_->UtcNow());
  // This can be called repeatedly, because the reports limit themselves: the install by its stored
  // flag, the visit by its last time, the sku by its member, and the language, demographic and
  // notification reports by their timestamps. The last one runs on each call.
  ReportInstall();
  ReportVisit();
  ReportDeviceLanguage(nowTs);
  ReportDemographic(nowTs);
  ReportSku();
  ReportNotificationPermission(nowTs);
  ReportScreenAndDevice();
}

void AnalyticsService::ReportPackageVersions() {
  // Three kinds of version follow: the kit's release as a whole, one event per registered package,
  // and the engine.
  core::ReleaseInfo release = core::VdkReleaseInfo::GetInfo();
  track::VTrackVdkRelease vdk;
  vdk.SetPackageLanguage(track::VTrackVdkRelease::EPackageLanguage::Managed);
  vdk.SetPackageVersion(release.VersionStatString());
  vdk.SetIndividualPackageDetails(release.PackageStatString());
  // Not awaited: an event that fails is the track service's to report.
  (void)LogEvent(vdk.ToTrackEvent());
  for (const PackageInfoEntry& package : RegisteredPackageInfos()) {
    // Caught inside the loop, so a package whose event cannot be built or sent is logged and the
    // remaining ones are still reported.
    try {
      // The dot is part of the test: "Varlo.Metrics" belongs to the kit, while a namespace such as
      // "Varlox" counts as third party.
      const bool kit = package.Namespace.starts_with("Varlo.");
      track::VTrackPackageVersion event;
      event.SetPackageName(std::string(package.PackageName));
      event.SetPackageVersion(std::string(package.PackageVersion));
      event.SetSdkType(kit ? track::VTrackPackageVersion::ESdkType::Vdk
                           : track::VTrackPackageVersion::ESdkType::Sdk3p);
      // Just the kit's own packages name a language; for the others the field stays unset.
      if (kit) event.SetLanguage(std::string(kKitLanguage));
      // Not awaited: an event that fails is the track service's to report.
      (void)LogEvent(event.ToTrackEvent());
    } catch (...) {
      Log::Error(std::current_exception(), "Exception while tracking package version");
    }
  }
  // The engine's name and version come from constants, not from the registry, so it gets its own
  // event after the loop, marked as third party.
  track::VTrackPackageVersion engine;
  engine.SetPackageName(std::string(platform::kEnginePackageName));
  engine.SetPackageVersion(std::string(platform::kEngineVersion));
  engine.SetSdkType(track::VTrackPackageVersion::ESdkType::Sdk3p);
  // Not awaited: an event that fails is the track service's to report.
  (void)LogEvent(engine.ToTrackEvent());
}

}  // namespace kavrik::kit::analytics
