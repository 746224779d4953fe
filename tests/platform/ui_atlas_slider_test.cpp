// The sprite atlas: named rectangles of one texture, refused unless they name real pixels; and the
// UI slider's value, always within its ends and whole when asked.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/clone.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_atlas.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

using SpriteAtlasTest = UiFixture;

TEST_F(SpriteAtlasTest, NamedSpritesShareTheTextureAndKeepTheirRectangles) {
  auto texture = std::make_shared<const Texture2D>(64, 32);
  SpriteAtlas atlas(texture);
  ASSERT_TRUE(atlas.Add("avatar_0", {0, 0, 32, 32}));
  ASSERT_TRUE(atlas.Add("avatar_1", {32, 0, 32, 32}));
  const SpriteAtlas::Entry* entry = atlas.GetSprite("avatar_1");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->textureRect, (Rect{32, 0, 32, 32}));
  EXPECT_EQ(entry->sprite->Name(), "avatar_1");
  EXPECT_EQ(entry->sprite->Size(), (Vector2{32, 32}));
  // Both sprites refer to the atlas's own texture; adding an entry makes no copy of the pixels.
  EXPECT_EQ(entry->sprite->Texture(), texture);
  EXPECT_EQ(atlas.GetSprite("avatar_2"), nullptr);
  EXPECT_EQ(atlas.SpriteCount(), 2u);
}

TEST_F(SpriteAtlasTest, EntriesThatNameNoRealPixelsAreRefused) {
  struct Case {
    const char* name;
    std::string spriteName;
    Rect rect;
    bool withTexture;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The texture is 64 x 32, so a width of 8 from x 60 ends at 68 and a height of 8 from y 30 ends
  // at 38, both outside. Each row breaks one rule only: the taken name, for instance, comes with a
  // rectangle that would be accepted under another name.
  const Case cases[] = {
      {"empty name", "", {0, 0, 8, 8}, true},
      {"name taken", "taken", {8, 8, 8, 8}, true},
      {"past the right edge", "a", {60, 0, 8, 8}, true},
      {"past the top edge", "a", {0, 30, 8, 8}, true},
      {"left of the texture", "a", {-1, 0, 8, 8}, true},
      {"no width", "a", {0, 0, 0, 8}, true},
      {"not a number", "a", {nan, 0, 8, 8}, true},
      {"no texture", "a", {0, 0, 8, 8}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteAtlas atlas(c.withTexture ? std::make_shared<const Texture2D>(64, 32) : nullptr);
    // The first entry gives the name clash something to clash with. Without a texture even this
    // one would be refused, so it is left out there.
    if (c.withTexture) {
      ASSERT_TRUE(atlas.Add("taken", {0, 0, 8, 8}));
    }
    const std::size_t before = atlas.SpriteCount();
    // The console text keeps growing over the cases. Searching from its former length makes sure
    // the refusal found belongs to this call.
    const std::string consoleBefore = ConsoleText();
    EXPECT_FALSE(atlas.Add(c.spriteName, c.rect));
    EXPECT_EQ(atlas.SpriteCount(), before);
    EXPECT_NE(ConsoleText().find("SpriteAtlas::Add refused", consoleBefore.size()), std::string::npos);
    EXPECT_EQ(atlas.GetSprite("taken") == nullptr, !c.withTexture) << "the first entry stays as it was";
  }
}

using SliderTest = UiFixture;

TEST_F(SliderTest, TheValueStaysBetweenTheEndsWhicheverIsSetLast) {
  struct Case {
    const char* name;
    float min;
    float max;
    float value;
    float expected;
  };
  // With the ends reversed, 20 and 10, the range is still 10 to 20, so 25 becomes 20. An infinite
  // value is clamped like any other that is too large.
  const Case cases[] = {
      {"inside", 10, 20, 15, 15},
      {"below", 10, 20, 5, 10},
      {"above", 10, 20, 25, 20},
      {"ends reversed", 20, 10, 25, 20},
      {"infinite value", 10, 20, INFINITY, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slider& slider = *engine().CreateSceneObject("slider").AddComponent<Slider>();
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetValue(c.value);
    EXPECT_EQ(slider.Value(), c.expected);
  }
  Slider& slider = *engine().CreateSceneObject("slider").AddComponent<Slider>();
  slider.SetValue(0.75f);
  slider.SetMaxValue(0.5f);
  EXPECT_EQ(slider.Value(), 0.5f) << "a new end clamps the value at once";
  // NaN cannot be clamped and an end must be finite, so both calls are refused and the value and
  // lower end stay as they were.
  slider.SetValue(std::nanf(""));
  slider.SetMinValue(-INFINITY);
  EXPECT_EQ(slider.Value(), 0.5f);
  EXPECT_EQ(slider.MinValue(), 0.0f);
  EXPECT_NE(ConsoleText().find("Slider::SetValue refused"), std::string::npos);
  EXPECT_NE(ConsoleText().find("Slider::SetMinValue refused"), std::string::npos);
}

TEST_F(SliderTest, WholeNumbersRoundEveryValueAndTheRoundedValueDecidesTheChange) {
  Slider& slider = *engine().CreateSceneObject("slider").AddComponent<Slider>();
  slider.SetMaxValue(4.0f);
  slider.SetValue(1.4f);
  std::vector<float> raised;
  // Subscribed after 1.4 is set, so that change is not in the list. Neither is the step from 1.4
  // to 1 when the flag goes on: the value changes there without raising the event.
  slider.OnValueChanged().Subscribe([&](float value) { raised.push_back(value); });
  slider.SetWholeNumbers(true);
  EXPECT_EQ(slider.Value(), 1.0f) << "the value held is rounded when the flag goes on";
  slider.SetValue(1.2f);
  slider.SetValue(2.6f);
  // 2.6 rounds to 3 and is raised; 9 is held to the upper end and raised as 4.
  slider.SetValue(9.0f);
  EXPECT_EQ(raised, (std::vector<float>{3.0f, 4.0f})) << "1.2 rounds to the value held: no change";
  // Changed before cloning, so that the copy has to carry the flag over.
  slider.SetInteractable(false);
  Slider& copy = *Clone(slider.GetSceneObject())->GetComponent<Slider>();
  EXPECT_TRUE(copy.WholeNumbers());
  EXPECT_FALSE(copy.Interactable());
  EXPECT_EQ(copy.Value(), 4.0f);
}

}  // namespace
}  // namespace kavrik::platform
