// Config: which appenders receive which logger's entries.
//
// Process-wide part (static, one lock): a registry of at most 31 named appenders, each owning one
// bit of every level mask (the slot table), the current configuration, the current player id and
// the change event that makes every logger recompute its masks. Names are trimmed and
// lower-cased. Removing an appender moves the ones behind it down one slot.
// Instance part: an ordered list of rules (LogConfig). For a logger name and a level, the rules
// are applied in order, later ones overriding earlier ones bit by bit.
//
// The rule file: one rule per line. Its first character is the field separator; the fields are
// "enable" (any other text disables), the level (name in any case, or number), the name pattern,
// the appender names separated by ",", and optionally player ids separated by ",". Lines shorter
// than 2 characters or with fewer than 4 fields are skipped; an unknown level or a bad pattern
// fails the whole load (InvalidFormat); a missing file gives NotFound, a failed read Unknown.
//
// Optional parts are found by name in the TypeRegistry: the default appender is the engine
// console appender when one can be made (else a ConsoleAppender on standard output), and a
// loaded rule file is reported to the storage profiler when one is registered and enabled.
//
// Thread-safe: registry and rules are read and written under the lock; the change event is raised
// outside it, and a subscriber's exception ends that notification and is swallowed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/appender.h"
#include "core/logging/log_config.h"
#include "core/logging/log_level.h"
#include "core/util/enum_names.h"
#include "platform/common/event.h"

namespace kavrik::core::logging {

enum class VLoggerLoadError { None = 1, Unknown = -1, NotFound = -2, InvalidFormat = -3 };
inline constexpr auto kVLoggerLoadErrorNames =
    MakeEnumTable<VLoggerLoadError>({{VLoggerLoadError::None, "None"},
                                     {VLoggerLoadError::Unknown, "Unknown"},
                                     {VLoggerLoadError::NotFound, "NotFound"},
                                     {VLoggerLoadError::InvalidFormat, "InvalidFormat"}});
constexpr const auto& EnumNamesOf(VLoggerLoadError) { return kVLoggerLoadErrorNames; }
inline std::string_view ToString(VLoggerLoadError error) { return kVLoggerLoadErrorNames.Name(error); }

class Config;

struct LoadConfigResult {
  bool IsSuccessful = false;
  VLoggerLoadError Error = VLoggerLoadError::Unknown;
  std::shared_ptr<logging::Config> Config;
};

// Registry names of the optional parts.
inline constexpr std::string_view kEngineConsoleAppenderTypeName =
    "kavrik::core::logging::EngineConsoleAppender";
inline constexpr std::string_view kStorageProfilerTypeName = "kavrik::core::StorageProfiler";

class Config {
 public:
  using LogConfig = logging::LogConfig;
  static constexpr int MaxAppenders = 31;

  explicit Config(std::vector<std::shared_ptr<LogConfig>> rules);
  // Parses rule lines; throws on an unknown level or a bad pattern.
  explicit Config(std::span<const std::string> lines);

  // The active configuration; the first read makes the default one (enable Info and up for every
  // logger on "console") and registers the default appender.
  static std::shared_ptr<Config> Current();
  static void SetCurrent(std::shared_ptr<Config> config);

  static std::optional<std::string> PlayerId();
  static void SetPlayerId(std::optional<std::string> playerId);

  static bool RegisterAppender(std::string_view key, std::shared_ptr<IAppender> appender);
  static bool UnRegisterAppender(std::string_view key);
  static void ClearAppenders();
  static std::shared_ptr<IAppender> GetAppender(int index);
  static void CompileAppenders(std::vector<std::shared_ptr<IAppender>>& list);
  static platform::Event<>& OnConfigChanged();

  std::uint32_t GetAppenders(std::string_view name, LogLevel level) const;
  std::vector<std::shared_ptr<LogConfig>> LogConfigs() const;
  bool AddLogConfig(std::shared_ptr<LogConfig> rule);
  bool RemoveLogConfig(const std::shared_ptr<LogConfig>& rule);

  static LoadConfigResult LoadFromFile(const std::string& filename);
  static LoadConfigResult Load(std::span<const std::string> lines);

 private:
  static void RegisterDefaultAppender();
  static void RaiseChanged();

  std::vector<std::shared_ptr<LogConfig>> logConfigs_;
};

}  // namespace kavrik::core::logging
