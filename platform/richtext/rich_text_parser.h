// RichTextParser: reads markup into a RichText, as rich_text.h describes. One parser per text;
// used by RichText::Parse and RichText::Plain. Any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/richtext/rich_text.h"

namespace kavrik::platform {

// Spent after one Run: the counters, stacks and open link carry state from tag to tag and are not
// reset.
class RichTextParser {
 public:
  // `interpret` false: every byte is text.
  RichTextParser(std::string_view markup, bool interpret) : markup_(markup), interpret_(interpret) {}

  RichText Run() &&;

 private:
  struct Value {
    std::string text;
    // Lets ApplySprite refuse sprite="3" while taking sprite=3 as an index.
    bool quoted = false;
  };
  struct Tag {
    bool closing = false;
    std::string name;  // lower case
    std::optional<Value> value;
    std::vector<std::pair<std::string, Value>> attributes;  // keys in lower case
  };

  std::size_t TagEnd(std::size_t open) const;
  static std::optional<Tag> ReadTag(std::string_view body);
  static std::optional<Value> ReadValue(std::string_view body, std::size_t& at);
  static bool IsBare(const Tag& tag) { return !tag.value && tag.attributes.empty(); }

  // Like the Apply methods it calls, returns false with the state untouched for a tag it does not
  // accept; Run then shows that tag as text.
  bool Apply(const Tag& tag);
  static bool Toggle(int& depth, const Tag& tag);
  bool ApplyColor(const Tag& tag);
  bool ApplySize(const Tag& tag);
  bool ApplyLink(const Tag& tag);
  bool ApplySprite(const Tag& tag);
  bool ApplyStandalone(const Tag& tag);
  template <typename T>
  static bool Pop(std::vector<T>& stack, const Tag& tag);
  void CloseLink();

  std::size_t EmitUntilNoParseEnd(std::size_t at);
  void EmitText(std::string_view text);
  void Emit(char32_t codePoint, int sprite = -1);

  // A view: the caller's text has to stay alive until Run returns.
  std::string_view markup_;
  bool interpret_;
  RichText out_;
  int bold_ = 0;
  int italic_ = 0;
  int underline_ = 0;
  int strikethrough_ = 0;
  // The last entry is the one in force; while the stack is empty, characters keep the style's
  // default colour.
  std::vector<Color> colors_;
  std::vector<RichTextSize> sizes_;
  // Index into the result's links, -1 outside a link.
  int link_ = -1;
  bool noParse_ = false;
};

}  // namespace kavrik::platform
