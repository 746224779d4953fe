// The scene templates every screen of the game is shown through, as a build's resources hold them:
// "Main Camera" (the camera the screen handler sizes), "ScreenHandler" (set to the reference
// layout, app/screens/reference_layout.h) and "CanvasFactory", whose canvas template carries the
// CanvasScaler that scales each UI canvas's safe area to the reference and draws through the main
// camera, so that canvases and the scene's sprites draw in the order of their sorting layers (what
// the tutorial lifts onto "Tutorial", cards and the pointing hand among it, draws over its dark
// layer). The running client registers them at start-up; tests that lay screens out as the client
// does register the same.
//
// Main thread only.
#pragma once

namespace kavrik::app::views {

enum class TemplateRegistration {
  Missing,  // only templates the resources do not hold yet: a test may give its own first
  All,      // over any registered before
};

void RegisterScreenTemplates(TemplateRegistration registration = TemplateRegistration::Missing);

}  // namespace kavrik::app::views
