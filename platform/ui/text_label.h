// TextLabel: a Graphic that shows a text. The text is kept exactly as given (markup included; this
// label interprets none of it). FontSize is in canvas units; Alignment places the text inside the
// rectangle.
//
// There are no fonts in the headless engine: the text's extent is estimated as
//   width  = FontSize x kAdvance x the code points of its longest line
//   height = FontSize x its number of lines ("\n" separates lines)
// and the renderer paints that block, clipped to the rectangle, in the label's colour, placed by
// the alignment. Rays hit the whole rectangle. An empty text paints nothing.
//
// Owned by its scene object; main thread only.
#pragma once

#include <string>
#include <utility>

#include "platform/ui/graphic.h"

namespace kavrik::platform {

class TextLabel : public Cloneable<TextLabel, Graphic> {
 public:
  static constexpr float kAdvance = 0.5f;

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  // A size that is not finite and above 0 is refused with a console error.
  void SetFontSize(float size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

  // The estimated extent of the text (see above).
  Vector2 PreferredSize() const override;

  std::optional<Paint> GetPaint() const override;

 private:
  std::string text_;
  float fontSize_ = 14.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace kavrik::platform
