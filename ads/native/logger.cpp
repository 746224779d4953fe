/*
 * Keeps the warning switch on this side and passes it to the SDK; the local copy works even while
 * no Java helper is bound.
 */
#include "ads/native/logger.h"

#include "ads/native/native_interface.h"
#include "platform/engine/console.h"

namespace kavrik::ads {

bool Logger::enabled_ = false;

void Logger::SetEnabled(bool enabled) {
  enabled_ = enabled;
  NativeInterface::LoggingEnabled(enabled);
}

void Logger::SetMemoryLogEnabled(bool enabled) { NativeInterface::MemoryLoggingEnabled(enabled); }

void Logger::LogWarning(std::string_view message) {
  if (enabled_) platform::Console::Instance().LogWarning(message);
}

}  // namespace kavrik::ads
