// SecretMasker: keeps secrets out of log lines. Every line of the game's log facade, every kit
// entry bridged into the log files and every crash report's message passes through Mask.
//
// The masking rule:
// - a value named as a secret is replaced by "***": a name that is, or ends at a word boundary in
//   (camel case, "_" or "-"), "token", "password", "passwd", "secret" or "key" (any case; so
//   "identityToken", "api_key", "DevKey", but not "keyboard" or "monkey"), then optionally a
//   quote, then ":" or "=", optionally blanks and a quote, then the value: the characters up to a
//   blank, quote, ",", ";", "&", "|", ")", "]" or "}";
// - the credentials after "Bearer " (any case) are replaced by "***";
// - every occurrence of a registered secret value (AddSecret; values shorter than 6 characters are
//   ignored, they would mask ordinary words) is replaced by "***".
// Names and the rest of the line are kept, so "token=abc123 seat=2" becomes "token=*** seat=2".
//
// Thread-safe; the registered values live for the run (ResetForTests forgets them).
#pragma once

#include <string>
#include <string_view>

namespace kavrik::app::reporting {

class SecretMasker {
 public:
  static constexpr std::string_view kMask = "***";
  static constexpr std::size_t kMinSecretLength = 6;

  static std::string Mask(std::string_view text);
  static void AddSecret(std::string_view value);
  static void ResetForTests();
};

}  // namespace kavrik::app::reporting
