#include "app/util/mail_validator.h"

#include <string>

#include "core/text/regex.h"
#include "core/text/utf16.h"

namespace kavrik::app {

bool MailValidator::EmailValid(std::string_view email) {
  if (core::Utf16Length(email) < 5) return false;
  // "$" alone would also accept the address followed by one line break.
  static const auto pattern = core::Regex::Compile("(?:" + std::string(MatchEmailPattern) + ")\\z");
  return pattern->IsMatch(email);
}

}  // namespace kavrik::app
