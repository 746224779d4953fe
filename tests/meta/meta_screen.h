// The meta screens on the screen a phone gives them, for the layout tests: the scene's main camera,
// the screen handler with the reference layout and a canvas template whose canvases scale the
// safe area to it, as the running client registers them, and an event system for the touches; the
// game's own English texts; and what stops a player on a screen, one line per problem.
// Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller_services.h"
#include "app/localization/localization.h"
#include "app/localization/localization_service.h"
#include "app/localization/translation_package.h"
#include "app/screens/reference_layout.h"
#include "app/util/packaged_resources.h"
#include "app/views/screen_templates.h"
#include "app/views/widgets/buttons/button_base.h"
#include "meta/effects/free_chips_claimed.h"
#include "meta/views/daily_bonus_assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/screen.h"
#include "tests/core/temp_folder.h"
#include "tests/support/screen_checks.h"
#include "tests/views/jpeg_capture.h"

namespace kavrik::meta::testing {

namespace checks = screen_checks;

// Registers the scene's camera and screen handler and a canvas template with the reference
// layout's scaler (over any template registered before), and adds an event system. Made after the
// engine and resources are fresh; the engine's reset ends what it made.
class ReferenceScreen {
 public:
  ReferenceScreen() { checks::UseClientScreens(); }
  ~ReferenceScreen() { platform::Screen::Instance().ResetForTests(); }
  ReferenceScreen(const ReferenceScreen&) = delete;
  ReferenceScreen& operator=(const ReferenceScreen&) = delete;
};

// The client's translation table (resources/Localization.tsv) as the game reads it, through both
// the localization facade and the controllers' localizer, so that a screen is checked with the
// texts the player reads.
class EnglishTexts final : public app::controllers::ILocalizer,
                           public app::localization::ILocalizationService {
 public:
  EnglishTexts() {
    const auto file = app::util::PackagedResources::Find("Localization.tsv");
    const auto table =
        file ? app::util::PackagedResources::ReadSmallFile(*file, std::uintmax_t{8} << 20) : std::nullopt;
    if (table) package_.Load(*table);
  }
  bool Loaded() const { return !package_.Languages().empty(); }
  // Installs the texts for the views' facade; the controllers take this object as their localizer.
  void Install() {
    app::localization::Localization::SetService(
        std::make_shared<app::localization::LocalizationService>(package_));
  }
  static void Uninstall() { app::localization::Localization::SetService(nullptr); }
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

using checks::ShownButtons;

// Below one of `parts` (or one of them itself).
inline bool Among(const platform::SceneObject& object, const std::vector<platform::SceneObject*>& parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](const platform::SceneObject* part) { return checks::IsBelow(object, *part); });
}

// What stops a player on the screen `root` as it shows now, one line each: a shown button outside
// the safe area or not reachable by a tap at its screen point, a shown text that is cut off, runs
// off the screen, is drawn over or sits off its button's centre, and each of `dimmers` that leaves
// part of the screen uncovered. The parts in `away` are left out: they wait off the screen by
// design (a carousel's other cards). `buttons` counts the shown buttons.
inline std::vector<std::string> ScreenProblems(platform::SceneObject& root,
                                               std::initializer_list<platform::SceneObject*> dimmers = {},
                                               std::size_t* buttons = nullptr,
                                               const std::vector<platform::SceneObject*>& away = {}) {
  std::vector<std::string> problems;
  std::size_t shown = 0;
  for (platform::SceneObject* button : ShownButtons(root)) {
    if (Among(*button, away)) continue;
    ++shown;
    for (std::string problem : {checks::OutsideSafeArea(*button), checks::TapProblem(*button)})
      if (!problem.empty()) problems.push_back(std::move(problem));
  }
  for (std::string& problem : checks::TextProblemsOf(root)) {
    const bool awayText = std::any_of(away.begin(), away.end(), [&](const platform::SceneObject* part) {
      return problem.starts_with(checks::PathOf(*part) + "/");
    });
    if (!awayText) problems.push_back(std::move(problem));
  }
  for (platform::SceneObject* dimmer : dimmers) {
    if (std::string problem = checks::NotCoveringTheScreen(*dimmer); !problem.empty())
      problems.push_back(std::move(problem));
  }
  if (buttons != nullptr) *buttons = shown;
  return problems;
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append("\n  ").append(line);
  return text;
}

// Expects the screen `root` to stop the player nowhere.
#define KAVRIK_EXPECT_LAID_OUT(root, ...)                                                        \
  do {                                                                                           \
    const auto problems_ =                                                                       \
        ::kavrik::meta::testing::ScreenProblems((root), {}, nullptr __VA_OPT__(, ) __VA_ARGS__); \
    EXPECT_TRUE(problems_.empty()) << ::kavrik::meta::testing::Lines(problems_);                 \
  } while (false)

