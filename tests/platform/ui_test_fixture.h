// Shared by the UI, input and render tests: a fresh engine, screen, input and sorting layers per
// test, the console captured, and helpers that build canvases and elements at screen rectangles.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/sorting_layers.h"

namespace kavrik::platform {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousOutput_ = Console::Instance().SetOutput(&console_);
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    Console::Instance().SetOutput(previousOutput_);
  }

  static Engine& engine() { return Engine::Instance(); }
  static Input& input() { return Input::Instance(); }
  std::string ConsoleText() const { return console_.str(); }
  static void Frame() { Engine::Instance().Step(1.0 / 60.0); }

  static Canvas& MakeCanvas(const std::string& name, const std::string& layer = "Default", int order = 0) {
    SceneObject& object = engine().CreateSceneObject(name);
    Canvas& canvas = *object.AddComponent<Canvas>();
    canvas.SetSortingLayerId(SortingLayers::Instance().Add(layer));
    canvas.SetSortingOrder(order);
    return canvas;
  }

  // An element under `parent` whose rectangle is `rect` in the parent's rectangle, measured from
  // the parent's lower-left corner (on an overlay canvas of scale 1: screen pixels).
  template <typename T = Image>
  static T& MakeElement(Component& parent, const std::string& name, Rect rect) {
    SceneObject& object = engine().CreateSceneObject(name);
    RectTransform& transform = RectTransform::Of(object);
    transform.SetParent(&parent.GetTransform(), false);
    transform.SetAnchorMin({0.0f, 0.0f});
    transform.SetAnchorMax({0.0f, 0.0f});
    transform.SetPivot({0.0f, 0.0f});
    transform.SetSizeDelta(rect.Size());
    transform.SetAnchoredPosition(rect.Min());
    return *object.AddComponent<T>();
  }

  static std::shared_ptr<const Sprite> MakeSprite(const std::string& name, Vector2 pixels,
                                                  Color tint = Color::White()) {
    Sprite::Settings settings;
    settings.name = name;
    settings.size = pixels;
    settings.tint = tint;
    return Sprite::Create(settings);
  }

  // An empty element that covers its parent's rectangle.
  static RectTransform& MakeStretched(Component& parent, const std::string& name) {
    RectTransform& transform = RectTransform::Of(engine().CreateSceneObject(name));
    transform.SetParent(&parent.GetTransform(), false);
    transform.SetAnchorMin({0.0f, 0.0f});
    transform.SetAnchorMax({1.0f, 1.0f});
    transform.SetSizeDelta({0.0f, 0.0f});
    transform.SetAnchoredPosition({0.0f, 0.0f});
    return transform;
  }

  static EventSystem& MakeEventSystem() {
    return *engine().CreateSceneObject("EventSystem").AddComponent<EventSystem>();
  }

  static std::string TopmostAt(Vector2 point) {
    const auto hits = EventSystem::RaycastAll(point);
    return hits.empty() ? std::string("(none)") : hits.front().gameObject->Name();
  }

 private:
  static void ResetAll() {
    Engine::Instance().ResetForTests();
    Screen::Instance().ResetForTests();
    Input::Instance().ResetForTests();
    SortingLayers::Instance().ResetForTests();
  }

  std::ostringstream console_;
  std::ostream* previousOutput_ = nullptr;
};

}  // namespace kavrik::platform
