/*
 * Backs an RGBA32 image with one packed byte vector whose size stays width x height x 4.
 * Reinitialize sets the size and the constructor goes through it, so a refused size leaves a new
 * texture at 0 x 0 and an existing one as it was. Pixel access checks the coordinates before it
 * computes a byte offset, and Fill hands the whole image to FillRow as one run.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

namespace {

std::uint8_t ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also NaN
  if (channel >= 1.0f) return 255;
  // The returns above keep the product inside 0..255, so the cast cannot wrap; 0.5 gives 127.5,
  // which lround takes to 128.
  return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

}  // namespace

Color32 Color32::FromColor(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color Color32::ToColor() const {
  constexpr float k = 1.0f / 255.0f;
  return {static_cast<float>(r) * k, static_cast<float>(g) * k, static_cast<float>(b) * k,
          static_cast<float>(a) * k};
}

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

bool Texture2D::Reinitialize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    Console::Instance().LogError(fmt::format("Texture2D: a {0} x {1} texture is refused", width, height));
    return false;
  }
  width_ = width;
  height_ = height;
  // assign rewrites every byte, so old pixels are cleared even when the size does not change.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  return true;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (!Contains(x, y)) {
    Console::Instance().LogError(fmt::format(
        "Texture2D::GetPixel: ({0}, {1}) is outside the {2} x {3} texture", x, y, width_, height_));
    return {0, 0, 0, 0};
  }
  const std::uint8_t* p = pixels_.data() + Offset(x, y);
  return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (!Contains(x, y)) {
    Console::Instance().LogError(fmt::format(
        "Texture2D::SetPixel: ({0}, {1}) is outside the {2} x {3} texture", x, y, width_, height_));
    return;
  }
  std::uint8_t* p = pixels_.data() + Offset(x, y);
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

// On an empty texture the count is 0 and FillRow returns before its bounds check, so nothing is
// logged.
void Texture2D::Fill(Color32 color) { FillRow(0, 0, width_ * height_, color); }

void Texture2D::FillRow(int x, int y, int count, Color32 color) {
  if (count <= 0) return;
  // Only the end of the image bounds a run, not the end of its row: in a 4 x 4 texture, 6 pixels
  // from (2, 0) fill two in row 0 and four in row 1.
  if (!Contains(x, y) || Offset(x, y) + static_cast<std::size_t>(count) * 4 > pixels_.size()) {
    Console::Instance().LogError(
        fmt::format("Texture2D::FillRow: {0} pixels from ({1}, {2}) do not fit the {3} x {4} texture", count,
                    x, y, width_, height_));
    return;
  }
  const std::uint8_t pattern[4] = {color.r, color.g, color.b, color.a};
  std::uint8_t* p = pixels_.data() + Offset(x, y);
  std::memcpy(p, pattern, 4);
  // Doubling copies: the filled prefix is the pattern repeated.
  std::size_t filled = 4;
  const std::size_t total = static_cast<std::size_t>(count) * 4;
  while (filled < total) {
    // Never longer than the filled prefix, so source and destination do not overlap; 5 pixels (20
    // bytes) grow 4, 8, 16, 20.
    const std::size_t chunk = std::min(filled, total - filled);
    std::memcpy(p + filled, p, chunk);
    filled += chunk;
  }
}

bool Texture2D::LoadRawData(std::span<const std::uint8_t> data) {
  if (data.size() != pixels_.size()) return false;
  std::copy(data.begin(), data.end(), pixels_.begin());
  return true;
}

}  // namespace kavrik::platform
