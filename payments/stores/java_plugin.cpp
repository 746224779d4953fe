/*
 * Wraps one Java object behind the engine's runtime: Create builds it, Call forwards to it and
 * lets exceptions through, and CallLogged goes through Call and turns a thrown std::exception into
 * a logged false.
 */
#include "payments/stores/java_plugin.h"

#include <exception>

#include "core/logging/log.h"

namespace kavrik::payments {

std::shared_ptr<JavaPlugin> JavaPlugin::Create(std::string_view className, const platform::JavaArgs& args) {
  auto& runtime = platform::JavaRuntime::Instance();
  runtime.AttachCurrentThread();
  auto object = runtime.NewObject(className, args);
  // A null object yields no plugin, so callers must test the pointer before calling through it.
  return object ? std::make_shared<JavaPlugin>(std::move(object)) : nullptr;
}

platform::JavaValue JavaPlugin::Call(std::string_view method, const platform::JavaArgs& args) {
  auto& runtime = platform::JavaRuntime::Instance();
  runtime.AttachCurrentThread();
  return runtime.CallMethod(*object_, method, args);
}

bool JavaPlugin::CallLogged(std::string_view method, const platform::JavaArgs& args) {
  try {
    Call(method, args);
    return true;
  } catch (const std::exception& error) {
    core::Log<JavaPlugin>::Error("Java call {0}.{1} failed: {2}", object_->ClassName(), method, error.what());
    return false;
  }
}

bool JavaPlugin::IsHeld() const { return platform::JavaRuntime::Instance().Owns(*object_); }

}  // namespace kavrik::payments
