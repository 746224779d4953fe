/*
 * Turns a logger name and a level into a bit mask of appenders, and keeps the process-wide tables
 * that mask refers to. A Config holds just its rules; appenders, slots, player id and change event
 * sit in one Registry reached through State(), and GetAppenders combines both under the registry's
 * lock. Loading builds a separate Config that has no effect until SetCurrent installs it. The
 * mutex is not recursive, so Config's methods leave the locked block before they call one another
 * or raise the event.
 */
#include "core/logging/config.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "core/logging/console_appender.h"
#include "core/logging/engine_console_appender.h"
#include "core/text/string_util.h"
#include "core/text/utf16.h"
#include "core/util/exception.h"
#include "core/util/type_name.h"
#include "core/util/type_registry.h"

namespace kavrik::core::logging {

namespace {

constexpr std::string_view kConsoleSwapWarning =
    "NO LONGER SUPPORTED: RegisterAppender() called with ConsoleAppender inside of Engine.  ConsoleAppender "
    "is "
    "now stdout-only; EngineConsoleAppender must be used in Engine.  The given appender has been swapped "
    "with "
    "EngineConsoleAppender instead.  Please change all RegisterAppender() calls made within Engine to use "
    "EngineConsoleAppender rather than ConsoleAppender.";

struct Registry {
  // Runs on the first State() call, so Current and SetCurrent, which call State() first, find the
  // factory when they make the default appender.
  Registry() { RegisterEngineConsoleAppenderType(); }

  std::mutex lock;
  std::map<std::string, std::shared_ptr<IAppender>, std::less<>> allAppenders;
  // Index i names the appender that owns bit i of a mask. Used entries are packed from 0, so the
  // size of allAppenders bounds the used part.
  std::array<std::string, Config::MaxAppenders> slots;
  // Follows the map's name order, not slot order, so a position here is not a mask bit.
  std::vector<std::shared_ptr<IAppender>> appendersList;
  std::shared_ptr<Config> current;
  std::optional<std::string> playerId;
  platform::Event<> onChanged;

