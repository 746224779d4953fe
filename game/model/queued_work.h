// How the game models put work on the one command queue. EnqueueCommand appends a command to the
// process-wide CommandExecutor; without an executor (never in a running game) it logs an Error
// naming the caller and the command is dropped. EnqueueFor appends an action command that runs
// `action` on `target` when its turn comes, holding the target weakly: work for a model that is
// gone by then is dropped. MakeActionFor builds the same command without queueing it, for chains.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "game/commands/queueable_action_command.h"
#include "game/commands/queueable_command.h"

namespace kavrik::game::model {

void EnqueueCommand(std::shared_ptr<commands::QueueableCommand> command, std::string_view caller);

template <typename T>
std::shared_ptr<commands::QueueableActionCommand> MakeActionFor(const std::shared_ptr<T>& target,
                                                                std::function<void(T&)> action) {
  std::weak_ptr<T> weak = target;
  return std::make_shared<commands::QueueableActionCommand>([weak, action = std::move(action)] {
    if (const auto alive = weak.lock()) action(*alive);
  });
}

template <typename T>
void EnqueueFor(const std::shared_ptr<T>& target, std::function<void(T&)> action, std::string_view caller) {
  EnqueueCommand(MakeActionFor(target, std::move(action)), caller);
}

}  // namespace kavrik::game::model
