// ITimeProvider: the clock the file logger names and ages its files by.
//
// DefaultTimeProvider reads the system's one UTC clock (TimeUtil), so a test that moves that
// clock moves file names and ages with it. Implementations must be callable from any thread.
#pragma once

#include "core/text/date_time.h"
#include "core/util/time_util.h"

namespace kavrik::core::logging::vtr {

class ITimeProvider {
 public:
  virtual ~ITimeProvider() = default;
  virtual DateTime UtcNow() const = 0;
};

class DefaultTimeProvider final : public ITimeProvider {
 public:
  DateTime UtcNow() const override { return TimeUtil::CurrentDateTime(); }
};

}  // namespace kavrik::core::logging::vtr
