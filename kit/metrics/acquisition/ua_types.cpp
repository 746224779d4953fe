/*
 * Turns events and environments into their text names and builds the validated or defaulted
 * records that the tracker, its strategies and the bridges exchange. Settings come from builders
 * that copy their fields into a new shared object, and session settings also pass through the VID
 * range check on the way. Bad input is logged or reported and still yields an object, so callers
 * have to look at the fields and not at the pointer. A toggle result holds either a partner map or
 * an error, and the built-in default is one shared constant.
 */
#include "kit/metrics/acquisition/ua_types.h"

#include <algorithm>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/text/string_util.h"
#include "core/util/guid_source.h"

namespace kavrik::kit::acquisition {
namespace {

using core::logging::Log;

// Absent and empty text both count as blank, since all_of is true for an empty range.
bool IsBlank(const OptString& text) {
  return !text ||
         std::all_of(text->begin(), text->end(), [](char c) { return core::StringUtil::IsBlank(c); });
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view NameOf(UATrackerEvent event) {
  switch (event) {
    case UATrackerEvent::AppOpen: return "AppOpen";
    case UATrackerEvent::Registration: return "Registration";
    case UATrackerEvent::FTUEComplete: return "FTUEComplete";
    case UATrackerEvent::GameUpdated: return "GameUpdated";
    case UATrackerEvent::Purchase: return "Purchase";
    case UATrackerEvent::PurchaseFailed: return "PurchaseFailed";
    case UATrackerEvent::PurchaseUnknown: return "PurchaseUnknown";
    case UATrackerEvent::PurchaseNotVerified: return "PurchaseNotVerified";
    case UATrackerEvent::AppsFlyerDeviceTracking: return "AppsFlyerDeviceTracking";
    case UATrackerEvent::DAU: return "DAU";
    case UATrackerEvent::Login: return "Login";
    case UATrackerEvent::TutorialComplete: return "TutorialComplete";
    case UATrackerEvent::LeveledUp: return "LeveledUp";
  }
  // Reached by a number without an enumerator, such as 9 cast to the type; the switch has no
  // default case.
  return "";
}

// The cast relies on both enumerations giving a shared member the same number: TutorialComplete is
// -1000 in each. Renumbering one alone would yield wrong names here.
std::string_view NameOf(TrackerEvent event) { return NameOf(static_cast<UATrackerEvent>(event)); }

// Any value other than Production reads as "Sandbox".
std::string_view NameOf(TrackerEnvironment environment) {
  return environment == TrackerEnvironment::Production ? "Production" : "Sandbox";
}

std::shared_ptr<UATrackerSettings> UATrackerSettings::Builder::Build() const {
  // A blank version only warns; it is still copied below and the settings are returned.
  if (IsBlank(GameBundleVersion)) {
    Log<UATrackerSettings>::Warn("UATrackerSettings.GameBundleVersion should not be null.");
  }
  auto settings = std::make_shared<UATrackerSettings>();
  settings->GameBundleVersion = GameBundleVersion;
  settings->TrackerEnvironment = TrackerEnvironment;
  settings->TrackerLogLevel = TrackerLogLevel;
  settings->MMPToggleConfigRetryInitialDelay = MMPToggleConfigRetryInitialDelay;
  settings->MMPToggleConfigRetryIntervalMultiplier = MMPToggleConfigRetryIntervalMultiplier;
  settings->MMPToggleConfigMaxRetries = MMPToggleConfigMaxRetries;
  settings->MMPToggleConfigMaxRetryDelay = MMPToggleConfigMaxRetryDelay;
  return settings;
}

SessionStartSettings::SessionStartSettings(const OptString& vid, const OptString& gameId,
                                           TrackerEnvironment environment,
                                           const OptString& gameBundleVersion) {
  // Each check runs even after an earlier one fails, so an absent VID fails both the first and the
  // second.
  core::MultiPreconditions checks;
  checks.NotNullStruct(vid, "vid");
  checks.True(IsValidVID(vid), "IsValidVID(vid)");
  checks.NotNullStruct(gameId, "gameId");
  checks.NotNullStruct(gameBundleVersion, "gameBundleVersion");
  // After a failed check the object keeps its defaults: absent texts and the Sandbox environment.
  if (!checks.IsSuccessful()) return;
  VID = vid;
  GameID = gameId;
  Environment = environment;
  GameBundleVersion = gameBundleVersion;
}

bool SessionStartSettings::IsValidVIDValue(std::int64_t vid) {
  if (vid < 0) return false;
  // The quotient counts whole units of 10^10, which turns the ranges into small comparisons.
  // 49,999,999,999 gives 4 and passes, 50,000,000,000 gives 5 and fails; 10^14 - 1 gives 9999 and
  // passes, 10^14 gives 10000 and fails.
  const std::int64_t q = vid / 10'000'000'000LL;
  return (q >= 2 && q <= 4) || (q >= 7 && q <= 9999);
}

// Absent text takes the same path as unparsable text and logs the error. A number outside the
// ranges returns false without that log line.
bool SessionStartSettings::IsValidVID(const OptString& vid) {
  const auto value = vid ? core::StringUtil::TryParseInvariant<std::int64_t>(*vid) : std::nullopt;
  if (!value) {
    Log<SessionStartSettings>::Error("Invalid VID.");
    return false;
  }
  return IsValidVIDValue(*value);
}

SessionStartSettings::Builder::Builder(OptString vid, OptString gameId, TrackerEnvironment environment,
                                       OptString gameBundleVersion)
    : vid_(std::move(vid)),
      gameId_(std::move(gameId)),
      environment_(environment),
      gameBundleVersion_(std::move(gameBundleVersion)) {}

std::shared_ptr<SessionStartSettings> SessionStartSettings::Builder::Build() const {
  auto settings = std::make_shared<SessionStartSettings>(vid_, gameId_, environment_, gameBundleVersion_);
  // The constructor takes no log level, so it is set here, even when the checks failed and the
  // other fields stayed at their defaults.
  settings->LogLevel = LogLevel;
  return settings;
}

TransactionInfo::TransactionInfo(OptString transactionId, OptString receiptData, OptString receiptSignature)
    : TransactionId(std::move(transactionId)),
      ReceiptData(std::move(receiptData)),
      ReceiptSignature(receiptSignature ? std::move(receiptSignature) : OptString(std::string())) {}

// Unlike the three-argument form, an absent signature stays absent here.
TransactionInfo::TransactionInfo(OptString transactionId, OptString receiptData, OptString receiptSignature,
                                 OptString productId)
    : TransactionId(std::move(transactionId)),
      ReceiptData(std::move(receiptData)),
      ReceiptSignature(std::move(receiptSignature)),
      ProductId(std::move(productId)) {}

TransactionInfo::TransactionInfo(OptString transactionId, OptString receiptData, OptString receiptSignature,
                                 OptString itemSku, OptString developerPayload, OptString purchaseToken)
    : TransactionId(std::move(transactionId)),
      ReceiptData(std::move(receiptData)),
      ReceiptSignature(std::move(receiptSignature)),
      ItemSku(std::move(itemSku)),
      DeveloperPayload(std::move(developerPayload)),
      PurchaseToken(std::move(purchaseToken)) {}

// Stores the number as decimal text, so 42 becomes "42", and delegates to the text form.
TransactionInfo::TransactionInfo(OptString transactionId, OptString receiptData, OptString receiptSignature,
                                 std::int64_t itemSku, OptString developerPayload, OptString purchaseToken)
    : TransactionInfo(std::move(transactionId), std::move(receiptData), std::move(receiptSignature),
                      OptString(std::to_string(itemSku)), std::move(developerPayload),
                      std::move(purchaseToken)) {}

// Inside each initializer's parentheses the name means the parameter, not the member. A guid that
// is present but empty is kept; only an absent one is replaced.
UATrackEventInfo::UATrackEventInfo(OptString eventName, OptString userData, OptString guid, bool success,
                                   OptString errorMessage)
    : success(success),
      eventName(std::move(eventName)),
      userData(std::move(userData)),
      guid(guid ? std::move(*guid) : core::IGuidSource::Default()->NewGuid()),
      errorMessage(errorMessage ? std::move(*errorMessage) : std::string()) {}

std::string MMPToggleConfigResult::ToString() const {
  if (!PeekSuccessful()) return core::Result<>::ToString();
  std::string text = "{";
  for (const auto& [key, value] : response_) {
    // The opening brace alone has size 1, so a separator goes before every entry but the first.
    // The default map prints as "{adjust_enabled : True, appsflyer_enabled : True}", and an empty
    // one as "{}".
    if (text.size() > 1) text += ", ";
    text += key + " : " + (value ? *value : std::string("null"));
  }
  return text + "}";
}

// The result's map stays empty, so Response() on a failure shows no partners rather than the
// defaults.
MMPToggleConfigResult MMPToggleConfigResult::Failure(std::string message, std::exception_ptr exception) {
  auto error = std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::move(message));
  if (exception) error->SetException(std::move(exception));
  return MMPToggleConfigResult(std::move(error));
}

const MMPToggleConfig& MMPToggleConfigResult::DefaultConfig() {
  // Built once on the first call and shared by reference afterwards; a caller that wants to change
  // entries needs its own copy.
  static const MMPToggleConfig config{{std::string(MMP_TOGGLE_CONFIG_KEY_ADJUST_ENABLED), "True"},
                                      {std::string(MMP_TOGGLE_CONFIG_KEY_APPSFLYER_ENABLED), "True"}};
  return config;
}

const MMPToggleConfigResult& MMPToggleConfigResult::DefaultResult() {
  static const MMPToggleConfigResult result(DefaultConfig());
  return result;
}

}  // namespace kavrik::kit::acquisition
