// The readers under fuzzing rightly log every input they refuse, and with the default
// configuration each of those lines went to the console: most of what a run of the record and
// catalogue targets cost. A target calls QuietLogging from LLVMFuzzerInitialize so its inputs pay
// for decoding only; the log path itself is fuzzed by the masker and log-rule targets.
#pragma once

#include <memory>
#include <vector>

#include "core/logging/config.h"

namespace kavrik::fuzz {

inline void QuietLogging() {
  using core::logging::Config;
  Config::SetCurrent(std::make_shared<Config>(std::vector<std::shared_ptr<core::logging::LogConfig>>{}));
}

}  // namespace kavrik::fuzz
