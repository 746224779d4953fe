/*
 * Computes digests and HMACs in one call each through OpenSSL, compares byte strings and writes
 * hex. Both computing paths run EnsureCryptoLibrary first, so its exit handler is set up before
 * the library does any work, and both throw when OpenSSL reports failure.
 */
#include "core/util/crypto_util.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "core/util/exception.h"
#include "core/util/crypto_library.h"

namespace kavrik::core {

namespace {

Bytes Digest(const EVP_MD* algorithm, std::span<const std::uint8_t> data) {
  EnsureCryptoLibrary();
  Bytes digest(static_cast<std::size_t>(EVP_MD_get_size(algorithm)));
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, algorithm, nullptr) != 1) {
    throw InvalidOperationException("Digest computation failed");
  }
  digest.resize(length);
  return digest;
}

}  // namespace

Bytes CryptoUtil::ComputeSHA1Hash(std::span<const std::uint8_t> data) { return Digest(EVP_sha1(), data); }

Bytes CryptoUtil::ComputeSHA256Hash(std::span<const std::uint8_t> data) { return Digest(EVP_sha256(), data); }

Bytes CryptoUtil::ComputeHMACSHA256Hash(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> data) {
  EnsureCryptoLibrary();
  // Large enough for any OpenSSL digest; the resize below trims it to the length written, 32 bytes
  // for SHA-256.
  Bytes digest(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  static const std::uint8_t kEmpty = 0;
  // An empty span may have a null data(), so kEmpty supplies a valid address. The length passed is
  // still 0, so the byte is not used.
  const std::uint8_t* keyData = key.empty() ? &kEmpty : key.data();
  if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), data.empty() ? &kEmpty : data.data(),
           data.size(), digest.data(), &length) == nullptr) {
    throw InvalidOperationException("HMAC computation failed");
  }
  digest.resize(length);
  return digest;
}

bool CryptoUtil::FixedTimeEquals(std::span<const std::uint8_t> left, std::span<const std::uint8_t> right) {
  if (left.size() != right.size()) return false;
  if (left.empty()) return true;
  return CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

std::string CryptoUtil::ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    // High four bits first: 0xAF gives index 10, then 15, so "af".
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

}  // namespace kavrik::core
