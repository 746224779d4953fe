// AES-256 in CBC mode with PKCS7 padding, over OpenSSL's EVP interface: the cipher of the
// enciphered log files.
//
// The key is 32 bytes and the chaining vector 16; other sizes throw std::invalid_argument.
// Decrypt throws CipherException for a ciphertext that is not whole blocks or whose last block
// does not end in valid padding (as a wrong key almost always gives). Neither the key nor any
// plaintext ever appears in an exception's text. The free functions are pure and safe on any
// thread; an Encipherer keeps its key's schedule between calls and serves one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/util/exception.h"

namespace kavrik::core::logging::vtr {

class CipherException : public Exception {
  using Exception::Exception;
};

namespace aes_cbc {

inline constexpr std::size_t kBlockSize = 16;

std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> key,
                                  std::span<const std::uint8_t> chainingVector,
                                  std::span<const std::uint8_t> plaintext);
std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> key,
                                  std::span<const std::uint8_t> chainingVector,
                                  std::span<const std::uint8_t> ciphertext);
// Deciphers whole blocks and keeps every byte, padding or not (a stream whose end is missing).
std::vector<std::uint8_t> DecryptBlocks(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> chainingVector,
                                        std::span<const std::uint8_t> ciphertext);

// Enciphers many texts under one key, setting the key up once: only the chaining vector changes
// from call to call. Gives the same bytes as Encrypt.
class Encipherer {
 public:
  explicit Encipherer(std::span<const std::uint8_t> key);
  Encipherer(Encipherer&&) noexcept;
  Encipherer& operator=(Encipherer&&) noexcept;
  ~Encipherer();

  // Replaces `out` by the padded ciphertext of `plaintext`.
  void Encrypt(std::span<const std::uint8_t> chainingVector, std::span<const std::uint8_t> plaintext,
               std::vector<std::uint8_t>& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace aes_cbc

}  // namespace kavrik::core::logging::vtr
