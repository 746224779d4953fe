// InputField: a one-line text entry. Typed text (Type, one code point at a time, as keys arrive)
// and SetText both keep the text within CharacterLimit counted in UTF-16 code units, as the
// platform's keyboards count (0: no limit): a code point that would pass the limit is dropped,
// SetText cuts at the last whole code point that fits. Every change of the text raises
// OnValueChanged with the new text, once per typed code point; a change that leaves the text as it
// was raises nothing. The text is shown as it is in the text label given (markup stays literal).
//
// The content type decides what may enter: IntegerNumber lets only the digits 0 to 9 in (other
// code points typed are dropped, SetText keeps only the digits). The keyboard type is what the
// platform's keyboard shows; the headless engine only keeps it.
//
// A clone copies the limit, the content and keyboard types and the text, not the listeners; a label inside
// the cloned tree is remapped to its copy. Owned by its scene object; main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/assets/cloneable.h"
#include "platform/common/event.h"
#include "platform/engine/object.h"

namespace kavrik::platform {

class TextLabel;

class InputField final : public Cloneable<InputField> {
 public:
  enum class ContentType { Standard, IntegerNumber };
  enum class KeyboardType { Default, NumberPad };

  InputField() = default;
  InputField(const InputField& other);
  void RemapReferences(const CloneMap& map) override;

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  int CharacterLimit() const { return characterLimit_; }
  // A negative limit counts as 0 (none); the current text is cut to a new, smaller limit.
  void SetCharacterLimit(int limit);
  ContentType Content() const { return contentType_; }
  // Applies to the current text too.
  void SetContentType(ContentType type);
  KeyboardType Keyboard() const { return keyboardType_; }
  void SetKeyboardType(KeyboardType type) { keyboardType_ = type; }
  TextLabel* TextComponent() const { return label_.Get(); }
  void SetTextComponent(TextLabel* label);

  // Keys typed: each code point in turn, as if typed one by one.
  void Type(std::string_view typed);
  // Deletes the last code point, if any.
  void Backspace();

  Event<const std::string&>& OnValueChanged() { return onValueChanged_; }

  // UTF-16 code units of a UTF-8 text (a code point past U+FFFF counts 2).
  static std::size_t Utf16Length(std::string_view text);

 private:
  void Change(std::string text);
  bool Accepts(char32_t codePoint) const;

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ObjectRef<TextLabel> label_;
  Event<const std::string&> onValueChanged_;
};

}  // namespace kavrik::platform
