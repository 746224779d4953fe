// SealedText: a short secret (such as the privacy-portal PIN) enciphered for keeping in the
// plain-text preferences, under a key that lives elsewhere (platform SecureKeys).
//
// Stored form: "v1:" then lower-case hex of chaining vector (16 bytes) + AES-256-CBC ciphertext
// + HMAC-SHA-256 (32 bytes) of vector and ciphertext. The cipher key and the MAC key are both
// derived from the one 32-byte key (HMAC-SHA-256 of it over two fixed labels), so neither
// primitive ever uses the other's key. Every Seal draws a fresh vector from OpenSSL's random
// source, so equal secrets never give equal stored texts.
//
// Open authenticates before it deciphers and answers nullopt for every text that is not this
// form under this key: another version prefix, bad hex, a wrong length, a changed byte, plain
// text of an older build, another install's key. Neither call throws or logs; the secret and the
// key appear in no error. Pure apart from the random source; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kavrik::kit {

class SealedText {
 public:
  static constexpr std::size_t kKeyBytes = 32;
  static constexpr std::string_view kPrefix = "v1:";

  using KeySpan = std::span<const std::uint8_t, kKeyBytes>;

  // nullopt only when the system gives no random bytes or the cipher cannot be set up.
  static std::optional<std::string> Seal(KeySpan key, std::string_view secret);
  static std::optional<std::string> Open(KeySpan key, std::string_view sealed);
};

}  // namespace kavrik::kit
