// What a player can see and reach on the headless screen, for the tests of every folder that lays
// out a UI prefab: the screen sizes the game must fit, where an element lies on the screen, whether a
// finger can tap it there, and whether a text is drawn whole where it can be read.
//
// Every answer is empty when all is well and otherwise names the object by its path and says what
// is wrong with the screen point or rectangle, so a failing check reads as a bug report. Inside a
// scroll view's or a carousel's mask, what counts is the part that shows.
// Main thread only.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/screens/camera_controller.h"
#include "app/screens/screen_handler.h"
#include "app/views/screen_templates.h"
#include "app/views/widgets/buttons/button_base.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/texture.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_target.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_label.h"

namespace kavrik::screen_checks {

// The phones and tablets the layout must fit: the headless default, the reference phone, a 4:3
// tablet, a wide phone and a full-HD phone.
struct Resolution {
  int width;
  int height;
  const char* name;
};
inline constexpr std::array<Resolution, 5> kResolutions = {{{1280, 720, "1280x720"},
                                                            {1334, 750, "1334x750"},
                                                            {1024, 768, "1024x768"},
                                                            {2340, 1080, "2340x1080"},
                                                            {1920, 1080, "1920x1080"}}};

// The name of a test run at `resolution`, as a parameterised suite names its instances
// ("Screen1334x750").
inline std::string TestNameOf(const Resolution& resolution) {
  return std::string("Screen") + resolution.name;
}

// Half a pixel: what rounding may leave of an edge that lies exactly on another.
inline constexpr float kTolerance = 0.5f;

// Makes the headless device `resolution` (its whole screen safe, or `safeArea`) and steps frames so
// that the screen handler and every canvas follow it.
inline void UseScreen(const Resolution& resolution, std::optional<platform::Rect> safeArea = std::nullopt) {
  platform::Screen& screen = platform::Screen::Instance();
  if (safeArea) {
    screen.SimulateDevice(resolution.width, resolution.height, platform::Screen::kDefaultDpi, *safeArea);
  } else {
    screen.SimulateDevice(resolution.width, resolution.height, platform::Screen::kDefaultDpi);
  }
  for (int i = 0; i < 3; ++i) platform::Engine::Instance().Step(1.0 / 60.0);
}

inline platform::Rect ScreenArea() {
  const platform::Screen& screen = platform::Screen::Instance();
  return {0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

// The safe area the UI keeps to: the screen handler's, clamped to the widest and narrowest ratios
// the layout allows, or the device's when no handler runs.
inline platform::Rect SafeArea() {
  if (const auto* handler = app::screens::ScreenHandler::Instance(); handler != nullptr) {
    const platform::Rect area = handler->SafeArea();
    if (area.width > 0.0f && area.height > 0.0f) return area;
  }
  return platform::Screen::Instance().SafeArea();
}

inline std::string PathOf(const platform::SceneObject& object) {
  std::string path;
  for (const platform::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent())
    path.insert(0, at->GetSceneObject().Name()).insert(0, "/");
  return path;
}

inline std::string Describe(platform::Vector2 point) {
  return fmt::format("({0:.1f}, {1:.1f})", point.x, point.y);
}
inline std::string Describe(platform::Rect rect) {
  return fmt::format("({0:.1f}, {1:.1f})..({2:.1f}, {3:.1f})", rect.XMin(), rect.YMin(), rect.XMax(),
                     rect.YMax());
}

// The camera through which `object` reaches the screen: its root canvas's (nullptr for an overlay
// canvas, whose world units are screen pixels), or the main camera for a piece of the world.
inline const platform::Camera* CameraOf(const platform::SceneObject& object, bool& onCanvas) {
  onCanvas = false;
  const platform::Camera* camera = nullptr;
  for (const platform::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
    const auto* canvas = at->GetSceneObject().GetComponent<platform::Canvas>();
    if (canvas == nullptr || !canvas->IsRootCanvas()) continue;
    onCanvas = true;
    camera = canvas->EventCamera();
  }
  return onCanvas ? camera : platform::Camera::Main();
}

inline platform::Vector2 ToScreen(const platform::Camera* camera, platform::Vector3 world) {
  if (camera == nullptr) return {world.x, world.y};
  const platform::Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

// The screen rectangle (pixels) that a rectangle of `transform`'s local space covers.
inline platform::Rect ScreenRectOfLocal(const platform::RectTransform& transform, platform::Rect local) {
  bool onCanvas = false;
  const platform::Camera* camera = CameraOf(transform.GetSceneObject(), onCanvas);
  const platform::Transform& t = transform.GetTransform();
  const std::array<platform::Vector3, 4> corners = {t.TransformPoint({local.XMin(), local.YMin(), 0.0f}),
                                                    t.TransformPoint({local.XMin(), local.YMax(), 0.0f}),
                                                    t.TransformPoint({local.XMax(), local.YMax(), 0.0f}),
                                                    t.TransformPoint({local.XMax(), local.YMin(), 0.0f})};
  float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
  for (const platform::Vector3& corner : corners) {
    const platform::Vector2 point = ToScreen(camera, corner);
    xMin = std::min(xMin, point.x);
    yMin = std::min(yMin, point.y);
    xMax = std::max(xMax, point.x);
    yMax = std::max(yMax, point.y);
  }
  return platform::Rect::MinMax(xMin, yMin, xMax, yMax);
}

// Where `object` lies on the screen: its rectangle, or for a piece of the world without one, the
// point of its position.
inline platform::Rect ScreenRectOf(platform::SceneObject& object) {
  if (auto* rect = object.GetComponent<platform::RectTransform>())
    return ScreenRectOfLocal(*rect, rect->GetRect());
  bool onCanvas = false;
  const platform::Vector2 at = ToScreen(CameraOf(object, onCanvas), object.GetTransform().Position());
  return {at.x, at.y, 0.0f, 0.0f};
}

// The screen rectangle that the masks on `object` and above it (platform/ui/rect_mask.h) let it
// show in; nullopt outside every mask.
inline std::optional<platform::Rect> MaskClipOf(const platform::SceneObject& object) {
  std::vector<platform::SceneObject*> masks;
  for (const platform::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
    const auto* mask = at->GetSceneObject().GetComponent<platform::RectMask>();
    if (mask != nullptr && mask->IsActiveAndEnabled()) masks.push_back(&at->GetSceneObject());
  }
  std::optional<platform::Rect> clip;
  for (platform::SceneObject* mask : masks) clip = platform::RectMask::Narrow(clip, ScreenRectOf(*mask));
  return clip;
}

// What of `object`'s screen rectangle shows through its masks: all of it outside every mask, a
// rectangle without area when the masks hide it all.
inline platform::Rect VisibleRectOf(platform::SceneObject& object) {
  const platform::Rect rect = ScreenRectOf(object);
  const std::optional<platform::Rect> clip = MaskClipOf(object);
  return clip ? platform::RectMask::Narrow(clip, rect) : rect;
}

// The point a finger aims at: the centre of what shows of the object's rectangle on the screen.
inline platform::Vector2 ScreenPointOf(platform::SceneObject& object) {
  return VisibleRectOf(object).Center();
}

inline bool Inside(platform::Rect outer, platform::Rect inner, float tolerance = kTolerance) {
  return inner.XMin() >= outer.XMin() - tolerance && inner.YMin() >= outer.YMin() - tolerance &&
         inner.XMax() <= outer.XMax() + tolerance && inner.YMax() <= outer.YMax() + tolerance;
}

inline bool Overlap(platform::Rect a, platform::Rect b) {
  return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

// The screen point at `fraction` of `object`'s screen rectangle: (0.5, 0.5) is its centre, where a
// finger aims.
inline platform::Vector2 ScreenPointOf(platform::SceneObject& object, platform::Vector2 fraction) {
  const platform::Rect rect = ScreenRectOf(object);
  return {rect.XMin() + rect.width * fraction.x, rect.YMin() + rect.height * fraction.y};
}

// Empty when a finger can tap `object` at the screen point `at`: the point lies on the screen and
// the first thing a touch there meets is `object` or lies below it. Otherwise what stops the tap,
// with the point: "off the screen at (x, y)" or "covered by <path> at (x, y)".
inline std::string TapProblem(platform::SceneObject& object, platform::Vector2 at) {
  if (!ScreenArea().Contains(at)) return PathOf(object) + " off the screen at " + Describe(at);
  const auto hits = platform::EventSystem::RaycastAll(at);
  const platform::SceneObject* top = hits.empty() ? nullptr : hits[0].gameObject.Get();
  if (top == nullptr) return PathOf(object) + " takes no touch at " + Describe(at);
  for (const platform::Transform* t = &top->GetTransform(); t != nullptr; t = t->Parent())
    if (&t->GetSceneObject() == &object) return {};
  return PathOf(object) + " covered by " + PathOf(*top) + " at " + Describe(at);
}

// TapProblem at `object`'s screen point.
inline std::string TapProblem(platform::SceneObject& object) {
  return TapProblem(object, ScreenPointOf(object));
}

// Taps `object` at the screen point `at` (a touch down and up through the event system) when a
// finger can; otherwise taps nothing and returns why not.
inline std::string Tap(platform::SceneObject& object, platform::Vector2 at, int frames = 10) {
  if (std::string problem = TapProblem(object, at); !problem.empty()) return problem;
  platform::Input::Instance().InjectTap(0, at);
  for (int i = 0; i < frames; ++i) platform::Engine::Instance().Step(1.0 / 60.0);
  return {};
}

// Tap at `object`'s screen point.
inline std::string Tap(platform::SceneObject& object, int frames = 10) {
  return Tap(object, ScreenPointOf(object), frames);
}

// Empty when `object`'s rectangle lies inside the safe area.
inline std::string OutsideSafeArea(platform::SceneObject& object) {
  const platform::Rect rect = VisibleRectOf(object);
  const platform::Rect safe = SafeArea();
  if (Inside(safe, rect)) return {};
  return PathOf(object) + " at " + Describe(rect) + " lies outside the safe area " + Describe(safe);
}

// Empty when `object`'s rectangle covers the whole screen.
inline std::string NotCoveringTheScreen(platform::SceneObject& object) {
  const platform::Rect rect = ScreenRectOf(object);
  if (Inside(rect, ScreenArea())) return {};
  return PathOf(object) + " at " + Describe(rect) + " leaves part of the screen " + Describe(ScreenArea()) +
         " uncovered";
}

inline bool IsBelow(const platform::SceneObject& object, const platform::SceneObject& root) {
  for (const platform::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
    if (&t->GetSceneObject() == &root) return true;
  return false;
}

// Whether `object` moves across `still` under a running tween (of itself or of a parent that is not
// also a parent of `still`): an effect in flight, a chip bursting from a wallet, passes over a
// text, it does not lie on it.
inline bool InFlightOver(const platform::SceneObject& object, const platform::SceneObject& still) {
  const auto& tweens = platform::TweenManager::Instance();
  for (const platform::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    if (IsBelow(still, t->GetSceneObject())) break;
    if (tweens.IsTweening(platform::TweenTarget(const_cast<platform::Transform&>(*t)))) return true;
  }
  return false;
}

// The button `label` is the caption of: the nearest button on it or above it below `root`.
inline const app::ButtonBase* ButtonOf(const platform::TextLabel& label, const platform::SceneObject& root) {
  for (const platform::Transform* t = &label.GetTransform(); t != nullptr; t = t->Parent()) {
    if (const auto* button = t->GetSceneObject().GetComponent<app::ButtonBase>()) return button;
    if (&t->GetSceneObject() == &root) break;
  }
  return nullptr;
}

// What is wrong with a shown text of the screen `root` as the player reads it, one line each:
// its drawn glyphs must lie on the screen and inside its own rectangle, no other element of the
// screen may be drawn over them (but for an effect in flight), and a button's caption must be centred on its
// button (within `centring` pixels) unless the button is a tile that shows more beside it. Empty for a text
// that is not drawn (empty, hidden, transparent or squeezed to nothing); an element squeezed to nothing draws
// over nothing.
// `items` is the frame's draw list (DrawList::Collect for rendering), which a caller checking many
// texts of one frame collects once.
inline std::vector<std::string> TextProblems(const platform::TextLabel& label,
                                             const platform::SceneObject& root,
                                             const std::vector<platform::DrawItem>& items,
                                             float centring = 2.0f) {
  std::vector<std::string> problems;
  const platform::SceneObject& object = label.GetSceneObject();
  if (label.Text().empty() || !object.ActiveInHierarchy() || !label.IsActiveAndEnabled()) return problems;
  const auto self = std::find_if(items.begin(), items.end(), [&](const platform::DrawItem& item) {
    return item.object == &object && item.text != nullptr;
  });
  if (self == items.end()) return problems;
  const std::string path = PathOf(object);
  const platform::Rect whole = ScreenRectOfLocal(label.GetRectTransform(), label.TextBounds());
  // A text squeezed to nothing (a card turned edge-on) is not drawn either, nor is one its masks
  // hide; of a text a mask cuts, what shows is checked.
  const std::optional<platform::Rect> clip = self->clip;
  const platform::Rect glyphs = clip ? platform::RectMask::Narrow(clip, whole) : whole;
  if (glyphs.width <= 0.0f || glyphs.height <= 0.0f) return problems;
  const platform::Rect own = ScreenRectOfLocal(label.GetRectTransform(), label.GetRectTransform().GetRect());
  if (!Inside(ScreenArea(), glyphs))
    problems.push_back(
        fmt::format("{0} \"{1}\" drawn at {2} runs off the screen", path, label.Text(), Describe(glyphs)));
  if (!Inside(own, glyphs, 1.0f))
    problems.push_back(fmt::format("{0} \"{1}\" drawn at {2} is cut off by its rectangle {3}", path,
                                   label.Text(), Describe(glyphs), Describe(own)));
  for (auto later = self + 1; later != items.end(); ++later) {
    if (later->object == nullptr || !IsBelow(*later->object, root) || later->color.a <= 0.0f ||
        InFlightOver(*later->object, object))
      continue;
    const platform::Rect area = later->VisibleBounds().value_or(platform::Rect{});
    if (area.width <= 0.0f || area.height <= 0.0f || !Overlap(area, glyphs)) continue;
    problems.push_back(fmt::format("{0} \"{1}\" is drawn over by {2} at {3}", path, label.Text(),
                                   PathOf(*later->object), Describe(area)));
  }
  const app::ButtonBase* button = ButtonOf(label, root);
  // A tile (a picture or another text beside the text, both on one button) has no caption to centre:
  // the text is one of its parts. A button's own backdrop or rim lies under its caption and does not
  // make it a tile.
  const auto isTile = [&] {
    const platform::SceneObject& pressed = button->GetSceneObject();
    return std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& item) {
      if (item.object == nullptr || item.object == &object || item.object == &pressed ||
          !IsBelow(*item.object, pressed) || item.color.a <= 0.0f)
        return false;
      const platform::Rect area = item.VisibleBounds().value_or(platform::Rect{});
      return area.width > 0.0f && area.height > 0.0f && !Overlap(area, glyphs);
    });
  };
  // A caption a mask cuts shows only a part, which is not centred on what shows of its button.
  const bool cut = !(glyphs == whole);
  if (button != nullptr && !cut && !isTile()) {
    const platform::Rect box = ScreenRectOf(const_cast<platform::SceneObject&>(button->GetSceneObject()));
    const platform::Vector2 offset{glyphs.Center().x - box.Center().x, glyphs.Center().y - box.Center().y};
    if (std::abs(offset.x) > centring || std::abs(offset.y) > centring)
      problems.push_back(fmt::format("{0} \"{1}\" sits {2} off the centre of its button {3}", path,
                                     label.Text(), Describe(offset), PathOf(button->GetSceneObject())));
  }
  return problems;
}

inline std::vector<std::string> TextProblems(const platform::TextLabel& label,
                                             const platform::SceneObject& root, float centring = 2.0f) {
  return TextProblems(label, root, platform::DrawList::Collect(platform::DrawList::Purpose::Render),
                      centring);
}

// Every shown text problem of the screen `root` (TextProblems of each label below it, with the
// centring `centringOf` gives a label; 2 pixels for every label without it).
inline std::vector<std::string> TextProblemsOf(
    platform::SceneObject& root, const std::function<float(const platform::TextLabel&)>& centringOf = {}) {
  std::vector<std::string> problems;
  const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
  std::vector<const platform::Transform*> pending{&root.GetTransform()};
  while (!pending.empty()) {
    const platform::Transform* at = pending.back();
    pending.pop_back();
    if (!at->GetSceneObject().ActiveInHierarchy()) continue;
    for (const platform::TextLabel* label : at->GetSceneObject().GetComponents<platform::TextLabel>()) {
      std::vector<std::string> found =
          TextProblems(*label, root, items, centringOf ? centringOf(*label) : 2.0f);
      problems.insert(problems.end(), found.begin(), found.end());
    }
    for (std::size_t i = at->ChildCount(); i > 0; --i) pending.push_back(at->GetChild(i - 1));
  }
  return problems;
}

// A text the frame draws, with the screen rectangle of its glyphs.
struct DrawnText {
  const platform::TextLabel* label = nullptr;
  platform::Rect glyphs;
};

// Whether `text` has a character a player can read: not empty, not only blanks.
inline bool HasReadableCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\n' && c != '\t'; });
}

// The texts of the frame's draw list `items` that draw a readable glyph, visible and at a size.
inline std::vector<DrawnText> DrawnTexts(const std::vector<platform::DrawItem>& items) {
  std::vector<DrawnText> texts;
  for (const platform::DrawItem& item : items) {
    if (item.object == nullptr || item.text == nullptr || item.color.a <= 0.0f) continue;
    const auto* label = item.object->GetComponent<platform::TextLabel>();
    if (label == nullptr || !HasReadableCharacter(label->Text())) continue;
    const platform::Rect glyphs = ScreenRectOfLocal(label->GetRectTransform(), label->TextBounds());
    if (glyphs.width <= 0.0f || glyphs.height <= 0.0f) continue;
    texts.push_back({label, glyphs});
  }
  return texts;
}

// Empty when the button `object` shows what it does: the drawn glyphs of a text lie inside its
// screen rectangle, or, for a toggle (`beside`), on its row just beside it (within its own width of
// its left or right edge). Otherwise the button's path, its rectangle and what is wrong.
inline std::string CaptionProblem(platform::SceneObject& object, const std::vector<DrawnText>& texts,
                                  bool beside = false) {
  const platform::Rect box = ScreenRectOf(object);
  for (const DrawnText& text : texts) {
    if (!beside) {
      if (Inside(box, text.glyphs, 1.0f)) return {};
      continue;
    }
    const float middle = text.glyphs.Center().y;
    if (middle < box.YMin() || middle > box.YMax()) continue;
    const float gapRight = text.glyphs.XMin() - box.XMax();
    const float gapLeft = box.XMin() - text.glyphs.XMax();
    if ((gapRight >= -kTolerance && gapRight <= box.width) ||
        (gapLeft >= -kTolerance && gapLeft <= box.width))
      return {};
  }
  return PathOf(object) + " at " + Describe(box) +
         (beside ? " has no caption drawn beside it" : " has no caption drawn on it");
}

// Whether `text` reads as a name from the code rather than a word: a single word (no blank) with
// a capital after a small letter inside it ("ExitToLobby") or an underscore between letters
// ("ingameoptions_ante"). Markup tags are not read.
inline bool IsIdentifier(const std::string& text) {
  std::string plain;
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) plain.push_back(c);
    if (c == '>') inTag = false;
  }
  const auto first = plain.find_first_not_of(" \n\t");
  if (first == std::string::npos) return false;
  plain = plain.substr(first, plain.find_last_not_of(" \n\t") - first + 1);
  if (plain.find_first_of(" \n\t") != std::string::npos) return false;
  const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto isLetter = [&](char c) { return isLower(c) || isUpper(c); };
  for (std::size_t i = 1; i < plain.size(); ++i) {
    if (isLower(plain[i - 1]) && isUpper(plain[i])) return true;
    if (plain[i] == '_' && isLetter(plain[i - 1]) && i + 1 < plain.size() && isLetter(plain[i + 1]))
      return true;
  }
  return false;
}

// The objects of the buttons below `root` that are shown, in hierarchy order: what a player can
// see to tap. Shown is active in the hierarchy and drawn at a size: a button grown from nothing is
// not shown until it has grown, nor one its masks hide.
inline std::vector<platform::SceneObject*> ShownButtons(platform::SceneObject& root) {
  std::vector<platform::SceneObject*> buttons;
  std::vector<platform::Transform*> pending{&root.GetTransform()};
  while (!pending.empty()) {
    platform::Transform* at = pending.back();
    pending.pop_back();
    platform::SceneObject& object = at->GetSceneObject();
    if (!object.ActiveInHierarchy()) continue;
    if (!object.GetComponents<app::ButtonBase>().empty()) {
      const platform::Rect rect = VisibleRectOf(object);
      if (rect.width > 1.0f && rect.height > 1.0f) buttons.push_back(&object);
    }
    for (std::size_t i = at->ChildCount(); i > 0; --i) pending.push_back(at->GetChild(i - 1));
  }
  return buttons;
}

// The scene as the running client lays its UI out, for a test that opens UI prefabs: the client's
// screen templates (app/views/screen_templates.h: every UI canvas carries the CanvasScaler, the
// screen handler works in the reference layout), the test's own main camera (if it made one) given
// its CameraController, and an event system to take the taps. Call it before the first canvas is
// made.
inline void UseClientScreens() {
  app::views::RegisterScreenTemplates(app::views::TemplateRegistration::All);
  if (platform::Camera* camera = platform::Camera::Main();
      camera != nullptr && camera->GetSceneObject().GetComponent<app::screens::CameraController>() == nullptr)
    camera->GetSceneObject().AddComponent<app::screens::CameraController>();
  if (platform::EventSystem::Current() == nullptr)
    platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
}

// Swipes across `object` where the player sees it: a touch down at its screen point, moved by `dx`
// pixels across and `dy` up (screen y grows upwards) over eight frames, then lifted. Empty when a
// finger could start there; otherwise why not (as TapProblem), with nothing swiped.
inline std::string Swipe(platform::SceneObject& object, float dx, float dy = 0.0f) {
  if (std::string problem = TapProblem(object); !problem.empty()) return problem;
  const platform::Vector2 from = ScreenPointOf(object);
  auto& input = platform::Input::Instance();
  input.InjectTouchDown(0, from);
  for (int step = 1; step <= 8; ++step) {
    platform::Engine::Instance().Step(1.0 / 60.0);
    const float done = static_cast<float>(step) / 8.0f;
    input.InjectTouchMove(0, {from.x + dx * done, from.y + dy * done});
  }
  platform::Engine::Instance().Step(1.0 / 60.0);
  input.InjectTouchUp(0, {from.x + dx, from.y + dy});
  platform::Engine::Instance().Step(1.0 / 60.0);
  return {};
}

// What the parts below `content` draw more than a pixel outside the screen rectangle of `frame`
// (a scroll view's or carousel's viewport), one line each: by the draw list (what shows of each
// item), and by the rendered screen, whose pixels outside the frame must be the same with and
// without `content` drawn. `render` false leaves the rendering out (it takes a while on a big screen).
inline std::vector<std::string> DrawnOutside(platform::SceneObject& content, platform::SceneObject& frame,
                                             bool render = true) {
  std::vector<std::string> problems;
  const platform::Rect view = ScreenRectOf(frame);
  const platform::Rect allowed =
      platform::Rect::MinMax(view.XMin() - 1.0f, view.YMin() - 1.0f, view.XMax() + 1.0f, view.YMax() + 1.0f);
  for (const platform::DrawItem& item : platform::DrawList::Collect(platform::DrawList::Purpose::Render)) {
    if (item.object == nullptr || !IsBelow(*item.object, content)) continue;
    const std::optional<platform::Rect> shown = item.VisibleBounds();
    if (shown && !Inside(allowed, *shown, 0.0f))
      problems.push_back(fmt::format("{0} drawn at {1} outside the frame {2}", PathOf(*item.object),
                                     Describe(*shown), Describe(view)));
  }
  if (!render) return problems;
  const platform::Rect screen = ScreenArea();
  const auto width = static_cast<int>(screen.width);
  const auto height = static_cast<int>(screen.height);
  platform::Texture2D with(width, height);
  platform::SceneRenderer::Render(with);
  content.SetActive(false);
  platform::Texture2D without(width, height);
  platform::SceneRenderer::Render(without);
  content.SetActive(true);
  int painted = 0;
  std::string first;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const platform::Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      if (allowed.Contains(centre) || with.GetPixel32(x, y) == without.GetPixel32(x, y)) continue;
      if (painted++ == 0) first = Describe(centre);
    }
  }
  if (painted > 0)
    problems.push_back(fmt::format("{0} pixels painted outside the frame {1}, the first at {2}", painted,
                                   Describe(view), first));
  return problems;
}

}  // namespace kavrik::screen_checks
