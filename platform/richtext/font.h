// Font: one face of a TrueType/OpenType font file, read through FreeType, for laying text out and
// drawing it. Fonts: the faces the headless engine draws every text with (a sans-serif regular and
// bold face of DejaVu, which the setup script installs at fixed Debian paths).
//
// Metrics are in em: a glyph's advance of 0.6 is 0.6 x the font size wide. Glyph pictures
// (coverage, 0..255 per pixel, rows top first) are rasterised once per code point, pixel size and
// slant and kept, so a frame that draws the same texts again rasterises nothing; the kept pictures
// are bounded (kMaxCachedBytes): past it they are dropped and drawn afresh, so no stream of odd
// sizes and code points can grow memory without end. A code point the face lacks uses the face's
// missing-glyph box. Pixel sizes are clamped to 1..kMaxPixelSize, so a wild size from outside never asks for
// a huge picture.
//
// Fonts: Regular() and Bold() open their files on first use. A file that cannot be opened is one
// logged console error (naming the file and FreeType's reason) and nullptr from then on: the text
// components then fall back to their block estimate. SetFiles replaces the paths (tests, other
// installs) and forgets the opened faces.
//
// Thread safety: every operation of Font and Fonts may run on any thread (one mutex per face, one
// for Fonts). A glyph picture is shared: it stays valid while its holder keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace kavrik::platform {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;                        // pixels from the pen to the picture's left edge
  int top = 0;                         // pixels from the baseline up to the picture's top row
  std::vector<std::uint8_t> coverage;  // width x height, rows top first
};

class Font {
 public:
  static constexpr int kMaxPixelSize = 512;
  static constexpr std::size_t kMaxCachedBytes = std::size_t{32} << 20;

  // nullptr, with the reason in `error`, when FreeType cannot open `file` as a scalable face.
  static std::shared_ptr<Font> Open(const std::filesystem::path& file, std::string* error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The advance of `codePoint` in em.
  float Advance(char32_t codePoint) const;
  // Above and below the baseline, in em (both positive).
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  // The picture of `codePoint` at `pixelSize` pixels per em, upright or slanted (italic).
  std::shared_ptr<const GlyphBitmap> Glyph(char32_t codePoint, int pixelSize, bool slanted = false) const;
  // The bytes of the kept pictures (at most kMaxCachedBytes).
  std::size_t CachedBytes() const;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  // Under mutex_.
  GlyphBitmap Rasterise(char32_t codePoint, int pixelSize, bool slanted) const;

  std::unique_ptr<Face> face_;
  float ascent_ = 0.8f;
  float descent_ = 0.2f;
  mutable std::mutex mutex_;
  mutable std::unordered_map<char32_t, float> advances_;
  mutable std::unordered_map<std::uint64_t, std::shared_ptr<const GlyphBitmap>> glyphs_;
  mutable std::size_t cachedBytes_ = 0;
};

class Fonts {
 public:
  static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  static Fonts& Instance();

  std::shared_ptr<const Font> Regular();
  std::shared_ptr<const Font> Bold();
  // Bold() when `bold`, else Regular(); a missing bold face falls back to the regular one.
  std::shared_ptr<const Font> For(bool bold);

  void SetFiles(std::filesystem::path regular, std::filesystem::path bold);

 private:
  struct Slot {
    std::filesystem::path file;
    std::shared_ptr<const Font> font;
    bool tried = false;
  };
  Fonts();
  std::shared_ptr<const Font> Load(Slot& slot);

  std::mutex mutex_;
  Slot regular_;
  Slot bold_;
};

}  // namespace kavrik::platform
