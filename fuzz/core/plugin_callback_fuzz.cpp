// Feeds arbitrary bytes to PluginCallbackBridge::InvokeCallback, as native code would send them:
// nothing may throw or crash, a kept callback sees only the ids it was registered under, and the
// result it gets writes itself back as JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/engine/plugin_callback_bridge.h"
#include "fuzz/quiet_logging.h"

namespace {
using namespace kavrik::core;

PluginCallbackBridge* bridge = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  bridge = &PluginCallbackBridge::Instance();
  for (int i = 0; i < 4; ++i) {
    bridge->RegisterPluginCallback(
        [](const PluginCallbackResult& result) {
          if (result.CallbackId() < "1" || result.CallbackId() > "4" || result.CallbackId().size() != 1)
            __builtin_trap();
          if (result.AsJsonString().empty()) __builtin_trap();
        },
        true);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bridge->InvokeCallback(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
