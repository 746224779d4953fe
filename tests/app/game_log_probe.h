// GameLogProbe: starts the game's log facade on a temporary folder for one test and records every
// line it is given (level and text), so that a test can check the facade's messages. Stops the
// facade again when destroyed.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/reporting/logger.h"
#include "tests/app/reporting_test_support.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app::testing {

using LogLevel = core::logging::LogLevel;

class GameLogProbe {
 public:
  GameLogProbe() {
    device_->dataPath = folder_.Path().string();
    reporting::Logger::SetDeviceInfo(device_);
    reporting::Logger::Init();
    token_ = reporting::Logger::Subscribe(
        [this](LogLevel level, const std::string& text) { lines_.emplace_back(level, text); });
  }
  ~GameLogProbe() {
    reporting::Logger::Terminate();
    reporting::Logger::SetDeviceInfo(nullptr);
  }
  GameLogProbe(const GameLogProbe&) = delete;
  GameLogProbe& operator=(const GameLogProbe&) = delete;

  // True when a line at `level` contains `text`.
  bool Has(LogLevel level, const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const auto& line) {
      return line.first == level && line.second.find(text) != std::string::npos;
    });
  }
  // Every line's message (without its time and level), in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : lines_) {
      const std::size_t level = line.second.find(" | ");
      const std::size_t text = level == std::string::npos ? level : line.second.find(" | ", level + 3);
      texts.push_back(text == std::string::npos ? line.second : line.second.substr(text + 3));
    }
    return texts;
  }

 private:
  core::testing::TempFolder folder_;
  std::shared_ptr<FixedDeviceInfo> device_ = std::make_shared<FixedDeviceInfo>();
  platform::SubscriptionToken token_ = 0;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace kavrik::app::testing
