#include "core/util/environment.h"

#include <cstdlib>
#include <mutex>

namespace kavrik::core {
namespace {

std::mutex& EnvironmentLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::lock_guard<std::mutex> guard(EnvironmentLock());
  // NOLINTNEXTLINE(concurrency-mt-unsafe): every read and write of the environment holds the lock.
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void SetEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
  const std::lock_guard<std::mutex> guard(EnvironmentLock());
  if (value) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): every read and write of the environment holds the lock.
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): every read and write of the environment holds the lock.
    ::unsetenv(name.c_str());
  }
}

}  // namespace kavrik::core
