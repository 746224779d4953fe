// The small animators and the hyperlink handler, driven frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/views/widgets/animators.h"
#include "app/views/widgets/hyper_link_handler.h"
#include "app/views/widgets/remote_image.h"
#include "app/views/widgets/scroll_view_handler.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/os/url_opener.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_values.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "tests/app/app_test_fixture.h"

namespace kavrik::app {
namespace {

using Sprites = std::vector<std::shared_ptr<const platform::Sprite>>;

// Each sprite gets a texture of its own (1x1, 2x1, 3x1 and so on), so comparing sprite pointers
// tells exactly which frame of a sequence is showing. A count of zero gives an empty list.
Sprites MakeSprites(int count) {
  Sprites sprites;
  for (int i = 0; i < count; ++i) {
    sprites.push_back(SpriteOfTexture(std::make_shared<platform::Texture2D>(i + 1, 1)));
  }
  return sprites;
}

// Holds no state of its own. Each test hangs the widget under test on a fresh object and moves
// time forward by hand, so the expected values depend on the step sizes written in the test and
// not on the clock.
class WidgetAnimatorTest : public testing::AppTest {
 protected:
  platform::SceneObject& NewObject() { return platform::Engine::Instance().CreateSceneObject("widget"); }
  // Frames of exactly `seconds` each.
  static void Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) platform::Engine::Instance().Step(seconds);
  }
};

// With a duration of 1 s, a frame of 0.25 s moves alpha by 0.25. The turn at either end uses up a
// frame: the sequence is 0, 0.25, 0.5, 0.75, 1.0, 1.0, 0.75, where the second 1.0 is the clamped
// overshoot that reverses the direction.
TEST_F(WidgetAnimatorTest, AlphaLooperRisesFallsAndKeepsColour) {
  auto& object = NewObject();
  auto* renderer = object.AddComponent<platform::SpriteRenderer>();
  // The renderer starts opaque, yet alpha is 0 after one quarter-second frame, so the looper
  // counts from its own value and not from the renderer's. The unequal colour channels let the
  // green check at the end show that just the alpha is overwritten.
  renderer->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  auto* looper = object.AddComponent<SpriteAlphaLooper>();
  looper->SetRenderer(renderer);
  looper->SetDuration(1.0f);
  Frames(1, 0.25);  // falls below 0 at first: clamps and starts rising
  EXPECT_FLOAT_EQ(looper->Alpha(), 0.0f);
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(looper->Alpha(), 0.5f);
  Frames(3, 0.25);  // 0.75, 1.0, past 1 -> 1 and falling
  EXPECT_FLOAT_EQ(looper->Alpha(), 1.0f);
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(looper->Alpha(), 0.75f);
  EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.75f);
  EXPECT_FLOAT_EQ(renderer->GetColor().g, 0.4f);
}

// Three sprites played twice make six steps, and 0.6 s spread over six steps gives the 0.1 s step.
// The timed case must therefore report six frames and one completion, while the endless case goes
// on stepping and never completes.
TEST_F(WidgetAnimatorTest, SpriteSequenceCompletesAfterDurationOrNeverWhenEndless) {
  struct Case {
    const char* name;
    bool endless;
    int expectedCompletions;
  };
  for (const Case& c : {Case{"timed", false, 1}, Case{"endless", true, 0}}) {
    SCOPED_TRACE(c.name);
    auto& object = NewObject();
    auto* renderer = object.AddComponent<platform::SpriteRenderer>();
    auto* animator = object.AddComponent<SpriteSequenceAnimator>();
    SpriteAnimation& animation = animator->Animation();
    animation.SpriteRenderer = renderer;
    animation.Sprites = MakeSprites(3);
    animation.Duration = 0.6f;
    animation.UseDurationFrameRate = true;
    animation.LoopCount = 2;  // step 0.1 s
    animation.EndlessLoop = c.endless;
    int completions = 0;
    int frames = 0;
    // The callbacks hold references to locals of this loop pass, so the animator must not be
    // running when the pass ends. The timed one has finished by then and the endless one is
    // stopped below.
    animation.CompleteCallback.Subscribe([&] { ++completions; });
    animation.OnMiddleCallback.Subscribe([&] { ++frames; });
    animator->Play();
    // Forty frames of 0.05 s make 2 s, more than three times the timed run, so a surplus step or a
    // second completion would show up in the counts.
    Frames(40, 0.05);
    EXPECT_EQ(completions, c.expectedCompletions);
    EXPECT_GE(frames, 6);
    if (!c.endless) {
      EXPECT_EQ(frames, 6);
    }
    EXPECT_EQ(animator->IsPlaying(), c.endless);
    animator->StopAnimation();
    EXPECT_FALSE(animator->IsPlaying());
    // Stopping the endless animation puts the first sprite back, wherever in the sequence it was.
    // The timed case has already ended by itself, and the sprite it rests on is not checked.
    if (c.endless) {
      EXPECT_EQ(renderer->GetSprite(), animation.Sprites.front());
    }
  }
}

