// CryptoUtil: SHA-1, SHA-256 and HMAC-SHA256 digests (OpenSSL), and hexadecimal text.
//
// Digests are raw bytes (20 or 32); ToHex writes two lower-case digits per byte ("x2").
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::core {

using Bytes = std::vector<std::uint8_t>;

class CryptoUtil {
 public:
  static Bytes ComputeSHA1Hash(std::span<const std::uint8_t> data);
  static Bytes ComputeSHA256Hash(std::span<const std::uint8_t> data);
  static Bytes ComputeHMACSHA256Hash(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

  // The UTF-8 bytes of a text.
  static std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
  static std::string ToHex(std::span<const std::uint8_t> bytes);

  // Whether the two byte strings are equal, in a time that depends only on their length: a
  // comparison of a secret value (a digest, a token) must not tell by its timing how many leading
  // bytes matched. Strings of different lengths are unequal at once; lengths are not secret.
  static bool FixedTimeEquals(std::span<const std::uint8_t> left, std::span<const std::uint8_t> right);
};

}  // namespace kavrik::core
