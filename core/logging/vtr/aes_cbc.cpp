/*
 * Enciphers and deciphers byte spans with AES-256-CBC through OpenSSL. The free functions each
 * take a fresh context from Begin, which checks the sizes and loads the key, and pass it to Run,
 * which gathers the output of RunInto in a new vector. Encipherer instead keeps one context from
 * Begin and resets its chaining vector before each text. Contexts are owned by a unique_ptr, so a
 * throw at any step still frees them.
 */
#include "core/logging/vtr/aes_cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/util/crypto_library.h"

namespace kavrik::core::logging::vtr::aes_cbc {

namespace {

constexpr std::size_t kKeySize = 32;

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

Context Begin(std::span<const std::uint8_t> key, std::span<const std::uint8_t> chainingVector, bool encrypt) {
  // EVP takes bare pointers without lengths and would read past a shorter span, so both sizes are
  // checked before the call.
  if (key.size() != kKeySize) throw std::invalid_argument("The log key must be 32 bytes.");
  if (chainingVector.size() != kBlockSize)
    throw std::invalid_argument("The initial vector must be 16 bytes.");
  core::EnsureCryptoLibrary();
  Context context(EVP_CIPHER_CTX_new());
  if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                    chainingVector.data(), encrypt ? 1 : 0) != 1) {
    throw CipherException("The cipher could not be set up.");
  }
  return context;
}

// Runs the whole input through the context into `output`, padding or unpadding at the end.
void RunInto(EVP_CIPHER_CTX* context, std::span<const std::uint8_t> input, const char* failure,
             std::vector<std::uint8_t>& output) {
  // EVP counts in int, and the output can be one block longer than the input, so the sum of both
  // must fit.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - kBlockSize)
    throw CipherException("The text is too long.");
  // Room for the padding, which adds 1 to 16 bytes: for 20 bytes of plaintext the buffer is 36,
  // Update writes 16, Final writes 16, and the last resize leaves 32.
  output.resize(input.size() + kBlockSize);
  int written = 0;
  int finalWritten = 0;
  // Final must run second: it writes behind the bytes that Update counted in `written`. When
  // deciphering with padding on, it also checks and strips the padding, so a wrong key usually
  // fails here.
  if (EVP_CipherUpdate(context, output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context, output.data() + written, &finalWritten) != 1) {
    throw CipherException(failure);
  }
  output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
}

std::vector<std::uint8_t> Run(EVP_CIPHER_CTX* context, std::span<const std::uint8_t> input,
                              const char* failure) {
  std::vector<std::uint8_t> output;
  RunInto(context, input, failure, output);
  return output;
}

}  // namespace

std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> key,
                                  std::span<const std::uint8_t> chainingVector,
                                  std::span<const std::uint8_t> plaintext) {
  const Context context = Begin(key, chainingVector, true);
  return Run(context.get(), plaintext, "The text could not be enciphered.");
}

std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> key,
                                  std::span<const std::uint8_t> chainingVector,
                                  std::span<const std::uint8_t> ciphertext) {
  // Padding is added even to an empty plaintext, which becomes one block of 16 bytes, so an empty
  // ciphertext can't come from Encrypt.
  if (ciphertext.empty() || ciphertext.size() % kBlockSize != 0) {
    throw CipherException("The enciphered length " + std::to_string(ciphertext.size()) +
                          " is not a whole number of blocks.");
  }
  const Context context = Begin(key, chainingVector, false);
  return Run(context.get(), ciphertext, "Padding is invalid and cannot be removed.");
}

std::vector<std::uint8_t> DecryptBlocks(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> chainingVector,
                                        std::span<const std::uint8_t> ciphertext) {
  if (ciphertext.size() % kBlockSize != 0) {
    throw CipherException("The enciphered length " + std::to_string(ciphertext.size()) +
                          " is not a whole number of blocks.");
  }
  // Returns before Begin, so the key and vector sizes go unchecked for empty input.
  if (ciphertext.empty()) return {};
  const Context context = Begin(key, chainingVector, false);
  // Padding is on by default and must be turned off before the first Update; then 32 bytes in give
  // 32 bytes out.
  EVP_CIPHER_CTX_set_padding(context.get(), 0);
  return Run(context.get(), ciphertext, "The blocks could not be deciphered.");
}

struct Encipherer::State {
  Context context;
};

Encipherer::Encipherer(std::span<const std::uint8_t> key) : state_(std::make_unique<State>()) {
  // The key schedule is made here; each Encrypt only sets the chaining vector.
  const std::uint8_t zero[kBlockSize] = {};
  state_->context = Begin(key, zero, true);
}

// Defaulted here because State is incomplete in the header. A moved-from Encipherer holds no
// state, so it may only be assigned to or destroyed.
Encipherer::Encipherer(Encipherer&&) noexcept = default;
Encipherer& Encipherer::operator=(Encipherer&&) noexcept = default;
Encipherer::~Encipherer() = default;

void Encipherer::Encrypt(std::span<const std::uint8_t> chainingVector,
                         std::span<const std::uint8_t> plaintext, std::vector<std::uint8_t>& out) {
  if (chainingVector.size() != kBlockSize)
    throw std::invalid_argument("The initial vector must be 16 bytes.");
  EVP_CIPHER_CTX* context = state_->context.get();
  // Null cipher and key keep the existing schedule, while the call drops whatever an earlier text
  // left in the context.
  if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, chainingVector.data(), 1) != 1)
    throw CipherException("The cipher could not be set up.");
  // Reuses the capacity of `out` across calls. `plaintext` must not view `out`, whose resize may
  // move the storage before it is read.
  RunInto(context, plaintext, "The text could not be enciphered.", out);
}

}  // namespace kavrik::core::logging::vtr::aes_cbc
