#include "core/threading/action.h"

#include <exception>

#include "core/result/preconditions.h"

namespace kavrik::core::threading {

void RunAction(const Action& action, logging::LoggerBase& log) noexcept {
  try {
    if (action) action();
  } catch (...) {
    try {
      log.Error(std::current_exception(), "Exception thrown during execution");
    } catch (...) {
      // The log itself failed; there is nowhere left to report to.
    }
  }
}

bool CheckNotDisposed(bool disposed) { return static_cast<bool>(Preconditions::False(disposed, "disposed")); }

}  // namespace kavrik::core::threading
