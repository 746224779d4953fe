// EncryptedFileWriter: the file writer of enciphered logs (AES-256-CBC, PKCS7).
//
// A log file is the CBC ciphertext of one plaintext under the configured key and initial vector:
// every appended text followed by a line break, UTF-8 without byte-order mark. An append reads at
// most the last two blocks, deciphers the last one to recover its unpadded tail, and writes the
// tail, the text and a line break, enciphered on from the block before, over the old last block;
// so the file stays one valid stream and an append costs the same whatever the file's size. If
// writing itself fails, the old last block and length are put back. An empty file reads as empty
// text.
//
// A kill during an append tears it: the file then ends in whole blocks of the new stream without
// its padding (the kernel stops a write only between pages, and no block straddles one), or, after
// other tears, in a part block. Such a file reads back as every line before its last line break,
// whatever the lines hold, with an Error line naming how many bytes of torn tail were left out; the
// next append first cuts it back to that line break and closes the stream there again. What tells
// a tear from a file of another key is the file's key check (a keyed digest of its name, kept in
// ".log-keys" beside it and deleted with it), written whole before a stream's first block (to a
// temporary file, synced, renamed into place, the folder synced): the format itself carries
// nothing a cut-short stream could be checked by. A file whose check is another key's is neither
// read nor appended to, even when its padding happens to pass; a file without a check (made by
// another tool, before checks were kept, or in a folder where ".log-keys" cannot be made or
// written) is trusted on its padding alone, and one that does not decipher whole is damaged. A
// check that cannot be kept stops no log: the log is written as if checks did not exist, with one
// Error on the engine console naming the ".log-keys" folder, once per log. A damaged file is not
// appended to (the append throws and the file is left as it was) and does not read.
//
// The logger's own appends keep the current file open and remember the end of its stream (length,
// last block, the block before it, and the plaintext the last block holds), so an append enciphers
// the flushed block with a key set up once and writes it with one positional write, reading and
// deciphering nothing. The end is read from the file (as a per-call append does) only when a file
// is first appended to — a new one after rotation, or one an earlier run left under the same name —
// and again after any failed append. Nothing else may write the current file meanwhile: the public
// file operations, which open the file they are given per call and close it again, are for other
// files. Calls run under FileWriterBase's lock, except the public file operations, which touch only
// the file they are given: one caller per file at a time.
#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/vtr/aes_cbc.h"

#include "core/logging/vtr/file_writer_base.h"

namespace kavrik::core::logging::vtr {

class EncryptedFileWriter final : public FileWriterBase {
 public:
  // `config` must carry an encryption password.
  explicit EncryptedFileWriter(std::shared_ptr<const LoggerConfig> config);

  // Appends the text and a line break, creating the file when missing. Throws on failure.
  void AppendStringToFile(const std::string& fileName, std::string_view text, const Bytes& key) const;
  // The whole plaintext of one file; of a torn one, the text up to its last line break, and
  // `tornTail` (when given) receives the bytes left out (0 for a whole file). Throws when it
  // cannot be read or deciphered.
  std::string ReadStringFromFile(const std::string& fileName, const Bytes& key,
                                 std::size_t* tornTail = nullptr) const;
  // Replaces the file by the encipherment of the text alone (no line break added).
  void WriteStringToFile(const std::string& fileName, std::string_view text, const Bytes& key) const;

  void Dispose() override;

 protected:
  bool WriteToStream(std::string_view text) override;
  std::string ReadLogFile(const std::string& path) override;

 private:
  using Block = std::array<std::uint8_t, aes_cbc::kBlockSize>;

  // The current file, open, and the end of its cipher stream as last written or read.
  struct OpenStream {
    LogFile file;
    std::uint64_t length = 0;
    Block chainingVector{};  // what the last block was enciphered on from
    Block lastBlock{};
    std::string tail;  // the plaintext the last block holds, without padding
  };

  // The open stream of the current file, opened and its end read on first use. Throws when the
  // file cannot be opened or its end is damaged.
  OpenStream& CurrentStream();
  void ReadEnd(OpenStream& stream) const;

  // Writes the key check of the log at `path`, before its stream's first block or for a whole stream
  // without one. A check that cannot be kept is reported once per log, not tried again, and the log
  // goes on without it.
  void KeepKeyCheck(const std::string& path, const Bytes& key) const;
  auto KeyCheckKeeper(const Bytes& key) const {
    return [this, &key](const std::string& path) { KeepKeyCheck(path, key); };
  }

  const Bytes& Key() const { return *Config().EncryptionPassword(); }
  const Bytes& InitialVector() const { return Config().EncryptionInitialVector(); }

  mutable std::mutex keyCheckMutex_;
  mutable std::set<std::string> unkeptKeyChecks_;  // logs whose key check could not be kept
  std::optional<OpenStream> stream_;
  std::optional<aes_cbc::Encipherer> encipherer_;
  std::string plaintext_;
  std::vector<std::uint8_t> ciphertext_;
};

}  // namespace kavrik::core::logging::vtr
