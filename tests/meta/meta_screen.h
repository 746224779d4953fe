// The meta screens on the screen a phone gives them, for the layout tests: the scene's main camera,
// the screen handler with the reference layout and a canvas template whose canvases scale the
// safe area to it, as the running client registers them, and an event system for the touches; the
// game's own English texts; and what stops a player on a screen, one line per problem.
// Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller_services.h"
#include "app/localization/localization.h"
#include "app/localization/localization_service.h"
#include "app/localization/translation_package.h"
#include "app/screens/camera_controller.h"
#include "app/screens/reference_layout.h"
#include "app/screens/safe_area_components.h"
#include "app/screens/screen_handler.h"
#include "app/views/canvas_factory.h"
#include "app/views/widgets/buttons/button_base.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "tests/support/screen_checks.h"
#include "tests/views/jpeg_capture.h"

namespace kavrik::meta::testing {

namespace checks = screen_checks;

// Registers the scene's camera and screen handler and a canvas template with the reference
// layout's scaler (over any template registered before), and adds an event system. Made after the
// engine and resources are fresh; the engine's reset ends what it made.
class ReferenceScreen {
 public:
  ReferenceScreen() {
    auto& resources = platform::Resources::Instance();
    resources.RegisterPrefab(std::string(app::screens::CameraController::kTemplateName),
                             [](platform::SceneObject& root) {
                               root.AddComponent<platform::Camera>()->SetOrthographicSize(3.75f);
                               root.AddComponent<app::screens::CameraController>();
                             });
    resources.RegisterPrefab(std::string(app::screens::ScreenHandler::kTemplateName),
                             [](platform::SceneObject& root) {
                               root.AddComponent<app::screens::ScreenHandler>()->SetReferenceResolution(
                                   app::screens::kReferenceResolution);
                             });
    resources.RegisterPrefab(std::string(app::views::CanvasFactory::kTemplateName),
                             [](platform::SceneObject& root) {
                               root.AddComponent<app::views::CanvasFactory>()->SetCanvasReference(
                                   platform::Prefab("Canvas", [](platform::SceneObject& canvas) {
                                     canvas.AddComponent<platform::Canvas>();
                                     canvas.AddComponent<app::screens::CanvasScaler>();
                                   }));
                             });
    platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
  }
  ~ReferenceScreen() { platform::Screen::Instance().ResetForTests(); }
  ReferenceScreen(const ReferenceScreen&) = delete;
  ReferenceScreen& operator=(const ReferenceScreen&) = delete;
};

// The client's translation table (resources/Localization.tsv) as the game reads it, through both
// the localization facade and the controllers' localizer.
class EnglishTexts final : public app::controllers::ILocalizer {
 public:
  EnglishTexts() {
    const std::filesystem::path file =
        std::filesystem::path(KAVRIK_TEST_SOURCE_DIR).parent_path().parent_path() / "resources" /
        "Localization.tsv";
    std::ifstream in(file, std::ios::binary);
    package_.Load(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  // Installs the texts for the views' facade; the controllers take this object as their localizer.
  void Install() {
    app::localization::Localization::SetService(
        std::make_shared<app::localization::LocalizationService>(package_));
  }
  static void Uninstall() { app::localization::Localization::SetService(nullptr); }
  std::string Localized(const std::string& term) override { return package_.GetTranslation(term, {}); }

 private:
  app::localization::TranslationPackage package_;
};

// The object named `name` below `root`, depth first; nullptr when there is none.
inline platform::SceneObject* Named(platform::SceneObject& root, const std::string& name) {
  platform::Transform& transform = root.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    platform::SceneObject& child = transform.GetChild(i)->GetSceneObject();
    if (child.Name() == name) return &child;
    if (platform::SceneObject* found = Named(child, name)) return found;
  }
  return nullptr;
}

// The view of type `View` the screen shows, or nullptr.
template <typename View>
View* ShownView() {
  for (platform::SceneObject* root : platform::Engine::Instance().RootObjects())
    if (View* view = root->GetComponentInChildren<View>(false)) return view;
  return nullptr;
}

// Every `Component` on `root` and below it, active or not.
template <typename Component>
void CollectBelow(platform::Transform& transform, std::vector<Component*>& found) {
  for (Component* component : transform.GetSceneObject().GetComponents<Component>())
    found.push_back(component);
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) CollectBelow(*transform.GetChild(i), found);
}
template <typename Component>
std::vector<Component*> ComponentsBelow(platform::SceneObject& root) {
  std::vector<Component*> found;
  CollectBelow(root.GetTransform(), found);
  return found;
}

inline void CollectButtons(platform::Transform& transform, std::vector<app::ButtonBase*>& found) {
  if (!transform.GetSceneObject().ActiveInHierarchy()) return;
  for (app::ButtonBase* button : transform.GetSceneObject().GetComponents<app::ButtonBase>())
    found.push_back(button);
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) CollectButtons(*transform.GetChild(i), found);
}

