// Singleton<T>: the base of the game's scene-level single instances (canvas factory, view loaders,
// ...). T derives from Singleton<T> and names its stored template in `static constexpr
// std::string_view kTemplateName`.
//
// Instance(): the registered instance; when there is none, a live T in the scene becomes it, or the
// template is instantiated from Resources (its T registers itself when it awakes). Initialize runs
// on every Instance() call; it marks the object to survive scene changes and runs OnInitialize
// once per instance. A second T that awakes while one is registered destroys its own scene object
// at once. The registration ends when the registered instance is destroyed.
//
// Returns nullptr, with an Error log, when the template is missing or carries no T. Main thread
// only.
#pragma once

#include <string_view>

#include "core/logging/log.h"
#include "platform/assets/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace kavrik::app::util {

template <typename T>
class Singleton : public platform::Component {
 public:
  static T* Instance() {
    if (T* current = instance_.Get()) {
      current->Initialize();
      return current;
    }
    instance_ = FindInScene();
    if (instance_.Get() == nullptr) InstantiateTemplate();
    T* created = instance_.Get();
    if (created == nullptr) {
      core::Log<T>::Error("[Singleton]::Instance: the template \"{0}\" gave no instance", T::kTemplateName);
      return nullptr;
    }
    created->Initialize();
    return created;
  }

  void Initialize() {
    if (GetSceneObject().GetTransform().Parent() == nullptr) GetSceneObject().SetSurvivesSceneChange(true);
    if (initialized_) return;
    initialized_ = true;
    OnInitialize();
  }

 protected:
  Singleton() = default;

  // The instance's own set-up; runs once, from the first Initialize.
  virtual void OnInitialize() {}

  void Awake() override { CheckIn(); }
  void OnEnable() override { CheckIn(); }

 private:
  static T* FindInScene() {
    for (platform::SceneObject* root : platform::Engine::Instance().RootObjects()) {
      if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }

  static void InstantiateTemplate() {
    const auto prefab = platform::Resources::Instance().LoadPrefab(T::kTemplateName);
    if (prefab) prefab->Instantiate();
  }

  void CheckIn() {
    T* self = static_cast<T*>(this);
    T* current = instance_.Get();
    if (current == self) return;
    if (current != nullptr) {
      platform::Engine::Instance().DestroyImmediate(GetSceneObject());
      return;
    }
    instance_ = self;
    Initialize();
  }

  inline static platform::ObjectRef<T> instance_;
  bool initialized_ = false;
};

}  // namespace kavrik::app::util
