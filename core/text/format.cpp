/*
 * Expands "{0}" templates by copying literal runs and replacing items with their arguments' text.
 * AppendFormat drives the scan: ParseItem reads an item and moves the position past it, then
 * AppendItem looks up the argument, has it append itself and pads it. Any failure returns false up
 * to AppendFormat, which cuts the output back to its starting length; TryFormat turns that into
 * nullopt and FormatArgs into the bare template.
 */
#include "core/text/format.h"

#include "core/text/utf16.h"

namespace kavrik::core {

// A false result can leave part of a date in `out`; AppendFormat does the cutting back.
bool FormatArg::Append(std::string& out, std::string_view formatString) const {
  switch (kind_) {
    case Kind::Null: return true;
    case Kind::Text: out += text_; return true;
    case Kind::Number: return AppendNumber(out, number_, formatString);
    case Kind::Date: return AppendDateTime(out, date_, isUtc_, formatString);
    // SetCustom stored the function and the pointer together, and the function casts the pointer
    // back to the type it was made for.
    case Kind::Custom: append_(out, custom_); return true;
  }
  return false;
}

namespace {

// The format view points into the template, so an Item is valid no longer than that text.
struct Item {
  std::size_t index = 0;
  long alignment = 0;
  std::string_view formatString;
};

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t& value) {
  const std::size_t start = pos;
  value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + static_cast<std::size_t>(text[pos] - '0');
    // Checked after every digit, so the value stops long before it could overflow, and one item's
    // padding stays within a million blanks.
    if (value > 1'000'000) return false;
    ++pos;
  }
  // At least one digit is required, which is what rejects "{}" and "{0,}".
  return pos > start;
}

// Parses the item whose "{" is at `pos`; leaves `pos` after its "}".
bool ParseItem(std::string_view text, std::size_t& pos, Item& item) {
  ++pos;
  if (!ReadNumber(text, pos, item.index)) return false;
  SkipBlanks(text, pos);
  if (pos < text.size() && text[pos] == ',') {
    ++pos;
    SkipBlanks(text, pos);
    const bool left = pos < text.size() && text[pos] == '-';
    if (left) ++pos;
    std::size_t width = 0;
    if (!ReadNumber(text, pos, width)) return false;
    item.alignment = left ? -static_cast<long>(width) : static_cast<long>(width);
    SkipBlanks(text, pos);
  }
  if (pos < text.size() && text[pos] == ':') {
    // The first "}" ends the item, even when doubled: in "{0:N0}}" the second one is left over as
    // a lone brace and the template fails.
    const std::size_t close = text.find('}', pos + 1);
    if (close == std::string_view::npos) return false;
    item.formatString = text.substr(pos + 1, close - pos - 1);
    if (item.formatString.find('{') != std::string_view::npos) return false;
    pos = close;
  }
  if (pos >= text.size() || text[pos] != '}') return false;
  ++pos;
  return true;
}

bool AppendItem(std::string& out, const Item& item, std::span<const FormatArg> args) {
  if (item.index >= args.size()) return false;
  if (item.alignment == 0) return args[item.index].Append(out, item.formatString);
  // Left-hand padding must be written before the text, so the text is built apart to be measured.
  // Text longer than the width is kept whole.
  std::string piece;
  if (!args[item.index].Append(piece, item.formatString)) return false;
  const std::size_t width = static_cast<std::size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
  const std::size_t length = Utf16Length(piece);
  const std::size_t padding = length < width ? width - length : 0;
  if (item.alignment > 0) out.append(padding, ' ');
  out += piece;
  if (item.alignment < 0) out.append(padding, ' ');
  return true;
}

// The first brace at or after `pos`, or npos: one pass with no call per character.
std::size_t FindBrace(std::string_view text, std::size_t pos) {
  const char* const data = text.data();
  for (std::size_t i = pos; i < text.size(); ++i) {
    if (data[i] == '{' || data[i] == '}') return i;
  }
  return std::string_view::npos;
}

}  // namespace

bool AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  const std::size_t rollback = out.size();
  std::size_t pos = 0;
  while (pos < format.size()) {
    const std::size_t brace = FindBrace(format, pos);
    if (brace == std::string_view::npos) {
      out.append(format.substr(pos));
      break;
    }
    out.append(format.substr(pos, brace - pos));
    pos = brace;
    const char ch = format[pos];
    // Doubled braces are tested before items, so "{{0}}" prints "{0}" and names no argument.
    if (pos + 1 < format.size() && format[pos + 1] == ch) {
      out += ch;
      pos += 2;
      continue;
    }
    Item item;
    if (ch == '}' || !ParseItem(format, pos, item) || !AppendItem(out, item, args)) {
      // Text the caller already had in `out` stays; what this call appended goes.
      out.resize(rollback);
      return false;
    }
  }
  return true;
}

std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  if (!AppendFormat(out, format, args)) return std::nullopt;
  return out;
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
  if (auto text = TryFormat(format, args)) return std::move(*text);
  return std::string(format);
}

}  // namespace kavrik::core
