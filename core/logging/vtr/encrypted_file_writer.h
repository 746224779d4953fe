// EncryptedFileWriter: the file writer of enciphered logs (AES-256-CBC, PKCS7).
//
// A log file is the CBC ciphertext of one plaintext under the configured key and initial vector:
// every appended text followed by a line break, UTF-8 without byte-order mark. An append reads at
// most the last two blocks, deciphers the last one to recover its unpadded tail, and writes the
// tail, the text and a line break, enciphered on from the block before, over the old last block;
// so the file stays one valid stream and an append costs the same whatever the file's size. A file
// whose length is not whole blocks, or whose last block does not decipher to valid padding, is not
// appended to (the append throws and the file is left as it was); if writing itself fails, the old
// last block and length are put back. An empty file reads as empty text.
//
// Files are opened per call and closed again; the base class's appending writer on the current
// file only measures it for rotation. Calls run under FileWriterBase's lock, except the public
// file operations, which touch only the file they are given: one caller per file at a time.
#pragma once

#include <string>
#include <string_view>

#include "core/logging/vtr/file_writer_base.h"

namespace kavrik::core::logging::vtr {

class EncryptedFileWriter final : public FileWriterBase {
 public:
  // `config` must carry an encryption password.
  explicit EncryptedFileWriter(std::shared_ptr<const LoggerConfig> config);

  // Appends the text and a line break, creating the file when missing. Throws on failure.
  void AppendStringToFile(const std::string& fileName, std::string_view text, const Bytes& key) const;
  // The whole plaintext of one file. Throws when it cannot be read or deciphered.
  std::string ReadStringFromFile(const std::string& fileName, const Bytes& key) const;
  // Replaces the file by the encipherment of the text alone (no line break added).
  void WriteStringToFile(const std::string& fileName, std::string_view text, const Bytes& key) const;

 protected:
  bool WriteToStream(std::string_view text) override;
  std::string ReadLogFile(const std::string& path) override;

 private:
  const Bytes& Key() const { return *Config().EncryptionPassword(); }
  const Bytes& InitialVector() const { return Config().EncryptionInitialVector(); }
};

}  // namespace kavrik::core::logging::vtr
