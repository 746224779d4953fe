#include "core/engine/plugin_callback_bridge.h"

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/threading/hidden_scene_object.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::core {

namespace {
using BridgeLog = Log<PluginCallbackBridge>;

// The "callbackId" member as text; nullopt when it is missing or null.
std::optional<std::string> CallbackIdOf(const JsonObject& payload) {
  const JsonValue* id = payload.Find("callbackId");
  if (id == nullptr || id->IsNull()) return std::nullopt;
  if (const auto* text = id->GetIf<std::string>()) return *text;
  return ToText(*id);
}

JsonValue MemberOrNull(const JsonObject& payload, std::string_view key) {
  const JsonValue* value = payload.Find(key);
  return value == nullptr ? JsonValue() : *value;
}
}  // namespace

std::atomic<PluginCallbackBridge*> PluginCallbackBridge::instance_{nullptr};

PluginCallbackBridge::PluginCallbackBridge() {
  RegisterMethod(std::string(InvokeCallbackMethod),
                 [this](const std::string& text) { InvokeCallback(text); });
}

PluginCallbackBridge& PluginCallbackBridge::Instance() {
  if (PluginCallbackBridge* live = instance_.load()) return *live;
  platform::SceneObject& object = threading::CreateHiddenSceneObject(std::string(SceneObjectName));
  object.AddComponent<PluginCallbackBridge>();
  return *instance_.load();
}

void PluginCallbackBridge::Awake() {
  PluginCallbackBridge* expected = nullptr;
  if (instance_.load() == this) return;
  if (instance_.compare_exchange_strong(expected, this)) {
    GetSceneObject().SetName(std::string(SceneObjectName));
    return;
  }
  BridgeLog::Warn("There should only be one instance of PluginCallbackBridge. Removing this one.");
  platform::Engine::Instance().Destroy(GetSceneObject());
}

void PluginCallbackBridge::OnDestroy() {
  PluginCallbackBridge* self = this;
  instance_.compare_exchange_strong(self, nullptr);
}

std::optional<std::string> PluginCallbackBridge::RegisterPluginCallback(
    std::function<void(const PluginCallbackResult&)> callback, bool keepRegisteredOnCallback) {
  if (!Preconditions::NotNull(callback)) return std::nullopt;
  std::lock_guard lock(callbacksLockObject_);
  const std::string id = std::to_string(++callbackIndex_);
  if (callbacks_.size() >= maxCallbacks) {
    BridgeLog::Error("Plugin callback with id: " + id +
                     " was not registered because maximum number of registered callbacks was reached.");
    return std::nullopt;
  }
  callbacks_[id] = PluginCallback{keepRegisteredOnCallback, std::move(callback)};
  BridgeLog::Trace("Plugin callback with id: " + id + " registered");
  return id;
}

std::optional<std::string> PluginCallbackBridge::RegisterCallback(
    std::function<void(const PluginCallbackData&)> callback, bool keepRegisteredOnCallback) {
  if (!Preconditions::NotNull(callback)) return std::nullopt;
  return RegisterPluginCallback(
      [callback = std::move(callback)](const PluginCallbackResult& result) {
        callback(PluginCallbackData(result.CallbackId(), result.Data(), result.Error()));
      },
      keepRegisteredOnCallback);
}

bool PluginCallbackBridge::UnregisterCallback(const std::optional<std::string>& callbackId) {
  if (!Preconditions::NotNullStruct(callbackId)) return false;
  bool removed = false;
  {
    std::lock_guard lock(callbacksLockObject_);
    removed = callbacks_.erase(*callbackId) > 0;
  }
  if (removed) {
    BridgeLog::Trace("Plugin callback with id: " + *callbackId + " unregistered");
  } else {
    BridgeLog::Warn("The callback identified by {0} was not found. Did not remove anything.", *callbackId);
  }
  return removed;
}

// The registration of `callbackId`, removed when it is one-shot; nullopt when none is registered.
std::optional<PluginCallback> PluginCallbackBridge::Take(const std::string& callbackId) {
  std::lock_guard lock(callbacksLockObject_);
  auto it = callbacks_.find(callbackId);
  if (it == callbacks_.end()) return std::nullopt;
  PluginCallback callback = it->second;
  if (!callback.KeepRegisteredOnCallback) callbacks_.erase(it);
  return callback;
}

void PluginCallbackBridge::InvokeCallback(const std::string& rawResponse) {
  const JsonValue parsed = Json::Deserialize(rawResponse);
  const JsonObject* payload = parsed.GetIf<JsonObject>();
  if (payload == nullptr) {
    BridgeLog::Error("Could not deserialize to JSON.");
    return;
  }
  const std::optional<std::string> id = CallbackIdOf(*payload);
  if (!id) {
    BridgeLog::Error("CallbackId was null.");
    return;
  }
  JsonValue data = MemberOrNull(*payload, "data");
  JsonValue error = MemberOrNull(*payload, "error");
  std::optional<PluginCallback> callback = Take(*id);
  if (!callback) {
    BridgeLog::Warn(
        "Callback with ID {0} cannot be found. This may have been unregistered purposely, but notifying just "
        "in case "
        "not. Called with data: {1}, error: {2}",
        *id, data, error);
    return;
  }
  if (!Preconditions::NotNullOrEmpty(*id)) return;
  try {
    callback->Callback(PluginCallbackResult(*id, std::move(data), std::move(error)));
  } catch (...) {
    BridgeLog::Error(std::current_exception(), "Exception thrown during execution");
  }
}

}  // namespace kavrik::core
