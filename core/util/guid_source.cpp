/*
 * Draws 16 random bytes from OpenSSL, stamps the version and variant bits over them and writes
 * them as hyphenated hex.
 */
#include "core/util/guid_source.h"

#include <openssl/rand.h>

#include <array>

#include "core/util/exception.h"
#include "core/util/crypto_library.h"

namespace kavrik::core {

const std::shared_ptr<IGuidSource>& IGuidSource::Default() {
  static const std::shared_ptr<IGuidSource> source = std::make_shared<RandomGuidSource>();
  return source;
}

std::string RandomGuidSource::NewGuid() {
  EnsureCryptoLibrary();
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw InvalidOperationException("The random number generator failed.");
  }
  // The masks keep the random low bits and force the high ones: 0xAB becomes 0x4B here, and 0xFF
  // becomes 0xBF in byte 8.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace kavrik::core
