/*
 * Writes a page's script by appending one command per call to a shared ChainCommand, which Start
 * executes.
 */
#include "tutorial/pages/page_chain.h"

#include <utility>

#include "game/commands/queueable_action_command.h"

namespace kavrik::tutorial::pages {

std::function<void()> PageTrigger::Callback() const {
  return [weak = std::weak_ptr<game::commands::WaitForActionCommand>(wait_)] {
    if (const auto wait = weak.lock()) wait->Trigger();
  };
}

PageChain& PageChain::Do(std::function<void()> action) {
  chain_->Enqueue(std::make_shared<game::commands::QueueableActionCommand>(std::move(action)));
  return *this;
}

PageChain& PageChain::Wait(float seconds) {
  chain_->Enqueue(std::make_shared<game::commands::WaitForDurationCommand>(seconds));
  return *this;
}

// Enqueues the trigger's own step, not a copy, so its callbacks reach this very step.
PageChain& PageChain::Await(const PageTrigger& trigger) {
  chain_->Enqueue(trigger.Step());
  return *this;
}

std::shared_ptr<game::commands::ChainCommand> PageChain::Start() {
  // The flag is set before Execute, so a step that calls Start again cannot run the chain twice.
  if (!std::exchange(started_, true)) chain_->Execute();
  return chain_;
}

}  // namespace kavrik::tutorial::pages
