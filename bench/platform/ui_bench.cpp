// Cost of the UI layer per frame: a 500-object canvas (a vertical list of 100 rows laid out by a
// layout group, each row an image with an icon, a text label and a button with a badge)
// stepped once per frame with one pointer event raycast and delivered and a forced layout rebuild;
// the same frame with ten labels given new texts and measured (as counters and status lines are);
// and the same canvas rendered into a 1280 x 720 texture, its texts drawn with the font.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_label.h"

namespace kavrik::platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRows = 100;  // 5 objects each: 500

class TapCounter : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { benchmark::DoNotOptimize(++taps); }
  long taps = 0;
};

RectTransform& Child(Transform& parent, const std::string& name, Vector2 size) {
  SceneObject& object = Engine::Instance().CreateSceneObject(name);
  RectTransform& rect = RectTransform::Of(object);
  rect.SetParent(&parent, false);
  rect.SetSizeDelta(size);
  return rect;
}

// The rows' labels of the canvas BuildCanvas made last.
std::vector<TextLabel*>& RowLabels() {
  static std::vector<TextLabel*> labels;
  return labels;
}

VerticalLayoutGroup& BuildCanvas() {
  RowLabels().clear();
  Engine& engine = Engine::Instance();
  engine.ResetForTests();
  Screen::Instance().ResetForTests();
  Input::Instance().ResetForTests();
  engine.CreateSceneObject("EventSystem").AddComponent<EventSystem>();
  SceneObject& canvasObject = engine.CreateSceneObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  RectTransform& list = Child(canvasObject.GetTransform(), "list", {1280.0f, 720.0f});
  auto& layout = *list.GetSceneObject().AddComponent<VerticalLayoutGroup>();
  layout.SetSpacing(1.0f);
  layout.SetChildControlWidth(true);
  layout.SetChildForceExpandWidth(true);
  for (int i = 0; i < kRows; ++i) {
    RectTransform& row = Child(list.GetTransform(), "row", {1280.0f, 6.0f});
    row.GetSceneObject().AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
    Child(row.GetTransform(), "icon", {6.0f, 6.0f}).GetSceneObject().AddComponent<Image>();
    auto* label =
        Child(row.GetTransform(), "label", {400.0f, 6.0f}).GetSceneObject().AddComponent<TextLabel>();
    label->SetText("Row " + std::to_string(i));
    label->SetFontSize(6.0f);
    RowLabels().push_back(label);
    RectTransform& button = Child(row.GetTransform(), "button", {60.0f, 6.0f});
    button.GetSceneObject().AddComponent<Image>()->SetColor({0.0f, 0.6f, 0.0f, 0.8f});
    button.GetSceneObject().AddComponent<TapCounter>();
    Child(button.GetTransform(), "badge", {8.0f, 4.0f}).GetSceneObject().AddComponent<Image>();
  }
  engine.Step(kFrame);  // Start and first layout are not what is measured
  return layout;
}

void BM_UiFrame500Objects(benchmark::State& state) {
  VerticalLayoutGroup& layout = BuildCanvas();
  const auto objects = static_cast<std::int64_t>(Engine::Instance().SceneObjectCount());
  bool down = true;
  for (auto _ : state) {
    const Vector2 point{640.0f, 702.0f};  // the badge of the third row's button
    if (down) {
      Input::Instance().InjectTouchDown(0, point);
    } else {
      Input::Instance().InjectTouchUp(0, point);
    }
    down = !down;
    layout.SetLayoutDirty();
    Engine::Instance().Step(kFrame);
  }
  state.counters["objects"] = static_cast<double>(objects);
  Engine::Instance().ResetForTests();
}

void BM_UiFrame500ObjectsWithTextUpdates(benchmark::State& state) {
  VerticalLayoutGroup& layout = BuildCanvas();
  const std::vector<TextLabel*> labels = RowLabels();
  long tick = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < 10 && i < labels.size(); ++i) {
      labels[i]->SetText("Chips " + std::to_string(tick * 10 + static_cast<long>(i)));
      benchmark::DoNotOptimize(labels[i]->PreferredSize());
    }
    ++tick;
    layout.SetLayoutDirty();
    Engine::Instance().Step(kFrame);
  }
  Engine::Instance().ResetForTests();
}

void BM_UiRaycast500Objects(benchmark::State& state) {
  BuildCanvas();
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({640.0f, 702.0f}));
  Engine::Instance().ResetForTests();
}

void BM_UiRender500ObjectsTo1280x720(benchmark::State& state) {
  BuildCanvas();
  Texture2D target(1280, 720);
  for (auto _ : state) {
    SceneRenderer::Render(target);
    benchmark::DoNotOptimize(target.RawData().data());
  }
  Engine::Instance().ResetForTests();
}

BENCHMARK(BM_UiFrame500Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrame500ObjectsWithTextUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRaycast500Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRender500ObjectsTo1280x720)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavrik::platform
