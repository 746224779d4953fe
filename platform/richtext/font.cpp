/*
 * Opens font faces through FreeType and serves advances and coverage pictures from them, keeping
 * each result after the first request. Loading a character overwrites the face's single glyph
 * slot, so Advance and Glyph hold the font's mutex from lookup to stored result. Fonts sits above
 * with a regular and a bold slot, each opened at most once until SetFiles resets it.
 */
#include "platform/richtext/font.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/engine/console.h"

namespace kavrik::platform {

namespace {

// A slant of about 11 degrees, as oblique faces lean.
constexpr FT_Fixed kSlant = 0x3333;  // 0.2 in 16.16

std::string Reason(FT_Error error) {
  const char* text = FT_Error_String(error);
  return text != nullptr ? std::string(text) : fmt::format("FreeType error {0}", static_cast<int>(error));
}

// Packs the inputs into separate bits: slant in bit 0, pixel size from bit 1, code point from bit
// 32. Code point 0x41 at 16 pixels, slanted, gives 0x41 in the upper half and 33 in the lower. A
// negative size would spill over the code point, so Glyph clamps the size before it builds the
// key.
std::uint64_t GlyphKey(char32_t codePoint, int pixelSize, bool slanted) {
  return (static_cast<std::uint64_t>(codePoint) << 32) | (static_cast<std::uint64_t>(pixelSize) << 1) |
         (slanted ? 1u : 0u);
}

}  // namespace

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes before its library, because FT_Done_FreeType also destroys the faces opened from
  // it. The null checks let this clean up after an Open that stopped halfway.
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, std::string* error) {
  // Owns the handles from the start, so every early return below releases whatever was already
  // opened.
  auto face = std::make_unique<Face>();
  FT_Error status = FT_Init_FreeType(&face->library);
  if (status == 0) status = FT_New_Face(face->library, file.c_str(), 0, &face->face);
  if (status != 0) {
    if (error != nullptr) *error = Reason(status);
    return nullptr;
  }
  // A zero units_per_EM must stop here: the constructor and Advance divide by it.
  if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0) {
    if (error != nullptr) *error = "not a scalable font";
    return nullptr;
  }
  return std::shared_ptr<Font>(new Font(std::move(face)));
}

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {
  const float em = static_cast<float>(face_->face->units_per_EM);
  ascent_ = static_cast<float>(face_->face->ascender) / em;
  // FreeType gives the descender as negative below the baseline; -512 at 2048 units per em becomes
  // 0.25.
  descent_ = -static_cast<float>(face_->face->descender) / em;
}

Font::~Font() = default;

float Font::Advance(char32_t codePoint) const {
  std::lock_guard lock(mutex_);
  if (const auto found = advances_.find(codePoint); found != advances_.end()) return found->second;
  FT_Face face = face_->face;
  float advance = 0.0f;
  // Unscaled metrics: the advance in font units, independent of any pixel size or hinting.
  if (FT_Load_Char(face, codePoint, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
    advance = static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
  }
  // A failed load is kept as 0 too, so that character takes no width and is not loaded again.
  advances_.emplace(codePoint, advance);
  return advance;
}

std::shared_ptr<const GlyphBitmap> Font::Glyph(char32_t codePoint, int pixelSize, bool slanted) const {
  // Clamped before the key is made, so requests for 600 and 512 pixels share one picture.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  std::lock_guard lock(mutex_);
  const std::uint64_t key = GlyphKey(codePoint, pixelSize, slanted);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  auto glyph = std::make_shared<GlyphBitmap>(Rasterise(codePoint, pixelSize, slanted));
  const std::size_t bytes = glyph->coverage.size() + sizeof(GlyphBitmap);
  // Checked before the new picture is added, so the total stays within the bound. The count covers
  // the coverage bytes and the struct, not the map's own overhead.
  if (cachedBytes_ + bytes > kMaxCachedBytes) {
    glyphs_.clear();  // pictures still being drawn stay alive with their holders
    cachedBytes_ = 0;
  }
  cachedBytes_ += bytes;
  glyphs_.emplace(key, glyph);
  return glyph;
}

std::size_t Font::CachedBytes() const {
  std::lock_guard lock(mutex_);
  return cachedBytes_;
}

// A failure draws as nothing (an empty picture), and is kept like any other.
GlyphBitmap Font::Rasterise(char32_t codePoint, int pixelSize, bool slanted) const {
  GlyphBitmap glyph;
  FT_Face face = face_->face;
  // In 16.16 fixed point this maps x to x + 0.2y: a point 100 pixels above the baseline moves
  // about 20 to the right, and the baseline stays put. The transform remains set on the face, so
  // it is set for upright glyphs as well; otherwise they would lean after a slanted one.
  FT_Matrix slant{0x10000, slanted ? kSlant : 0, 0, 0x10000};
  FT_Set_Transform(face, &slant, nullptr);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
      FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
    return glyph;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  // The copy below takes one byte per pixel, so any other pixel mode yields the empty picture.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
  for (int row = 0; row < glyph.height; ++row) {
    // Source rows lie `pitch` bytes apart, which can differ from the width, so they are packed one
    // by one. The copy is needed because the next load reuses the slot's buffer.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.width),
                source, static_cast<std::size_t>(glyph.width));
  }
  return glyph;
}

Fonts& Fonts::Instance() {
  static Fonts fonts;
  return fonts;
}

Fonts::Fonts() {
  regular_.file = kRegularFile;
  bold_.file = kBoldFile;
}

// The caller holds mutex_. `tried` is set before opening, so a failure is logged once and later
// calls return nullptr without touching the file.
std::shared_ptr<const Font> Fonts::Load(Slot& slot) {
  if (slot.tried) return slot.font;
  slot.tried = true;
  std::string error;
  slot.font = Font::Open(slot.file, &error);
  if (slot.font == nullptr) {
    Console::Instance().LogError(
        fmt::format("Fonts: cannot open the font file \"{0}\" ({1}); texts are drawn as blocks",
                    slot.file.string(), error));
  }
  return slot.font;
}

std::shared_ptr<const Font> Fonts::Regular() {
  std::lock_guard lock(mutex_);
  return Load(regular_);
}

std::shared_ptr<const Font> Fonts::Bold() {
  std::lock_guard lock(mutex_);
  return Load(bold_);
}

// Goes to Load directly: Regular and Bold lock mutex_ themselves, and a std::mutex must not be
// locked twice by one thread.
std::shared_ptr<const Font> Fonts::For(bool bold) {
  std::lock_guard lock(mutex_);
  if (bold) {
    if (auto font = Load(bold_)) return font;
  }
  return Load(regular_);
}

void Fonts::SetFiles(std::filesystem::path regular, std::filesystem::path bold) {
  std::lock_guard lock(mutex_);
  // A fresh slot has `tried` false, so the next request opens the new file; fonts already handed
  // out live on with their holders.
  regular_ = Slot{std::move(regular), nullptr, false};
  bold_ = Slot{std::move(bold), nullptr, false};
}

}  // namespace kavrik::platform
