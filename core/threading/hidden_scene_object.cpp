#include "core/threading/hidden_scene_object.h"

#include <utility>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"

namespace kavrik::core::threading {

platform::SceneObject& CreateHiddenSceneObject(std::string name) {
  platform::SceneObject& object = platform::Engine::Instance().CreateSceneObject(std::move(name));
  if (platform::Application::Instance().IsPlaying()) object.SetSurvivesSceneChange(true);
  object.SetHideFlags(platform::HideFlags::HideAndDontSave);
  return object;
}

}  // namespace kavrik::core::threading