// The buttons the player sees on the screen `root`.
inline std::vector<app::ButtonBase*> ShownButtons(platform::SceneObject& root) {
  std::vector<app::ButtonBase*> found;
  CollectButtons(root.GetTransform(), found);
  return found;
}

// Below one of `parts` (or one of them itself).
inline bool Among(const platform::SceneObject& object, const std::vector<platform::SceneObject*>& parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](const platform::SceneObject* part) { return checks::IsBelow(object, *part); });
}

// What stops the player on the screen `root`, one line each: a shown button outside the safe area
// or that a tap at its screen point does not reach, and what is wrong with each shown text. The
// parts in `away` are left out: they wait off the screen by design (a carousel's other cards).
inline std::vector<std::string> LayoutProblems(platform::SceneObject& root,
                                               const std::vector<platform::SceneObject*>& away = {}) {
  std::vector<std::string> problems;
  for (app::ButtonBase* button : ShownButtons(root)) {
    platform::SceneObject& object = button->GetSceneObject();
    if (Among(object, away)) continue;
    for (std::string problem : {checks::OutsideSafeArea(object), checks::TapProblem(object)})
      if (!problem.empty()) problems.push_back(std::move(problem));
  }
  for (std::string& problem : checks::TextProblemsOf(root)) {
    const bool awayText = std::any_of(away.begin(), away.end(), [&](const platform::SceneObject* part) {
      return problem.starts_with(checks::PathOf(*part) + "/");
    });
    if (!awayText) problems.push_back(std::move(problem));
  }
  return problems;
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append("\n  ").append(line);
  return text;
}

// Expects the screen `root` to stop the player nowhere.
#define KAVRIK_EXPECT_LAID_OUT(root, ...)                                                             \
  do {                                                                                                \
    const auto problems_ = ::kavrik::meta::testing::LayoutProblems((root)__VA_OPT__(, ) __VA_ARGS__); \
    EXPECT_TRUE(problems_.empty()) << ::kavrik::meta::testing::Lines(problems_);                      \
  } while (false)

// The colour seen in `picture`, a capture of the screen, at the point of `object`'s rectangle that
// lies `share` of its width and height from its lower left corner (its centre by default).
inline platform::Color32 SeenAt(const platform::Texture2D& picture, platform::SceneObject& object,
                                platform::Vector2 share = {0.5f, 0.5f}) {
  const platform::Rect rect = checks::ScreenRectOf(object);
  const float x = rect.XMin() + share.x * rect.width;
  const float y = rect.YMin() + share.y * rect.height;
  return picture.GetPixel32(static_cast<int>(x), static_cast<int>(y));
}

// True when `seen` is `expected`, give or take a JPEG's loss.
inline bool Looks(platform::Color32 seen, platform::Color expected) {
  const auto near = [](std::uint8_t value, float wanted) {
    return std::abs(static_cast<float>(value) - wanted * 255.0f) <= 40.0f;
  };
  return near(seen.r, expected.r) && near(seen.g, expected.g) && near(seen.b, expected.b);
}

// The resolutions the tests capture a screen at.
inline bool Captured(const checks::Resolution& resolution) {
  return (resolution.width == 1280 && resolution.height == 720) ||
         (resolution.width == 2340 && resolution.height == 1080);
}

}  // namespace kavrik::meta::testing
