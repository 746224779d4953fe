// DebugLogCapture: the game log drops Debug lines (it runs in production mode); this one keeps
// every level, in a file logger of its own in test mode under a temporary folder, for as long as it
// lives. It replaces the game log started before it (a GameLogProbe then sees nothing more).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/log_level.h"
#include "core/logging/vtr/logger_config.h"
#include "core/logging/vtr/vtr_logger.h"
#include "tests/core/temp_folder.h"

namespace kavrik::game::testing {

class DebugLogCapture {
 public:
  using LogLevel = core::logging::LogLevel;

  DebugLogCapture() {
    using core::logging::vtr::VtrLogger;
    VtrLogger::Terminate();
    VtrLogger::Initialize(
        core::logging::vtr::LoggerConfig::Builder().SetPath(folder_.Path().string()).Build());
    VtrLogger::Subscribe(
        [this](LogLevel level, const std::string& text) { lines_.emplace_back(level, text); });
  }
  ~DebugLogCapture() { core::logging::vtr::VtrLogger::Terminate(); }
  DebugLogCapture(const DebugLogCapture&) = delete;
  DebugLogCapture& operator=(const DebugLogCapture&) = delete;

  // True when a line at `level` contains `text`.
  bool HasAt(LogLevel level, const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const auto& line) {
      return line.first == level && line.second.find(text) != std::string::npos;
    });
  }
  bool Has(const std::string& debugText) const { return HasAt(LogLevel::Debug, debugText); }
  // How many lines at `level` contain `text`.
  std::size_t CountAt(LogLevel level, const std::string& text) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
      return line.first == level && line.second.find(text) != std::string::npos;
    }));
  }
  // How many lines at any level contain `text`.
  std::size_t CountAny(const std::string& text) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
      return line.second.find(text) != std::string::npos;
    }));
  }
  // Forgets the lines kept so far, so that a case of a table starts from none.
  void Clear() { lines_.clear(); }
  // How many Debug lines contain `debugText`.
  std::size_t Count(const std::string& debugText) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
      return line.first == LogLevel::Debug && line.second.find(debugText) != std::string::npos;
    }));
  }

 private:
  core::testing::TempFolder folder_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace kavrik::game::testing
