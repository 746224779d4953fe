// PluginCallbackBridge: the scene component through which native plugins call back into the
// program. Callers register a callback and pass its id to native code; native code answers by
// the engine's native message "InvokeCallback" to the scene object "PluginCallbackBridge" with
// the JSON object {"callbackId", "data", "error"}. A one-shot callback is removed when it runs.
//
// At most 1024 callbacks are registered at once; a registration beyond that gets none (its id is
// used up all the same). Ids are the decimal text of a counter starting at "1".
//
// Threads: RegisterPluginCallback and UnregisterCallback from any thread; InvokeCallback, Instance
// (when it has to create the bridge) and everything touching the scene on the main thread. The
// callback runs after the bridge's lock is released, so it may register or unregister callbacks
// and may wait for a thread that does.
//
// Ownership: the engine owns the component; Instance() returns the one registered bridge.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/engine/plugin_callback_result.h"
#include "platform/engine/component.h"

namespace kavrik::core {

struct PluginCallback {
  bool KeepRegisteredOnCallback = false;
  std::function<void(const PluginCallbackResult&)> Callback;
};

class PluginCallbackBridge : public platform::Component {
 public:
  static constexpr std::string_view SceneObjectName = "PluginCallbackBridge";
  static constexpr std::string_view InvokeCallbackMethod = "InvokeCallback";
  static constexpr std::size_t maxCallbacks = 1024;

  PluginCallbackBridge();

  // The registered bridge, created on a hidden scene object that survives scene changes when
  // there is none (main thread).
  static PluginCallbackBridge& Instance();

  std::optional<std::string> RegisterPluginCallback(std::function<void(const PluginCallbackResult&)> callback,
                                                    bool keepRegisteredOnCallback);
  std::optional<std::string> RegisterCallback(std::function<void(const PluginCallbackData&)> callback,
                                              bool keepRegisteredOnCallback);
  bool UnregisterCallback(const std::optional<std::string>& callbackId);
  void InvokeCallback(const std::string& rawResponse);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::optional<PluginCallback> Take(const std::string& callbackId);

  static std::atomic<PluginCallbackBridge*> instance_;
  std::mutex callbacksLockObject_;
  std::int32_t callbackIndex_ = 0;
  std::map<std::string, PluginCallback> callbacks_;
};

}  // namespace kavrik::core
