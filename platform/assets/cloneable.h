// How components are copied when a scene-object tree is cloned (clone.h).
//
// A component takes part in cloning by implementing ICloneable. The usual way is to derive from
// Cloneable<Self> (or Cloneable<Self, Base> below a cloneable base) instead of Component: the copy
// is then made by Self's copy constructor, so every field is copied as its own type copies it, and
// the copy starts with fresh engine state (not awake, not started, no routines, no registered
// methods; Clone gives it the original's enabled flag). A class whose fields must not all be
// copied (playback state, caches) writes its own copy constructor, calling Cloneable's.
//
// References: a copied raw pointer or ObjectRef still points where the original's did. After the
// whole tree is copied, and before any hook of the copy runs, Clone calls RemapReferences on every
// copied component: a component that refers to objects or components of its own tree turns those
// references into references to their copies there (CloneMap::Remap); references that leave the
// tree are kept. Nothing is remapped by default.
//
// A component that implements no ICloneable is left out of the copy (Clone says so on the console).
// CloneTo may return nullptr to leave a component out on purpose.
//
// Main thread only.
#pragma once

#include <type_traits>
#include <unordered_map>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace kavrik::platform {

class Transform;

// The copies made by one Clone call, by their originals.
class CloneMap {
 public:
  // The copy of `original` when it lies in the cloned tree; otherwise `original` itself.
  template <typename T>
  T* Find(T* original) const {
    if (original == nullptr) return nullptr;
    const auto it = copies_.find(static_cast<const Object*>(original));
    if (it == copies_.end()) return original;
    T* copy = dynamic_cast<T*>(it->second);
    return copy != nullptr ? copy : original;
  }
  Transform* Find(Transform* original) const;
  template <typename T>
  ObjectRef<T> Find(const ObjectRef<T>& original) const {
    return ObjectRef<T>(Find(original.Get()));
  }

  // Replaces a pointer or ObjectRef field by what Find gives for it.
  template <typename Field>
  void Remap(Field& field) const {
    field = Find(field);
  }

  // Records a copy; used by Clone.
  void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

class ICloneable {
 public:
  virtual ~ICloneable() = default;

  // Adds to `copy` a component that carries this one's state and returns it; nullptr: not copied.
  virtual Component* CloneTo(SceneObject& copy) const = 0;
  // Called on each copy once the whole tree is copied; see above.
  virtual void RemapReferences(const CloneMap& /*map*/) {}
};

namespace detail {
// Stands in for ICloneable below a base that already has it, so that it is inherited once.
template <typename Derived>
struct CloneableLevel {};
}  // namespace detail

template <typename Derived, typename Base = Component>
class Cloneable : public Base,
                  public std::conditional_t<std::is_base_of_v<ICloneable, Base>,
                                            detail::CloneableLevel<Derived>, ICloneable> {
  static_assert(std::is_base_of_v<Component, Base>, "Cloneable needs a Component base");

 public:
  Component* CloneTo(SceneObject& copy) const override {
    return copy.AddComponent<Derived>(static_cast<const Derived&>(*this));
  }

  // Copies Base's fields when Base is itself copyable (a cloneable base); otherwise Base starts
  // fresh, as Component does.
  Cloneable(const Cloneable& other) : Cloneable(CopyTag{}, other) {}
  Cloneable& operator=(const Cloneable&) = delete;

 protected:
  Cloneable() = default;
  using Base::Base;

 private:
  struct CopyTag {};

  template <typename B = Base>
  requires std::is_copy_constructible_v<B> Cloneable(CopyTag, const Cloneable& other)
      : Base(static_cast<const Base&>(other)) {}
  template <typename B = Base>
  requires(!std::is_copy_constructible_v<B>) Cloneable(CopyTag, const Cloneable&) : Base() {}
};

}  // namespace kavrik::platform
