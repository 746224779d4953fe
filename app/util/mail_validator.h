// MailValidator: the client-side shape check of an e-mail address before it is sent to sign-up.
//
// The local part is dotted words, a single letter, or a word of two or more characters; the
// domain is a dotted IPv4 address or dotted words ending in a top-level name of 2 to 4 letters.
// Word characters are letters, digits and "_" of any script, and "-". The whole address must
// match: a trailing line break is not ignored. Any thread (the compiled pattern is immutable).
#pragma once

#include <string_view>

namespace kavrik::app {

class MailValidator {
 public:
  static constexpr std::string_view MatchEmailPattern =
      R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)";

  // False for an address shorter than 5 characters without matching.
  static bool EmailValid(std::string_view email);
};

}  // namespace kavrik::app
