// LogConfig: one logging rule — switch a set of appenders on (from a level up) or off (from a
// level down) for logger names that match a pattern, optionally only for listed player ids.
//
// Appender names are kept trimmed and lower-cased, and looked up the same way. Patterns are PCRE2
// (core/text/regex.h) and match anywhere in the logger name. Create throws ArgumentException for
// an invalid pattern; the safe-mode constructor instead builds the empty rule (disabled, Trace,
// a pattern that matches nothing, no appenders) and reports the failure to the engine console's
// error output. Rules are immutable and shared between configurations by pointer; a rule's
// identity is its pointer.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/log_level.h"
#include "core/text/regex.h"

namespace kavrik::core::logging {

class LogConfig {
 public:
  // Matches nothing: the pattern of the empty rule.
  static constexpr std::string_view kNothingPattern = "[^\\s\\S]";

  LogConfig(bool enable, LogLevel level, std::string_view pattern, const std::vector<std::string>& appenders,
            const std::vector<std::string>& playerIds, bool safeMode);

  static std::shared_ptr<LogConfig> Create(bool enable, LogLevel level, std::string_view pattern,
                                           const std::vector<std::string>& appenders,
                                           const std::vector<std::string>& playerIds = {});
  static std::shared_ptr<LogConfig> CreateDefault();

  bool Enable() const { return enable_; }
  LogLevel Level() const { return level_; }
  const Regex* Pattern() const { return pattern_.get(); }
  const std::set<std::string>& Appenders() const { return appenders_; }
  bool HasAppender(std::string_view name) const;
  // Empty: the rule applies to every player.
  const std::set<std::string>& PlayerIds() const { return playerIds_; }

  static std::string NormalizeName(std::string_view name);

 private:
  struct Unchecked {};
  LogConfig(Unchecked, bool enable, LogLevel level, std::string_view pattern,
            const std::vector<std::string>& appenders, const std::vector<std::string>& playerIds);
  void MakeEmpty();

  bool enable_ = false;
  LogLevel level_ = LogLevel::Trace;
  std::shared_ptr<const Regex> pattern_;
  std::set<std::string> appenders_;
  std::set<std::string> playerIds_;
};

}  // namespace kavrik::core::logging
