/*
 * Keeps the current runtime in a function-local static, built on first use.
 */
#include "platform/java/java_bridge.h"

#include "platform/java/java_host.h"

namespace kavrik::platform {

std::shared_ptr<IJavaRuntime>& JavaRuntime::Current() {
  static std::shared_ptr<IJavaRuntime> runtime = JavaHost::MakeDefault();
  return runtime;
}

IJavaRuntime& JavaRuntime::Instance() { return *Current(); }

// References obtained earlier from Instance() do not keep the old runtime alive.
void JavaRuntime::Set(std::shared_ptr<IJavaRuntime> runtime) {
  Current() = runtime ? std::move(runtime) : JavaHost::MakeDefault();
}

}  // namespace kavrik::platform
