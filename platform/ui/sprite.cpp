/*
 * Create fills in a missing size, checks the settings and moves them into a shared, read-only
 * sprite.
 */
#include "platform/ui/sprite.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/render/texture.h"

namespace kavrik::platform {

namespace {

bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

std::shared_ptr<const Sprite> Sprite::Create(Settings settings) {
  // Runs before the checks so that the border is measured against the texture's size. A size of 0
  // x 32 is not replaced and is refused below.
  if (settings.size == Vector2{} && settings.texture != nullptr) {
    settings.size = {static_cast<float>(settings.texture->Width()),
                     static_cast<float>(settings.texture->Height())};
  }
  const SpriteBorder& b = settings.border;
  // Opposite borders may meet but not overlap: 40 and 60 fit a width of 100, 41 and 60 do not.
  const bool bordersFit = b.left >= 0.0f && b.right >= 0.0f && b.bottom >= 0.0f && b.top >= 0.0f &&
                          b.left + b.right <= settings.size.x && b.bottom + b.top <= settings.size.y;
  if (!Positive(settings.size.x) || !Positive(settings.size.y) || !Positive(settings.pixelsPerUnit) ||
      !bordersFit) {
    Console::Instance().LogError(fmt::format(
        "Sprite::Create refused \"{0}\": size {1} x {2}, {3} pixels per unit, border {4}/{5}/{6}/{7}",
        settings.name, settings.size.x, settings.size.y, settings.pixelsPerUnit, b.left, b.bottom, b.right,
        b.top));
    return nullptr;
  }
  // std::make_shared could not reach the private constructor.
  return std::shared_ptr<const Sprite>(new Sprite(std::move(settings)));
}

}  // namespace kavrik::platform
