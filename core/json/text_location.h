// TextLocation: where in a text an error arose, for messages.
//
// Create(text, start, position, contextSize) takes byte offsets into the UTF-8 text and counts,
// from `start` up to `position`, the line feeds (Line, from 0) and the characters since the last
// one (Column, from 0). Position, Column and the context size count UTF-16 units, as the platform
// counted characters. Context is the excerpt from contextSize units before the position to
// contextSize units after it (never before `start`), with "^" inserted at the position and line
// feeds and tabs shown as blanks. ToString gives "(column,line) context".
//
// A plain value holding a copy of the text; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrik::core {

struct TextLocation {
  std::string Text;
  std::size_t Position = 0;
  std::size_t Column = 0;
  std::size_t Line = 0;
  std::string Context;

  static TextLocation Create(std::string_view text, std::size_t start, std::size_t position,
                             std::size_t contextSize);
  std::string ToString() const;
};

}  // namespace kavrik::core