// A swipe where a finger can start it (screen_checks::Swipe), then 30 frames for what it sets going.
inline void Swipe(platform::SceneObject& object, float dx) {
  EXPECT_EQ(checks::Swipe(object, dx), "");
  for (int i = 0; i < 30; ++i) platform::Engine::Instance().Step(1.0 / 60);
}

// The centre of what `object` draws on the screen now, in pixels; nullopt while it draws nothing.
inline std::optional<platform::Vector2> DrawnCentre(const platform::SceneObject& object) {
  for (const platform::DrawItem& item : platform::DrawList::Collect(platform::DrawList::Purpose::Render)) {
    if (item.object != &object) continue;
    const std::optional<platform::Rect> shown = item.VisibleBounds();
    if (shown) return shown->Center();
  }
  return std::nullopt;
}

using checks::DrawnOutside;

// Where the chips burst `burst` draws its chips through their spread, as the player sees it:
// `frame` runs one frame of the screen until the first chip shows, then through the spread. Every
// chip must stay within the asset's circle (kChipsBurstRadius canvas units) around `from`, the
// screen point the chips start at, while they spread, and end the spread on that circle, its centre
// amid them. One line per chip and moment that strays.
inline std::vector<std::string> BurstSpreadProblems(const DailyBonusFreeChipsClaimed& burst,
                                                    platform::Vector2 from,
                                                    const std::function<void()>& frame) {
  std::vector<const platform::SceneObject*> chips;
  for (platform::Transform* chip : burst.ChipsItems)
    if (const platform::Image* image = DailyBonusFreeChipsClaimed::ChildImage(*chip, "ChipItem"))
      chips.push_back(&image->GetSceneObject());
  if (chips.empty()) return {"no chips"};
  for (int i = 0; i < 600 && !DrawnCentre(*chips.front()); ++i) frame();
  if (!DrawnCentre(*chips.front())) return {"the burst never showed"};
  const float pixels = kChipsBurstRadius * checks::SafeArea().width / app::screens::kReferenceResolution.x;
  const auto away = [from](platform::Vector2 at) { return std::hypot(at.x - from.x, at.y - from.y); };
  std::vector<std::string> problems;
  // Each chip's first stray tells enough.
  std::vector<bool> strayed(chips.size(), false);
  const auto stray = [&](std::size_t chip, platform::Vector2 at, const char* what) {
    if (strayed[chip]) return;
    strayed[chip] = true;
    problems.push_back(fmt::format("chip {0} drawn at {1}, {2:.1f} px from the start {3}: {4} of {5:.1f} px",
                                   chip, checks::Describe(at), away(at), checks::Describe(from), what,
                                   pixels));
  };
  const int frames = static_cast<int>(std::ceil(burst.chipDurationSpread * 60.0));
  for (int f = 0; f <= frames; ++f) {
    platform::Vector2 sum{};
    for (std::size_t i = 0; i < chips.size(); ++i) {
      const std::optional<platform::Vector2> at = DrawnCentre(*chips[i]);
      if (!at) {
        if (!strayed[i])
          problems.push_back(fmt::format("chip {0} not drawn {1} frames into the spread", i, f));
        strayed[i] = true;
        continue;
      }
      sum = {sum.x + at->x, sum.y + at->y};
      if (away(*at) > pixels + 2.0f) stray(i, *at, "past the circle");
      if (f == frames && away(*at) < pixels - 3.0f) stray(i, *at, "short of the circle");
    }
    const auto count = static_cast<float>(chips.size());
    const platform::Vector2 middle{sum.x / count, sum.y / count};
    if (f == frames && away(middle) > 3.0f)
      problems.push_back(fmt::format("the chips end their spread around {0}, not around the start {1}",
                                     checks::Describe(middle), checks::Describe(from)));
    if (f < frames) frame();
  }
  return problems;
}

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

// The resolutions the tests capture a screen at: the narrowest and the widest phone of the table.
inline bool Captured(const checks::Resolution& resolution) {
  return (resolution.width == 1280 && resolution.height == 720) ||
         (resolution.width == 2340 && resolution.height == 1080);
}

// Writes the screen as "<what>_<resolution>.jpg" (into KAVRIK_CAPTURE_DIR when set) for a person to
// look at, at the resolutions Captured names.
inline void CaptureScreen(const checks::Resolution& resolution, const std::string& what) {
  if (!Captured(resolution)) return;
  core::testing::TempFolder folder;
  views::testing::WriteScreenAsJpeg(folder.Path(), what + "_" + resolution.name + ".jpg");
}

}  // namespace kavrik::meta::testing
