#include "kit/common/sealed_text.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <exception>

#include "core/logging/vtr/aes_cbc.h"
#include "core/text/string_util.h"
#include "core/util/crypto_library.h"
#include "core/util/crypto_util.h"

namespace kavrik::kit {

namespace {

namespace aes_cbc = core::logging::vtr::aes_cbc;
using core::Bytes;
using core::CryptoUtil;

constexpr std::size_t kVectorBytes = aes_cbc::kBlockSize;
constexpr std::size_t kMacBytes = 32;
constexpr std::string_view kCipherLabel = "kavrik sealed text: cipher key";
constexpr std::string_view kMacLabel = "kavrik sealed text: mac key";

Bytes DeriveKey(SealedText::KeySpan key, std::string_view label) {
  return CryptoUtil::ComputeHMACSHA256Hash(key, CryptoUtil::AsBytes(label));
}

std::optional<Bytes> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = core::StringUtil::HexDigitValue(text[i]);
    const int low = core::StringUtil::HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

}  // namespace

std::optional<std::string> SealedText::Seal(KeySpan key, std::string_view secret) {
  core::EnsureCryptoLibrary();
  Bytes sealed(kVectorBytes);
  if (RAND_bytes(sealed.data(), static_cast<int>(sealed.size())) != 1) return std::nullopt;
  try {
    const Bytes ciphertext =
        aes_cbc::Encrypt(DeriveKey(key, kCipherLabel), sealed, CryptoUtil::AsBytes(secret));
    sealed.insert(sealed.end(), ciphertext.begin(), ciphertext.end());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const Bytes mac = CryptoUtil::ComputeHMACSHA256Hash(DeriveKey(key, kMacLabel), sealed);
  sealed.insert(sealed.end(), mac.begin(), mac.end());
  return std::string(kPrefix) + CryptoUtil::ToHex(sealed);
}

std::optional<std::string> SealedText::Open(KeySpan key, std::string_view sealed) {
  if (!sealed.starts_with(kPrefix)) return std::nullopt;
  const std::optional<Bytes> bytes = FromHex(sealed.substr(kPrefix.size()));
  if (!bytes || bytes->size() < kVectorBytes + aes_cbc::kBlockSize + kMacBytes ||
      (bytes->size() - kVectorBytes - kMacBytes) % aes_cbc::kBlockSize != 0) {
    return std::nullopt;
  }
  const std::span<const std::uint8_t> all(*bytes);
  const auto body = all.first(all.size() - kMacBytes);
  const Bytes expected = CryptoUtil::ComputeHMACSHA256Hash(DeriveKey(key, kMacLabel), body);
  if (CRYPTO_memcmp(expected.data(), all.last(kMacBytes).data(), kMacBytes) != 0) return std::nullopt;
  try {
    const Bytes plain =
        aes_cbc::Decrypt(DeriveKey(key, kCipherLabel), body.first(kVectorBytes), body.subspan(kVectorBytes));
    return std::string(plain.begin(), plain.end());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace kavrik::kit
