// The hidden helper object of the engine-side parts (dispatcher script, task runner, coroutine
// runner): a new root scene object with the given name, kept across scene changes while the
// application is playing, hidden from the hierarchy and never saved. Main thread only.
#pragma once

#include <string>

#include "platform/engine/scene_object.h"

namespace kavrik::core::threading {

platform::SceneObject& CreateHiddenSceneObject(std::string name);

}  // namespace kavrik::core::threading
