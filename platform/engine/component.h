// Component: per-frame behaviour attached to a scene object (SceneObject::AddComponent<T>).
//
// Hooks, each called by the Engine on the main thread (see engine.h for the frame order):
//   Awake        once, when the component is added to an active object, or when its object first
//                becomes active in the hierarchy
//   OnEnable     each time it becomes enabled on an object active in the hierarchy (after Awake)
//   Start        once, in the first frame in which it is enabled, before its first Update
//   Update, LateUpdate   every frame while enabled on an active object, once started
//   OnDisable    each time it stops being enabled-and-active (also before OnDestroy)
//   OnDestroy    once, when its object is destroyed (only if Awake ran)
//   OnApplicationPause(paused), OnApplicationFocus(focused), OnApplicationQuit()
//                the application's notices, to every awake component of an active object
// An exception leaving a hook is caught, written to the Console as an exception, and the frame goes
// on; the component stays as it was.
//
// Routines: StartCoroutine runs an Enumerator at once up to its first co_yield, then resumes it as
// its yields say (yield_instruction.h). Routines stop when stopped, when the component is destroyed
// and when its object is deactivated; disabling the component alone does not stop them. A routine's
// exception is written to the Console and ends that routine only.
//
// Named methods: a component registers methods by name (RegisterMethod) so that Invoke(name,
// delay) and the engine's native messages (Engine::SendMessage) can call them.
//
// Owned by the Engine; see object.h for the handles other code keeps. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace kavrik::platform {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  using Method = std::function<void(const std::string& argument)>;

  SceneObject& GetSceneObject() const { return *sceneObject_; }
  Transform& GetTransform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object active in the hierarchy (OnEnable has run, OnDisable not since).
  bool IsActiveAndEnabled() const { return live_; }

  // An empty handle, with a console error, when the object is inactive or destroyed.
  RoutineHandle StartCoroutine(Enumerator routine);
  // Stops a routine of this component; a handle of another component's routine is ignored.
  void StopCoroutine(const RoutineHandle& routine);
  void StopAllCoroutines();

  // Calls the method registered as `methodName` with an empty argument once `delaySeconds` of
  // scaled time have passed, after Update of the first frame that reaches it (at the earliest the
  // next frame). Dropped if the component is destroyed first; a name not registered by then is a
  // console warning.
  void Invoke(std::string methodName, double delaySeconds);

  // Registers (or replaces) a method callable by name.
  void RegisterMethod(std::string name, Method method);
  void RegisterMethod(std::string name, std::function<void()> method);
  bool HasMethod(std::string_view name) const;
  // Calls the method registered as `name`; false when there is none. Its exceptions propagate.
  bool CallMethod(std::string_view name, const std::string& argument);

  // "<type> on scene object "<name>"", for log lines.
  std::string Describe() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class RoutineScheduler;

  SceneObject* sceneObject_ = nullptr;
  std::size_t slot_ = 0;            // index in the Engine's frame list
  std::uint32_t routineCount_ = 0;  // routines started here and not yet finished
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  std::vector<std::pair<std::string, Method>> methods_;
};

}  // namespace kavrik::platform
