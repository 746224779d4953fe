/*
 * Encodes names and values byte by byte before joining them, so a "&" or "=" inside a text cannot
 * be taken for a separator.
 */
#include "platform/web/web_form.h"

namespace kavrik::platform {

namespace {

bool StaysAsIs(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-':
    case '_':
    case '.':
    case '!':
    case '*':
    case '(':
    case ')': return true;
    default: return false;
  }
}

}  // namespace

std::string WebForm::EncodeValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, a byte from 0x80 up would otherwise give a negative index into kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (StaysAsIs(c)) {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      // High half first: the byte 0xC3 becomes "%C3".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string WebForm::Encode(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even an empty pair adds "=", so out is empty only before the first pair.
    if (!out.empty()) out.push_back('&');
    out += EncodeValue(name);
    out.push_back('=');
    out += EncodeValue(value);
  }
  return out;
}

}  // namespace kavrik::platform
