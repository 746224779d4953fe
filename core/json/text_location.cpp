/*
 * Works out an error's line, column and excerpt from byte offsets. Create clamps the offsets,
 * counts over the stretch between them and hands them to Excerpt, which converts to UTF-16 units
 * to measure the context and back to bytes to cut it.
 */
#include "core/json/text_location.h"

#include <algorithm>

#include "core/text/format.h"
#include "core/text/utf16.h"

namespace kavrik::core {

namespace {

std::string Excerpt(std::string_view text, std::size_t start, std::size_t position, std::size_t size) {
  const std::size_t startUnits = Utf16Length(text.substr(0, start));
  const std::size_t positionUnits = Utf16Length(text.substr(0, position));
  // The inner min keeps the unsigned subtraction from wrapping when fewer than size units precede
  // the position. For "ab\ncd" with start 0, position 4 and size 1, from is 3 and to is 5, giving
  // c^d.
  const std::size_t from =
      Utf16ToByteOffset(text, std::max(positionUnits - std::min(size, positionUnits), startUnits));
  const std::size_t to = Utf16ToByteOffset(text, positionUnits + size);
  std::string excerpt(text.substr(from, to - from));
  if (position >= from && position <= to) excerpt.insert(position - from, 1, '^');
  std::replace(excerpt.begin(), excerpt.end(), '\n', ' ');
  std::replace(excerpt.begin(), excerpt.end(), '\t', ' ');
  return excerpt;
}

}  // namespace

TextLocation TextLocation::Create(std::string_view text, std::size_t start, std::size_t position,
                                  std::size_t contextSize) {
  position = std::min(position, text.size());
  // Clamped after position, so that position - start cannot wrap below zero.
  start = std::min(start, position);
  const std::string_view counted = text.substr(start, position - start);
  const std::size_t lastLineFeed = counted.rfind('\n');
  TextLocation location;
  location.Text = std::string(text);
  location.Position = Utf16Length(text.substr(0, position));
  location.Line = static_cast<std::size_t>(std::count(counted.begin(), counted.end(), '\n'));
  location.Column =
      Utf16Length(lastLineFeed == std::string_view::npos ? counted : counted.substr(lastLineFeed + 1));
  location.Context = Excerpt(text, start, position, contextSize);
  return location;
}

std::string TextLocation::ToString() const { return Format("({0},{1}) {2}", Column, Line, Context); }

}  // namespace kavrik::core
