// Sprite: a named picture that images and sprite renderers show. It has a size in pixels, a
// number of pixels per world unit (100 unless given), a pivot (the point, as a fraction of the
// size, that sits at its object's position), a nine-slice border in pixels (left, bottom, right,
// top) and the tint the headless renderer paints it with. A sprite may hold the texture it was cut
// from; the renderer paints the tint, not the texture.
//
// Immutable once made and shared (std::shared_ptr<const Sprite>); any thread may read it.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/math.h"

namespace kavrik::platform {

class Texture2D;

struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  friend constexpr bool operator==(SpriteBorder a, SpriteBorder b) = default;
};

class Sprite {
 public:
  struct Settings {
    std::string name;
    // Pixels; when left at 0 x 0 the texture's size is taken.
    Vector2 size;
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    Color tint = Color::White();
    std::shared_ptr<const Texture2D> texture;
  };

  // nullptr, with a console error, for a size that is not above 0, pixels per unit that are not
  // above 0, or a border wider or taller than the sprite.
  static std::shared_ptr<const Sprite> Create(Settings settings);

  const std::string& Name() const { return settings_.name; }
  Vector2 Size() const { return settings_.size; }
  float PixelsPerUnit() const { return settings_.pixelsPerUnit; }
  Vector2 Pivot() const { return settings_.pivot; }
  SpriteBorder Border() const { return settings_.border; }
  Color Tint() const { return settings_.tint; }
  const std::shared_ptr<const Texture2D>& Texture() const { return settings_.texture; }
  // The size in world units: Size / PixelsPerUnit.
  Vector2 BoundsSize() const { return settings_.size * (1.0f / settings_.pixelsPerUnit); }

 private:
  explicit Sprite(Settings settings) : settings_(std::move(settings)) {}

  Settings settings_;
};

}  // namespace kavrik::platform