  void RebuildList() {
    appendersList.clear();
    for (const auto& [name, appender] : allAppenders) appendersList.push_back(appender);
  }
};

Registry& State() {
  static Registry registry;
  return registry;
}

std::shared_ptr<IAppender> MakeEngineConsoleAppender() {
  return TypeRegistry::Instance().TryResolve<IAppender>(kEngineConsoleAppenderTypeName);
}

// The appender name has to match the key in RegisterDefaultAppender; otherwise the rule would find
// no slot and set no bit.
std::shared_ptr<Config> MakeDefaultConfig() {
  std::vector<std::shared_ptr<LogConfig>> rules;
  rules.push_back(std::make_shared<LogConfig>(true, LogLevel::Info, ".*", std::vector<std::string>{"console"},
                                              std::vector<std::string>{}, true));
  return std::make_shared<Config>(std::move(rules));
}

// Returns null for a line to skip and throws for one that must fail the load. In
// "|enable|Info|.*|console,file" the separator is "|" and the four fields are enable, Info, .* and
// console,file; a fifth would hold player ids, and fields after it are ignored.
std::shared_ptr<LogConfig> ParseRule(const std::string& line) {
  if (Utf16Length(line) < 2) return nullptr;
  const std::size_t separatorLength = Utf8SequenceLength(line, 0);
  const std::vector<std::string> fields = StringUtil::Split(
      std::string_view(line).substr(separatorLength), std::string_view(line).substr(0, separatorLength));
  if (fields.size() < 4) return nullptr;
  const bool enable = StringUtil::ToLowerInvariant(fields[0]) == "enable";
  const auto level = EnumParse<LogLevel>(StringUtil::Trim(fields[1]), true);
  if (!level) throw FormatException("Unknown log level '" + fields[1] + "'");
  std::vector<std::string> playerIds;
  if (fields.size() > 4) {
    for (const auto& id : StringUtil::Split(fields[4], ",")) playerIds.emplace_back(StringUtil::Trim(id));
  }
  return LogConfig::Create(enable, *level, fields[2], StringUtil::Split(fields[3], ","), playerIds);
}

void ReportToStorageProfiler(const std::string& filename, std::uint64_t length) {
  const auto& registry = TypeRegistry::Instance();
  if (!registry.TryGetProperty<bool>(kStorageProfilerTypeName, "IsEnabled").value_or(false)) return;
  const auto report = registry.TryResolveStaticMethod<void(const std::string&, std::uint64_t)>(
      kStorageProfilerTypeName, "RegisterStorageInputTransfer");
  if (report) (*report)(filename, length);
}

}  // namespace

Config::Config(std::vector<std::shared_ptr<LogConfig>> rules) : logConfigs_(std::move(rules)) {}

Config::Config(std::span<const std::string> lines) {
  for (const auto& line : lines) {
    if (auto rule = ParseRule(line)) logConfigs_.push_back(std::move(rule));
  }
}

std::shared_ptr<Config> Config::Current() {
  Registry& r = State();
  std::shared_ptr<Config> config;
  bool created = false;
  {
    std::lock_guard lock(r.lock);
    // The caller that finds null creates the default and alone registers the appender, after the
    // lock is released because RegisterAppender takes it again.
    if (!r.current) r.current = MakeDefaultConfig(), created = true;
    config = r.current;
  }
  if (created) RegisterDefaultAppender();
  return config;
}

void Config::SetCurrent(std::shared_ptr<Config> config) {
  Registry& r = State();
  bool noAppenders = false;
  {
    std::lock_guard lock(r.lock);
    r.current = std::move(config);
    noAppenders = r.allAppenders.empty();
  }
  if (noAppenders) RegisterDefaultAppender();
  RaiseChanged();
}

std::optional<std::string> Config::PlayerId() {
  std::lock_guard lock(State().lock);
  return State().playerId;
}

void Config::SetPlayerId(std::optional<std::string> playerId) {
  {
    std::lock_guard lock(State().lock);
    State().playerId = std::move(playerId);
  }
  RaiseChanged();
}

void Config::RegisterDefaultAppender() {
  std::shared_ptr<IAppender> appender = MakeEngineConsoleAppender();
  if (!appender) appender = std::make_shared<ConsoleAppender>();
  RegisterAppender("console", std::move(appender));
}

bool Config::RegisterAppender(std::string_view key, std::shared_ptr<IAppender> appender) {
  if (!appender) return false;
  if (dynamic_cast<ConsoleAppender*>(appender.get()) != nullptr) {
    if (auto engine = MakeEngineConsoleAppender()) {
      engine->WriteMessage(LogLevel::Warn, TypeName<Config>(), kConsoleSwapWarning, nullptr);
      appender = std::move(engine);
    }
  }
  Registry& r = State();
  bool isNew = false;
  {
    std::lock_guard lock(r.lock);
    std::string name = LogConfig::NormalizeName(key);
    // Replacing a known name works even when the table is full: it keeps its slot, the masks stay
    // as they are, and so no event is raised.
    isNew = r.allAppenders.find(name) == r.allAppenders.end();
    if (isNew && r.allAppenders.size() >= static_cast<std::size_t>(MaxAppenders)) return false;
    r.allAppenders[name] = std::move(appender);
    r.RebuildList();
    // The size already counts the new entry, so the first appender goes to slot 0 and the 31st to
    // slot 30.
    if (isNew) r.slots[r.allAppenders.size() - 1] = std::move(name);
  }
  if (isNew) RaiseChanged();
  return true;
}

bool Config::UnRegisterAppender(std::string_view key) {
  Registry& r = State();
  {
    std::lock_guard lock(r.lock);
    const std::string name = LogConfig::NormalizeName(key);
    const auto it = r.allAppenders.find(name);
    if (it == r.allAppenders.end()) return false;
    r.allAppenders.erase(it);
    r.RebuildList();
    std::size_t slot = 0;
    while (slot < r.slots.size() && r.slots[slot] != name) ++slot;
    // Keeps used slots packed. Removing file from console, file, net copies net to slot 1 and an
    // empty name to slot 2, then stops at the empty slot 3. In a full table the last slot has no
    // successor, hence the clear below.
    for (; slot + 1 < r.slots.size() && !r.slots[slot].empty(); ++slot) r.slots[slot] = r.slots[slot + 1];
    r.slots.back().clear();
  }
  RaiseChanged();
  return true;
}

void Config::ClearAppenders() {
  Registry& r = State();
  std::lock_guard lock(r.lock);
  r.allAppenders.clear();
  r.appendersList.clear();
  r.slots = {};
}

std::shared_ptr<IAppender> Config::GetAppender(int index) {
  Registry& r = State();
  std::lock_guard lock(r.lock);
  if (index < 0 || index >= MaxAppenders) return nullptr;
  const std::string& name = r.slots[static_cast<std::size_t>(index)];
  if (name.empty()) return nullptr;
  const auto it = r.allAppenders.find(name);
  return it == r.allAppenders.end() ? nullptr : it->second;
}

void Config::CompileAppenders(std::vector<std::shared_ptr<IAppender>>& list) {
  Registry& r = State();
  std::lock_guard lock(r.lock);
  list.insert(list.end(), r.appendersList.begin(), r.appendersList.end());
}

platform::Event<>& Config::OnConfigChanged() { return State().onChanged; }

// Call with the lock released: a subscriber that asks for masks through GetAppenders would
// otherwise block on a mutex its own thread holds.
void Config::RaiseChanged() {
  try {
    State().onChanged.Raise();
  } catch (...) {
    // A failing subscriber ends this notification; configuration changes never fail because of it.
  }
}

// Starts from no appenders and lets each matching rule set or clear bits. With console in slot 0
// and file in slot 1, enabling Info for both gives Warn 0b11; a later rule disabling Warn for file
// leaves 0b01, while Error keeps 0b11 because a disabling rule covers its level and below.
std::uint32_t Config::GetAppenders(std::string_view name, LogLevel level) const {
  if (name.empty()) return 0;
  Registry& r = State();
  std::lock_guard lock(r.lock);
  std::uint32_t mask = 0;
  const std::size_t count = r.allAppenders.size();
  for (const auto& rule : logConfigs_) {
    const auto& players = rule->PlayerIds();
    // A rule without player ids applies to everyone; one with ids is skipped while no player id is
    // set.
    if (!players.empty() && (!r.playerId || players.count(*r.playerId) == 0)) continue;
    if (rule->Pattern() == nullptr || !rule->Pattern()->IsMatch(name)) continue;
    const bool applies = rule->Enable() ? level >= rule->Level() : level <= rule->Level();
    if (!applies) continue;
    for (std::size_t slot = 0; slot < count; ++slot) {
      if (!rule->HasAppender(r.slots[slot])) continue;
      if (rule->Enable())
        mask |= 1u << slot;
      else
        mask &= ~(1u << slot);
    }
  }
  return mask;
}

std::vector<std::shared_ptr<LogConfig>> Config::LogConfigs() const {
  std::lock_guard lock(State().lock);
  return logConfigs_;
}

bool Config::AddLogConfig(std::shared_ptr<LogConfig> rule) {
  if (!rule) return false;
  {
    std::lock_guard lock(State().lock);
    // Compares pointers, so a distinct rule with equal content is accepted. The new rule goes last
    // and can override the earlier ones.
    for (const auto& existing : logConfigs_) {
      if (existing == rule) return false;
    }
    logConfigs_.push_back(std::move(rule));
  }
  RaiseChanged();
  return true;
}

bool Config::RemoveLogConfig(const std::shared_ptr<LogConfig>& rule) {
  {
    std::lock_guard lock(State().lock);
    const auto it = std::find(logConfigs_.begin(), logConfigs_.end(), rule);
    if (it == logConfigs_.end() || !rule) return false;
    logConfigs_.erase(it);
  }
  RaiseChanged();
  return true;
}

LoadConfigResult Config::Load(std::span<const std::string> lines) {
  try {
    return {true, VLoggerLoadError::None, std::make_shared<Config>(lines)};
  } catch (...) {
    return {false, VLoggerLoadError::InvalidFormat, nullptr};
  }
}

LoadConfigResult Config::LoadFromFile(const std::string& filename) {
  std::vector<std::string> lines;
  try {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filename, error))
      return {false, VLoggerLoadError::NotFound, nullptr};
    std::ifstream file(filename, std::ios::binary);
    if (!file.is_open()) return {false, VLoggerLoadError::Unknown, nullptr};
    std::ostringstream content;
    content << file.rdbuf();
    // An empty file sets a failure flag on content, not on file, so it loads as a configuration
    // without rules, whose masks are 0.
    if (file.bad()) return {false, VLoggerLoadError::Unknown, nullptr};
    const std::string text = content.str();
    lines = StringUtil::SplitLines(text);
    ReportToStorageProfiler(filename, text.size());
  } catch (...) {
    return {false, VLoggerLoadError::Unknown, nullptr};
  }
  return Load(lines);
}

}  // namespace kavrik::core::logging
