// Texture2D: an RGBA32 image in memory, row 0 at the bottom (as screen and texture coordinates
// of the engine are), 4 bytes per pixel in R, G, B, A order, rows packed without padding.
// Color32 is one pixel; GetPixel / SetPixel convert from and to the linear 0..1 Color.
//
// Out-of-range coordinates: GetPixel gives transparent black and SetPixel ignores the write, both
// with a console error, so a bad index never touches memory outside the image. Sizes above
// kMaxSide on a side are refused.
//
// A plain value (copyable, movable); not thread-safe, like any container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace kavrik::platform {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  // Each channel clamped to 0..1 and rounded to the nearest of 0..255.
  static Color32 FromColor(Color color);
  Color ToColor() const;

  friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

class Texture2D {
 public:
  static constexpr int kMaxSide = 16384;

  Texture2D() = default;
  // Filled with transparent black. A side below 0 or above kMaxSide gives an empty (0 x 0)
  // texture, with a console error.
  Texture2D(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Changes the size and clears every pixel to transparent black; refused like the constructor.
  bool Reinitialize(int width, int height);

  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  void SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32::FromColor(color)); }
  Color32 GetPixel32(int x, int y) const;
  // The nearest pixel inside the image (edges repeat), quietly; transparent black when empty.
  Color32 GetPixel32Clamped(int x, int y) const {
    if (width_ == 0 || height_ == 0) return {0, 0, 0, 0};
    const std::size_t at =
        Offset(x < 0 ? 0 : (x >= width_ ? width_ - 1 : x), y < 0 ? 0 : (y >= height_ ? height_ - 1 : y));
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
  }
  void SetPixel32(int x, int y, Color32 color);
  void Fill(Color32 color);
  // Sets `count` pixels from (x, y) on along the packed rows; a span that does not fit is refused
  // with a console error.
  void FillRow(int x, int y, int count, Color32 color);

  // width x height x 4 bytes, row 0 (the bottom row) first.
  std::span<const std::uint8_t> RawData() const { return pixels_; }
  std::span<std::uint8_t> RawData() { return pixels_; }
  // Replaces the pixels; false (texture unchanged) when the size is not width x height x 4.
  bool LoadRawData(std::span<const std::uint8_t> data);

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  }

  int width_ = 0;
  int height_ = 0;
  std::string name_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace kavrik::platform
