/*
 * Registers code-built prefabs for the camera, the screen handler and the canvas factory under the
 * template names their classes define. Each builder receives an object as the prefab's root and
 * adds the components to it. The three registrations do not depend on one another, and the
 * caller's TemplateRegistration value applies to each of them separately.
 */
#include "app/views/screen_templates.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/screens/camera_controller.h"
#include "app/screens/reference_layout.h"
#include "app/screens/safe_area_components.h"
#include "app/screens/screen_handler.h"
#include "app/views/canvas_factory.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"

namespace kavrik::app::views {

namespace {

void Register(TemplateRegistration registration, std::string_view name,
              std::function<void(platform::SceneObject&)> build) {
  auto& resources = platform::Resources::Instance();
  // With Missing, a prefab that already loads under this name stays in place and `build` is
  // dropped; any other value registers the builder without looking.
  if (registration == TemplateRegistration::Missing && resources.LoadPrefab(name)) return;
  resources.RegisterPrefab(std::string(name), std::move(build));
}

}  // namespace

void RegisterScreenTemplates(TemplateRegistration registration) {
  Register(registration, screens::CameraController::kTemplateName, [](platform::SceneObject& root) {
    root.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    root.AddComponent<platform::Camera>();
    root.AddComponent<screens::CameraController>();
  });
  Register(registration, screens::ScreenHandler::kTemplateName, [](platform::SceneObject& root) {
    // The handler gets the same reference resolution that the UI layout is measured in, so the two
    // have to change together.
    root.AddComponent<screens::ScreenHandler>()->SetReferenceResolution(screens::kReferenceResolution);
  });
  // The canvas prefab is handed straight to the factory and not registered under a name of its
  // own. When Missing finds an existing factory template, this canvas is therefore skipped along
  // with it.
  Register(registration, CanvasFactory::kTemplateName, [](platform::SceneObject& root) {
    root.AddComponent<CanvasFactory>()->SetCanvasReference(
        platform::Prefab("Canvas", [](platform::SceneObject& canvas) {
          // Through the camera the factory gives it, sorted with the scene's sprites by layer: an
          // overlay canvas would draw over every sprite, the tutorial's lifted cards among them.
          canvas.AddComponent<platform::Canvas>()->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
          canvas.AddComponent<screens::CanvasScaler>();
        }));
  });
}

}  // namespace kavrik::app::views
