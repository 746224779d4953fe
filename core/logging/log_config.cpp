/*
 * Builds logging rules whose pattern is compiled and whose appender names are normalized once, at
 * construction. Both paths of the public constructor build through the Unchecked constructor and
 * differ only in what happens when that throws. The factory functions pass false for safe mode, so
 * their errors reach the caller.
 */
#include "core/logging/log_config.h"

#include <exception>

#include "core/text/string_util.h"
#include "platform/engine/console.h"

namespace kavrik::core::logging {

LogConfig::LogConfig(Unchecked, bool enable, LogLevel level, std::string_view pattern,
                     const std::vector<std::string>& appenders, const std::vector<std::string>& playerIds)
    : enable_(enable), level_(level), pattern_(Regex::Compile(pattern)) {
  // Names that differ only in case or outer spaces collapse into one set entry: " Console " and
  // "console" are both stored as "console". Player ids below are stored exactly as given.
  for (const auto& name : appenders) appenders_.insert(NormalizeName(name));
  for (const auto& id : playerIds) playerIds_.insert(id);
}

LogConfig::LogConfig(bool enable, LogLevel level, std::string_view pattern,
                     const std::vector<std::string>& appenders, const std::vector<std::string>& playerIds,
                     bool safeMode) {
  if (!safeMode) {
    *this = LogConfig(Unchecked{}, enable, level, pattern, appenders, playerIds);
    return;
  }
  try {
    *this = LogConfig(Unchecked{}, enable, level, pattern, appenders, playerIds);
  } catch (const std::exception& error) {
    // The failed build never reached the assignment, so pattern_ is still null here; MakeEmpty
    // gives it a compiled pattern, so Pattern() does not return null.
    MakeEmpty();
    platform::Console::Instance().LogError(
        "Error while creating LogConfig instance: " + std::string(error.what()) +
        " Default empty log config was created.");
  }
}

void LogConfig::MakeEmpty() {
  enable_ = false;
  level_ = LogLevel::Trace;
  pattern_ = Regex::Compile(kNothingPattern);
  appenders_.clear();
  playerIds_.clear();
}

std::shared_ptr<LogConfig> LogConfig::Create(bool enable, LogLevel level, std::string_view pattern,
                                             const std::vector<std::string>& appenders,
                                             const std::vector<std::string>& playerIds) {
  return std::make_shared<LogConfig>(enable, level, pattern, appenders, playerIds, false);
}

std::shared_ptr<LogConfig> LogConfig::CreateDefault() {
  return std::make_shared<LogConfig>(false, LogLevel::Trace, kNothingPattern, std::vector<std::string>{},
                                     std::vector<std::string>{}, false);
}

// Normalizes the query exactly as the constructor did the stored names; changing one side alone
// would break lookups.
bool LogConfig::HasAppender(std::string_view name) const { return appenders_.count(NormalizeName(name)) > 0; }

std::string LogConfig::NormalizeName(std::string_view name) {
  return StringUtil::ToLowerInvariant(StringUtil::Trim(name));
}

}  // namespace kavrik::core::logging
