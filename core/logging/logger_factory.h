// Logger factories: who makes the logger behind each source name.
//
// LoggerFactory holds the process-wide factory, made (as a LoggerFactoryVLogger) on first use.
// Replacing it while one exists is reported at Error through both the old and the new factory's
// logger for LoggerFactory, and affects only loggers made afterwards.
//
// Thread-safe: the holder is guarded by a lock; factories may be asked from any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/logging/logger_base.h"
#include "core/util/type_name.h"

namespace kavrik::core::logging {

class LoggerFactoryBase {
 public:
  virtual ~LoggerFactoryBase() = default;
  virtual void Dispose() { Dispose(true); }
  virtual std::shared_ptr<LoggerBase> ForName(std::string_view name) = 0;

  // ForName of the type's qualified name.
  template <typename T>
  std::shared_ptr<LoggerBase> ForType() {
    return ForName(TypeName<T>());
  }

 protected:
  virtual void Dispose(bool /*disposing*/) {}
};

class LoggerFactoryVLogger : public LoggerFactoryBase {
 public:
  std::shared_ptr<LoggerBase> ForName(std::string_view name) override;
};

class LoggerFactory {
 public:
  static std::shared_ptr<LoggerFactoryBase> Instance();
  static void SetInstance(std::shared_ptr<LoggerFactoryBase> factory);
  // Disposes the current factory and forgets it; the next Instance() makes a new one.
  static void Dispose();
};

}  // namespace kavrik::core::logging
