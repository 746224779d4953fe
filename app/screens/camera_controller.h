// CameraController: the scene's main camera, reached as a single instance made from the resource
// "Main Camera". Camera() is the camera component of its own scene object, taken when the single
// instance initialises (nullptr when the object carries none). Main thread only.
#pragma once

#include <string_view>

#include "app/util/singleton.h"
#include "platform/ui/camera.h"

namespace kavrik::app::screens {

class CameraController : public util::Singleton<CameraController> {
 public:
  static constexpr std::string_view kTemplateName = "Main Camera";

  platform::Camera* Camera() const { return camera_; }

 protected:
  void OnInitialize() override { camera_ = GetSceneObject().GetComponent<platform::Camera>(); }

 private:
  platform::Camera* camera_ = nullptr;
};

}  // namespace kavrik::app::screens
