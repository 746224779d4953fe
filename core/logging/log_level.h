// LogLevel: the five levels shared by both logging libraries, compared as integers.
#pragma once

#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::core::logging {

enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4 };

inline constexpr int kLogLevelCount = 5;

inline constexpr auto kLogLevelNames = MakeEnumTable<LogLevel>({{LogLevel::Trace, "Trace"},
                                                                {LogLevel::Debug, "Debug"},
                                                                {LogLevel::Info, "Info"},
                                                                {LogLevel::Warn, "Warn"},
                                                                {LogLevel::Error, "Error"}});
constexpr const auto& EnumNamesOf(LogLevel) { return kLogLevelNames; }
inline std::string_view ToString(LogLevel level) { return kLogLevelNames.Name(level); }

// The upper-case indicator the console appenders print: "TRACE", "DEBUG", "INFO", "WARN", "ERROR".
std::string_view LevelIndicator(LogLevel level);

constexpr bool IsDefinedLevel(LogLevel level) {
  return static_cast<int>(level) >= 0 && static_cast<int>(level) < kLogLevelCount;
}

}  // namespace kavrik::core::logging

namespace kavrik::core {
using logging::LogLevel;
}  // namespace kavrik::core
