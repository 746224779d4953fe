/*
 * Hands each command to the executor looked up at that moment; a command that arrives while there
 * is none is not kept for a later one.
 */
#include "game/model/queued_work.h"

#include <string>

#include "app/reporting/logger.h"
#include "game/commands/command_executor.h"

namespace kavrik::game::model {

void EnqueueCommand(std::shared_ptr<commands::QueueableCommand> command, std::string_view caller) {
  auto* executor = commands::CommandExecutor::Instance();
  if (executor == nullptr) {
    app::reporting::Logger::Error(std::string(caller) + ": CommandExecutor is null; the command is dropped.");
    return;
  }
  executor->Enqueue(std::move(command));
}

}  // namespace kavrik::game::model
