// TextLabel: a Graphic that shows a text. The text is kept exactly as given (markup included);
// with RichText on (the default, as the engine's text component has it) its markup is interpreted
// when it is measured and drawn (rich_text.h: <b>, <i>, <color>, <size>, ...); with it off the
// text reads as typed. FontSize is in canvas units; Alignment places each line and the whole block
// inside the rectangle; with WordWrapping on (the default) lines break at the rectangle's width.
//
// Text is laid out with the engine's fonts (font.h) and drawn glyph by glyph by the renderer;
// PreferredSize is the unwrapped layout's width, and its height, or the wrapped lines' height when
// a wrapping label's text is wider than its rectangle. When no font file could be opened
// (a logged error) the layout falls back to its monospace estimate and the renderer paints the
// text's box as a block in the label's colour, clipped to the rectangle. Rays hit the whole
// rectangle. An empty text paints nothing.
//
// The layouts are kept and rebuilt only when the text, size, rectangle or settings change, so a
// frame that measures or draws an unchanged label lays nothing out again.
//
// Owned by its scene object; main thread only.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/richtext/text_block.h"
#include "platform/ui/graphic.h"

namespace kavrik::platform {

class TextLabel : public Cloneable<TextLabel, Graphic> {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  // A size that is not finite and above 0 is refused with a console error.
  void SetFontSize(float size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool RichTextEnabled() const { return richText_; }
  void SetRichTextEnabled(bool enabled) { richText_ = enabled; }
  bool WordWrapping() const { return wordWrapping_; }
  void SetWordWrapping(bool wrapping) { wordWrapping_ = wrapping; }

  // The measured extent of the text (see above).
  Vector2 PreferredSize() const override;
  // The text as drawn: laid out in the current rectangle (its area is the rectangle's size).
  const TextBlock& Block() const;
  // The box the drawn text fills, in the label's local space (like RectTransform::GetRect).
  Rect TextBounds() const;

  std::optional<Paint> GetPaint() const override;

 private:
  struct Cached {
    std::string text;
    TextBlockSettings settings;
    std::optional<TextBlock> block;
  };
  const TextBlock& Layout(Cached& cache, const TextBlockSettings& settings) const;

  std::string text_;
  float fontSize_ = 14.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  bool wordWrapping_ = true;
  mutable Cached measured_;
  mutable Cached drawn_;
};

}  // namespace kavrik::platform