TEST_F(WidgetAnimatorTest, ImageSequenceSkipsFramesOnALongFrameAndIdlesWithoutSprites) {
  auto& object = NewObject();
  auto* image = object.AddComponent<platform::Image>();
  auto* animator = object.AddComponent<ImageSequenceAnimator>();
  animator->SetImage(image);
  // The 1.5 s spent without sprites must not be saved up. Carried over, it would make 18 steps out
  // of the next 0.35 s frame and leave index 2 instead of 3.
  Frames(3, 0.5);
  EXPECT_EQ(image->GetSprite(), nullptr);
  const Sprites sprites = MakeSprites(4);
  animator->SetSprites(sprites);
  // The value works as seconds per step, not as steps per second: 0.1 makes a frame of 0.35 s
  // advance three sprites and keep 0.05 s for the next frame.
  animator->SetFps(0.1f);
  Frames(1, 0.35);  // three steps at once
  EXPECT_EQ(animator->Index(), 3);
  EXPECT_EQ(image->GetSprite(), sprites[3]);
  // The frame is 0.06 s and not 0.05 s so that the sum of 0.11 s is clearly past the step and
  // float rounding cannot decide the result. Index 3 plus one wraps to 0 because there are four
  // sprites.
  Frames(1, 0.06);  // 0.05 left over + 0.06 -> one more, wrapping
  EXPECT_EQ(animator->Index(), 0);
}

// One degree per 0.2 s is five degrees per second, so the three rounds expect about 5, 10 and 15
// degrees. The tolerance of 0.3 degrees allows for small differences in where a frame falls within
// the tween.
TEST_F(WidgetAnimatorTest, RotationSpinsClockwiseWithoutEnd) {
  auto& object = NewObject();
  auto* animator = object.AddComponent<ImageRotationSequenceAnimator>();
  animator->SetImageTransform(&object.GetTransform());
  animator->StartRotate(0.5f, platform::Ease::Linear);  // one degree per 0.2 s
  float previous = 0.0f;
  for (int second = 1; second <= 3; ++second) {
    Frames(10, 0.1);
    const float angle = platform::EulerAngles(object.GetTransform().Rotation()).z;
    const float turned = 360.0f - angle;  // clockwise: z counts down from 360
    EXPECT_NEAR(turned, 5.0f * static_cast<float>(second), 0.3f);
    EXPECT_GT(turned, previous);
    previous = turned;
  }
  // One live tween after three seconds shows two things: the rotation has not run out, and
  // repeating it does not pile up further tweens.
  EXPECT_EQ(platform::TweenManager::Instance().ActiveCount(), 1u);
}

TEST_F(WidgetAnimatorTest, SortingLayerExposerAppliesWhenEnabledAndEdited) {
  // The layer is registered before the exposer refers to it by name.
  platform::SortingLayers::Instance().Add("Front");
  auto& object = NewObject();
  auto* renderer = object.AddComponent<platform::SpriteRenderer>();
  auto* exposer = object.AddComponent<SortingLayerExposer>();
  exposer->SetRenderer(renderer);
  // No frame is stepped after this call, so the layer and the order have to reach the renderer
  // within the call itself.
  exposer->SetSorting("Front", 7);
  EXPECT_EQ(renderer->SortingLayerName(), "Front");
  EXPECT_EQ(renderer->SortingOrder(), 7);
}

// A scroll list that records the events it receives (it takes no scroll-wheel events).
class RecordingList : public platform::Component,
                      public platform::IBeginDragHandler,
                      public platform::IDragHandler,
                      public platform::IEndDragHandler {
 public:
  void OnBeginDrag(platform::PointerEventData&) override { journal->push_back("list:begin"); }
  void OnDrag(platform::PointerEventData&) override { journal->push_back("list:drag"); }
  void OnEndDrag(platform::PointerEventData&) override { journal->push_back("list:end"); }
  // Borrowed from the test, which must set it before the first event, because the handlers use it
  // without a null check.
  std::vector<std::string>* journal = nullptr;
};

