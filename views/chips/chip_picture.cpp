/*
 * Computes the chip's texture pixel by pixel on the first call and returns that same texture from
 * then on.
 */
#include "views/chips/chip_picture.h"

#include <cmath>

namespace kavrik::views {

namespace {

constexpr int kSide = 80;  // twice the chip sprite's 40 pixels
constexpr float kPi = 3.14159265358979323846f;

std::shared_ptr<const platform::Texture2D> DrawChip() {
  auto picture = std::make_shared<platform::Texture2D>(kSide, kSide);
  picture->SetName("Chip");
  constexpr platform::Color32 kRed{200, 30, 35, 255};
  constexpr platform::Color32 kWhite{245, 245, 245, 255};
  const float centre = static_cast<float>(kSide) * 0.5f;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Samples at pixel centres, so pixels 39 and 40 lie at -0.5 and +0.5 and the disc is
      // symmetric.
      const float dx = static_cast<float>(x) + 0.5f - centre;
      const float dy = static_cast<float>(y) + 0.5f - centre;
      const float r = std::hypot(dx, dy) / centre;
      if (r >= 1.0f) continue;  // transparent outside the disc
      // The angle in sixths of a circle, from -3 to 3.
      const float turn = std::atan2(dy, dx) / (2.0f * kPi) * 6.0f;
      // Adding 6 keeps fmod's argument positive: turn -0.25 gives 0.75 and stays red, where a bare
      // fmod would give -0.25 and pass the test.
      const bool edgeMark = r > 0.78f && std::fmod(turn + 6.0f, 1.0f) < 0.35f;
      const bool ring = r > 0.52f && r < 0.60f;
      picture->SetPixel32(x, y, edgeMark || ring ? kWhite : kRed);
    }
  }
  return picture;
}

}  // namespace

std::shared_ptr<const platform::Texture2D> ChipPicture() {
  static const std::shared_ptr<const platform::Texture2D> chip = DrawChip();
  return chip;
}

}  // namespace kavrik::views
