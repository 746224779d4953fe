/*
 * Turns assignment results from the experiment service into typed values that the game reads. The
 * Update methods here return early on an unsuccessful result and so keep the earlier value. The
 * two consent experiments also write their opt-out flag to the preferences and read it back on
 * construction, so the last decision holds until the service answers again. Attributes works in
 * the other direction and supplies data for the request.
 */
#include "services/experiments/experiments.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/prefs/prefs.h"
#include "core/logging/log.h"

namespace kavrik::services::experiments {

namespace {

template <typename T>
using Log = core::Log<T>;

// A missing variable and text that is not a boolean look the same to the caller, which then keeps
// its current value.
std::optional<bool> BooleanVariable(const VexpAssignmentResult& result, std::string_view key) {
  const auto& variables = result.Variables();
  const auto found = variables.find(std::string(key));
  return found == variables.end() ? std::nullopt : ParseBoolean(found->second);
}

}  // namespace

std::optional<bool> ParseBoolean(std::string_view text) {
  // Only the input is lowered, so word must be given in lower case. The size check comes first to
  // keep std::equal inside word, and the cast is needed because std::tolower is undefined for
  // negative char values.
  auto equalsIgnoringCase = [text](std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return std::nullopt;
}

// "control" and "holdout" are listed with None so that they reset an earlier status, whereas a
// label not found here leaves it as it was.
const std::map<std::string, PlayerCCPAStatus, std::less<>>& CCPALabels() {
  static const std::map<std::string, PlayerCCPAStatus, std::less<>> labels = {
      {"OptedIn", PlayerCCPAStatus::OptedIn},
      {"InCaNoStatus", PlayerCCPAStatus::OptedIn},
      {"OptedOut", PlayerCCPAStatus::OptedOut},
      {"control", PlayerCCPAStatus::None},
      {"holdout", PlayerCCPAStatus::None}};
  return labels;
}

CcpaExperiment::CcpaExperiment(std::shared_ptr<core::PreferencesBase> preferences,
                               std::function<std::shared_ptr<app::tracking::IEventTracker>()> eventTracker)
    : preferences_(std::move(preferences)), eventTracker_(std::move(eventTracker)) {
  // Only the flag is restored. The status stays None until an Update, even when the stored flag is
  // 1.
  shouldOptOut_ = preferences_ && preferences_->HasKey(kOptOutKey) && preferences_->GetInt(kOptOutKey) == 1;
}

void CcpaExperiment::Update(const VexpAssignmentResult& result) {
  if (!result.IsSuccessful()) return;
  const auto& labels = CCPALabels();
  if (const auto found = labels.find(result.Variant()); found != labels.end()) status_ = found->second;
  shouldOptOut_ = status_ == ExperimentDetails::PlayerCCPAStatus::OptedOut;
  if (preferences_) preferences_->SetInt(kOptOutKey, shouldOptOut_ ? 1 : 0);
  Log<CcpaExperiment>::Info("[CcpaExperiment] CCPA variant assignment was successful. PlayerCCPAStatus={0}",
                            ToString(status_));
  // The tracker is requested on each update because it may not exist yet at construction. Without
  // one the event is skipped, but the flag is already stored.
  if (const auto tracker = eventTracker_ ? eventTracker_() : nullptr) {
    tracker->TriggerAbEvent(std::string(kName), static_cast<std::int32_t>(status_),
                            std::string(ToString(status_)));
  }
}

void FtueFunnelExperiment::Update(const VexpAssignmentResult& result) {
  if (!result.IsSuccessful() || result.Variant().empty()) return;
  // The comparison is exact, so "variantb" gives VariantC.
  funnelType_ = result.Variant() == "VariantB" ? GameFunnelType::VariantB : GameFunnelType::VariantC;
}

void GameConfigExperiment::Update(const VexpAssignmentResult& result) {
  if (!result.IsSuccessful()) return;
  if (const auto value = BooleanVariable(result, kPolicyUpdateNoticeKey))
    isPolicyUpdateNoticeAvailable_ = *value;
}

std::optional<ExperimentAttributes> RegionalAgeGateExperiment::Attributes() const {
  app::prefs::Prefs* prefs = app::prefs::Prefs::Instance();
  if (!prefs) return std::nullopt;
  // The fallback -1 marks that nothing was collected, and then no attributes are given at all,
  // rather than empty dates.
  const std::int64_t collected = prefs->GetLong(std::string(kAttributesLastCollectedTimestampPrefsKey), -1);
  if (collected == -1) return std::nullopt;
  return ExperimentAttributes{
      {"request.custom.min_DOB", prefs->GetString(std::string(kAttributesMinDOBPrefsKey), "")},
      {"request.custom.max_DOB", prefs->GetString(std::string(kAttributesMaxDOBPrefsKey), "")},
      {"request.custom.collected_ts", std::to_string(collected)}};
}

GdprAdConsentExperiment::GdprAdConsentExperiment(std::shared_ptr<core::PreferencesBase> preferences,
                                                 std::function<std::string()> countryCode)
    : preferences_(std::move(preferences)), countryCode_(std::move(countryCode)) {
  // Without a stored value the flag keeps its initial true, so the player counts as opted out
  // until an assignment says otherwise.
  if (preferences_ && preferences_->HasKey(kOptOutKey)) shouldOptOut_ = preferences_->GetInt(kOptOutKey) == 1;
}

std::optional<ExperimentAttributes> GdprAdConsentExperiment::Attributes() const {
  const std::string country = countryCode_ ? countryCode_() : std::string();
  // An unknown country gives an empty set, not an absent one.
  if (country.empty()) return ExperimentAttributes{};
  return ExperimentAttributes{{std::string(kCountryCodeAttribute), country}};
}

void GdprAdConsentExperiment::Update(const VexpAssignmentResult& result) {
  if (!result.IsSuccessful()) return;
  if (const auto showDialog = BooleanVariable(result, "showDialog")) {
    Log<GdprAdConsentExperiment>::Info("[GdprAdConsentExperiment] ShowDialog: {0}", *showDialog);
    shouldOptOut_ = *showDialog;
  }
  // Written even when "showDialog" was missing or unreadable, so the current flag, possibly the
  // initial true, is stored as 1 or 0.
  if (preferences_) preferences_->SetInt(kOptOutKey, shouldOptOut_ ? 1 : 0);
}

}  // namespace kavrik::services::experiments
