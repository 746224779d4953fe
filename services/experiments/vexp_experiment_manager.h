// VexpExperimentManager: the run's one experiment manager. FetchExperiments asks the experiment
// service for the assignments of the active experiments (CCPA, FTUE funnel, game config, in this
// order) with their merged attributes, no user, the current web environment's experiment
// environment and the game-wide experiments included; each stored assignment is handed to its
// experiment. The regional age gate is exposed but never requested.
//
// ExperimentsReady turns true when a fetch ends, whether it succeeded, the service answered an
// error, or the fetch itself failed (a thrown or faulted wait), so that waiting callers go on
// with the defaults. A fetch asked for while one is outstanding is not started: the running one
// delivers the answer. OnAppPause(false) after SetCCPATrigger fetches once and clears the trigger.
//
// Main thread only; the service's answer is applied on the main thread. A late answer after the
// manager is gone is dropped.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/experiments/experiment_manager.h"
#include "kit/vexp/vexp_package.h"
#include "services/experiments/experiments.h"

namespace kavrik::services::experiments {

class VexpExperimentManager final : public app::experiments::IVexpExperimentManager,
                                    public std::enable_shared_from_this<VexpExperimentManager> {
 public:
  struct Options {
    // The experiment environment of the current web environment, read at each fetch.
    std::function<kit::vexp::VexpEnvironment()> environment;
    // The engine's key-value preferences (the opt-out flags); may be absent.
    std::shared_ptr<core::PreferencesBase> preferences;
    // The game's event tracker, or nothing while there is none.
    std::function<std::shared_ptr<app::tracking::IEventTracker>()> eventTracker;
  };

  VexpExperimentManager(std::shared_ptr<kit::vexp::VexpPackageBase> vexp, Options options);

  bool ExperimentsReady() const override { return experimentsReady_; }
  const app::experiments::ICcpaExperiment& CcpaExperiment() const override { return *ccpa_; }
  const app::experiments::IFtueFunnelExperiment& FtueFunnelExperiment() const override {
    return *ftueFunnel_;
  }
  const app::experiments::IRegionalAgeGateExperiment& RegionalAgeGateExperiment() const override {
    return *regionalAgeGate_;
  }
  const app::experiments::IGameConfigExperiment& GameConfigExperiment() const override {
    return *gameConfig_;
  }
  void FetchExperiments() override;
  void SetCCPATrigger() override { shouldFetchCcpaExperiment_ = true; }
  void OnAppPause(bool paused) override;

  // The stored assignment of that name; nothing before a successful fetch or for an unknown name.
  std::optional<kit::vexp::VexpAssignmentResult> GetAssignment(const std::string& experimentName) const;
  std::vector<std::string> GetExperimentNames() const;
  // The active experiments' attributes merged in list order; a key keeps its first value.
  ExperimentAttributes GetAttributes() const;
  bool IsFetching() const { return fetching_; }

 private:
  void OnAssignments(const kit::vexp::AssignmentsResult& result);
  void FinishFetch();
  void UpdateExperiments();
  void LogAssignments() const;

  std::shared_ptr<kit::vexp::VexpPackageBase> vexp_;
  Options options_;
  std::vector<std::shared_ptr<IVexpExperiment>> activeExperiments_;
  std::optional<kit::vexp::VexpAssignments> assignments_;
  bool shouldFetchCcpaExperiment_ = false;
  bool experimentsReady_ = false;
  bool fetching_ = false;
  std::shared_ptr<experiments::CcpaExperiment> ccpa_;
  std::shared_ptr<experiments::FtueFunnelExperiment> ftueFunnel_;
  std::shared_ptr<experiments::RegionalAgeGateExperiment> regionalAgeGate_;
  std::shared_ptr<experiments::GameConfigExperiment> gameConfig_;
};

}  // namespace kavrik::services::experiments
