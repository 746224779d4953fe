// SceneObject: a named object of the scene with a Transform and components.
//
// - Active: ActiveSelf is the object's own flag; ActiveInHierarchy is true when it and all its
//   ancestors are active. Only components of objects active in the hierarchy get hooks, routines
//   and Find. Deactivating stops the routines of every component below it.
// - HideFlags: HideInHierarchy and DontSave are recorded for code that lists or saves scenes; the
//   headless engine itself shows and saves nothing.
// - SurvivesSceneChange: a root object with the flag is kept, with its whole subtree, by
//   Engine::ChangeScene; the flag of a non-root object has no effect while it has a parent.
//
// Created by Engine::CreateSceneObject and owned by the Engine; destroyed through
// Engine::Destroy / DestroyImmediate, with its children and components. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace kavrik::platform {

enum class HideFlags : std::uint8_t { None = 0, HideInHierarchy = 1, DontSave = 2, HideAndDontSave = 3 };

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
  return static_cast<HideFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(HideFlags flags, HideFlags flag) {
  return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) ==
         static_cast<std::uint8_t>(flag);
}

class SceneObject final : public Object {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  // Only the Engine can call it (PassKey); use Engine::CreateSceneObject.
  SceneObject(PassKey, std::string name) : name_(std::move(name)), transform_(*this) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  HideFlags GetHideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }
  bool SurvivesSceneChange() const { return survivesSceneChange_; }
  void SetSurvivesSceneChange(bool survives) { survivesSceneChange_ = survives; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  // Adds a new T. If the object is active in the hierarchy, Awake and then (when enabled) OnEnable
  // run before it returns. nullptr, with a console error, on an object that is destroyed or being
  // destroyed; also nullptr if the component's own Awake or OnEnable destroyed it.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    return static_cast<T*>(Attach(std::make_shared<T>(std::forward<Args>(args)...)));
  }

  // The first component that is a T, in the order they were added; nullptr when none.
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> matches;
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
    }
    return matches;
  }

  // The first T on this object or a descendant, depth first, parent before children; objects not
  // active in the hierarchy are skipped unless `includeInactive`.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    Component* found =
        FindInChildren([](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }, includeInactive);
    return static_cast<T*>(found);
  }

 private:
  friend class Component;
  friend class Engine;
  friend class Transform;

  // Destroyed, or its teardown hooks are running: nothing may be attached to or below it.
  bool IsGoing() const { return IsDestroyed() || dying_; }
  // Object owns the shared self; a scene object is always made as one, so the cast cannot miss.
  std::shared_ptr<SceneObject> SharedSelf() {
    return std::static_pointer_cast<SceneObject>(shared_from_this());
  }
  Component* Attach(const std::shared_ptr<Component>& component);
  Component* FindInChildren(const std::function<bool(Component&)>& matches, bool includeInactive) const;
  void CollectActivationChanges(std::vector<std::shared_ptr<SceneObject>>& changed);
  void RefreshActiveInHierarchy();

  std::string name_;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  HideFlags hideFlags_ = HideFlags::None;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesSceneChange_ = false;
  bool dying_ = false;           // teardown hooks are running
  bool pendingDestroy_ = false;  // Destroy() asked for the end of the frame
};

}  // namespace kavrik::platform
