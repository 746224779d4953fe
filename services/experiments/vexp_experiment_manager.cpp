/*
 * Asks a service which variants apply to a fixed list of experiments, keeps the answer and hands
 * the entries to their experiments. A request takes its names and attributes from that list; its
 * continuation leads to OnAssignments, which stores, logs and then distributes the result. The
 * fetching_ flag admits one request at a time, and while the manager lives, success and failure
 * both end in FinishFetch. The manager must already be owned by a shared_ptr when a fetch starts,
 * because the continuation reaches it through weak_from_this.
 */
#include "services/experiments/vexp_experiment_manager.h"

#include <exception>
#include <utility>

#include "core/logging/log.h"

namespace kavrik::services::experiments {

namespace {

using Log = core::Log<VexpExperimentManager>;

}  // namespace

VexpExperimentManager::VexpExperimentManager(std::shared_ptr<kit::vexp::VexpPackageBase> vexp,
                                             Options options)
    : vexp_(std::move(vexp)), options_(std::move(options)) {
  // Reads the member options_, since the parameter was moved from in the initializer list.
  ccpa_ = std::make_shared<experiments::CcpaExperiment>(options_.preferences, options_.eventTracker);
  ftueFunnel_ = std::make_shared<experiments::FtueFunnelExperiment>();
  regionalAgeGate_ = std::make_shared<experiments::RegionalAgeGateExperiment>();
  gameConfig_ = std::make_shared<experiments::GameConfigExperiment>();
  activeExperiments_ = {ccpa_, ftueFunnel_, gameConfig_};
}

std::vector<std::string> VexpExperimentManager::GetExperimentNames() const {
  std::vector<std::string> names;
  for (const auto& experiment : activeExperiments_) names.push_back(experiment->ExperimentName());
  return names;
}

ExperimentAttributes VexpExperimentManager::GetAttributes() const {
  ExperimentAttributes merged;
  for (const auto& experiment : activeExperiments_) {
    if (const auto attributes = experiment->Attributes())
      merged.insert(attributes->begin(), attributes->end());
  }
  return merged;
}

std::optional<kit::vexp::VexpAssignmentResult> VexpExperimentManager::GetAssignment(
    const std::string& experimentName) const {
  if (!assignments_) return std::nullopt;
  const auto found = assignments_->find(experimentName);
  if (found == assignments_->end()) return std::nullopt;
  return found->second;
}

void VexpExperimentManager::FetchExperiments() {
  if (fetching_) {
    Log::Info("[Vexp] A fetch is already running; its answer will be applied.");
    return;
  }
  fetching_ = true;
  try {
    const auto service = vexp_ ? vexp_->Service() : nullptr;
    // Thrown inside the try so that a missing package or service takes the same path as a failing
    // call: it is logged, and FinishFetch still releases the waiting callers.
    if (!service) throw std::runtime_error("the experiment service is not available");
    const auto environment =
        options_.environment ? options_.environment() : kit::vexp::VexpEnvironment::Production;
    auto task = service->Assignments(GetExperimentNames(), GetAttributes(), std::nullopt, environment, true);
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)task.ContinueWith(
        [weak = weak_from_this()](const platform::Task<kit::vexp::AssignmentsResult>& done) {
          const auto self = weak.lock();
          // Done before the check on self, so a fault is marked as observed even when the manager
          // is already gone.
          if (done.IsFaulted()) done.MarkExceptionObserved();
          if (!self) return;
          if (done.IsCompletedSuccessfully()) {
            // OnAssignments calls FinishFetch itself; only the other branch has to do it here.
            self->OnAssignments(done.Result());
          } else {
            Log::Error("[Vexp] Query Failed with Error: {0}",
                       done.IsCanceled() ? "cancelled" : "the request faulted");
            self->FinishFetch();
          }
        });
  } catch (const std::exception& e) {
    Log::Error("[Vexp] FetchExperiments() failed: {0}", e.what());
    FinishFetch();
  }
}

void VexpExperimentManager::OnAssignments(const kit::vexp::AssignmentsResult& result) {
  try {
    if (result.IsSuccessful()) {
      // Stored first because both calls below read assignments_. When the service answers with an
      // error this line is not reached, and the assignments of an earlier fetch stay in place.
      assignments_ = result.Assignments();
      LogAssignments();
      UpdateExperiments();
    } else {
      Log::Error("[Vexp] Query Failed with Error: {0}", result.ErrorInfo()->ToString());
    }
  } catch (const std::exception& e) {
    Log::Error("[Vexp] FetchExperiments() failed: {0}", e.what());
  }
  // Outside the try, so an exception from logging or from an experiment's Update still ends the
  // fetch.
  FinishFetch();
}

void VexpExperimentManager::FinishFetch() {
  fetching_ = false;
  // Never set back to false: during a later fetch callers still see the manager as ready.
  experimentsReady_ = true;
}

void VexpExperimentManager::UpdateExperiments() {
  for (const auto& experiment : activeExperiments_) {
    // An experiment without an entry is not updated. An entry that carries an error is passed on
    // too, as GetAssignment does not look at its outcome.
    if (const auto assignment = GetAssignment(experiment->ExperimentName())) experiment->Update(*assignment);
  }
}

void VexpExperimentManager::LogAssignments() const {
  if (!assignments_) {
    Log::Info("[Vexp] No active experiments!");
    return;
  }
  std::string text = "[Vexp] Experiment Results:\n";
  for (const auto& [name, assignment] : *assignments_) {
    if (assignment.PeekSuccessful()) {
      text += name + ": " + assignment.Variant() + "\n";
    } else {
      const auto info = assignment.ErrorInfo();
      text += "Error on " + name + ": " + (info ? info->ToString() : std::string()) + "\n";
    }
  }
  // The text goes in as an argument, not as the format, so braces in a name or variant are not
  // read as placeholders.
  Log::Info("{0}", text);
}

void VexpExperimentManager::OnAppPause(bool paused) {
  // Going into the background leaves the trigger set; it is used up on the next return to the
  // foreground.
  if (paused || !shouldFetchCcpaExperiment_) return;
  shouldFetchCcpaExperiment_ = false;
  FetchExperiments();
}

}  // namespace kavrik::services::experiments
