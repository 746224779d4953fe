/*
 * Turns markup into styled characters in one pass from left to right. At each '<', Run looks for
 * the closing '>', splits the tag into name, value and attributes, and lets Apply change the open
 * styles, links or sprites. A tag refused at any of these steps is no error: its '<' goes out as
 * text and the scan resumes right behind it. Emit stamps the styles open at that moment on each
 * character, so a tag affects only what follows it.
 */
#include "platform/richtext/rich_text_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/richtext/utf8.h"

namespace kavrik::platform {

namespace {

// Counted from the '<', so the '>' may sit at most 127 bytes behind it; this bounds the look-ahead
// each '<' costs.
constexpr std::size_t kMaxTagLength = 128;
constexpr float kMaxSize = 10000.0f;
constexpr std::string_view kNoParseEnd = "</noparse>";

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr std::array<NamedColor, 8> kNamedColors = {{
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 165.0f / 255.0f, 0.0f, 1.0f}},
    {"purple", {128.0f / 255.0f, 0.0f, 128.0f / 255.0f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
}};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `text` equals `lower`, a lower-case text, letters compared in any case.
bool EqualsLower(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) { return Lower(a) == b; });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = Lower(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// #RGB, #RGBA, #RRGGBB, #RRGGBBAA, or a name.
std::optional<Color> ParseColor(std::string_view text) {
  if (text.empty() || text[0] != '#') {
    for (const NamedColor& named : kNamedColors) {
      if (EqualsLower(text, named.name)) return named.color;
    }
    return std::nullopt;
  }
  const std::string_view digits = text.substr(1);
  // Up to 4 digits count as the short form, more as the long one; the next test then leaves
  // exactly 3, 4, 6 or 8, so "#12" and "#12345" are refused.
  const std::size_t perChannel = digits.size() <= 4 ? 1 : 2;
  if (digits.size() != 3 * perChannel && digits.size() != 4 * perChannel) return std::nullopt;
  std::array<float, 4> channels = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t channel = 0; channel * perChannel < digits.size(); ++channel) {
    int value = 0;
    for (std::size_t k = 0; k < perChannel; ++k) {
      const int digit = HexDigit(digits[channel * perChannel + k]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // A single digit stands for itself doubled, which times 17 gives: 8 becomes 136 (0x88) and F
    // becomes 255, so "#F80" is 1, 136/255, 0 with alpha left at 1.
    channels[channel] = static_cast<float>(perChannel == 1 ? value * 17 : value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// N, N%, Nem or Npx, N a finite number from 0 to kMaxSize.
std::optional<RichTextSize> ParseSize(std::string_view text) {
  float number = 0.0f;
  // from_chars ignores the locale and stops at the first character outside the number, leaving the
  // unit at `rest`. It also reads "inf" and "nan", which the finite test refuses.
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || !std::isfinite(number) || number < 0.0f || number > kMaxSize)
    return std::nullopt;
  const std::string_view unit(rest, static_cast<std::size_t>(text.data() + text.size() - rest));
  if (unit.empty() || EqualsLower(unit, "px")) return RichTextSize{number, false};
  if (unit == "%") return RichTextSize{number, true};
  // Em becomes a percentage: "1.5em" is kept as 150, the same as "150%".
  if (EqualsLower(unit, "em")) return RichTextSize{number * 100.0f, true};
  return std::nullopt;
}

// A sprite index: 1 to 9 digits.
std::optional<int> ParseIndex(std::string_view text) {
  // Nine digits keep the value within a 32-bit int: 999999999 is below 2147483647.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int index = 0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (error != std::errc() || rest != text.data() + text.size() || index < 0) return std::nullopt;
  return index;
}

}  // namespace

RichText RichTextParser::Run() && {
  out_.markup_ = std::string(markup_);
  std::size_t at = 0;
  while (at < markup_.size()) {
    if (interpret_ && markup_[at] == '<') {
      const std::size_t end = TagEnd(at);
      if (end != std::string_view::npos) {
        const std::optional<Tag> tag = ReadTag(markup_.substr(at + 1, end - at - 1));
        // Apply returns false without having changed any state, so falling through to emit the '<'
        // as text needs no undoing.
        if (tag && Apply(*tag)) {
          at = end + 1;
          // The stretch has to be copied before the loop looks at the next '<', or the tags inside
          // it would be interpreted.
          if (noParse_) at = EmitUntilNoParseEnd(at);
          continue;
        }
      }
    }
    // Reached for ordinary text and for a refused '<'. Only one code point is taken, so "<<b>"
    // yields a visible '<' and then a working bold tag.
    const utf8::Decoded decoded = utf8::DecodeAt(markup_, at);
    Emit(decoded.codePoint);
    at += decoded.length;
  }
  // A link still open at the end of the text gets its count here; it would otherwise stay 0.
  CloseLink();
  return std::move(out_);
}

// The '>' that closes the tag opened at `open`, or npos when another '<', the end or the length
// limit comes first.
std::size_t RichTextParser::TagEnd(std::size_t open) const {
  const std::size_t limit = std::min(markup_.size(), open + kMaxTagLength);
  for (std::size_t i = open + 1; i < limit; ++i) {
    // Quotes are not considered: in link="a>b" the tag ends at the '>' inside them, and ReadValue
    // then refuses the unclosed quote.
    if (markup_[i] == '>') return i;
    if (markup_[i] == '<') break;
  }
  return std::string_view::npos;
}

// Reads an optional '/', a name of letters, an optional value after '=', then key=value pairs. For
// sprite="ui" index=3 the name is "sprite", the value "ui", and the one attribute is index with 3.
std::optional<RichTextParser::Tag> RichTextParser::ReadTag(std::string_view body) {
  Tag tag;
  std::size_t at = 0;
  if (at < body.size() && body[at] == '/') {
    tag.closing = true;
    ++at;
  }
  while (at < body.size() && IsLetter(body[at])) tag.name.push_back(Lower(body[at++]));
  if (tag.name.empty()) return std::nullopt;
  if (at < body.size() && body[at] == '=') {
    tag.value = ReadValue(body, ++at);
    if (!tag.value) return std::nullopt;
  }
  while (at < body.size()) {
    const std::size_t gap = at;
    while (at < body.size() && body[at] == ' ') ++at;
    if (at == body.size()) break;
    std::string key;
    while (at < body.size() && IsLetter(body[at])) key.push_back(Lower(body[at++]));
    if (at == gap || key.empty() || at == body.size() || body[at] != '=') return std::nullopt;
    std::optional<Value> value = ReadValue(body, ++at);
    if (!value) return std::nullopt;
    tag.attributes.emplace_back(std::move(key), std::move(*value));
  }
  return tag;
}

// On success `at` is left just behind the value, past the closing quote if there is one. An empty
// value has to be quoted: link="" passes, link= does not.
std::optional<RichTextParser::Value> RichTextParser::ReadValue(std::string_view body, std::size_t& at) {
  if (at < body.size() && body[at] == '"') {
    const std::size_t close = body.find('"', at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    Value value{std::string(body.substr(at + 1, close - at - 1)), true};
    at = close + 1;
    return value;
  }
  const std::size_t start = at;
  while (at < body.size() && body[at] != ' ' && body[at] != '"') ++at;
  if (at == start || (at < body.size() && body[at] == '"')) return std::nullopt;
  return Value{std::string(body.substr(start, at - start)), false};
}

bool RichTextParser::Apply(const Tag& tag) {
  const std::string& name = tag.name;
  if (name == "b") return Toggle(bold_, tag);
  if (name == "i") return Toggle(italic_, tag);
  if (name == "u") return Toggle(underline_, tag);
  if (name == "s") return Toggle(strikethrough_, tag);
  if (name == "color") return ApplyColor(tag);
  if (name == "size") return ApplySize(tag);
  if (name == "link") return ApplyLink(tag);
  if (name == "sprite") return ApplySprite(tag);
  return ApplyStandalone(tag);
}

// The depth counts open tags, so a nested style lasts until its outermost tag closes. Each style
// has its own counter, so bold and italic may close in either order. A closing tag with nothing
// open is refused and shows as text.
bool RichTextParser::Toggle(int& depth, const Tag& tag) {
  if (!IsBare(tag)) return false;
  if (!tag.closing) {
    ++depth;
    return true;
  }
  if (depth == 0) return false;
  --depth;
  return true;
}

// Drops the innermost value, so the enclosing colour or size applies again.
template <typename T>
bool RichTextParser::Pop(std::vector<T>& stack, const Tag& tag) {
  if (!IsBare(tag) || stack.empty()) return false;
  stack.pop_back();
  return true;
}

bool RichTextParser::ApplyColor(const Tag& tag) {
  if (tag.closing) return Pop(colors_, tag);
  if (!tag.value || !tag.attributes.empty()) return false;
  const std::optional<Color> color = ParseColor(tag.value->text);
  if (color) colors_.push_back(*color);
  return color.has_value();
}

bool RichTextParser::ApplySize(const Tag& tag) {
  if (tag.closing) return Pop(sizes_, tag);
  if (!tag.value || !tag.attributes.empty()) return false;
  const std::optional<RichTextSize> size = ParseSize(tag.value->text);
  if (size) sizes_.push_back(*size);
  return size.has_value();
}

bool RichTextParser::ApplyLink(const Tag& tag) {
  if (tag.closing) {
    if (!IsBare(tag) || link_ < 0) return false;
    CloseLink();
    return true;
  }
  if (!tag.value || !tag.attributes.empty()) return false;
  // Links do not nest: a new one ends the one before it, and closing it brings no outer link back.
  CloseLink();
  link_ = static_cast<int>(out_.links_.size());
  out_.links_.push_back(RichTextLink{tag.value->text, out_.characters_.size(), 0});
  return true;
}

// Accepts an unquoted index alone, as in sprite=3, or exactly one attribute, a non-empty name or
// an index, with the tag's value as the optional asset.
bool RichTextParser::ApplySprite(const Tag& tag) {
  if (tag.closing) return false;
  RichTextSprite sprite;
  if (tag.value && tag.attributes.empty()) {
    const std::optional<int> index = tag.value->quoted ? std::nullopt : ParseIndex(tag.value->text);
    if (!index) return false;
    sprite.index = *index;
  } else {
    if (tag.attributes.size() != 1) return false;
    if (tag.value) sprite.asset = tag.value->text;
    const auto& [key, value] = tag.attributes.front();
    if (key == "name" && !value.text.empty()) {
      sprite.name = value.text;
    } else if (const std::optional<int> index = ParseIndex(value.text); key == "index" && index) {
      sprite.index = *index;
    } else {
      return false;
    }
  }
  // Taken before Emit appends the character, so it is the position that character will get. The
  // sprite is stored before Emit because the character carries its index.
  sprite.character = out_.characters_.size();
  out_.sprites_.push_back(std::move(sprite));
  Emit(kSpriteCharacter, static_cast<int>(out_.sprites_.size() - 1));
  return true;
}

bool RichTextParser::ApplyStandalone(const Tag& tag) {
  if (tag.closing || !IsBare(tag)) return false;
  if (tag.name == "br") {
    Emit(U'\n');
    return true;
  }
  if (tag.name == "noparse") {
    noParse_ = true;
    return true;
  }
  return false;
}

void RichTextParser::CloseLink() {
  if (link_ < 0) return;
  RichTextLink& link = out_.links_[static_cast<std::size_t>(link_)];
  // A link opened after 4 characters and closed after 9 gets a count of 5.
  link.count = out_.characters_.size() - link.first;
  link_ = -1;
}

// Text from `at` up to "</noparse>" (any case), which ends the stretch; returns where it goes on.
std::size_t RichTextParser::EmitUntilNoParseEnd(std::size_t at) {
  noParse_ = false;
  std::size_t end = at;
  while (end + kNoParseEnd.size() <= markup_.size() &&
         !EqualsLower(markup_.substr(end, kNoParseEnd.size()), kNoParseEnd)) {
    ++end;
  }
  if (end + kNoParseEnd.size() > markup_.size()) {
    EmitText(markup_.substr(at));
    return markup_.size();
  }
  EmitText(markup_.substr(at, end - at));
  return end + kNoParseEnd.size();
}

void RichTextParser::EmitText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Decoded decoded = utf8::DecodeAt(text, at);
    Emit(decoded.codePoint);
    at += decoded.length;
  }
}

void RichTextParser::Emit(char32_t codePoint, int sprite) {
  RichTextCharacter character{codePoint, sprite, {}};
  RichTextStyle& style = character.style;
  style.bold = bold_ > 0;
  style.italic = italic_ > 0;
  style.underline = underline_ > 0;
  style.strikethrough = strikethrough_ > 0;
  if (!colors_.empty()) style.color = colors_.back();
  if (!sizes_.empty()) style.size = sizes_.back();
  style.link = link_;
  out_.characters_.push_back(character);
  // The visible text gains one code point per character, but its byte offsets differ from
  // character indices once a code point needs several bytes.
  utf8::Append(out_.visibleText_, codePoint);
}

}  // namespace kavrik::platform
