// Checks that a sealed text keeps its secret hidden, and that fail only by a fault, never by chance:
// the sealed text is hex of random bytes, and searching it (or those bytes) for a short secret
// finds one now and then. Instead each block of ciphertext is set against the block of the padded
// secret it stands for: a block left in clear is found every time, and a block of real ciphertext
// equals a given one once in 2^128.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kit/common/sealed_text.h"

namespace kavrik::kit::testing {

inline constexpr std::size_t kSealedVectorBytes = 16;
inline constexpr std::size_t kSealedBlockBytes = 16;
inline constexpr std::size_t kSealedMacBytes = 32;

// The bytes the hex after the prefix spells; none when the text is not the prefix and lower-case
// hex of whole bytes.
inline std::optional<std::string> SealedBytes(std::string_view sealed) {
  if (!sealed.starts_with(SealedText::kPrefix)) return std::nullopt;
  const std::string_view hex = sealed.substr(SealedText::kPrefix.size());
  if (hex.size() % 2 != 0 || hex.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return std::nullopt;
  const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
  return bytes;
}

// Success when `sealed` holds one ciphertext block for each block of `secret` padded to whole
// blocks (PKCS #7), and none of them is the block of the secret it stands for.
inline ::testing::AssertionResult CipherHidesSecret(std::string_view sealed, std::string_view secret) {
  const std::optional<std::string> bytes = SealedBytes(sealed);
  if (!bytes) return ::testing::AssertionFailure() << "not a sealed text: " << sealed;
  std::string padded(secret);
  padded.append(kSealedBlockBytes - secret.size() % kSealedBlockBytes,
                static_cast<char>(kSealedBlockBytes - secret.size() % kSealedBlockBytes));
  if (bytes->size() != kSealedVectorBytes + padded.size() + kSealedMacBytes) {
    return ::testing::AssertionFailure() << bytes->size() << " bytes sealed, not vector, " << padded.size()
                                         << " bytes of ciphertext and MAC";
  }
  const std::string cipher = bytes->substr(kSealedVectorBytes, padded.size());
  for (std::size_t at = 0; at < padded.size(); at += kSealedBlockBytes) {
    if (cipher.compare(at, kSealedBlockBytes, padded, at, kSealedBlockBytes) == 0)
      return ::testing::AssertionFailure() << "block " << at / kSealedBlockBytes << " is stored in clear";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kavrik::kit::testing
