// JavaPlugin: a billing plugin's Java object, made and called through the engine's Java bridge
// (platform::JavaRuntime). The calling thread is attached to the Java machine before the object is
// made and before each call, as JNI requires.
//
// Call passes Java exceptions on (as std::exception); CallLogged catches them and logs
// "Java call {0}.{1} failed: {2}" at Error under the store's log source, for the calls whose
// answer only ever comes as a callback. Main thread only; the handle keeps the object alive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/java/java_bridge.h"

namespace kavrik::payments {

class JavaPlugin {
 public:
  // nullptr when the class does not exist in this build.
  static std::shared_ptr<JavaPlugin> Create(std::string_view className, const platform::JavaArgs& args);

  explicit JavaPlugin(std::shared_ptr<platform::JavaObject> object) : object_(std::move(object)) {}

  platform::JavaValue Call(std::string_view method, const platform::JavaArgs& args = {});
  // False when the call threw; the error is logged.
  bool CallLogged(std::string_view method, const platform::JavaArgs& args = {});
  // Whether the runtime of the run still holds the object (false once the Java machine was replaced).
  bool IsHeld() const;

 private:
  std::shared_ptr<platform::JavaObject> object_;
};

}  // namespace kavrik::payments
