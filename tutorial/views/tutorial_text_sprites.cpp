/*
 * Draws the tutorial's inline text icons from formulas instead of image files. Each icon function
 * takes a point and returns the colour there, or clear outside the shape; the two Make functions
 * pair these functions with the names used in texts and hand them to MakeTextIconAtlas. In the
 * shapes y grows upwards, so a heart's tip lies at low y. RegisterTutorialTextSprites builds both
 * atlases and registers them under their asset names.
 */
#include "tutorial/views/tutorial_text_sprites.h"

#include <algorithm>
#include <cmath>

#include "app/views/parts/text_sprites.h"
#include "platform/assets/resources.h"
#include "platform/ui/sprite_atlas.h"

namespace kavrik::tutorial::views {

namespace {

using platform::Color;

// Several shapes mix this with fixed coordinates that mirror about 16, such as the heart's lobes
// at 10.5 and 21.5. They stay symmetric only while this is 16, so changing kTextIconSize means
// reworking them.
constexpr float kMiddle = app::views::parts::kTextIconSize / 2.0f;
constexpr Color kSuitRed{0.85f, 0.10f, 0.15f, 1.0f};
constexpr Color kSuitBlack{0.08f, 0.08f, 0.10f, 1.0f};
// The seat's own marks of the round's results.
constexpr Color kWinnerGold{0.95f, 0.80f, 0.10f, 1.0f};
constexpr Color kKavrikOrange{0.90f, 0.30f, 0.10f, 1.0f};
constexpr Color kTieLilac{0.60f, 0.60f, 0.90f, 1.0f};
constexpr Color kCounterBox{0.15f, 0.15f, 0.20f, 1.0f};

bool InDisc(float x, float y, float centreX, float centreY, float radius) {
  return std::hypot(x - centreX, y - centreY) <= radius;
}

// The distance of (x, y) from the segment (ax, ay)..(bx, by).
float FromSegment(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  // `t` is how far along the segment the nearest point lies, clamped to its ends, which rounds off
  // a stroke drawn with this distance. The divisor is the squared length, so the two ends must
  // differ.
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

Color Where(bool inside, Color color) { return inside ? color : Color::Clear(); }

// The stem and foot that clubs and spades stand on.
bool Stem(float x, float y) {
  const float dx = std::abs(x - kMiddle);
  // The foot tapers upwards: its half-width is 5.5 at y = 3 and 2.5 at y = 6, where the narrower
  // stem of 1.8 carries on up to 13.
  return (y >= 3.0f && y <= 13.0f && dx <= 1.8f) || (y >= 3.0f && y <= 6.0f && dx <= 5.5f - (y - 3.0f));
}

Color Diamond(float x, float y) {
  // The scaled distances add up to 1 on the edge, which gives straight sides with a half-width of
  // 11 and a half-height of 14.5.
  return Where(std::abs(x - kMiddle) / 11.0f + std::abs(y - kMiddle) / 14.5f <= 1.0f, kSuitRed);
}

Color Heart(float x, float y) {
  const bool lobes = InDisc(x, y, 10.5f, 20.5f, 6.5f) || InDisc(x, y, 21.5f, 20.5f, 6.5f);
  // Opens from nothing at y = 3.5 to a half-width of 12.6 at y = 21 (17.5 * 0.72), where it merges
  // with the lobes.
  const bool point = y >= 3.5f && y <= 21.0f && std::abs(x - kMiddle) <= (y - 3.5f) * 0.72f;
  return Where(lobes || point, kSuitRed);
}

Color Spades(float x, float y) {
  const bool lobes = InDisc(x, y, 10.5f, 12.5f, 6.5f) || InDisc(x, y, 21.5f, 12.5f, 6.5f);
  const bool point = y >= 11.0f && y <= 29.0f && std::abs(x - kMiddle) <= (29.0f - y) * 0.72f;
  return Where(lobes || point || Stem(x, y), kSuitBlack);
}

Color Clubs(float x, float y) {
  // The small fourth disc fills the gap between the three leaves.
  const bool leaves = InDisc(x, y, kMiddle, 22.5f, 6.0f) || InDisc(x, y, 9.5f, 13.5f, 6.0f) ||
                      InDisc(x, y, 22.5f, 13.5f, 6.0f) || InDisc(x, y, kMiddle, 15.5f, 4.0f);
  return Where(leaves || Stem(x, y), kSuitBlack);
}

// A crown: a band and three points, each with a ball on its tip.
Color Winner(float x, float y) {
  const bool band = y >= 6.0f && y <= 12.0f && x >= 5.0f && x <= 27.0f;
  bool points = false;
  for (const float tip : {7.0f, kMiddle, 25.0f}) {
    // Each point narrows from a half-width of 4.5 at y = 12 to 0 at y = 25. The ball reaches down
    // to 24.3, so it overlaps the tip.
    points = points || (y >= 12.0f && y <= 25.0f && std::abs(x - tip) <= 4.5f * (25.0f - y) / 13.0f) ||
             InDisc(x, y, tip, 26.5f, 2.2f);
  }
  return Where(band || points, kWinnerGold);
}

Color Kavrik(float x, float y) {
  if (!InDisc(x, y, kMiddle, kMiddle, 14.5f)) return Color::Clear();
  const bool bar = x >= 10.0f && x <= 13.5f && y >= 8.0f && y <= 24.0f;
  // Both arms start at the bar's right edge; a distance of 1.9 makes strokes 3.8 thick.
  const bool arms = FromSegment(x, y, 13.5f, kMiddle, 22.0f, 24.0f) <= 1.9f ||
                    FromSegment(x, y, 13.5f, kMiddle, 22.0f, 8.0f) <= 1.9f;
  return bar || arms ? Color::White() : kKavrikOrange;
}

Color Tie(float x, float y) {
  if (!InDisc(x, y, kMiddle, kMiddle, 14.5f)) return Color::Clear();
  const bool across = x >= 9.0f && x <= 23.0f;
  const bool bars = across && ((y >= 10.5f && y <= 13.5f) || (y >= 18.5f && y <= 21.5f));
  return bars ? Color::White() : kTieLilac;
}

Color TrickZero(float x, float y) {
  if (std::abs(x - kMiddle) > 13.0f || std::abs(y - kMiddle) > 13.0f) return Color::Clear();
  // Squared radius of an ellipse, 1 on its outer edge. The lower bound of 0.5 puts the inner edge
  // at about 0.71 of that size, roughly 4.6 across and 6.4 up from the centre.
  const float ring = std::pow((x - kMiddle) / 6.5f, 2.0f) + std::pow((y - kMiddle) / 9.0f, 2.0f);
  return ring >= 0.5f && ring <= 1.0f ? Color::White() : kCounterBox;
}

}  // namespace

std::shared_ptr<const platform::SpriteAtlas> MakeCardIconSprites() {
  return app::views::parts::MakeTextIconAtlas(
      kCardIconSprites, {{"diamond", Diamond}, {"heart", Heart}, {"clubs", Clubs}, {"spades", Spades}});
}

std::shared_ptr<const platform::SpriteAtlas> MakeTutorialIconSprites() {
  return app::views::parts::MakeTextIconAtlas(
      kTutorialIconSprites,
      {{"winner", Winner}, {"kavrik", Kavrik}, {"tie", Tie}, {"trick_zero", TrickZero}});
}

void RegisterTutorialTextSprites() {
  platform::Resources& resources = platform::Resources::Instance();
  resources.RegisterSpriteAsset(kCardIconSprites, MakeCardIconSprites());
  resources.RegisterSpriteAsset(kTutorialIconSprites, MakeTutorialIconSprites());
}

}  // namespace kavrik::tutorial::views
