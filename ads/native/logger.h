// Logger: the switches of the SDK's own logs and the engine-side warning log of the ads engine.
// The ad objects and the facade write their warnings (lost handles, leaks) through LogWarning,
// which prints only while logging is enabled. Process-wide; main thread.
#pragma once

#include <string_view>

namespace kavrik::ads {

class Logger {
 public:
  static bool Enabled() { return enabled_; }
  // Also switches the SDK's own logging.
  static void SetEnabled(bool enabled);
  // Forwarded to the SDK only; nothing is kept.
  static void SetMemoryLogEnabled(bool enabled);
  static void LogWarning(std::string_view message);

 private:
  static bool enabled_;
};

}  // namespace kavrik::ads
