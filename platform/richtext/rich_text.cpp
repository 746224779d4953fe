/*
 * Runs marked-up and plain text through the same parser, told apart by a flag, and escapes text
 * for use inside markup.
 */
#include "platform/richtext/rich_text.h"

#include "platform/richtext/rich_text_parser.h"

namespace kavrik::platform {

namespace {

// A '<' inside its own no-parse stretch: text, whatever follows it.
constexpr std::string_view kEscapedOpen = "<noparse><</noparse>";

}  // namespace

RichText RichText::Parse(std::string_view markup) { return RichTextParser(markup, true).Run(); }

RichText RichText::Plain(std::string_view text) { return RichTextParser(text, false).Run(); }

std::string RichText::Escape(std::string_view text) {
  std::string escaped;
  // Only a lower bound: each opening angle bracket grows from 1 byte to 20.
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '<') {
      escaped.append(kEscapedOpen);
    } else {
      escaped.push_back(c);
    }
  }
  return escaped;
}

}  // namespace kavrik::platform
