// PageChain: how a page writes its script. The steps run strictly in order on one ChainCommand:
//   Do(action)      runs the action and goes on in the same frame;
//   Wait(seconds)   goes on when a countdown of that many seconds, counted per frame, runs out;
//   Await(trigger)  goes on when `trigger` is called after this step has started (a call before
//                   it started is lost, so a page opens its bubble before it starts the chain).
// Start executes the chain and returns it; the page keeps it (TutorialPageCommand::Run) so that
// the chain's countdowns die with the page. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "game/commands/chain_command.h"
#include "game/commands/wait_commands.h"

namespace kavrik::tutorial::pages {

// A step that waits for its trigger, and the trigger to hand out as a callback (a bubble's
// opened-callback). The callback holds the step weakly: once the chain is gone it does nothing.
class PageTrigger {
 public:
  PageTrigger() : wait_(std::make_shared<game::commands::WaitForActionCommand>()) {}
  std::function<void()> Callback() const;
  const std::shared_ptr<game::commands::WaitForActionCommand>& Step() const { return wait_; }

 private:
  std::shared_ptr<game::commands::WaitForActionCommand> wait_;
};

class PageChain {
 public:
  PageChain() : chain_(std::make_shared<game::commands::ChainCommand>()) {}

  PageChain& Do(std::function<void()> action);
  PageChain& Wait(float seconds);
  PageChain& Await(const PageTrigger& trigger);

  // Executes the steps; a second Start does nothing and returns the same chain.
  std::shared_ptr<game::commands::ChainCommand> Start();

 private:
  std::shared_ptr<game::commands::ChainCommand> chain_;
  bool started_ = false;
};

}  // namespace kavrik::tutorial::pages
