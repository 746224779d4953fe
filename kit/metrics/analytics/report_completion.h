// The one completion rule of every analytics report: when the report's track task ends, a fault
// is logged as "Task for '<action>:<parameter>' is faulted" (with the error), a cancellation as
// "Task for '<action>:<parameter>' is canceled." and a successful result runs `onSuccess`; an
// unsuccessful result is the track service's to retry and is left alone. The action is the track
// operation's name ("LogCount", "LogSession", ...), the parameter the counter or another label.
//
// Runs where the task completes (the main thread for the track service's answers).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/result/result.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::analytics {

void AttachReportCompletion(const platform::Task<core::Result<>>& task, std::string_view action,
                            std::string_view parameter, std::function<void()> onSuccess = {});

}  // namespace kavrik::kit::analytics
