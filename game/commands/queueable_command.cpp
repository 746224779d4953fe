/*
 * Gives commands their completion, their printable name and the error for one that is stuck. The
 * flag is set before handlers run, so a handler that completes the same command again returns at
 * the first check.
 */
#include "game/commands/queueable_command.h"

#include <typeinfo>

#include "app/reporting/logger.h"
#include "core/util/type_name.h"

namespace kavrik::game::commands {

using app::reporting::Logger;

std::string QueueableCommand::ToString() const { return core::DemangledName(typeid(*this)); }

void QueueableCommand::OnCommandCompleted() {
  if (isCompleted_) return;
  // The raise below still uses onCompleted_ and ToString after a handler has dropped the last
  // outside reference.
  const auto self = Pin();
  isCompleted_ = true;
  if (!onCompleted_.HasHandlers()) return;
  onCompleted_.SafeRaise([this](const std::exception_ptr& error) {
    const core::ExceptionDetails details = core::DescribeException(error);
    Logger::Error("[QueueableCommand]::OnCommandCompleted: A completion handler of {0} threw {1}: {2}",
                  ToString(), details.typeName, details.message);
  });
}

void FailStuckAt(const QueueableCommand& command) {
  const std::string message = "stuck at command: " + command.ToString();
  Logger::Error("{0}", message);
  throw CommandStuckException(message);
}

}  // namespace kavrik::game::commands
