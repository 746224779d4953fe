/*
 * Filters edits by content type and length, then passes the result to Change, which stores it,
 * updates the label and raises the event. Changing the content type or the limit runs the current
 * text through SetText again, so it obeys the new rule at once. The text is UTF-8, so the loops
 * step by whole decoded code points.
 */
#include "platform/ui/input_field.h"

#include <utility>

#include "platform/richtext/utf8.h"
#include "platform/ui/text_label.h"

namespace kavrik::platform {

namespace {

std::size_t Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }

// The longest whole-code-point prefix of `text` within `limit` UTF-16 units (0: all of it).
std::string_view Fitting(std::string_view text, std::size_t limit) {
  if (limit == 0) return text;
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const utf8::Decoded decoded = utf8::DecodeAt(text, at);
    // With a limit of 3, two letters followed by a code point of 2 units stop at the letters,
    // since 2 + 2 > 3.
    if (units + Units(decoded.codePoint) > limit) break;
    units += Units(decoded.codePoint);
    at += decoded.length;
  }
  return text.substr(0, at);
}

}  // namespace

InputField::InputField(const InputField& other)
    : Cloneable(other),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      contentType_(other.contentType_),
      keyboardType_(other.keyboardType_),
      label_(other.label_) {}

// The copy starts with the source's label, and this call redirects it.
void InputField::RemapReferences(const CloneMap& map) { map.Remap(label_); }

std::size_t InputField::Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Decoded decoded = utf8::DecodeAt(text, at);
    units += Units(decoded.codePoint);
    at += decoded.length;
  }
  return units;
}

void InputField::SetText(std::string_view text) {
  std::string accepted;
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Decoded decoded = utf8::DecodeAt(text, at);
    if (Accepts(decoded.codePoint)) accepted.append(text.substr(at, decoded.length));
    at += decoded.length;
  }
  // Cutting after filtering keeps refused characters from using up the limit: "a1b2" as
  // IntegerNumber with limit 2 gives "12".
  Change(std::string(Fitting(accepted, static_cast<std::size_t>(characterLimit_))));
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  SetText(std::string(text_));
}

bool InputField::Accepts(char32_t codePoint) const {
  return contentType_ != ContentType::IntegerNumber || (codePoint >= U'0' && codePoint <= U'9');
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  SetText(std::string(text_));
}

void InputField::SetTextComponent(TextLabel* label) {
  label_ = label;
  // Goes to the label directly, since the text itself has not changed and no event is due.
  if (label != nullptr) label->SetText(text_);
}

void InputField::Type(std::string_view typed) {
  for (std::size_t at = 0; at < typed.size();) {
    const utf8::Decoded decoded = utf8::DecodeAt(typed, at);
    // Advancing before the checks keeps a skipped code point from being read forever.
    at += decoded.length;
    if (!Accepts(decoded.codePoint)) continue;
    // Skips rather than stops: with "ab" and a limit of 3, a 2-unit code point is dropped but a
    // letter typed after it still fits.
    if (characterLimit_ > 0 &&
        Utf16Length(text_) + Units(decoded.codePoint) > static_cast<std::size_t>(characterLimit_))
      continue;
    std::string next = text_;
    utf8::Append(next, decoded.codePoint);
    Change(std::move(next));
  }
}

void InputField::Backspace() {
  if (text_.empty()) return;
  std::size_t last = 0;
  // Code points vary in length, so the walk starts at the front and leaves last at the start of
  // the final one.
  for (std::size_t at = 0; at < text_.size(); at += utf8::DecodeAt(text_, at).length) last = at;
  Change(text_.substr(0, last));
}

void InputField::Change(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // The label is updated first, so listeners find it already showing the new text.
  if (TextLabel* label = label_.Get()) label->SetText(text_);
  onValueChanged_.Raise(text_);
}

}  // namespace kavrik::platform
