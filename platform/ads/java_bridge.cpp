/*
 * Holds the one shared Java runtime, made on first use as a HeadlessAdsSdk; Set replaces it, and a
 * null argument installs a fresh HeadlessAdsSdk.
 */
#include "platform/ads/java_bridge.h"

#include "platform/ads/headless_ads_sdk.h"

namespace kavrik::platform {

std::shared_ptr<IJavaRuntime>& JavaRuntime::Current() {
  static std::shared_ptr<IJavaRuntime> runtime = std::make_shared<HeadlessAdsSdk>();
  return runtime;
}

IJavaRuntime& JavaRuntime::Instance() { return *Current(); }

void JavaRuntime::Set(std::shared_ptr<IJavaRuntime> runtime) {
  Current() = runtime ? std::move(runtime) : std::make_shared<HeadlessAdsSdk>();
}

}  // namespace kavrik::platform
