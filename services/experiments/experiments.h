// The experiments the game runs through the experiment service: each knows the name the service
// has for it, the request attributes it adds and how one assignment changes its typed result.
//
// CcpaExperiment ("ccpa_all_games"): the player's CCPA status from the variant (CCPALabels; an
// unknown variant keeps the status), stored as the "CcpaOptOut" preference (1/0) and reported as
// an A/B event. FtueFunnelExperiment ("ftue_funnel_experiment"): "VariantB" gives VariantB, any
// other non-empty variant VariantC. GameConfigExperiment ("kavrik_game_config"): the variable
// "pp_update_notice" ("true"/"false" in any letter case) switches the policy-update notice.
// RegionalAgeGateExperiment ("regional_age_gate"): never asks for verification; its attributes
// come from the age-gate preferences. GdprAdConsentExperiment ("allgames_ad_consent"): the
// variable "showDialog", stored as "GdprAdConsentOptOut". Failed assignments change nothing.
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/experiments/experiment_manager.h"
#include "app/tracking/event_tracker.h"
#include "core/storage/preferences_base.h"
#include "kit/vexp/vexp_service.h"

namespace kavrik::services::experiments {

using app::experiments::ExperimentDetails;
using app::experiments::GameFunnelType;
using kit::vexp::VexpAssignmentResult;
using PlayerCCPAStatus = ExperimentDetails::PlayerCCPAStatus;
using ExperimentAttributes = std::map<std::string, std::string>;

// The variant texts of the CCPA experiment (exact, case-sensitive).
const std::map<std::string, PlayerCCPAStatus, std::less<>>& CCPALabels();

class IVexpExperiment {
 public:
  virtual ~IVexpExperiment() = default;
  virtual std::string ExperimentName() const = 0;
  // Absent: the experiment adds nothing to the request.
  virtual std::optional<ExperimentAttributes> Attributes() const = 0;
  virtual void Update(const VexpAssignmentResult& result) = 0;
};

class CcpaExperiment final : public IVexpExperiment, public app::experiments::ICcpaExperiment {
 public:
  static constexpr std::string_view kName = "ccpa_all_games";
  static constexpr std::string_view kOptOutKey = "CcpaOptOut";

  // `eventTracker` answers the game's tracker, or nothing while there is none.
  CcpaExperiment(std::shared_ptr<core::PreferencesBase> preferences,
                 std::function<std::shared_ptr<app::tracking::IEventTracker>()> eventTracker);

  std::string ExperimentName() const override { return std::string(kName); }
  std::optional<ExperimentAttributes> Attributes() const override { return ExperimentAttributes{}; }
  void Update(const VexpAssignmentResult& result) override;
  ExperimentDetails::PlayerCCPAStatus PlayerCCPAStatus() const override { return status_; }
  bool ShouldOptOut() const override { return shouldOptOut_; }

 private:
  std::shared_ptr<core::PreferencesBase> preferences_;
  std::function<std::shared_ptr<app::tracking::IEventTracker>()> eventTracker_;
  ExperimentDetails::PlayerCCPAStatus status_ = ExperimentDetails::PlayerCCPAStatus::None;
  bool shouldOptOut_ = false;
};

class FtueFunnelExperiment final : public IVexpExperiment, public app::experiments::IFtueFunnelExperiment {
 public:
  static constexpr std::string_view kName = "ftue_funnel_experiment";

  std::string ExperimentName() const override { return std::string(kName); }
  std::optional<ExperimentAttributes> Attributes() const override { return ExperimentAttributes{}; }
  void Update(const VexpAssignmentResult& result) override;
  GameFunnelType FunnelType() const override { return funnelType_; }

 private:
  GameFunnelType funnelType_ = GameFunnelType::VariantC;
};

class GameConfigExperiment final : public IVexpExperiment, public app::experiments::IGameConfigExperiment {
 public:
  static constexpr std::string_view kName = "kavrik_game_config";
  static constexpr std::string_view kPolicyUpdateNoticeKey = "pp_update_notice";

  std::string ExperimentName() const override { return std::string(kName); }
  std::optional<ExperimentAttributes> Attributes() const override { return ExperimentAttributes{}; }
  void Update(const VexpAssignmentResult& result) override;
  bool IsPolicyUpdateNoticeAvailable() const override { return isPolicyUpdateNoticeAvailable_; }

 private:
  bool isPolicyUpdateNoticeAvailable_ = false;
};

class RegionalAgeGateExperiment final : public IVexpExperiment,
                                        public app::experiments::IRegionalAgeGateExperiment {
 public:
  static constexpr std::string_view kName = "regional_age_gate";
  static constexpr std::string_view kAttributesMinDOBPrefsKey = "AttributesMinDOBPrefsKey";
  static constexpr std::string_view kAttributesMaxDOBPrefsKey = "AttributesMaxDOBPrefsKey";
  static constexpr std::string_view kAttributesLastCollectedTimestampPrefsKey =
      "AttributesLastCollectedTimestampPrefsKey";
  static constexpr std::string_view kAgeGateCooldownPrefsKey = "AgeGateCooldownPrefsKey";
  static constexpr std::string_view kAgeGateSelectedAgePrefsKey = "AgeGateSelectedAgePrefsKey";

  std::string ExperimentName() const override { return std::string(kName); }
  // From the game's preference store; absent while no age was collected (or without a store).
  std::optional<ExperimentAttributes> Attributes() const override;
  void Update(const VexpAssignmentResult&) override {}
  bool RequiresAgeVerification() const override { return false; }
};

class GdprAdConsentExperiment final : public IVexpExperiment,
                                      public app::experiments::IGdprAdConsentExperiment {
 public:
  static constexpr std::string_view kName = "allgames_ad_consent";
  static constexpr std::string_view kOptOutKey = "GdprAdConsentOptOut";
  static constexpr std::string_view kCountryCodeAttribute = "request.custom.countryCode";

  // `countryCode` answers the device's country code (may be empty).
  GdprAdConsentExperiment(std::shared_ptr<core::PreferencesBase> preferences,
                          std::function<std::string()> countryCode);

  std::string ExperimentName() const override { return std::string(kName); }
  std::optional<ExperimentAttributes> Attributes() const override;
  void Update(const VexpAssignmentResult& result) override;
  bool ShouldOptOut() const override { return shouldOptOut_; }

 private:
  std::shared_ptr<core::PreferencesBase> preferences_;
  std::function<std::string()> countryCode_;
  bool shouldOptOut_ = true;
};

// "true" or "false" in any letter case; anything else is no boolean.
std::optional<bool> ParseBoolean(std::string_view text);

}  // namespace kavrik::services::experiments
