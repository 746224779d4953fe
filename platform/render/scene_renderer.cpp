/*
 * Paints the collected draw items into a texture in software, later ones over earlier. Render
 * clears the target, scales each item's area and clip from screen to target pixels and gives it to
 * a Painter of its own. The Painter passes text on to PaintText, samples pictures, and fills
 * anything else as a solid or radially masked area. Spans are cut to the target and the clip
 * first, which is what lets Blend write without a bounds check.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/render/text_painter.h"
#include "platform/render/texture.h"
#include "platform/ui/camera.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/screen.h"

namespace kavrik::platform {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;

struct Span {
  int begin;
  int end;  // exclusive
};

// Pixels whose centres lie in [low, high), clipped to [0, limit).
Span PixelSpan(float low, float high, int limit) {
  // A pixel's centre is its index plus 0.5, hence the shift. From 1.5 to 3.5 gives begin 1 and end
  // 3: pixel 1 (centre 1.5) is in, pixel 3 (centre 3.5) is left to the neighbour.
  const int begin = std::clamp(static_cast<int>(std::ceil(low - 0.5f)), 0, limit);
  // Using begin as the lower bound turns a reversed range into an empty span.
  const int end = std::clamp(static_cast<int>(std::ceil(high - 0.5f)), begin, limit);
  return {begin, end};
}

// The pixels an item may paint: the whole target, or those whose centres lie inside its clip.
struct Window {
  Span xs;
  Span ys;
};

Window WindowOf(const Texture2D& target, const std::optional<Rect>& clip) {
  if (!clip) return {{0, target.Width()}, {0, target.Height()}};
  return {PixelSpan(clip->XMin(), clip->XMax(), target.Width()),
          PixelSpan(clip->YMin(), clip->YMax(), target.Height())};
}

Span Within(Span span, Span window) {
  const int begin = std::max(span.begin, window.begin);
  return {begin, std::max(begin, std::min(span.end, window.end))};
}

// Paints one item; it refers to the target and item without owning them, so both must outlive it.
// color_ and alpha_ are what Blend lays down, and PaintPicture changes them for each pixel.
class Painter {
 public:
  Painter(Texture2D& target, const DrawItem& item)
      : target_(target), item_(item), window_(WindowOf(target, item.clip)) {
    const Color32 c = Color32::FromColor(item.color);
    color_ = c;
    alpha_ = c.a;
  }

  void Paint() {
    if (alpha_ == 0) return;
    if (item_.text != nullptr) {
      PaintText(target_, *item_.text, item_.area, item_.color, item_.clip);
      return;
    }
    const Rect bounds = item_.area.Bounds();
    // A texture with no pixels is treated as none, and the area gets the plain colour.
    if (item_.texture != nullptr && item_.texture->Width() > 0 && item_.texture->Height() > 0) {
      PaintPicture(bounds);
      return;
    }
    const Span xs = Within(PixelSpan(bounds.XMin(), bounds.XMax(), target_.Width()), window_.xs);
    const Span ys = Within(PixelSpan(bounds.YMin(), bounds.YMax(), target_.Height()), window_.ys);
    // The spans already select pixels by centre, so an unturned, unmasked box needs no Covers
    // test; for a turned or radial area they are only a bounding box.
    const bool solidBox = item_.area.IsAxisAligned() && !item_.radial;
    for (int y = ys.begin; y < ys.end; ++y) {
      if (solidBox && alpha_ == 255) {
        target_.FillRow(xs.begin, y, xs.end - xs.begin, color_);
        continue;
      }
      for (int x = xs.begin; x < xs.end; ++x) {
        if (solidBox || Covers({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) Blend(x, y);
      }
    }
  }

 private:
  // The picture stretched over the area, times the item's colour. A picture larger than its place
  // on the screen is averaged over each pixel's footprint (up to 4 x 4 texels), so that thin
  // strokes of a shrunk picture stay visible instead of falling between sampled texels.
  void PaintPicture(const Rect& bounds) {
    const Texture2D& picture = *item_.texture;
    const Span xs = Within(PixelSpan(bounds.XMin(), bounds.XMax(), target_.Width()), window_.xs);
    const Span ys = Within(PixelSpan(bounds.YMin(), bounds.YMax(), target_.Height()), window_.ys);
    const float tw = static_cast<float>(picture.Width());
    const float th = static_cast<float>(picture.Height());
    // Texels per target pixel along each axis: 300 texels over 100 pixels gives 3. A zero-length
    // axis divides to infinity, which Footprint turns into 1.
    const int nx = Footprint(tw / std::hypot(item_.area.u.x, item_.area.u.y));
    const int ny = Footprint(th / std::hypot(item_.area.v.x, item_.area.v.y));
    const Color32 tint = color_;
    for (int y = ys.begin; y < ys.end; ++y) {
      for (int x = xs.begin; x < xs.end; ++x) {
        const std::optional<Vector2> unit =
            item_.area.ToUnit({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        if (!unit || unit->x < 0.0f || unit->x >= 1.0f || unit->y < 0.0f || unit->y >= 1.0f) continue;
        // Centres the footprint on the sampled texel: at 10.5 with nx 3 it reads texels 9 to 11.
        // Near an edge this can go outside the picture, so the read is the clamped one.
        const int tx = static_cast<int>(unit->x * tw) - nx / 2;
        const int ty = static_cast<int>(unit->y * th) - ny / 2;
        unsigned sum[4] = {0, 0, 0, 0};
        for (int j = 0; j < ny; ++j) {
          for (int i = 0; i < nx; ++i) {
            const Color32 texel = picture.GetPixel32Clamped(tx + i, ty + j);
            sum[0] += texel.r;
            sum[1] += texel.g;
            sum[2] += texel.b;
            sum[3] += texel.a;
          }
        }
        const unsigned n = static_cast<unsigned>(nx * ny);
        // Average, then tint with rounding: nine reds summing to 900 average 100, and a tint of
        // 128 makes (12800 + 127) / 255 = 50. The result goes into the members because Blend reads
        // them.
        color_ = {static_cast<std::uint8_t>((sum[0] / n * tint.r + 127) / 255),
                  static_cast<std::uint8_t>((sum[1] / n * tint.g + 127) / 255),
                  static_cast<std::uint8_t>((sum[2] / n * tint.b + 127) / 255), 255};
        alpha_ = static_cast<std::uint8_t>((sum[3] / n * tint.a + 127) / 255);
        if (alpha_ != 0) Blend(x, y);
      }
    }
    color_ = tint;
    alpha_ = tint.a;
  }

  static int Footprint(float texelsPerPixel) {
    if (!std::isfinite(texelsPerPixel)) return 1;
    return std::clamp(static_cast<int>(std::lround(texelsPerPixel)), 1, 4);
  }

  bool Covers(Vector2 centre) const {
    const std::optional<Vector2> unit = item_.area.ToUnit(centre);
    if (!unit || unit->x < 0.0f || unit->x >= 1.0f || unit->y < 0.0f || unit->y >= 1.0f) return false;
    return !item_.radial || InSlice(*unit);
  }

  // Measures the angle round the centre from the area's u axis towards v, then how far it is
  // turned from the start. Clockwise from 90 degrees with amount 0.25, a pixel at 45 is turned 45
  // and lies within 90; one at 135 gives -45, wraps to 315 and is left out. An amount of 0 paints
  // nothing.
  bool InSlice(Vector2 unit) const {
    const RadialMask& mask = *item_.radial;
    // Pixel lengths, not unit ones, keep the angle true in an area that isn't square.
    const float dx = (unit.x - 0.5f) * std::hypot(item_.area.u.x, item_.area.u.y);
    const float dy = (unit.y - 0.5f) * std::hypot(item_.area.v.x, item_.area.v.y);
    const float angle = std::atan2(dy, dx) * kDegrees;
    float turned = mask.clockwise ? mask.startDegrees - angle : angle - mask.startDegrees;
    turned = std::fmod(turned, 360.0f);
    if (turned < 0.0f) turned += 360.0f;
    return turned < mask.amount * 360.0f;
  }

  void Blend(int x, int y) {
    std::uint8_t* p =
        target_.RawData().data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.Width()) +
                                    static_cast<std::size_t>(x)) *
                                       4;
    if (alpha_ == 255) {
      p[0] = color_.r;
      p[1] = color_.g;
      p[2] = color_.b;
      p[3] = 255;
      return;
    }
    const unsigned a = alpha_;
    const unsigned keep = 255 - a;
    p[0] = static_cast<std::uint8_t>((color_.r * a + p[0] * keep + 127) / 255);
    p[1] = static_cast<std::uint8_t>((color_.g * a + p[1] * keep + 127) / 255);
    p[2] = static_cast<std::uint8_t>((color_.b * a + p[2] * keep + 127) / 255);
    // Over an opaque pixel this comes back to 255, so a target cleared opaque stays opaque.
    p[3] = static_cast<std::uint8_t>(a + (p[3] * keep + 127) / 255);
  }

  Texture2D& target_;
  const DrawItem& item_;
  Window window_;
  Color32 color_;
  std::uint8_t alpha_ = 0;
};

// Screen pixels to target pixels.
ScreenQuad Scaled(const ScreenQuad& quad, float sx, float sy) {
  auto scale = [&](Vector2 v) { return Vector2{v.x * sx, v.y * sy}; };
  return {scale(quad.origin), scale(quad.u), scale(quad.v)};
}

}  // namespace

void SceneRenderer::Render(Texture2D& target) {
  const Camera* camera = Camera::Main();
  Color32 background = Color32::FromColor(camera != nullptr ? camera->BackgroundColor() : Color::Black());
  background.a = 255;
  target.Fill(background);
  if (target.Width() == 0 || target.Height() == 0) return;
  const float sx = static_cast<float>(target.Width()) / static_cast<float>(Screen::Instance().Width());
  const float sy = static_cast<float>(target.Height()) / static_cast<float>(Screen::Instance().Height());
  // Each item is copied, since its area and clip are rescaled in place. Both must use the same
  // factors, or the clip would cut in the wrong place; a 960-wide target of a 1920-wide screen
  // gives sx 0.5.
  for (DrawItem item : DrawList::Collect(DrawList::Purpose::Render)) {
    item.area = Scaled(item.area, sx, sy);
    if (item.clip)
      item.clip = Rect{item.clip->x * sx, item.clip->y * sy, item.clip->width * sx, item.clip->height * sy};
    Painter(target, item).Paint();
  }
}

}  // namespace kavrik::platform
