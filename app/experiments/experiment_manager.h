// The game's A/B experiments and compliance switches as the rest of the game reads them: the
// manager asks the experiment service for the assignments of its experiments once the player's
// session exists and exposes each experiment's typed result. Readers see the start values until
// a fetch has finished; ExperimentsReady tells them when to stop waiting (it turns true after the
// first fetch, successful or not, and never back).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::app::experiments {

struct ExperimentDetails {
  // There is no 0.
  enum class PlayerCCPAStatus : std::int32_t { OptedIn = 1, OptedOut = 2, None = 3 };
};

inline constexpr auto kPlayerCCPAStatusNames = core::MakeEnumTable<ExperimentDetails::PlayerCCPAStatus>(
    {{ExperimentDetails::PlayerCCPAStatus::OptedIn, "OptedIn"},
     {ExperimentDetails::PlayerCCPAStatus::OptedOut, "OptedOut"},
     {ExperimentDetails::PlayerCCPAStatus::None, "None"}});
constexpr const auto& EnumNamesOf(ExperimentDetails::PlayerCCPAStatus) { return kPlayerCCPAStatusNames; }
inline std::string_view ToString(ExperimentDetails::PlayerCCPAStatus value) {
  return kPlayerCCPAStatusNames.Name(value);
}

enum class GameFunnelType : std::int32_t { Default = 0, VariantB = 1, VariantC = 2 };

inline constexpr auto kGameFunnelTypeNames =
    core::MakeEnumTable<GameFunnelType>({{GameFunnelType::Default, "Default"},
                                         {GameFunnelType::VariantB, "VariantB"},
                                         {GameFunnelType::VariantC, "VariantC"}});
constexpr const auto& EnumNamesOf(GameFunnelType) { return kGameFunnelTypeNames; }
inline std::string_view ToString(GameFunnelType value) { return kGameFunnelTypeNames.Name(value); }

class ICcpaExperiment {
 public:
  virtual ~ICcpaExperiment() = default;
  virtual ExperimentDetails::PlayerCCPAStatus PlayerCCPAStatus() const = 0;
  virtual bool ShouldOptOut() const = 0;
};

class IFtueFunnelExperiment {
 public:
  virtual ~IFtueFunnelExperiment() = default;
  virtual GameFunnelType FunnelType() const = 0;
};

class IGameConfigExperiment {
 public:
  virtual ~IGameConfigExperiment() = default;
  virtual bool IsPolicyUpdateNoticeAvailable() const = 0;
};

class IGdprAdConsentExperiment {
 public:
  virtual ~IGdprAdConsentExperiment() = default;
  virtual bool ShouldOptOut() const = 0;
};

class IRegionalAgeGateExperiment {
 public:
  virtual ~IRegionalAgeGateExperiment() = default;
  virtual bool RequiresAgeVerification() const = 0;
};

class IVexpExperimentManager {
 public:
  virtual ~IVexpExperimentManager() = default;
  virtual bool ExperimentsReady() const = 0;
  virtual const ICcpaExperiment& CcpaExperiment() const = 0;
  virtual const IFtueFunnelExperiment& FtueFunnelExperiment() const = 0;
  virtual const IRegionalAgeGateExperiment& RegionalAgeGateExperiment() const = 0;
  virtual const IGameConfigExperiment& GameConfigExperiment() const = 0;
  // Starts a fetch and returns at once; a fetch asked for while one runs is not started twice.
  virtual void FetchExperiments() = 0;
  // The settings screen's one-shot request to fetch again on the next resume.
  virtual void SetCCPATrigger() = 0;
  virtual void OnAppPause(bool paused) = 0;
};

}  // namespace kavrik::app::experiments
