// TutorialPageCommand: the base of the tutorial pages that speak through the small tutor bubble.
// It gives a page the tutorial's shared objects (the references holder) and binds the bubble's
// Back, Replay and Continue to the page, so that the bubble is always closed before the page
// reports Back, Replay or Continue to the page executor.
//
// A page calls Execute first in its own Execute (each run rebinds the bubble to the running page),
// overrides OnContinue for its clean-up before calling the base, and uses DirectContinue when its
// bubble is closed or was never shown. Its Undo ends with OnUndoCompleted exactly once.
//
// The bubble's actions hold the page weakly: a press after the tutorial let go of its pages does
// nothing. Ownership: shared (std::make_shared), held by the executor. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/commands/chain_command.h"
#include "game/commands/page_command.h"
#include "tutorial/pages/page_chain.h"

namespace kavrik::tutorial::model {
class BasicTutorialReferencesHolder;
}

namespace kavrik::tutorial::pages {

using game::commands::UserActionType;

class TutorialPageCommand : public game::commands::ReusableCommand,
                            public std::enable_shared_from_this<TutorialPageCommand> {
 public:
  // The page's chains end with it: none of their steps, which may reach the page, runs afterwards.
  ~TutorialPageCommand() override;

  // Stores the holder and returns the page, so that a page is built, given the holder and added
  // to the executor in one expression.
  std::shared_ptr<game::commands::ReusableCommand> SetTutorialReferencesHolder(
      std::shared_ptr<model::BasicTutorialReferencesHolder> holder);
  const std::shared_ptr<model::BasicTutorialReferencesHolder>& ReferencesHolder() const {
    return referencesHolder_;
  }

  // Binds the small bubble's buttons to this page: Back, Replay and Continue with Click.
  void Execute() override;

  void OnContinue(UserActionType userAction) override;
  void OnBack(UserActionType userAction) override;
  void OnReplay(UserActionType userAction) override;
  // Continues at once, without touching the bubble.
  void DirectContinue(UserActionType userAction) { RaiseReport(Report::Continue, userAction); }

 protected:
  // Starts the page's chain and keeps it while it runs: its countdowns stop when the page goes.
  // Chains of earlier runs that have completed are let go.
  void Run(PageChain& chain);
  // `step` wrapped so that it runs only while the page is alive (for callbacks of views and
  // events, which may outlive the tutorial's pages).
  std::function<void()> Guarded(std::function<void()> step);

 private:
  enum class Report { Continue, Back, Replay };
  // Raises the base event: the executor hears Continue, Back or Replay.
  void RaiseReport(Report report, UserActionType userAction);
  // Closes the small bubble and, once it reports closed, raises `report`; without a bubble at once.
  void CloseBubbleThen(Report report, UserActionType userAction);

  std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder_;
  std::vector<std::shared_ptr<game::commands::ChainCommand>> chains_;
};

}  // namespace kavrik::tutorial::pages
