// Object and ObjectRef<T>: what the engine owns and how other code refers to it.
//
// Ownership: the Engine owns every scene object and every component (through shared_ptr); nobody
// else keeps them alive. Code that must reach one later (across frames, from a routine, from work
// posted back to the main thread) keeps an ObjectRef<T>: a weak handle whose Get() returns nullptr
// once the object has been destroyed, so a destroyed object is detected, never used after free.
//
// Raw pointers and references that the engine hands out (AddComponent, GetComponent, Find,
// GetTransform, GetChild, ...) stay valid at least until the outermost engine call now running on
// the main thread returns: the memory of an object destroyed meanwhile is released only then. So
// a raw pointer may be used within one hook, routine step, message or test statement, and a
// component may keep a raw pointer to its own scene object (both die together). Anything kept
// longer is an ObjectRef.
//
// Thread affinity: an ObjectRef may be copied and moved on any thread; Get() and everything it
// returns are for the main thread only.
#pragma once

#include <memory>

namespace kavrik::platform {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // True from the moment the engine destroys the object (immediately or at the end of the frame).
  bool IsDestroyed() const { return destroyed_; }

 protected:
  Object() = default;

 private:
  friend class Engine;
  bool destroyed_ = false;
};

template <typename T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(T* object) : object_(object != nullptr ? object->weak_from_this() : std::weak_ptr<Object>()) {}
  ObjectRef(T& object) : ObjectRef(&object) {}

  // The object, or nullptr when it was never set or has been destroyed.
  T* Get() const {
    const std::shared_ptr<Object> locked = object_.lock();
    if (locked == nullptr || locked->IsDestroyed()) return nullptr;
    return static_cast<T*>(locked.get());
  }

  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  // Only for a handle known to be alive; check IsAlive() or use Get() otherwise.
  T* operator->() const { return Get(); }

  // Two handles are equal when they name the same object (or both name nothing).
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return !a.object_.owner_before(b.object_) && !b.object_.owner_before(a.object_);
  }

 private:
  std::weak_ptr<Object> object_;
};

}  // namespace kavrik::platform
