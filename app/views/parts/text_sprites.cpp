#include "app/views/parts/text_sprites.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/assets/resources.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace kavrik::app::views::parts {

namespace {

using platform::Color;
using platform::Texture2D;

constexpr int kIcon = kTextIconSize;
constexpr Color kErrorRed{0.86f, 0.20f, 0.18f, 1.0f};
constexpr Color kSignalBlue{0.35f, 0.75f, 1.0f, 1.0f};

// Paints the icon cell at `cell` with `paint` (x, y from the cell's lower-left texel; transparent
// where it gives no colour).
void PaintCell(Texture2D& texture, int cell, const std::function<Color(float, float)>& paint) {
  for (int y = 0; y < kIcon; ++y) {
    for (int x = 0; x < kIcon; ++x)
      texture.SetPixel(cell * kIcon + x, y,
                       paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
  }
}

// The disc keeps a margin, so that the icon stands clear of the letters beside it.
Color ErrorIcon(float x, float y) {
  const float dx = x - kIcon / 2.0f, dy = y - kIcon / 2.0f;
  if (std::hypot(dx, dy) > 13.5f) return Color::Clear();
  const bool bar = std::abs(dx) < 2.2f && y > 13.0f && y < 25.0f;
  const bool dot = std::abs(dx) < 2.2f && y > 7.5f && y < 11.0f;
  return bar || dot ? Color::White() : kErrorRed;
}

// Three rings and a dot around the bottom centre, in the quarter that opens upwards.
Color WifiIcon(float x, float y) {
  const float dx = x - kIcon / 2.0f, dy = y - 4.0f;
  const float distance = std::hypot(dx, dy);
  if (distance < 3.5f) return kSignalBlue;
  const float angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
  if (angle < 45.0f || angle > 135.0f) return Color::Clear();
  for (const float ring : {9.0f, 16.0f, 23.0f})
    if (std::abs(distance - ring) < 2.0f) return kSignalBlue;
  return Color::Clear();
}

}  // namespace

std::shared_ptr<const platform::SpriteAtlas> MakeKavrikSpriteAssets() {
  return MakeTextIconAtlas(kKavrikSpriteAssets, {{"error_icon", ErrorIcon}, {"wifi_icon", WifiIcon}});
}

void RegisterTextSprites() {
  platform::Resources::Instance().RegisterSpriteAsset(kKavrikSpriteAssets, MakeKavrikSpriteAssets());
}

std::shared_ptr<const platform::SpriteAtlas> MakeTextIconAtlas(const std::string& assetName,
                                                               const std::vector<TextIcon>& icons) {
  auto texture = std::make_shared<Texture2D>(static_cast<int>(icons.size()) * kIcon, kIcon);
  texture->SetName(assetName);
  auto atlas = std::make_shared<platform::SpriteAtlas>(texture);
  for (std::size_t cell = 0; cell < icons.size(); ++cell) {
    PaintCell(*texture, static_cast<int>(cell), icons[cell].paint);
    atlas->Add(icons[cell].name, {static_cast<float>(cell) * kIcon, 0.0f, kIcon, kIcon});
  }
  return atlas;
}

}  // namespace kavrik::app::views::parts
