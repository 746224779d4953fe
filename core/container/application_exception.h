// ApplicationException: an error raised by the application's own rules rather than by the
// platform (a required package missing from the container, for one).
#pragma once

#include "core/util/exception.h"

namespace kavrik::core {

class ApplicationException : public Exception {
  using Exception::Exception;
};

}  // namespace kavrik::core
