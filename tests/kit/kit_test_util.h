// Shared by the kit's tests: log capture with helpers that search the captured lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/core/log_capture.h"

namespace kavrik::kit::testing {

class KitLogTest : public core::testing::LogCaptureTest {
 protected:
  std::size_t CountLogs(const std::string& fragment) const {
    const auto messages = capture_->Messages();
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(),
                      [&](const std::string& m) { return m.find(fragment) != std::string::npos; }));
  }
  std::string AllLogs() const {
    std::string all;
    for (const auto& message : capture_->Messages()) all += message + "\n";
    return all;
  }
};

}  // namespace kavrik::kit::testing
