// The meta-game's screens as the running client lays them out, for the tests that look at them at
// every screen size: ReferenceScreens registers the UI canvas template with its CanvasScaler and the
// screen handler with the reference layout, as the client's wiring does, and the main camera the
// handler takes; ScreenProblems lists what stops a player on a shown screen. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller_services.h"
#include "app/localization/localization.h"
#include "app/localization/translation_package.h"
#include "app/screens/camera_controller.h"
#include "app/screens/reference_layout.h"
#include "app/screens/safe_area_components.h"
#include "app/screens/screen_handler.h"
#include "app/util/packaged_resources.h"
#include "app/views/canvas_factory.h"
#include "app/views/widgets/buttons/button_base.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "tests/core/temp_folder.h"
#include "tests/support/screen_checks.h"
#include "tests/views/jpeg_capture.h"

namespace kavrik::meta::testing {

// Made once the test's scene is fresh and before anything asks for a canvas, with the scene's event
// system that delivers taps; the headless screen
// goes back to its default size when it goes, so the tests after it find the screen they expect.
class ReferenceScreens {
 public:
  ReferenceScreens() {
    auto& resources = platform::Resources::Instance();
    resources.RegisterPrefab(std::string(app::views::CanvasFactory::kTemplateName),
                             [](platform::SceneObject& root) {
                               root.AddComponent<app::views::CanvasFactory>()->SetCanvasReference(
                                   platform::Prefab("Canvas", [](platform::SceneObject& canvas) {
                                     canvas.AddComponent<platform::Canvas>();
                                     canvas.AddComponent<app::screens::CanvasScaler>();
                                   }));
                             });
    resources.RegisterPrefab(std::string(app::screens::ScreenHandler::kTemplateName),
                             [](platform::SceneObject& root) {
                               root.AddComponent<app::screens::ScreenHandler>()->SetReferenceResolution(
                                   app::screens::kReferenceResolution);
                             });
    resources.RegisterPrefab("Main Camera", [](platform::SceneObject& root) {
      root.AddComponent<platform::Camera>();
      root.AddComponent<app::screens::CameraController>();
    });
    // A finger's taps reach the UI through the scene's event system.
    if (platform::EventSystem::Current() == nullptr)
      platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
  }
  ~ReferenceScreens() { platform::Screen::Instance().ResetForTests(); }
  ReferenceScreens(const ReferenceScreens&) = delete;
  ReferenceScreens& operator=(const ReferenceScreens&) = delete;
};

// The player's English: the packaged translation table, for the views' localization and the
// controllers' localizer, so that a screen is checked with the texts the player reads.
class PackagedEnglish final : public app::controllers::ILocalizer,
                              public app::localization::ILocalizationService {
 public:
  PackagedEnglish() {
    const auto file = app::util::PackagedResources::Find("Localization.tsv");
    const auto table =
        file ? app::util::PackagedResources::ReadSmallFile(*file, std::uintmax_t{8} << 20) : std::nullopt;
    if (table) package_.Load(*table);
  }
  bool Loaded() const { return !package_.Languages().empty(); }
  std::string Localized(const std::string& term) override { return GetTranslation(term); }
  std::string GetTranslation(const std::string& term) override {
    return package_.GetTranslation(term, app::localization::TranslationPackage::Request{});
  }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override {
    return package_.CurrentCulture();
  }
  std::optional<std::string> CurrentLanguageCode() override { return package_.CurrentLanguageCode(); }

 private:
  app::localization::TranslationPackage package_;
};

// The shown buttons below `root`: active, and drawn at a size (a button grown from nothing is not
// shown until it has grown).
inline std::vector<platform::SceneObject*> ShownButtons(platform::SceneObject& root) {
  std::vector<platform::SceneObject*> buttons;
  std::function<void(platform::Transform&)> walk = [&](platform::Transform& at) {
    platform::SceneObject& object = at.GetSceneObject();
    if (!object.ActiveInHierarchy()) return;
    if (object.GetComponent<app::ButtonBase>() != nullptr) {
      const platform::Rect rect = screen_checks::ScreenRectOf(object);
      if (rect.width > 1.0f && rect.height > 1.0f) buttons.push_back(&object);
    }
    for (std::size_t i = 0; i < at.ChildCount(); ++i) walk(*at.GetChild(i));
  };
  walk(root.GetTransform());
  return buttons;
}

// What stops a player on the screen `root` as it shows now, one line each: a shown button outside
// the safe area or not reachable by a tap at its screen point, a shown text that is cut off, runs
// off the screen, is drawn over or sits off its button's centre, and each of `dimmers` that leaves
// part of the screen uncovered. `buttons` counts the shown buttons.
inline std::vector<std::string> ScreenProblems(platform::SceneObject& root,
                                               std::initializer_list<platform::SceneObject*> dimmers = {},
                                               std::size_t* buttons = nullptr) {
  std::vector<std::string> problems = screen_checks::TextProblemsOf(root);
  const std::vector<platform::SceneObject*> shown = ShownButtons(root);
  for (platform::SceneObject* button : shown) {
    for (std::string problem :
         {screen_checks::OutsideSafeArea(*button), screen_checks::TapProblem(*button)}) {
      if (!problem.empty()) problems.push_back(std::move(problem));
    }
  }
  for (platform::SceneObject* dimmer : dimmers) {
    if (std::string problem = screen_checks::NotCoveringTheScreen(*dimmer); !problem.empty())
      problems.push_back(std::move(problem));
  }
  if (buttons != nullptr) *buttons = shown.size();
  return problems;
}

// Writes the screen as "<what>_<resolution>.jpg" (into KAVRIK_CAPTURE_DIR when set) for a person to
// look at, on the narrowest and the widest phone of the table.
inline void CaptureScreen(const screen_checks::Resolution& resolution, const std::string& what) {
  if (resolution.width != 1280 && resolution.width != 2340) return;
  core::testing::TempFolder folder;
  views::testing::WriteScreenAsJpeg(folder.Path(), what + "_" + resolution.name + ".jpg");
}

}  // namespace kavrik::meta::testing