// The list and the handler's own events write to one shared journal, so the check covers their
// order as well as their number. beginDragEvent comes after endDragEvent, which means that neither
// the pointer press nor the start of the drag raises it.
TEST_F(WidgetAnimatorTest, ScrollHandlerPassesDragsToTheListInOrder) {
  std::vector<std::string> journal;
  // The list sits on a different object from the handler, so a drag can reach it just through the
  // link made by SetScrollRect.
  auto* list = NewObject().AddComponent<RecordingList>();
  list->journal = &journal;
  auto* handler = NewObject().AddComponent<ScrollViewHandler>();
  handler->SetScrollRect(list);
  handler->beginDragEvent.Subscribe([&] { journal.push_back("beginDragEvent"); });
  handler->endDragEvent.Subscribe([&] { journal.push_back("endDragEvent"); });
  platform::PointerEventData data;
  handler->OnPointerDown(data);
  handler->OnBeginDrag(data);
  handler->OnEndDrag(data);
  handler->OnScroll(data);
  EXPECT_EQ(journal, (std::vector<std::string>{"list:begin", "list:end", "endDragEvent", "beginDragEvent"}));
}

class HyperLinkTest : public testing::AppTest {
 protected:
  // The recording opener goes in after the base set-up and comes out before the base tear-down, so
  // link presses in these tests end up in a list and open no browser.
  void SetUp() override {
    AppTest::SetUp();
    opener_ = std::make_shared<platform::RecordingUrlOpener>();
    platform::UrlOpener::Set(opener_);
  }
  void TearDown() override {
    platform::UrlOpener::Set(nullptr);
    AppTest::TearDown();
  }

  // A 400 x 100 label with its lower-left corner at the screen's origin (no camera: overlay).
  HyperLinkHandler& MakeLabel(const std::string& markup) {
    auto& object = platform::Engine::Instance().CreateSceneObject("legal");
    auto& rect = platform::RectTransform::Of(object);
    // With the pivot at the lower-left corner the label covers x 0 to 400 and y 0 to 100. The text
    // begins at the top, so y 95 falls on its first line and y 10 lies below it.
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({400.0f, 100.0f});
    auto* label = object.AddComponent<platform::TextLabel>();
    label->SetFontSize(10.0f);
    label->SetText(markup);
    auto* handler = object.AddComponent<HyperLinkHandler>();
    handler->SetTextLabel(label);
    return *handler;
  }
  // Calls the handler directly, with no hit test in between. A press therefore reaches the chosen
  // handler even when several labels overlap or the point misses the text.
  void PressAt(HyperLinkHandler& handler, platform::Vector2 point) {
    platform::PointerEventData data;
    data.position = point;
    handler.OnPointerDown(data);
  }

  std::shared_ptr<platform::RecordingUrlOpener> opener_;
};

TEST_F(HyperLinkTest, OpensOnlyHttpsLinksUnderThePointer) {
  // At size 10 the font's glyphs are about 6 units wide: "ab" ends near x 12.5, the first link
  // near 40.5, the second starts near 43.7.
  auto& handler = MakeLabel(
      "ab<link=\"https://kavrik.example/tos?lang=en\">TERM</link> "
      "<link=\"http://kavrik.example/pp\">PRIV</link>");
  struct Case {
    const char* name;
    platform::Vector2 point;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"plain text", {3.0f, 95.0f}, {}},
      {"https link", {20.0f, 95.0f}, {"https://kavrik.example/tos?lang=en"}},
      {"http link refused", {50.0f, 95.0f}, {}},
      {"below the text", {20.0f, 10.0f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The opener outlives the cases, so it is emptied first; otherwise an address opened by one
    // case would count against the next.
    opener_->Clear();
    PressAt(handler, c.point);
    EXPECT_EQ(opener_->Opened(), c.opened);
  }
  // The handler does find the http link at this point. The empty result of the refused case
  // therefore comes from the scheme check and not from a press that missed the text.
  EXPECT_EQ(handler.LinkAt({50.0f, 95.0f}), "http://kavrik.example/pp");
}

TEST_F(HyperLinkTest, RefusesSchemesThatAreNotWebOrStore) {
  // The list mixes schemes that are not allowed with an address that has no scheme at all and an
  // empty one. The text starts at x 0 with glyphs about 6 units wide, so x 3 is inside the first
  // letter.
  for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "//host/x", ""}) {
    SCOPED_TRACE(address);
    opener_->Clear();
    auto& handler = MakeLabel(std::string("<link=\"") + address + "\">GO</link>");
    PressAt(handler, {3.0f, 95.0f});
    EXPECT_TRUE(opener_->Opened().empty());
  }
  // An accepted scheme, pressed at the same point of the same text, proves that the presses in the
  // loop did land on a link. Without it, the loop would also pass if no press ever hit.
  auto& store = MakeLabel("<link=\"market://details?id=kavrik\">GO</link>");
  PressAt(store, {3.0f, 95.0f});
  EXPECT_EQ(opener_->Opened(), std::vector<std::string>{"market://details?id=kavrik"});
}

}  // namespace
}  // namespace kavrik::app
