// Small value types of the UI layer: Rect (an axis-aligned rectangle given by its lower-left corner
// and size), RectOffset (padding of a layout group, in canvas units), TextAnchor (the nine points
// of a box that text and layout content align to). Plain values; any thread.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"

namespace kavrik::platform {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Half-open on the upper edges, so that rectangles that share an edge never both contain a point.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }

  friend constexpr bool operator==(Rect a, Rect b) = default;
};

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  constexpr float Horizontal() const { return left + right; }
  constexpr float Vertical() const { return top + bottom; }

  friend constexpr bool operator==(RectOffset a, RectOffset b) = default;
};

enum class TextAnchor : std::uint8_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// The anchor as a fraction of a box: x 0 (left) to 1 (right), y 0 (bottom) to 1 (top).
constexpr Vector2 AnchorFraction(TextAnchor anchor) {
  const auto index = static_cast<int>(anchor);
  const int column = index % 3;
  const int row = index / 3;
  return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

}  // namespace kavrik::platform
